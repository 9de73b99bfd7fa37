/*
 * Defines the tournament_players table, passing the tournament_id and player_id column pair.
 */
#include "core/db/tables/tournament_players.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentPlayer, TournamentPlayersCompanion, KX_TOURNAMENT_PLAYERS_COLUMNS, "tournament_players",
                {"tournament_id", "player_id"})
}  // namespace kx::db
