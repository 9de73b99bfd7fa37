/*
 * Draws two small widgets whose picture follows from the time rather than from stored animation
 * steps. A LoopMotion drives both: the battery badge derives its visibility from the wall clock's
 * position within the second, the balls derive their angles from the motion's elapsed time. The
 * badge reports an empty region while its visibility is unchanged, and the balls are cached
 * pictures that are only moved, so a look at the clock costs little.
 */
#include "features/beamer/beamer_widgets.h"

#include <QDateTime>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::beamer {

namespace {}

BatteryBlinker::BatteryBlinker(int level, QWidget* parent) : QWidget(parent), level_(level) {
  setObjectName(QStringLiteral("BatteryBlinker"));
  setLevel(level);
}

void BatteryBlinker::setLevel(int level) {
  level_ = level;
  if (blinking() && !blink_) {
    // On and off each half second: ten looks a second find the change soon enough.
    blink_ = new LoopMotion(this, 10);
    blink_->setArea([this] {
      // At 300 ms into the second the badge is on, at 700 ms off. The first look past 500 flips
      // drawn_ and asks for one repaint; the following looks return an empty region.
      const bool now = visibleAt(int(QDateTime::currentMSecsSinceEpoch() % 1000));
      if (now == drawn_) return QRegion();
      drawn_ = now;
      return QRegion(rect());
    });
  } else if (!blinking()) {
    // From level 10 upwards no motion is needed. drawn_ must go back to true, because the level
    // may rise during the dark half second and nothing would switch the badge on again.
    delete blink_;
    blink_ = nullptr;
    drawn_ = true;
  }
  updateGeometry();
  update();
}

QSize BatteryBlinker::sizeHint() const {
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  // The 42 added to the text's width are the 30 that paintEvent() keeps for the icon and 12 behind
  // the text, so the two methods must be changed together.
  return {QFontMetrics(f).horizontalAdvance(QString::number(level_) + QLatin1Char('%')) + 18 + 24, 30};
}

void BatteryBlinker::paintEvent(QPaintEvent*) {
  if (!drawn_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = critical() ? QColor(0xC6, 0x28, 0x28) : QColor(0x61, 0x61, 0x61);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
  p.setPen(Qt::white);
  p.setFont(materialIconFont(18));
  p.drawText(QRect(8, 0, 20, height()), Qt::AlignCenter,
             materialIconText(critical() ? kit::icons::batteryAlert : kit::icons::batteryFull));
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.drawText(rect().adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QString::number(level_) + QLatin1Char('%'));
}

OrbitingBoules::OrbitingBoules(int side, QWidget* parent) : QWidget(parent), side_(side) {
  setObjectName(QStringLiteral("OrbitingBoules"));
  setFixedSize(side, side);
  turn_ = new LoopMotion(this, 30);
}

std::array<QPointF, 3> OrbitingBoules::centres(qint64 ms) const {
  // After 450 ms a quarter turn is done. With a side of 100 the first ball is then at (50, 80),
  // below the centre because y grows downwards, and the others follow at 120° each.
  const double turn = double(ms % kTurnMs) / kTurnMs * 2 * M_PI;
  const double r = 0.3 * side_;
  const QPointF c(side_ / 2.0, side_ / 2.0);
  std::array<QPointF, 3> out;
  for (int i = 0; i < 3; ++i) {
    const double a = turn + i * 2 * M_PI / 3;
    out[size_t(i)] = c + QPointF(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

void OrbitingBoules::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double d = 0.36 * side_;
  static const std::array<QColor, 3> tones{QColor(0xB0, 0xBE, 0xC5), QColor(0xFF, 0xC1, 0x07),
                                           QColor(0x90, 0xA4, 0xAE)};
  const auto cs = centres(turn_->elapsedMs());
  // Each shaded ball is drawn once; the turn moves the pictures.
  const int side = int(std::ceil(d)) + 2;
  for (int i = 0; i < 3; ++i) {
    // The picture is about two pixels larger than the ball, which keeps its smoothed edge from
    // being cut off: a side of 78 gives a diameter of 28.08 and a picture of 31.
    const QPixmap& ball = balls_[size_t(i)].get(QSize(side, side), devicePixelRatioF(), 0, [&](QPainter& q) {
      const QPointF c(side / 2.0, side / 2.0);
      QRadialGradient g(c - QPointF(d * 0.18, d * 0.18), d * 0.6);
      g.setColorAt(0, tones[size_t(i)].lighter(160));
      g.setColorAt(0.5, tones[size_t(i)]);
      g.setColorAt(1, tones[size_t(i)].darker(220));
      q.setPen(Qt::NoPen);
      q.setBrush(g);
      q.drawEllipse(c, d / 2, d / 2);
    });
    p.drawPixmap(cs[size_t(i)] - QPointF(side / 2.0, side / 2.0), ball);
  }
}

}  // namespace kx::beamer

#include "moc_beamer_widgets.cpp"
