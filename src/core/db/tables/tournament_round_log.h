/*
 * Declares the round log table from a single column list. KX_DECLARE_TABLE here and
 * KX_DEFINE_TABLE in the source file both take that list, so a column is added or changed in one
 * place.
 */
#pragma once
// The lines that describe how each round of a team tournament was drawn.
#include "core/db/table.h"

namespace kx::db {

// Each X entry gives the C++ member, SQL name, type, nullability, SQL default and constraint, in
// that order. Defaults are SQL text, which is why the organization id carries its own single
// quotes inside the string.
#define KX_TOURNAMENT_ROUND_LOG_COLUMNS(X)                                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(roundNo, "round_no", INT, NOTNULL, KX_NODEF, "")                                                         \
  X(seq, "seq", INT, NOTNULL, KX_NODEF, "")                                                                  \
  X(kind, "kind", INT, NOTNULL, "0", "")                                                                     \
  X(message, "message", TEXT, NOTNULL, KX_NODEF, "")                                                         \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentRoundLogData, TournamentRoundLogCompanion, KX_TOURNAMENT_ROUND_LOG_COLUMNS)

}  // namespace kx::db
