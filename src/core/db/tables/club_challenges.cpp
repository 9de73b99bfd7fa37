/*
 * Defines the club_challenges table, the parent of awards, images and trophies.
 */
#include "core/db/tables/club_challenges.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallenge, ClubChallengesCompanion, KX_CLUB_CHALLENGES_COLUMNS, "club_challenges")
}  // namespace kx::db
