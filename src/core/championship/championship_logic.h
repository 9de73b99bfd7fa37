/*
 * Models a championship as plain value types handed between static functions, so a caller carries
 * all data from step to step. A GroupPlan and a player list go into distribute, and
 * roundRobinPairs turns a list into its pairings. Played matches come back as GroupMatchResult for
 * the tables or LegResult for the knock-out, whose fixtures are declared as KnockoutFixture. The
 * two templates are defined here because their bodies must be visible wherever they are
 * instantiated; the remaining functions are only declared.
 */
#pragma once
// Rules of the club championship: group plan and fixtures, group tables,
// seeding of the two-leg knock-out, ties and the final ranking. No draws of
// lots here: the same tables and results always give the same fixtures.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "core/championship/player_stats.h"
#include "core/util/errors.h"

namespace kx {

// The sizes must add up to the number of players, since distribute throws ArgumentError on any
// other total.
struct GroupPlan {
  std::vector<int> sizes;  // group 1 first
  bool operator==(const GroupPlan&) const = default;
};

struct GroupMatchResult {
  QString a;
  QString b;
  int scoreA = 0;
  int scoreB = 0;
};

template <class T>
struct FixturePair {
  T a;
  T b;
  bool operator==(const FixturePair&) const = default;
};

struct KnockoutFixture {
  QString a;
  QString b;
  int leg = 1;
  int phase = 0;
  int slot = 0;
  bool operator==(const KnockoutFixture&) const = default;
};

struct LegResult {
  QString a;
  QString b;
  int leg = 1;
  int scoreA = 0;
  int scoreB = 0;
  int slot = 0;
};

struct TieResult {
  QString loser;
  int slot = 0;
  QString winner;
  bool operator==(const TieResult&) const = default;
};

struct TieDecision {
  QString loser;
  QString winner;
  bool operator==(const TieDecision&) const = default;
};

// Group number -> that group's table.
using GroupTables = std::map<int, std::vector<PlayerStats>>;
// Phase -> the legs of that phase.
using LegsByPhase = std::map<int, std::vector<LegResult>>;

class ChampionshipLogic {
 public:
  // Deleted because the class has no data members: every function is static and called through the
  // class name.
  ChampionshipLogic() = delete;

  // --- group stage ---------------------------------------------------------
  static GroupPlan planGroups(int players);
  static std::vector<int> _balancedSizes(int players, int groups);

  // Cuts the list into consecutive slices and keeps its order, so the caller's order alone decides
  // who meets whom. With sizes 3 and 2, players 0 to 2 form group 1 and players 3 and 4 form group
  // 2.
  template <class T>
  static std::vector<std::vector<T>> distribute(const std::vector<T>& players, const GroupPlan& plan) {
    int64_t total = 0;
    for (int s : plan.sizes) total += s;
    // Checked before any slice is taken: the iterators below are not bounds-checked, and a plan
    // larger than the list would read past its end.
    if (total != int64_t(players.size()))
      throw ArgumentError(QStringLiteral("players (%1) must match plan total (%2)").arg(players.size()).arg(total));
    std::vector<std::vector<T>> groups;
    size_t pos = 0;
    for (int s : plan.sizes) {
      groups.emplace_back(players.begin() + long(pos), players.begin() + long(pos + size_t(s)));
      pos += size_t(s);
    }
    return groups;
  }

  // Starting j after i gives each pair of positions once and no item against itself. Four items
  // give 6 pairs in the order 0-1, 0-2, 0-3, 1-2, 1-3, 2-3; fewer than two give none.
  template <class T>
  static std::vector<FixturePair<T>> roundRobinPairs(const std::vector<T>& items) {
    std::vector<FixturePair<T>> pairs;
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j) pairs.push_back({items[i], items[j]});
    return pairs;
  }

  static std::vector<PlayerStats> standings(const QStringList& playerIds, const std::vector<GroupMatchResult>& results,
                                            int tieBreak);
  static std::vector<PlayerStats> sortStandings(const std::vector<PlayerStats>& rows,
                                                const std::vector<GroupMatchResult>& results, int tieBreak);
  static void _resolveTieGroup(std::vector<PlayerStats>& run, const std::vector<GroupMatchResult>& results,
                               int tieBreak);
  static int compareStandings(const PlayerStats& x, const PlayerStats& y);
  static int comparePlayerQuotient(const PlayerStats& x, const PlayerStats& y);

  // --- knock-out -----------------------------------------------------------
  static std::vector<KnockoutFixture> seedFirstRound(const GroupTables& tables, int qualifiers, int drawPattern);
  static void _repairSameGroupPairs(std::vector<std::pair<PlayerStats, PlayerStats>>& pairs,
                                    const QHash<QString, int>& groupOf);
  static std::vector<KnockoutFixture> nextRound(int completedPhase, const std::vector<LegResult>& legs);
  static std::vector<KnockoutFixture> _legs(int phase, int slot, const QString& a, const QString& b);
  static std::vector<KnockoutFixture> _pairWinners(int newPhase, const std::vector<TieResult>& ties);
  static std::vector<TieResult> _resolveSlots(const std::vector<LegResult>* legs);
  // The championship summary passes the decided legs of phase 4 here and takes winner and loser as
  // the finalists.
  static TieDecision resolveTie(const std::vector<LegResult>& legs);
  static QStringList finalRanking(const GroupTables& tables, const LegsByPhase& legsByPhase);
};

}  // namespace kx
