#pragma once
// What the window system shows of a top-level window. A window just resized
// is still grabbed at its old size, its new part unpainted, until the window
// manager has applied the size; on a loaded machine that can be after the
// test's own events are done. So the picture is taken once it has the
// window's size, after the repaint that size brings. Offscreen (no window
// system), what the widgets paint.
#include <QImage>
#include <QScreen>
#include <QSizeF>
#include <QWidget>

#include "support/event_loop.h"

namespace kx::test {

inline QImage shownPixels(QWidget* window) {
  auto grab = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
  QImage shown = grab();
  if (shown.isNull()) return window->grab().toImage();
  auto whole = [window](const QImage& image) {
    return image.size() == (QSizeF(window->size()) * image.devicePixelRatio()).toSize();
  };
  if (whole(shown)) return shown;
  waitUntil([&] { return whole(shown = grab()); });
  drainEvents();
  return grab();
}

}  // namespace kx::test
