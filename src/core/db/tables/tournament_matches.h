/*
 * Keeps group and knock-out matches in one row type and gives the codes for the phase column.
 * groupNo, bracketSlot and leg are nullable, so a row can leave out what its phase does not use;
 * the column list does not tie them to the phase, so the code that writes a match has to keep them
 * consistent. Players, scores and winner are nullable too, which lets a match be stored before its
 * pairing or result is known.
 */
#pragma once
// Matches of a club championship: group stage and knock-out legs.
#include "core/db/table.h"

namespace kx::db {

// The three player references name no ON DELETE action, so with foreign keys enforced a player who
// appears in a match cannot simply be deleted, whereas deleting the tournament takes its matches
// along. winnerId is a column of its own and is not derived from the scores here.
#define KX_TOURNAMENT_MATCHES_COLUMNS(X)                                                                     \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(phase, "phase", INT, NOTNULL, KX_NODEF, "")                                                              \
  X(groupNo, "group_no", INT, NULLABLE, KX_NODEF, "")                                                        \
  X(bracketSlot, "bracket_slot", INT, NULLABLE, KX_NODEF, "")                                                \
  X(leg, "leg", INT, NULLABLE, KX_NODEF, "")                                                                 \
  X(playerAId, "player_a_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES players (id)")                           \
  X(playerBId, "player_b_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES players (id)")                           \
  X(scoreA, "score_a", INT, NULLABLE, KX_NODEF, "")                                                          \
  X(scoreB, "score_b", INT, NULLABLE, KX_NODEF, "")                                                          \
  X(winnerId, "winner_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES players (id)")                              \
  X(laneId, "lane_id", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(weather, "weather", TEXT, NULLABLE, KX_NODEF, "")                                                        \
  X(playedAt, "played_at", TS, NULLABLE, KX_NODEF, "")                                                       \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentMatch, TournamentMatchesCompanion, KX_TOURNAMENT_MATCHES_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Championship phases (tournament_matches.phase, tournament_phase_dates.phase).
namespace ChampionshipPhase {
// The numbers are stored in two tables, so renumbering them would change the meaning of existing
// rows.
inline constexpr int64_t groupStage = 0;
inline constexpr int64_t roundOf16 = 1;
inline constexpr int64_t quarterfinal = 2;
inline constexpr int64_t semifinal = 3;
// final is a keyword in C++ just in certain contexts, so it is allowed as a name here.
inline constexpr int64_t final = 4;
// Lies above final, so ordering by the phase number puts this match after it, and a test such as
// phase >= final includes both.
inline constexpr int64_t thirdPlace = 5;
}  // namespace ChampionshipPhase

}  // namespace kx::db
