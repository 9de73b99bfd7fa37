/*
 * Restores, centres and stores the window size, and puts a question between a close request and
 * the destruction of the window. The persister writes the same two keys that savedSize reads, and
 * on both sides a store that throws is absorbed. A close request runs from onWindowClose through
 * the askToQuit hook to answered, with asking_ set while the question is open. Both objects need a
 * running event loop for their timers.
 */
#include "core/window/desktop_window_state.h"

#include <algorithm>
#include <cmath>

#include "core/settings/preference_store.h"

namespace kx {

QSizeF DesktopWindowState::savedSize(const PreferenceStore& store) {
  try {
    const auto width = store.getDouble(window_keys::kWidth);
    const auto height = store.getDouble(window_keys::kHeight);
    // The finite check has to come before std::max, which would pass a NaN width straight through.
    // One bad value discards both.
    if (!width || !height || !std::isfinite(*width) || !std::isfinite(*height)) return defaultSize();
    // Each side is raised on its own: a stored 600 x 900 becomes 800 x 900.
    return {std::max(*width, minimumSize().width()), std::max(*height, minimumSize().height())};
  } catch (...) {
    return defaultSize();
  }
}

std::optional<QRectF> DesktopWindowState::centredBounds(QSizeF size, std::optional<QSizeF> visibleSize,
                                                        std::optional<QSizeF> fullSize,
                                                        std::optional<QPointF> visiblePosition) {
  const std::optional<QSizeF> area = visibleSize ? visibleSize : fullSize;
  // Also keeps the clamps below valid, since std::clamp needs an upper bound that is not under 0.
  if (!area || !area->isValid() || area->isEmpty()) return std::nullopt;
  const QPointF origin = visiblePosition.value_or(QPointF(0, 0));
  const double width = std::clamp(size.width(), 0.0, area->width());
  const double height = std::clamp(size.height(), 0.0, area->height());
  // 1100 x 720 in a 1920 x 1040 area at (0, 40) lands at x 410, y 200.
  return QRectF(origin.x() + (area->width() - width) / 2, origin.y() + (area->height() - height) / 2, width, height);
}

WindowSizePersister::WindowSizePersister(std::shared_ptr<PreferenceStore> store, Window window, int debounceMs,
                                         QObject* parent)
    : QObject(parent), store_(std::move(store)), window_(std::move(window)) {
  timer_.setSingleShot(true);
  // A coarse timer may fire up to 5 % early.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(debounceMs);
  connect(&timer_, &QTimer::timeout, this, &WindowSizePersister::store);
}

// Starting a running timer restarts it, so a long drag ends in one write, a full interval after
// the last resize event.
void WindowSizePersister::onWindowResize() { timer_.start(); }

void WindowSizePersister::store() {
  try {
    if (!store_ || !window_.size) return;
    // Asked when the timer fires, not when the resize arrives, so the state matches the size read
    // below. A missing hook counts as a normal window.
    if (window_.isMaximised && window_.isMaximised()) return;
    if (window_.isFullScreen && window_.isFullScreen()) return;
    const QSizeF size = window_.size();
    store_->setDouble(window_keys::kWidth, size.width());
    store_->setDouble(window_keys::kHeight, size.height());
  } catch (...) {
    // Not keeping the size is harmless; the next start uses the last one.
  }
}

CloseConfirmation::CloseConfirmation(Hooks hooks, int farewellDelayMs, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), farewellDelayMs_(farewellDelayMs) {}

void CloseConfirmation::onWindowClose() {
  if (asking_) return;
  // With no screen or no way to ask, the window closes at once.
  if (!hooks_.hasScreen || !hooks_.hasScreen() || !hooks_.askToQuit) {
    if (hooks_.destroyWindow) hooks_.destroyWindow();
    return;
  }
  // Set before the hook runs, because an answer given from inside the call would otherwise be
  // dropped by answered().
  asking_ = true;
  try {
    hooks_.askToQuit([this](bool quit) { answered(quit); });
  } catch (...) {
    // Without this reset, each later close request would be ignored as if a question were still
    // open.
    asking_ = false;
    throw;
  }
}

void CloseConfirmation::answered(bool quit) {
  if (!asking_) return;  // a second answer to the same question
  asking_ = false;
  if (!quit) return;
  if (hooks_.hasScreen && hooks_.hasScreen() && hooks_.showClosingNotice) {
    hooks_.showClosingNotice();
    // With this object as context, the delayed call is dropped if the object is destroyed first.
    QTimer::singleShot(farewellDelayMs_, this, [this] {
      if (hooks_.destroyWindow) hooks_.destroyWindow();
    });
    return;
  }
  if (hooks_.destroyWindow) hooks_.destroyWindow();
}

}  // namespace kx

#include "moc_desktop_window_state.cpp"
