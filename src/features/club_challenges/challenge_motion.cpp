/*
 * Shows a widget at a changing opacity, scale and offset without touching its place in the layout.
 * playEntrance and PressScale both feed the one PoseLayer of a widget, which keeps the entrance
 * pose and the press scale apart and multiplies the scales when it paints. The layer is found
 * through a link object among the widget's children, made by the first pose that is not at rest,
 * and released once both parts rest. It all works on widgets and so belongs on the GUI thread.
 */
#include "features/club_challenges/challenge_motion.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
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
  // Dividing by count + 1 lets the last one start before the end: three medalists start at 0, 0.25
  // and 0.5, and the third's growth, due to end at 1.05, is cut to 1 so that it finishes.
  const double d = double(index) / double(count + 1);
  const double fade = easeOut(within(t, d, std::min(d + 0.4, 1.0)));
  const double grow = easeOutBack(within(t, d, std::min(d + 0.55, 1.0)));
  // While grow overshoots 1 the rise turns negative, so the medalist passes above its place before
  // it settles.
  return {fade, 0.5 + 0.5 * grow, 0.4 * height * (1 - grow)};
}

// Runs from half a width left of the text at s = 0 to one and a half widths at s = 1.
double gleamShift(double s, double textWidth) { return (2 * s - 0.5) * textWidth; }

MotionPose trophyTilePose(double t) {
  static QEasingCurve slight = [] {
    QEasingCurve c(QEasingCurve::OutBack);
    c.setOvershoot(1.0);
    return c;
  }();
  return {easeOut(t), 0.8 + 0.2 * slight.valueForProgress(std::clamp(t, 0.0, 1.0)), 0};
}

namespace {

bool atRest(const MotionPose& p) { return p.opacity >= 1 && p.scale == 1 && p.rise == 0; }

// Paints its widget's picture at a pose, above the widget, which a mask
// hides meanwhile: the parent beneath is painted as it is, and each frame
// only copies the picture.
class PoseLayer : public QWidget {
 public:
  // The layer lives beside its widget, under the same parent: the widget
  // holds a link to it that goes with the widget, and the link's pointer
  // clears when the parent takes the layer with it.
  static PoseLayer* of(const QWidget* w) {
    // Direct children only, or the link of a posed widget inside this one would be taken for its
    // own.
    const auto* link = static_cast<const Link*>(w->findChild<QObject*>(kLink, Qt::FindDirectChildrenOnly));
    return link ? link->layer.data() : nullptr;
  }
  // The layer of `w`, made when it has none.
  static PoseLayer* make(QWidget* w) {
    if (auto* l = of(w)) return l;
    return w->parentWidget() ? new PoseLayer(w) : nullptr;
  }
  // The entrance's pose and the press's scale, drawn together; the layer
  // goes once both stand at rest. `create`: makes a layer when it has none.
  static void setMotion(QWidget* w, const MotionPose& motion, bool create = true) {
    update(w, create, [&](State& s) { s.motion = motion; });
  }
  static void setPress(QWidget* w, double scale, bool create = true) {
    update(w, create, [&](State& s) { s.press = scale; });
  }
  void setLive(bool live) { live_ = live_ || live; }
  MotionPose pose() const { return state_.pose(); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show: follow(); break;
      case QEvent::Hide: hide(); break;
      default: break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    const MotionPose pose_ = pose();
    if (!target_ || pose_.opacity <= 0) return;
    // Unless live, the picture is reused until the size changes; device independent sizes are
    // compared because a high-density pixmap has more pixels than the widget has units.
    if (live_ || picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(target_->size()))
      picture_ = target_->grab();
    const QRectF box(QPointF(0, 0), picture_.deviceIndependentSize());
    QPainter p(this);
    p.setOpacity(pose_.opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(box.center() + QPointF(0, pose_.rise));
    p.scale(pose_.scale, pose_.scale);
    p.translate(-box.center());
    p.drawPixmap(QPointF(0, 0), picture_);
  }

 private:
  static constexpr QLatin1StringView kLink{"kxPoseLink"};
  struct State {
    MotionPose motion;
    double press = 1;
    MotionPose pose() const { return {motion.opacity, motion.scale * press, motion.rise}; }
  };
  template <class F>
  static void update(QWidget* w, bool create, F change) {
    // The change is tried on a copy, so that one which leaves the widget at rest makes no layer.
    PoseLayer* l = of(w);
    State next = l ? l->state_ : State{};
    change(next);
    if (!l) {
      if (!create || atRest(next.pose())) return;
      if (!(l = make(w))) return;
    }
    l->state_ = next;
    // The qualified call is needed because the static update hides the widget's own.
    if (atRest(next.pose())) l->release();
    else l->QWidget::update();
  }
  struct Link : QObject {
    explicit Link(QWidget* w, PoseLayer* l) : QObject(w), layer(l) { setObjectName(kLink); }
    QPointer<PoseLayer> layer;
  };
  explicit PoseLayer(QWidget* w) : QWidget(w->parentWidget()), target_(w) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A link can outlive its layer when the parent deleted the layer; it goes first, so that of()
    // finds the new one.
    delete w->findChild<QObject*>(kLink, Qt::FindDirectChildrenOnly);
    new Link(w, this);
    // Masked, it still takes the mouse over all of it.
    mouseNoMask_ = w->testAttribute(Qt::WA_MouseNoMask);
    w->setAttribute(Qt::WA_MouseNoMask);
    // A pixel outside the widget hides all of it, whereas Qt takes an empty region as no mask.
    w->setMask(QRegion(-1, -1, 1, 1));
    w->installEventFilter(this);
    // Being a sibling, the layer is not deleted with the widget and has to go by itself.
    connect(w, &QObject::destroyed, this, [this] {
      target_ = nullptr;
      deleteLater();
    });
    follow();
  }
  void follow() {
    if (!target_) return;
    setGeometry(target_->geometry());
    setVisible(target_->isVisible());
    raise();
  }
  void release() {
    if (target_) {
      target_->removeEventFilter(this);
      target_->clearMask();
      target_->setAttribute(Qt::WA_MouseNoMask, mouseNoMask_);
      // Gone at once, since deleteLater leaves this layer alive for a while and a new pose must be
      // able to make a fresh one.
      delete target_->findChild<QObject*>(kLink, Qt::FindDirectChildrenOnly);
      target_ = nullptr;
    }
    hide();
    deleteLater();
  }

  QPointer<QWidget> target_;
  State state_;
  QPixmap picture_;
  bool live_ = false;
  bool mouseNoMask_ = false;
};

}  // namespace

std::optional<MotionPose> poseOf(const QWidget* w) {
  if (const auto* l = PoseLayer::of(w)) return l->pose();
  return std::nullopt;
}

QVariantAnimation* playEntrance(QWidget* w, int durationMs, std::function<MotionPose(double t)> pose, int fromMs,
                                bool live) {
  // Set before the start, so that the widget is not seen at its final pose first; setLive follows
  // because the layer exists only from here on.
  PoseLayer::setMotion(w, pose(durationMs > 0 ? std::clamp(double(fromMs) / durationMs, 0.0, 1.0) : 1.0));
  if (auto* l = PoseLayer::of(w)) l->setLive(live);
  auto* anim = new QVariantAnimation(w);
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  anim->setDuration(durationMs);
  QObject::connect(anim, &QVariantAnimation::valueChanged, w,
                   [w, pose](const QVariant& v) { PoseLayer::setMotion(w, pose(v.toDouble())); });
  // At rest the widget paints itself again.
  QObject::connect(anim, &QVariantAnimation::finished, w, [w] { PoseLayer::setMotion(w, MotionPose{}, false); });
  // The animation deletes itself when it ends, so a caller that keeps the returned pointer needs
  // one that clears.
  anim->start(QAbstractAnimation::DeleteWhenStopped);
  // Comes after start, which sets the time back to 0: fromMs 300 of 1500 goes on at t = 0.2.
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
        if (scale_ != 1) to(1.0);
        break;
      case QEvent::Hide:
        // Hidden (also while its window goes): back at once, making nothing.
        anim_.stop();
        if (scale_ != 1) {
          scale_ = 1;
          PoseLayer::setPress(w_, 1, false);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  void to(double target) {
    anim_.stop();
    // Starts from the scale reached, so a release halfway, at 0.985, grows back without a jump.
    anim_.setStartValue(scale_);
    anim_.setEndValue(target);
    anim_.start();
  }
  void apply(double s) {
    scale_ = s;
    PoseLayer::setPress(w_, s);
  }
  QWidget* w_;
  QVariantAnimation anim_;
  double scale_ = 1;
};

}  // namespace

// The widget owns the helper as its parent, so no pointer to it is kept here.
void addPressScale(QWidget* w) { new PressScale(w); }

}  // namespace kx::clubchallenges
