// The clash as frames: where every layer is at a moment of the run, the
// skip, the panel's texts and answers, and the backdrop that does nothing.
#include <QTest>

#include "duel_fixture.h"
#include "l10n/app_localizations.h"
#include "pdf/pdf_support.h"
#include "features/club_challenges/clash_animation.h"
#include "features/club_challenges/rankings_screen.h"
#include "features/tournaments/participant_picker.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/player_avatar.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Checks the clash on two levels: as pure frames computed for a moment and a size, with no widget
// involved, and as the real overlay over an off-screen window, driven by clicks, Escape and skip.
// Players are built in memory and not stored, since the overlay takes them as arguments. A test
// holds the window for as long as it uses the overlay laid over it. The photo source, the language
// and the theme are set for the whole program, so the tests that change them reset them at the
// end.
struct ClashTest : test::DuelFixture {
  // The first name doubles as the id, so the two players of a clash need different first names.
  db::Player player(const QString& first, const QString& last, std::optional<QString> nick = std::nullopt) {
    db::Player p;
    p.id = first;
    p.firstName = first;
    p.lastName = last;
    p.nickname = nick;
    return p;
  }
  std::unique_ptr<QWidget> window() {
    auto w = std::make_unique<QWidget>();
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(1100, 720);
    w->show();
    return w;
  }
};

TEST_F(ClashTest, FramesAtTheMomentsThatMatter) {
  const QSizeF size(1100, 720);
  // The avatars meet at half the width and 42 % of the height: 550 and 302.4 in this window.
  const double cx = 550, cy = 0.42 * 720;
  const ClashFrame end = clashFrameAt(1.0, size);
  // The skip jumps to this frame, so it must stand by itself: both players in their final places,
  // the panel in full, and nothing left of flash, dust, words or shake.
  EXPECT_EQ(end.winner.topLeft, QPointF(cx - 52, cy - 52));
  EXPECT_DOUBLE_EQ(end.winner.crown, 1);
  EXPECT_EQ(end.loser.topLeft, QPointF(cx - 40, cy - 46));
  EXPECT_DOUBLE_EQ(end.loser.turns, 0.25);
  // The drop scales with the window: 0.08 × 720 = 57.6.
  EXPECT_NEAR(end.loser.fallOffset, 0.08 * 720, 1e-9);
  EXPECT_NEAR(end.loser.opacity, 0.55, 1e-9);
  EXPECT_EQ(end.flash, 0);
  EXPECT_FALSE(end.dust);
  EXPECT_TRUE(end.words.empty());
  EXPECT_EQ(end.shake, QPointF());
  EXPECT_DOUBLE_EQ(end.panel, 1);
  EXPECT_DOUBLE_EQ(end.panelDrop, 0);

  const ClashFrame start = clashFrameAt(0, size);
  // Both start just out of sight. The numbers fit an avatar 92 wide: -92 ends at the left edge,
  // 1100 begins at the right edge, and cy - 46 centres it on the line.
  EXPECT_EQ(start.winner.topLeft, QPointF(-92, cy - 46));
  EXPECT_EQ(start.loser.topLeft, QPointF(1100, cy - 46));
  EXPECT_EQ(start.panel, 0);
  EXPECT_EQ(start.flash, 0);

  // The impact: half a white flash, the shake starting from no offset.
  const ClashFrame impact = clashFrameAt(0.36, size);
  EXPECT_DOUBLE_EQ(impact.flash, 0.5);
  // Compared with a tolerance, as the computed offset may carry a rounding error. The check at
  // 0.38 then proves that the shake does set in.
  EXPECT_NEAR(impact.shake.x(), 0, 1e-9);
  EXPECT_TRUE(impact.words.empty());  // the words come 33 ms later
  EXPECT_GT(clashFrameAt(0.38, size).shake.manhattanLength(), 0);

  // The words go once the dust has faded to 0.9, while the dust still shows.
  double t = 0.64;
  while (clashSegment(t, 0.64, 0.92, clashEaseIn) < 0.9) t += 0.0005;
  // The loop has stopped at the first step where the fade reaches 0.9. Going back 0.001 is two
  // steps, safely below the limit, and adding 0.0005 is one step beyond it, so the pair of checks
  // encloses the switch.
  EXPECT_TRUE(clashFrameAt(t - 0.001, size).words.size() == 3);
  EXPECT_TRUE(clashFrameAt(t + 0.0005, size).words.empty());
  EXPECT_TRUE(clashFrameAt(t + 0.0005, size).dust);
  const auto words = clashFrameAt(0.5, size).words;
  // Guards the index below. The middle word then sits at (558, 206.4).
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1].word, QStringLiteral("BANG!"));
  EXPECT_EQ(words[1].topLeft, QPointF(cx + 8, cy - 96));

  // The loser's fall overshoots on its way (ease-out-back) and settles at a quarter turn.
  double most = 0;
  for (double u = 0.6; u <= 0.9; u += 0.01) most = std::max(most, clashFrameAt(u, size).loser.turns);
  // An easing without overshoot would peak at exactly 0.25, so a strictly greater peak is what
  // tells the two apart.
  EXPECT_GT(most, 0.25);
}

TEST_F(ClashTest, SkipPanelAnswersAndBackdrop) {
  auto w = window();
  struct Case {
    bool share;
    bool expected;
  };
  for (const Case k : {Case{false, false}, Case{true, true}}) {
    // Optional, so that "not answered yet" differs from the answer "no share". With a plain bool
    // the first case would pass without a callback.
    std::optional<bool> answer;
    auto* o = showDuelClashAnimation(
        w.get(), player(QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("Nana")), 13,
        player(QStringLiteral("Ben"), QStringLiteral("Berg")), 7, [&](bool v) { answer = v; });
    QPointer<DuelClashOverlay> alive(o);
    // The overlay covers the whole window, so clicks beside the panel land on it and not on the
    // screen behind.
    EXPECT_EQ(o->geometry(), w->rect());
    // The nickname takes the place of the full name. A player without one is shown with first and
    // last name, as in the language test below.
    EXPECT_EQ(o->winnerLine(), QStringLiteral("Nana gewinnt!"));
    EXPECT_EQ(o->scoreLine(), QStringLiteral("13 : 7 Pkt."));
    ASSERT_TRUE(o->skipButton()->isVisibleTo(o));
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(20, 400));  // the backdrop
    settle();
    ASSERT_TRUE(alive);
    // The click on the backdrop neither closes the overlay nor skips ahead.
    EXPECT_LT(o->progress(), 1.0);
    EXPECT_FALSE(answer);
    o->skipButton()->click();
    // Skipping does not close the overlay. It jumps to the end, where the skip button gives way to
    // the panel and its answers.
    EXPECT_DOUBLE_EQ(o->progress(), 1.0);
    EXPECT_TRUE(o->done());
    EXPECT_FALSE(o->skipButton()->isVisibleTo(o));
    EXPECT_TRUE(o->panel()->isVisibleTo(o));
    (k.share ? o->shareButton() : o->closeButton())->click();
    settle();
    EXPECT_EQ(answer, k.expected);
    EXPECT_FALSE(alive);
  }
  // Escape closes without a share; a reader's panel offers only "Schließen".
  std::optional<bool> answer;
  auto* o = showDuelClashAnimation(
      w.get(), player(QStringLiteral("A"), QStringLiteral("B")), 1, player(QStringLiteral("C"), QStringLiteral("D")), 0,
      [&](bool v) { answer = v; }, false);
  // The final argument turns sharing off, and the button is then not created at all. Escape comes
  // without a skip before it, so it also has to work during the run.
  EXPECT_FALSE(o->shareButton());
  QTest::keyClick(o, Qt::Key_Escape);
  settle();
  EXPECT_EQ(answer, false);
}

// A player whose photo sits only in the storage shows it wherever his
// picture is painted, as in the player lists: the challenge rankings, the
// participant picker and the clash.
TEST_F(ClashTest, APhotoOnlyInTheStorageShowsInTheRankingsThePickerAndTheClash) {
  const QColor teal(12, 200, 180);
  const QByteArray png = pdftest::photo(teal);
  PlayerPhotoSource source = PlayerPhotoSource::plain();
  // The cache knows a single path, so a picture can appear only if the player's storage path
  // reaches the source. The bytes are captured by value because the source is kept beyond this
  // statement.
  source.cached = [png](const QString& path) -> std::optional<QByteArray> {
    return path == QLatin1String("org/fina.png") ? std::optional<QByteArray>(png) : std::nullopt;
  };
  source.load = [png](const QString&, std::function<void(std::optional<QByteArray>)> done) { done(png); };
  PlayerPhotoSource::installStandard(source);
  db::Player fina = player(QStringLiteral("Fina"), QStringLiteral("Foto"));
  fina.photoStoragePath = QStringLiteral("org/fina.png");
  // Looks for one pixel near the photo's colour, which leaves room for scaling and smoothing. The
  // three channel differences must add up to less than 24: (20, 195, 175) differs by 8 + 5 + 5 =
  // 18 and counts, (22, 190, 175) by 25 and does not.
  const auto showsThePhoto = [teal](QWidget* w) {
    const QImage shot = w->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (std::abs(c.red() - teal.red()) + std::abs(c.green() - teal.green()) + std::abs(c.blue() - teal.blue()) < 24)
          return true;
      }
    return false;
  };
  // The entries build their widget as a child of the host, which deletes it at the end of the
  // round.
  const struct {
    const char* place;
    std::function<QWidget*(QWidget* host)> show;
  } places[] = {
      {"rankings",
       [&](QWidget* host) -> QWidget* {
         RankEntry e;
         e.rank = 1;
         e.id = fina.id;
         e.name = QStringLiteral("Fina Foto");
         e.points = 40;
         e.player = fina;
         auto* list = new RankingList({e}, kit::icons::trophy, host);
         list->resize(400, 80);
         list->show();
         return list;
       }},
      {"participant picker",
       [&](QWidget* host) -> QWidget* {
         auto* model = new PlayerPickerModel(host);
         model->setPlayers({fina});
         auto* view = new PlayerPickerView(model, currentAppTheme(), host);
         view->resize(400, 120);
         view->show();
         return view;
       }},
      {"clash",
       [&](QWidget* host) -> QWidget* {
         auto* o = showDuelClashAnimation(host, fina, 13, player(QStringLiteral("Ben"), QStringLiteral("Berg")), 7, {});
         // At the end of the run the avatars stand still inside the window, whereas at the start
         // they are outside it.
         o->skipButton()->click();
         return o;
       }},
  };
  for (const auto& k : places) {
    SCOPED_TRACE(k.place);
    auto w = window();
    QWidget* shown = k.show(w.get());
    settle();
    // Painting may need further turns of the loop before the photo is there, so the widget is
    // grabbed repeatedly instead of once.
    EXPECT_TRUE(test::waitUntil([&] { return showsThePhoto(shown); }));
  }
  PlayerPhotoSource::installStandard(std::nullopt);
}

TEST_F(ClashTest, EnglishAndFrenchScoreLine) {
  for (Language lang : {Language::en, Language::fr}) {
    // Installed before the overlay is created, so that its texts are made in this language.
    AppLocalizations::install(AppLocalizations::forLanguage(lang));
    auto w = window();
    auto* o = showDuelClashAnimation(w.get(), player(QStringLiteral("A"), QStringLiteral("B")), 13,
                                     player(QStringLiteral("C"), QStringLiteral("D")), 7, {});
    EXPECT_EQ(o->scoreLine(), QStringLiteral("13 : 7 pts"));
    EXPECT_EQ(o->winnerLine(), lang == Language::en ? QStringLiteral("A B wins!") : QStringLiteral("A B gagne !"));
  }
  AppLocalizations::uninstall();
}

TEST_F(ClashTest, Screenshots) {
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      // Before the impact at 0.36, shortly after it, during the loser's fall, and the final frame.
      const double moments[] = {0.2, 0.42, 0.7, 1.0};
      for (double t : moments) {
        QWidget win;
        win.setAttribute(Qt::WA_DontShowOnScreen);
        win.resize(size);
        win.show();
        auto* o = showDuelClashAnimation(&win, player(QStringLiteral("Anna"), QStringLiteral("Alt")), 200,
                                         player(QStringLiteral("Ben"), QStringLiteral("Berg")), 100, {});
        // The order matters: skip jumps to 1.0 and setProgress then goes back to the wanted
        // moment. The other way round, all pictures would show the end.
        o->skip();
        o->setProgress(t);
        settle();
        testing::saveScreenshot(&win, QStringLiteral("DuelClash%1").arg(int(t * 100)), dark);
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
