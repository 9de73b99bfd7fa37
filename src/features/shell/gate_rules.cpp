/*
 * Turns the gate's inputs into one screen, without widgets or stored state. resolveAdminCheck
 * first reduces the backend's answer and the local users count to an AdminState; chooseGateScreen
 * then takes that state along with the session and user data. Its conditions run from the most
 * general to the most specific, and the first match wins, so their order is part of the rules.
 */
#include "features/shell/gate_rules.h"

#include "core/auth/permissions.h"

namespace kx::shell {

// With a local count of 0, a failed probe gives `no`, but an unreachable backend gives
// `unreachable`. A clear boolean wins over any count.
AdminState resolveAdminCheck(const AdminProbe& probe, std::optional<int64_t> localUserCount) {
  if (probe.kind == AdminProbe::Kind::boolean) return probe.value ? AdminState::yes : AdminState::no;
  if (probe.kind == AdminProbe::Kind::unreachable)
    return localUserCount && *localUserCount > 0 ? AdminState::yes : AdminState::unreachable;
  if (!localUserCount) return AdminState::noValue;
  return *localUserCount > 0 ? AdminState::yes : AdminState::no;
}

QString gateScreenName(GateScreen s) {
  switch (s) {
    case GateScreen::configMissing: return QStringLiteral("CloudConfigMissingScreen");
    case GateScreen::loading: return QStringLiteral("LoadingScreen");
    case GateScreen::syncing: return QStringLiteral("SyncingScreen");
    case GateScreen::unreachable: return QStringLiteral("BackendUnreachableScreen");
    case GateScreen::login: return QStringLiteral("LoginScreen");
    case GateScreen::setup: return QStringLiteral("SetupScreen");
    case GateScreen::onboarding: return QStringLiteral("OnboardingScreen");
    case GateScreen::beamerHome: return QStringLiteral("BeamerHomeScreen");
    case GateScreen::seniorHome: return QStringLiteral("SeniorHomeScreen");
    case GateScreen::roleChooser: return QStringLiteral("RoleChooserScreen");
    case GateScreen::homeShell: return QStringLiteral("HomeShell");
  }
  return {};
}

GateScreen chooseGateScreen(const GateInputs& in) {
  if (!in.cloudEnabled) return GateScreen::configMissing;
  if (!in.minDelayElapsed || !in.authInitialized) return GateScreen::loading;
  if (!in.user) {
    // A session without a user row is still waiting for its data, so the administrator state is
    // not consulted.
    if (in.hasSession) return GateScreen::syncing;
    switch (in.admin) {
      case AdminState::yes: return GateScreen::login;
      case AdminState::no: return GateScreen::setup;
      case AdminState::unreachable: return GateScreen::unreachable;
      case AdminState::pending:
      case AdminState::noValue: return GateScreen::loading;
    }
    return GateScreen::loading;
  }
  const db::User& u = *in.user;
  if (!u.organizationId || u.organizationId->isEmpty()) return GateScreen::onboarding;
  // The user's own role is tested before the chooser, so roles 5 and 6 go straight to their homes.
  // The same numbers are tested again below for the effective role, which a choice of session role
  // can change.
  if (u.role == 5) return GateScreen::beamerHome;
  if (u.role == 6) return GateScreen::seniorHome;
  if (auth::sessionRolesFor(int(u.role)).size() > 1 && !in.sessionRoleChosen) return GateScreen::roleChooser;
  if (in.effectiveRole == 5) return GateScreen::beamerHome;
  if (in.effectiveRole == 6) return GateScreen::seniorHome;
  // An absent effective role equals neither 5 nor 6 and therefore ends here too.
  return GateScreen::homeShell;
}

}  // namespace kx::shell
