#pragma once
// Ladder seat changes: the seat maps compared around a move, and their history.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_players.h"

namespace kx {

struct SeatRecord {
  int64_t position = 0;
  int64_t row = 0;
  int64_t slot = 0;
  bool operator==(const SeatRecord&) const = default;
};

// Player id -> seat, in the order of the rows it was built from.
struct SeatMap {
  std::vector<std::pair<QString, SeatRecord>> entries;
  QHash<QString, int> index;
  const SeatRecord* find(const QString& playerId) const;
};

using SeatComment = std::function<QString(const QString& playerId, const SeatRecord& before, const SeatRecord& after)>;

class PositionHistoryRepository {
 public:
  explicit PositionHistoryRepository(db::AppDatabase& db) : db_(db) {}

  static SeatMap seatMap(const std::vector<db::TournamentPlayer>& rows);
  // Runs inside the caller's transaction.
  void recordChanges(const SeatMap& after, const Timestamp& changedAt, const SeatMap& before, const QString& cause,
                     const SeatComment& comment, const QString& tournamentId,
                     const std::optional<QString>& gameId = std::nullopt,
                     const std::optional<QString>& deadlineId = std::nullopt);
  void deleteForTournament(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<db::PositionChange>>> watchForPlayer(const QString& tournamentId,
                                                                             const QString& playerId);
  std::shared_ptr<db::Watch<std::vector<db::PositionChange>>> watchForTournament(const QString& tournamentId);

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
