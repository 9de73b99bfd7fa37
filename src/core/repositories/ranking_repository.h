#pragma once
// Per-participant game statistics of a ladder tournament.
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "core/championship/player_stats.h"
#include "core/db/app_database.h"

namespace kx::db {
template <class K, class T>
class KeptReads;
}

namespace kx {

// Player id -> stats, in the order the query yields.
struct StatsMap {
  std::vector<std::pair<QString, PlayerStats>> entries;
  const PlayerStats* find(const QString& id) const {
    for (const auto& e : entries)
      if (e.first == id) return &e.second;
    return nullptr;
  }
  size_t size() const { return entries.size(); }
};

class RankingRepository {
 public:
  explicit RankingRepository(db::AppDatabase& db);
  ~RankingRepository();
  StatsMap statsForTournament(const QString& tournamentId);
  std::shared_ptr<db::Watch<StatsMap>> watchStatsForTournament(const QString& tournamentId);
  // Works out these players' entries of `stats` again from their games only
  // (after a game of theirs was recorded).
  void restatePlayers(StatsMap& stats, const QString& tournamentId, const QStringList& playerIds);

 private:
  struct Tally;
  void readAll(const QString& tournamentId, Tally& t);
  bool applyChanges(const QString& tournamentId, Tally& t, const db::ChangeSet& changes);
  static StatsMap statsOf(const Tally& t);
  static PlayerStats statsOf(const Tally& t, const QString& id);

  db::AppDatabase& db_;
  // The last tournaments' sums, for a watch started anew on unchanged data.
  std::shared_ptr<db::KeptReads<QString, Tally>> kept_;
};

}  // namespace kx
