#pragma once
// The long game reads of the ladder screens, watched as usual, whose reads
// first look for what an earlier one kept of unchanged data: each player's
// profile needs the whole ladder's games, and each showing of the season
// leaderboard the club's.
#include <memory>

#include "core/db/kept_reads.h"
#include "core/repositories/award_games.h"
#include "core/repositories/season_games.h"

namespace kx {

using KeptAwardGames = db::KeptReads<QString, std::vector<AwardGame>>;
using KeptSeasonTotals = db::KeptReads<QString, std::vector<SeasonTotal>>;

std::shared_ptr<db::Watch<std::vector<AwardGame>>> watchAwardGamesForTournament(db::AppDatabase& db,
                                                                                const QString& tournamentId,
                                                                                std::shared_ptr<KeptAwardGames> kept);
std::shared_ptr<db::Watch<std::vector<SeasonTotal>>> watchSeasonTotals(db::AppDatabase& db,
                                                                       const QString& organizationId,
                                                                       std::shared_ptr<KeptSeasonTotals> kept);

}  // namespace kx
