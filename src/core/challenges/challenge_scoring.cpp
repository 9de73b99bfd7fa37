/*
 * Ranks a challenge's results, turns the ranks into points, and separately sums score rows into
 * season standings. One comparison decides the order and a stable sort of positions applies it;
 * the id list and the points are both read off those positions, so they agree. Points are
 * collected in a map that keeps insertion order, which here is rank order.
 */
#include "core/challenges/challenge_scoring.h"

#include <QSet>
#include <algorithm>
#include <numeric>

#include "core/db/tables/club_challenges.h"

namespace kx {

// The hash stores positions into the vector. They stay valid because entries are only appended or
// overwritten in place.
void PointsMap::set(const QString& playerId, int64_t points) {
  auto it = index_.constFind(playerId);
  if (it != index_.constEnd()) {
    entries_[*it].second = points;
    return;
  }
  // The size is read before the append, as it is the position the new entry will get.
  index_.insert(playerId, entries_.size());
  entries_.emplace_back(playerId, points);
}

int64_t PointsMap::value(const QString& playerId, int64_t fallback) const {
  auto it = index_.constFind(playerId);
  return it == index_.constEnd() ? fallback : entries_[*it].second;
}

QStringList PointsMap::playerIds() const {
  QStringList out;
  out.reserve(qsizetype(entries_.size()));
  for (const auto& e : entries_) out << e.first;
  return out;
}

// Equal value and equal time give false both ways, so the stable sort leaves such entries in input
// order.
bool ChallengeScoring::ranksBefore(const ChallengeResultEntry& a, const ChallengeResultEntry& b, int64_t scoringMode) {
  if (a.value != b.value) return db::isLowerBetter(scoringMode) ? a.value < b.value : a.value > b.value;
  return a.recordedAt.isBefore(b.recordedAt);
}

std::vector<size_t> ChallengeScoring::rankPositions(const std::vector<ChallengeResultEntry>& entries,
                                                    int64_t scoringMode) {
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return ranksBefore(entries[a], entries[b], scoringMode); });
  return order;
}

QStringList ChallengeScoring::rankOrder(const std::vector<ChallengeResultEntry>& entries, int64_t scoringMode) {
  QStringList out;
  out.reserve(qsizetype(entries.size()));
  for (size_t i : rankPositions(entries, scoringMode)) out << entries[i].playerId;
  return out;
}

PointsMap ChallengeScoring::pointsByPlayer(const std::vector<ChallengeResultEntry>& entries, int64_t scoringMode,
                                           int64_t difficulty) {
  const int64_t factor = std::max<int64_t>(difficulty, 1);
  PointsMap out;
  const auto order = rankPositions(entries, scoringMode);
  // With difficulty 2, the first three results earn 20, 16 and 12, and the tenth earns 2. Expects
  // one entry per player, since set() replaces the points of an id it already holds.
  for (size_t rank = 0; rank < order.size(); ++rank) {
    const int64_t base = rank < std::size(kRankPoints) ? kRankPoints[rank] : 1;
    out.set(entries[order[rank]].playerId, base * factor);
  }
  return out;
}

std::vector<StandingEntry> ChallengeScoring::seasonStandings(const QStringList& seasonChallengeIds,
                                                             const std::vector<SeasonScoreEntry>& scores) {
  const QSet<QString> ids(seasonChallengeIds.begin(), seasonChallengeIds.end());
  std::vector<StandingEntry> out;
  QHash<QString, size_t> index;
  for (const auto& s : scores) {
    // Scores outside the season are skipped before a row is made, so a player with no other scores
    // gets no standing.
    if (!ids.contains(s.challengeId)) continue;
    auto it = index.constFind(s.playerId);
    if (it == index.constEnd()) {
      it = index.insert(s.playerId, out.size());
      out.push_back(StandingEntry{0, s.playerId, 0});
    }
    // Taken by position after the possible push_back, which may move the rows.
    auto& e = out[*it];
    e.count += 1;
    e.points += s.points;
  }
  // Players equal in points and count stay in the order they first appear in the scores.
  std::stable_sort(out.begin(), out.end(), [](const StandingEntry& a, const StandingEntry& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.count > b.count;
  });
  return out;
}

}  // namespace kx
