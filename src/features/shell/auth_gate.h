#pragma once
// The root view's first screen: decides on every change of the signed-in
// state which screen the user sees, and cross-fades to it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "features/shell/gate_rules.h"
#include "features/shell/gate_screens.h"
#include "features/shell/shell_context.h"

namespace kx::nav {
class CrossFadeSwitcher;
}

namespace kx::shell {

// Where the administrator check asks: the backend procedure (none without a
// backend) and the local users count (none when it fails).
struct AdminCheckSource {
  std::function<void(std::function<void(AdminProbe)> done)> callHasAdminUser;
  std::function<std::optional<int64_t>()> localUserCount;
};

class AuthGate : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinDelayMs = 600;
  // The program's launch, in QElapsedTimer::msecsSinceReference() terms: the
  // first gate made after it counts the loading screen's least time from
  // there, so that the start-up work before the first screen is part of
  // the wait instead of coming on top of it. Taken by that gate.
  static void markLaunch(qint64 msecsSinceReference);

  // `cloudEnabled` and `missingKeys` default to the build's sync configuration.
  AuthGate(ShellContext ctx, AdminCheckSource admin, const GateScreens& screens = GateScreens::global(),
           QWidget* parent = nullptr);
  ~AuthGate() override;

  GateScreen currentScreen() const { return current_; }
  QWidget* currentWidget() const;
  AdminState adminState() const { return admin_; }
  // Runs the administrator check again (after the backend could not be reached).
  void retryAdminCheck();

 signals:
  void screenChanged(kx::shell::GateScreen screen);

 private:
  void startAdminCheck();
  void onAuthChanged();
  void scheduleRebuild();
  void rebuild();
  QWidget* build(GateScreen s);

  ShellContext ctx_;
  AdminCheckSource source_;
  const GateScreens& screens_;
  nav::CrossFadeSwitcher* switcher_;
  AdminState admin_ = AdminState::pending;
  bool minDelayElapsed_ = false;
  bool rebuildQueued_ = false;
  GateScreen current_ = GateScreen::loading;
  bool hasScreen_ = false;
  int checkRun_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::shell
