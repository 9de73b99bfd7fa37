/*
 * Folds and unfolds a floating button's label as a list scrolls. ScrollAwareFabScope turns scroll
 * bar movement into a flag on the controller, the controller signals a change, and ScrollAwareFab
 * animates its fold value t_ towards 0 or 1. Width and painting both derive from t_, so each
 * animation step relayouts and repaints. ScrollAwareFabHost supplies a controller where the screen
 * has none.
 */
#include "shared/widgets/scroll_aware_fab.h"

#include "shared/style/appearance_change.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shared/style/app_style.h"

namespace kx {

// Without a parent the scope belongs to the scroll area and goes with it.
ScrollAwareFabScope::ScrollAwareFabScope(ScrollAwareFabController* controller, QAbstractScrollArea* child,
                                         QObject* parent)
    : QObject(parent ? parent : child), controller_(controller) {
  idle_.setSingleShot(true);
  idle_.setInterval(kIdleMs);
  connect(&idle_, &QTimer::timeout, this, [this] {
    if (controller_) controller_->setExtended(true);
  });
  QScrollBar* bar = child->verticalScrollBar();
  // Starts from the current position, so a list that is already scrolled does not take its first
  // move for a long way down.
  last_ = bar->value();
  connect(bar, &QScrollBar::valueChanged, this, &ScrollAwareFabScope::onValue);
  // Letting go of the handle without a last move changes no value, so the wait is started here as
  // well.
  connect(bar, &QScrollBar::sliderReleased, this, [this] { idle_.start(); });
}

// Each change restarts the single-shot timer, so the label unfolds 150 ms after the last movement,
// even if that went down.
void ScrollAwareFabScope::onValue(int value) {
  if (!controller_) return;
  if (value > last_) controller_->setExtended(false);
  if (value < last_) controller_->setExtended(true);
  last_ = value;
  idle_.start();
}

// The x of the points is time: the first segment covers 40 % of the change in the first sixth, the
// second eases out over the rest. The spline has to end at (1, 1).
QEasingCurve emphasizedEasingCurve() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
  c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
  return c;
}

ScrollAwareFab::ScrollAwareFab(ScrollAwareFabController* controller, std::function<void()> onPressed, char32_t icon,
                               const kit::LiveText& label, const AppThemeData& theme, QWidget* parent)
    : QAbstractButton(parent),
      controller_(controller),
      icon_(icon),
      theme_(theme),
      font_(theme.text.labelLarge.toFont(theme.fontFamily)) {
  // The label lives in text(), where the kit's switch of language reaches it.
  kit::bindText(this, label);
  keepApplied(this, [this] {
    theme_ = followedTheme(theme_);
    font_ = theme_.text.labelLarge.toFont(theme_.fontFamily);
    updateGeometry();
  });
  // A button that floats over its screen (no layout places it) takes the
  // width of its new words and text size itself, at the same right edge.
  followAppearance(this, [this] {
    if (!parentWidget() || (parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0)) return;
    const QSize s = sizeHint();
    // QRect::right() is x + width - 1, hence the + 1. A button at x 100, 56 wide, has its edge at
    // 156; grown to 80 it moves to x 76.
    if (s != size()) setGeometry(geometry().right() + 1 - s.width(), y(), s.width(), s.height());
  });
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Takes the controller's state without animating; with no controller the label shows.
  t_ = controller && !controller->extended() ? 0 : 1;
  anim_.setDuration(kDurationMs);
  anim_.setEasingCurve(emphasizedEasingCurve());
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    t_ = v.toDouble();
    updateGeometry();
    // activate() applies the new size hint now rather than at a later layout request, so size and
    // painting stay in step. Outside a layout the button resizes itself.
    if (parentWidget() && parentWidget()->layout()) parentWidget()->layout()->activate();
    else resize(sizeHint());
    update();
  });
  if (controller)
    connect(controller, &ScrollAwareFabController::changed, this, [this](bool on) { animateTo(on ? 1 : 0); });
  connect(this, &QAbstractButton::clicked, this, [f = std::move(onPressed)] {
    if (f) f();
  });
}

void ScrollAwareFab::animateTo(double target) {
  // From wherever the running animation stands.
  anim_.stop();
  anim_.setStartValue(t_);
  anim_.setEndValue(target);
  anim_.start();
}

// With a label 60 wide: 24 + 24 = 48 folded, 28 + 24 + 4 + 30 = 86 halfway, 32 + 24 + 8 + 60 = 124
// unfolded.
int ScrollAwareFab::widthAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const int labelW = QFontMetrics(font_).horizontalAdvance(text());
  return static_cast<int>(std::round(2 * (12 + 4 * t) + 24 + 8 * t + t * labelW));
}

QSize ScrollAwareFab::sizeHint() const { return {widthAt(t_), 56}; }

void ScrollAwareFab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The theme's own button colours win where they are set; otherwise the scheme's container
  // colours serve.
  const QColor bg = theme_.fab.background.isValid() ? theme_.fab.background : theme_.scheme.primaryContainer;
  const QColor fg = theme_.fab.foreground.isValid() ? theme_.fab.foreground : theme_.scheme.onPrimaryContainer;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 16, 16);
  p.fillPath(shape, isDown() ? bg.darker(108) : (underMouse() ? bg.lighter(104) : bg));
  p.setClipPath(shape);
  const double t = std::clamp(t_, 0.0, 1.0);
  // The paddings, icon size and gap repeat those in widthAt(); if they differ, the label is cut
  // off or stands off centre.
  const double pad = 12 + 4 * t;
  p.setPen(fg);
  p.setFont(materialIconFont(24));
  p.drawText(QRectF(pad, 0, 24, height()), Qt::AlignCenter, materialIconText(icon_));
  if (t <= 0) return;
  const int labelW = QFontMetrics(font_).horizontalAdvance(text());
  // The box grows with t while the text below is laid out at full width, so the label is uncovered
  // from the left instead of moving. The clip intersects the rounded shape set above.
  const QRectF labelBox(pad + 24 + 8 * t, 0, t * labelW, height());
  p.save();
  p.setClipRect(labelBox, Qt::IntersectClip);
  p.setOpacity(t);
  p.setFont(font_);
  p.drawText(QRectF(labelBox.left(), 0, labelW, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  p.restore();
}

// The controller exists before the builder runs and is a child of the host. An empty builder
// leaves the host without content.
ScrollAwareFabHost::ScrollAwareFabHost(std::function<QWidget*(ScrollAwareFabController*)> builder, QWidget* parent)
    : QWidget(parent), controller_(new ScrollAwareFabController(this)) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  if (builder) col->addWidget(builder(controller_));
}

}  // namespace kx

#include "moc_scroll_aware_fab.cpp"
