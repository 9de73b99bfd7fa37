#pragma once
// Which screen the authentication gate shows, as plain functions over its
// inputs, so every rule can be checked without pixels.
#include <QString>
#include <optional>

#include "core/db/tables/users.h"

namespace kx::shell {

// The backend's answer to `has_admin_user`.
struct AdminProbe {
  enum class Kind { boolean, otherValue, failed, unreachable };
  Kind kind = Kind::failed;
  bool value = false;
  static AdminProbe answer(bool v) { return {Kind::boolean, v}; }
};

enum class AdminState { pending, yes, no, noValue, unreachable };

// The administrator check's result. Any failure or a non-boolean answer falls
// back to the local users count (none: the count failed). When the backend
// could not be reached and no local user is known, setup would risk a second
// administrator on a backend that may already have one: the result is
// `unreachable`, and the gate offers a retry instead.
AdminState resolveAdminCheck(const AdminProbe& probe, std::optional<int64_t> localUserCount);

enum class GateScreen {
  configMissing,
  loading,
  syncing,
  unreachable,
  login,
  setup,
  onboarding,
  beamerHome,
  seniorHome,
  roleChooser,
  homeShell,
};
QString gateScreenName(GateScreen s);

struct GateInputs {
  bool cloudEnabled = true;
  bool minDelayElapsed = false;
  bool authInitialized = false;
  std::optional<db::User> user;
  bool hasSession = false;
  AdminState admin = AdminState::pending;
  bool sessionRoleChosen = false;
  // The role of the user held by the permissions (chosen session role, else
  // the user's own); none when the permissions hold no user.
  std::optional<int64_t> effectiveRole;
};

GateScreen chooseGateScreen(const GateInputs& in);

}  // namespace kx::shell
