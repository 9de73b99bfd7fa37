#pragma once
// The clock every animation of a test program runs on. It ticks with real
// time, as the toolkit's own does, and a test can move it on at once: a
// cross-fade or an entrance is then over before the test looks, without
// waiting for it, and a picture of a moment in an animation shows that moment.
#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "support/event_loop.h"

namespace kx::test {

class AnimationClock : public QAnimationDriver {
 public:
  // The program's clock; main() installs it before any test runs.
  static AnimationClock& instance() {
    static AnimationClock* clock = new AnimationClock;  // lives as long as the animation system
    return *clock;
  }

  qint64 elapsed() const override { return QAnimationDriver::elapsed() + ahead_; }

  // Moves every running animation on by `ms` now.
  void advanceBy(int ms) {
    if (!isRunning()) return;
    ahead_ += ms;
    advance();
  }

 protected:
  void start() override {
    ahead_ = 0;
    QAnimationDriver::start();
    tick_.start();
  }
  void stop() override {
    tick_.stop();
    QAnimationDriver::stop();
  }

 private:
  AnimationClock() {
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(16);
    QObject::connect(&tick_, &QTimer::timeout, this, [this] { advance(); });
  }

  QTimer tick_;
  qint64 ahead_ = 0;
};

// Runs what is pending, objects deleted later among it (as QTest::qWait does).
inline void drainWithDeletes() {
  for (int round = 0; round < 3; ++round) {
    drainEvents(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  drainEvents(5);
}

// Runs what is pending, then every animation to its end — those that a
// finished one starts too — and what their ends set off. Endless ones (a
// spinner) move on and keep running.
inline void settleAnimations() {
  drainWithDeletes();
  for (int round = 0; round < 4 && AnimationClock::instance().isRunning(); ++round) {
    AnimationClock::instance().advanceBy(60000);
    drainWithDeletes();
  }
}

// Moves the animations on by `ms` (a picture at that moment of one).
inline void advanceAnimations(int ms) {
  drainWithDeletes();
  AnimationClock::instance().advanceBy(ms);
  drainWithDeletes();
}

}  // namespace kx::test
