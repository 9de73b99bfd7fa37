#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCursor>
#include <QPainter>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kit_page.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/simple_markdown.h"
#include "shared/widgets/suggestion_panel.h"
#include "shared/widgets/tournament_bracket.h"
#include "shared/widgets/wrapping_scroll_area.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/layout_checks.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

const AppThemeData& lightTheme() {
  static const AppThemeData t = buildAppTheme(Brightness::light, UiPlatform::material);
  return t;
}

// The logo comes from the shipped vector asset, sharp at every size it is drawn.
TEST(LogoTest, TheShippedLogoDrawsTheWindowIconAndTheScreensLogo) {
  const auto& theme = currentAppTheme();
  for (const int size : {30, 96, 200}) {
    SCOPED_TRACE(size);
    KugelixLogo logo(size, theme);
    ASSERT_TRUE(logo.hasImage());
    EXPECT_EQ(logo.size(), QSize(size, size));
    QImage img(logo.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    logo.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    // Round: the corners stay clear, the rim is the theme's green.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    const QColor rim = img.pixelColor(size / 10, size / 2);
    EXPECT_GT(rim.green(), rim.red() + 30) << rim.name().toStdString();
  }
  const QIcon icon = appLogoIcon();
  ASSERT_FALSE(icon.isNull());
  const auto sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

TEST(SnackBarTest, WidthFollowsTheTextAndClamps) {
  const QString family = lightTheme().fontFamily;
  EXPECT_EQ(KugelixSnackBar::measureWidth("", false, false, family), 140);
  EXPECT_EQ(KugelixSnackBar::measureWidth("", true, false, family), 168);  // 80 + 88
  QFont f(family);
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  const double w = QFontMetricsF(f).horizontalAdvance("Gespeichert und synchronisiert");
  EXPECT_EQ(KugelixSnackBar::measureWidth("Gespeichert und synchronisiert", false, false, family),
            int(std::ceil(std::max(140.0, w + 80))));
  const QString longText(300, u'x');
  EXPECT_EQ(KugelixSnackBar::measureWidth(longText, false, false, family), 560);
  EXPECT_EQ(KugelixSnackBar::measureWidth(longText, false, true, family), 1000);
}

void flushDeletes() {
  test::drainEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SnackBarTest, ANewMessageReplacesTheShownOne) {
  QWidget window;
  window.resize(800, 500);
  window.show();
  auto* first = KugelixSnackBar::show(&window, "erste", 4000, KugelixSnackBarKind::success);
  QPointer<KugelixSnackBarWidget> firstPtr(first);
  auto* second = KugelixSnackBar::show(&window, "zweite", 4000, KugelixSnackBarKind::error);
  flushDeletes();
  EXPECT_TRUE(firstPtr.isNull());
  EXPECT_EQ(KugelixSnackBar::current(&window), second);
  EXPECT_EQ(second->message(), "zweite");
  // Floating, centred above the bottom edge.
  EXPECT_NEAR(second->geometry().center().x(), 400, 1);
  EXPECT_LT(second->geometry().bottom(), 500);

  int pressed = 0;
  auto* withAction =
      KugelixSnackBar::showOnMessenger(&window, "gelöscht", SnackBarAction{"Rückgängig", [&] { ++pressed; }});
  QPointer<KugelixSnackBarWidget> keep(withAction);
  QTest::mouseClick(withAction, Qt::LeftButton, {}, withAction->actionRect().center());
  flushDeletes();
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(keep.isNull());
}

// A bar without an action goes once its duration has run on the animation
// clock, and not before; one with an action stays past any duration until it
// is pressed, clicked away or replaced.
TEST(SnackBarTest, OnlyABarWithoutAnActionGoesAfterItsDuration) {
  QWidget window;
  window.resize(800, 500);
  window.show();
  int pressed = 0;
  const SnackBarAction undo{"Rückgängig", [&] { ++pressed; }};
  struct Case {
    const char* name;
    int durationMs;
    bool goesByItself;
    std::function<KugelixSnackBarWidget*(int)> show;
  };
  const std::vector<Case> cases{
      {"plain", 4000, true, [&](int d) { return KugelixSnackBar::show(&window, "Gespeichert", d); }},
      {"prominent", 2000, true,
       [&](int d) { return KugelixSnackBar::show(&window, "Wird beendet …", d, KugelixSnackBarKind::info, true); }},
      {"messenger", 4000, true,
       [&](int d) {
         return KugelixSnackBar::showOnMessenger(&window, "Fehler", std::nullopt, d, KugelixSnackBarKind::error);
       }},
      {"undo", 4000, false,
       [&](int d) { return KugelixSnackBar::showOnMessenger(&window, "Versuch entfernt", undo, d); }},
      {"refusal", 8000, false,
       [&](int d) {
         return KugelixSnackBar::showOnMessenger(&window, "Abgelehnt", SnackBarAction{"Anzeigen", {}}, d);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<KugelixSnackBarWidget> bar(c.show(c.durationMs));
    ASSERT_TRUE(bar);
    test::advanceAnimations(c.durationMs - 100);
    EXPECT_FALSE(bar.isNull()) << "gone before its time";
    EXPECT_GE(bar ? bar->shownMs() : 0, c.durationMs - 100);
    // Far past the duration: an action waits for the user.
    test::advanceAnimations(c.goesByItself ? 200 : 10 * c.durationMs);
    flushDeletes();
    EXPECT_EQ(bar.isNull(), c.goesByItself);
    EXPECT_EQ(KugelixSnackBar::current(&window), c.goesByItself ? nullptr : bar.data());
    if (bar) {
      // A click on the message, beside the action, puts it away unpressed.
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->actionRect().left() - 30, bar->height() / 2));
      flushDeletes();
      EXPECT_TRUE(bar.isNull()) << "a click on the message leaves it shown";
      EXPECT_EQ(KugelixSnackBar::current(&window), nullptr);
    }
  }
  EXPECT_EQ(pressed, 0);
}

// An undo belongs to the screen that offered it: when that screen goes, its
// bar goes with it, at once.
TEST(SnackBarTest, AnActionGoesWithTheScreenThatOfferedIt) {
  QWidget window;
  window.resize(800, 500);
  window.show();
  auto* screen = new QWidget(&window);
  int pressed = 0;
  QPointer<KugelixSnackBarWidget> bar(
      KugelixSnackBar::showOnMessenger(screen, "Versuch entfernt", SnackBarAction{"Rückgängig", [&] { ++pressed; }}));
  ASSERT_TRUE(bar);
  delete screen;
  flushDeletes();
  EXPECT_TRUE(bar.isNull());
  EXPECT_EQ(pressed, 0);
  // A bar without an action outlives its screen: it says what was done.
  auto* other = new QWidget(&window);
  QPointer<KugelixSnackBarWidget> info(KugelixSnackBar::show(other, "Gelöscht"));
  delete other;
  flushDeletes();
  EXPECT_FALSE(info.isNull());
}

TEST(SnackBarTest, MarkColourTellsTheKind) {
  auto markCentre = [](KugelixSnackBarKind k) {
    QImage img(100, 100, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintKugelixMark(p, QRectF(0, 0, 100, 100), k);
    p.end();
    return img.pixelColor(45, 65);  // on the ball, below the highlight
  };
  const QColor info = markCentre(KugelixSnackBarKind::info), ok = markCentre(KugelixSnackBarKind::success),
               err = markCentre(KugelixSnackBarKind::error);
  EXPECT_GT(ok.green(), ok.red() + 20);
  EXPECT_GT(err.red(), err.green() + 20);
  EXPECT_GT(info.blue(), info.red());
  EXPECT_EQ(info.alpha(), 255);
}

TEST(AvatarTest, InitialsByGraphemeAndColourByCodeUnits) {
  EXPECT_EQ(playerInitials("anna", "berg", std::nullopt), "AB");
  EXPECT_EQ(playerInitials("", "", QString("  jo ")), "J");
  EXPECT_EQ(playerInitials("", "", std::nullopt), "");
  EXPECT_EQ(playerInitials(" anna", "berg", std::nullopt), " B");
  EXPECT_EQ(playerInitials(QString::fromUtf8("e\u0301mile"), "zola", std::nullopt), QString::fromUtf8("E\u0301Z"));
  EXPECT_EQ(playerInitials(QString::fromUtf8("\U0001F600x"), "", std::nullopt), QString::fromUtf8("\U0001F600"));

  // "annaberg": sum of code units modulo 6.
  int sum = 0;
  for (QChar c : QString("annaberg")) sum += c.unicode();
  EXPECT_EQ(playerInitialsColorIndex("anna", "berg", std::nullopt), sum % 6);
  int nick = 0;
  for (QChar c : QString("  jo ")) nick += c.unicode();
  EXPECT_EQ(playerInitialsColorIndex("", "", QString("  jo ")), nick % 6);  // untrimmed
  EXPECT_EQ(playerInitialsColorIndex("", "", std::nullopt), 0);
  EXPECT_EQ(playerInitialsColor(0), QColor::fromRgba(0xFF1F5F3F));
}

TEST(AvatarTest, PhotoSourcesInOrderAndLateLoadsDropped) {
  QTemporaryDir dir;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString file = dir.filePath("p.png");
  img.save(file);
  QByteArray png;
  {
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
  }
  // Invalid base64 counts as no embedded photo; the local file shows.
  PlayerInitialsAvatar a("a", "b", std::nullopt, QString("%%%not base64"), file, std::nullopt, 20, lightTheme());
  EXPECT_EQ(a.drawnKind(), "file");
  PlayerInitialsAvatar gone("a", "b", std::nullopt, std::nullopt, dir.filePath("missing.png"), std::nullopt, 20,
                            lightTheme());
  EXPECT_EQ(gone.drawnKind(), "initials");
  PlayerInitialsAvatar embedded("a", "b", std::nullopt, QString::fromLatin1(png.toBase64()), file, std::nullopt, 20,
                                lightTheme());
  EXPECT_EQ(embedded.drawnKind(), "photo");

  PlayerPhotoSource src = PlayerPhotoSource::plain();
  std::vector<std::pair<QString, std::function<void(std::optional<QByteArray>)>>> pending;
  src.load = [&](const QString& path, std::function<void(std::optional<QByteArray>)> done) {
    pending.emplace_back(path, std::move(done));
  };
  PlayerInitialsAvatar stored("a", "b", std::nullopt, std::nullopt, std::nullopt, QString("org/players/1.jpg"), 20,
                              lightTheme(), src);
  ASSERT_EQ(pending.size(), 1u);
  stored.setPhotoFields(std::nullopt, std::nullopt, QString("org/players/2.jpg"));
  ASSERT_EQ(pending.size(), 2u);
  pending[0].second(png);  // the late answer for the old path
  EXPECT_EQ(stored.drawnKind(), "initials");
  pending[1].second(png);
  EXPECT_EQ(stored.drawnKind(), "photo");
}

TEST(BracketTest, GeometryOfEightTeamsAndUnevenRounds) {
  const BracketMetrics m = BracketMetrics::of(false);
  const BracketGeometry g = bracketGeometry({4, 2, 1}, m, 60);
  EXPECT_DOUBLE_EQ(g.width, 702);
  EXPECT_DOUBLE_EQ(g.height, 578);
  EXPECT_DOUBLE_EQ(g.cards[2][0].center().y(), 306);
  EXPECT_DOUBLE_EQ(g.cards[0][0].left(), 22);  // g/2 into its column

  // 4 then 3: the third match of the second round has no feeders.
  const BracketGeometry u = bracketGeometry({4, 3}, m, 60);
  const double M = m.w + m.g, L = M + m.g / 2;
  int intoThird = 0, horizontalFromFeeders = 0;
  const double y3 = m.h + 2.5 * u.matchAreaHeight / 3;
  for (const QLineF& l : u.connectors) {
    if (l.y1() == y3 && l.y2() == y3) {
      ++intoThird;
      EXPECT_DOUBLE_EQ(l.x1(), M);
      EXPECT_DOUBLE_EQ(l.x2(), L);
    }
    if (l.x2() == M && l.y1() == l.y2()) ++horizontalFromFeeders;
  }
  EXPECT_EQ(intoThird, 1);
  EXPECT_EQ(horizontalFromFeeders, 4);
}

TEST(BracketTest, NarrowWindowZoomsOnDoubleTap) {
  const auto& en = AppLocalizations::forLanguage(Language::en);
  QWidget window;
  window.resize(500, 400);
  auto* b = new TournamentBracket(
      {{"Final", {BracketMatch{BracketCompetitor{"A", 13, true}, BracketCompetitor{"B", 7, false}}}}}, std::nullopt,
      false, lightTheme(), en, &window);
  b->resize(500, 400);
  window.show();
  EXPECT_TRUE(b->isCompact());
  EXPECT_TRUE(b->isInteractive());
  QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_DOUBLE_EQ(b->zoom(), 1.8);
  QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_DOUBLE_EQ(b->zoom(), 1.0);
}

// Typed digits name their side: a whole number ends it, the next digit
// starts the other side; once both are typed and whole, a digit more starts
// a new entry on the first side, never a third score of old and new digits.
TEST(ScoreTypingTest, TypedDigitsNeverMakeTheOtherSideTheWinner) {
  struct Case {
    const char* keys;  // digits, "t" for Tab
    int max;
    std::vector<std::pair<int, int>> entries;  // side, value after each digit
  };
  const std::vector<Case> cases{
      {"137", 13, {{0, 1}, {0, 13}, {1, 7}}},
      {"713", 13, {{0, 7}, {1, 1}, {1, 13}}},
      {"1013", 13, {{0, 1}, {0, 10}, {1, 1}, {1, 13}}},
      {"0", 13, {{0, 0}}},
      {"05", 13, {{0, 0}, {1, 5}}},
      {"1378", 13, {{0, 1}, {0, 13}, {1, 7}, {0, 8}}},
      {"1327", 13, {{0, 1}, {0, 13}, {1, 2}, {0, 7}}},
      {"71395", 13, {{0, 7}, {1, 1}, {1, 13}, {0, 9}, {1, 5}}},
      {"13t12", 13, {{0, 1}, {0, 13}, {1, 1}, {1, 12}}},
      {"t713", 13, {{1, 7}, {0, 1}, {0, 13}}},
      {"13t19", 13, {{0, 1}, {0, 13}, {1, 1}, {1, 9}}},
      {"119", 11, {{0, 1}, {0, 11}, {1, 9}}},
      {"15", 13, {{0, 1}, {1, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ScoreTyping typing(c.max);
    std::vector<std::pair<int, int>> got;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 't') {
        typing.switchSide();
        continue;
      }
      const auto e = typing.digit(*k - '0');
      got.emplace_back(e.side, e.value);
      EXPECT_EQ(typing.side(), e.side);
    }
    EXPECT_EQ(got, c.entries);
  }
}

TEST(ScorePickerTest, ButtonsAreSquareAndTapsReportTheNumber) {
  std::vector<int> a, bTaps;
  ScorePicker p(
      "Team A", "Team B", 13, std::nullopt, 13, [&](int n) { a.push_back(n); }, [&](int n) { bTaps.push_back(n); }, 0,
      lightTheme());
  p.resize(400, p.heightForWidth(400));
  EXPECT_EQ(p.buttonCount(), 14);
  EXPECT_EQ(p.buttonRect(0, 0).size(), QSize(44, 44));
  EXPECT_EQ(p.buttonRect(0, 1).left() - p.buttonRect(0, 0).right() - 1, 6);
  QTest::mouseClick(&p, Qt::LeftButton, {}, p.buttonRect(0, 13).center());
  QTest::mouseClick(&p, Qt::LeftButton, {}, p.buttonRect(0, 13).center());
  QTest::mouseClick(&p, Qt::LeftButton, {}, p.buttonRect(1, 0).center());
  EXPECT_EQ(a, (std::vector<int>{13, 13}));
  EXPECT_EQ(bTaps, (std::vector<int>{0}));
}

// The score's count-up animation deletes itself when it ends; the tile
// painted afterwards shows the final score, as a tile built without it.
TEST(MatchTileTest, ATilePaintedAfterItsCountUpShowsTheFinalScore) {
  const auto& l = AppLocalizations::forLanguage(Language::de);
  MatchTileData d;
  d.nameA = QStringLiteral("Team A");
  d.nameB = QStringLiteral("Team B");
  d.idA = QStringLiteral("a");
  d.idB = QStringLiteral("b");
  d.scoreA = 13;
  d.scoreB = 7;
  d.winnerId = QStringLiteral("a");
  d.boxedScores = true;
  MatchTile still(d, lightTheme(), l);
  d.animateScores = true;
  MatchTile counted(d, lightTheme(), l);
  for (MatchTile* t : {&still, &counted}) {
    t->setAttribute(Qt::WA_DontShowOnScreen);
    t->resize(420, t->sizeHint().height());
    t->show();
  }
  ASSERT_NE(counted.findChild<QVariantAnimation*>(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return !counted.findChild<QVariantAnimation*>(); }));
  EXPECT_EQ(counted.grab().toImage(), still.grab().toImage());
}

// A list of tiles goes by keyboard: the tiles with an action take the
// focus with a ring (one without is passed over), the arrows go through the
// list, Enter and Space run the action, and once the dialog a key opened has
// changed its match (the new tile coming before or after the dialog closes),
// the next open match has the focus, past the decided ones.
TEST(MatchTileTest, AListOfTilesGoesByKeyboard) {
  const auto& l = AppLocalizations::forLanguage(Language::de);
  for (const bool newTileFirst : {true, false}) {
    SCOPED_TRACE(newTileFirst ? "new tile before the close" : "new tile after the close");
    QWidget window;
    window.resize(420, 200);  // two tiles in view: the focus brings the others
    auto* area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    (new QVBoxLayout(&window))->addWidget(area);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    area->setWidget(list);
    int taps = 0;
    auto tile = [&](int i, bool played) {
      MatchTileData d;
      d.nameA = QStringLiteral("Team %1a").arg(i);
      d.nameB = QStringLiteral("Team %1b").arg(i);
      d.idA = QStringLiteral("a%1").arg(i);
      d.idB = QStringLiteral("b%1").arg(i);
      d.boxedScores = true;
      if (played) d.scoreA = 13, d.scoreB = 5, d.winnerId = d.idA;
      if (i != 1)
        d.onTap = [&window, &taps] {
          ++taps;
          kit::openDialog(&window, QStringLiteral("resultDialog"), [](AppDialog&) { return new QLabel("13 : 5"); });
        };
      auto* t = new MatchTile(d, lightTheme(), l);
      t->setObjectName(QStringLiteral("tile-%1").arg(i));
      return t;
    };
    // 0 open, 1 without action, 2 decided, 3 and 4 open.
    std::vector<QPointer<MatchTile>> tiles;
    for (int i = 0; i < 5; ++i) {
      tiles.emplace_back(tile(i, i == 2));
      col->addWidget(tiles.back());
    }
    col->addStretch(1);
    window.show();
    QApplication::setActiveWindow(&window);
    test::drainEvents();
    EXPECT_EQ(tiles[1]->focusPolicy(), Qt::NoFocus);
    tiles[4]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return tiles[4]->hasFocus(); }));
    EXPECT_TRUE(tiles[4]->visibleRegion().boundingRect().height() == tiles[4]->height()) << "not brought into view";
    auto press = [&](Qt::Key k) {
      QTest::keyClick(QApplication::focusWidget(), k);
      test::drainEvents();
    };
    const std::pair<Qt::Key, int> walk[] = {{Qt::Key_Up, 3},   {Qt::Key_Up, 2},   {Qt::Key_Up, 0},
                                            {Qt::Key_Up, 0},   {Qt::Key_Down, 2}, {Qt::Key_Right, 3},
                                            {Qt::Key_Left, 2}, {Qt::Key_Left, 0}};
    for (const auto& [k, to] : walk) {
      press(k);
      EXPECT_EQ(QApplication::focusWidget(), tiles[size_t(to)].data()) << "key " << k << " to tile " << to;
    }
    // The ring in the primary colour on the card's edge, none without the focus.
    const QImage focused = tiles[0]->grab().toImage();
    tiles[0]->clearFocus();
    const QImage plain = tiles[0]->grab().toImage();
    const QColor edge = focused.pixelColor(2, focused.height() / 2), was = plain.pixelColor(2, plain.height() / 2);
    const QColor primary = lightTheme().scheme.primary;
    EXPECT_LT(std::abs(edge.red() - primary.red()) + std::abs(edge.green() - primary.green()) +
                  std::abs(edge.blue() - primary.blue()),
              60)
        << edge.name().toStdString() << " " << primary.name().toStdString() << " " << was.name().toStdString();
    EXPECT_NE(was, edge);
    tiles[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return tiles[0]->hasFocus(); }));
    press(Qt::Key_Space);
    EXPECT_EQ(taps, 1);
    ASSERT_NE(AppDialog::current(), nullptr);
    AppDialog::current()->finish(QVariant());  // closed unchanged: back on its tile
    ASSERT_TRUE(test::waitUntil([&] { return tiles[0]->hasFocus(); }));
    press(Qt::Key_Return);
    EXPECT_EQ(taps, 2);
    AppDialog* dialog = AppDialog::current();
    ASSERT_NE(dialog, nullptr);
    auto decide = [&] {
      MatchTile* next = tile(0, true);
      delete col->replaceWidget(tiles[0], next);
      discardLater(tiles[0]);
      tiles[0] = next;
    };
    if (newTileFirst) decide();
    dialog->finish(QVariant());
    test::drainEvents();
    if (!newTileFirst) decide();
    EXPECT_TRUE(test::waitUntil([&] { return tiles[3]->hasFocus(); })) << "the next open match has not the focus";
    test::drainEvents();
    EXPECT_TRUE(tiles[3]->hasFocus());
  }
}

// Tab goes through a row's buttons as they are drawn, left to right, though
// the row made them in another order, and on into the next row.
TEST(KeyListTest, TabFollowsTheOrderTheRowsDrawTheirButtons) {
  QWidget window;
  window.resize(400, 200);
  auto* col = new QVBoxLayout(&window);
  std::vector<std::vector<QPushButton*>> drawn;
  std::vector<QWidget*> rows;
  for (int i = 0; i < 2; ++i) {
    auto* row = new QWidget(&window);
    row->setObjectName(QStringLiteral("row%1").arg(i));
    kit::makeKeyListRow(row, [] {});
    auto* h = new QHBoxLayout(row);
    h->addWidget(new QLabel(QStringLiteral("Anna"), row), 1);
    // Made as attendance, remove, fee; drawn as fee, attendance, remove.
    auto* presence = new QPushButton(QStringLiteral("presence"), row);
    auto* remove = new QPushButton(QStringLiteral("remove"), row);
    auto* fee = new QPushButton(QStringLiteral("fee"), row);
    for (auto* b : {fee, presence, remove}) {
      b->setFocusPolicy(Qt::TabFocus);
      h->addWidget(b);
    }
    col->addWidget(row);
    rows.push_back(row);
    drawn.push_back({fee, presence, remove});
  }
  window.show();
  QApplication::setActiveWindow(&window);
  test::drainEvents();
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
    std::vector<QWidget*> expected{rows[0], drawn[0][0], drawn[0][1], drawn[0][2],
                                   rows[1], drawn[1][0], drawn[1][1], drawn[1][2]};
    if (back) std::reverse(expected.begin(), expected.end());
    expected.front()->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return expected.front()->hasFocus(); }));
    for (size_t i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      test::drainEvents();
      EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
    }
  }
}

// A row the keyboard reached stays in view when the list lays out again
// above it (rows made anew, a row grown after a save), and stops being held
// there once the focus leaves it.
TEST(KeyListTest, TheKeyboardsRowStaysInViewWhenTheListLaysOutAgain) {
  QScrollArea area;
  area.resize(300, 200);
  area.setWidgetResizable(true);
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  std::vector<QWidget*> rows;
  for (int i = 0; i < 12; ++i) {
    auto* row = new QLabel(QStringLiteral("Team %1").arg(i + 1));
    row->setFixedHeight(40);
    kit::makeKeyListRow(row, [] {});
    col->addWidget(row);
    rows.push_back(row);
  }
  area.setWidget(content);
  area.show();
  QApplication::setActiveWindow(&area);
  test::drainEvents();
  auto wholly = [&](QWidget* w) { return w->visibleRegion().boundingRect().height() == w->height(); };
  rows[4]->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(test::waitUntil([&] { return rows[4]->hasFocus() && wholly(rows[4]); }));
  // Two rows above it grow: the keyboard's row moves down past the fold.
  rows[0]->setFixedHeight(160);
  rows[1]->setFixedHeight(160);
  test::drainEvents();  // the list has laid out again
  EXPECT_TRUE(test::waitUntil([&] { return wholly(rows[4]); })) << "the focused row was left out of view";
  // With the focus elsewhere the list may move freely again.
  rows[11]->setFocus(Qt::OtherFocusReason);
  test::drainEvents();
  area.verticalScrollBar()->setValue(0);
  rows[2]->setFixedHeight(120);
  test::drainEvents();
  EXPECT_EQ(area.verticalScrollBar()->value(), 0) << "a row no longer focused still pulls the list";
}

// A keyboard list, its search field or a suggestion field destroyed while
// it has the focus: the focus leaving it reaches the filters while it is
// half destroyed, and they leave it alone (the sanitizer build stops on any
// call into it); what stays goes on working.
TEST(KeyListTest, AListOrFieldDestroyedWithTheFocusLeavesQuietly) {
  enum class Gone { list, listField, suggestionField };
  for (const Gone gone : {Gone::list, Gone::listField, Gone::suggestionField}) {
    SCOPED_TRACE(int(gone));
    QWidget window;
    window.resize(300, 300);
    auto* col = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Carla")});
    int chosen = -1;
    const auto choose = [&](int row) { chosen = row; };
    kit::makeKeyItemList(list, choose, field);
    auto* named = new QLineEdit(&window);
    auto* panel = new SuggestionPanel(named, &window, [](const QString&) {
      return QStringList{QStringLiteral("Boule Club"), QStringLiteral("Boule Freunde")};
    });
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(list), static_cast<QWidget*>(named)})
      col->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    test::drainEvents();
    QPointer<QWidget> doomed = gone == Gone::list        ? static_cast<QWidget*>(list)
                               : gone == Gone::listField ? static_cast<QWidget*>(field)
                                                         : static_cast<QWidget*>(named);
    doomed->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return doomed->hasFocus(); }));
    if (gone == Gone::suggestionField) {
      ASSERT_TRUE(panel->isOpen());
    }
    delete doomed.data();
    test::drainEvents();
    EXPECT_TRUE(doomed.isNull());
    EXPECT_FALSE(panel->isOpen()) << "suggestions left open for a field that is gone";
    if (gone == Gone::list) {
      // The field keeps its own keys once its list is gone.
      field->setFocus(Qt::OtherFocusReason);
      ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus(); }));
      QTest::keyClicks(field, QStringLiteral("An"));
      QTest::keyClick(field, Qt::Key_Down);
      QTest::keyClick(field, Qt::Key_Return);
      EXPECT_EQ(field->text(), QStringLiteral("An"));
      EXPECT_EQ(chosen, -1);
    } else {
      // The list goes on by keys without its field.
      list->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(test::waitUntil([&] { return list->hasFocus(); }));
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
      EXPECT_EQ(chosen, 1);
    }
    if (gone == Gone::suggestionField) {
      panel->open();
      EXPECT_FALSE(panel->isOpen()) << "suggestions opened for a field that is gone";
    }
  }
}

// A list of sections is the content of its scroll area and so outlives the
// area's own teardown: with the pointer over the viewport, the viewport still
// passes the pointer leaving on while the area is half destroyed, and the list
// leaves the area alone then (the sanitizer build stops on any call into it).
TEST(KeyedSectionListTest, AnAreaDestroyedUnderThePointerLeavesItsListQuiet) {
  // Counts the viewport's events that come while its area is one no longer.
  struct TornDownProbe : QObject {
    QPointer<QObject> area;
    int seen = 0;
    bool eventFilter(QObject*, QEvent*) override {
      if (area && !qobject_cast<QScrollArea*>(area.data())) ++seen;
      return false;
    }
  };
  QWidget window;
  window.resize(300, 400);
  auto* col = new QVBoxLayout(&window);
  auto* area = new QScrollArea(&window);
  // A short list: below it the pointer is over the viewport itself.
  auto* list = new KeyedSectionList(area);
  std::vector<KeyedSection> sections;
  for (int i = 0; i < 3; ++i)
    sections.push_back({QStringLiteral("s%1").arg(i), size_t(i), 0, [i](QWidget* parent) -> QWidget* {
                          auto* l = new QLabel(QStringLiteral("Runde %1").arg(i + 1), parent);
                          l->setFixedHeight(30);
                          return l;
                        }});
  list->setSections(std::move(sections));
  list->buildAll();
  list->resize(260, 90);
  area->setWidget(list);
  col->addWidget(area);
  auto* after = new QLineEdit(&window);
  col->addWidget(after);
  window.show();
  QApplication::setActiveWindow(&window);
  test::drainEvents();
  TornDownProbe probe;
  probe.area = area;
  area->viewport()->installEventFilter(&probe);
  const QPoint below(20, area->viewport()->height() - 10);
  ASSERT_EQ(area->viewport()->childAt(below), nullptr);
  QCursor::setPos(area->viewport()->mapToGlobal(below));
  QTest::mouseMove(area->viewport(), below);
  test::drainEvents();
  delete area;
  test::drainEvents();
  EXPECT_GT(probe.seen, 0) << "the viewport got nothing while its area was half destroyed: nothing was tried";
  // What stays goes on working.
  after->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(after, QStringLiteral("Boule"));
  EXPECT_EQ(after->text(), QStringLiteral("Boule"));
}

// A strip of controls narrower than they are: each keeps the width it asks
// for on one line, the strip is as high as that line and its bar, the wheel
// scrolls it across, and a control Tab reaches comes into view. Wide enough,
// the bar goes and the strip is the line's height.
TEST(ScrollStripTest, ControlsKeepTheirWidthOnOneLineThatScrolls) {
  QWidget window;
  auto* col = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  col->addWidget(before);
  auto* strip = new kit::ScrollStrip(&window);
  std::vector<QPushButton*> controls;
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(QStringLiteral("Schnellerfassung %1").arg(i), strip->line());
    b->setFocusPolicy(Qt::StrongFocus);
    strip->row()->addWidget(b);
    controls.push_back(b);
  }
  strip->row()->addStretch(1);
  col->addWidget(strip);
  col->addStretch(1);
  const int lineHeight = strip->line()->sizeHint().height();
  const int lineWidth = strip->line()->sizeHint().width();
  struct Case {
    int width;
    bool scrolls;
    bool barRoomKept;  // the bar's room held also while the line fits
  };
  for (const Case c : {Case{360, true, false}, Case{lineWidth + 80, false, false}, Case{lineWidth + 80, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.width << (c.barRoomKept ? " with the bar's room kept" : ""));
    strip->setBarRoomKept(c.barRoomKept);
    window.resize(c.width, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(test::waitUntil(
        [&] { return window.isVisible() && (strip->horizontalScrollBar()->maximum() > 0) == c.scrolls; }));
    test::drainEvents();
    for (QPushButton* b : controls) {
      EXPECT_EQ(b->width(), b->sizeHint().width()) << b->text().toStdString();
      EXPECT_EQ(b->y(), controls[0]->y()) << b->text().toStdString();
    }
    const int bar = c.scrolls || c.barRoomKept ? strip->horizontalScrollBar()->sizeHint().height() : 0;
    EXPECT_TRUE(test::waitUntil([&] { return strip->height() == lineHeight + bar; })) << strip->height();
  }
  strip->setBarRoomKept(false);
  window.resize(360, 300);
  ASSERT_TRUE(test::waitUntil([&] { return strip->horizontalScrollBar()->maximum() > 0; }));
  test::drainEvents();
  QScrollBar* across = strip->horizontalScrollBar();
  across->setValue(0);
  // A wheel turned down (no sideways part) moves the line on.
  const QPoint at = strip->viewport()->rect().center();
  QWheelEvent down(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(strip->viewport(), &down);
  EXPECT_GT(across->value(), 0) << "the wheel did not scroll the strip";
  // Tab from the field before it walks the controls; each one it reaches is seen whole.
  across->setValue(0);
  before->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(test::waitUntil([&] { return before->hasFocus(); }));
  for (QPushButton* b : controls) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntil([&] { return b->hasFocus(); })) << b->text().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return b->visibleRegion().boundingRect().width() == b->width(); }))
        << b->text().toStdString() << " reached by Tab is out of view";
  }
  EXPECT_EQ(across->value(), across->maximum());
  // Controls made anew in place of the old ones (the pointer chose one): the
  // line stays where it was scrolled to.
  before->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(test::waitUntil([&] { return before->hasFocus(); }));
  across->setValue(across->maximum() / 2);
  const int scrolled = across->value();
  strip->clear();
  for (int i = 0; i < 8; ++i)
    strip->row()->addWidget(new QPushButton(QStringLiteral("Schnellerfassung %1").arg(i), strip->line()));
  strip->row()->addStretch(1);
  test::drainEvents();
  EXPECT_EQ(strip->line()->findChildren<QPushButton*>().size(), 8u) << "the old controls are still on the line";
  EXPECT_EQ(across->value(), scrolled);
}

// Rows that come and go after the area is shown: the bar shows exactly when
// they do not fit at the whole width, the tiles then take the narrower room,
// and the area asks for the same room with the bar as without.
TEST(WrappingScrollAreaTest, TheBarFollowsTheRowsAtTheWholeWidth) {
  const auto& l = AppLocalizations::forLanguage(Language::de);
  MatchTileData d;
  d.nameA = QStringLiteral("Team 6");
  d.nameB = QStringLiteral("Team 7");
  d.boxedScores = true;
  d.live = true;
  WrappingScrollArea area;
  area.setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  auto* col = new QVBoxLayout(list);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  col->addStretch(1);
  area.setWidget(list);
  std::vector<MatchTile*> tiles;
  auto setRows = [&](int n) {
    while (int(tiles.size()) < n) {
      tiles.push_back(new MatchTile(d, lightTheme(), l));
      col->insertWidget(int(tiles.size()) - 1, tiles.back());
    }
    while (int(tiles.size()) > n) {
      delete tiles.back();
      tiles.pop_back();
    }
    test::drainEvents();
  };
  setRows(1);
  const int bar = area.verticalScrollBar()->sizeHint().width();
  int tileW = 0;
  for (int w = 200; w < 600 && !tileW; ++w)
    if (tiles[0]->nameLineCount(w) == 1 && tiles[0]->nameLineCount(w - bar) == 2) tileW = w;
  ASSERT_GT(tileW, 0);
  const int one = tiles[0]->heightForWidth(tileW);
  area.resize(tileW, 4 * one + one / 2);  // four rows fit whole, five do not
  area.show();
  test::drainEvents();
  const QSize hint = area.sizeHint();
  for (const int rows : {4, 5, 8, 4, 2}) {
    SCOPED_TRACE(rows);
    setRows(rows);
    const bool scrolls = rows > 4;
    EXPECT_EQ(area.verticalScrollBar()->isVisible(), scrolls);
    EXPECT_EQ(area.verticalScrollBar()->maximum() > 0, scrolls) << "what the bar would scroll";
    for (auto* t : tiles) {
      EXPECT_EQ(t->width(), scrolls ? tileW - bar : tileW);
      EXPECT_EQ(t->nameLineCount(t->width()), scrolls ? 2 : 1);
    }
    EXPECT_EQ(area.sizeHint().width(), hint.width()) << "the bar's room is not asked for";
  }
}

// The layout check's overlap rule: a planted overlap of two pieces is found,
// and what is not one (side by side, a control's own text, a hidden piece,
// edges that only touch) is left alone.
TEST(LayoutCheckTest, TheOverlapRuleFindsPiecesDrawnOverEachOther) {
  struct Case {
    const char* what;
    QRect label, button;
    bool buttonHoldsLabel = false;
    bool buttonHidden = false;
    int found;
  };
  const Case cases[] = {
      {"button over the text", {10, 10, 120, 24}, {60, 14, 90, 28}, false, false, 1},
      {"side by side", {10, 10, 120, 24}, {131, 10, 90, 24}, false, false, 0},
      {"edges touching", {10, 10, 120, 24}, {128, 10, 90, 24}, false, false, 0},
      {"the button's own text", {4, 4, 40, 16}, {60, 14, 90, 28}, true, false, 0},
      {"over a hidden button", {10, 10, 120, 24}, {60, 14, 90, 28}, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget root;
    root.resize(300, 120);
    auto* button = new QPushButton(QStringLiteral("Speichern"), &root);
    button->setGeometry(c.button);
    auto* label =
        new QLabel(QStringLiteral("Name des Turniers"), c.buttonHoldsLabel ? static_cast<QWidget*>(button) : &root);
    label->setGeometry(c.label);
    button->setVisible(!c.buttonHidden);
    root.show();
    test::drainEvents();
    const QStringList found = test::overlappingPieces(&root);
    ASSERT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
    if (c.found) {
      EXPECT_TRUE(found[0].contains(QStringLiteral("Speichern")) &&
                  found[0].contains(QStringLiteral("Name des Turniers")))
          << found[0].toStdString();
    }
  }
}

// The kit's buttons of a glyph alone keep to the glyph and the room for a
// finger around it, as the rule for glyph buttons wants, in a row that
// gives them more: the toolkit's own sizing of an icon font's text (a space
// either side, as wide as a glyph) and a glyph button stretched over its
// row are found.
TEST(LayoutCheckTest, AGlyphButtonIsAsWideAsItsGlyphAndTheRoomAroundIt) {
  struct Case {
    const char* what;
    std::function<QToolButton*()> make;
    bool stretched;
    int found;
  };
  auto kitButton = [](kit::IconButtonLook look, int size) {
    return [look, size] {
      return kit::makeIconButton(kit::icons::textIncrease, QStringLiteral("Größer"), {.size = size, .look = look});
    };
  };
  const Case cases[] = {
      {"glyph, 24", kitButton(kit::IconButtonLook::glyph, 24), false, 0},
      {"glyph, 18", kitButton(kit::IconButtonLook::glyph, 18), false, 0},
      {"toolkit text, 20", kitButton(kit::IconButtonLook::text, 20), false, 0},
      {"flat icon, 20", kitButton(kit::IconButtonLook::flat, 20), false, 0},
      {"the toolkit's sizing of an icon font's text",
       [] {
         auto* b = new QToolButton;
         b->setFont(materialIconFont(24));
         b->setText(materialIconText(kit::icons::textIncrease));
         return b;
       },
       false, 1},
      {"a glyph button stretched over its row", kitButton(kit::IconButtonLook::glyph, 24), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    QToolButton* b = c.make();
    if (c.stretched) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(b);
    layout->addStretch(c.stretched ? 0 : 1);
    row.resize(400, 80);
    row.show();
    test::drainEvents();
    const QStringList found = test::wideGlyphButtons(&row);
    EXPECT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
  }
}

// The layout check's rule for room: a list or a scrolling page held to less
// than two rows by the controls stacked above it, or by a wide button
// floating over it, is found; one with room, one with nothing more to show
// and one under a narrow floating button are not.
TEST(LayoutCheckTest, TheRoomRuleFindsAListOrPageLeftLessThanTwoRows) {
  struct Case {
    const char* what;
    bool page;       // a scrolling page of labels instead of a list
    int rows;        // of 40 px each
    int above;       // px of controls stacked above
    int floatWidth;  // a button floating over the bottom, 0: none
    int found;
  };
  const Case cases[] = {
      {"a list with room", false, 12, 40, 0, 0},
      {"controls stacked above leave one row", false, 12, 240, 0, 1},
      {"one row, all there is", false, 1, 200, 0, 0},
      {"a wide button over the second row", false, 12, 150, 300, 1},
      {"a narrow button over the second row", false, 12, 150, 80, 0},
      {"a page with room", true, 12, 40, 0, 0},
      {"a page held to a strip", true, 12, 220, 0, 1},
      {"a page that shows all it holds", true, 1, 220, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget root;
    root.resize(400, 300);
    auto* col = new QVBoxLayout(&root);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* controls = new QWidget(&root);
    controls->setFixedHeight(c.above);
    col->addWidget(controls);
    QAbstractScrollArea* area = nullptr;
    if (c.page) {
      auto* scroll = new QScrollArea(&root);
      scroll->setWidgetResizable(true);
      auto* content = new QWidget;
      auto* lines = new QVBoxLayout(content);
      for (int i = 0; i < c.rows; ++i) {
        auto* line = new QLabel(QStringLiteral("Zeile %1").arg(i), content);
        line->setFixedHeight(40);
        lines->addWidget(line);
      }
      scroll->setWidget(content);
      area = scroll;
    } else {
      auto* list = new QListWidget(&root);
      for (int i = 0; i < c.rows; ++i)
        (new QListWidgetItem(QStringLiteral("Spieler %1").arg(i), list))->setSizeHint(QSize(100, 40));
      area = list;
    }
    col->addWidget(area, 1);
    root.show();
    test::drainEvents();
    if (c.floatWidth) {
      auto* fab = new QPushButton(QStringLiteral("Neu"), &root);
      fab->setGeometry(root.width() - c.floatWidth, area->y() + 50, c.floatWidth, 48);
      fab->show();
      fab->raise();
    }
    const QStringList found = test::crampedContent(&root);
    EXPECT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
  }
}

// The layout check's rule for rows of chips: chips a wrapping layout breaks
// onto a second line are found; the same chips on one line, in a strip that
// scrolls sideways, stacked one to a line, or in a row meant to wrap, and
// check boxes, are not.
TEST(LayoutCheckTest, TheChipRowRuleFindsARowBrokenOntoMoreLines) {
  enum class Holder { flow, strip, column };
  struct Case {
    const char* what;
    Holder holder;
    int width;
    bool checkBoxes = false;
    bool meantToWrap = false;
    int found;
  };
  const Case cases[] = {
      {"wrapped onto two lines", Holder::flow, 260, false, false, 1},
      {"on one line with room", Holder::flow, 900, false, false, 0},
      {"in a strip that scrolls", Holder::strip, 260, false, false, 0},
      {"one to a line", Holder::column, 260, false, false, 0},
      {"check boxes that wrap", Holder::flow, 260, true, false, 0},
      {"a row meant to wrap", Holder::flow, 260, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget root;
    auto* col = new QVBoxLayout(&root);
    QWidget* row = nullptr;
    QLayout* line = nullptr;
    if (c.holder == Holder::strip) {
      auto* strip = new kit::ScrollStrip(&root);
      row = strip->line();
      line = strip->row();
      col->addWidget(strip);
    } else {
      row = new QWidget(&root);
      line = c.holder == Holder::flow ? static_cast<QLayout*>(new FlowLayout(8, 4, row)) : new QVBoxLayout(row);
      col->addWidget(row);
    }
    row->setObjectName(c.meantToWrap ? QStringLiteral("Wraps") : QStringLiteral("Filters"));
    for (const char* label : {"Alle", "Laufend", "Geplant", "Abgeschlossen", "Archiviert"}) {
      QAbstractButton* chip = c.checkBoxes
                                  ? static_cast<QAbstractButton*>(new QCheckBox(QString::fromLatin1(label), row))
                                  : kit::makeChip(QString::fromLatin1(label), false, {.parent = row});
      line->addWidget(chip);
    }
    col->addStretch(1);
    root.resize(c.width, 300);
    root.show();
    test::drainEvents();
    const QStringList found = test::wrappedChipRows(&root, {QStringLiteral("Wraps")});
    ASSERT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
    if (c.found) {
      EXPECT_TRUE(found[0].startsWith(QStringLiteral("Filters: 5 chips on "))) << found[0].toStdString();
    }
  }
}

// A tab bar too narrow for its tabs shows scroll arrows a finger can hit
// under the app's style, light and dark; a sliver of an arrow is found.
TEST(LayoutCheckTest, ATabBarsScrollArrowsAreWideEnoughToHit) {
  struct Case {
    const char* what;
    bool dark;
    QString sheet;
    int found;
  };
  const Case cases[] = {
      {"the app's style, light", false, {}, 0},
      {"the app's style, dark", true, {}, 0},
      {"arrows squeezed to a sliver", false, QStringLiteral("QTabBar::scroller { width: 16px; }"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    applyAppTheme(buildAppTheme(c.dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* bar = new QTabBar;
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    bar->setStyleSheet(c.sheet);
    for (const char* t : {"Général", "Terrain et frais", "Options", "Participants", "Avancé"})
      bar->addTab(QString::fromUtf8(t));
    layout->addWidget(bar);
    host.resize(260, 80);
    host.show();
    test::drainEvents();
    const auto arrows = bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(std::any_of(arrows.begin(), arrows.end(), [](const QToolButton* a) { return a->isVisible(); }));
    if (c.sheet.isEmpty()) kx::testing::saveScreenshot(&host, QStringLiteral("TabBarArrows"), c.dark);
    const QStringList found = test::narrowTabArrows(&host);
    EXPECT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// The layout check's rule for a form that scrolls sideways because the bar
// down its side took the room: a fixed-width form in an area the width of
// the form alone is found; an area with room for the bar too, one that need
// not scroll down, and a wide table meant to scroll sideways are not.
TEST(LayoutCheckTest, TheSidewaysRuleFindsAFormPushedUnderItsOwnBar) {
  struct Case {
    const char* what;
    int extra;      // room beside the form, past its width
    int rows;       // fields in the form
    int formWidth;  // the form's own width
    int found;
  };
  const Case cases[] = {
      {"the form's width alone", 4, 12, 300, 1},
      {"room for the bar too", 40, 12, 300, 0},
      {"short enough not to scroll down", 4, 2, 300, 0},
      {"a wide page meant to scroll sideways", 4, 12, 900, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget root;
    auto* col = new QVBoxLayout(&root);
    col->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(&root);
    area->setObjectName(QStringLiteral("Form"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget;
    form->setFixedWidth(c.formWidth);
    auto* fields = new QVBoxLayout(form);
    for (int i = 0; i < c.rows; ++i) fields->addWidget(new QLineEdit(form));
    area->setWidget(form);
    col->addWidget(area);
    root.resize(300 + c.extra, 200);
    root.show();
    test::drainEvents();
    const QStringList found = test::sidewaysForBar(&root);
    ASSERT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
    if (c.found) {
      EXPECT_TRUE(found[0].startsWith(QStringLiteral("Form: scrolls sideways by "))) << found[0].toStdString();
    }
  }
}

TEST(MarkdownTest, BlocksBulletsAndEmphasis) {
  using K = MarkdownBlock::Kind;
  const auto blocks =
      markdownBlocks("\n\nIntro **fett** und *schräg*\r\n- eins\n  * zwei\n• drei\n\n\n-kein\n# Titel\n_a_b");
  ASSERT_EQ(blocks.size(), 7u);
  EXPECT_EQ(blocks[0].kind, K::paragraph);  // leading blank lines give no gap
  EXPECT_EQ(blocks[0].spans,
            (std::vector<MarkdownSpan>{
                {"Intro ", false, false}, {"fett", true, false}, {" und ", false, false}, {"schräg", false, true}}));
  EXPECT_EQ(blocks[1].kind, K::bullets);
  ASSERT_EQ(blocks[1].items.size(), 3u);
  EXPECT_EQ(blocks[1].items[1][0].text, "zwei");
  EXPECT_EQ(blocks[2].kind, K::gap);
  EXPECT_EQ(blocks[3].kind, K::gap);
  EXPECT_EQ(blocks[4].spans[0].text, "-kein");
  EXPECT_EQ(blocks[5].spans[0].text, "# Titel");
  EXPECT_EQ(blocks[6].spans, (std::vector<MarkdownSpan>{{"a", false, true}, {"b", false, false}}));

  EXPECT_EQ(markdownInline("***beides***"), (std::vector<MarkdownSpan>{{"beides", true, true}}));
  EXPECT_EQ(markdownInline("*_plain_*"), (std::vector<MarkdownSpan>{{"plain", false, false}}));
  EXPECT_EQ(markdownInline("__fett__ offen **bis"),
            (std::vector<MarkdownSpan>{{"fett", true, false}, {" offen ", false, false}, {"bis", true, false}}));
  EXPECT_EQ(markdownInline("a\rb"), (std::vector<MarkdownSpan>{{"a\rb", false, false}}));
  EXPECT_EQ(markdownBlocks("a\r\nb").size(), markdownBlocks("a\nb").size());
  EXPECT_EQ(markdownSpansToHtml({{"<b>", false, false}}), "&lt;b&gt;");
}

TEST(MotionTest, ElasticOutMatchesTheFormulaAndFadeSlideInTiming) {
  const QEasingCurve c = elasticOutCurve(0.4);
  for (double t = 0.05; t < 1; t += 0.05) EXPECT_NEAR(c.valueForProgress(t), elasticOutFormula(t, 0.4), 1e-6) << t;
  EXPECT_NEAR(elasticOutFormula(0.1, 0.4), std::pow(2, -1) * std::sin((0.1 - 0.1) * 2 * M_PI / 0.4) + 1, 1e-12);

  EXPECT_EQ(staggeredDelayMs(-3), 0);
  EXPECT_EQ(staggeredDelayMs(3), 120);
  EXPECT_EQ(staggeredDelayMs(25), 400);

  FadeSlideIn none(new QWidget, 0);
  EXPECT_GT(none.valueAt(10), 0);
  EXPECT_DOUBLE_EQ(none.valueAt(250), 1);
  FadeSlideIn delayed(new QWidget, 100);
  EXPECT_DOUBLE_EQ(delayed.valueAt(100), 0);
  EXPECT_GT(delayed.valueAt(120), 0);
  EXPECT_DOUBLE_EQ(delayed.valueAt(350), 1);
}

TEST(MotionTest, RowEntranceStaggersTheRowsOnTheAnimationClockAndRestsAfter) {
  // Long enough that the real time a loaded machine adds cannot end it early.
  constexpr int kMs = 10000;
  QWidget viewport;
  const QEasingCurve eased = easeOutCubicCurve();
  RowEntrance linear(&viewport, kMs, QEasingCurve(QEasingCurve::Linear));
  RowEntrance curved(&viewport, kMs, eased);
  EXPECT_DOUBLE_EQ(linear.progress(0), 1);  // at rest before it plays
  linear.play();
  curved.play();
  ASSERT_TRUE(linear.running());
  EXPECT_DOUBLE_EQ(linear.progress(0), 0);
  test::advanceAnimations(500);
  const double p0 = linear.progress(0);
  ASSERT_GT(p0, 0);
  ASSERT_LT(p0, 0.5);
  EXPECT_NEAR(p0 - linear.progress(2), 80.0 / kMs, 1e-9);
  EXPECT_NEAR(linear.progress(10) - linear.progress(9), -40.0 / kMs, 1e-9);
  EXPECT_DOUBLE_EQ(linear.progress(10), linear.progress(40));  // the delay stops growing at row 10
  EXPECT_NEAR(curved.progress(0), eased.valueForProgress(p0), 0.01);
  test::settleAnimations();
  EXPECT_FALSE(linear.running());
  EXPECT_DOUBLE_EQ(linear.progress(10), 1);
  linear.play();  // again from the start
  EXPECT_DOUBLE_EQ(linear.progress(0), 0);
}

// A lazy column builds the rows that show under its header and about half a
// view more: the view is covered, nothing lies far below it, whatever the
// header (none, short, most of the view, taller than it, or a wrapped text
// shorter than its size hint says) and the window; scrolling builds more.
TEST(LazyColumnTest, BuildsTheRowsThatShowAndAMarginWhateverTheHeader) {
  struct Case {
    const char* what;
    int header;    // a fixed height; 0: none
    bool wrapped;  // a long wrapped text instead
    int height;    // of the column
  };
  const Case cases[] = {
      {"no header", 0, false, 600},
      {"a short header", 120, false, 600},
      {"a header over most of the view", 520, false, 600},
      {"a header taller than the view", 900, false, 600},
      {"a wrapped header", 0, true, 600},
      {"a tall window", 120, false, 1400},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    kit::LazyColumn list;
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.resize(900, k.height);
    QWidget* header = nullptr;
    if (k.wrapped) {
      auto* text = new QLabel(QStringLiteral("Wort ").repeated(200));
      text->setWordWrap(true);
      header = text;
    } else if (k.header > 0) {
      header = new QWidget;
      header->setFixedHeight(k.header);
    }
    list.setRows(
        200,
        [](int, QWidget* parent) {
          auto* row = new QWidget(parent);
          row->setObjectName(QStringLiteral("row"));
          row->setFixedHeight(40);
          return row;
        },
        header);
    list.show();
    test::drainEvents(20);
    const int view = list.viewport()->height();
    int end = 0, lastTop = 0;
    for (auto* row : list.widget()->findChildren<QWidget*>(QStringLiteral("row"))) {
      end = std::max(end, row->geometry().bottom() + 1);
      lastTop = std::max(lastTop, row->y());
    }
    EXPECT_GE(end, view) << "rows end in view";
    EXPECT_LT(lastTop, 2 * view) << "a row more than a view below the view";
    const int built = list.builtRows();
    EXPECT_LT(built, 200);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    test::drainEvents(20);
    EXPECT_GT(list.builtRows(), built);
  }
}

}  // namespace
}  // namespace kx
