#pragma once
// What the season leaderboard counts, summed per player and calendar year
// while the games are read: a club's whole history is tens of thousands of
// games, and a year shows a few thousand players at most.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/repositories/games_repository.h"
#include "core/util/shared_list.h"

namespace kx {

// One player's sums over the counted games of one local calendar year.
struct SeasonTotal {
  int localYear = 0;
  std::shared_ptr<const db::Player> player;
  int games = 0;
  int wins = 0;
  int64_t pointsFor = 0;
  int64_t pointsAgainst = 0;
};

using SeasonTotalList = SharedList<SeasonTotal>;

// Adds games newest first (the order of GamesRepository::watchAllWithPlayers);
// the totals come out in the order their player first shows in a year's
// games, challenger before opponent, which is how ties are ranked. One
// player object per player.
class SeasonSums {
 public:
  void add(int localYear, const std::shared_ptr<const db::Player>& challenger,
           const std::shared_ptr<const db::Player>& opponent, bool challengerWon, int64_t scoreChallenger,
           int64_t scoreOpponent);
  std::vector<SeasonTotal> take() { return std::move(totals_); }

 private:
  size_t of(int year, const std::shared_ptr<const db::Player>& p);
  std::vector<SeasonTotal> totals_;
  QHash<std::pair<const db::Player*, int>, size_t> at_;
};

// Every recorded game, of any tournament or organisation, summed; a game
// whose player row is missing is left out, as in the all-games list. The
// year is the local one of the instant played.
std::vector<SeasonTotal> seasonTotals(db::AppDatabase& db);
// Full game rows, newest first, summed alike (one player object per id).
std::vector<SeasonTotal> seasonTotalsOf(const std::vector<const GameWithPlayers*>& newestFirst);
// The same, read again whenever a game or a player changes.
std::shared_ptr<db::Watch<SeasonTotalList>> watchSeasonTotals(db::AppDatabase& db);

}  // namespace kx
