/*
 * Declares the friendship row and the integer codes its status column holds. A row has a
 * direction, from requesterId to addresseeId, and starts as pending through the column default.
 */
#pragma once
// Friendship links between two players: a request and its answer.
#include "core/db/table.h"

namespace kx::db {

// Both player references cascade, so deleting either player removes the link and no row is left
// pointing at a missing one.
#define KX_PLAYER_FRIENDS_COLUMNS(X)                                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                             \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",        \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                 \
  X(requesterId, "requester_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE") \
  X(addresseeId, "addressee_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE") \
  X(status, "status", INT, NOTNULL, "0", "")                                                           \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(PlayerFriend, PlayerFriendsCompanion, KX_PLAYER_FRIENDS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Codes of player_friends.status.
namespace FriendStatus {
// Has to stay equal to the default "0" of the status column, which an insert without a status
// receives.
inline constexpr int64_t pending = 0;
inline constexpr int64_t accepted = 1;
inline constexpr int64_t declined = 2;
}  // namespace FriendStatus

}  // namespace kx::db
