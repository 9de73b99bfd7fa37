#pragma once
// Narrow reads of a ladder's games for the games tab: the count of its games,
// the rows its history shows (picked in SQLite), the new games of the badge
// and a player's games in a demotion interval. A long ladder holds tens of
// thousands of games, of which the tab shows a handful.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/repositories/games_repository.h"

namespace kx {

// A game the viewer has not seen yet: created after his last visit, between
// two other players (every game when there is no viewer).
bool isUnseenGame(const Timestamp& createdAt, const QString& challengerId, const QString& opponentId,
                  const Timestamp& lastSeen, const std::optional<QString>& viewerId);
// The latest games the history shows whatever their age.
inline constexpr int kLatestGamesShown = 3;

// The length of the tournament's full list of games (those with both player
// rows), and whether some game names a player row that is missing: only then
// do the reads below look up both players of each game.
struct GameListSize {
  int64_t count = 0;
  bool playersMissing = false;
};
GameListSize gameListSize(db::AppDatabase& db, const QString& tournamentId);
// The same, read again whenever a game or a player changes; the games tab,
// its banner and the badge read their rows again when it emits.
std::shared_ptr<db::Watch<GameListSize>> watchGameListSize(db::AppDatabase& db, const QString& tournamentId);

// Who looks at the history, and since when games count as recent.
struct HistoryViewer {
  Timestamp lastSeen;
  std::optional<QString> playerId;
  Timestamp cutoff;
};
struct PickedGame {
  GameWithPlayers game;
  bool isNew = false;
};
// The rows of the games tab, in the list's order: the latest three, the new
// ones, those played since the cutoff, then the first `extraOlder` of the
// others ("older" games).
struct GameHistoryPick {
  std::vector<PickedGame> shown;
  int64_t total = 0;
  int64_t olderCount = 0;
  int64_t olderShown = 0;
  bool hasMore() const { return olderShown < olderCount; }
};
GameHistoryPick pickGameHistory(db::AppDatabase& db, const QString& tournamentId, const GameListSize& size,
                                const HistoryViewer& viewer, int extraOlder);
// How many of the tournament's games are new to the viewer.
int countUnseenGames(db::AppDatabase& db, const QString& tournamentId, const GameListSize& size,
                     const Timestamp& lastSeen, const std::optional<QString>& viewerId);
// Whether the player played a game of the tournament at `from` .. `to` (both included).
bool playedBetween(db::AppDatabase& db, const QString& tournamentId, const GameListSize& size, const QString& playerId,
                   const Timestamp& from, const Timestamp& to);

// The full rows of these games with their players, in the order of `ids`;
// unknown ids and games without their player rows are left out.
std::vector<GameWithPlayers> gamesWithPlayersByIds(db::AppDatabase& db, const QStringList& ids);
// One player's games in a tournament, in the order of the tournament's list.
std::vector<GameWithPlayers> playerGamesInTournament(db::AppDatabase& db, const QString& tournamentId,
                                                     const QString& playerId);

}  // namespace kx
