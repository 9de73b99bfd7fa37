#pragma once
// Pairings of the rounds of a team tournament, byes included.
#include "core/db/table.h"

namespace kx::db {

#define KX_TOURNAMENT_ROUND_MATCHES_COLUMNS(X)                                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(roundNo, "round_no", INT, NOTNULL, KX_NODEF, "")                                                         \
  X(bracket, "bracket", INT, NOTNULL, "0", "")                                                               \
  X(teamAId, "team_a_id", TEXT, NULLABLE, KX_NODEF, "")                                                      \
  X(teamBId, "team_b_id", TEXT, NULLABLE, KX_NODEF, "")                                                      \
  X(scoreA, "score_a", INT, NULLABLE, KX_NODEF, "")                                                          \
  X(scoreB, "score_b", INT, NULLABLE, KX_NODEF, "")                                                          \
  X(winnerTeamId, "winner_team_id", TEXT, NULLABLE, KX_NODEF, "")                                            \
  X(laneId, "lane_id", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(weather, "weather", TEXT, NULLABLE, KX_NODEF, "")                                                        \
  X(playedAt, "played_at", TS, NULLABLE, KX_NODEF, "")                                                       \
  X(timerStartedAt, "timer_started_at", TS, NULLABLE, KX_NODEF, "")                                          \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentRoundMatch, TournamentRoundMatchesCompanion, KX_TOURNAMENT_ROUND_MATCHES_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// A bye is decided at the draw: points to win (13 when the tournament sets
// none) against half of one more, rounded down: 13:7, 11:6.
struct ByeScore {
  int64_t scoreA;
  int64_t scoreB;
};
inline ByeScore byeScore(std::optional<int64_t> pointsToWin) {
  const int64_t pw = pointsToWin.value_or(13);
  return {pw, (pw + 1) / 2};
}

// The sub-tournaments and poules 1..26 show as the letters A..Z, higher
// numbers as "#" and the number.
inline QString bracketLetter(int64_t bracket) {
  if (bracket >= 1 && bracket <= 26) return QString(QChar(char16_t(u'A' + (bracket - 1))));
  return QStringLiteral("#") + QString::number(bracket);
}

}  // namespace kx::db
