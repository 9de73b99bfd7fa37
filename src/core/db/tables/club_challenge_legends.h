#pragma once
// The legend title of a player, with the record at the moment it was reached.
#include "core/db/table.h"

namespace kx::db {

#define KX_CLUB_CHALLENGE_LEGENDS_COLUMNS(X)                                                     \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                       \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",  \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                           \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE") \
  X(storyKind, "story_kind", INT, NOTNULL, "2", "")                                              \
  X(challengeCount, "challenge_count", INT, NOTNULL, "0", "")                                    \
  X(points, "points", INT, NOTNULL, "0", "")                                                     \
  X(spanDays, "span_days", INT, NOTNULL, "0", "")                                                \
  X(earnedAt, "earned_at", TS, NOTNULL, KX_NODEF, "")                                            \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeLegend, ClubChallengeLegendsCompanion, KX_CLUB_CHALLENGE_LEGENDS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Which story tells a legend; 2, the default, and every unknown code tell the
// points story.
enum class LegendStory { SteadyPresence = 0, Mastery = 1, Points = 2 };

inline LegendStory legendStory(int64_t storyKind) {
  if (storyKind == 0) return LegendStory::SteadyPresence;
  if (storyKind == 1) return LegendStory::Mastery;
  return LegendStory::Points;
}

}  // namespace kx::db
