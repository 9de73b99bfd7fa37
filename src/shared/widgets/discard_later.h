#pragma once
class QWidget;

namespace kx {

// Takes a widget out of its window at once and deletes it on the event loop
// (a slot of it may still be running).
void discardLater(QWidget* w);

}  // namespace kx
