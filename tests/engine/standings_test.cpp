#include <gtest/gtest.h>

#include "core/turnier/turnier_logic.h"
#include "engine_test_util.h"

using namespace kx;
using namespace kx::test;

namespace {

const TeamStats& rowOf(const std::vector<TeamStats>& rows, const QString& id) {
  for (const auto& r : rows)
    if (r.id == id) return r;
  throw std::runtime_error("no row");
}

}  // namespace

TEST(Standings, EmptyInputsGiveEmptyLists) {
  EXPECT_TRUE(TurnierLogic::standings({}, {}).empty());
  EXPECT_TRUE(TurnierLogic::sortStandings({}, {}, true, 1).empty());
  EXPECT_TRUE(TurnierLogic::playerStandings({}, {}, 1, 0).empty());
}

TEST(Standings, CountsMatchesAndSkipsUnknownTeams) {
  const std::vector<PlayedMatch> matches = {
      won("A", "B", 13, 5),
      won("B", "C", 13, 11),
      won("A", "X", 13, 0),                     // X has no row
      {"C", QString("A"), 9, 9, std::nullopt},  // no winner: a loss for both
  };
  const auto rows = TurnierLogic::standings({"A", "B", "C", "A"}, matches, 2);
  ASSERT_EQ(rows.size(), 3u);  // A listed twice: one row
  EXPECT_EQ(idsOf(rows), QStringList({"A", "B", "C"}));
  const auto& a = rowOf(rows, "A");
  EXPECT_EQ(a.played, 3);
  EXPECT_EQ(a.wins, 2);
  EXPECT_EQ(a.losses, 1);
  EXPECT_EQ(a.pointsFor, 35);
  EXPECT_EQ(a.pointsAgainst, 14);
  EXPECT_EQ(a.marginSum, 21);
  EXPECT_EQ(a.score(), 4);
  const auto& c = rowOf(rows, "C");
  EXPECT_EQ(c.losses, 2);
  EXPECT_EQ(c.wins, 0);
}

TEST(Standings, ScoringFormulas) {
  // 2 wins with margins 5 and 8, 40 balls in all.
  const std::vector<PlayedMatch> matches = {
      won("A", "B", 13, 8), won("A", "C", 13, 5), {"A", QString("D"), 14, 15, QString("D")}};
  auto rows = TurnierLogic::standings({"A"}, matches, 1, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].pointsFor, 40);
  EXPECT_EQ(rows[0].marginSum, 13);
  EXPECT_EQ(rows[0].score(), 253);
  rows = TurnierLogic::standings({"A"}, matches, 2, 0);
  EXPECT_EQ(rows[0].score(), 4);
}

TEST(Standings, FormuleFourLevelScoresFallToBallsScored) {
  // B: 13:0 win and 0:13 loss -> 100 + 13 + 13 = 126, diff 0.
  // C: 13:12 win and 12:13 loss -> 100 + 25 + 1 = 126, diff 0; more balls scored.
  const std::vector<PlayedMatch> matches = {won("B", "X", 13, 0), won("Y", "B", 13, 0), won("C", "Z", 13, 12),
                                            won("W", "C", 13, 12)};
  const auto rows = TurnierLogic::standings({"B", "C"}, matches, 1, 1);
  EXPECT_EQ(rowOf(rows, "B").score(), 126);
  EXPECT_EQ(rowOf(rows, "C").score(), 126);
  EXPECT_EQ(idsOf(rows), QStringList({"C", "B"}));
}

TEST(Standings, ByeCountsForOpponentsButNotForItsOwnBuchholz) {
  // A gets a 13:7 bye, then beats B; B beat C before.
  const std::vector<PlayedMatch> matches = {bye("A"), won("B", "C", 13, 4), won("A", "B", 13, 10)};
  auto rows = TurnierLogic::standings({"A", "B", "C"}, {bye("A")});
  ASSERT_EQ(rows.size(), 3u);
  const auto& a0 = rowOf(rows, "A");
  EXPECT_EQ(a0.played, 1);
  EXPECT_EQ(a0.wins, 1);
  EXPECT_EQ(a0.pointsFor, 13);
  EXPECT_EQ(a0.pointsAgainst, 7);
  EXPECT_EQ(a0.marginSum, 6);
  TurnierLogic::applyBuchholz(rows, {bye("A")});
  EXPECT_EQ(rowOf(rows, "A").buchholz, 0);
  EXPECT_EQ(rowOf(rows, "A").fineBuchholz, 0);
  EXPECT_EQ(rowOf(rows, "A").schoch, 0);

  rows = TurnierLogic::standings({"A", "B", "C"}, matches);
  TurnierLogic::applyBuchholz(rows, matches);
  // A: 2 wins (one by bye), B: 1, C: 0.
  EXPECT_EQ(rowOf(rows, "A").buchholz, 1);  // B's wins; the bye adds nothing
  EXPECT_EQ(rowOf(rows, "B").buchholz, 2);  // C 0 + A 2 (A's bye counts)
  EXPECT_EQ(rowOf(rows, "C").buchholz, 1);
  EXPECT_EQ(rowOf(rows, "A").schoch, 1);        // beat B (1 win)
  EXPECT_EQ(rowOf(rows, "B").schoch, 0);        // beat C (0 wins)
  EXPECT_EQ(rowOf(rows, "A").fineBuchholz, 2);  // B's Buchholz
  EXPECT_EQ(rowOf(rows, "B").fineBuchholz, 2);  // C's 1 + A's 1
  EXPECT_EQ(rowOf(rows, "C").fineBuchholz, 2);
}

TEST(Standings, RepeatedMeetingsCountTwiceInBuchholz) {
  const std::vector<PlayedMatch> matches = {won("A", "B", 13, 1), won("B", "A", 13, 2), won("B", "C", 13, 3)};
  auto rows = TurnierLogic::standings({"A", "B", "C"}, matches);
  TurnierLogic::applyBuchholz(rows, matches);
  EXPECT_EQ(rowOf(rows, "A").buchholz, 4);  // B has 2 wins, met twice
}

TEST(Standings, ProgressiveScore) {
  auto rows = rankedRows({"A", "B", "C"});
  TurnierLogic::applyProgressive(rows, {{"A", {1, 0, 1}}, {"B", {1, 1, 1}}});
  EXPECT_EQ(rows[0].progressive, 4);
  EXPECT_EQ(rows[1].progressive, 6);
  EXPECT_EQ(rows[2].progressive, 0);
}

namespace {

TeamStats row(const char* id, int wins, int pf, int pa) {
  TeamStats r{id};
  r.wins = wins;
  r.played = wins;
  r.pointsFor = pf;
  r.pointsAgainst = pa;
  return r;
}

}  // namespace

TEST(Standings, TieBreakCascades) {
  struct Case {
    const char* name;
    int tieBreak;
    std::vector<TeamStats> rows;
    std::vector<PlayedMatch> matches;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"diff then pointsFor then id",
       0,
       {row("C", 2, 30, 20), row("B", 2, 40, 30), row("A", 2, 40, 30)},
       {},
       {"A", "B", "C"}},
      {"balls scored first", 2, {row("A", 2, 30, 10), row("B", 2, 35, 30)}, {}, {"B", "A"}},
      {"ratio: nothing conceded ranks first", 3, {row("A", 2, 30, 10), row("B", 2, 5, 0)}, {}, {"B", "A"}},
      {"ratio: both 0 against falls to diff, pointsFor, id",
       3,
       {row("D", 2, 5, 0), row("C", 2, 9, 0), row("B", 2, 9, 0)},
       {},
       {"B", "C", "D"}},
      {"ratio exact products", 3, {row("A", 2, 26, 13), row("B", 2, 39, 13), row("C", 2, 52, 26)}, {}, {"B", "C", "A"}},
      {"unknown code 7 behaves as 0", 7, {row("A", 2, 30, 20), row("B", 2, 30, 10)}, {}, {"B", "A"}},
      {"unknown code -1 behaves as 0", -1, {row("A", 2, 30, 20), row("B", 2, 30, 10)}, {}, {"B", "A"}},
      {"head-to-head decides", 1, {row("A", 2, 40, 10), row("B", 2, 30, 20)}, {won("B", "A", 13, 12)}, {"B", "A"}},
      {"head-to-head circle falls to diff",
       1,
       {row("A", 2, 30, 28), row("B", 2, 30, 20), row("C", 2, 30, 25)},
       {won("A", "B", 13, 2), won("B", "C", 13, 2), won("C", "A", 13, 2)},
       {"B", "C", "A"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(TurnierLogic::sortStandings(c.rows, c.matches, false, c.tieBreak)), c.expected) << c.name;
  }
}

TEST(Standings, HeadToHeadCountsOnlyMatchesInsideTheLevelGroup) {
  // A and B level on 2 wins; C (1 win) beat... only the A-B meeting counts for the group.
  auto rows = std::vector<TeamStats>{row("A", 2, 30, 20), row("B", 2, 30, 20), row("C", 1, 10, 30)};
  const std::vector<PlayedMatch> matches = {won("A", "C", 13, 0), won("A", "C", 13, 0), won("B", "A", 13, 5)};
  EXPECT_EQ(idsOf(TurnierLogic::sortStandings(rows, matches, false, 1)), QStringList({"B", "A", "C"}));
  // The public tie resolver gives the same order for the group alone.
  std::vector<TeamStats> group = {rows[0], rows[1]};
  TurnierLogic::_resolveTeamTie(group, matches, 1);
  EXPECT_EQ(idsOf(group), QStringList({"B", "A"}));
}

TEST(Standings, BuchholzFlagDecidesWhetherFineScoresSplitGroups) {
  TeamStats a = row("A", 2, 30, 30);
  TeamStats b = row("B", 2, 30, 10);
  a.buchholz = 5;
  b.buchholz = 3;
  // Off: one group, the ball difference decides. On: Buchholz decides first.
  EXPECT_EQ(idsOf(TurnierLogic::sortStandings({a, b}, {}, false, 0)), QStringList({"B", "A"}));
  EXPECT_EQ(idsOf(TurnierLogic::sortStandings({a, b}, {}, true, 0)), QStringList({"A", "B"}));
}

TEST(Standings, CompareSwissIgnoresBallsScored) {
  TeamStats x = row("Y", 2, 50, 30);
  TeamStats y = row("X", 2, 20, 0);
  EXPECT_GT(TurnierLogic::compareSwiss(x, y), 0);       // diff 20 each: the id decides, not the balls
  EXPECT_LT(TurnierLogic::compareRoundRobin(x, y), 0);  // round robin looks at balls scored
}

TEST(Standings, PlayerStandingsCreditBothTeams) {
  const std::vector<PlayerMatch> matches = {
      {13, 7, {"p1", "p2"}, true, QStringList{"p3", "p4"}},
      {13, 7, {"p3"}, true, std::nullopt},  // bye
      {10, 13, {"p1", "zz"}, false, QStringList{"p3"}},
  };
  const auto rows = TurnierLogic::playerStandings({"p1", "p2", "p3", "p4"}, matches, 1, 0);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].id, "p3");
  EXPECT_EQ(rows[0].wins, 2);
  EXPECT_EQ(rows[0].played, 3);
  EXPECT_EQ(rows[0].pointsFor, 33);
  EXPECT_EQ(rows[0].marginSum, 9);
  // p1 and p2 both 1 win; p1 has 23:20, p2 13:7: p2 ranks first on diff.
  EXPECT_EQ(rows[1].id, "p2");
  EXPECT_EQ(rows[2].id, "p1");
  EXPECT_EQ(rows[3].id, "p4");
}
