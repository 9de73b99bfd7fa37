/*
 * Builds fonts from the type scale and the easing curves for forward and reverse motion; a font
 * carries no line height, so lineHeight must be applied by whoever lays out the text.
 */
#include "core/design/tokens.h"

#include <QPointF>

namespace kx {

QFont TextStyle::toFont(const QString& family) const {
  QFont f(family);
  f.setPixelSize(qRound(size));
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

QEasingCurve Motion::emphasized() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.05, 0.0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
  c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
  return c;
}

namespace {
// A plain function, as setCustomType takes no captures; hence the static curve, built once.
qreal flippedEmphasized(qreal t) {
  static const QEasingCurve base = Motion::emphasized();
  return 1.0 - base.valueForProgress(1.0 - t);
}
}  // namespace

QEasingCurve Motion::emphasizedFlipped() {
  QEasingCurve c;
  c.setCustomType(&flippedEmphasized);
  return c;
}

}  // namespace kx
