#pragma once
// The screens the authentication gate routes to, each made by a factory that
// the screen's owner installs at start-up. Until one is installed, the gate
// shows a placeholder naming the screen and saying it is not available yet.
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
  // Back to the placeholder.
  void resetFactory(GateTarget t);
  bool hasFactory(GateTarget t) const;
  // The screen from the installed factory, else the placeholder; the
  // widget's object name is the target's name.
  QWidget* create(GateTarget t, const ShellContext& ctx, QWidget* parent = nullptr) const;

 private:
  std::array<ScreenFactory, kGateTargetCount> factories_{};
};

// A centred title and the line that the screen is not available yet.
class PlaceholderScreen : public QWidget {
  Q_OBJECT
 public:
  PlaceholderScreen(const QString& screenName, const QString& title, QWidget* parent = nullptr);
  const QString& screenName() const { return screenName_; }

 private:
  QString screenName_;
};

}  // namespace kx::shell
