#include "turnier_fixture.h"

namespace kx::test {
using namespace kx::db;

class Standings : public TurnierFixture {};

// One set of rounds read under different systems and options: which matches
// count, and which columns each option fills.
TEST_F(Standings, DecidedMatchesAndByesCountUnderEveryOption) {
  struct Case {
    int64_t system;
    std::optional<bool> buchholz;
    std::optional<int64_t> pointsWin;
    bool buchholzFilled;
    int scoringFormula;
  };
  const std::vector<Case> cases{
      {TournamentSystem::swiss, std::nullopt, std::nullopt, true, 0},
      {TournamentSystem::swiss, true, 2, true, 0},
      {TournamentSystem::swiss, false, std::nullopt, false, 0},
      {TournamentSystem::knockout, std::nullopt, std::nullopt, false, 0},
      {TournamentSystem::formule4, std::nullopt, std::nullopt, false, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("s%1").arg(++n);
    SCOPED_TRACE(tid.toStdString());
    addTournament(c.system, 0, tid);
    TournamentsCompanion tc;
    tc.swissBuchholz = c.buchholz;
    tc.pointsWin = c.pointsWin;
    setTournament(tc, tid);
    const auto t = addTeams(5, tid);  // t[4] never plays
    addMatch(1, t[0], t[1], 13, 5, tid);
    addMatch(1, t[2], t[3], 13, 11, tid);
    addMatch(2, t[0], t[2], 13, 9, tid);
    addMatch(2, t[1], t[3], {}, {}, tid);          // drawn, not played: counts nowhere
    addMatch(3, t[3], std::nullopt, {}, {}, tid);  // a 13:7 bye

    const auto st = repo->standings(tid);
    ASSERT_EQ(st.size(), 5u);
    QHash<QString, TeamStats> by;
    for (const auto& r : st) by.insert(r.id, r);
    struct Want {
      int played, wins, losses, pf, pa;
    };
    const std::vector<Want> want{
        {2, 2, 0, 26, 14}, {1, 0, 1, 5, 13}, {2, 1, 1, 22, 24}, {2, 1, 1, 24, 20}, {0, 0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
      const auto& r = by.value(t[i]);
      EXPECT_EQ(r.played, want[i].played) << i;
      EXPECT_EQ(r.wins, want[i].wins) << i;
      EXPECT_EQ(r.losses, want[i].losses) << i;
      EXPECT_EQ(r.pointsFor, want[i].pf) << i;
      EXPECT_EQ(r.pointsAgainst, want[i].pa) << i;
      EXPECT_EQ(r.scoringFormula, c.scoringFormula) << i;
    }
    // A knock-out places by the round a team went out in (Corrections).
    if (c.system != TournamentSystem::knockout) {
      EXPECT_EQ(st.front().id, t[0]);
    }
    EXPECT_EQ(by.value(t[0]).score(), c.scoringFormula ? 200 + 26 + 12 : 2 * c.pointsWin.value_or(1));
    // Buchholz and the progressive score only for Swiss with Buchholz on;
    // the progressive score sees the bye (round 3) as T4's second result.
    EXPECT_EQ(by.value(t[0]).buchholz > 0, c.buchholzFilled);
    EXPECT_EQ(by.value(t[0]).progressive, c.buchholzFilled ? 3 : 0);
    EXPECT_EQ(by.value(t[3]).progressive, c.buchholzFilled ? 1 : 0);
    EXPECT_EQ(repo->finalRanking(tid).size(), 5);
  }
}

}  // namespace kx::test
