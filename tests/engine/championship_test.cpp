#include <gtest/gtest.h>

#include "core/championship/championship_logic.h"
#include "core/turnier/engine_errors.h"
#include "engine_test_util.h"

using namespace kx;

namespace {

PlayerStats ps(const QString& id, int wins, int pf = 0, int pa = 0) {
  PlayerStats r{id};
  r.wins = wins;
  r.played = wins;
  r.pointsFor = pf;
  r.pointsAgainst = pa;
  return r;
}

QStringList playerIds(const std::vector<PlayerStats>& rows) {
  QStringList ids;
  for (const auto& r : rows) ids << r.id;
  return ids;
}

QStringList legsText(const std::vector<KnockoutFixture>& list) {
  QStringList out;
  for (const auto& f : list)
    out << QStringLiteral("%1:%2-%3 L%4 s%5").arg(f.phase).arg(f.a, f.b).arg(f.leg).arg(f.slot);
  return out;
}

LegResult leg(const QString& a, const QString& b, int l, int sa, int sb, int slot = 0) {
  return {a, b, l, sa, sb, slot};
}

}  // namespace

TEST(ChampionshipGroups, PlanGroups) {
  try {
    ChampionshipLogic::planGroups(11);
    FAIL() << "expected an argument error";
  } catch (const ArgumentValueError& e) {
    EXPECT_EQ(e.value(), 11);
    EXPECT_EQ(e.name(), "n");
    EXPECT_EQ(e.plainMessage(), "at least 12 players required");
  }
  struct Case {
    int n;
    std::vector<int> sizes;
  };
  for (const Case& c : {
           Case{12, {4, 4, 4}},
           Case{13, {5, 4, 4}},
           Case{15, {5, 5, 5}},
           Case{16, {4, 4, 4, 4}},
           Case{23, {6, 6, 6, 5}},
           Case{24, {4, 4, 4, 4, 4, 4}},
           Case{36, {6, 6, 6, 6, 6, 6}},
           Case{37, {6, 6, 5, 5, 5, 5, 5}},
           Case{42, {6, 6, 6, 6, 6, 6, 6}},
           Case{43, {6, 6, 6, 5, 5, 5, 5, 5}},
           Case{50, {7, 7, 6, 6, 6, 6, 6, 6}},
       }) {
    EXPECT_EQ(ChampionshipLogic::planGroups(c.n).sizes, c.sizes) << c.n;
  }
}

TEST(ChampionshipGroups, DistributeAndFixtures) {
  std::vector<int> players;
  for (int i = 1; i <= 13; ++i) players.push_back(i);
  const auto groups = ChampionshipLogic::distribute(players, GroupPlan{{5, 4, 4}});
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(groups[2], (std::vector<int>{10, 11, 12, 13}));
  try {
    ChampionshipLogic::distribute(players, GroupPlan{{4, 4, 4}});
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_EQ(e.plainMessage(), "players (13) must match plan total (12)");
  }
  const auto pairs = ChampionshipLogic::roundRobinPairs(std::vector<int>{1, 2, 3, 4});
  using FP = FixturePair<int>;
  EXPECT_EQ(pairs, (std::vector<FP>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
}

TEST(ChampionshipGroups, TableAndTieBreaks) {
  // No results: all zero, ordered by id whatever the code.
  for (int code : {0, 1, 2, 3, 9})
    EXPECT_EQ(playerIds(ChampionshipLogic::standings({"c", "a", "b"}, {}, code)), QStringList({"a", "b", "c"}));

  // A circle under head-to-head: one win each, the ball difference decides.
  const std::vector<GroupMatchResult> circle = {{"a", "b", 13, 12}, {"b", "c", 13, 2}, {"c", "a", 13, 6}};
  const auto rows = ChampionshipLogic::standings({"a", "b", "c"}, circle, 1);
  EXPECT_EQ(playerIds(rows), QStringList({"b", "c", "a"}));  // b +10, c -4, a -6

  // Head-to-head beats ball difference for two level players.
  const std::vector<GroupMatchResult> h2h = {{"a", "x", 13, 0}, {"b", "a", 13, 12}, {"x", "b", 13, 11}};
  EXPECT_EQ(playerIds(ChampionshipLogic::sortStandings({ps("a", 1, 25, 13), ps("b", 1, 24, 25)}, h2h, 1)),
            QStringList({"b", "a"}));
  EXPECT_EQ(playerIds(ChampionshipLogic::sortStandings({ps("a", 1, 25, 13), ps("b", 1, 24, 25)}, h2h, 0)),
            QStringList({"a", "b"}));

  // Ball ratio: nothing conceded ranks first; two such are ordered by difference.
  EXPECT_EQ(
      playerIds(ChampionshipLogic::sortStandings({ps("a", 2, 40, 10), ps("b", 2, 0, 0), ps("c", 2, 13, 0)}, {}, 3)),
      QStringList({"c", "b", "a"}));
  // Results against a player no longer in the group count for the other side only.
  const auto gone = ChampionshipLogic::standings({"a"}, {{"a", "left", 13, 4}}, 0);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].wins, 1);
  EXPECT_EQ(gone[0].pointsAgainst, 4);
}

namespace {

// Group g holds players "g<g>p<place>" with strictly decreasing records.
std::vector<PlayerStats> group(int g, int size, int bonus = 0) {
  std::vector<PlayerStats> rows;
  for (int p = 1; p <= size; ++p)
    rows.push_back(ps(QStringLiteral("g%1p%2").arg(g).arg(p), size - p, 50 + bonus - p, 20 + p));
  return rows;
}

}  // namespace

TEST(ChampionshipKnockout, SeedEightFromThreeGroupsWithRepair) {
  // Thirds: group 2's is the worst, so groups 1 and 3 send their third.
  GroupTables tables = {{1, group(1, 4, 3)}, {2, group(2, 4, 0)}, {3, group(3, 4, 1)}};
  // Seeds: 1 g1p1, 2 g3p1, 3 g2p1, 4 g1p2, 5 g3p2, 6 g2p2, 7 g1p3, 8 g3p3.
  // Standard pairs 1-6, 2-7, 3-8, 4-5; none from the same group, so no repair.
  auto fixtures = ChampionshipLogic::seedFirstRound(tables, 8, 0);
  ASSERT_EQ(fixtures.size(), 8u);
  EXPECT_EQ(legsText(fixtures).mid(0, 2), QStringList({"2:g1p1-g2p2 L1 s0", "2:g2p2-g1p1 L2 s0"}));
  QStringList firstLegs;
  for (const auto& f : fixtures)
    if (f.leg == 1) firstLegs << f.a + "-" + f.b;
  EXPECT_EQ(firstLegs, QStringList({"g1p1-g2p2", "g3p1-g1p3", "g2p1-g3p3", "g1p2-g3p2"}));

  // Make qualifier 6 come from group 1: pair 1-6 needs repair.
  tables = {{1, group(1, 4, 3)}, {2, group(2, 4, 0)}, {3, group(3, 4, 1)}};
  tables[1][1].pointsFor = 10;  // g1p2 drops to the worst runner-up
  tables[2][1].pointsFor = 100;
  // Seeds: g1p1, g3p1, g2p1, g2p2, g3p2, g1p2, g1p3, g3p3 -> pair 0 is g1p1-g1p2.
  fixtures = ChampionshipLogic::seedFirstRound(tables, 8, 0);
  firstLegs.clear();
  for (const auto& f : fixtures)
    if (f.leg == 1) firstLegs << f.a + "-" + f.b;
  // Pair 1 (g3p1-g1p3) would leave g3p1 against g1p2 and g1p1 against g1p3: refused.
  // Pair 2 (g2p1-g3p3): g1p1-g3p3 and g2p1-g1p2 are both clean.
  EXPECT_EQ(firstLegs, QStringList({"g1p1-g3p3", "g3p1-g1p3", "g2p1-g1p2", "g2p2-g3p2"}));
}

TEST(ChampionshipKnockout, QualifierCountMismatchIsAStateError) {
  const GroupTables tables = {{1, group(1, 4)}, {2, group(2, 4)}};
  try {
    ChampionshipLogic::seedFirstRound(tables, 8, 0);
    FAIL();
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), "expected 8 qualifiers, got 6");
  }
}

TEST(ChampionshipKnockout, ResolveTieAcrossTwoLegs) {
  struct Case {
    const char* name;
    std::vector<LegResult> legs;
    TieDecision expected;
  };
  for (const Case& c : {
           Case{"one leg each, equal totals: leg-1 player A",
                {leg("p", "r", 1, 13, 7), leg("r", "p", 2, 13, 7)},
                {"r", "p"}},
           Case{"one leg each, totals decide", {leg("p", "r", 1, 13, 12), leg("r", "p", 2, 13, 5)}, {"p", "r"}},
           Case{"both legs", {leg("p", "r", 1, 13, 2), leg("r", "p", 2, 11, 13)}, {"r", "p"}},
           Case{
               "reference is leg 1 wherever it stands", {leg("r", "p", 2, 7, 13), leg("p", "r", 1, 7, 13)}, {"r", "p"}},
       }) {
    EXPECT_EQ(ChampionshipLogic::resolveTie(c.legs), c.expected) << c.name;
  }
}

TEST(ChampionshipKnockout, NextRounds) {
  // Quarterfinal: four decided ties pair into two semifinals.
  const std::vector<LegResult> qf = {
      leg("a", "b", 1, 13, 1, 0), leg("b", "a", 2, 1, 13, 0), leg("c", "d", 1, 1, 13, 1), leg("d", "c", 2, 13, 1, 1),
      leg("e", "f", 1, 13, 1, 2), leg("f", "e", 2, 1, 13, 2), leg("g", "h", 1, 13, 1, 3), leg("h", "g", 2, 1, 13, 3),
  };
  EXPECT_EQ(legsText(ChampionshipLogic::nextRound(2, qf)),
            QStringList({"3:a-d L1 s0", "3:d-a L2 s0", "3:e-g L1 s1", "3:g-e L2 s1"}));
  const std::vector<LegResult> sf = {leg("a", "d", 1, 13, 1, 0), leg("d", "a", 2, 1, 13, 0), leg("e", "g", 1, 1, 13, 1),
                                     leg("g", "e", 2, 13, 1, 1)};
  EXPECT_EQ(legsText(ChampionshipLogic::nextRound(3, sf)),
            QStringList({"4:a-g L1 s0", "4:g-a L2 s0", "5:d-e L1 s0", "5:e-d L2 s0"}));
  try {
    ChampionshipLogic::nextRound(3, {sf[0], sf[1], sf[2]});
    FAIL();
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), "semifinal needs exactly 2 decided ties");
  }
  EXPECT_TRUE(ChampionshipLogic::nextRound(4, sf).empty());
  EXPECT_TRUE(ChampionshipLogic::nextRound(5, sf).empty());
}

TEST(ChampionshipKnockout, FinalRankingWithUndecidedThirdPlace) {
  // Two groups of four: A1..A4, B1..B4 (A stronger at equal places).
  GroupTables tables = {
      {1, {ps("A1", 3, 39, 10), ps("A2", 2, 30, 20), ps("A3", 1, 20, 30), ps("A4", 0, 10, 39)}},
      {2, {ps("B1", 3, 39, 12), ps("B2", 2, 30, 22), ps("B3", 1, 20, 32), ps("B4", 0, 10, 40)}},
  };
  LegsByPhase legs;
  // Quarterfinal losers: B4, A4, B3, A3.
  legs[2] = {leg("A1", "B4", 1, 13, 0, 0), leg("B4", "A1", 2, 0, 13, 0), leg("B1", "A4", 1, 13, 0, 1),
             leg("A4", "B1", 2, 0, 13, 1), leg("A2", "B3", 1, 13, 0, 2), leg("B3", "A2", 2, 0, 13, 2),
             leg("B2", "A3", 1, 13, 0, 3), leg("A3", "B2", 2, 0, 13, 3)};
  legs[3] = {leg("A1", "B1", 1, 13, 0, 0), leg("B1", "A1", 2, 0, 13, 0), leg("B2", "A2", 1, 13, 0, 1),
             leg("A2", "B2", 2, 0, 13, 1)};
  legs[4] = {leg("A1", "B2", 1, 5, 13, 0), leg("B2", "A1", 2, 13, 5, 0)};
  legs[5] = {leg("B1", "A2", 1, 13, 5, 0)};  // second leg not played yet
  const QStringList ranking = ChampionshipLogic::finalRanking(tables, legs);
  // Champion B2, runner-up A1, quarterfinal losers by group record (A3 before B3, then A4 before B4),
  // then group places: the semifinal losers B1 and A2 at their group places.
  EXPECT_EQ(ranking, QStringList({"B2", "A1", "A3", "B3", "A4", "B4", "B1", "A2"}));
}
