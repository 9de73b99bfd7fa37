// The challenge screens' motions: the poses over time, and that each screen
// plays them once per card, season or trophy, not on every re-read.
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include "cc_screens_fixture.h"
#include "features/club_challenges/challenge_motion.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "features/club_challenges/season_standings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "shared/widgets/platform_layers.h"

namespace kx {
namespace {

using namespace clubchallenges;

TEST(ChallengeMotionTest, PosesOverTime) {
  struct Case {
    const char* what;
    MotionPose pose;
    double opacity, scale, rise;
  } cases[] = {
      {"card start", cardEntrancePose(0, 100), 0, 1, 6},
      {"card end", cardEntrancePose(1, 100), 1, 1, 0},
      // Second of three medalists: starts at 1/4 of the run, fades until 0.65, grows until 0.8.
      {"medalist before its start", medalistPose(1, 3, 0.2, 50), 0, 0.5, 20},
      {"medalist at its start", medalistPose(1, 3, 0.25, 50), 0, 0.5, 20},
      {"medalist faded in", medalistPose(1, 3, 0.65, 50), 1, -1, -1},
      {"medalist at rest", medalistPose(1, 3, 0.8, 50), 1, 1, 0},
      {"last medalist ends with the run", medalistPose(2, 3, 1.0, 50), 1, 1, 0},
      {"tile start", trophyTilePose(0), 0, 0.8, 0},
      {"tile end", trophyTilePose(1), 1, 1, 0},
  };
  for (const auto& k : cases) {
    EXPECT_NEAR(k.pose.opacity, k.opacity, 1e-6) << k.what;
    if (k.scale >= 0) {
      EXPECT_NEAR(k.pose.scale, k.scale, 1e-6) << k.what;
    }
    if (k.rise >= 0) {
      EXPECT_NEAR(k.pose.rise, k.rise, 1e-6) << k.what;
    }
  }
  // The growth overshoots before it settles.
  double most = 0;
  for (double t = 0.25; t <= 0.8; t += 0.01) most = std::max(most, medalistPose(1, 3, t, 50).scale);
  EXPECT_GT(most, 1.0);
  most = 0;
  for (double t = 0; t <= 1; t += 0.01) most = std::max(most, trophyTilePose(t).scale);
  EXPECT_GT(most, 1.0);
  EXPECT_LT(most, 1.05);  // only slightly
  // The gleam crosses the name once per cycle: from half a width before it to one and a half after.
  EXPECT_EQ(gleamShift(0, 100), -50);
  EXPECT_EQ(gleamShift(1, 100), 150);
}

// A posed widget is drawn from its picture over what lies beneath it, at the
// pose's opacity, while it still takes the mouse in its place; at rest it
// paints itself again.
TEST(ChallengeMotionTest, APosedWidgetShowsAtItsPoseAndStillTakesTheMouse) {
  QWidget parent;
  parent.setAttribute(Qt::WA_DontShowOnScreen);
  parent.resize(200, 100);
  parent.setAutoFillBackground(true);
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::white);
  parent.setPalette(pal);
  auto* box = new QWidget(&parent);
  box->setGeometry(50, 25, 100, 50);
  box->setAutoFillBackground(true);
  pal.setColor(QPalette::Window, Qt::black);
  box->setPalette(pal);
  parent.show();
  auto* anim = playEntrance(box, 60000, [](double t) { return MotionPose{t < 1 ? 0.5 : 1, 1, 0}; });
  test::drainEvents();
  const QPoint mid(100, 50);
  EXPECT_NEAR(qGray(parent.grab().toImage().pixel(mid)), 128, 3);
  EXPECT_EQ(parent.childAt(mid), box);
  anim->setCurrentTime(60000);
  test::drainEvents();
  EXPECT_FALSE(poseOf(box));
  EXPECT_EQ(qGray(parent.grab().toImage().pixel(mid)), 0);
  EXPECT_EQ(parent.childAt(mid), box);
}

struct ChallengeMotionScreensTest : test::ChallengeScreensFixture {
  // Shown after its first build only, so the entrance is still running.
  template <class S>
  std::unique_ptr<S> shown() {
    auto s = std::make_unique<S>(*c);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(1100, 720);
    s->show();
    test::drainEvents();
    return s;
  }
  static bool posed(QWidget* w) { return poseOf(w).has_value(); }
};

TEST_F(ChallengeMotionScreensTest, CardsEnterOnceAndShrinkWhilePressed) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  challenge(QStringLiteral("Legen"));
  auto s = shown<ClubChallengesScreen>();
  ASSERT_EQ(s->cards().size(), 1u);
  EXPECT_TRUE(posed(s->cards()[0]));
  // The card entered before this point; its animation may end a frame before
  // the entrance time is over, and a re-read inside that time rightly goes on.
  QElapsedTimer since;
  since.start();
  // Re-read with the card there and its entrance over: it does not enter again.
  ASSERT_TRUE(test::waitUntil([&] { return !posed(s->cards()[0]) && since.elapsed() > kCardEntranceMs; }, 3000));
  s->rebuildNow();
  settle();
  auto* card = s->cards()[0];
  if (posed(card)) {
    const auto p = *poseOf(card);
    ADD_FAILURE() << p.opacity << " " << p.scale << " " << p.rise;
  }
  QTest::mousePress(card, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(test::waitUntil([&] { return posed(card) && poseOf(card)->scale <= 0.9701; }, 2000));
  QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(test::waitUntil([&] { return s->cards().empty() || !posed(s->cards()[0]); }, 2000));
}

// A card held down while its screen goes: its press motion ends with it,
// drawing nothing on the parent the screen takes with it.
TEST_F(ChallengeMotionScreensTest, ACardHeldDownWhileItsScreenGoes) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  challenge(QStringLiteral("Legen"));
  for (bool hideFirst : {false, true}) {
    auto s = shown<ClubChallengesScreen>();
    ASSERT_EQ(s->cards().size(), 1u);
    auto* card = s->cards()[0];
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(test::waitUntil([&] { return posed(card) && poseOf(card)->scale < 1; }, 2000));
    if (hideFirst) {
      s->hide();
      EXPECT_TRUE(!posed(card) || poseOf(card)->scale == 1);
    }
    s.reset();
    settle();
  }
}

TEST_F(ChallengeMotionScreensTest, HonourBoardEntersOncePerSeasonAndTheChampionGleams) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(1, QStringLiteral("p1"));
  const QString season = store().createSeason(QStringLiteral("Sommer"), org, true, test::localAt(2026, 3, 1, 0),
                                              test::localAt(2026, 9, 1, 0));
  const QString id = challenge(QStringLiteral("Legen"), 1, 2, [&](CreateChallengeArgs& a) { a.seasonId = season; });
  score(id, QStringLiteral("p1"), 9);
  score(id, QStringLiteral("p2"), 5);
  store().finalizeSeason(org, season);
  settle();
  for (bool reduced : {false, true}) {
    MotionPreference::setReducedMotion(reduced);
    auto s = shown<ChallengeSeasonStandingsScreen>();
    auto rows = s->findChildren<QWidget*>(QStringLiteral("MedalistRow"));
    ASSERT_EQ(rows.size(), 2);
    // Fades and rises stay with reduced motion; only the gleam is left out.
    for (auto* r : rows) EXPECT_TRUE(posed(r)) << reduced;
    auto* champion = rows[0]->findChild<QLabel*>(QStringLiteral("MedalistName"));
    ASSERT_TRUE(champion);
    EXPECT_EQ(champion->property("gleams").toBool(), !reduced);
    // Played to its end, every medalist stands at rest, whatever it grew through.
    endEntrances(s.get());
    for (auto* r : rows) EXPECT_FALSE(posed(r)) << reduced;
    s->rebuildNow();
    settle();
    for (auto* r : s->findChildren<QWidget*>(QStringLiteral("MedalistRow"))) EXPECT_FALSE(posed(r)) << reduced;
  }
  MotionPreference::setReducedMotion(false);
}

TEST_F(ChallengeMotionScreensTest, TrophyTilesGrowInOnce) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  const QString id = challenge(QStringLiteral("Legen"));
  AddAwardArgs a;
  a.challengeId = id;
  a.organizationId = org;
  a.title = QStringLiteral("Gold");
  a.minPoints = 1;
  store().addAward(a);
  score(id, QStringLiteral("p1"), 9);
  auto s = shown<TrophyBoardScreen>();
  ASSERT_FALSE(s->tiles().empty());
  EXPECT_TRUE(posed(s->tiles()[0]));
  s->rebuildNow();
  settle();
  EXPECT_FALSE(posed(s->tiles()[0]));
}

}  // namespace
}  // namespace kx
