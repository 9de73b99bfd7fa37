/*
 * Defines the player_friends table, passing the requester_id and addressee_id column pair.
 */
#include "core/db/tables/player_friends.h"

namespace kx::db {
KX_DEFINE_TABLE(PlayerFriend, PlayerFriendsCompanion, KX_PLAYER_FRIENDS_COLUMNS, "player_friends",
                {"requester_id", "addressee_id"})
}  // namespace kx::db
