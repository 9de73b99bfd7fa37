/*
 * Defines the club_challenge_trophies table, keyed by challenge, player and award together.
 */
#include "core/db/tables/club_challenge_trophies.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeTrophy, ClubChallengeTrophiesCompanion, KX_CLUB_CHALLENGE_TROPHIES_COLUMNS,
                "club_challenge_trophies", {"challenge_id", "player_id", "award_id"})
}  // namespace kx::db
