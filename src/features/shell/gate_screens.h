#pragma once
// The screens the authentication gate routes to, each made by a factory that
// the screen's owner installs at start-up.
//
//   kx::shell::GateScreens::global().setFactory(kx::shell::GateTarget::homeShell,
//       [](const kx::shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
//         return new HomeShell(ctx, parent);
//       });
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "features/shell/shell_context.h"

namespace kx::shell {

enum class GateTarget { login, setup, onboarding, roleChooser, homeShell, seniorHome, beamerHome };
inline constexpr int kGateTargetCount = 7;

// The screen's class name ("LoginScreen", "HomeShell", ...).
QString gateTargetName(GateTarget t);

using ScreenFactory = std::function<QWidget*(const ShellContext& ctx, QWidget* parent)>;

class GateScreens {
 public:
  GateScreens() = default;
  // The registry the running application's gate uses.
  static GateScreens& global();

  void setFactory(GateTarget t, ScreenFactory f);
  void resetFactory(GateTarget t);
  bool hasFactory(GateTarget t) const;
  // The screen from the installed factory, else an empty widget (tests route
  // through targets they do not look at); its object name is the target's name.
  QWidget* create(GateTarget t, const ShellContext& ctx, QWidget* parent = nullptr) const;

 private:
  std::array<ScreenFactory, kGateTargetCount> factories_{};
};

}  // namespace kx::shell
