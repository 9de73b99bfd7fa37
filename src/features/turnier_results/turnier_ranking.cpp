/*
 * Copies the standings into ranking rows without sorting them; an id that has no name still gets
 * its row, under a dash.
 */
#include "features/turnier_results/turnier_ranking.h"

namespace kx::turnierresults {

std::vector<TurnierRankEntry> resolveTurnierRanking(const ResultsData& d) {
  std::vector<TurnierRankEntry> out;
  const QString dash = QStringLiteral("—");
  if (d.supermelee()) {
    for (const auto& s : d.playerStandings)
      out.push_back({d.playerNames.value(s.id, dash), s.wins, s.pointsFor - s.pointsAgainst, s.played, s.pointsFor,
                     QStringList{s.id}});
    return out;
  }
  // Team rows list their members' ids, where a player row above lists just itself.
  for (const auto& s : d.standings)
    out.push_back({d.teamNames.value(s.id, dash), s.wins, s.diff(), s.played, s.pointsFor, d.memberIds(s.id)});
  return out;
}

}  // namespace kx::turnierresults
