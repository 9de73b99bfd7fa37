/*
 * Turns native touchpad events and touch-screen gestures into the same PinchStep. Each step tells
 * the change since the previous event, not since the pinch began, so a caller multiplies the
 * factors and adds the turns. Gesture events reach a widget only after acceptPinchZoom; the native
 * ones need no such call.
 */
#include "shared/widgets/pinch_zoom.h"

#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWidget>

namespace kx {

void acceptPinchZoom(QWidget* w) { w->grabGesture(Qt::PinchGesture); }

std::optional<PinchStep> pinchZoomStep(QWidget* w, QEvent* e) {
  if (e->type() == QEvent::NativeGesture) {
    auto* ng = static_cast<QNativeGestureEvent*>(e);
    // A touchpad reports its turn counter-clockwise.
    if (ng->gestureType() == Qt::RotateNativeGesture) return PinchStep{1.0, ng->position(), -ng->value()};
    if (ng->gestureType() != Qt::ZoomNativeGesture) return std::nullopt;
    // The native value is an increment: 0.05 becomes a factor of 1.05.
    return PinchStep{1.0 + ng->value(), ng->position()};
  }
  if (e->type() == QEvent::Gesture) {
    auto* ge = static_cast<QGestureEvent*>(e);
    auto* pinch = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture));
    if (!pinch) return std::nullopt;
    ge->accept(pinch);
    // The gesture gives its centre in screen coordinates. The factor stays 1 when only the centre
    // or the angle changed.
    PinchStep step{1.0, w->mapFromGlobal(pinch->centerPoint())};
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) step.factor = pinch->scaleFactor();
    if (pinch->changeFlags() & QPinchGesture::RotationAngleChanged)
      step.rotation = pinch->rotationAngle() - pinch->lastRotationAngle();
    return step;
  }
  return std::nullopt;
}

}  // namespace kx
