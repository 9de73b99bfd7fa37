#pragma once
// How much content a dialog layer shows whole over a window of a given size.
#include <QSize>

namespace kx {

// The largest content inside a dialog surface's `padding` that still lies
// inside the window with the dialog's margin around it.
QSize dialogContentRoom(const QSize& window, int padding = 24);

}  // namespace kx
