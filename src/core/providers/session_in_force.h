#pragma once
// The user and player of the session in force at this moment, read from the
// session itself. The permission and player providers follow a session change
// only on the event loop; a rights check at a write must not lag behind.
#include <QString>
#include <memory>
#include <optional>

#include "core/db/tables/users.h"

namespace kx::providers {

class ProviderContainer;

// The signed-in user with his chosen session role (none: nobody signed in).
std::optional<db::User> userInForce(ProviderContainer& c);

// The player the signed-in user acts as: a ward he chose, else his own player.
// A chosen player who is not his ward (left from an earlier session) counts
// as not chosen.
std::optional<QString> playerIdInForce(ProviderContainer& c);

// The member's stores over the container's database check every write
// against userInForce from now on, while `store` lives (see member_rights.h).
void checkStoreWritesBySession(ProviderContainer& c, const std::shared_ptr<const void>& store);
template <class T>
std::shared_ptr<T> checkedBySession(ProviderContainer& c, std::shared_ptr<T> store) {
  checkStoreWritesBySession(c, store);
  return store;
}

}  // namespace kx::providers
