/*
 * Defines the player_guardians table, passing the guardian_player_id and child_player_id column
 * pair.
 */
#include "core/db/tables/player_guardians.h"

namespace kx::db {
KX_DEFINE_TABLE(PlayerGuardian, PlayerGuardiansCompanion, KX_PLAYER_GUARDIANS_COLUMNS, "player_guardians",
                {"guardian_player_id", "child_player_id"})
}  // namespace kx::db
