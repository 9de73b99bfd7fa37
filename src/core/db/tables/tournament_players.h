/*
 * Declares the entry of a player in a tournament, combining the ladder seat with registration
 * data. Start and current seat are separate columns, so a move can update the current one and
 * leave the starting seat on record. A seat is given both as a position and as row and slot, so
 * code that moves a participant has to keep the three values in step; position_history stores the
 * same three before and after a change.
 */
#pragma once
// Participants of a tournament: ladder seat, group, team and registration.
#include "core/db/table.h"

namespace kx::db {

// ON DELETE RESTRICT refuses to delete a player who has an entry, while deleting the tournament
// removes its entries. The two position columns have no default and must be supplied; rows and
// slots fall back to 1, so an insert that omits them describes row 1, slot 1 whatever the position
// is. feePaid defaults to 0, whereas present and waitlisted stay NULL until set, which keeps "not
// recorded" apart from false. teamId and registeredBy have no REFERENCES clause, so the database
// does not check them.
#define KX_TOURNAMENT_PLAYERS_COLUMNS(X)                                                                     \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE RESTRICT")            \
  X(startPosition, "start_position", INT, NOTNULL, KX_NODEF, "")                                             \
  X(currentPosition, "current_position", INT, NOTNULL, KX_NODEF, "")                                         \
  X(startRow, "start_row", INT, NOTNULL, "1", "")                                                            \
  X(startSlot, "start_slot", INT, NOTNULL, "1", "")                                                          \
  X(currentRow, "current_row", INT, NOTNULL, "1", "")                                                        \
  X(currentSlot, "current_slot", INT, NOTNULL, "1", "")                                                      \
  X(groupNo, "group_no", INT, NULLABLE, KX_NODEF, "")                                                        \
  X(teamId, "team_id", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(feePaid, "fee_paid", BOOL, NULLABLE, "0", "")                                                            \
  X(registeredAt, "registered_at", TS, NULLABLE, KX_NODEF, "")                                               \
  X(registeredTeam, "registered_team", TEXT, NULLABLE, KX_NODEF, "")                                         \
  X(registeredBy, "registered_by", TEXT, NULLABLE, KX_NODEF, "")                                             \
  X(registrationNote, "registration_note", TEXT, NULLABLE, KX_NODEF, "")                                     \
  X(present, "present", BOOL, NULLABLE, KX_NODEF, "")                                                        \
  X(waitlisted, "waitlisted", BOOL, NULLABLE, KX_NODEF, "")                                                  \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentPlayer, TournamentPlayersCompanion, KX_TOURNAMENT_PLAYERS_COLUMNS)

}  // namespace kx::db
