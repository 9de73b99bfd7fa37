#pragma once
// What the window system shows of a top-level window. A window just resized
// shows its old size, or its new part in the window's background colour,
// until the window manager has applied the size and the program has painted
// the part it uncovered. On a loaded machine either can come after the
// test's own events are done. So a picture is taken once the window system
// holds the window at the size the widget has, and the program has handled
// every event the window system sent up to then: the frame grabbed is one
// the program painted at that size. Offscreen (no window system), what the
// widgets painted.
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace kx::test {

// Waits until `window` (a top-level) is exposed and held by the window
// system at its widget's size, with every event the window system sent up to
// then handled and the paints they asked for done. Answers whether it came
// to that; offscreen, at once true.
bool waitUntilShownWhole(QWidget* window);

// The window's pixels as shown (see above).
QImage shownPixels(QWidget* window);

// A part of the screen, in global coordinates: the windows that show in it
// (a window with its frame, a popup beside it) each shown whole first.
QImage shownArea(const QRect& area, const QList<QWidget*>& windows);

}  // namespace kx::test
