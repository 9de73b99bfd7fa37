#pragma once
// One check of a team tournament's wholeness over the database: every
// reference resolves, a player plays in one team, each bracket's rounds are
// contiguous and drawn only from results that exist, the table equals a
// recount of the games (in the store and in the screens' view), and the
// champion is the final's winner where there is a final. Returns the faults
// found, empty when whole.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <map>
#include <set>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/turnier_views.h"
#include "core/repositories/turnier_repository.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/system_table.h"
#include "core/turnier/team_ranking.h"

namespace kx::test {

inline QStringList checkWholeness(db::AppDatabase& db, TurnierRepository& repo, const QString& tid) {
  using db::TournamentRoundMatch;
  QStringList faults;
  auto fault = [&](const QString& s) { faults << s; };
  const auto t = db.byId<db::Tournament>(tid);
  if (!t) return {QStringLiteral("tournament missing")};
  const int64_t system = t->tournamentSystem.value_or(0);
  const Play& engine = systemRow(system).engine();
  const auto teams = repo.getTeams(tid);
  const auto matches = repo.getRoundMatches(tid);
  const auto regs = db.selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid});
  QSet<QString> teamIds;
  for (const auto& tm : teams) teamIds.insert(tm.id);
  const QSet<QString> withdrawn = withdrawnTeamIds(teams, matches);
  QSet<QString> playerIds;
  for (const auto& p : db.selectRows<db::Player>(QStringLiteral("1 = 1"), {})) playerIds.insert(p.id);

  // ---- references ----
  for (const auto& m : matches) {
    const QString at = QStringLiteral("match %1 (round %2, bracket %3)").arg(m.id).arg(m.roundNo).arg(m.bracket);
    if (!m.teamAId || !teamIds.contains(*m.teamAId)) fault(at + QStringLiteral(": side A missing"));
    if (m.teamBId && !teamIds.contains(*m.teamBId)) fault(at + QStringLiteral(": side B missing"));
    if (m.teamAId && m.teamBId && *m.teamAId == *m.teamBId) fault(at + QStringLiteral(": a team against itself"));
    if (m.winnerTeamId && m.winnerTeamId != m.teamAId && m.winnerTeamId != m.teamBId)
      fault(at + QStringLiteral(": winner not a side"));
    if (!m.teamBId && !m.winnerTeamId) fault(at + QStringLiteral(": undecided bye"));
    if (m.winnerTeamId && (!m.scoreA || !m.scoreB)) fault(at + QStringLiteral(": winner without score"));
  }
  QHash<QString, int> regsOf;
  for (const auto& r : regs) {
    if (!playerIds.contains(r.playerId)) fault(QStringLiteral("registration of missing player ") + r.playerId);
    if (r.teamId && !teamIds.contains(*r.teamId)) fault(QStringLiteral("registration in missing team ") + *r.teamId);
    if (++regsOf[r.playerId] > 1) fault(QStringLiteral("player registered twice: ") + r.playerId);
  }
  std::map<int64_t, QSet<QString>> roundMembers;
  for (const auto& tm : teams) {
    if (!tm.roundNo) continue;
    for (const auto& p : db::splitMemberIds(tm.memberIds))
      if (!roundMembers[*tm.roundNo].contains(p)) roundMembers[*tm.roundNo].insert(p);
      else fault(QStringLiteral("player in two teams of round %1").arg(*tm.roundNo));
  }

  // ---- rounds: contiguous, each team once, earlier rounds decided ----
  std::map<int64_t, std::map<int64_t, std::vector<const TournamentRoundMatch*>>> byBracket;
  for (const auto& m : matches) byBracket[m.bracket][m.roundNo].push_back(&m);
  for (const auto& [b, rounds] : byBracket) {
    int64_t expect = rounds.begin()->first;
    if (!systemRow(system).bracketsApart && expect != 1) fault(QStringLiteral("first round is %1").arg(expect));
    for (const auto& [r, ms] : rounds) {
      if (r != expect) fault(QStringLiteral("bracket %1: round %2 missing").arg(b).arg(expect));
      expect = r + 1;
      QSet<QString> seen;
      for (const auto* m : ms)
        for (const auto& id : {m->teamAId, m->teamBId})
          if (id && !seen.contains(*id)) seen.insert(*id);
          else if (id) fault(QStringLiteral("bracket %1 round %2 takes a team twice").arg(b).arg(r));
    }
    // A fixed schedule is drawn whole: its rounds are played in any order.
    if (!engine.drawsOnResults()) continue;
    const int64_t last = rounds.rbegin()->first;
    for (const auto& [r, ms] : rounds)
      for (const auto* m : ms)
        if (r < last && !m->winnerTeamId)
          fault(QStringLiteral("bracket %1: round %2 open below round %3").arg(b).arg(r).arg(last));
  }
  // A round holds only teams its play lets enter it: a tree round the winners
  // of the round before, a losers' bracket teams that lost, a final stage
  // the qualifiers.
  for (const auto& [b, rounds] : byBracket)
    for (const auto& [r, ms] : rounds) {
      const auto allowed = engine.mayEnter(matches, b, r);
      if (!allowed) continue;
      for (const auto* m : ms)
        for (const auto& id : {m->teamAId, m->teamBId})
          if (id && !allowed->contains(*id))
            fault(QStringLiteral("bracket %1 round %2: %3 could not enter it").arg(b).arg(r).arg(*id));
    }

  // ---- the table: a recount of the games, in the store and in the view ----
  // A split that ranks by its qualifying rounds counts those alone.
  const bool qualifyingOnly = systemRow(system).standingsOfQualifying;
  QHash<QString, TeamStats> tally;
  for (const auto& m : matches) {
    if (!m.winnerTeamId || !m.teamAId || !m.scoreA || !m.scoreB) continue;
    if (qualifyingOnly && m.bracket != 0) continue;
    auto add = [&](const QString& id, int64_t own, int64_t other) {
      auto& s = tally[id];
      s.played += 1;
      s.pointsFor += int(own);
      s.pointsAgainst += int(other);
      (m.winnerTeamId == id ? s.wins : s.losses) += 1;
    };
    add(*m.teamAId, *m.scoreA, *m.scoreB);
    // A walkover is its winner's bye: the withdrawn team is credited nothing.
    if (m.teamBId && !isWalkover(m, withdrawn)) add(*m.teamBId, *m.scoreB, *m.scoreA);
  }
  const auto table = repo.standings(tid);
  if (table.size() != teams.size())
    fault(QStringLiteral("table has %1 rows for %2 teams").arg(table.size()).arg(teams.size()));
  for (const auto& row : table) {
    const auto s = tally.value(row.id);
    if (row.played != s.played || row.wins != s.wins || row.losses != s.losses || row.pointsFor != s.pointsFor ||
        row.pointsAgainst != s.pointsAgainst)
      fault(QStringLiteral("table row of %1 differs from its games").arg(row.id));
  }
  providers::TurnierInputs in;
  in.teams = teams;
  in.matches = matches;
  in.tournament = t;
  const auto view = providers::turnierStandings(in);
  // One ranking: the table, the final ranking and the screens' view agree.
  QStringList tableIds, viewIds;
  for (const auto& r : table) tableIds << r.id;
  for (const auto& r : view) viewIds << r.id;
  if (tableIds != viewIds) fault(QStringLiteral("the table and the screens' standings differ"));
  if (repo.finalRanking(tid) != tableIds) fault(QStringLiteral("the final ranking differs from the table"));
  // A withdrawn team ranks ahead of one still in the field only where it went
  // further in the knock-out (or played in an earlier tree of a split).
  {
    QHash<QString, int64_t> reach, tree;
    for (const auto& m : matches) {
      if (!engine.inKnockoutStage(m)) continue;
      for (const auto& id : {m.teamAId, m.teamBId}) {
        if (!id) continue;
        reach[*id] = std::max(reach.value(*id, 0), m.roundNo);
        tree[*id] = engine.treeOf(m);
      }
    }
    // The winner of a tree's last match went one further.
    std::map<int64_t, std::vector<const TournamentRoundMatch*>> lastOf;
    for (const auto& m : matches) {
      if (!engine.inKnockoutStage(m) || !engine.mayEndTree(m)) continue;
      auto& top = lastOf[engine.treeOf(m)];
      if (!top.empty() && top.front()->roundNo < m.roundNo) top.clear();
      if (top.empty() || top.front()->roundNo == m.roundNo) top.push_back(&m);
    }
    for (const auto& [k, top] : lastOf)
      if (top.size() == 1 && top.front()->winnerTeamId) reach[*top.front()->winnerTeamId] += 1;
    QSet<QString> gone;
    for (const auto& tm : teams)
      if (TurnierRepository::isWithdrawn(tm, matches)) gone.insert(tm.id);
    for (int i = 0; i < tableIds.size(); ++i) {
      if (!gone.contains(tableIds[i])) continue;
      for (int j = i + 1; j < tableIds.size(); ++j) {
        const QString& x = tableIds[i];
        const QString& y = tableIds[j];
        if (gone.contains(y)) continue;
        const bool xIn = reach.contains(x), yIn = reach.contains(y);
        const bool further = xIn && (!yIn || tree.value(x) < tree.value(y) ||
                                     (tree.value(x) == tree.value(y) && reach.value(x) > reach.value(y)));
        if (!further)
          fault(QStringLiteral(
                    "withdrawn %1 (tree %2, round %3) ranks ahead of %4 (tree %5, round %6), still in the field")
                    .arg(x)
                    .arg(xIn ? tree.value(x) : -1)
                    .arg(reach.value(x, -1))
                    .arg(y)
                    .arg(yIn ? tree.value(y) : -1)
                    .arg(reach.value(y, -1)));
      }
    }
  }
  if (const auto fin = decidedFinal(system, matches)) {
    for (const auto* rows : {&table, &view}) {
      if (rows->size() < 2 || rows->at(0).id != fin->winner || rows->at(1).id != fin->loser)
        fault(QStringLiteral("first two rows are not the final's winner and loser"));
    }
  }
  return faults;
}

}  // namespace kx::test
