/*
 * Defines the club_challenge_seasons table from its header's column list, without key columns.
 */
#include "core/db/tables/club_challenge_seasons.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeSeason, ClubChallengeSeasonsCompanion, KX_CLUB_CHALLENGE_SEASONS_COLUMNS,
                "club_challenge_seasons")
}  // namespace kx::db
