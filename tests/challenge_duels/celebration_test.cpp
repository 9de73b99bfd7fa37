// The victory celebration: which reward leads and how it is shown, how loud
// the confetti is, how the layer closes, and that it follows the completion.
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include "core/challenges/reward_assets.h"
#include "duel_fixture.h"
#include "support/contrast.h"
#include "features/club_challenges/celebration_sheet.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/confetti_emitter.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Opens the victory celebration over an off-screen window and checks the leading reward, its texts
// and colours, the strength of the confetti, the ways to close it and its place after the
// completion dialog. The builders fill in just the fields a reward's kind needs, and the fixture's
// open helper shows the celebration and lets the event loop settle. The tests then read the live
// widget or act on it with clicks and keys. Theme and language are set for the whole program, so a
// test that changes them puts them back.
ChallengeReward trophy(int64_t tier, std::optional<QString> award = std::nullopt) {
  ChallengeReward r;
  r.kind = RewardKind::trophy;
  r.tier = tier;
  r.awardId = award;
  return r;
}
ChallengeReward artifact(const QString& key) {
  ChallengeReward r;
  r.kind = RewardKind::artifact;
  r.artifactKey = key;
  return r;
}
ChallengeReward legend() {
  ChallengeReward r;
  r.kind = RewardKind::legend;
  return r;
}

// The window is a member, so it exists before SetUp and is destroyed after TearDown. The
// celebration is a child of it and must be closed by the test, or it is still there while the
// stores are taken down.
struct CelebrationTest : test::DuelFixture {
  std::unique_ptr<QWidget> win = [] {
    auto w = std::make_unique<QWidget>();
    // With this attribute show() makes the window count as visible and lays it out, but nothing
    // appears on the desktop.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(1100, 720);
    w->show();
    return w;
  }();
  // Returns null when there is no reward to celebrate. The window owns the result, and once it is
  // closed the pointer dies with a later turn of the event loop, so don't use it past close and
  // settle.
  VictoryCelebration* open(const std::vector<ChallengeReward>& rewards, std::function<void()> done = {}) {
    auto* v = showVictoryCelebration(win.get(), *c, QStringLiteral("Weitlegen"), QStringLiteral("BC Kugel"),
                                     QStringLiteral("Anna Alt"), rewards, std::move(done));
    settle();
    return v;
  }
  // The lists are compared with their order, so moving a button on the card fails the test just as
  // a changed text does.
  QStringList buttons(VictoryCelebration* v) {
    QStringList out;
    for (auto* b : v->card()->findChildren<QPushButton*>()) out << b->text();
    return out;
  }
};

TEST_F(CelebrationTest, TheHeadlineRewardAndWhatItShows) {
  // Two rewards, one headline: the artifact leads and the trophy is merely counted, 2 - 1 = 1,
  // hence the "+1" label.
  auto* v = open({artifact(QStringLiteral("krone_von_marseille")), trophy(1)});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->visual().title, QStringLiteral("Krone von Marseille"));
  EXPECT_EQ(v->visual().subtitle,
            QStringLiteral("Artefakt freigeschaltet · ") + artifactRarityLabel(ccL10n(), ArtifactRarity::legendary));
  EXPECT_EQ(v->moreLabel()->text(), QStringLiteral("+1 weitere Belohnung"));
  EXPECT_EQ(buttons(v), (QStringList{QStringLiteral("Teile deinen Erfolg"), QStringLiteral("Weiter")}));
  EXPECT_EQ(v->visual().shareText,
            QStringLiteral("Anna Alt hat ein Artefakt freigeschaltet: Krone von Marseille 🚀 #Kugelix #Pétanque"));
  v->close();

  // An artifact the catalogue does not know: gold, a shield, no rarity.
  v = open({artifact(QStringLiteral("unbekannt"))});
  // A single reward gets no label at all, rather than an empty or hidden one.
  EXPECT_FALSE(v->moreLabel());
  // Without a catalogue entry there is neither a name nor a rarity, so title and subtitle fall
  // back to the same words.
  EXPECT_EQ(v->visual().title, QStringLiteral("Artefakt freigeschaltet"));
  EXPECT_EQ(v->visual().subtitle, QStringLiteral("Artefakt freigeschaltet"));
  EXPECT_EQ(v->visual().accent, QColor(0xF2, 0xA9, 0x00));
  EXPECT_FALSE(v->visual().asset);
  EXPECT_EQ(v->visual().icon, char32_t(0xE9E0));
  EXPECT_EQ(v->visual().card->kindLabel, QStringLiteral("Artefakt"));
  v->close();

  // A trophy: the award's title when the club holds it, else the fallback on card and picture.
  const QString ch = challenge(QStringLiteral("Weitlegen"));
  AddAwardArgs a;
  a.challengeId = ch;
  a.organizationId = org;
  a.title = QStringLiteral("Goldene Kugel");
  a.tier = 0;
  const QString award = store().addAward(a);
  v = open({trophy(0, award)});
  // The id in the reward leads to the stored award and its title. The share text names the
  // challenge instead.
  EXPECT_EQ(v->visual().title, QStringLiteral("Goldene Kugel"));
  EXPECT_EQ(v->visual().shareText,
            QStringLiteral("Anna Alt hat eine Trophäe bei Weitlegen gewonnen! 🏆 #Kugelix #Pétanque"));
  v->close();
  // The id matches no stored award. The title must not stay blank, and the accent can still follow
  // the tier, which travels in the reward itself.
  v = open({trophy(2, QStringLiteral("elsewhere"))});
  EXPECT_EQ(v->visual().title, QStringLiteral("Trophäe gewonnen"));
  EXPECT_EQ(v->visual().card->title, QStringLiteral("Trophäe gewonnen"));
  EXPECT_EQ(v->visual().accent, QColor(0xA9, 0x71, 0x2F));
  v->close();

  // Legend and rank-up to Legende rate alike: the first listed leads; neither shares.
  v = open({ChallengeReward::rankUp(QStringLiteral("p"), RewardRank::legende), legend()});
  EXPECT_EQ(v->visual().title, QStringLiteral("Legende"));
  // The subtitle speaks of a new rank, which shows that the rank-up, listed first, has won the
  // tie.
  EXPECT_EQ(v->visual().subtitle, QStringLiteral("Neuer Rang erreicht"));
  EXPECT_EQ(buttons(v), QStringList{QStringLiteral("Weiter")});
  v->close();
  // The visual is built directly, without a widget. The language is looked up at that moment: the
  // same call gives "Débutant" while French is installed and "Starter" after the uninstall.
  // Leaving French in place would break the German texts expected elsewhere.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  EXPECT_EQ(rewardVisualFor(ChallengeReward::rankUp(QStringLiteral("p"), RewardRank::starter), {}).title,
            QStringLiteral("Débutant"));
  AppLocalizations::uninstall();
  EXPECT_EQ(rewardVisualFor(ChallengeReward::rankUp(QStringLiteral("p"), RewardRank::starter), {}).title,
            QStringLiteral("Starter"));
}

TEST_F(CelebrationTest, ConfettiFollowsTheIntensity) {
  // One row ties a reward to its intensity and to what follows from it. Three columns grow evenly
  // with the intensity: force 16 + 6n, duration 800 + 500n and picture side 96 + 10n, so intensity
  // 3 gives 34, 2300 and 126. The particles climb faster: 22, 40 and 95 for intensities 2, 3 and
  // 5.
  struct Case {
    ChallengeReward reward;
    int intensity;
    size_t emitters;
    int particles;
    double maxForce;
    int emitMs;
    int side;
    HapticImpulse impulse;
    bool goldFirst;
  };
  const Case cases[] = {
      {legend(), 5, 2, 95, 46, 3300, 146, HapticImpulse::heavy, true},
      {trophy(2), 2, 1, 22, 28, 1800, 116, HapticImpulse::light, false},
      {artifact(QStringLiteral("die_goldene_sau")), 3, 1, 40, 34, 2300, 126, HapticImpulse::medium, false},
  };
  for (const auto& k : cases) {
    auto* v = open({k.reward});
    ASSERT_TRUE(v);
    SCOPED_TRACE(k.intensity);
    EXPECT_EQ(v->intensity(), k.intensity);
    const auto& sources = v->confetti()->sources();
    // Stops the test here on a wrong count, because the checks below index into the sources.
    ASSERT_EQ(size_t(sources.size()), k.emitters);
    EXPECT_EQ(sources[0].particlesPerEmission, k.particles);
    EXPECT_EQ(sources[0].minForce, 6);
    EXPECT_EQ(sources[0].maxForce, k.maxForce);
    EXPECT_EQ(sources[0].origin, QPointF(0.5, 0));
    EXPECT_EQ(sources[0].palette.front(), k.goldFirst ? QColor(0xF2, 0xA9, 0x00) : QColor(0xFF, 0x52, 0x52));
    // The strongest celebration adds a second source that bursts from the middle in all
    // directions, while the first keeps its origin at the top.
    if (k.emitters == 2) {
      EXPECT_EQ(sources[1].direction, ConfettiSource::Direction::everyWay);
      EXPECT_EQ(sources[1].origin, QPointF(0.5, 0.5));
      EXPECT_EQ(sources[1].minForce, 8);
    }
    EXPECT_TRUE(v->confetti()->isRunning());
    EXPECT_EQ(v->confetti()->emitMs(), k.emitMs);
    EXPECT_EQ(v->picture()->width(), k.side);
    EXPECT_EQ(celebrationImpulse(k.intensity), k.impulse);
    v->close();
  }
}

TEST_F(CelebrationTest, OpensForRewardsOnlyAndClosesOutsideTheCard) {
  bool done = false;
  // Nothing is shown, yet the callback still runs, so a caller that continues from it is not left
  // waiting.
  EXPECT_FALSE(open({}, [&] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_FALSE(win->findChild<VictoryCelebration*>());

  // The ways to close share one run: the card is clicked first without effect, then the way is
  // tried and must end in the same result. The backdrop click at (5, 5) lies in the corner, clear
  // of the card.
  struct Way {
    const char* name;
    std::function<void(VictoryCelebration*)> act;
  };
  const Way ways[] = {
      {"Weiter", [](VictoryCelebration* v) { v->continueButton()->click(); }},
      {"backdrop", [](VictoryCelebration* v) { QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(5, 5)); }},
      {"escape", [](VictoryCelebration* v) { QTest::keyClick(v, Qt::Key_Escape); }},
  };
  for (const auto& w : ways) {
    int closed = 0;
    auto* v = open({trophy(0)}, [&] { ++closed; });
    // Closing deletes the widget, which leaves a plain pointer dangling. The QPointer turns null
    // and so can be asked afterwards.
    QPointer<VictoryCelebration> alive(v);
    // Comes before the card's geometry is read, so that the click below aims at the card in its
    // final place.
    v->settlePop();
    // A click on the card itself keeps it open.
    QTest::mouseClick(v, Qt::LeftButton, {}, v->card()->geometry().center());
    settle();
    // Must stop the test on failure, since the next step would act on a deleted widget.
    ASSERT_TRUE(alive) << w.name;
    w.act(v);
    settle();
    EXPECT_FALSE(alive) << w.name;
    // Exactly once: a click handler and the closing itself must not both report the end.
    EXPECT_EQ(closed, 1) << w.name;
  }
}

// Over a sheet with a field and an Enter of its own, the celebration keeps the
// keys: the focus given back to the field returns to it, Enter continues
// (closes it) and Escape closes it, and neither reaches the sheet.
TEST_F(CelebrationTest, TheCelebrationTakesEnterAndEscapeItselfOverASheet) {
  auto* field = new QLineEdit(win.get());
  int sheetEnters = 0;
  // Enter could leak to the sheet in two ways, through the field's own signal and through the
  // window's shortcut. Both feed one counter, so a single check covers them.
  QObject::connect(field, &QLineEdit::returnPressed, [&] { ++sheetEnters; });
  auto* save = new QShortcut(QKeySequence(Qt::Key_Return), win.get());
  QObject::connect(save, &QShortcut::activated, [&] { ++sheetEnters; });
  field->show();
  // Qt reports no focus widget while no window is active, and a window kept off the screen is not
  // activated by the desktop.
  QApplication::setActiveWindow(win.get());
  // Qt has separate codes for the main Return key and the keypad's Enter, so handling one does not
  // cover the other.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    field->setFocus();
    int closed = 0;
    QPointer<VictoryCelebration> v = open({trophy(0)}, [&] { ++closed; });
    ASSERT_TRUE(v);
    v->settlePop();
    field->setFocus();  // the sheet takes the focus back
    settle();
    // The key goes to whatever holds the focus, as a real key press would. Sending it straight to
    // the celebration would pass even if the field had kept the focus.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused == v || v->isAncestorOf(focused)) << focused->metaObject()->className();
    QTest::keyClick(focused, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    settle();
    EXPECT_FALSE(v) << "the key left the celebration open";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sheetEnters, 0) << "the key reached the sheet behind the celebration";
  }
}

TEST_F(CelebrationTest, FollowsTheCompletionDialogOfAnOwnAttempt) {
  applyAppTheme(buildAppTheme(Brightness::dark, UiPlatform::material));
  // The destructor restores the light theme even when a failed ASSERT leaves the test early.
  struct Light {
    ~Light() { applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material)); }
  } light;
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInMember(QStringLiteral("p1"));
  const QString id = challenge(QStringLiteral("Legen"), 1, 2, [](CreateChallengeArgs& a) { a.displayPoints = 10; });
  AddAwardArgs a;
  a.challengeId = id;
  a.organizationId = org;
  a.title = QStringLiteral("Erster Wurf");
  a.tier = 0;  // intensity 4: leads whatever else the attempt earns
  // Low enough for the single attempt below to earn the award.
  a.minPoints = 1;
  store().addAward(a);
  settle();
  auto s = openScreen<ChallengeDetailScreen>(QSize(1100, 720), id);
  ASSERT_TRUE(s->attemptsPanel());
  s->attemptsPanel()->setEntry(QStringLiteral("4"));
  s->attemptsPanel()->save();
  settle();
  auto* done = AppDialog::current();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->objectName(), QStringLiteral("ChallengeCompletionDialog"));
  // The celebration must not appear beside or before the completion dialog. It waits for the
  // continue button.
  EXPECT_FALSE(s->window()->findChild<VictoryCelebration*>());
  // The figures stand out of their tiles (checked in the dark theme below).
  for (const char* name : {"CompletionResult", "CompletionAttempts"}) {
    auto* figure = done->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(figure) << name;
    // The parent is grabbed rather than the figure, so that text and background come from one
    // image.
    const QImage tile = figure->parentWidget()->grab().toImage();
    const QColor ground = tile.pixelColor(QPoint(6, tile.height() / 2) * tile.devicePixelRatio());
    // Geometry is in logical pixels and the image in device pixels. At a ratio of 2 a figure at
    // (10, 4) starts at pixel (20, 8).
    const QRect area(figure->geometry().topLeft() * tile.devicePixelRatio(), figure->size() * tile.devicePixelRatio());
    // 4.5 is the WCAG minimum contrast for text of normal size.
    EXPECT_GE(test::inkContrast(tile, area, ground), 4.5) << name << " is faint on its tile";
  }
  testing::saveScreenshot(done, QStringLiteral("ChallengeCompletionDialog"), true);
  done->findChild<QPushButton*>(QStringLiteral("ContinueButton"))->click();
  settle();
  auto* v = s->window()->findChild<VictoryCelebration*>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->visual().title, QStringLiteral("Erster Wurf"));
  v->close();
  settle();
}

TEST_F(CelebrationTest, Screenshots) {
  const std::vector<std::pair<QString, ChallengeReward>> shots = {
      {QStringLiteral("VictoryCelebration"), artifact(QStringLiteral("die_goldene_sau"))},
      {QStringLiteral("VictoryCelebration_trophy"), trophy(0)},
      {QStringLiteral("VictoryCelebration_legend"), legend()}};
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      for (const auto& [name, reward] : shots) {
        win->resize(size);
        // The second reward brings the "+1" label into the picture. Its intensity of 2 is low, so
        // it does not take the lead from the reward being shown.
        auto* v = open({reward, trophy(2)});
        // The frames are advanced by hand, so the confetti is in flight however fast the machine
        // is.
        for (int i = 0; i < 40; ++i) v->confetti()->advanceFrame();
        v->settlePop();
        settle();
        testing::saveScreenshot(win.get(), name, dark);
        v->close();
        settle();
      }
    }
  }
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
