#pragma once
// Pinching as one zoom (and turn) step, whichever way it arrives: a touchpad
// sends native zoom and rotate events, a touch screen the pinch gesture.
#include <QPointF>
#include <optional>

class QEvent;
class QWidget;

namespace kx {

struct PinchStep {
  double factor = 1;    // > 1 zooms in
  QPointF pos;          // where the fingers are, in the widget
  double rotation = 0;  // degrees the fingers turned, clockwise
};

// Lets the widget receive the touch-screen pinch.
void acceptPinchZoom(QWidget* w);
// The zoom step an event brings (the gesture taken), none for any other event.
std::optional<PinchStep> pinchZoomStep(QWidget* w, QEvent* e);

}  // namespace kx
