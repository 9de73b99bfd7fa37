// One ranking everywhere: for every system, with and without Buchholz and
// with a team withdrawn on the way, the place the "Turnier beendet" notice
// tells each player is his team's row in the screens' table, and the store's
// final ranking is that table.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/providers/turnier_views.h"
#include "core/repositories/tournaments_repository.h"
#include "turnier_fixture.h"

namespace kx::test {
namespace {

namespace TS = db::TournamentSystem;

class OneRanking : public TurnierFixture {};

TEST_F(OneRanking, TheNoticeTellsThePlaceTheTableShows) {
  struct Case {
    int64_t system;
    int teams;
    std::optional<bool> buchholz;
    bool withdraw;
  };
  const std::vector<Case> cases = {
      {TS::roundRobin, 6, {}, false},       {TS::swiss, 9, {}, true},
      {TS::swiss, 8, false, false},         {TS::knockout, 7, {}, true},
      {TS::formule4, 8, {}, false},         {TS::ostbayerisch, 10, {}, false},
      {TS::ostbayerisch, 10, true, true},   {TS::maastricht, 10, {}, true},
      {TS::nunkirchen, 11, {}, false},      {TS::poule, 8, {}, true},
      {TS::doubleElimination, 9, {}, true},
  };
  TournamentsRepository tours(*db);
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("r%1").arg(++n);
    SCOPED_TRACE("system " + std::to_string(c.system) + ", " + std::to_string(c.teams) + " teams");
    addTournament(c.system, 0, tid);
    db::TournamentsCompanion tc;
    tc.rounds = std::optional<int64_t>(3);
    tc.swissBuchholz = c.buchholz;
    setTournament(tc, tid);
    addTeams(c.teams, tid);
    repo->generateFirstRound(tid, random.get());
    // Results that leave ties for the tie-breaks to settle: side A wins by a
    // margin that cycles, and every third game goes to side B.
    int k = 0;
    bool withdrawn = !c.withdraw;
    for (int guard = 0; guard < 200; ++guard) {
      for (const auto& m : matches(tid))
        if (m.teamBId && !m.winnerTeamId) {
          const int margin = 1 + (k % 7);
          if (++k % 3 == 0) repo->recordRoundResult(m.id, 13 - margin, 13);
          else repo->recordRoundResult(m.id, 13, 13 - margin);
        }
      if (!withdrawn && guard == 1) {
        for (const auto& m : matches(tid))
          if (m.winnerTeamId && m.teamBId && !withdrawn) {
            repo->withdrawTurnierTeam(*m.winnerTeamId, tid);
            withdrawn = true;
          }
      }
      if (!repo->generateNextRound(tid)) break;
    }
    tours.setStatus(tid, db::TournamentStatus::finished);

    providers::TurnierInputs in;
    in.teams = repo->getTeams(tid);
    in.matches = matches(tid);
    in.tournament = db->byId<db::Tournament>(tid);
    QStringList shown;
    for (const auto& s : providers::turnierStandings(in)) shown << s.id;
    EXPECT_EQ(repo->finalRanking(tid), shown);

    QHash<QString, QString> teamOf;
    for (const auto& p : db->selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tid}))
      if (p.teamId) teamOf.insert(p.playerId, *p.teamId);
    const auto notices =
        db->selectRows<db::Message>(QStringLiteral("tournament_id = ? AND kind = 9"), {tid}, QStringLiteral("rowid"));
    ASSERT_EQ(notices.size(), size_t(c.teams));
    static const QRegularExpression place(QStringLiteral("Du hast den (\\d+)\\. Platz"));
    for (const auto& msg : notices) {
      const int told =
          msg.body.contains(QStringLiteral("1. Platz von")) && msg.body.contains(QStringLiteral("gewonnen"))
              ? 1
              : place.match(msg.body).captured(1).toInt();
      EXPECT_EQ(told, shown.indexOf(teamOf.value(msg.playerId)) + 1) << msg.body.toStdString();
    }
  }
}

}  // namespace
}  // namespace kx::test
