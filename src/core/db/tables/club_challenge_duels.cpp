/*
 * Defines the club_challenge_duels table from its header's column list.
 */
#include "core/db/tables/club_challenge_duels.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeDuel, ClubChallengeDuelsCompanion, KX_CLUB_CHALLENGE_DUELS_COLUMNS, "club_challenge_duels")
}  // namespace kx::db
