#pragma once
// Seat changes of ladder participants, caused by games or demotions.
#include "core/db/table.h"

namespace kx::db {

#define KX_POSITION_HISTORY_COLUMNS(X)                                                                       \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE RESTRICT")            \
  X(cause, "cause", TEXT, NOTNULL, KX_NODEF, "")                                                             \
  X(comment, "comment", TEXT, NOTNULL, KX_NODEF, "")                                                         \
  X(positionBefore, "position_before", INT, NOTNULL, KX_NODEF, "")                                           \
  X(positionAfter, "position_after", INT, NOTNULL, KX_NODEF, "")                                             \
  X(rowBefore, "row_before", INT, NOTNULL, KX_NODEF, "")                                                     \
  X(rowAfter, "row_after", INT, NOTNULL, KX_NODEF, "")                                                       \
  X(slotBefore, "slot_before", INT, NOTNULL, KX_NODEF, "")                                                   \
  X(slotAfter, "slot_after", INT, NOTNULL, KX_NODEF, "")                                                     \
  X(gameId, "game_id", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(deadlineId, "deadline_id", TEXT, NULLABLE, KX_NODEF, "")                                                 \
  X(changedAt, "changed_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(PositionChange, PositionHistoryCompanion, KX_POSITION_HISTORY_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Causes of a seat change.
inline constexpr const char* kCauseGame = "game";
inline constexpr const char* kCauseDemotion = "demotion";

// The German comments of the rows. Names are display names; a player who
// cannot be found gives the empty text.
// A player of the game, seen from that player: the other's name, own score first.
inline QString gamePlayerComment(const QString& otherName, int64_t ownScore, int64_t otherScore, bool won) {
  return QStringLiteral("Spiel gegen ") + otherName + QStringLiteral(" (") + QString::number(ownScore) +
         QLatin1Char(':') + QString::number(otherScore) + QStringLiteral(") — ") +
         (won ? QStringLiteral("gewonnen") : QStringLiteral("verloren"));
}
// Any other participant the game moved.
inline QString movedByGameComment(const QString& challengerName, const QString& opponentName) {
  return QStringLiteral("Platzierung verschoben durch das Spiel ") + challengerName + QStringLiteral(" gegen ") +
         opponentName;
}
// A participant whose row number grew at a deadline, and any other who moved then.
inline constexpr const char* kDemotionComment = "Abstieg um eine Reihe — kein Spiel bis zur Deadline-Frist";
inline constexpr const char* kMovedByDeadlineComment = "Platzierung durch Deadline verschoben";

}  // namespace kx::db
