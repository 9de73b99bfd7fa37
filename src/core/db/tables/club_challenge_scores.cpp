/*
 * Defines the club_challenge_scores table, keyed by challenge and player: one score each.
 */
#include "core/db/tables/club_challenge_scores.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeScore, ClubChallengeScoresCompanion, KX_CLUB_CHALLENGE_SCORES_COLUMNS,
                "club_challenge_scores", {"challenge_id", "player_id"})
}  // namespace kx::db
