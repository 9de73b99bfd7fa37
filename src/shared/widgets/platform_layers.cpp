/*
 * Holds the screen saver off over D-Bus, counts haptic requests, keeps the reduced-motion flag and
 * takes windows to full screen and back. The static classes share counters and flags that live
 * once per process, while FullScreenWindow keeps its state per object. Only the first enable and
 * the last matching disable reach the screen saver. Without Qt's D-Bus module those two calls are
 * empty and the counting goes on.
 */
#include "shared/widgets/platform_layers.h"

#if defined(QT_DBUS_LIB) && __has_include(<QDBusConnection>)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#define KX_KEEP_AWAKE_DBUS 1
#endif
#include <QWidget>
#include <optional>

namespace kx {

namespace {
#ifdef KX_KEEP_AWAKE_DBUS
// The desktop's screen saver is held off while the display is awake; where
// no session bus or no such service answers, nothing is held.
const QString kBus = QStringLiteral("kx_keep_awake");
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
// The number Inhibit answered with, which UnInhibit must hand back; empty while nothing is held.
std::optional<uint> cookie;

void inhibitScreenSaver() {
  // A named connection of its own, kept open as long as the cookie is held and closed at the end
  // when no cookie was obtained.
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kBus);
  if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService)) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/ScreenSaver"), kService,
                                                    QStringLiteral("Inhibit"));
    m << QStringLiteral("Kugelix") << QStringLiteral("Anzeigetafel");
    // Waits up to two seconds, because the cookie is in the answer. The release needs no answer
    // and does not wait.
    const QDBusReply<uint> reply = bus.call(m, QDBus::Block, 2000);
    if (reply.isValid()) {
      cookie = reply.value();
      return;
    }
  }
  QDBusConnection::disconnectFromBus(kBus);
}

void releaseScreenSaver() {
  if (cookie) {
    // Looks up the connection opened under this name; it opens no new one.
    QDBusConnection bus(kBus);
    QDBusMessage m = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/ScreenSaver"), kService,
                                                    QStringLiteral("UnInhibit"));
    m << *cookie;
    bus.call(m, QDBus::NoBlock);
    cookie.reset();
  }
  QDBusConnection::disconnectFromBus(kBus);
}
#else
void inhibitScreenSaver() {}
void releaseScreenSaver() {}
#endif

int awakeCount = 0;
int lightCount = 0;
int selectionCount = 0;
bool reduced = false;
}  // namespace

void KeepAwake::enable() {
  // After two enables and two disables the service was called twice: at the count's step from 0 to
  // 1 and from 1 to 0.
  if (awakeCount++ == 0) inhibitScreenSaver();
}
void KeepAwake::disable() {
  // A disable without an enable is ignored, so the count cannot go negative and swallow a later
  // enable.
  if (awakeCount > 0 && --awakeCount == 0) releaseScreenSaver();
}
bool KeepAwake::isEnabled() { return awakeCount > 0; }

void Haptics::lightImpact() { ++lightCount; }
void Haptics::selectionClick() { ++selectionCount; }
int Haptics::lightImpactCount() { return lightCount; }
int Haptics::selectionClickCount() { return selectionCount; }

bool MotionPreference::reducedMotion() { return reduced; }
void MotionPreference::setReducedMotion(bool on) { reduced = on; }

void FullScreenWindow::enter(QWidget* window) {
  if (!window || !window->isVisible()) return;
  // Read before showFullScreen, after which the earlier state could no longer be told.
  before_ = window->windowState();
  taken_ = true;
  if (!wasFullScreen()) window->showFullScreen();
}

void FullScreenWindow::leave(QWidget* window) {
  if (!taken_) return;
  // Cleared before the other checks, so a second leave does nothing even when this one left the
  // window alone.
  taken_ = false;
  // A window already hidden is being closed or destroyed with the display in it.
  if (wasFullScreen() || !window || !window->isVisible() || !window->isFullScreen()) return;
  if (before_.testFlag(Qt::WindowMaximized)) window->showMaximized();
  else window->showNormal();
}

}  // namespace kx
