/*
 * Defines the tournament_phase_dates table, passing the tournament_id and phase column pair.
 */
#include "core/db/tables/tournament_phase_dates.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentPhaseDate, TournamentPhaseDatesCompanion, KX_TOURNAMENT_PHASE_DATES_COLUMNS,
                "tournament_phase_dates", {"tournament_id", "phase"})
}  // namespace kx::db
