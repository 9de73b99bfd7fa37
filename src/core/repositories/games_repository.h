#pragma once
// Ladder games (pyramid and bag tag): recording with seat moves, history and
// notices, and the watched game lists.
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/games.h"
#include "core/db/tables/players.h"
#include "core/repositories/position_history_repository.h"

namespace kx {

// A game with the rows of both its players. Lists share one immutable row
// per player among all of that player's games.
struct GameWithPlayers {
  db::Game game;
  std::shared_ptr<const db::Player> challenger;
  std::shared_ptr<const db::Player> opponent;
};

struct RecordGameArgs {
  QString tournamentId;
  QString challengerId;
  QString opponentId;
  int64_t scoreChallenger = 0;
  int64_t scoreOpponent = 0;
  Timestamp playedAt;
  std::optional<QString> venueId;
  std::optional<QString> laneId;
  std::optional<QString> notes;
  std::optional<QString> weather;
  std::optional<QString> enteredByPlayerId;
};

class GamesRepository {
 public:
  explicit GamesRepository(db::AppDatabase& db) : db_(db) {}

  // Valid ladder score for a target: both >= 0, different, winner on target.
  static bool isValidScore(int64_t a, int64_t b, int64_t target);

  QString recordGame(const RecordGameArgs& args);
  void _recomputePositions(const QString& tournamentId, const Timestamp& now);
  void clearHistory(const QString& tournamentId);

  std::vector<GameWithPlayers> getForTournament(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<GameWithPlayers>>> watchForTournament(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<GameWithPlayers>>> watchAllWithPlayers();
  std::shared_ptr<db::Watch<std::vector<GameWithPlayers>>> watchForPlayer(const QString& playerId,
                                                                          const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<GameWithPlayers>>> watchHeadToHead(const QString& a, const QString& b);
  // Ids in first-seen order.
  std::shared_ptr<db::Watch<QStringList>> watchActivePlayerIds(const Timestamp& since);

 private:
  // A list's order: games columns, each descending or not.
  struct SortKey {
    QString column;
    bool descending = true;
  };
  using SortKeys = std::vector<SortKey>;
  struct JoinedQuery;
  struct JoinedState;

  PositionHistoryRepository& history();
  std::vector<GameWithPlayers> joined(const JoinedQuery& q, JoinedState* state = nullptr);
  bool applyChanges(const JoinedQuery& q, JoinedState& state, std::vector<GameWithPlayers>& list,
                    const db::ChangeSet& changes);
  std::shared_ptr<db::Watch<std::vector<GameWithPlayers>>> watchJoined(const QString& where, db::SqlArgs args,
                                                                       SortKeys order);

  db::AppDatabase& db_;
  std::unique_ptr<PositionHistoryRepository> history_;
};

}  // namespace kx
