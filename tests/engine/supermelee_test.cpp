/*
 * Checks the forming of teams from single players, from team sizes through cutting and pairing to
 * placing latecomers. Pairings look at the history of the players, not of the teams, because teams
 * are newly formed from them. Also covered are the draw that keeps members of a group next to each
 * other and the proposal of a schedule from time and player count. Where chance is involved, a
 * second generator with the same seed replays the shuffle to obtain the expected order.
 */
#include <gtest/gtest.h>

#include "core/turnier/group_draw.h"
#include "core/turnier/turnier_logic.h"
#include "engine_test_util.h"

using namespace kx;
using namespace kx::test;

TEST(Supermelee, TeamSizesTable) {
  struct Case {
    int players;
    std::vector<int> doublettes, triplettes;
  };
  // The sizes add up to the player count, and from 4 players on none is below 2 or above 3. With
  // preferred size 3, seven players therefore split into 3, 2, 2, since 3, 3, 1 would leave one
  // alone. Up to three players form a single entry, and no players still give one entry of 0.
  for (const Case& c : {
           Case{0, {0}, {0}},
           Case{1, {1}, {1}},
           Case{2, {2}, {2}},
           Case{3, {3}, {3}},
           Case{4, {2, 2}, {2, 2}},
           Case{5, {2, 3}, {3, 2}},
           Case{7, {2, 2, 3}, {3, 2, 2}},
           Case{8, {2, 2, 2, 2}, {3, 3, 2}},
           Case{9, {2, 2, 2, 3}, {3, 3, 3}},
       }) {
    EXPECT_EQ(TurnierLogic::teamSizes(c.players, 2), c.doublettes) << c.players;
    EXPECT_EQ(TurnierLogic::teamSizes(c.players, 3), c.triplettes) << c.players;
  }
}

TEST(Supermelee, TeamsCutInOrderWithoutGenerator) {
  const auto teams = TurnierLogic::supermeleeTeams({"1", "2", "3", "4", "5", "6", "7"}, 2);
  ASSERT_EQ(teams.size(), 3u);
  EXPECT_EQ(teams[0], QStringList({"1", "2"}));
  EXPECT_EQ(teams[1], QStringList({"3", "4"}));
  EXPECT_EQ(teams[2], QStringList({"5", "6", "7"}));
  // No players give no teams, although teamSizes returns one size of 0 for them.
  EXPECT_TRUE(TurnierLogic::supermeleeTeams({}, 2).empty());
}

TEST(Supermelee, PairingsByeAndFewestMeetings) {
  const std::vector<TeamOfPlayers> three = {{{"a1", "a2"}, "A"}, {{"b1", "b2"}, "B"}, {{"c1", "c2"}, "C"}};
  // All of A had a bye, nobody else: the first team with the fewest bye players (B) sits out.
  EXPECT_EQ(show(TurnierLogic::supermeleePairings(three, {"a1", "a2"}, {})), QStringList({"A-C", "B"}));

  const std::vector<TeamOfPlayers> four = {
      {{"a1", "a2"}, "A"}, {{"b1", "b2"}, "B"}, {{"c1", "c2"}, "C"}, {{"d1", "d2"}, "D"}};
  // A's members met two of B, one of C and one of D: C is the first with the fewest.
  QSet<QString> met = keys({{"a1", "b1"}, {"a2", "b2"}, {"a1", "c2"}, {"a2", "d1"}});
  // Counted over both members, A has 2 earlier meetings with B, 1 with C and 1 with D. The tie
  // between C and D goes to the earlier in the list, and B and D are what remains.
  EXPECT_EQ(show(TurnierLogic::supermeleePairings(four, {}, met)), QStringList({"A-C", "B-D"}));
  // A fresh opponent is taken at once.
  met = keys({{"a1", "b1"}, {"a1", "c1"}});
  // D is the only team none of A's members has met, so it is chosen although it comes last.
  EXPECT_EQ(show(TurnierLogic::supermeleePairings(four, {}, met)), QStringList({"A-D", "B-C"}));
}

TEST(Supermelee, FormuleFourDeal) {
  using PP = std::vector<PlayerPairing>;
  // Fewer than four players cannot fill two teams of two, so no round is dealt.
  EXPECT_TRUE(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3"}, 2).empty());
  // The list runs from best to lowest, and first and fourth play second and third, which balances
  // the ranks: 1 + 4 = 2 + 3.
  EXPECT_EQ(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3", "p4"}, 2),
            (PP{{{"p1", "p4"}, QStringList{"p2", "p3"}}}));
  // The sizes are 2 and 3, and the fifth player joins the side of the first. With six the sizes
  // are 2, 2, 2, so the third team has no opponent and gets the bye.
  EXPECT_EQ(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3", "p4", "p5"}, 2),
            (PP{{{"p1", "p4", "p5"}, QStringList{"p2", "p3"}}}));
  EXPECT_EQ(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3", "p4", "p5", "p6"}, 2),
            (PP{{{"p1", "p4"}, QStringList{"p2", "p3"}}, {{"p5", "p6"}, std::nullopt}}));
  // Seven in triplettes: sizes 3, 2, 2 -> one game 3 against 2, the two lowest sit out.
  EXPECT_EQ(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3", "p4", "p5", "p6", "p7"}, 3),
            (PP{{{"p1", "p4", "p5"}, QStringList{"p2", "p3"}}, {{"p6", "p7"}, std::nullopt}}));
  // Eight in doublettes: the snake runs on within each game.
  EXPECT_EQ(TurnierLogic::supermeleeFormule4Round({"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}, 1),
            (PP{{{"p1", "p4"}, QStringList{"p2", "p3"}}, {{"p5", "p8"}, QStringList{"p6", "p7"}}}));
}

TEST(Supermelee, LeftoverDistribution) {
  const QStringList late = {"x", "y", "z"};
  RandomSource rng(11), same(11);
  std::vector<QString> order(late.begin(), late.end());
  same.shuffle(order);
  // Each player goes to the smallest team at that moment, and the first listed wins a tie. T2
  // grows from 1 to 2, then all three teams have 2, so T1 and after it T2 are filled up to 3. The
  // shuffle must be the first use of the generator, otherwise the order would not match the
  // replayed one.
  const auto proposals = TurnierLogic::distributeLeftovers(late, {{2, "T1"}, {1, "T2"}, {2, "T3"}}, false, 3, rng);
  ASSERT_EQ(proposals.size(), 3u);
  EXPECT_EQ(proposals[0], (PlacementProposal{2, order[0], QString("T2")}));
  EXPECT_EQ(proposals[1], (PlacementProposal{3, order[1], QString("T1")}));
  EXPECT_EQ(proposals[2], (PlacementProposal{3, order[2], QString("T2")}));

  RandomSource r2(5);
  // The only team already has the maximum of 3. With the flag set, a player gets a proposal
  // without a team id, as the first of a new team; without it, nobody is placed.
  const auto full = TurnierLogic::distributeLeftovers({"x", "y"}, {{3, "T1"}}, true, 3, r2);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0].newSize, 1);
  EXPECT_FALSE(full[0].teamId.has_value());
  RandomSource r3(5);
  EXPECT_TRUE(TurnierLogic::distributeLeftovers({"x", "y"}, {{3, "T1"}}, false, 3, r3).empty());
}

TEST(GroupDraw, PrimaryGroupIsTheFirstName) {
  const std::vector<GroupNameRecord> groups = {{"g1", "Boulefreunde"}, {"g2", "Abend"}, {"g3", "Zebra"}};
  const std::vector<GroupMembershipRecord> members = {
      {"g1", "p1"}, {"g2", "p1"}, {"g3", "p2"}, {"gX", "p2"}, {"g3", "p3"}};
  const PrimaryGroups primary = primaryGroupByPlayer(groups, members);
  // "Abend" sorts before "Boulefreunde", so p1 belongs to g2 although g1 is listed and joined
  // first.
  EXPECT_EQ(primary.value("p1"), "g2");
  EXPECT_EQ(primary.value("p2"), "gX");  // an unknown group counts as the empty name
  EXPECT_EQ(primary.value("p3"), "g3");
}

TEST(GroupDraw, GroupsStayTogether) {
  const QStringList ids = {"a1", "u1", "b1", "a2", "b2", "u2", "a3"};
  const PrimaryGroups primary = {{"a1", "A"}, {"a2", "A"}, {"a3", "A"}, {"b1", "B"}, {"b2", "B"}};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSource rng(seed);
    const QStringList order = orderKeepingGroupsTogether(ids, primary, rng);
    ASSERT_EQ(order.size(), ids.size());
    // Group members are contiguous and the ungrouped players come last.
    auto block = [&](const QString& g) {
      QList<qsizetype> at;
      for (qsizetype i = 0; i < order.size(); ++i)
        if (primary.value(order[i]) == g) at << i;
      return at;
    };
    for (const QString& g : {QStringLiteral("A"), QStringLiteral("B")}) {
      const auto at = block(g);
      // The positions of a group are contiguous exactly when the span from first to last equals
      // their number, e.g. positions 2, 3, 4 give 4 - 2 + 1 = 3.
      EXPECT_EQ(at.last() - at.first() + 1, at.size()) << seed;
    }
    // Three A and two B players fill places 0 to 4, which leaves 5 and 6 for the two without a
    // group.
    EXPECT_FALSE(primary.contains(order[5]));
    EXPECT_FALSE(primary.contains(order[6]));
  }
  // No groups: the players shuffled once with the generator.
  RandomSource rng(9), same(9);
  std::vector<QString> expected(ids.begin(), ids.end());
  same.shuffle(expected);
  EXPECT_EQ(orderKeepingGroupsTogether(ids, {}, rng), QStringList(expected.begin(), expected.end()));
}

TEST(MiniTournament, Proposals) {
  struct Case {
    int minutes, players, size;
    MiniturnierProposal expected;
  };
  for (const Case& c : {
           // In each row the first value times the sum of the second and third gives the fourth: 3
           // * (50 + 10) = 180. The fifth is twice the sixth plus the seventh, as in 3 = 2 * 1 +
           // 1. The first value stays between 2 and 9, so 45 minutes still lead to 80, and 600
           // lead to only 540.
           Case{180, 16, 2, {3, 50, 10, 180, 8, 4, 0, 4}},
           Case{120, 9, 3, {2, 50, 10, 120, 3, 1, 1, 1}},
           Case{250, 10, 1, {4, 50, 10, 240, 10, 5, 0, 5}},
           Case{600, 12, 3, {9, 50, 10, 540, 4, 2, 0, 2}},
           Case{1000, 8, 2, {9, 90, 10, 900, 4, 2, 0, 2}},
           Case{0, 0, 2, {2, 30, 10, 80, 0, 0, 0, 0}},
           Case{-30, 0, 2, {2, 30, 10, 80, 0, 0, 0, 0}},
           Case{45, 7, 2, {2, 30, 10, 80, 3, 1, 1, 1}},
           Case{120, 1, 3, {2, 50, 10, 120, 1, 0, 1, 0}},
       }) {
    EXPECT_EQ(TurnierLogic::proposeConfig(c.minutes, c.players, c.size), c.expected) << c.minutes;
  }
}
