// The Fanny and update animations read at fixed moments, closing themselves,
// and played from the account menu's effect test.
#include <gtest/gtest.h>

#include <QTest>

#include "features/menus/admin_menu.h"
#include "shared/turnier/result_animations.h"
#include "wiring/turnier_results_registration.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx::test {
namespace {

TEST(FannyAnimation, BoxSideIsClamped) {
  const std::pair<QSizeF, double> cases[] = {
      {{300, 800}, 280}, {{800, 540}, 0.62 * 540}, {{1920, 1200}, 560}, {{1200, 1200}, 560}};
  for (const auto& [screen, side] : cases) EXPECT_DOUBLE_EQ(fannyBoxSide(screen), side) << screen.width();
}

TEST(FannyAnimation, PhasesAtFixedTimes) {
  const double S = 400;
  auto at = [&](int ms, std::optional<QString> w = QStringLiteral("Adler"),
                std::optional<QString> l = QStringLiteral("Bären")) {
    return fannyFrameAt(ms / double(kFannyMs), S, w, l);
  };
  // Start: the 0 stands, the 13 lies above the box but for a sliver.
  auto f = at(0);
  EXPECT_TRUE(f.zeroShown);
  EXPECT_TRUE(f.thirteenShown);
  EXPECT_LT(f.thirteen.top(), 0);
  EXPECT_GT(f.thirteen.bottom(), 0);
  EXPECT_LT(f.thirteen.bottom(), 0.03 * S);
  EXPECT_EQ(f.kissScale, 0);
  // Flattest halfway through the squash.
  const auto flat = at(1386), landed = at(840);
  EXPECT_LT(flat.zero.height(), landed.zero.height() * 0.6);
  EXPECT_GT(flat.zero.width(), landed.zero.width() * 1.25);
  // 2600 ms: the 13 is gone, the 0 still there, the kiss growing.
  f = at(2600);
  EXPECT_FALSE(f.thirteenShown);
  EXPECT_TRUE(f.zeroShown);
  EXPECT_GT(f.kissScale, 0.5);
  EXPECT_LT(f.kissScale, 1.0);
  EXPECT_GT(f.kissOpacity, 0);
  f = at(3780);
  EXPECT_NEAR(f.kissScale, 1.0, 1e-9);
  EXPECT_FALSE(f.zeroShown);
  // Names only with both of them, blanks count as none.
  EXPECT_TRUE(at(100).namesShown);
  EXPECT_FALSE(at(100, std::nullopt, std::nullopt).namesShown);
  EXPECT_FALSE(at(100, QStringLiteral("   "), QStringLiteral("Bären")).namesShown);
}

TEST(UpdateAnimation, PopsUpAndFadesOut) {
  EXPECT_DOUBLE_EQ(updatePillScale(0), 0.6);
  EXPECT_GT(updatePillScale(0.12), 1.0);  // the overshoot
  EXPECT_NEAR(updatePillScale(342.0 / kUpdateMs), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(updatePillOpacity(0.5), 1.0);
  EXPECT_DOUBLE_EQ(updatePillOpacity(1.0), 0.0);
  EXPECT_NEAR(updatePillOpacity((1558.0 + 171) / kUpdateMs), 0.5, 0.01);
}

TEST(ResultAnimations, CloseThemselvesAndPlayFromTheEffectTest) {
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1100, 720);
  window.show();
  // Pictures at fixed moments, then each runs out.
  struct Shot {
    const char* name;
    int ms;
  } fanny[] = {{"0000", 0}, {"0840", 840}, {"1386", 1386}, {"2600", 2600}, {"3780", 3780}};
  int closed = 0;
  for (const auto& s : fanny) {
    auto* layer = showFannyAnimation(&window, QStringLiteral("Adler"), QStringLiteral("Bären"), [&] { ++closed; });
    layer->setElapsed(s.ms);
    layer->repaint();
    testing::saveScreenshot(&window, QStringLiteral("FannyAnimation_%1ms").arg(QString::fromLatin1(s.name)), false);
    layer->setElapsed(kFannyMs);
    const int before = closed;
    test::waitUntil([&] { return closed > before; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the layer's deferred delete
  }
  EXPECT_EQ(closed, 5);
  EXPECT_EQ(window.findChild<AnimationLayer*>(), nullptr);
  auto* pill = showUpdateAnimation(&window, [&] { ++closed; });
  pill->setElapsed(700);
  pill->repaint();
  testing::saveScreenshot(&window, QStringLiteral("UpdateAnimation_0700ms"), false);
  EXPECT_NE(window.findChild<AnimationLayer*>(), nullptr);
  pill->setElapsed(kUpdateMs);
  test::waitUntil([&] { return closed == 6; });
  EXPECT_EQ(closed, 6);

  // The account menu's effect test plays them on this device.
  menus::adminHooks().playEffect = {};
  wiring::registerTurnierResultsScreens();
  bool done = false;
  menus::adminHooks().playEffect(&window, QStringLiteral("fanny"), [&] { done = true; });
  auto* played = window.findChild<AnimationLayer*>("FannyAnimation");
  ASSERT_NE(played, nullptr);
  EXPECT_FALSE(done);
  played->setElapsed(kFannyMs);
  EXPECT_TRUE(test::waitUntil([&] { return done; }, 5000));
  done = false;
  menus::adminHooks().playEffect(&window, QStringLiteral("update"), [&] { done = true; });
  ASSERT_NE(window.findChild<AnimationLayer*>("UpdateAnimation"), nullptr);
  window.findChild<AnimationLayer*>("UpdateAnimation")->setElapsed(kUpdateMs);
  EXPECT_TRUE(test::waitUntil([&] { return done; }, 5000));
  menus::adminHooks().playEffect = {};
}

}  // namespace
}  // namespace kx::test
