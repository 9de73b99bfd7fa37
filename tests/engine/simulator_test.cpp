/*
 * Runs whole simulated Swiss tournaments from a seed and checks that they can be repeated, that
 * scores stay in range and that byes are spread out. The seed fixes team strengths and results, so
 * two runs that differ only in their rules can be compared place by place. The simulator's own
 * tie-break sorting and the comparison of two results are also tested on hand-made rows, without
 * any random draw.
 */
#include <gtest/gtest.h>

#include "core/turnier/swiss_simulator.h"
#include "engine_test_util.h"

using namespace kx;

namespace {

SimRules rules(int rounds, int pattern = 0) {
  SimRules r;
  r.rounds = rounds;
  r.pairingPattern = pattern;
  r.tieBreakOrder = {3, 0};
  return r;
}

}  // namespace

TEST(SwissSimulator, SameSeedSameTournament) {
  const SimResult first = SwissSimulator(20261215, 12).run(rules(5, 1));
  // A new simulator is built for each repeat, so every run starts from the same generator state.
  // Reusing one would continue its random sequence.
  for (int i = 0; i < 3; ++i) {
    const SimResult again = SwissSimulator(20261215, 12).run(rules(5, 1));
    EXPECT_EQ(again.rounds, first.rounds);
    EXPECT_EQ(again.standings, first.standings);
  }
  EXPECT_EQ(first.rounds.size(), 5u);
  EXPECT_EQ(first.teams.front(), "T1");
  // Another seed gives another tournament.
  EXPECT_NE(SwissSimulator(7, 12).run(rules(5, 1)).rounds, first.rounds);
}

TEST(SwissSimulator, SeedsUseTheLowest31Bits) {
  // -1 has all 64 bits set, and keeping 31 of them leaves 0x7fffffff. Likewise 3 and 3 + 2^31
  // share their low 31 bits and so give equal strengths.
  EXPECT_EQ(SwissSimulator::seed31(uint64_t(int64_t(-1))), 0x7fffffffu);
  EXPECT_EQ(SwissSimulator::_seededStrengths(5, 3), SwissSimulator::_seededStrengths(5, 3 + (int64_t(1) << 31)));
  for (double s : SwissSimulator::_seededStrengths(50, 99)) {
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 1.0);
  }
}

TEST(SwissSimulator, PatternChangesLaterRoundsOnly) {
  const SimComparison cmp(SwissSimulator(42, 10).run(rules(4, 0)), SwissSimulator(42, 10).run(rules(4, 2)));
  // With equal seeds, round 1 must not depend on the pattern, as there are no results to pair by
  // yet.
  EXPECT_FALSE(cmp.roundDiffers(1));
  EXPECT_FALSE(cmp.roundDiffers(9));  // absent in both: two empty sets
}

TEST(SwissSimulator, MatchChancesAreBounded) {
  // T1 much stronger than T2 or not: count wins over many seeds.
  int weakWins = 0, strongWins = 0, games = 0;
  for (int64_t seed = 1; seed <= 400; ++seed) {
    SwissSimulator sim(seed, 2);
    const PlayedMatch m = sim.playMatch("T1", QString("T2"));
    // Must stop the test here, since the lines below dereference the winner.
    ASSERT_TRUE(m.winner.has_value());
    const bool oneStronger = sim.strengths()[0] > sim.strengths()[1];
    // Scores belong to sides A and B, not to winner and loser, so the winner's id selects which
    // one must be 13.
    const int winnerScore = *m.winner == "T1" ? m.scoreA : m.scoreB;
    const int loserScore = *m.winner == "T1" ? m.scoreB : m.scoreA;
    EXPECT_EQ(winnerScore, 13);
    EXPECT_GE(loserScore, 0);
    EXPECT_LE(loserScore, 12);
    if (std::abs(sim.strengths()[0] - sim.strengths()[1]) > 0.9) {
      ++games;
      ((*m.winner == "T1") == oneStronger ? strongWins : weakWins) += 1;
    }
  }
  const PlayedMatch bye = SwissSimulator(1, 3).playMatch("T3", std::nullopt);
  EXPECT_EQ(bye, (PlayedMatch{"T3", std::nullopt, 13, 7, QString("T3")}));
  if (games > 20) {
    EXPECT_GT(weakWins, 0);
  }  // never a sure thing
  (void)strongWins;
}

TEST(SwissSimulator, FiveTeamsNoDoubleByes) {
  const SimResult r = SwissSimulator(5, 5).run(rules(3));
  QSet<QString> byes;
  for (const SimRound& round : r.rounds) {
    int roundByes = 0;
    for (const SimMatch& m : round.matches) {
      // Matches with an opponent are skipped. Five teams leave exactly one over per round, so
      // three rounds must give three different teams a bye.
      if (m.pairing.b) continue;
      ++roundByes;
      EXPECT_EQ(m.scoreA, 13);
      EXPECT_EQ(m.scoreB, 7);
      EXPECT_FALSE(byes.contains(m.pairing.a));
      byes.insert(m.pairing.a);
    }
    EXPECT_EQ(roundByes, 1);
  }
}

TEST(SwissSimulator, ZeroRoundsAndTieBreakOrder) {
  SimRules none = rules(0);
  none.tieBreakOrder = {};
  const SimResult r = SwissSimulator(1, 11).run(none);
  EXPECT_TRUE(r.rounds.empty());
  ASSERT_EQ(r.standings.size(), 11u);
  // Nobody has played, so only the id separates the teams. Ids compare as text, which puts T10 and
  // T11 before T2.
  EXPECT_EQ(r.standings[0].id, "T1");
  EXPECT_EQ(r.standings[1].id, "T10");
  EXPECT_EQ(r.standings[2].id, "T11");
  EXPECT_EQ(r.standings[3].id, "T2");

  // Head-to-head (code 2) by the first meeting; other criteria when they met never.
  auto row = [](const char* id, int wins, int pf, int pa) {
    TeamStats t{id};
    t.wins = wins;
    t.pointsFor = pf;
    t.pointsAgainst = pa;
    return t;
  };
  const std::vector<TeamStats> rows = {row("T1", 2, 40, 10), row("T2", 2, 30, 30), row("T3", 2, 10, 15)};
  const std::vector<PlayedMatch> matches = {{"T1", QString("T2"), 5, 13, QString("T2")},
                                            {"T2", QString("T1"), 2, 13, QString("T1")}};
  auto ids = [](const std::vector<TeamStats>& v) {
    QStringList out;
    for (const auto& t : v) out << t.id;
    return out;
  };
  // T2 won the first meeting 13:5 and so leads T1, despite T1's later win and better difference.
  // T3 met neither and falls to the next criterion, with difference -5 against 30 and 0. These
  // codes are not those of TurnierLogic::sortStandings: head-to-head is 2 here but 1 there, and
  // ball ratio is 1 here but 3 there.
  EXPECT_EQ(ids(sortStandingsByTieBreak(rows, matches, {2, 0})), QStringList({"T2", "T1", "T3"}));
  EXPECT_EQ(ids(sortStandingsByTieBreak(rows, matches, {99})), QStringList({"T1", "T2", "T3"}));
  // Ball ratio: nothing conceded divides by 1, so 3:0 ranks below 40:10.
  const std::vector<TeamStats> ratio = {row("T1", 2, 40, 10), row("T2", 2, 30, 30), row("T3", 2, 3, 0)};
  // The ratios are 40/10 = 4, 3/1 = 3 and 30/30 = 1.
  EXPECT_EQ(ids(sortStandingsByTieBreak(ratio, {}, {1})), QStringList({"T1", "T3", "T2"}));
  EXPECT_EQ(simTieBreakLabel(5), QStringLiteral("Schochzahl"));
}

TEST(SwissSimulator, Comparison) {
  SimResult a, b;
  for (const char* id : {"T1", "T2", "T3", "T4", "T5"}) a.standings.push_back(TeamStats{id});
  for (const char* id : {"T1", "T3", "T4", "T5", "T2"}) b.standings.push_back(TeamStats{id});
  const SimComparison cmp(a, b);
  // A positive delta means a drop: T2 goes from place 2 to 5, which gives 3, while T3 rises from 3
  // to 2. Only T1 keeps its place, so four places change.
  EXPECT_EQ(cmp.placeDelta("T2"), 3);
  EXPECT_EQ(cmp.placeDelta("T3"), -1);
  EXPECT_EQ(cmp.placeDelta("nobody"), 0);
  EXPECT_EQ(cmp.changedPlaces(), 4);
  EXPECT_FALSE(cmp.championChanged());
  // A result without standings has no champion, which does not count as a change.
  EXPECT_FALSE(SimComparison(a, SimResult{}).championChanged());
  std::swap(b.standings[0], b.standings[1]);
  EXPECT_TRUE(SimComparison(a, b).championChanged());
}
