#include "support/shown_pixels.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSizeF>
#include <QWindow>
#include <optional>

#include "support/event_loop.h"

#ifdef KX_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#endif

namespace kx::test {

namespace {

#ifdef KX_HAVE_XCB

xcb_connection_t* x11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t markerAtom(xcb_connection_t* c) {
  static const char kName[] = "_KX_TEST_ROUND_TRIP";
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Sees the marker come by in the program's own stream of window system
// events, and keeps it from the toolkit (which does not know it).
class MarkerFilter : public QAbstractNativeEventFilter {
 public:
  MarkerFilter(xcb_atom_t atom, uint32_t serial) : atom_(atom), serial_(serial) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~MarkerFilter() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  bool seen() const { return seen_; }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
    if (m->type != atom_) return false;
    if (m->data.data32[0] == serial_) seen_ = true;
    return true;
  }

 private:
  xcb_atom_t atom_;
  uint32_t serial_;
  bool seen_ = false;
};

// One round trip through the X server that the program's event handling
// takes part in: asks the server for the window's size and sends the program
// a marker after it. Once the marker has come through, the program has
// handled every event the server sent before it (the configure, the
// exposures) and has painted and flushed what they asked for. Answers the
// size the server held the window at; nothing when the trip failed.
std::optional<QSize> roundTrip(xcb_connection_t* c, QWindow* window) {
  static const xcb_atom_t atom = markerAtom(c);
  static uint32_t serial = 0;
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const xcb_window_t id = xcb_window_t(window->winId());
  MarkerFilter filter(atom, ++serial);
  const xcb_get_geometry_cookie_t asked = xcb_get_geometry(c, id);
  xcb_client_message_event_t marker{};
  marker.response_type = XCB_CLIENT_MESSAGE;
  marker.format = 32;
  marker.window = id;
  marker.type = atom;
  marker.data.data32[0] = serial;
  // No event mask: the event goes to the client that made the window, us.
  xcb_send_event(c, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marker));
  xcb_flush(c);
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, asked, nullptr);
  if (!reply) return std::nullopt;
  const QSize held(reply->width, reply->height);
  std::free(reply);
  if (!waitUntil([&] { return filter.seen(); })) return std::nullopt;
  // The window system's events the toolkit queued on their way (geometry,
  // exposures), then the paints and flushes they posted.
  drainEvents();
  return held;
}

#endif

QSize devicePixels(QWidget* window) { return (QSizeF(window->size()) * window->devicePixelRatioF()).toSize(); }

}  // namespace

bool waitUntilShownWhole(QWidget* window) {
  if (!window) return false;
  window = window->window();
#ifdef KX_HAVE_XCB
  if (xcb_connection_t* c = x11Connection()) {
    if (!window->isVisible()) return false;
    QWindow* handle = window->windowHandle();
    if (!handle) return false;
    return waitUntil([&] {
      const std::optional<QSize> held = roundTrip(c, handle);
      return held && handle->isExposed() && *held == devicePixels(window);
    });
  }
#endif
  drainEvents();
  return true;
}

QImage shownPixels(QWidget* window) {
  window = window->window();
  auto grab = [window] { return window->screen()->grabWindow(window->winId()).toImage(); };
#ifdef KX_HAVE_XCB
  if (x11Connection()) {
    waitUntilShownWhole(window);
    // The grab is a request on the same connection as the program's flushes:
    // the server answers it after every frame flushed before.
    const QImage shown = grab();
    return shown.isNull() ? window->grab().toImage() : shown;
  }
#endif
  // Offscreen the grab is what was last flushed: the size it has once the
  // pending paints are done.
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

QImage shownArea(const QRect& area, const QList<QWidget*>& windows) {
  QScreen* screen = nullptr;
  for (QWidget* w : windows)
    if (w) {
      waitUntilShownWhole(w);
      if (!screen) screen = w->screen();
    }
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

}  // namespace kx::test
