#pragma once
// The desktop window's size across starts, its centring and the question
// before it closes, kept apart from the real window so each rule can be
// checked on its own. The window layer feeds in its events and supplies the
// hooks (dialog, notice, destroy).
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kx {

class PreferenceStore;

namespace window_keys {
inline const QString kWidth = QStringLiteral("settings.windowWidth");
inline const QString kHeight = QStringLiteral("settings.windowHeight");
}  // namespace window_keys

class DesktopWindowState {
 public:
  static QSizeF defaultSize() { return {1100, 720}; }
  static QSizeF minimumSize() { return {800, 540}; }
  static QString title() { return QStringLiteral("Kugelix"); }

  // The stored size raised to the minimum; the default when either key is
  // missing or unreadable.
  static QSizeF savedSize(const PreferenceStore& store);
  // Bounds of `size` centred in the visible area (clamped to it). The visible
  // size falls back to the full display size, the position to the origin;
  // none when no usable display size is known, so the caller lets the window
  // manager centre.
  static std::optional<QRectF> centredBounds(QSizeF size, std::optional<QSizeF> visibleSize,
                                             std::optional<QSizeF> fullSize, std::optional<QPointF> visiblePosition);
};

// Stores the window size once resizing has paused, and only for a normal
// (neither maximised nor full-screen) window.
class WindowSizePersister : public QObject {
  Q_OBJECT
 public:
  struct Window {
    std::function<bool()> isMaximised;
    std::function<bool()> isFullScreen;
    std::function<QSizeF()> size;
  };

  WindowSizePersister(std::shared_ptr<PreferenceStore> store, Window window, int debounceMs = 400,
                      QObject* parent = nullptr);

  void onWindowResize();
  bool pending() const { return timer_.isActive(); }

 private:
  void store();

  std::shared_ptr<PreferenceStore> store_;
  Window window_;
  QTimer timer_;
};

// Asks before the window closes; one question at a time.
class CloseConfirmation : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // A screen is mounted under the root navigator.
    std::function<bool()> hasScreen;
    // Shows the question; `answer(true)` quits. Closing the dialog without an
    // answer must call `answer(false)`. May throw when it cannot be shown.
    std::function<void(std::function<void(bool)> answer)> askToQuit;
    // Shows the "closing" notice (the window is destroyed shortly after).
    std::function<void()> showClosingNotice;
    std::function<void()> destroyWindow;
  };

  explicit CloseConfirmation(Hooks hooks, int farewellDelayMs = 700, QObject* parent = nullptr);

  void onWindowClose();
  bool asking() const { return asking_; }

 private:
  void answered(bool quit);

  Hooks hooks_;
  int farewellDelayMs_;
  bool asking_ = false;
};

}  // namespace kx
