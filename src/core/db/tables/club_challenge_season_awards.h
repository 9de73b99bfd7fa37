/*
 * Declares the stored season result of a player and the rank codes used to read it. The rank
 * column holds a plain integer; isPodiumRank separates the podium places from the rest.
 */
#pragma once
// One player's place and points in the final ranking of a season.
#include "core/db/table.h"

namespace kx::db {

// Deleting either the season or the player deletes the result. Rank and points both fall back to 0
// when a row is written without them.
#define KX_CLUB_CHALLENGE_SEASON_AWARDS_COLUMNS(X)                                                              \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",                 \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                          \
  X(seasonId, "season_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES club_challenge_seasons (id) ON DELETE CASCADE") \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")                \
  X(rank, "rank", INT, NOTNULL, "0", "")                                                                        \
  X(points, "points", INT, NOTNULL, "0", "")                                                                    \
  X(earnedAt, "earned_at", TS, NOTNULL, KX_NODEF, "")                                                           \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeSeasonAward, ClubChallengeSeasonAwardsCompanion, KX_CLUB_CHALLENGE_SEASON_AWARDS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Place 1 to 3 on the podium; 0 took part without a podium place.
namespace ClubChallengeSeasonRank {
// Equals the default of the rank column, so a row stored without a rank reads as participation,
// not as a place.
constexpr int64_t participation = 0;
constexpr int64_t gold = 1;
constexpr int64_t silver = 2;
constexpr int64_t bronze = 3;
}  // namespace ClubChallengeSeasonRank

// Tests the range instead of comparing with 0, so unexpected codes get no podium either: 3 is
// true, while 0, 4 and -1 are false.
inline bool isPodiumRank(int64_t rank) { return rank >= 1 && rank <= 3; }

}  // namespace kx::db
