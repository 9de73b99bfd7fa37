/*
 * Defines the club_challenge_team_achievements table, keyed by group_id with achievement_key, so a
 * repeated award conflicts.
 */
#include "core/db/tables/club_challenge_team_achievements.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeTeamAchievement, ClubChallengeTeamAchievementsCompanion,
                KX_CLUB_CHALLENGE_TEAM_ACHIEVEMENTS_COLUMNS, "club_challenge_team_achievements",
                {"group_id", "achievement_key"})
}  // namespace kx::db
