/*
 * Defines the club_challenge_season_awards table, keyed by season and player: one final place
 * each.
 */
#include "core/db/tables/club_challenge_season_awards.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeSeasonAward, ClubChallengeSeasonAwardsCompanion, KX_CLUB_CHALLENGE_SEASON_AWARDS_COLUMNS,
                "club_challenge_season_awards", {"season_id", "player_id"})
}  // namespace kx::db
