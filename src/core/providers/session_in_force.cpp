/*
 * Answers from the auth service, the session overrides and the database who is acting right now,
 * and ties store writes to that answer. Each call reads afresh and caches nothing.
 */
#include "core/providers/session_in_force.h"

#include "core/db/tables/player_guardians.h"
#include "core/providers/provider_container.h"
#include "core/providers/session_rules.h"
#include "core/repositories/member_rights.h"

namespace kx::providers {

std::optional<db::User> userInForce(ProviderContainer& c) {
  return effectiveUser(c.authServiceProvider().currentUser(), c.sessionRoleOverrideProvider().get());
}

std::optional<QString> playerIdInForce(ProviderContainer& c) {
  const auto user = c.authServiceProvider().currentUser();
  std::optional<QString> self = user ? user->playerId : std::nullopt;
  if (self && self->isEmpty()) self.reset();
  const auto ward = c.activePlayerOverrideProvider().get();
  if (!ward || ward->isEmpty() || ward == self) return self;
  if (!self) return std::nullopt;
  // The guardian link is queried on each call that gets this far, so with self p1 and ward p2 a
  // deleted link gives p1 again.
  const bool his = c.databaseProvider()
                       .selectFirst<db::PlayerGuardian>(
                           QStringLiteral("guardian_player_id = ? AND child_player_id = ?"), {*self, *ward})
                       .has_value();
  return his ? ward : self;
}

void checkStoreWritesBySession(ProviderContainer& c, const std::shared_ptr<const void>& store) {
  // Held weakly so that the actor callback does not keep the store alive; once the store is gone
  // the callback names no user.
  std::weak_ptr<const void> alive = store;
  setStoreActor(c.databaseProvider(), [&c, alive]() -> std::optional<db::User> {
    if (alive.expired()) return std::nullopt;
    return userInForce(c);
  });
}

}  // namespace kx::providers
