/*
 * Defines the club_challenge_legends table, keyed by player_id: one legend per player.
 */
#include "core/db/tables/club_challenge_legends.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeLegend, ClubChallengeLegendsCompanion, KX_CLUB_CHALLENGE_LEGENDS_COLUMNS,
                "club_challenge_legends", {"player_id"})
}  // namespace kx::db
