#pragma once
// The application's one window: restored size within the minimum, centred on
// the primary screen's work area, its size kept once resizing pauses, and a
// question before it closes.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/window/desktop_window_state.h"

namespace kx {
class PreferenceStore;
}

namespace kx::shell {

class DesktopWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DesktopWindow(std::shared_ptr<PreferenceStore> prefs, QWidget* parent = nullptr);
  ~DesktopWindow() override;

  // Sizes, centres, shows and focuses the window, then starts keeping its size.
  void initDesktopWindow();
  // The window's content (taken).
  void setContent(QWidget* content);

  CloseConfirmation& closeConfirmation() { return *close_; }
  WindowSizePersister* sizePersister() const { return persister_.get(); }
  // Tests replace how the window ends (default: close it and quit).
  void setDestroyHook(std::function<void()> destroy) { destroy_ = std::move(destroy); }
  bool destroyed() const { return destroyedFlag_; }

  // Shows the quit question on the root navigator; `answer` hears yes or no.
  static void askToQuit(QWidget* host, std::function<void(bool)> answer);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void destroyWindow();

  std::shared_ptr<PreferenceStore> prefs_;
  std::unique_ptr<CloseConfirmation> close_;
  std::unique_ptr<WindowSizePersister> persister_;
  std::function<void()> destroy_;
  bool allowClose_ = false;
  bool destroyedFlag_ = false;
};

}  // namespace kx::shell
