/*
 * Lays an overlay on part of the host that paints two pictures side by side and moves both by one
 * width. slideBetween decides whether to slide at all; the overlay then starts its own animation
 * and deletes itself when that finishes.
 */
#include "shared/widgets/slide_transition.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

#include "shared/widgets/platform_layers.h"

namespace kx {

namespace {

class SlideOverlay : public QWidget {
 public:
  SlideOverlay(QWidget* host, const QRect& area, QPixmap from, QPixmap to, bool forward, int ms)
      : QWidget(host), from_(std::move(from)), to_(std::move(to)), forward_(forward) {
    setObjectName(QStringLiteral("SlideTransition"));
    // Clicks go through to the widgets beneath while the pictures move.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area);
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    anim_.setDuration(ms);
    anim_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      t_ = v.toDouble();
      update();
    });
    connect(&anim_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    show();
    raise();
    anim_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const double w = width();
    // Forward at width 400 and t_ 0.25, the old picture stands at -100 and the new one at 300; at
    // 1 they stand at -400 and 0. Backward mirrors this.
    const double shift = (forward_ ? -1 : 1) * w * t_;
    p.drawPixmap(QPointF(shift, 0), from_);
    p.drawPixmap(QPointF(shift + (forward_ ? w : -w), 0), to_);
  }

 private:
  QPixmap from_, to_;
  bool forward_;
  double t_ = 0;
  QVariantAnimation anim_;
};

}  // namespace

QWidget* slideBetween(QWidget* host, const QRect& area, const QPixmap& from, const QPixmap& to, bool forward,
                      int durationMs) {
  if (!host || area.isEmpty() || MotionPreference::reducedMotion()) return nullptr;
  return new SlideOverlay(host, area, from, to, forward, std::max(1, durationMs));
}

}  // namespace kx
