#pragma once
// The games of every tournament as the season leaderboard reads them: when,
// where, who and the score, without the rest of the row. A club's whole
// history is tens of thousands of games.
#include <QString>
#include <memory>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/util/timestamp.h"

namespace kx {

struct SeasonGame {
  Timestamp playedAt;
  QString organizationId;
  QString tournamentId;
  QString challengerId;
  QString opponentId;
  QString winnerId;
  int64_t scoreChallenger = 0;
  int64_t scoreOpponent = 0;
  std::shared_ptr<const db::Player> challenger;
  std::shared_ptr<const db::Player> opponent;
};

// Newest first, in the order of GamesRepository::watchAllWithPlayers; games
// whose player row is missing are left out, as there.
std::vector<SeasonGame> seasonGamesOfAllTournaments(db::AppDatabase& db);
// The same list, read again whenever a game or a player changes.
std::shared_ptr<db::Watch<std::vector<SeasonGame>>> watchSeasonGames(db::AppDatabase& db);

}  // namespace kx
