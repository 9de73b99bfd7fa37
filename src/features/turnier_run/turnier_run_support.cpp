/*
 * Wraps a child widget in a coloured glow and can bring it in with a fade and a springy widening.
 * One progress value, v_, running from 0 to 1, drives the opacity, the side margins and the glow
 * that paintEvent() draws.
 */
#include "features/turnier_run/turnier_run_support.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include "core/design/kugelix_colors.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/motion.h"

namespace kx::turnierrun {

GoldReveal::GoldReveal(QWidget* child, const QColor& color, int delayMs, bool enter, QWidget* parent)
    : QWidget(parent), child_(child), color_(color) {
  setObjectName(QStringLiteral("goldReveal"));
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  l->addWidget(child);
  // Without the entrance, v_ goes straight to its end value and only the faint resting glow is
  // drawn.
  if (!enter) {
    v_ = 1;
    return;
  }
  auto* fx = new QGraphicsOpacityEffect(child);
  fx->setOpacity(0);
  child->setGraphicsEffect(fx);
  auto* a = new QVariantAnimation(this);
  a->setDuration(1100);
  a->setStartValue(0.0);
  a->setEndValue(1.0);
  connect(a, &QVariantAnimation::valueChanged, this, [this, fx](const QVariant& v) {
    v_ = v.toDouble();
    QEasingCurve out(QEasingCurve::BezierSpline);
    out.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    // The fade runs three times as fast as the rest and is complete at a third of the progress.
    fx->setOpacity(std::clamp(out.valueForProgress(std::min(3 * v_, 1.0)), 0.0, 1.0));
    const double scale = 0.6 + 0.4 * elasticOutFormula(v_, 0.4);
    // Scaling is imitated by side margins: scale 0.6 gives 10, scale 1 gives 6, and overshoot is
    // capped there.
    const int m = int(6 + (1 - std::min(scale, 1.0)) * 12);
    layout()->setContentsMargins(m, 6, m, 6);
    update();
  });
  QPointer<QVariantAnimation> ap(a);
  QTimer::singleShot(delayMs, this, [ap] {
    if (ap) ap->start();
  });
}

// Counts the resting margins of 6 per side, so the hint stays steady while the margins move.
QSize GoldReveal::sizeHint() const { return child_->sizeHint() + QSize(12, 12); }

void GoldReveal::paintEvent(QPaintEvent*) {
  const double v = v_;
  // Rises to 1 at half progress and falls back to 0, where alpha settles at 0.18.
  const double x = v < 0.5 ? v / 0.5 : (1 - v) / 0.5;
  QEasingCurve io(QEasingCurve::BezierSpline);
  io.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  const double pulse = io.valueForProgress(std::clamp(x, 0.0, 1.0));
  const double alpha = std::clamp(0.18 * v + 0.6 * pulse, 0.0, 0.8);
  if (v <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double spread = 1 + 4 * pulse, blur = 4 + 22 * pulse;
  const QRectF r = QRectF(child_->geometry()).adjusted(-spread, -spread, spread, spread);
  // Paints the widest, faintest layer first; the overlaps grow denser towards the child.
  for (int i = 3; i >= 1; --i) {
    QPainterPath path;
    const double grow = blur * i / 6.0;
    path.addRoundedRect(r.adjusted(-grow, -grow, grow, grow), 40, 40);
    p.fillPath(path, withOpacity(color_, alpha / (i + 1)));
  }
}

}  // namespace kx::turnierrun

#include "moc_turnier_run_support.cpp"
