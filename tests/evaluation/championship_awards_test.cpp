// The awards of a club championship from its matches.
#include <gtest/gtest.h>

#include "core/championship/championship_awards.h"

namespace kx::test {

namespace {
// The id goes into both the player and the participation, so the two halves always agree. Everyone
// has the first name "S"; only id and last name tell players apart.
TournamentWithPlayer participant(const QString& id, const QString& last) {
  TournamentWithPlayer p;
  p.player.id = id;
  p.player.firstName = QStringLiteral("S");
  p.player.lastName = last;
  p.participant.playerId = id;
  return p;
}

// Leaving out either score gives a match without a winner, which is how an undecided leg is built.
// Weather comes after the leg, so a match with weather but no leg must pass nullopt in between.
db::TournamentMatch match(int64_t phase, const QString& a, const QString& b, std::optional<int64_t> sa,
                          std::optional<int64_t> sb, std::optional<int64_t> leg = std::nullopt,
                          std::optional<QString> weather = std::nullopt) {
  // The counter runs on through the whole process, so two matches with the same players and scores
  // still differ by id.
  static int n = 0;
  db::TournamentMatch m;
  m.id = QStringLiteral("m%1").arg(++n);
  m.phase = phase;
  m.playerAId = a;
  m.playerBId = b;
  m.scoreA = sa;
  m.scoreB = sb;
  // Equal scores would make b the winner, so the tests pass scores that differ.
  if (sa && sb) m.winnerId = *sa > *sb ? a : b;
  m.leg = leg;
  m.bracketSlot = int64_t(0);
  m.weather = weather;
  return m;
}

// The result points into the list handed in, so that list must outlive it; null means no award of
// that kind.
const Award* find(const std::vector<Award>& list, AwardKind k) {
  for (const auto& a : list)
    if (a.kind == k) return &a;
  return nullptr;
}

// A null award gives an empty list, so "not awarded" can be compared with {} without a check of
// its own.
QStringList winners(const Award* a) {
  QStringList out;
  if (a)
    for (const auto& p : a->winners) out << p.id;
  return out;
}
}  // namespace

// Player "x", used by one final below, is left out of these five on purpose.
struct ChampionshipAwards : ::testing::Test {
  std::vector<TournamentWithPlayer> ps{participant("a", "Anna"), participant("b", "Bert"), participant("c", "Carl"),
                                       participant("d", "Dora"), participant("e", "Emil")};
  // Goes past the memo, so each call computes its list afresh.
  std::vector<Award> run(const std::vector<db::TournamentMatch>& ms, bool weather = false) {
    return computeChampionshipAwardsUncached(ps, ms, Language::de, weather);
  }
};

TEST_F(ChampionshipAwards, TheChampionOnlyForADecidedFinal) {
  const auto group = match(0, "a", "b", 13, 5);
  struct Case {
    const char* label;
    std::vector<db::TournamentMatch> matches;
    QStringList champion;
  };
  // With both legs decided, a wins 13:4 and loses 11:13. Each has won one leg, but a leads 24:17
  // on points and is champion. In the last case x wins both legs but is no participant; the title
  // then stays empty and does not pass to b.
  const std::vector<Case> cases{
      {"no final", {group}, {}},
      {"only the first leg decided",
       {group, match(4, "a", "b", 13, 4, 1), match(4, "b", "a", std::nullopt, std::nullopt, 2)},
       {}},
      {"both legs decided", {group, match(4, "a", "b", 13, 4, 1), match(4, "b", "a", 13, 11, 2)}, {"a"}},
      {"the final's winner left the tournament", {match(4, "x", "b", 13, 4, 1), match(4, "b", "x", 2, 13, 2)}, {}},
  };
  for (const auto& k : cases) EXPECT_EQ(winners(find(run(k.matches), AwardKind::champion)), k.champion) << k.label;
  // Picks the case with both legs decided by its index, so a case added above it shifts this
  // number.
  const auto both = run(cases[2].matches);
  EXPECT_EQ(both.front().kind, AwardKind::champion);
  EXPECT_EQ(both.front().title, QStringLiteral("Turniersieger"));
  EXPECT_EQ(both.front().valueText, QStringLiteral("#1"));
}

TEST_F(ChampionshipAwards, SharedRecordsAndTheFourWinnerCut) {
  // Win rate: a 2 of 3, b 4 of 6 share "Eiskalt".
  std::vector<db::TournamentMatch> ms{match(0, "a", "c", 13, 1), match(0, "a", "d", 13, 2), match(0, "a", "e", 3, 13)};
  // b beats c four times and loses to d and e, 4 of 6, the same two thirds as a's 2 of 3. e wins
  // both of its matches, a higher rate, yet is not expected among the winners: two matches are too
  // few to qualify, three are enough.
  for (int i = 0; i < 4; ++i) ms.push_back(match(0, "b", "c", 13, 5));
  ms.push_back(match(0, "b", "d", 4, 13));
  ms.push_back(match(0, "b", "e", 6, 13));
  const auto rates = run(ms);
  const auto* rate = find(rates, AwardKind::winRate);
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->title, QStringLiteral("Eiskalt"));
  EXPECT_EQ(winners(rate), (QStringList{"a", "b"}));

  // Three 13:0 winners (one as player B) share "Kantersieg"; a fourth drops it.
  std::vector<db::TournamentMatch> big{match(0, "a", "d", 13, 0), match(0, "b", "d", 13, 0), match(0, "e", "c", 0, 13)};
  const auto bigs = run(big);
  const auto* kantersieg = find(bigs, AwardKind::biggestWin);
  ASSERT_NE(kantersieg, nullptr);
  EXPECT_EQ(kantersieg->title, QStringLiteral("Kantersieg"));
  // The winner's points come first, also for c, whose match is stored as 0:13.
  EXPECT_EQ(kantersieg->valueText, QStringLiteral("13:0"));
  EXPECT_EQ(winners(kantersieg), (QStringList{"a", "b", "c"}));
  // With e the winners at 13:0 are a, b, c and e. The award goes as a whole and is not cut down to
  // three names.
  big.push_back(match(0, "e", "a", 13, 0));
  EXPECT_EQ(find(run(big), AwardKind::biggestWin), nullptr);
}

TEST_F(ChampionshipAwards, ClosestGameAndWeather) {
  // All four matches end one point apart. That margin still gives a biggest win, since its winners
  // are only a and b, but no closest game.
  std::vector<db::TournamentMatch> tight{match(0, "a", "b", 13, 12), match(0, "a", "c", 13, 12),
                                         match(0, "b", "c", 13, 12, std::nullopt, QStringLiteral("0|31")),
                                         match(0, "c", "a", 12, 13, std::nullopt, QStringLiteral("61|8"))};
  const auto on = run(tight, true);
  EXPECT_NE(find(on, AwardKind::biggestWin), nullptr);
  EXPECT_EQ(find(on, AwardKind::closestGame), nullptr);
  EXPECT_NE(find(on, AwardKind::hottestGame), nullptr);
  // The last two matches still carry weather here, so the flag alone has to hold back the three
  // weather awards.
  const auto off = run(tight, false);
  EXPECT_EQ(find(off, AwardKind::hottestGame), nullptr);
  EXPECT_EQ(find(off, AwardKind::coldestGame), nullptr);
  EXPECT_EQ(find(off, AwardKind::foulWeather), nullptr);
  EXPECT_TRUE(run({}, true).empty());
}

TEST_F(ChampionshipAwards, TheMemoAnswersTheSameInputsWithTheSameList) {
  const std::vector<db::TournamentMatch> ms{match(0, "a", "b", 13, 5), match(0, "a", "c", 13, 9)};
  const auto first = computeChampionshipAwards(ps, ms, Language::de, false);
  EXPECT_EQ(computeChampionshipAwards(ps, ms, Language::de, false), first);
  // The copy holds the same matches and ids at another address, so the answer must depend on the
  // contents.
  const std::vector<db::TournamentMatch> copy = ms;
  EXPECT_EQ(computeChampionshipAwards(ps, copy, Language::de, false), first);
  // Also two matches with the same scores, so neither the count nor the results alone can tell
  // this input from the first.
  const std::vector<db::TournamentMatch> more{match(0, "a", "b", 13, 5), match(0, "b", "c", 13, 9)};
  EXPECT_NE(computeChampionshipAwards(ps, more, Language::de, false), first);
}

}  // namespace kx::test
