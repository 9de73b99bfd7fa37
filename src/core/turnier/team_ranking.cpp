/*
 * Builds the ranked table of a tournament's teams from its rows alone. rankTeams picks the matches
 * that count, turns each into a PlayedMatch through countedAs, lets TurnierLogic compute and sort
 * the rows, and hands the sorted list to placeByKnockout last. A withdrawal is not read from one
 * field: it is derived from the team's waiting-list flag together with its matches, and it changes
 * both how a walkover is credited and where the team ends up.
 */
#include "core/turnier/team_ranking.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "core/turnier/draw_structure.h"
#include "core/turnier/system_table.h"
#include "core/turnier/turnier_logic.h"

namespace kx {

bool isWithdrawnTeam(const db::TournamentTeam& team, const std::vector<db::TournamentRoundMatch>& matches) {
  // An unset waitlisted flag counts as false, and a team bound to a round (roundNo set) never
  // qualifies.
  if (team.roundNo || !team.waitlisted.value_or(false)) return false;
  return std::any_of(matches.begin(), matches.end(),
                     [&](const auto& m) { return m.teamAId == team.id || m.teamBId == team.id; });
}

QSet<QString> withdrawnTeamIds(const std::vector<db::TournamentTeam>& teams,
                               const std::vector<db::TournamentRoundMatch>& matches) {
  // The same test as isWithdrawnTeam, but candidates are gathered first so that the matches are
  // walked once instead of once per team.
  QSet<QString> candidates;
  for (const auto& t : teams)
    if (!t.roundNo && t.waitlisted.value_or(false)) candidates.insert(t.id);
  QSet<QString> out;
  if (candidates.isEmpty()) return out;
  for (const auto& m : matches)
    for (const auto& id : {m.teamAId, m.teamBId})
      if (id && candidates.contains(*id)) out.insert(*id);
  return out;
}

PlayedMatch countedAs(const db::TournamentRoundMatch& m, const QSet<QString>& withdrawn) {
  // A walkover is its winner's bye: nothing is credited to the withdrawn team.
  const std::optional<QString> b = isWalkover(m, withdrawn) ? std::nullopt : m.teamBId;
  // Dereferences without checking: team A and both scores must be set, which the filter in
  // rankTeams ensures.
  return {*m.teamAId, b, int(*m.scoreA), int(*m.scoreB), m.winnerTeamId};
}

std::vector<TeamStats> rankTeams(const std::optional<db::Tournament>& t, const std::vector<db::TournamentTeam>& teams,
                                 const std::vector<db::TournamentRoundMatch>& matches) {
  // No tournament, or one without a system, is ranked under code 0; systemRow refuses a code that
  // has no row.
  const int64_t system = t ? t->tournamentSystem.value_or(0) : 0;
  const auto& row = systemRow(system);
  std::vector<const db::TournamentRoundMatch*> kept;
  for (const auto& m : matches)
    if (!row.standingsOfQualifying || m.bracket == 0) kept.push_back(&m);
  const bool buchholz = t && row.buchholzOn(t->swissBuchholz);
  // Looks at all matches, not just the kept ones, so a team whose only matches are in a later
  // stage is still recognised as withdrawn.
  const QSet<QString> gone = withdrawnTeamIds(teams, matches);
  std::vector<PlayedMatch> played;
  for (const auto* m : kept)
    if (m->winnerTeamId && m->teamAId && m->scoreA && m->scoreB) played.push_back(countedAs(*m, gone));
  QStringList ids;
  for (const auto& tm : teams) ids << tm.id;
  auto rows = TurnierLogic::standings(ids, played, t ? int(t->pointsWin.value_or(1)) : 1, row.ownScoring ? 1 : 0);
  if (buchholz) {
    TurnierLogic::applyBuchholz(rows, played);
    auto ordered = kept;
    // The sequences below must run in round order; the stable sort keeps the given order within a
    // round.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* x, const auto* y) { return x->roundNo < y->roundNo; });
    QHash<QString, std::vector<int>> sequences;
    for (const auto* m : ordered) {
      if (!m->winnerTeamId) continue;
      // Win, loss, win becomes 1, 0, 1. A bye has no other team and a walkover gives the withdrawn
      // team no 0, so only the winner's list grows.
      sequences[*m->winnerTeamId].push_back(1);
      const std::optional<QString> other = (m->teamAId && *m->winnerTeamId == *m->teamAId) ? m->teamBId : m->teamAId;
      if (other && !isWalkover(*m, gone)) sequences[*other].push_back(0);
    }
    TurnierLogic::applyProgressive(rows, sequences);
  }
  auto sorted = TurnierLogic::sortStandings(rows, played, buchholz, t ? int(t->tieBreak.value_or(0)) : 0);
  // Withdrawn teams last before the knock-out places: its stable sort keeps
  // them below every team that went out in the same round or never got there.
  if (!gone.isEmpty())
    std::stable_partition(sorted.begin(), sorted.end(), [&](const TeamStats& s) { return !gone.contains(s.id); });
  // Must come last: it works on the finished order, including the withdrawn teams moved to the
  // end.
  return placeByKnockout(system, matches, std::move(sorted));
}

}  // namespace kx
