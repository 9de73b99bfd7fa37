#pragma once
// Applies due demotion deadlines of pyramid ladders: players who did not play
// since the previous deadline drop one row; every row is compacted.
#include <QString>
#include <memory>

#include "core/db/app_database.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/repositories/position_history_repository.h"

namespace kx {

class DemotionService {
 public:
  explicit DemotionService(db::AppDatabase& db) : db_(db) {}

  int processDueDeadlines();
  bool _processDeadline(const db::TournamentDeadline& deadline, const Timestamp& now);
  void _markProcessed(const QString& deadlineId, const Timestamp& at);
  static Timestamp _atMidnight(const Timestamp& t);

 private:
  PositionHistoryRepository& history();
  db::AppDatabase& db_;
  std::unique_ptr<PositionHistoryRepository> history_;
};

}  // namespace kx
