/*
 * Defines the club_challenge_attempts table from its header's column list, without key columns.
 */
#include "core/db/tables/club_challenge_attempts.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeAttempt, ClubChallengeAttemptsCompanion, KX_CLUB_CHALLENGE_ATTEMPTS_COLUMNS,
                "club_challenge_attempts")
}  // namespace kx::db
