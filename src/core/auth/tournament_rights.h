#pragma once
// Who may create tournaments.
#include <optional>

#include "core/auth/action_offers.h"

namespace kx {

// Those with the write level for tournaments: admins, superadmins and
// directors unless theirs is lowered, and members given it.
inline bool mayCreate(const std::optional<db::User>& user) {
  return auth::offers(QStringLiteral("tournaments.create"), user);
}

}  // namespace kx
