/*
 * Keeps one replaceable factory per gate target and builds screens from them on demand. Installing
 * or resetting a factory affects later create calls, not widgets already made.
 */
#include "features/shell/gate_screens.h"

namespace kx::shell {

QString gateTargetName(GateTarget t) {
  switch (t) {
    case GateTarget::login: return QStringLiteral("LoginScreen");
    case GateTarget::setup: return QStringLiteral("SetupScreen");
    case GateTarget::onboarding: return QStringLiteral("OnboardingScreen");
    case GateTarget::roleChooser: return QStringLiteral("RoleChooserScreen");
    case GateTarget::homeShell: return QStringLiteral("HomeShell");
    case GateTarget::seniorHome: return QStringLiteral("SeniorHomeScreen");
    case GateTarget::beamerHome: return QStringLiteral("BeamerHomeScreen");
  }
  return {};
}

GateScreens& GateScreens::global() {
  static GateScreens registry;
  return registry;
}

// The enum value is the array index: seven targets use 0 to 6, so a new target also needs a larger
// kGateTargetCount.
void GateScreens::setFactory(GateTarget t, ScreenFactory f) { factories_[size_t(t)] = std::move(f); }
void GateScreens::resetFactory(GateTarget t) { factories_[size_t(t)] = nullptr; }
bool GateScreens::hasFactory(GateTarget t) const { return bool(factories_[size_t(t)]); }

QWidget* GateScreens::create(GateTarget t, const ShellContext& ctx, QWidget* parent) const {
  QWidget* w = nullptr;
  if (const auto& f = factories_[size_t(t)]) w = f(ctx, parent);
  // A missing factory and one that returns null both end in a plain widget, so callers get a
  // widget either way. A name the factory has set is kept.
  if (!w) w = new QWidget(parent);
  if (w->objectName().isEmpty()) w->setObjectName(gateTargetName(t));
  return w;
}

}  // namespace kx::shell
