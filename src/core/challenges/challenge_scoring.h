#pragma once
// The order of a challenge's results, the rank points they earn and the
// season standings summed from score points. Pure: plain values in and out.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/util/timestamp.h"

namespace kx {

// One player's best result in one challenge.
struct ChallengeResultEntry {
  QString playerId;
  Timestamp recordedAt;
  double value = 0;
};

// The points of one score row.
struct SeasonScoreEntry {
  QString challengeId;
  QString playerId;
  int64_t points = 0;
};

struct StandingEntry {
  int64_t count = 0;  // season challenges with a score
  QString playerId;
  int64_t points = 0;
  bool operator==(const StandingEntry&) const = default;
};

// Player ids with their points, in insertion order; a repeated id keeps its
// first place and takes the later points.
class PointsMap {
 public:
  void set(const QString& playerId, int64_t points);
  bool contains(const QString& playerId) const { return index_.contains(playerId); }
  int64_t value(const QString& playerId, int64_t fallback = 0) const;
  const std::vector<std::pair<QString, int64_t>>& entries() const { return entries_; }
  QStringList playerIds() const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<QString, int64_t>> entries_;
  QHash<QString, size_t> index_;
};

class ChallengeScoring {
 public:
  // Points of ranks 1 to 8; every later rank earns 1.
  static constexpr int64_t kRankPoints[8] = {10, 8, 6, 5, 4, 3, 2, 1};

  // Best first: mode 1 lowest value first, otherwise highest; equal values
  // by recording time, earlier first. The input is not reordered.
  static QStringList rankOrder(const std::vector<ChallengeResultEntry>& entries, int64_t scoringMode);
  // The same order, as positions into `entries`.
  static std::vector<size_t> rankPositions(const std::vector<ChallengeResultEntry>& entries, int64_t scoringMode);
  // Whether `a` ranks before `b`.
  static bool ranksBefore(const ChallengeResultEntry& a, const ChallengeResultEntry& b, int64_t scoringMode);
  // Rank points times the difficulty (below 1 counts as 1), best first.
  static PointsMap pointsByPlayer(const std::vector<ChallengeResultEntry>& entries, int64_t scoringMode,
                                  int64_t difficulty);
  // Count and points per player over the given challenges; more points
  // first, then more challenges.
  static std::vector<StandingEntry> seasonStandings(const QStringList& seasonChallengeIds,
                                                    const std::vector<SeasonScoreEntry>& scores);
};

}  // namespace kx
