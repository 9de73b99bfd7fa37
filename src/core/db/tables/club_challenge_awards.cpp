/*
 * Defines the club_challenge_awards table from the column list in its header.
 */
#include "core/db/tables/club_challenge_awards.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeAward, ClubChallengeAwardsCompanion, KX_CLUB_CHALLENGE_AWARDS_COLUMNS,
                "club_challenge_awards")
}  // namespace kx::db
