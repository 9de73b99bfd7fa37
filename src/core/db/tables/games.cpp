/*
 * Defines the games table from the column list in its header.
 */
#include "core/db/tables/games.h"

namespace kx::db {
KX_DEFINE_TABLE(Game, GamesCompanion, KX_GAMES_COLUMNS, "games")
}  // namespace kx::db
