/*
 * Declares a row that gives one phase of one tournament a start and an end time.
 */
#pragma once
// Planned periods of the phases of a club championship.
#include "core/db/table.h"

namespace kx::db {

// phase holds the ChampionshipPhase codes from tournament_matches.h, so 3 is the semifinal.
// startAt and endAt are nullable independently of each other, so a reader has to cope with a
// period that lacks its start, its end or both.
#define KX_TOURNAMENT_PHASE_DATES_COLUMNS(X)                                                                 \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(phase, "phase", INT, NOTNULL, KX_NODEF, "")                                                              \
  X(startAt, "start_at", TS, NULLABLE, KX_NODEF, "")                                                         \
  X(endAt, "end_at", TS, NULLABLE, KX_NODEF, "")                                                             \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentPhaseDate, TournamentPhaseDatesCompanion, KX_TOURNAMENT_PHASE_DATES_COLUMNS)

}  // namespace kx::db
