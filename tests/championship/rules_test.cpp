// Stages, chips, swipes and the advance bar of the championship view; group
// grid and ties; the championship summary.
#include <gtest/gtest.h>

#include "core/championship/championship_summary.h"
#include "features/championship/bracket_view.h"
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"
#include "core/util/timestamp.h"

namespace kx::test {
using namespace kx::championship;

namespace {
int counter = 0;
db::TournamentMatch match(int64_t phase, std::optional<int64_t> group, QString a, QString b, std::optional<int> sa = {},
                          std::optional<int> sb = {}, std::optional<int64_t> leg = {},
                          std::optional<int64_t> slot = {}) {
  db::TournamentMatch m;
  m.id = QStringLiteral("m%1").arg(++counter);
  m.tournamentId = QStringLiteral("t");
  m.phase = phase;
  m.groupNo = group;
  m.playerAId = a;
  m.playerBId = b;
  m.leg = leg;
  m.bracketSlot = slot;
  if (sa && sb) {
    m.scoreA = *sa;
    m.scoreB = *sb;
    m.winnerId = *sa > *sb ? a : b;
  }
  return m;
}
QStringList keys(const std::vector<Stage>& v) {
  QStringList out;
  for (auto s : v) out << stageKey(s);
  return out;
}
QStringList chipKeys(const StageFacts& f, bool enabledOnly = false) {
  QStringList out;
  for (const auto& c : f.chips)
    if (!enabledOnly || c.enabled) out << stageKey(c.stage);
  return out;
}
}  // namespace

TEST(ChampionshipStages, VisibleStagesChipsAndDefault) {
  // No matches: the standings only; match stage chips disabled.
  StageInputs none;
  auto f = stageFacts(none);
  EXPECT_EQ(keys(f.visible), QStringList({"table"}));
  EXPECT_EQ(chipKeys(f), QStringList({"table", "group", "quarterfinal", "finals"}));
  EXPECT_EQ(chipKeys(f, true), QStringList({"table"}));
  EXPECT_EQ(f.current, Stage::table);
  EXPECT_FALSE(scoreboardOffered(none));

  // Five groups: a disabled round-of-16 chip; three groups: none.
  StageInputs five;
  for (int g = 1; g <= 5; ++g) five.matches.push_back(match(0, g, "a", "b"));
  f = stageFacts(five);
  EXPECT_EQ(chipKeys(f), QStringList({"table", "group", "roundOf16", "quarterfinal", "finals"}));
  EXPECT_EQ(chipKeys(f, true), QStringList({"table", "group"}));
  EXPECT_EQ(f.current, Stage::group);
  five.matches.resize(3);
  EXPECT_FALSE(chipKeys(stageFacts(five)).contains("roundOf16"));
}

TEST(ChampionshipStages, DrawInProgressDirectorSeesItMemberDoesNot) {
  StageInputs in;
  in.matches = {match(0, 1, "a", "b", 13, 5), match(2, {}, "a", "b", {}, {}, 1, 0)};
  in.roundPhase = 1;
  in.status = 2;
  in.canManage = true;
  auto f = stageFacts(in);
  EXPECT_EQ(f.beingDrawn, Stage::quarterfinal);
  EXPECT_EQ(f.current, Stage::quarterfinal);
  EXPECT_EQ(advanceKind(in, f), AdvanceKind::announce);
  in.canManage = false;
  f = stageFacts(in);
  EXPECT_EQ(f.current, Stage::group);
  EXPECT_FALSE(chipKeys(f).contains("quarterfinal"));
  EXPECT_EQ(advanceKind(in, f), AdvanceKind::none);
  // Announced: everybody sees it.
  in.roundPhase = 2;
  EXPECT_EQ(stageFacts(in).current, Stage::quarterfinal);
}

TEST(ChampionshipStages, FinalDecisionAwardsAndSwipes) {
  StageInputs in;
  in.matches = {match(0, 1, "a", "b", 13, 5), match(4, {}, "a", "b", 13, 7, 1, 0),
                match(4, {}, "a", "b", {}, {}, 2, 0)};
  auto f = stageFacts(in);
  EXPECT_FALSE(f.decided);  // only the first final leg
  EXPECT_FALSE(keys(f.visible).contains("awards"));
  in.matches[2] = match(4, {}, "a", "b", 9, 13, 2, 0);
  f = stageFacts(in);
  EXPECT_TRUE(f.decided);
  EXPECT_EQ(keys(f.visible), QStringList({"table", "bracket", "group", "finals", "awards", "summary"}));
  EXPECT_EQ(f.current, Stage::awards);
  // Swipes: right goes back, left forward; nothing beyond either end.
  EXPECT_EQ(swipeTarget(f, 300), Stage::finals);
  EXPECT_EQ(swipeTarget(f, -300), Stage::summary);
  EXPECT_EQ(swipeTarget(f, 0), std::nullopt);
  in.chosen = Stage::summary;
  EXPECT_EQ(swipeTarget(stageFacts(in), -1), std::nullopt);
  in.chosen = Stage::table;
  EXPECT_EQ(swipeTarget(stageFacts(in), 1), std::nullopt);
}

TEST(ChampionshipStages, AdvanceBarAndMoreMenu) {
  StageInputs in;
  in.matches = {match(0, 1, "a", "b", 13, 5)};
  in.canManage = true;
  in.role = 2;
  in.signedIn = true;
  auto f = stageFacts(in);
  EXPECT_EQ(advanceKind(in, f), AdvanceKind::oneShot);
  in.manualPairing = true;
  EXPECT_EQ(advanceKind(in, f), AdvanceKind::draw);
  in.readOnly = true;
  EXPECT_EQ(advanceKind(in, f), AdvanceKind::none);
  in.readOnly = false;
  auto values = [&] {
    QStringList v;
    for (const auto& e : moreEntries(in, stageFacts(in))) v << e.value;
    return v;
  };
  EXPECT_EQ(values(), QStringList({"pdf"}));  // not a test tournament
  in.isTest = true;
  EXPECT_EQ(values(), QStringList({"pdf", "", "clear"}));  // a director clears, only admins fill
  in.role = 1;
  in.adminToolsVisible = true;
  in.ocrAvailable = true;
  EXPECT_EQ(values(), QStringList({"pdf", "scan", "", "fill", "clear", "", "heading", "undoDraw", "undoRound"}));
  in.chosen = Stage::table;  // no stage tools off the match stages
  EXPECT_EQ(values(), QStringList({"pdf", "scan", "", "heading", "undoDraw", "undoRound"}));
  // Scoreboard: never for a player, never narrow.
  in.role = 0;
  EXPECT_FALSE(scoreboardOffered(in));
  in.role = 2;
  in.width = 519;
  EXPECT_FALSE(scoreboardOffered(in));
  in.width = 520;
  EXPECT_TRUE(scoreboardOffered(in));
}

TEST(ChampionshipGroups, GridColumnsAndCardWidth) {
  struct Case {
    int width, groups, columns;
    double card;
  } cases[] = {{720, 3, 2, 336}, {2500, 8, 6, (2500 - 7 * 16) / 6.0}, {1500, 2, 2, (1500 - 48) / 2.0}};
  for (const auto& c : cases) {
    const auto g = groupGrid(c.width, c.groups);
    EXPECT_EQ(g.columns, c.columns) << c.width;
    EXPECT_DOUBLE_EQ(g.cardWidth, c.card) << c.width;
  }
  EXPECT_FALSE(groupComplete({}));
  const auto m = match(0, 1, "a", "b");
  EXPECT_FALSE(canEditMatch(m, true, true, QString("a"), true));
  EXPECT_TRUE(canEditMatch(m, false, true, QString("c"), false));
  EXPECT_TRUE(canEditMatch(m, false, false, QString("b"), true));
  // the server takes a player's result only where the players enter results
  EXPECT_FALSE(canEditMatch(m, false, false, QString("b"), false));
  EXPECT_FALSE(canEditMatch(m, false, false, QString("c"), true));
  EXPECT_FALSE(canEditMatch(m, false, false, std::nullopt, true));
  db::Tournament t;
  t.status = 2;
  EXPECT_FALSE(playersEnterResults(t));
  t.resultEntryByPlayers = true;
  EXPECT_TRUE(playersEnterResults(t));
  t.status = 3;
  EXPECT_FALSE(playersEnterResults(t));
}

TEST(ChampionshipTies, AggregateAndWinner) {
  const QHash<QString, QString> names{{"a", "Anna"}, {"b", "Bernd"}};
  // 13:7 and 9:13 with A as player A in both: A advances 22:20.
  Matches legs{match(2, {}, "a", "b", 13, 7, 1, 0), match(2, {}, "a", "b", 9, 13, 2, 0)};
  EXPECT_EQ(BracketView::aggregateText(legs, names, Language::de), QStringLiteral("Gesamt: Anna (22:20)"));
  // Equal legs and points: the first leg's player A.
  legs = {match(2, {}, "a", "b", 13, 10, 1, 0), match(2, {}, "a", "b", 10, 13, 2, 0)};
  EXPECT_EQ(tieOutcome(legs)->winner, QStringLiteral("a"));
  // Second leg with the sides swapped: each player's own scores count.
  legs = {match(2, {}, "a", "b", 13, 7, 1, 0), match(2, {}, "b", "a", 13, 12, 2, 0)};
  EXPECT_EQ(aggregateOf(legs, QString("a")), 25);
  EXPECT_EQ(aggregateOf(legs, QString("b")), 20);
  // One leg: no banner; a side without scores has no aggregate.
  legs = {match(2, {}, "a", "b", 13, 7, 1, 0)};
  EXPECT_TRUE(BracketView::aggregateText(legs, names, Language::de).isEmpty());
  EXPECT_EQ(aggregateOf({match(2, {}, "a", "b")}, QString("a")), std::nullopt);
  EXPECT_EQ(BracketView::legLabel(2, true, Language::de), QStringLiteral("Rück"));
  EXPECT_EQ(BracketView::legLabel(std::nullopt, false, Language::en), QStringLiteral("First leg"));
  // A phase without slots is one pairing.
  const Matches noSlots{match(3, {}, "a", "b", {}, {}, 1), match(3, {}, "c", "d", {}, {}, 2)};
  EXPECT_EQ(pairingsOf(noSlots, 3).size(), 1u);
}

TEST(ChampionshipPeriod, OneOrBothDates) {
  const auto start = Timestamp::utc(int64_t(1746230400) * 1000000);  // 3 May 2025
  const auto end = Timestamp::utc(int64_t(1748908800) * 1000000);    // 3 Jun 2025
  EXPECT_EQ(formatChampionshipPeriod(PhasePeriod{std::nullopt, end}, Language::de), QStringLiteral("3. Juni 2025"));
  EXPECT_EQ(formatChampionshipPeriod(PhasePeriod{start, end}, Language::en),
            QStringLiteral("May 3, 2025 – Jun 3, 2025"));
  EXPECT_EQ(formatChampionshipPeriod(PhasePeriod{}, Language::de), std::nullopt);
}

TEST(ChampionshipSummaryCompute, FiguresAndTies) {
  auto nameOf = [](const std::optional<QString>& id) { return id ? id->toUpper() : QStringLiteral("—"); };
  auto s = ChampionshipSummary::compute({match(0, 1, "a", "b")}, nameOf, {});
  EXPECT_EQ(s.decidedMatches, 0);
  EXPECT_EQ(s.averageBalls, 0.0);
  EXPECT_TRUE(s.awards.empty());
  EXPECT_FALSE(s.biggestWin);
  EXPECT_TRUE(s.groupWinners.isEmpty());

  // B's 13:7 is both the biggest win (B first) and the closest game (as stored).
  s = ChampionshipSummary::compute({match(0, 1, "a", "b", 7, 13)}, nameOf, {});
  EXPECT_EQ(s.biggestWin->firstName, QStringLiteral("B"));
  EXPECT_EQ(s.biggestWin->firstScore, 13);
  EXPECT_EQ(s.closestGame->firstName, QStringLiteral("A"));
  EXPECT_EQ(s.closestGame->firstScore, 7);
  // One game: no best defence.
  for (const auto& a : s.awards) EXPECT_NE(a.kind, SummaryAwardKind::bestDefense);

  // Equal margins: the earlier match; 40 balls over 3 games; "+0".
  auto m1 = match(0, 1, "a", "b", 13, 0), m2 = match(0, 1, "c", "d", 13, 0), m3 = match(0, 1, "a", "c", 1, 13);
  m1.laneId = QString("L1");
  m2.laneId = QString("L9");
  m3.laneId = QString("L9");
  s = ChampionshipSummary::compute({m1, m2, m3}, nameOf, {{"L1", "1"}});
  EXPECT_EQ(s.biggestWin->firstName, QStringLiteral("A"));
  EXPECT_EQ(s.totalBalls, 40);
  EXPECT_EQ(QString::number(s.averageBalls, 'f', 1), QStringLiteral("13.3"));
  EXPECT_EQ(s.topLaneMatches, 2);
  EXPECT_FALSE(s.topLaneLabel);  // L9 has no label but keeps its count
  const auto zero =
      ChampionshipSummary::compute({match(0, 1, "a", "b", 13, 0), match(0, 1, "b", "a", 13, 0)}, nameOf, {});
  EXPECT_EQ(zero.awards.back().kind, SummaryAwardKind::bestDiff);
  EXPECT_EQ(zero.awards.back().value, QStringLiteral("+0"));

  // The group winner comes from the group's own table, not from totals
  // including the knock-out: B wins the group, A wins more overall.
  std::vector<db::TournamentMatch> ms{match(0, 1, "a", "b", 5, 13), match(0, 1, "a", "c", 13, 2),
                                      match(0, 1, "b", "c", 13, 3), match(2, {}, "a", "x", 13, 0, 1, 0),
                                      match(2, {}, "a", "x", 13, 0, 2, 0)};
  s = ChampionshipSummary::compute(ms, nameOf, {});
  EXPECT_EQ(s.groupWinners, QStringList({"b"}));
  // Final with one decided leg: champion and finalists from it.
  ms.push_back(match(4, {}, "b", "a", 13, 11, 1, 0));
  s = ChampionshipSummary::compute(ms, nameOf, {});
  EXPECT_EQ(s.finalists, QStringList({"b", "a"}));
  EXPECT_EQ(s.awards.front().kind, SummaryAwardKind::champion);
  EXPECT_EQ(s.awards.front().value, QStringLiteral("B"));
}

}  // namespace kx::test
