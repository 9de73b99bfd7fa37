/*
 * Checks the Swiss draw: a random first round, later rounds paired from the ranking, and the log
 * that explains a draw. A later round first settles the bye when the number of teams is odd, then
 * pairs the rest by a pattern while avoiding earlier meetings where asked. The caller keeps the
 * history, passing in the pair keys and the teams that had a bye. The closing test plays many
 * seeded tournaments to show that the rules hold over several rounds and not just in single draws.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "core/turnier/turnier_logic.h"
#include "engine_test_util.h"

using namespace kx;
using namespace kx::test;

namespace {
const QStringList six = {"1", "2", "3", "4", "5", "6"};
}

TEST(Swiss, PairKeyIsOrderFree) {
  // Ids are put in text order, and '1' sorts before '2', so T10 comes first. Both directions must
  // give the same key, or a rematch with the sides swapped would go unnoticed.
  EXPECT_EQ(TurnierLogic::pairKey("T2", "T10"), "T10|T2");
  EXPECT_EQ(TurnierLogic::pairKey("T10", "T2"), "T10|T2");
}

TEST(Swiss, RoundOnePairsNeighboursOfTheShuffleAndGivesTheLastTheBye) {
  const QStringList seven = {"A", "B", "C", "D", "E", "F", "G"};
  RandomSource rng(42);
  const auto round = TurnierLogic::swissRound1(seven, rng);
  // Replays the shuffle from an equal seed, so the test also fixes that the draw uses the
  // generator for one shuffle before it pairs.
  RandomSource same(42);
  std::vector<QString> order(seven.begin(), seven.end());
  same.shuffle(order);
  ASSERT_EQ(round.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(round[i], (Pairing{order[2 * i], order[2 * i + 1]}));
  EXPECT_EQ(round[3], (Pairing{order[6], std::nullopt}));
}

TEST(Swiss, PatternsWithSixFreshTeams) {
  struct Case {
    int pattern;
    QStringList expected;
  };
  // Patterns 1 and 2 work in blocks of four: 1 pairs first with fourth, 2 pairs first with third.
  // The two teams left after the block play each other. An unknown code such as 9 is drawn like
  // pattern 2.
  for (const Case& c : {Case{0, {"1-2", "3-4", "5-6"}}, Case{1, {"1-4", "2-3", "5-6"}}, Case{2, {"1-3", "2-4", "5-6"}},
                        Case{9, {"1-3", "2-4", "5-6"}}}) {
    EXPECT_EQ(show(TurnierLogic::swissNextRound(true, true, c.pattern, {}, rankedRows(six), {})), c.expected)
        << "pattern " << c.pattern;
  }
}

// A block of four can be paired in only three ways, one for each opponent of its first team. That
// is why giving team 1 a history with 2, 3 and 4 is enough to make every option a rematch.
TEST(Swiss, AvoidsRematches) {
  // Adjacent: 1 met 2 and 3 -> 1-4; 2 then meets the best remaining it has not met.
  EXPECT_EQ(show(TurnierLogic::swissNextRound(true, true, 0, keys({{"1", "2"}, {"1", "3"}, {"2", "3"}}),
                                              rankedRows(six), {})),
            QStringList({"1-4", "2-5", "3-6"}));
  // Taking 1-2 would leave the rematch 3-4; another choice avoids it.
  const auto cornered =
      TurnierLogic::swissNextRound(true, true, 0, keys({{"3", "4"}}), rankedRows({"1", "2", "3", "4"}), {});
  EXPECT_EQ(show(cornered), QStringList({"1-3", "2-4"}));
  // The last entry having kind 0 shows that the log found no rematch in the round.
  EXPECT_EQ(TurnierLogic::describeSwissDraw(true, true, cornered, 0, keys({{"3", "4"}}), {}).back().kind, 0);
  // Fold: 1 met 4, so the block takes 1-3, 2-4.
  EXPECT_EQ(show(TurnierLogic::swissNextRound(true, true, 1, keys({{"1", "4"}}), rankedRows(six), {})),
            QStringList({"1-3", "2-4", "5-6"}));
  // Every option of the block has a rematch: the first option stays.
  EXPECT_EQ(show(TurnierLogic::_swissPairInBlocks({"1", "2", "3", "4"}, 1, keys({{"1", "4"}, {"1", "3"}, {"1", "2"}}))),
            QStringList({"1-4", "2-3"}));
  // A last block of two is paired even if it met.
  EXPECT_EQ(show(TurnierLogic::swissNextRound(true, true, 1, keys({{"5", "6"}}), rankedRows(six), {})),
            QStringList({"1-4", "2-3", "5-6"}));
}

TEST(Swiss, RematchesAllowedWhenNotAvoidedButStillLogged) {
  const auto played = keys({{"1", "2"}});
  const auto round = TurnierLogic::swissNextRound(true, false, 0, played, rankedRows({"1", "2", "3", "4"}), {});
  EXPECT_EQ(show(round), QStringList({"1-2", "3-4"}));
  // The log needs the keys as they were before this round. With the new pairings already added,
  // every match would be reported as a rematch.
  const auto log = TurnierLogic::describeSwissDraw(true, false, round, 0, played, {});
  // One headline and one line for the rematch. The closing kind 0 line appears only when no
  // pairing is a repeat.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, QStringLiteral("Auslosungsmuster: Standard (benachbart) (doppelte Freilose vermeiden)."));
  EXPECT_EQ(log[1].kind, 4);
  EXPECT_EQ(log[1].text, QStringLiteral("1 – 2: Wiederholungspaarung, ließ sich nicht vermeiden."));
}

TEST(Swiss, ByeWalkWithFiveTeams) {
  const QStringList five = {"1", "2", "3", "4", "5"};
  // 5th and 4th had byes: the 3rd gets it, listed last.
  auto round = TurnierLogic::swissNextRound(true, true, 0, {}, rankedRows(five), {"5", "4"});
  // With 3 taken out, the gap closes and 4 moves up to play 5.
  EXPECT_EQ(show(round), QStringList({"1-2", "4-5", "3"}));
  auto log = TurnierLogic::describeSwissDraw(true, true, round, 0, {}, {"5", "4"});
  // The entries are the headline, then the bye, then the verdict on rematches.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], (DrawLogEntry{2, "3 erhält das Freilos."}));
  EXPECT_EQ(log[2], (DrawLogEntry{0, QStringLiteral("Keine Wiederholungspaarungen – alle Paarungen sind neu.")}));

  // All had one: the 5th again, with a kind-3 line.
  const QSet<QString> all(five.begin(), five.end());
  round = TurnierLogic::swissNextRound(true, true, 0, {}, rankedRows(five), all);
  EXPECT_EQ(round.back(), (Pairing{"5", std::nullopt}));
  // The function turns ids into display names for the text; without it the bare ids appear, as in
  // "3 erhält das Freilos."
  log = TurnierLogic::describeSwissDraw(true, true, round, 0, {}, all,
                                        [](const QString& id) { return QStringLiteral("Team ") + id; });
  EXPECT_EQ(log[1].kind, 3);
  EXPECT_EQ(log[1].text, QStringLiteral("Team 5 erhält erneut ein Freilos – es war kein Team ohne vorheriges Freilos "
                                        "verfügbar (doppeltes Freilos)."));

  // Without avoiding double byes the lowest-ranked always sits out, logged as kind 2.
  round = TurnierLogic::swissNextRound(false, true, 0, {}, rankedRows(five), {"5"});
  EXPECT_EQ(round.back(), (Pairing{"5", std::nullopt}));
  log = TurnierLogic::describeSwissDraw(false, true, round, 0, {}, {"5"});
  // The team had a bye before, but kind 3 is kept for draws that try to avoid a second one.
  EXPECT_EQ(log[1].kind, 2);
}

TEST(Swiss, RandomPatternShufflesBeforeChoosingTheBye) {
  const QStringList five = {"1", "2", "3", "4", "5"};
  QSet<QString> byeGoesTo;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSource rng(seed);
    // Only 1 has had a bye, so any of the other four may get it. Were the bye chosen from the
    // ranking before the shuffle, it would go to 5 for every seed.
    const auto round = TurnierLogic::swissNextRound(true, true, 3, {}, rankedRows(five), {"1"}, &rng);
    ASSERT_EQ(round.size(), 3u);
    ASSERT_TRUE(round.back().isBye());
    EXPECT_NE(round.back().a, "1");
    byeGoesTo.insert(round.back().a);
  }
  EXPECT_GT(byeGoesTo.size(), 1);  // not always the lowest-ranked
}

TEST(Swiss, DrawDescriptionTexts) {
  const std::vector<Pairing> round = {{"A", QString("B")}};
  struct Case {
    bool byes, repeats;
    int pattern;
    const char16_t* text;
  };
  // The brackets list only the rules that are switched on and disappear when neither is. An
  // unknown code such as 42 is described as the standard pattern.
  for (
      const Case& c : {
          Case{
              true, true, 1,
              u"Auslosungsmuster: Gegeneinander setzen (Faltung) (Wiederholungen vermeiden, doppelte Freilose vermeiden)."},
          Case{false, false, 2, u"Auslosungsmuster: Schiebung."},
          Case{false, true, 3, u"Auslosungsmuster: Zufallsmodus (Wiederholungen vermeiden)."},
          Case{false, false, 42, u"Auslosungsmuster: Standard (benachbart)."},
      }) {
    const auto log = TurnierLogic::describeSwissDraw(c.byes, c.repeats, round, c.pattern, {}, {});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].kind, 1);
    EXPECT_EQ(log[0].text, QString::fromUtf16(c.text));
  }
  // Byte-exact check of the fold line in UTF-8.
  const auto log = TurnierLogic::describeSwissDraw(true, true, round, 1, {}, {});
  EXPECT_EQ(log[0].text.toUtf8(),
            QByteArray("Auslosungsmuster: Gegeneinander setzen (Faltung) (Wiederholungen vermeiden, doppelte Freilose "
                       "vermeiden)."));
  // No kind-0 line without a two-team pairing.
  EXPECT_EQ(TurnierLogic::describeSwissDraw(true, true, {{"A", std::nullopt}}, 0, {}, {}).size(), 2u);
}

TEST(Swiss, RecommendedRounds) {
  // The values match log2 of the team count, rounded up, plus 1, held between 2 and 7. Nine teams
  // give 4 + 1 = 5, while 100 would give 7 + 1 = 8 and are capped at 7.
  const std::vector<std::pair<int, int>> cases = {{0, 2}, {1, 2},  {2, 2},  {3, 3},  {4, 3},  {5, 4},  {8, 4},
                                                  {9, 5}, {16, 5}, {17, 6}, {32, 6}, {33, 7}, {100, 7}};
  for (const auto& [teams, rounds] : cases) EXPECT_EQ(TurnierLogic::recommendedSwissRounds(teams), rounds) << teams;
}

namespace {

// Plays `rounds` Swiss rounds with random results; returns how often each pair met and each team had a bye.
void playSwiss(int teamCount, int rounds, int pattern, uint32_t seed, QHash<QString, int>& meetings,
               QHash<QString, int>& byes) {
  QStringList ids;
  for (int i = 1; i <= teamCount; ++i) ids << QStringLiteral("T%1").arg(i);
  RandomSource rng(seed);
  std::vector<PlayedMatch> played;
  QSet<QString> playedKeys, byeTeams;
  for (int r = 1; r <= rounds; ++r) {
    std::vector<Pairing> round;
    // The first round has no results to rank by, so it is shuffled. The same generator then serves
    // later draws and results, which makes the whole tournament depend on the seed alone.
    if (r == 1) {
      round = TurnierLogic::swissRound1(ids, rng);
    } else {
      // Rows are rebuilt from all results so far, and Buchholz is filled in before sorting, so
      // that the comparison sees finished rows.
      auto rows = TurnierLogic::standings(ids, played);
      TurnierLogic::applyBuchholz(rows, played);
      std::stable_sort(rows.begin(), rows.end(),
                       [](const TeamStats& x, const TeamStats& y) { return TurnierLogic::compareSwiss(x, y) < 0; });
      round = TurnierLogic::swissNextRound(true, true, pattern, playedKeys, rows, byeTeams, &rng);
    }
    for (const Pairing& p : round) {
      if (p.b) {
        const QString key = TurnierLogic::pairKey(p.a, *p.b);
        meetings[key] += 1;
        // The history grows only after the round has been drawn, so it affects the next draw and
        // not this one.
        playedKeys.insert(key);
        const bool aWins = rng.nextBool();
        const int loser = int(rng.nextInt(13));
        played.push_back({p.a, *p.b, aWins ? 13 : loser, aWins ? loser : 13, aWins ? p.a : *p.b});
      } else {
        byes[p.a] += 1;
        byeTeams.insert(p.a);
        // A bye is recorded as a 13:7 win without an opponent, so it counts in the standings like
        // any other win.
        played.push_back({p.a, std::nullopt, 13, 7, p.a});
      }
    }
  }
}

}  // namespace

TEST(Swiss, SeededPropertyNoRepeatsNoDoubleByes) {
  for (int pattern : {0, 1, 2, 3}) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      QHash<QString, int> meetings, byes;
      playSwiss(16, 4, pattern, seed, meetings, byes);
      // Sixteen teams over 4 rounds give 32 matches, and each pair that occurs must occur once.
      for (auto it = meetings.cbegin(); it != meetings.cend(); ++it)
        ASSERT_EQ(it.value(), 1) << "pattern " << pattern << " seed " << seed << " pair " << it.key().toStdString();
      // Pairs from the first tournament would otherwise be counted together with those of the
      // second. The byes need no clearing, because 16 teams leave nobody over.
      meetings.clear();
      playSwiss(15, 4, pattern, seed, meetings, byes);
      // Fifteen teams leave one over in each of the 4 rounds, so four different teams must appear
      // here. A repeated bye would give fewer entries.
      EXPECT_EQ(byes.size(), 4);
      for (auto it = byes.cbegin(); it != byes.cend(); ++it)
        ASSERT_EQ(it.value(), 1) << "pattern " << pattern << " seed " << seed << " team " << it.key().toStdString();
    }
  }
}
