#pragma once
// Who may create tournaments.
#include <optional>

namespace kx {

// Admins, superadmins and directors create tournaments.
inline bool mayCreate(std::optional<int> role) { return role && (*role == 1 || *role == 2 || *role == 3); }

}  // namespace kx
