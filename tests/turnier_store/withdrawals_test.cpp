// A team that withdraws while the day runs costs nobody else a chance: in
// every system, before a round is drawn, in an open game and in a later
// stage, its place is decided against it, what follows (a barrage, the
// losers' bracket, the next tree round) is still drawn, the day ends, the
// table recounts and the withdrawn team ranks behind the teams that went on.
#include <gtest/gtest.h>

#include "core/turnier/system_table.h"
#include "turnier_fixture.h"
#include "wholeness_checker.h"

namespace kx::test {
namespace {

using db::TournamentRoundMatch;
namespace TS = db::TournamentSystem;

class Withdrawals : public TurnierFixture {
 protected:
  QString tid = QStringLiteral("t1");

  bool complete() {
    const auto t = db->byId<db::Tournament>(tid);
    return TurnierRepository::isComplete(matches(tid), t->tournamentSystem.value_or(0), t->rounds, 0);
  }
  // Plays and draws until nothing more can be drawn.
  void drive() {
    for (int guard = 0; guard < 200; ++guard) {
      playOpen(tid);
      if (!repo->generateNextRound(tid)) return;
    }
    FAIL() << "no end";
  }
  std::vector<TournamentRoundMatch> openReal() {
    std::vector<TournamentRoundMatch> out;
    for (const auto& m : matches(tid))
      if (m.teamBId && !m.winnerTeamId) out.push_back(m);
    return out;
  }
  // Every match the withdrawn team has beyond `before` is decided against it.
  void expectDecidedAgainst(const QString& gone, const QSet<QString>& before, const std::string& at) {
    for (const auto& m : matches(tid)) {
      if (before.contains(m.id) || (m.teamAId != gone && m.teamBId != gone)) continue;
      EXPECT_TRUE(m.winnerTeamId && *m.winnerTeamId != gone)
          << at << ": round " << m.roundNo << " bracket " << m.bracket;
    }
  }
};

// The poule the issue walked through: 8 teams, the team of the open winners'
// game withdraws (or a round-1 winner before round 2 is drawn). Its poule
// still plays the barrage, sends two teams still in the field, and the
// withdrawn team ranks behind the barrage's winner.
TEST_F(Withdrawals, APouleStillSendsTwoTeamsAndDrawsItsBarrage) {
  enum class When { inOpenWinnersGame, beforeRound2 };
  for (const When when : {When::inOpenWinnersGame, When::beforeRound2}) {
    SCOPED_TRACE(when == When::inOpenWinnersGame ? "in the open winners' game" : "before round 2");
    tid = when == When::inOpenWinnersGame ? QStringLiteral("open") : QStringLiteral("before");
    addTournament(TS::poule, 0, tid);
    addTeams(8, tid);
    repo->generateFirstRound(tid, random.get());
    playOpen(tid);
    QString gone;
    if (when == When::beforeRound2) {
      gone = *round(1, tid).front().winnerTeamId;
      repo->withdrawTurnierTeam(gone, tid);
      ASSERT_TRUE(repo->generateNextRound(tid));
    } else {
      ASSERT_TRUE(repo->generateNextRound(tid));
      const auto w = round(2, tid).front();
      ASSERT_TRUE(w.teamBId);
      gone = *w.teamAId;
      repo->withdrawTurnierTeam(gone, tid);
    }
    int64_t poule = 0;
    for (const auto& m : round(1, tid))
      if (m.teamAId == gone || m.teamBId == gone) poule = m.bracket;
    drive();
    ASSERT_TRUE(complete());
    std::vector<TournamentRoundMatch> pm;
    for (const auto& m : matches(tid))
      if (m.bracket == poule) pm.push_back(m);
    const auto barrage = std::count_if(pm.begin(), pm.end(), [](const auto& m) { return m.roundNo == 3; });
    EXPECT_EQ(barrage, 1);
    const auto q = TurnierRepository::_pouleQualifiers(pm);
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->second);
    EXPECT_NE(q->first, gone);
    EXPECT_NE(*q->second, gone);
    // The knock-out stage takes both of every poule.
    QSet<QString> stage;
    int64_t first = INT64_MAX;
    for (const auto& m : matches(tid))
      if (m.bracket == 0) first = std::min(first, m.roundNo);
    for (const auto& m : matches(tid))
      if (m.bracket == 0 && m.roundNo == first)
        for (const auto& id : {m.teamAId, m.teamBId})
          if (id) stage.insert(*id);
    EXPECT_EQ(stage.size(), 4);
    EXPECT_TRUE(stage.contains(*q->second));
    const auto ranking = repo->finalRanking(tid);
    EXPECT_GT(ranking.indexOf(gone), ranking.indexOf(*q->second));
    EXPECT_TRUE(checkWholeness(*db, *repo, tid).isEmpty()) << checkWholeness(*db, *repo, tid).join('\n').toStdString();
  }
}

// Every system, a withdrawal at each point of the day: the day still ends,
// every later game of the withdrawn team is decided against it, and the
// tournament is whole (the table recounts, the rankings agree, the withdrawn
// team ranks behind every team that went as far).
TEST_F(Withdrawals, EverySystemPlaysOnAfterAWithdrawalAtEachPoint) {
  enum class When { inFirstGame, beforeNextDraw, inOpenGame, inLaterStage };
  const std::vector<int64_t> systems = {TS::roundRobin, TS::swiss,        TS::knockout,
                                        TS::formule4,   TS::ostbayerisch, TS::maastricht,
                                        TS::nunkirchen, TS::poule,        TS::doubleElimination};
  int n = 0;
  for (const int64_t system : systems)
    for (const When when : {When::inFirstGame, When::beforeNextDraw, When::inOpenGame, When::inLaterStage})
      for (const int teams : {8, 11}) {
        const std::string at = "system " + std::to_string(system) + ", point " + std::to_string(int(when)) + ", " +
                               std::to_string(teams) + " teams";
        tid = QStringLiteral("w%1").arg(++n);
        addTournament(system, 0, tid);
        db::TournamentsCompanion c;
        c.rounds = std::optional<int64_t>(3);
        setTournament(c, tid);
        addTeams(teams, tid);
        repo->generateFirstRound(tid, random.get());
        // Some way into the day: the later stage after two more draws.
        const int draws = when == When::inLaterStage ? 3 : when == When::inFirstGame ? 0 : 1;
        for (int i = 0; i < draws; ++i) {
          playOpen(tid);
          if (when == When::beforeNextDraw && i == draws - 1) break;
          repo->generateNextRound(tid);
        }
        std::optional<QString> gone;
        const auto ms = matches(tid);
        if (when == When::beforeNextDraw) {
          for (auto it = ms.rbegin(); it != ms.rend() && !gone; ++it)
            if (it->winnerTeamId) gone = it->winnerTeamId;
        } else {
          for (const auto& m : ms)
            if (!gone && m.teamBId && !m.winnerTeamId) gone = m.teamBId;
          // The open round may be a single bye-free final already decided: take a winner.
          for (auto it = ms.rbegin(); it != ms.rend() && !gone; ++it)
            if (it->winnerTeamId) gone = it->winnerTeamId;
        }
        ASSERT_TRUE(gone) << at;
        QSet<QString> before;
        for (const auto& m : ms)
          if (m.winnerTeamId) before.insert(m.id);
        repo->withdrawTurnierTeam(*gone, tid);
        // Its games stay, so it shows as withdrawn, its only game too.
        EXPECT_TRUE(TurnierRepository::isWithdrawn(*db->byId<db::TournamentTeam>(*gone), matches(tid))) << at;
        if (when == When::inFirstGame) {
          // A walkover is its winner's bye: the withdrawn team is credited nothing.
          const auto table = repo->standings(tid);
          const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.id == *gone; });
          ASSERT_NE(row, table.end()) << at;
          // (Only a bye of its own counts, as a round robin of an odd field schedules.)
          const auto ms2 = matches(tid);
          const int byes = int(
              std::count_if(ms2.begin(), ms2.end(), [&](const auto& m) { return m.teamAId == *gone && !m.teamBId; }));
          EXPECT_EQ(row->played, byes) << at;
          EXPECT_EQ(row->losses, 0) << at;
          EXPECT_EQ(row->pointsAgainst, 7 * byes) << at;
        }
        const auto faults = checkWholeness(*db, *repo, tid);
        EXPECT_TRUE(faults.isEmpty()) << at << " (after the withdrawal)\n" << faults.join('\n').toStdString();
        drive();
        EXPECT_TRUE(complete()) << at;
        expectDecidedAgainst(*gone, before, at);
        const auto end = checkWholeness(*db, *repo, tid);
        EXPECT_TRUE(end.isEmpty()) << at << "\n" << end.join('\n').toStdString();
      }
}

}  // namespace
}  // namespace kx::test
