/*
 * Hands the header's column list to the table macro under the name tournament_round_log.
 */
#include "core/db/tables/tournament_round_log.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentRoundLogData, TournamentRoundLogCompanion, KX_TOURNAMENT_ROUND_LOG_COLUMNS,
                "tournament_round_log")
}  // namespace kx::db
