#pragma once
// The reads of a tournament's games that the award rules need, narrower
// than the full game lists: a long ladder's full rows cost far more to read
// (and to copy) than the awards use.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/repositories/games_repository.h"
#include "core/util/shared_list.h"

namespace kx {

// What the award rules read of a game.
struct AwardGame {
  QString id;
  QString challengerId;
  QString winnerId;
  int64_t scoreChallenger = 0;
  int64_t scoreOpponent = 0;
  std::optional<QString> weather;
  std::shared_ptr<const db::Player> challenger;
  std::shared_ptr<const db::Player> opponent;
  int64_t rowid = 0;
};

// The award form of a tournament's games, shared by the screens that read it.
using AwardGameList = SharedList<AwardGame>;

// The games in the order of GamesRepository::getForTournament with both
// players' rows. Games whose player row is missing are left out, as in the
// full list.
std::vector<AwardGame> awardGamesForTournament(db::AppDatabase& db, const QString& tournamentId);
// The same list, read again whenever a game or a player changes.
std::shared_ptr<db::Watch<AwardGameList>> watchAwardGamesForTournament(db::AppDatabase& db,
                                                                       const QString& tournamentId);
int64_t countGamesForTournament(db::AppDatabase& db, const QString& tournamentId);
// One game in its award form with its place in the tournament's list (none
// when it or one of its player rows is missing).
struct PlacedAwardGame {
  size_t index = 0;
  AwardGame game;
};
std::optional<PlacedAwardGame> awardGameInList(db::AppDatabase& db, const QString& tournamentId, const QString& gameId);

}  // namespace kx
