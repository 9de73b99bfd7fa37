/*
 * popIn() puts a ScaleEffect on a widget, drives its scale from an animation and takes it off at
 * the end, after which the widget paints directly again. Effect and animation are children of the
 * widget and go with it. isPopping() reads a dynamic property that popIn() sets and the finished
 * handler clears.
 */
#include "shared/widgets/scale_pop.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

#include "shared/widgets/platform_layers.h"

namespace kx {

namespace {
constexpr const char* kPopProperty = "kxPopping";
}

ScaleEffect::ScaleEffect(double room, QObject* parent) : QGraphicsEffect(parent), room_(room) {}

void ScaleEffect::setScale(double s) {
  if (s == scale_) return;
  scale_ = s;
  update();
}

// Half the room goes on either side: a width of 100 with room 0.3 gains 15 left and right, 130 in
// all, which holds a scale up to 1.3. The result does not depend on scale_, so setScale() needs no
// more than a repaint.
QRectF ScaleEffect::boundingRectFor(const QRectF& rect) const {
  // Room for an overshoot beyond the widget's own size.
  const double dx = rect.width() * room_ / 2, dy = rect.height() * room_ / 2;
  return rect.adjusted(-dx, -dy, dx, dy);
}

void ScaleEffect::draw(QPainter* painter) {
  if (scale_ == 1) return drawSource(painter);
  if (scale_ <= 0) return;
  QPoint offset;
  const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pm.isNull()) return;
  // A pixmap's size counts device pixels: 200 at a ratio of 2 is a box 100 wide.
  const QRectF box(offset, QSizeF(pm.size()) / pm.devicePixelRatio());
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(box.center());
  painter->scale(scale_, scale_);
  painter->translate(-box.center());
  painter->drawPixmap(box.topLeft(), pm);
  painter->restore();
}

QVariantAnimation* popIn(QWidget* w, int durationMs, const QEasingCurve& curve, int delayMs, double from) {
  // Setting an effect deletes the one before it, so a widget that has one is left alone.
  if (!w || MotionPreference::reducedMotion() || w->graphicsEffect()) return nullptr;
  auto* effect = new ScaleEffect(0.3, w);
  // Set before the start, so that the widget already stands at `from` during the delay; at 0
  // nothing of it is drawn.
  effect->setScale(from);
  w->setGraphicsEffect(effect);
  auto* anim = new QVariantAnimation(w);
  anim->setDuration(std::max(1, durationMs));
  anim->setStartValue(from);
  anim->setEndValue(1.0);
  anim->setEasingCurve(curve);
  QPointer<ScaleEffect> e(effect);
  QObject::connect(anim, &QVariantAnimation::valueChanged, effect, [e](const QVariant& v) {
    if (e) e->setScale(v.toDouble());
  });
  QPointer<QWidget> target(w);
  QObject::connect(anim, &QVariantAnimation::finished, w, [target, e, anim] {
    // Another effect may have been set meanwhile, and that one must stay.
    if (target && e && target->graphicsEffect() == e) target->setGraphicsEffect(nullptr);
    if (target) target->setProperty(kPopProperty, false);
    anim->deleteLater();
  });
  w->setProperty(kPopProperty, true);
  if (delayMs > 0) {
    // With anim as context the start is dropped if the widget, and anim with it, is gone before
    // the delay ends.
    QTimer::singleShot(delayMs, anim, [anim] { anim->start(); });
  } else {
    anim->start();
  }
  return anim;
}

bool isPopping(const QWidget* w) { return w && w->property(kPopProperty).toBool(); }

}  // namespace kx

#include "moc_scale_pop.cpp"
