// The confetti emitter: bursts by source, emission by chance for the play's
// time, pieces falling out afterwards, the same play for the same seed, and
// nothing under reduced motion.
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

#include "shared/widgets/confetti_emitter.h"
#include "shared/widgets/platform_layers.h"
#include "support/event_loop.h"

namespace kx {
namespace {

ConfettiSource downFromTop(double chance, int count) {
  ConfettiSource s;
  s.emissionChance = chance;
  s.particlesPerEmission = count;
  s.palette = {QColor(0xFF2F80ED), QColor(0xFF5AA0FF), QColor(0xFFF5B739), QColor(0xFF34D399)};
  return s;
}

TEST(ConfettiEmitterTest, FirstFrameBurstsAimedOrEveryWay) {
  QWidget host;
  host.resize(400, 300);
  struct Case {
    ConfettiSource::Direction direction;
    QPointF origin;
  } cases[] = {{ConfettiSource::Direction::aimed, {0.5, 0}}, {ConfettiSource::Direction::everyWay, {0.5, 0.5}}};
  for (const auto& k : cases) {
    ConfettiEmitter e(&host);
    auto s = downFromTop(0, 24);
    s.direction = k.direction;
    s.origin = k.origin;
    e.addSource(s);
    e.play(1200);
    ASSERT_EQ(e.pieces().size(), 24u);
    EXPECT_EQ(e.emissions(), 1);
    EXPECT_EQ(e.geometry(), host.rect());
    EXPECT_TRUE(e.testAttribute(Qt::WA_TransparentForMouseEvents));
    int up = 0;
    for (const auto& p : e.pieces()) {
      EXPECT_TRUE(s.palette.contains(p.color));
      EXPECT_GE(p.size.width(), 20);
      EXPECT_LE(p.size.width(), 30);
      EXPECT_GE(p.size.height(), 10);
      EXPECT_LE(p.size.height(), 15);
      // One frame from the origin: a speed within the force range, pulled
      // down by gravity and slowed by the drag.
      const QPointF moved = p.pos - QPointF(k.origin.x() * 400, k.origin.y() * 300);
      EXPECT_LE(std::hypot(moved.x(), moved.y()), 20 + 0.25 + 0.08 + 1e-9);
      if (moved.y() < 0) ++up;
      if (k.direction == ConfettiSource::Direction::aimed) {
        // Straight down within the spread.
        EXPECT_LT(std::abs(std::atan2(p.velocity.y(), p.velocity.x()) - M_PI / 2), ConfettiEmitter::kAimSpread + 0.1);
      }
    }
    if (k.direction == ConfettiSource::Direction::everyWay) EXPECT_GT(up, 0);
    else EXPECT_EQ(up, 0);
  }
}

TEST(ConfettiEmitterTest, EmitsByChanceOnlyForThePlayThenFallsOut) {
  QWidget host;
  host.resize(300, 200);
  // Chance 1: one emission a frame while the play lasts (60 ms = 4 frames).
  ConfettiEmitter every(&host);
  every.addSource(downFromTop(1, 3));
  every.play(60);
  while (every.frames() < 40 && every.isRunning()) every.advanceFrame();
  EXPECT_EQ(every.emissions(), 4);

  // Chance 0.05 over 1200 ms: the first burst plus a few; then every piece
  // falls below the bottom and the emitter ends.
  ConfettiEmitter e(&host);
  e.addSource(downFromTop(0.05, 24));
  int finished = 0;
  QObject::connect(&e, &ConfettiEmitter::finished, [&] { ++finished; });
  e.play(1200);
  EXPECT_FALSE(e.isHidden());
  while (e.isEmitting()) e.advanceFrame();
  EXPECT_EQ(e.frames(), 72);
  const int emitted = e.emissions();
  EXPECT_GE(emitted, 1);
  EXPECT_LT(emitted, 15);
  // The gravity pulls the pieces out within a few seconds.
  while (e.isRunning() && e.frames() < 600) e.advanceFrame();
  EXPECT_FALSE(e.isRunning());
  EXPECT_EQ(e.emissions(), emitted);  // nothing after the play's time
  EXPECT_TRUE(e.pieces().empty());
  EXPECT_TRUE(e.isHidden());
  EXPECT_EQ(finished, 1);

  // The same seed gives the same play; a replay starts it again.
  ConfettiEmitter twin(&host);
  twin.addSource(downFromTop(0.05, 24));
  twin.play(1200);
  e.play(1200);
  for (int i = 0; i < 30; ++i) {
    e.advanceFrame();
    twin.advanceFrame();
  }
  ASSERT_EQ(e.pieces().size(), twin.pieces().size());
  for (size_t i = 0; i < e.pieces().size(); ++i) EXPECT_EQ(e.pieces()[i].pos, twin.pieces()[i].pos);
}

TEST(ConfettiEmitterTest, RunsOnItsTimerAndFollowsTheHost) {
  QWidget host;
  host.resize(200, 120);
  host.show();
  ConfettiEmitter e(&host);
  e.addSource(downFromTop(0.05, 10));
  e.play(100);
  host.resize(260, 150);
  test::drainEvents();
  EXPECT_EQ(e.geometry(), host.rect());
  EXPECT_TRUE(test::waitUntil([&] { return !e.isRunning(); }, 5000));

  MotionPreference::setReducedMotion(true);
  e.play(1200);
  EXPECT_FALSE(e.isRunning());
  EXPECT_TRUE(e.pieces().empty());
  MotionPreference::setReducedMotion(false);
}

}  // namespace
}  // namespace kx
