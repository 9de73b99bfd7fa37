/*
 * Checks the pairing rules of the tournament engine on small fields whose results can be worked
 * out by hand: knock-out, Formule 4, round robin, splits into groups and brackets, and final
 * rounds. Most tests turn the returned pairings into strings through the shared helpers and
 * compare whole rounds, including their order. Where the engine draws at random, a generator with
 * a fixed seed makes the draw repeatable, and a second one with the same seed can replay it. The
 * last test checks which teams each kind of play lets into a given round.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>
#include <array>

#include "core/turnier/play.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/errors.h"
#include "engine_test_util.h"

using namespace kx;
using namespace kx::test;

// Byes fill the field up to the next power of two: 5 teams need 8 - 5 = 3 byes, 6 need 2 and 8
// need none. They go to the first ids in the list.
TEST(KnockOut, FirstRoundByesComeFirst) {
  struct Case {
    QStringList ids;
    QStringList expected;
  };
  for (const Case& c : {
           // A single team gives an empty round, not a bye.
           Case{{"1"}, {}},
           Case{{"1", "2"}, {"1-2"}},
           Case{{"1", "2", "3", "4", "5"}, {"1", "2", "3", "4-5"}},
           Case{{"1", "2", "3", "4", "5", "6"}, {"1", "2", "3-4", "5-6"}},
           Case{{"1", "2", "3", "4", "5", "6", "7", "8"}, {"1-2", "3-4", "5-6", "7-8"}},
       }) {
    EXPECT_EQ(show(TurnierLogic::koRound1(c.ids)), c.expected) << c.ids.join(',').toStdString();
  }
}

TEST(KnockOut, FirstRoundWithGeneratorDrawsFromTheShuffle) {
  const QStringList ids = {"a", "b", "c", "d", "e"};
  // Two generators with one seed give the same draws, so the second predicts the order. This holds
  // only while koRound1 shuffles the ids as given, before drawing anything else.
  RandomSource rng(7), same(7);
  std::vector<QString> order(ids.begin(), ids.end());
  same.shuffle(order);
  EXPECT_EQ(show(TurnierLogic::koRound1(ids, &rng)),
            QStringList({order[0], order[1], order[2], order[3] + "-" + order[4]}));
}

TEST(KnockOut, NextRoundPairsNeighboursAndByesTheOddLast) {
  EXPECT_EQ(show(TurnierLogic::koNextRound({"w1", "w2", "w3"})), QStringList({"w1-w2", "w3"}));
  EXPECT_TRUE(TurnierLogic::koNextRound({}).empty());
}

TEST(FormuleFour, ByeToLowestWithoutOneThenGreedy) {
  // Five teams need a bye. Team 5 has had one, so it goes to 4, the lowest without. From the top,
  // 1 has already met 2 and takes 3, which leaves 2 against 5; the bye is listed last.
  const auto round = TurnierLogic::formule4NextRound(keys({{"1", "2"}}), rankedRows({"1", "2", "3", "4", "5"}), {"5"});
  EXPECT_EQ(show(round), QStringList({"1-3", "2-5", "4"}));
}

namespace {

// Berger table for six places (place 6 stands for the bye of a five-team field).
const std::array<std::array<std::pair<int, int>, 3>, 5> kBerger6 = {{
    {{{1, 6}, {2, 5}, {3, 4}}},
    {{{6, 4}, {5, 3}, {1, 2}}},
    {{{2, 6}, {3, 1}, {4, 5}}},
    {{{6, 5}, {1, 4}, {2, 3}}},
    {{{3, 6}, {4, 2}, {5, 1}}},
}};

// A bye becomes a pair with "BYE", matching the sixth name used for the Berger table below. As a
// set, the round can be compared whatever the order of its pairings.
QSet<QString> roundKeys(const std::vector<Pairing>& round) {
  QSet<QString> set;
  for (const Pairing& p : round) set.insert(TurnierLogic::pairKey(p.a, p.b.value_or(QStringLiteral("BYE"))));
  return set;
}

}  // namespace

TEST(RoundRobin, FiveTeamsMatchTheBergerTable) {
  const QStringList ids = {"A", "B", "C", "D", "E"};
  RandomSource rng(3);
  const Schedule schedule = TurnierLogic::roundRobinSchedule(ids, rng);
  ASSERT_EQ(schedule.size(), 5u);
  QHash<QString, int> meetings, byes;
  for (const auto& round : schedule) {
    // The odd field is filled up to six places, so each round has two matches and one bye.
    ASSERT_EQ(round.size(), 3u);
    QSet<QString> seen;
    for (const Pairing& p : round) {
      EXPECT_FALSE(seen.contains(p.a));
      seen.insert(p.a);
      if (p.b) {
        EXPECT_FALSE(seen.contains(*p.b));
        seen.insert(*p.b);
        meetings[TurnierLogic::pairKey(p.a, *p.b)] += 1;
      } else {
        byes[p.a] += 1;
      }
    }
  }
  // Five teams make 5 * 4 / 2 = 10 different pairs, each to be met exactly once.
  EXPECT_EQ(meetings.size(), 10);
  for (int n : meetings) EXPECT_EQ(n, 1);
  EXPECT_EQ(byes.size(), 5);
  for (int n : byes) EXPECT_EQ(n, 1);

  // Up to the naming of the teams and the order of the rounds, the schedule is the Berger table.
  std::vector<QSet<QString>> ours;
  for (const auto& round : schedule) ours.push_back(roundKeys(round));
  std::array<QString, 6> names = {"A", "B", "C", "D", "E", "BYE"};
  // next_permutation() only runs through all orders when it starts from the sorted one; six names
  // give at most 720 tries.
  std::sort(names.begin(), names.end());
  bool found = false;
  do {
    std::vector<QSet<QString>> berger;
    for (const auto& round : kBerger6) {
      QSet<QString> set;
      // The table counts places from 1, the array from 0.
      for (const auto& [x, y] : round) set.insert(TurnierLogic::pairKey(names[size_t(x - 1)], names[size_t(y - 1)]));
      berger.push_back(set);
    }
    // Looking each round up among all table rounds ignores their order. No pair repeats in the
    // schedule, so its five rounds are distinct and together cover the five of the table.
    found = std::all_of(ours.begin(), ours.end(), [&](const QSet<QString>& r) {
      return std::find(berger.begin(), berger.end(), r) != berger.end();
    });
  } while (!found && std::next_permutation(names.begin(), names.end()));
  EXPECT_TRUE(found);
}

TEST(RoundRobin, CircleMethodOrderAndDegenerateFields) {
  // With a generator whose shuffle keeps W, X, Y, Z we can read the circle directly.
  const QStringList ids = {"W", "X", "Y", "Z"};
  // One order in 24 leaves four ids as they are, so a fitting seed is to be expected well within
  // this range.
  for (uint32_t seed = 1; seed < 500; ++seed) {
    RandomSource probe(seed);
    std::vector<QString> order(ids.begin(), ids.end());
    probe.shuffle(order);
    if (QStringList(order.begin(), order.end()) != ids) continue;
    // A new generator is needed, as the probe has already moved on by one shuffle.
    RandomSource rng(seed);
    const Schedule s = TurnierLogic::roundRobinSchedule(ids, rng);
    ASSERT_EQ(s.size(), 3u);
    // W stays put while the others turn by one place per round: W X Y Z, then W Z X Y, then W Y Z
    // X. Each round pairs the outermost two and then the inner two.
    EXPECT_EQ(show(s[0]), QStringList({"W-Z", "X-Y"}));
    EXPECT_EQ(show(s[1]), QStringList({"W-Y", "Z-X"}));
    EXPECT_EQ(show(s[2]), QStringList({"W-X", "Y-Z"}));
    break;
  }
  RandomSource rng(1);
  EXPECT_TRUE(TurnierLogic::roundRobinSchedule({"solo"}, rng).empty());
  EXPECT_TRUE(TurnierLogic::roundRobinSchedule({}, rng).empty());
}

TEST(Splits, GroupsPoulesAndBrackets) {
  const QStringList ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  // Groups are filled in order, so ten teams make 4, 4 and a short last group of 2.
  const auto groups = TurnierLogic::splitIntoGroupsOf(ten, 4);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[2], QStringList({"9", "10"}));
  EXPECT_THROW(TurnierLogic::splitIntoGroupsOf(ten, 0), ArgumentError);

  EXPECT_TRUE(TurnierLogic::poulePairings({}).empty());
  EXPECT_EQ(show(TurnierLogic::poulePairings({"a"})), QStringList({"a"}));
  EXPECT_EQ(show(TurnierLogic::poulePairings({"a", "b", "c"})), QStringList({"a-b", "c"}));
  // Only the first four places are paired; a fifth team gets neither a match nor a bye.
  EXPECT_EQ(show(TurnierLogic::poulePairings({"a", "b", "c", "d", "e"})), QStringList({"a-b", "c-d"}));

  // With an odd field, the upper half takes the extra team.
  const auto [upper, lower] = TurnierLogic::splitOstbayerisch({"1", "2", "3", "4", "5", "6", "7"});
  EXPECT_EQ(upper, QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(lower, QStringList({"5", "6", "7"}));

  std::vector<qsizetype> sizes;
  for (const auto& b : TurnierLogic::splitIntoBrackets(ten, 4)) sizes.push_back(b.size());
  // 10 = 4 * 2 + 2, so the first two brackets get one team more.
  EXPECT_EQ(sizes, (std::vector<qsizetype>{3, 3, 2, 2}));
  // With fewer teams than brackets, no empty bracket is made.
  EXPECT_EQ(TurnierLogic::splitIntoBrackets({"1", "2", "3"}, 4).size(), 3u);
  EXPECT_EQ(TurnierLogic::splitIntoBrackets(ten, 1).size(), 1u);
  EXPECT_TRUE(TurnierLogic::splitIntoBrackets({}, 4).empty());

  // The pairs sit on both sides of the steps at 8 and 16 teams.
  for (const auto& [teams, brackets] : std::vector<std::pair<int, int>>{{7, 1}, {8, 2}, {15, 2}, {16, 4}})
    EXPECT_EQ(TurnierLogic::maastrichtBracketCount(teams), brackets) << teams;
}

TEST(FinalRound, PairIndices) {
  using P = std::vector<std::pair<int, int>>;
  // Mode 0 pairs place i of the upper half with the lower half shifted by one: of 8, place 0 meets
  // 4 + 1 = 5, and place 3 wraps round to 4. Mode 1 pairs from the outside in, so place i meets 7
  // - i.
  EXPECT_EQ(TurnierLogic::finalRoundPairIndices(8, 0), (P{{0, 5}, {1, 6}, {2, 7}, {3, 4}}));
  EXPECT_EQ(TurnierLogic::finalRoundPairIndices(8, 1), (P{{0, 7}, {1, 6}, {2, 5}, {3, 4}}));
  EXPECT_EQ(TurnierLogic::finalRoundPairIndices(16, 0),
            (P{{0, 9}, {1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}, {7, 8}}));
  EXPECT_EQ(TurnierLogic::finalRoundPairIndices(5, 0), (P{{0, 3}, {1, 2}}));  // place 4 unpaired
  EXPECT_EQ(TurnierLogic::finalRoundPairIndices(5, 1), (P{{0, 4}, {1, 3}}));  // middle unpaired
  EXPECT_TRUE(TurnierLogic::finalRoundPairIndices(1, 0).empty());
}

// Who a round may take, as each play says: its tree rounds the winners of
// the round before, the losers' bracket those who lost in the winners', the
// grand final the brackets' last winners, the poules' knock-out stage their
// qualifiers; first rounds and rounds paired by the standings anyone.
TEST(KnockOut, EachPlaySaysWhoARoundMayTake) {
  // A null b makes the match a bye, and a null winner would leave it undecided.
  auto match = [](int64_t round, int64_t bracket, const char* a, const char* b, const char* winner) {
    db::TournamentRoundMatch m;
    m.roundNo = round;
    m.bracket = bracket;
    m.teamAId = QString::fromLatin1(a);
    if (b) m.teamBId = QString::fromLatin1(b);
    if (winner) m.winnerTeamId = QString::fromLatin1(winner);
    return m;
  };
  const PlayMatches ko = {match(1, 0, "a", "b", "a"), match(1, 0, "c", "d", "d"), match(1, 0, "e", nullptr, "e")};
  // Losers in bracket 1 are b, c and a, and all three stay eligible for bracket 2, even those
  // beaten there since. The grand final takes d and c, the winners of each bracket's last round.
  const PlayMatches dko = {match(1, 1, "a", "b", "a"), match(1, 1, "c", "d", "d"), match(2, 1, "a", "d", "d"),
                           match(1, 2, "b", "c", "c"), match(2, 2, "c", "a", "c")};
  // Poule 1: a won round 2, c the barrage; poule 2 of two teams: e beat f.
  const PlayMatches poules = {match(1, 1, "a", "b", "a"), match(1, 1, "c", "d", "c"), match(2, 1, "a", "c", "a"),
                              match(2, 1, "b", "d", "d"), match(3, 1, "c", "d", "c"), match(1, 2, "e", "f", "e")};
  // Bracket 0 holds the qualifying round. Round 2 is the first inside brackets 1 and 2, so anyone
  // may enter it, while round 3 of bracket 1 takes only c.
  const PlayMatches split = {match(1, 0, "a", "b", "a"), match(1, 0, "c", "d", "c"), match(2, 1, "a", "c", "c"),
                             match(2, 2, "b", "d", "b")};
  struct Case {
    const char* what;
    SystemPlay play;
    const PlayMatches* all;
    int64_t bracket, round;
    // No value means that anyone may enter, which differs from an empty set, where nobody may.
    std::optional<QSet<QString>> expected;
  };
  using S = QSet<QString>;
  const std::vector<Case> cases = {
      {"knock-out round 1", SystemPlay::knockout, &ko, 0, 1, std::nullopt},
      {"knock-out round 2", SystemPlay::knockout, &ko, 0, 2, S{"a", "d", "e"}},
      {"Swiss round 2", SystemPlay::swiss, &ko, 0, 2, std::nullopt},
      {"winners' round 3", SystemPlay::doubleKnockout, &dko, 1, 3, S{"d"}},
      {"losers' round 3", SystemPlay::doubleKnockout, &dko, 2, 3, S{"b", "c", "a"}},
      {"grand final", SystemPlay::doubleKnockout, &dko, 0, 3, S{"d", "c"}},
      {"poule round 2", SystemPlay::poules, &poules, 1, 2, std::nullopt},
      {"knock-out stage", SystemPlay::poules, &poules, 0, 4, S{"a", "c", "e", "f"}},
      {"qualifying round 2", SystemPlay::splitAfterSwiss, &split, 0, 2, std::nullopt},
      {"bracket's first round", SystemPlay::splitAfterSwiss, &split, 1, 2, std::nullopt},
      {"bracket's round 2", SystemPlay::splitAfterSwiss, &split, 1, 3, S{"c"}},
  };
  // The same matches can give different answers: after the knock-out's round 1 only a, d and e go
  // on, while Swiss play lets anyone in.
  for (const auto& c : cases) EXPECT_EQ(playOf(c.play).mayEnter(*c.all, c.bracket, c.round), c.expected) << c.what;
}
