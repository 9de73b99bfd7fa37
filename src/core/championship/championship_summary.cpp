/*
 * Reduces the match list to one summary in a single pass, then picks the winners from what was
 * gathered. The pass fills a tally per player, a count per lane, the legs of the final and the
 * results per group. Afterwards the final and the group tables go through ChampionshipLogic, while
 * the other awards come from comparing tallies. Ties go to whoever appeared first, so the order of
 * the matches passed in can change the result.
 */
#include "core/championship/championship_summary.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/championship/championship_logic.h"

namespace kx {

namespace {
struct Tally {
  QString id;
  int games = 0, wins = 0, pointsFor = 0, pointsAgainst = 0;
  int diff() const { return pointsFor - pointsAgainst; }
};
}  // namespace

ChampionshipSummary ChampionshipSummary::compute(const std::vector<db::TournamentMatch>& matches,
                                                 const std::function<QString(const std::optional<QString>&)>& nameOf,
                                                 const QHash<QString, QString>& laneLabels, int tieBreak) {
  ChampionshipSummary s;
  std::vector<Tally> players;  // in order of first appearance
  QHash<QString, size_t> index;
  // Finds or creates a player's tally. The reference points into a vector that may grow on the
  // next call, so use of one must end before another player is looked up, as the loop below does
  // with ta and tb.
  auto tally = [&](const QString& id) -> Tally& {
    auto it = index.constFind(id);
    if (it == index.constEnd()) {
      it = index.insert(id, players.size());
      players.push_back({id});
    }
    return players[*it];
  };
  std::vector<std::pair<QString, int>> lanes;
  std::optional<int> bigMargin, smallMargin;
  std::vector<LegResult> finalLegs;
  std::map<int64_t, QStringList> groupPlayers;
  std::map<int64_t, std::vector<GroupMatchResult>> groupResults;

  for (const auto& m : matches) {
    if (!m.winnerId || !m.playerAId || !m.playerBId || !m.scoreA || !m.scoreB) continue;
    const QString a = *m.playerAId, b = *m.playerBId;
    const int sa = int(*m.scoreA), sb = int(*m.scoreB);
    ++s.decidedMatches;
    Tally& ta = tally(a);
    ta.games++, ta.pointsFor += sa, ta.pointsAgainst += sb;
    if (*m.winnerId == a) ta.wins++;
    Tally& tb = tally(b);
    tb.games++, tb.pointsFor += sb, tb.pointsAgainst += sa;
    if (*m.winnerId == b) tb.wins++;
    const int margin = std::abs(sa - sb);
    // Strictly greater, so the first of several equal margins stays. A 5:9 match has margin 4 and
    // is stored turned round, as 9:5.
    if (!bigMargin || margin > *bigMargin) {
      bigMargin = margin;
      if (sb > sa) s.biggestWin = SummaryMatch{nameOf(m.playerBId), nameOf(m.playerAId), sb, sa};
      else s.biggestWin = SummaryMatch{nameOf(m.playerAId), nameOf(m.playerBId), sa, sb};
    }
    if (!smallMargin || margin < *smallMargin) {
      smallMargin = margin;
      s.closestGame = SummaryMatch{nameOf(m.playerAId), nameOf(m.playerBId), sa, sb};
    }
    if (m.laneId) {
      // A linear search keeps lanes in order of first use, which settles equal counts further
      // down.
      auto it = std::find_if(lanes.begin(), lanes.end(), [&](const auto& l) { return l.first == *m.laneId; });
      if (it == lanes.end()) lanes.push_back({*m.laneId, 1});
      else it->second++;
    }
    s.totalBalls += sa + sb;
    if (m.phase == 4) finalLegs.push_back({a, b, int(m.leg.value_or(1)), sa, sb, int(m.bracketSlot.value_or(0))});
    if (m.phase == 0 && m.groupNo) {
      auto& gp = groupPlayers[*m.groupNo];
      // Players meet several opponents in a group, but each id may enter the list for the table
      // only once.
      if (!gp.contains(a)) gp << a;
      if (!gp.contains(b)) gp << b;
      groupResults[*m.groupNo].push_back({a, b, sa, sb});
    }
  }

  // Returns the first player with the highest value, or nothing if nobody has minGames. Starting
  // without a value instead of 0 lets negative values win too.
  auto bestBy = [&](const std::function<int(const Tally&)>& value, int minGames = 1) -> std::optional<QString> {
    std::optional<QString> best;
    std::optional<int> bestValue;
    for (const auto& p : players) {
      if (p.games < minGames) continue;
      const int v = value(p);
      if (!bestValue || v > *bestValue) bestValue = v, best = p.id;
    }
    return best;
  };
  // Only for ids already tallied: an unknown id would give index 0 and so the first player's
  // figures.
  auto of = [&](const QString& id) -> const Tally& { return players[index.value(id)]; };

  std::optional<QString> champion;
  if (!finalLegs.empty()) {
    const auto d = ChampionshipLogic::resolveTie(finalLegs);
    champion = d.winner;
    s.finalists = {d.winner, d.loser};
  }
  // Both maps are filled together, so each group here has its results; the ordered map yields
  // ascending group numbers.
  for (const auto& [group, ids] : groupPlayers) {
    const auto table = ChampionshipLogic::standings(ids, groupResults[group], tieBreak);
    if (!table.empty()) s.groupWinners << table.front().id;
  }
  const auto mostWins = bestBy([](const Tally& t) { return t.wins; });
  const auto topScorer = bestBy([](const Tally& t) { return t.pointsFor; });
  const auto bestDiff = bestBy([](const Tally& t) { return t.diff(); });
  // Negated so that the fewest points conceded ranks highest, as a total and not per game: 10
  // conceded in two games beats 12 in three. The minimum of 2 keeps out players with a single
  // game.
  const auto bestDefense = bestBy([](const Tally& t) { return -t.pointsAgainst; }, 2);
  s.mostGamesPlayerId = bestBy([](const Tally& t) { return t.games; });

  std::optional<int> laneBest;
  for (const auto& [id, count] : lanes)
    if (!laneBest || count > *laneBest) {
      laneBest = count;
      s.topLaneMatches = count;
      // A lane without a label still counts as the busiest; its match count stays and only the
      // label is empty.
      s.topLaneLabel = laneLabels.contains(id) ? std::optional<QString>(laneLabels.value(id)) : std::nullopt;
    }

  if (champion) s.awards.push_back({SummaryAwardKind::champion, *champion, nameOf(champion)});
  if (mostWins) s.awards.push_back({SummaryAwardKind::mostWins, *mostWins, QString::number(of(*mostWins).wins)});
  if (topScorer)
    s.awards.push_back({SummaryAwardKind::topScorer, *topScorer, QString::number(of(*topScorer).pointsFor)});
  if (bestDefense)
    s.awards.push_back({SummaryAwardKind::bestDefense, *bestDefense, QString::number(of(*bestDefense).pointsAgainst)});
  if (bestDiff) {
    const int d = of(*bestDiff).diff();
    s.awards.push_back({SummaryAwardKind::bestDiff, *bestDiff,
                        d >= 0 ? QStringLiteral("+") + QString::number(d) : QString::number(d)});
  }
  // The cast avoids integer division: 25 balls in 2 matches give 12.5. Without decided matches the
  // average is 0.
  s.averageBalls = s.decidedMatches > 0 ? double(s.totalBalls) / s.decidedMatches : 0.0;
  return s;
}

}  // namespace kx
