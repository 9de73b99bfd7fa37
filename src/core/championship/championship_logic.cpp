/*
 * Runs a championship from the group split to the final ranking, without keeping state between
 * calls. Group results become standings, seedFirstRound turns the tables into two-legged knockout
 * ties, and nextRound pairs the winners of a finished phase. Phases 1 to 3 lead to the final in
 * phase 4 and the match for third place in phase 5. resolveTie decides each tie and is also used
 * by finalRanking, which places knockout players first and fills up from the group tables.
 */
#include "core/championship/championship_logic.h"

#include <QSet>
#include <algorithm>

#include "core/turnier/engine_errors.h"
#include "core/turnier/turnier_logic.h"
#include "core/turnier/compare.h"

namespace kx {

namespace {

using ranking::cmpDesc;
using ranking::cmpIdAsc;

template <class T, class Cmp>
void sortBy(std::vector<T>& v, Cmp cmp) {
  // A negative cmp result puts x first. The sort is stable, so rows that compare as 0 keep their
  // previous order.
  std::stable_sort(v.begin(), v.end(), [&](const T& x, const T& y) { return cmp(x, y) < 0; });
}

std::vector<PlayerStats> sortedByStandings(std::vector<PlayerStats> rows) {
  sortBy(rows, ChampionshipLogic::compareStandings);
  return rows;
}

}  // namespace

// 12 to 15 players make 3 groups, 16 to 23 make 4, 24 to 36 make 6, 37 to 42 make 7 and larger
// fields 8. This keeps at least four players in each group.
GroupPlan ChampionshipLogic::planGroups(int players) {
  if (players < 12)
    throw ArgumentValueError(players, QStringLiteral("n"), QStringLiteral("at least 12 players required"));
  int groups = 8;
  if (players <= 15) groups = 3;
  else if (players <= 23) groups = 4;
  else if (players <= 36) groups = 6;
  else if (players <= 42) groups = 7;
  return {_balancedSizes(players, groups)};
}

std::vector<int> ChampionshipLogic::_balancedSizes(int players, int groups) {
  if (groups < 1) throw ArgumentValueError(groups, QStringLiteral("k"), QStringLiteral("must be >= 1"));
  const int base = players / groups;
  const int extra = players % groups;
  std::vector<int> sizes;
  // The first groups take the remainder, so sizes differ by at most one: 14 players in 3 groups
  // give 5, 5 and 4.
  for (int i = 0; i < groups; ++i) sizes.push_back(base + (i < extra ? 1 : 0));
  return sizes;
}

std::vector<PlayerStats> ChampionshipLogic::standings(const QStringList& playerIds,
                                                      const std::vector<GroupMatchResult>& results, int tieBreak) {
  std::vector<PlayerStats> rows;
  QHash<QString, size_t> index;
  for (const QString& id : playerIds) {
    // A repeated id keeps its first row; a second row would show the player twice in the table.
    if (index.contains(id)) continue;
    index.insert(id, rows.size());
    rows.push_back(PlayerStats{id});
  }
  auto count = [&](const QString& id, int own, int other) {
    auto it = index.constFind(id);
    // A result can name a player outside playerIds. That side is ignored, while the other side is
    // still counted.
    if (it == index.constEnd()) return;
    PlayerStats& r = rows[*it];
    r.played += 1;
    r.pointsFor += own;
    r.pointsAgainst += other;
    if (own > other) r.wins += 1;
    else r.losses += 1;
  };
  for (const GroupMatchResult& m : results) {
    count(m.a, m.scoreA, m.scoreB);
    count(m.b, m.scoreB, m.scoreA);
  }
  return sortStandings(rows, results, tieBreak);
}

std::vector<PlayerStats> ChampionshipLogic::sortStandings(const std::vector<PlayerStats>& rows,
                                                          const std::vector<GroupMatchResult>& results, int tieBreak) {
  std::vector<PlayerStats> sorted = rows;
  // Wins alone split the table into runs, and the tie-break only reorders inside a run. Wins of 3,
  // 2, 2, 1 give three runs, of which just the middle one needs resolving.
  sortBy(sorted, [](const PlayerStats& x, const PlayerStats& y) { return cmpDesc(x.wins, y.wins); });
  std::vector<PlayerStats> out;
  out.reserve(sorted.size());
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i + 1;
    while (j < sorted.size() && sorted[j].wins == sorted[i].wins) ++j;
    std::vector<PlayerStats> run(sorted.begin() + long(i), sorted.begin() + long(j));
    if (run.size() > 1) _resolveTieGroup(run, results, tieBreak);
    for (PlayerStats& r : run) out.push_back(std::move(r));
    i = j;
  }
  return out;
}

void ChampionshipLogic::_resolveTieGroup(std::vector<PlayerStats>& run, const std::vector<GroupMatchResult>& results,
                                         int tieBreak) {
  QHash<QString, int> h2h;
  if (tieBreak == 1) {
    QSet<QString> members;
    for (const PlayerStats& r : run) members.insert(r.id);
    for (const GroupMatchResult& m : results) {
      // Head-to-head wins count only between the tied players; a win over someone outside the run
      // must not affect its order. For other tieBreak values the map stays empty.
      if (!members.contains(m.a) || !members.contains(m.b)) continue;
      h2h[m.scoreA > m.scoreB ? m.a : m.b] += 1;
    }
  }
  sortBy(run, [&](const PlayerStats& x, const PlayerStats& y) {
    return ranking::tieBreakCascade(x, y, h2h, tieBreak, ChampionshipLogic::comparePlayerQuotient);
  });
}

int ChampionshipLogic::compareStandings(const PlayerStats& x, const PlayerStats& y) {
  int c = 0;
  if ((c = cmpDesc(x.wins, y.wins))) return c;
  if ((c = cmpDesc(x.diff(), y.diff()))) return c;
  if ((c = cmpDesc(x.pointsFor, y.pointsFor))) return c;
  // The id comes last so that rows with equal figures still get a repeatable order.
  return cmpIdAsc(x.id, y.id);
}

int ChampionshipLogic::comparePlayerQuotient(const PlayerStats& x, const PlayerStats& y) {
  // No points against would mean dividing by zero, so such a player ranks ahead of any other
  // quotient. Two such players compare as equal here.
  const bool xZero = x.pointsAgainst == 0;
  const bool yZero = y.pointsAgainst == 0;
  if (xZero && yZero) return 0;
  if (xZero) return -1;
  if (yZero) return 1;
  // Cross-multiplication compares the quotients without rounding: for 39:20 and 36:18 it compares
  // 39 * 18 = 702 with 36 * 20 = 720, so the second is better. The 64-bit casts keep the products
  // from overflowing int.
  return cmpDesc(int64_t(x.pointsFor) * y.pointsAgainst, int64_t(y.pointsFor) * x.pointsAgainst);
}

std::vector<KnockoutFixture> ChampionshipLogic::seedFirstRound(const GroupTables& tables, int qualifiers,
                                                               int drawPattern) {
  std::vector<PlayerStats> winners, runnersUp, thirds;
  QHash<QString, int> groupOf;
  for (const auto& [group, table] : tables) {  // std::map: ascending group numbers
    // The table is sorted again by compareStandings, so the row order the caller passes in has no
    // effect on who qualifies.
    const std::vector<PlayerStats> rows = sortedByStandings(table);
    if (rows.size() > 0) winners.push_back(rows[0]), groupOf.insert(rows[0].id, group);
    if (rows.size() > 1) runnersUp.push_back(rows[1]), groupOf.insert(rows[1].id, group);
    if (rows.size() > 2) thirds.push_back(rows[2]), groupOf.insert(rows[2].id, group);
  }
  sortBy(winners, compareStandings);
  sortBy(runnersUp, compareStandings);
  sortBy(thirds, compareStandings);

  std::vector<PlayerStats> q = winners;
  q.insert(q.end(), runnersUp.begin(), runnersUp.end());
  // The best third-placed players fill the gap: 6 groups and 16 qualifiers give 12 direct places
  // and 4 thirds. The clamp keeps the count between zero and the thirds available.
  const int t = std::clamp(qualifiers - int(winners.size()) - int(runnersUp.size()), 0, int(thirds.size()));
  q.insert(q.end(), thirds.begin(), thirds.begin() + t);
  // A wrong total is caught here, before the pair indices are used on q.
  if (int(q.size()) != qualifiers)
    throw StateError(QStringLiteral("expected %1 qualifiers, got %2").arg(qualifiers).arg(q.size()));

  std::vector<std::pair<PlayerStats, PlayerStats>> pairs;
  // The indices refer to the seeding order in q: all group winners first, then runners-up, then
  // thirds. Any drawPattern other than 1 is treated as 0.
  for (const auto& [i, j] : TurnierLogic::finalRoundPairIndices(qualifiers, drawPattern == 1 ? 1 : 0))
    pairs.emplace_back(q[size_t(i)], q[size_t(j)]);
  // The repair has to come before the legs are built, because the fixtures copy the player ids.
  _repairSameGroupPairs(pairs, groupOf);

  const int phase = qualifiers == 16 ? 1 : 2;
  std::vector<KnockoutFixture> fixtures;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const auto legs = _legs(phase, int(k), pairs[k].first.id, pairs[k].second.id);
    fixtures.insert(fixtures.end(), legs.begin(), legs.end());
  }
  return fixtures;
}

void ChampionshipLogic::_repairSameGroupPairs(std::vector<std::pair<PlayerStats, PlayerStats>>& pairs,
                                              const QHash<QString, int>& groupOf) {
  auto g = [&](const PlayerStats& p) { return groupOf.value(p.id); };
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (g(pairs[i].first) != g(pairs[i].second)) continue;
    for (size_t j = 0; j < pairs.size(); ++j) {
      if (j == i) continue;
      // The swap is made only if both resulting pairs are free of a group clash, so pairs that
      // were fine stay fine. With groups A to C, (A1, A2) and (B1, C2) become (A1, C2) and (B1,
      // A2). If no partner fits, the pair remains as drawn.
      if (g(pairs[i].first) != g(pairs[j].second) && g(pairs[j].first) != g(pairs[i].second)) {
        std::swap(pairs[i].second, pairs[j].second);
        break;
      }
    }
  }
}

// The second leg swaps the sides but keeps phase and slot, which is how both legs are later
// recognised as one tie.
std::vector<KnockoutFixture> ChampionshipLogic::_legs(int phase, int slot, const QString& a, const QString& b) {
  return {KnockoutFixture{a, b, 1, phase, slot}, KnockoutFixture{b, a, 2, phase, slot}};
}

std::vector<KnockoutFixture> ChampionshipLogic::_pairWinners(int newPhase, const std::vector<TieResult>& ties) {
  std::vector<KnockoutFixture> fixtures;
  // Neighbouring ties feed one new slot: with all ties decided, the winners of slots 0 and 1 meet
  // in slot 0, those of 2 and 3 in slot 1. A last tie without a partner produces no fixture.
  for (size_t k = 0; k + 1 < ties.size(); k += 2) {
    const auto legs = _legs(newPhase, int(k / 2), ties[k].winner, ties[k + 1].winner);
    fixtures.insert(fixtures.end(), legs.begin(), legs.end());
  }
  return fixtures;
}

std::vector<TieResult> ChampionshipLogic::_resolveSlots(const std::vector<LegResult>* legs) {
  std::vector<TieResult> ties;
  if (!legs) return ties;
  // The ordered map returns the ties by ascending slot, which the pairing of neighbours in
  // _pairWinners depends on.
  std::map<int, std::vector<LegResult>> bySlot;
  for (const LegResult& l : *legs) bySlot[l.slot].push_back(l);
  for (const auto& [slot, slotLegs] : bySlot) {
    // A slot with a single leg is not decided yet and is left out.
    if (slotLegs.size() < 2) continue;
    const TieDecision d = resolveTie(slotLegs);
    ties.push_back({d.loser, slot, d.winner});
  }
  return ties;
}

std::vector<KnockoutFixture> ChampionshipLogic::nextRound(int completedPhase, const std::vector<LegResult>& legs) {
  const std::vector<TieResult> ties = _resolveSlots(&legs);
  if (completedPhase == 1 || completedPhase == 2) return _pairWinners(completedPhase + 1, ties);
  if (completedPhase == 3) {
    // Both semifinals must be decided, since their winners fill the final and their losers the
    // match for third place.
    if (ties.size() != 2) throw StateError(QStringLiteral("semifinal needs exactly 2 decided ties"));
    std::vector<KnockoutFixture> fixtures = _legs(4, 0, ties[0].winner, ties[1].winner);
    const auto third = _legs(5, 0, ties[0].loser, ties[1].loser);
    fixtures.insert(fixtures.end(), third.begin(), third.end());
    return fixtures;
  }
  return {};
}

TieDecision ChampionshipLogic::resolveTie(const std::vector<LegResult>& legs) {
  if (legs.empty()) throw ArgumentError(QStringLiteral("a tie needs at least one leg"), QStringLiteral("legs"));
  // Leg 1 fixes which player is p and which is r; without one, the first leg in the list does.
  const LegResult* ref = &legs.front();
  for (const LegResult& l : legs)
    if (l.leg == 1) {
      ref = &l;
      break;
    }
  const QString p = ref->a;
  const QString r = ref->b;
  int legsP = 0, legsR = 0;
  int64_t totalP = 0, totalR = 0;
  for (const LegResult& l : legs) {
    // Sides change between legs, so each score is first assigned to p or r. Adding up side a
    // directly would mix the two players.
    const int ownP = l.a == p ? l.scoreA : l.scoreB;
    const int ownR = l.a == p ? l.scoreB : l.scoreA;
    totalP += ownP;
    totalR += ownR;
    if (ownP > ownR) ++legsP;
    else if (ownR > ownP) ++legsR;
  }
  // Legs won decide first, then total points, and if both are level p wins. For p, 13:10 and 7:13
  // give one leg each but 20 to 23 points, so r wins.
  bool pWins = true;
  if (legsP != legsR) pWins = legsP > legsR;
  else if (totalP != totalR) pWins = totalP > totalR;
  return pWins ? TieDecision{r, p} : TieDecision{p, r};
}

QStringList ChampionshipLogic::finalRanking(const GroupTables& tables, const LegsByPhase& legsByPhase) {
  QHash<QString, PlayerStats> rowById;
  for (const auto& [group, table] : tables)
    for (const PlayerStats& r : table) rowById.insert(r.id, r);

  QStringList ranking;
  QSet<QString> placed;
  auto place = [&](const QString& id) {
    // The first placement counts. The later, broader steps can therefore offer players again
    // without moving them.
    if (placed.contains(id)) return;
    placed.insert(id);
    ranking.append(id);
  };
  auto tiesOf = [&](int phase) {
    auto it = legsByPhase.find(phase);
    return _resolveSlots(it == legsByPhase.end() ? nullptr : &it->second);
  };

  // The final gives places 1 and 2, the match for third place 3 and 4. An undecided tie places
  // nobody here.
  for (int phase : {4, 5}) {
    const auto ties = tiesOf(phase);
    if (!ties.empty()) {
      place(ties.front().winner);
      place(ties.front().loser);
    }
  }
  // Losers of the later phase rank ahead of those of the earlier one. Phase 3 is not needed,
  // because its losers meet again in phase 5.
  for (int phase : {2, 1}) {
    QStringList losers;
    for (const TieResult& t : tiesOf(phase)) losers.append(t.loser);
    // Players without a group row fall back to the id; the order need not be
    // transitive then, so insert one by one rather than with std::sort.
    auto cmp = [&](const QString& x, const QString& y) {
      auto rx = rowById.constFind(x);
      auto ry = rowById.constFind(y);
      if (rx == rowById.constEnd() || ry == rowById.constEnd()) return cmpIdAsc(x, y);
      return compareStandings(*rx, *ry);
    };
    QStringList ordered;
    for (const QString& id : losers) {
      qsizetype pos = ordered.size();
      while (pos > 0 && cmp(id, ordered[pos - 1]) < 0) --pos;
      ordered.insert(pos, id);
    }
    for (const QString& id : ordered) place(id);
  }

  std::vector<std::vector<PlayerStats>> groups;
  size_t largest = 0;
  for (const auto& [group, table] : tables) {
    groups.push_back(sortedByStandings(table));
    largest = std::max(largest, table.size());
  }
  // Everyone still unplaced follows by position in the group: all remaining group winners, then
  // all runners-up and so on, with compareStandings ordering players of equal position. Groups
  // smaller than the largest simply add nobody in the last rounds.
  for (size_t j = 0; j < largest; ++j) {
    std::vector<PlayerStats> atPlace;
    for (const auto& g : groups)
      if (j < g.size()) atPlace.push_back(g[j]);
    sortBy(atPlace, compareStandings);
    for (const PlayerStats& r : atPlace) place(r.id);
  }
  return ranking;
}

}  // namespace kx
