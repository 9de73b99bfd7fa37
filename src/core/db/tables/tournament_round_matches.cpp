/*
 * Hands the pairing columns to the table macro under the name tournament_round_matches.
 */
#include "core/db/tables/tournament_round_matches.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentRoundMatch, TournamentRoundMatchesCompanion, KX_TOURNAMENT_ROUND_MATCHES_COLUMNS,
                "tournament_round_matches")
}  // namespace kx::db
