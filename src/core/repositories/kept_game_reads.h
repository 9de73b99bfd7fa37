#pragma once
// The long game reads of the ladder screens, watched as usual, whose reads
// first look for what an earlier one kept and bring it up to date from the
// rows written since: each player's profile needs the whole ladder's games,
// and each showing of the season leaderboard every game.
#include <memory>

#include "core/db/kept_reads.h"
#include "core/repositories/award_games.h"
#include "core/repositories/season_games.h"

namespace kx {

// The totals with the games' shares they were summed from.
struct SeasonTally;

using KeptAwardGames = db::KeptReads<QString, AwardGameList>;
// One set of totals: the key is always 0.
using KeptSeasonTotals = db::KeptReads<int, std::shared_ptr<SeasonTally>>;

std::shared_ptr<db::Watch<AwardGameList>> watchAwardGamesForTournament(db::AppDatabase& db, const QString& tournamentId,
                                                                       std::shared_ptr<KeptAwardGames> kept);
std::shared_ptr<db::Watch<SeasonTotalList>> watchSeasonTotals(db::AppDatabase& db,
                                                              std::shared_ptr<KeptSeasonTotals> kept);

}  // namespace kx
