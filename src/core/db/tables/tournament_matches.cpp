/*
 * Defines the tournament_matches table from the column list in its header.
 */
#include "core/db/tables/tournament_matches.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentMatch, TournamentMatchesCompanion, KX_TOURNAMENT_MATCHES_COLUMNS, "tournament_matches")
}  // namespace kx::db
