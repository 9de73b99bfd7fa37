#pragma once
// The games that count for the season leaderboard as it reads them: when,
// who and the score, without the rest of the row. A club's whole history is
// tens of thousands of games.
#include <QString>
#include <memory>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/util/timestamp.h"

namespace kx {

struct SeasonGame {
  int localYear = 0;  // the calendar year of the time played, in the local zone
  bool challengerWon = false;
  int64_t scoreChallenger = 0;
  int64_t scoreOpponent = 0;
  // Shared among all games of a player.
  std::shared_ptr<const db::Player> challenger;
  std::shared_ptr<const db::Player> opponent;
};

// The games of the organisation (every one when `organizationId` is empty)
// in tournaments that are neither test tournaments nor in the trash; newest
// first, in the order of GamesRepository::watchAllWithPlayers. Games whose
// player row is missing are left out, as there.
std::vector<SeasonGame> seasonGames(db::AppDatabase& db, const QString& organizationId);
// The same list, read again whenever a game, a player or a tournament changes.
std::shared_ptr<db::Watch<std::vector<SeasonGame>>> watchSeasonGames(db::AppDatabase& db,
                                                                     const QString& organizationId);

}  // namespace kx
