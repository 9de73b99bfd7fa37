#pragma once
// The small pieces of the scoreboard display: the battery badge and the three
// orbiting balls of the waiting screen.
#include <array>
#include <QWidget>

#include "shared/widgets/motion.h"

namespace kx::beamer {

// A rounded badge with a battery icon and "<level>%": grey from 10 to 29,
// red and blinking below 10 (visible in the first half of each second).
class BatteryBlinker : public QWidget {
  Q_OBJECT
 public:
  explicit BatteryBlinker(int level, QWidget* parent = nullptr);
  void setLevel(int level);
  int level() const { return level_; }
  bool blinking() const { return level_ < 10; }
  bool critical() const { return level_ < 10; }
  // Whether the badge is drawn at `msIntoCycle` of its one-second cycle.
  bool visibleAt(int msIntoCycle) const { return !blinking() || (msIntoCycle % 1000) < 500; }
  bool drawnNow() const { return drawn_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int level_;
  bool drawn_ = true;
  LoopMotion* blink_ = nullptr;
};

// Three shaded balls circling their centre, one turn every 1.8 s, 120° apart;
// orbit radius 0.3 and ball diameter 0.36 of the side.
class OrbitingBoules : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTurnMs = 1800;
  explicit OrbitingBoules(int side, QWidget* parent = nullptr);
  // Centres of the three balls at `ms` (in the widget's coordinates).
  std::array<QPointF, 3> centres(qint64 ms) const;
  QSize sizeHint() const override { return {side_, side_}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int side_;
  LoopMotion* turn_ = nullptr;
  std::array<CachedPicture, 3> balls_;
};

}  // namespace kx::beamer
