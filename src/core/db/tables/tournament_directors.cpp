/*
 * Defines the tournament_directors table, passing the tournament_id and user_id column pair.
 */
#include "core/db/tables/tournament_directors.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentDirector, TournamentDirectorsCompanion, KX_TOURNAMENT_DIRECTORS_COLUMNS,
                "tournament_directors", {"tournament_id", "user_id"})
}  // namespace kx::db
