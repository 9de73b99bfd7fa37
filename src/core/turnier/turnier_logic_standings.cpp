/*
 * Turns played matches into ranked tables for teams and for single players. Rows are built first,
 * one per distinct id, then matches are credited to them and a chain of comparisons sorts them.
 * The opponent-based figures are not filled while the rows are built: applyBuchholz and
 * applyProgressive have to run on the rows before compareSwiss or a Swiss sortStandings can use
 * them. sortStandings sorts by the primary criteria, cuts the list into runs of level rows and
 * lets the tie break order each run. Throughout, a negative comparison result means that the first
 * argument ranks ahead.
 */
#include <QHash>
#include <algorithm>

#include "core/turnier/turnier_logic.h"
#include "core/turnier/compare.h"

namespace kx {

namespace {

using ranking::cmpDesc;
using ranking::cmpIdAsc;

// Balls scored over balls conceded, compared as exact products; a row that
// conceded nothing ranks ahead of every row that did.
int compareRatio(const TeamStats& x, const TeamStats& y) {
  const bool xZero = x.pointsAgainst == 0;
  const bool yZero = y.pointsAgainst == 0;
  // Two rows without conceded balls are level here, however many balls each of them scored.
  if (xZero && yZero) return 0;
  if (xZero) return -1;
  if (yZero) return 1;
  // Multiplying crosswise avoids division and its rounding: 39:20 against 26:13 compares 39 * 13 =
  // 507 with 26 * 20 = 520, so the second row ranks ahead. The cast comes before the
  // multiplication so that the product is formed in 64 bits.
  const int64_t lhs = int64_t(x.pointsFor) * y.pointsAgainst;
  const int64_t rhs = int64_t(y.pointsFor) * x.pointsAgainst;
  return cmpDesc(lhs, rhs);
}

// Orders a level group by the cascade of `tieBreak`; h2h holds the wins inside
// the group and is only read for code 1.
void sortLevelGroup(std::vector<TeamStats>& group, const QHash<QString, int>& h2h, int tieBreak) {
  auto cmp = [&](const TeamStats& x, const TeamStats& y) {
    return ranking::tieBreakCascade(x, y, h2h, tieBreak, compareRatio);
  };
  // Rows that the cascade still calls equal keep the order they arrived in, because the sort is
  // stable.
  std::stable_sort(group.begin(), group.end(), [&](const TeamStats& x, const TeamStats& y) { return cmp(x, y) < 0; });
}

// Returns 0 for rows that are level before any tie break. sortStandings uses it both to sort and
// to find the group borders, so both uses need the same flag. Adding the id as a last key here
// would make every group a single row and leave the tie break without effect.
int comparePrimary(const TeamStats& x, const TeamStats& y, bool swissBuchholz) {
  int c = cmpDesc(x.score(), y.score());
  if (c || !swissBuchholz) return c;
  if ((c = cmpDesc(x.buchholz, y.buchholz))) return c;
  if ((c = cmpDesc(x.fineBuchholz, y.fineBuchholz))) return c;
  if ((c = cmpDesc(x.schoch, y.schoch))) return c;
  return cmpDesc(x.progressive, y.progressive);
}

// Serves team and player rows alike, as both carry the same counters. There is no draw: whatever
// was not won counts as a loss, and marginSum grows on wins alone.
template <class Row>
void credit(Row& row, int own, int other, bool won) {
  row.played += 1;
  row.pointsFor += own;
  row.pointsAgainst += other;
  if (won) {
    row.wins += 1;
    row.marginSum += own - other;
  } else {
    row.losses += 1;
  }
}

}  // namespace

std::vector<TeamStats> TurnierLogic::standings(const QStringList& teamIds, const std::vector<PlayedMatch>& matches,
                                               int pointsWin, int scoringFormula) {
  std::vector<TeamStats> rows;
  // Holds positions instead of pointers, so the entries stay valid while rows grows.
  QHash<QString, size_t> index;
  rows.reserve(size_t(teamIds.size()));
  for (const QString& id : teamIds) {
    // A repeated id would otherwise get a second row, and the index could lead to only one of the
    // two.
    if (index.contains(id)) continue;
    index.insert(id, rows.size());
    TeamStats row;
    row.id = id;
    row.pointsWin = pointsWin;
    row.scoringFormula = scoringFormula;
    rows.push_back(row);
  }
  for (const PlayedMatch& m : matches) {
    // A side that is not in teamIds is passed over, while its opponent is still credited with the
    // match.
    if (auto it = index.constFind(m.a); it != index.constEnd())
      credit(rows[*it], m.scoreA, m.scoreB, m.winner && *m.winner == m.a);
    if (m.b) {
      if (auto it = index.constFind(*m.b); it != index.constEnd())
        credit(rows[*it], m.scoreB, m.scoreA, m.winner && *m.winner == *m.b);
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TeamStats& x, const TeamStats& y) { return compareRoundRobin(x, y) < 0; });
  return rows;
}

// The id as last key gives distinct teams a fixed order even when all their figures agree.
int TurnierLogic::compareRoundRobin(const TeamStats& x, const TeamStats& y) {
  int c = 0;
  if ((c = cmpDesc(x.score(), y.score()))) return c;
  if ((c = cmpDesc(x.diff(), y.diff()))) return c;
  if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
  return cmpIdAsc(x.id, y.id);
}

// Up to the progressive score these are the keys of comparePrimary with its flag set, so a change
// to the key order has to be made in both.
int TurnierLogic::compareSwiss(const TeamStats& x, const TeamStats& y) {
  int c = 0;
  if ((c = cmpDesc(x.score(), y.score()))) return c;
  if ((c = cmpDesc(x.buchholz, y.buchholz))) return c;
  if ((c = cmpDesc(x.fineBuchholz, y.fineBuchholz))) return c;
  if ((c = cmpDesc(x.schoch, y.schoch))) return c;
  if ((c = cmpDesc(x.progressive, y.progressive))) return c;
  if ((c = cmpDesc(x.diff(), y.diff()))) return c;
  return cmpIdAsc(x.id, y.id);
}

// Expects rows whose wins are already counted. Example: a team beat an opponent with 2 wins and
// lost to one with 3, so its buchholz is 2 + 3 = 5 and its schoch, which takes beaten opponents
// only, is 2.
void TurnierLogic::applyBuchholz(std::vector<TeamStats>& rows, const std::vector<PlayedMatch>& matches) {
  QHash<QString, size_t> index;
  QHash<QString, int> wins;
  for (size_t i = 0; i < rows.size(); ++i) {
    index.insert(rows[i].id, i);
    wins.insert(rows[i].id, rows[i].wins);
  }
  // Starting from zero makes a second call give the same figures instead of adding to the old
  // ones.
  for (TeamStats& r : rows) r.buchholz = r.fineBuchholz = r.schoch = 0;
  auto rowOf = [&](const QString& id) -> TeamStats* {
    auto it = index.constFind(id);
    return it == index.constEnd() ? nullptr : &rows[*it];
  };
  for (const PlayedMatch& m : matches) {
    if (!m.b) continue;  // a bye has no opponent to count
    // An opponent without a row adds 0, since value() falls back to a default of 0.
    if (TeamStats* ra = rowOf(m.a)) ra->buchholz += wins.value(*m.b);
    if (TeamStats* rb = rowOf(*m.b)) rb->buchholz += wins.value(m.a);
    if (m.winner) {
      if (*m.winner == m.a) {
        if (TeamStats* ra = rowOf(m.a)) ra->schoch += wins.value(*m.b);
      } else if (*m.winner == *m.b) {
        if (TeamStats* rb = rowOf(*m.b)) rb->schoch += wins.value(m.a);
      }
    }
  }
  // fineBuchholz sums the opponents' finished buchholz values, so it needs a second pass; within
  // the first loop it would pick up half-built sums.
  QHash<QString, int> buchholz;
  for (const TeamStats& r : rows) buchholz.insert(r.id, r.buchholz);
  for (const PlayedMatch& m : matches) {
    if (!m.b) continue;
    if (TeamStats* ra = rowOf(m.a)) ra->fineBuchholz += buchholz.value(*m.b);
    if (TeamStats* rb = rowOf(*m.b)) rb->fineBuchholz += buchholz.value(m.a);
  }
}

// Sums the running totals, so early points weigh more: results 1, 0, 1 run 1, 1, 2 and give 4,
// while 0, 1, 1 run 0, 1, 2 and give 3. A team without an entry gets 0.
void TurnierLogic::applyProgressive(std::vector<TeamStats>& rows,
                                    const QHash<QString, std::vector<int>>& resultsByTeam) {
  for (TeamStats& r : rows) {
    int running = 0;
    int progressive = 0;
    if (auto it = resultsByTeam.constFind(r.id); it != resultsByTeam.constEnd()) {
      for (int result : *it) {
        running += result;
        progressive += running;
      }
    }
    r.progressive = progressive;
  }
}

std::vector<TeamStats> TurnierLogic::sortStandings(const std::vector<TeamStats>& rows,
                                                   const std::vector<PlayedMatch>& matches, bool swissBuchholz,
                                                   int tieBreak) {
  std::vector<TeamStats> sorted = rows;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const TeamStats& x, const TeamStats& y) { return comparePrimary(x, y, swissBuchholz) < 0; });

  // Cut into level groups; remember each member's group for the head-to-head count.
  std::vector<std::pair<size_t, size_t>> groups;  // [begin, end)
  // The sort has put level rows side by side, so comparing with the first row of a run is enough
  // to find its end.
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i + 1;
    while (j < sorted.size() && comparePrimary(sorted[i], sorted[j], swissBuchholz) == 0) ++j;
    groups.emplace_back(i, j);
    i = j;
  }

  // Wins inside each group, counted in one pass over the matches.
  QHash<QString, int> h2h;
  if (tieBreak == 1) {
    QHash<QString, size_t> groupOf;
    for (size_t g = 0; g < groups.size(); ++g) {
      // A row on its own has nothing to break, so its id stays out of the map and its matches are
      // skipped below.
      if (groups[g].second - groups[g].first < 2) continue;
      for (size_t i = groups[g].first; i < groups[g].second; ++i) groupOf.insert(sorted[i].id, g);
    }
    for (const PlayedMatch& m : matches) {
      if (!m.b || !m.winner) continue;
      auto ga = groupOf.constFind(m.a);
      auto gb = groupOf.constFind(*m.b);
      // Wins count only between two members of the same group; a win over a team outside it says
      // nothing about the tie.
      if (ga == groupOf.constEnd() || gb == groupOf.constEnd() || *ga != *gb) continue;
      if (*m.winner == m.a || *m.winner == *m.b) h2h[*m.winner] += 1;
    }
  }

  std::vector<TeamStats> result;
  result.reserve(sorted.size());
  for (const auto& [begin, end] : groups) {
    std::vector<TeamStats> group(sorted.begin() + long(begin), sorted.begin() + long(end));
    if (group.size() > 1) sortLevelGroup(group, h2h, tieBreak);
    for (TeamStats& r : group) result.push_back(std::move(r));
  }
  return result;
}

// Does for one group, in place, what sortStandings does for every run. It does not check that the
// rows are level, so rows with different scores would be ordered by the tie break too.
void TurnierLogic::_resolveTeamTie(std::vector<TeamStats>& group, const std::vector<PlayedMatch>& matches,
                                   int tieBreak) {
  QHash<QString, int> h2h;
  if (tieBreak == 1) {
    QSet<QString> members;
    for (const TeamStats& r : group) members.insert(r.id);
    for (const PlayedMatch& m : matches) {
      if (!m.b || !m.winner || !members.contains(m.a) || !members.contains(*m.b)) continue;
      if (members.contains(*m.winner)) h2h[*m.winner] += 1;
    }
  }
  sortLevelGroup(group, h2h, tieBreak);
}

// Credits the full match to each member of a side: a 13:7 win adds 13 balls and one win to every
// partner's row, not a share of them.
std::vector<PlayerStanding> TurnierLogic::playerStandings(const QStringList& playerIds,
                                                          const std::vector<PlayerMatch>& matches, int pointsWin,
                                                          int scoringFormula) {
  std::vector<PlayerStanding> rows;
  QHash<QString, size_t> index;
  for (const QString& id : playerIds) {
    if (index.contains(id)) continue;
    index.insert(id, rows.size());
    PlayerStanding row;
    row.id = id;
    row.pointsWin = pointsWin;
    row.scoringFormula = scoringFormula;
    rows.push_back(row);
  }
  for (const PlayerMatch& m : matches) {
    for (const QString& id : m.teamA)
      if (auto it = index.constFind(id); it != index.constEnd()) credit(rows[*it], m.scoreA, m.scoreB, m.teamAWon);
    if (m.teamB) {
      for (const QString& id : *m.teamB)
        if (auto it = index.constFind(id); it != index.constEnd()) credit(rows[*it], m.scoreB, m.scoreA, !m.teamAWon);
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PlayerStanding& x, const PlayerStanding& y) { return comparePlayerStanding(x, y) < 0; });
  return rows;
}

int TurnierLogic::comparePlayerStanding(const PlayerStanding& x, const PlayerStanding& y) {
  int c = 0;
  if ((c = cmpDesc(x.score(), y.score()))) return c;
  if ((c = cmpDesc(x.diff(), y.diff()))) return c;
  if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
  return cmpIdAsc(x.id, y.id);
}

}  // namespace kx
