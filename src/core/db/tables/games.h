/*
 * Declares the record of a played ladder game from one column list, shared with the table
 * definition. A row keeps the result together with both players' positions before and after it, so
 * the effect of the game can be read later without replaying the ladder.
 */
#pragma once
// Challenge games of the pyramid and bag-tag ladders.
#include "core/db/table.h"

namespace kx::db {

// The player references have no ON DELETE rule, so with foreign keys enforced a player who appears
// in a game cannot be deleted; deleting the tournament removes its games. Scores and the four pos
// columns have neither a default nor null, so the writer must supply them. winnerId is stored on
// its own and must be kept in step with the scores. The row and slot columns exist only for the
// state before the game and may be null. venueId and laneId carry no foreign key, so they can name
// something that is gone.
#define KX_GAMES_COLUMNS(X)                                                                                  \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(playedAt, "played_at", TS, NOTNULL, KX_NODEF, "")                                                        \
  X(challengerId, "challenger_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id)")                       \
  X(opponentId, "opponent_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id)")                           \
  X(scoreChallenger, "score_challenger", INT, NOTNULL, KX_NODEF, "")                                         \
  X(scoreOpponent, "score_opponent", INT, NOTNULL, KX_NODEF, "")                                             \
  X(winnerId, "winner_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id)")                               \
  X(posChallengerBefore, "pos_challenger_before", INT, NOTNULL, KX_NODEF, "")                                \
  X(posOpponentBefore, "pos_opponent_before", INT, NOTNULL, KX_NODEF, "")                                    \
  X(posChallengerAfter, "pos_challenger_after", INT, NOTNULL, KX_NODEF, "")                                  \
  X(posOpponentAfter, "pos_opponent_after", INT, NOTNULL, KX_NODEF, "")                                      \
  X(rowChallengerBefore, "row_challenger_before", INT, NULLABLE, KX_NODEF, "")                               \
  X(slotChallengerBefore, "slot_challenger_before", INT, NULLABLE, KX_NODEF, "")                             \
  X(rowOpponentBefore, "row_opponent_before", INT, NULLABLE, KX_NODEF, "")                                   \
  X(slotOpponentBefore, "slot_opponent_before", INT, NULLABLE, KX_NODEF, "")                                 \
  X(notes, "notes", TEXT, NULLABLE, KX_NODEF, "")                                                            \
  X(venueId, "venue_id", TEXT, NULLABLE, KX_NODEF, "")                                                       \
  X(laneId, "lane_id", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(weather, "weather", TEXT, NULLABLE, KX_NODEF, "")                                                        \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Game, GamesCompanion, KX_GAMES_COLUMNS)

}  // namespace kx::db
