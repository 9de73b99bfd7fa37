#pragma once
// A page change that slides: the old page's picture moves out to one side as
// the new one's moves in from the other, over the place the pages share. The
// overlay removes itself at the end; with reduced motion nothing is shown.
#include <QPixmap>
#include <QRect>

class QWidget;

namespace kx {

// Slides from `from` to `to` over `area` of `host` (forward: the new page comes
// from the right). Returns the overlay (it deletes itself when done), or none.
QWidget* slideBetween(QWidget* host, const QRect& area, const QPixmap& from, const QPixmap& to, bool forward,
                      int durationMs = 250);

}  // namespace kx
