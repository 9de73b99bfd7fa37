#include "features/club_challenges/challenge_motion.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "shared/widgets/motion.h"

namespace kx::clubchallenges {

namespace {

double easeOut(double t) {
  static const QEasingCurve c = cubicBezierCurve(0.0, 0.0, 0.58, 1.0);
  return c.valueForProgress(std::clamp(t, 0.0, 1.0));
}

double easeOutBack(double t) {
  static const QEasingCurve c(QEasingCurve::OutBack);
  return c.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// Where t lies in [from, to], as 0..1.
double within(double t, double from, double to) {
  if (to <= from) return t >= to ? 1 : 0;
  return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

}  // namespace

MotionPose cardEntrancePose(double t, double height) {
  static const QEasingCurve slide = easeOutCubicCurve();
  return {easeOut(t), 1.0, 0.06 * height * (1 - slide.valueForProgress(std::clamp(t, 0.0, 1.0)))};
}

MotionPose medalistPose(int index, int count, double t, double height) {
  const double d = double(index) / double(count + 1);
  const double fade = easeOut(within(t, d, std::min(d + 0.4, 1.0)));
  const double grow = easeOutBack(within(t, d, std::min(d + 0.55, 1.0)));
  return {fade, 0.5 + 0.5 * grow, 0.4 * height * (1 - grow)};
}

double gleamShift(double s, double textWidth) { return (2 * s - 0.5) * textWidth; }

MotionPose trophyTilePose(double t) {
  static QEasingCurve slight = [] {
    QEasingCurve c(QEasingCurve::OutBack);
    c.setOvershoot(1.0);
    return c;
  }();
  return {easeOut(t), 0.8 + 0.2 * slight.valueForProgress(std::clamp(t, 0.0, 1.0)), 0};
}

void PoseEffect::setPose(const MotionPose& pose) {
  pose_ = pose;
  update();
}

void PoseEffect::draw(QPainter* painter) {
  if (pose_.opacity >= 1 && pose_.scale == 1 && pose_.rise == 0) {
    drawSource(painter);
    return;
  }
  if (pose_.opacity <= 0) return;
  QPoint offset;
  const QPixmap pix = sourcePixmap(Qt::LogicalCoordinates, &offset);
  const QRectF box(offset, pix.deviceIndependentSize());
  painter->save();
  painter->setOpacity(pose_.opacity);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(box.center() + QPointF(0, pose_.rise));
  painter->scale(pose_.scale, pose_.scale);
  painter->translate(-box.center());
  painter->drawPixmap(offset, pix);
  painter->restore();
}

QVariantAnimation* playEntrance(QWidget* w, int durationMs, std::function<MotionPose(double t)> pose, int fromMs) {
  auto* effect = new PoseEffect(w);
  effect->setPose(pose(durationMs > 0 ? std::clamp(double(fromMs) / durationMs, 0.0, 1.0) : 1.0));
  w->setGraphicsEffect(effect);
  auto* anim = new QVariantAnimation(w);
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  anim->setDuration(durationMs);
  QPointer<PoseEffect> e(effect);
  QObject::connect(anim, &QVariantAnimation::valueChanged, w, [e, pose](const QVariant& v) {
    if (e) e->setPose(pose(v.toDouble()));
  });
  QObject::connect(anim, &QVariantAnimation::finished, w, [w, e] {
    // At rest the widget paints itself again, without the effect's picture.
    if (e && w->graphicsEffect() == e) w->setGraphicsEffect(nullptr);
  });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
  if (fromMs > 0) anim->setCurrentTime(std::min(fromMs, durationMs));
  return anim;
}

namespace {

class PressScale : public QObject {
 public:
  explicit PressScale(QWidget* w) : QObject(w), w_(w) {
    anim_.setDuration(120);
    anim_.setEasingCurve(cubicBezierCurve(0.0, 0.0, 0.58, 1.0));
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) to(0.97);
        break;
      case QEvent::MouseButtonRelease:
      case QEvent::Leave:
      case QEvent::Hide:
        if (scale_ != 1) to(1.0);
        break;
      default: break;
    }
    return false;
  }

 private:
  void to(double target) {
    anim_.stop();
    anim_.setStartValue(scale_);
    anim_.setEndValue(target);
    anim_.start();
  }
  void apply(double s) {
    scale_ = s;
    auto* e = qobject_cast<PoseEffect*>(w_->graphicsEffect());
    if (s == 1) {
      if (e && e->pose().opacity >= 1 && e->pose().rise == 0) w_->setGraphicsEffect(nullptr);
      else if (e) e->setPose({e->pose().opacity, 1, e->pose().rise});
      return;
    }
    if (!e) {
      e = new PoseEffect(w_);
      w_->setGraphicsEffect(e);
    }
    e->setPose({e->pose().opacity, s, e->pose().rise});
  }
  QWidget* w_;
  QVariantAnimation anim_;
  double scale_ = 1;
};

}  // namespace

void addPressScale(QWidget* w) { new PressScale(w); }

}  // namespace kx::clubchallenges

#include "moc_challenge_motion.cpp"
