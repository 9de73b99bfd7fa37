/*
 * Defines two tables: the match-date challenges and the date slots proposed for them.
 */
#include "core/db/tables/match_date_challenges.h"

namespace kx::db {
KX_DEFINE_TABLE(Challenge, ChallengesCompanion, KX_CHALLENGES_COLUMNS, "challenges")
KX_DEFINE_TABLE(ChallengeSlot, ChallengeSlotsCompanion, KX_CHALLENGE_SLOTS_COLUMNS, "challenge_slots")
}  // namespace kx::db
