#pragma once
// How much content a dialog layer shows whole over a window.
#include <QSize>

class QWidget;

namespace kx {

// The largest content inside a dialog surface's `padding` that still lies
// inside the window with the dialog's margin around it: a surface grows past
// its usual width for content that asks for more while the window has room.
QSize dialogContentRoom(const QSize& window, int padding = 24);

// The room on a surface of the usual width (at most 560) over `window`,
// `padding` in from the surface's edge (AppDialog::setContent's); content
// sized to more would widen the dialog.
QSize usualDialogContentRoom(const QWidget* window, int padding = 24);

}  // namespace kx
