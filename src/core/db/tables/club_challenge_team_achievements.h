/*
 * Declares the stored achievements of player groups and the list of known achievement keys. The
 * table column takes any text, so the list is a reference for callers and not a constraint on the
 * rows.
 */
#pragma once
// An achievement a player group has earned together, at most once per key.
#include "core/db/table.h"

namespace kx::db {

// challengeId and seasonId carry no foreign key, so an achievement outlives the challenge or
// season it names and a lookup by these ids may find nothing. Only deleting the group or the
// organisation cascades to the row.
#define KX_CLUB_CHALLENGE_TEAM_ACHIEVEMENTS_COLUMNS(X)                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                           \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",      \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                               \
  X(groupId, "group_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES player_groups (id) ON DELETE CASCADE") \
  X(achievementKey, "achievement_key", TEXT, NOTNULL, KX_NODEF, "")                                  \
  X(challengeId, "challenge_id", TEXT, NULLABLE, KX_NODEF, "")                                       \
  X(seasonId, "season_id", TEXT, NULLABLE, KX_NODEF, "")                                             \
  X(memberCount, "member_count", INT, NOTNULL, "0", "")                                              \
  X(points, "points", INT, NOTNULL, "0", "")                                                         \
  X(earnedAt, "earned_at", TS, NOTNULL, KX_NODEF, "")                                                \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeTeamAchievement, ClubChallengeTeamAchievementsCompanion,
                 KX_CLUB_CHALLENGE_TEAM_ACHIEVEMENTS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// The returned reference stays valid until the program ends, so callers need no copy.
inline const QStringList& clubChallengeTeamAchievementKeys() {
  // Built once on the first call; C++ guards this initialisation against concurrent first calls.
  // The keys are in alphabetical order.
  static const QStringList keys = {QStringLiteral("team_mehrfachsieg"), QStringLiteral("team_punktewall"),
                                   QStringLiteral("team_teamsieg"), QStringLiteral("team_vollzaehlig")};
  return keys;
}

}  // namespace kx::db
