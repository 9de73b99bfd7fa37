/*
 * Defines the tournament_deadlines table from the column list in its header.
 */
#include "core/db/tables/tournament_deadlines.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentDeadline, TournamentDeadlinesCompanion, KX_TOURNAMENT_DEADLINES_COLUMNS,
                "tournament_deadlines")
}  // namespace kx::db
