/*
 * Declares the row for one deadline of a tournament, keeping the due time apart from the time it
 * was processed.
 */
#pragma once
// Demotion deadlines of a pyramid ladder.
#include "core/db/table.h"

namespace kx::db {

// processedAt is nullable without a default, so it stays NULL until a value is written, while
// deadlineAt must be given at insert. position_history holds its deadline_id without a foreign
// key, so removing a deadline leaves those history rows untouched.
#define KX_TOURNAMENT_DEADLINES_COLUMNS(X)                                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(deadlineAt, "deadline_at", TS, NOTNULL, KX_NODEF, "")                                                    \
  X(processedAt, "processed_at", TS, NULLABLE, KX_NODEF, "")                                                 \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentDeadline, TournamentDeadlinesCompanion, KX_TOURNAMENT_DEADLINES_COLUMNS)

}  // namespace kx::db
