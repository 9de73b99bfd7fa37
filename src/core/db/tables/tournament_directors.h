/*
 * Declares the link row that ties a user to a tournament.
 */
#pragma once
// Users who direct a tournament.
#include "core/db/table.h"

namespace kx::db {

// userId refers to users and not to players, so a director need not be a participant. Deleting the
// user or the tournament drops the link by cascade. The list has createdAt but no updatedAt.
#define KX_TOURNAMENT_DIRECTORS_COLUMNS(X)                                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(userId, "user_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES users (id) ON DELETE CASCADE")                   \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentDirector, TournamentDirectorsCompanion, KX_TOURNAMENT_DIRECTORS_COLUMNS)

}  // namespace kx::db
