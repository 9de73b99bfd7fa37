// The rules of the running tournament screen without widgets: terms, chips,
// banners, content, the director's menu, and the small algorithms of the round
// views, dialogs and timer.
#include <gtest/gtest.h>

#include "core/turnier/system_table.h"
#include "core/turnier/turnier_run_rules.h"

namespace kx::turnierrun {
namespace {

// Ids come from a static counter, so the number a match gets depends on what was built before it;
// tests compare through the id field or overwrite it. A match is decided only when both scores are
// given, otherwise it stays open without a winner.
db::TournamentRoundMatch match(int round, const QString& a, std::optional<QString> b, std::optional<int> sa = {},
                               std::optional<int> sb = {}) {
  static int n = 0;
  db::TournamentRoundMatch m;
  m.id = QStringLiteral("m%1").arg(++n, 3, 10, QLatin1Char('0'));
  m.tournamentId = QStringLiteral("t1");
  m.roundNo = round;
  m.teamAId = a;
  m.teamBId = b;
  // A bye replaces whatever scores were passed: match(1, "C", std::nullopt) is stored as C 13:7
  // and decided at once, with C as the winner.
  if (!b) sa = 13, sb = 7;
  if (sa && sb) {
    m.scoreA = *sa;
    m.scoreB = *sb;
    m.winnerTeamId = (*sa > *sb || !b) ? a : *b;
  }
  return m;
}

// The id equals the tournamentId set by match(), so both helpers describe the same tournament. In
// the tests below system 1 is Swiss and 2 knock-out, and status 2 is running, 3 paused, 5 finished
// and 6 still in registration.
db::Tournament tournament(int status, int system, int rounds, int variant = 0) {
  db::Tournament t;
  t.id = QStringLiteral("t1");
  t.status = status;
  t.type = 4;
  t.tournamentSystem = system;
  t.rounds = rounds;
  t.variant = variant;
  t.teamSize = 2;
  return t;
}

ViewInputs director(db::Tournament t, Matches ms) {
  ViewInputs in;
  in.tournament = std::move(t);
  in.matches = std::move(ms);
  in.role = 2;
  in.canManage = true;
  return in;
}

// Round 1 decided, round 2 with one open match (Swiss, 5 planned).
Matches twoRounds() {
  return {match(1, "A", "B", 13, 5), match(1, "C", "D", 13, 9), match(2, "A", "C", 13, 2), match(2, "B", "D")};
}

// Round 2 is current because B–D has no result yet. Rounds 3 to 5 are planned but have no matches,
// so their chips are shown and cannot be chosen.
TEST(TurnierTerms, CurrentRoundChipsAndDisabledPlannedRounds) {
  const auto in = director(tournament(2, 1, 5), twoRounds());
  const auto t = computeTerms(in);
  EXPECT_EQ(t.drawnRounds, (std::vector<int>{1, 2}));
  EXPECT_EQ(t.currentRound, 2);
  EXPECT_EQ(t.shownRound, 2);
  std::vector<std::pair<int, bool>> rounds;
  for (const auto& c : chipsOf(t, in, Language::de))
    if (c.kind == Chip::Kind::round) rounds.push_back({c.round, c.enabled});
  EXPECT_EQ(rounds, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}, {4, false}, {5, false}}));
}

TEST(TurnierTerms, ChipsByStatus) {
  struct Case {
    int status;
    bool anyRoundEnabled;
  };
  // Paused (3): no round chip can be chosen; finished (5): all drawn rounds can.
  for (const auto& c : {Case{3, false}, Case{5, true}}) {
    auto in = director(tournament(c.status, 1, 2), {match(1, "A", "B", 13, 5), match(2, "A", "B", 13, 1)});
    const auto t = computeTerms(in);
    bool any = false;
    for (const auto& chip : chipsOf(t, in, Language::de))
      if (chip.kind == Chip::Kind::round) any = any || chip.enabled;
    EXPECT_EQ(any, c.anyRoundEnabled) << "status " << c.status;
    EXPECT_TRUE(t.currentRound.has_value());
  }
}

// The current round is the earliest one with an open match, not the highest one drawn: rounds 2
// and 3 are both drawn and open, and 2 is current.
TEST(TurnierTerms, LaterRoundDisabledWhileEarlierOpen) {
  Matches ms{match(1, "A", "B", 13, 5), match(2, "A", "B"), match(3, "A", "B")};
  auto in = director(tournament(2, 1, 3), ms);
  const auto t = computeTerms(in);
  EXPECT_EQ(t.currentRound, 2);
  for (const auto& chip : chipsOf(t, in, Language::de))
    if (chip.kind == Chip::Kind::round && chip.round == 3) {
      EXPECT_FALSE(chip.enabled);
    }
}

TEST(TurnierTerms, RunningWithoutMatchesShowsStandingsAndDisabledPlannedChips) {
  auto in = director(tournament(2, 1, 3), {});
  const auto t = computeTerms(in);
  EXPECT_EQ(contentOf(t, std::nullopt), Content::standings);
  for (const auto& chip : chipsOf(t, in, Language::de)) {
    EXPECT_NE(chip.kind, Chip::Kind::standings);
    if (chip.kind == Chip::Kind::round) {
      EXPECT_FALSE(chip.enabled);
    }
  }
}

// A knock-out round is named after its number of teams, rounded up to a power of two: 3 teams
// count as 4 and give the semifinals, 5 count as 8, 20 as 32. The round number is 4 in each case,
// so it cannot pick the name; it is the fallback for one team or none.
TEST(TurnierTerms, KnockOutLabels) {
  struct Case {
    int teams;
    const char* de;
    const char* en;
  };
  for (const auto& c :
       {Case{2, "Finale", "Final"}, Case{3, "Halbfinale", "Semifinals"}, Case{5, "Viertelfinale", "Quarterfinals"},
        Case{16, "Achtelfinale", "Round of 16"}, Case{20, "Letzte 32", "Last 32"}, Case{1, "Runde 4", "Round 4"},
        Case{0, "Runde 4", "Round 4"}}) {
    Matches ms;
    for (int i = 0; i < c.teams; i += 2)
      ms.push_back(match(4, QStringLiteral("k%1").arg(i),
                         i + 1 < c.teams ? std::optional<QString>(QStringLiteral("k%1").arg(i + 1)) : std::nullopt));
    EXPECT_EQ(roundChipTitle(2, ms, 4, Language::de), QString::fromUtf8(c.de)) << c.teams;
    EXPECT_EQ(roundChipTitle(2, ms, 4, Language::en), QString::fromUtf8(c.en)) << c.teams;
  }
  Matches swiss;
  for (int i = 0; i < 8; i += 2)
    swiss.push_back(match(3, QStringLiteral("s%1").arg(i), QStringLiteral("s%1").arg(i + 1)));
  EXPECT_EQ(roundChipTitle(1, swiss, 3, Language::fr), QStringLiteral("Tour 3"));
}

// A split's bracket whose first round was taken back is offered again at
// once, the last bracket too, while the other bracket's game is still open.
TEST(TurnierTerms, ASplitBracketTakenBackIsOfferedAgain) {
  auto inBracket = [](db::TournamentRoundMatch m, int64_t bracket) {
    m.bracket = bracket;
    return m;
  };
  const Matches qualifying = {match(1, "A", "B", 13, 2), match(1, "C", "D", 13, 5)};
  const Matches a = {inBracket(match(2, "A", "C"), 1)};
  const Matches b = {inBracket(match(2, "B", "D"), 2)};
  struct Case {
    const char* what;
    std::vector<const Matches*> parts;
    bool offered;
  };
  // Leaving out one bracket means that its games are missing while the other bracket's game is
  // still open, and that open game must not block the offer. With both brackets present nothing is
  // missing, and the open games hold back the next step.
  for (const auto& c :
       {Case{"both brackets open", {&qualifying, &a, &b}, false}, Case{"the first taken back", {&qualifying, &b}, true},
        Case{"the last taken back", {&qualifying, &a}, true}}) {
    Matches ms;
    for (const auto* p : c.parts) ms.insert(ms.end(), p->begin(), p->end());
    const auto terms = computeTerms(director(tournament(2, int(db::TournamentSystem::ostbayerisch), 1), ms));
    EXPECT_EQ(terms.canAdvance, c.offered) << c.what;
  }
}

// A walkover (its loser withdrew) was not played: the round before it may be
// taken back; a game won by the same score against a team still in the field
// holds it back.
TEST(TurnierTerms, AWalkoverLeavesTheRoundBeforeToTakeBack) {
  const Timestamp drawn = Timestamp::fromMillisUtc(1760000000000);
  auto decided = [&](db::TournamentRoundMatch m, Timestamp at) {
    m.createdAt = drawn;
    m.playedAt = at;
    return m;
  };
  const Matches ms = {decided(match(1, "A", "B", 13, 5), drawn.addSeconds(600)),
                      decided(match(1, "C", "W", 13, 9), drawn.addSeconds(700)),
                      decided(match(2, "A", "W", 13, 7), drawn)};
  // Looks only for round 1 among the offered rounds. The match list is the same in both
  // expectations, so the set of withdrawn teams alone decides whether A–W 13:7 counts as a played
  // game.
  auto offersRound1 = [&](const QSet<QString>& withdrawn) {
    const auto rounds = roundsToUndo(ms, db::TournamentSystem::swiss, false, true, withdrawn);
    return std::any_of(rounds.begin(), rounds.end(), [](const DrawRound& r) { return r.round == 1; });
  };
  EXPECT_TRUE(offersRound1({QStringLiteral("W")}));
  EXPECT_FALSE(offersRound1({}));
}

// The number of planned rounds separates two of the banners: the same decided match gives
// canAdvance with 5 planned rounds and allPlayed with 1.
TEST(TurnierTerms, BannerPrecedence) {
  // Drawing beats everything, even read-only mode.
  auto drawing = tournament(2, 1, 5);
  drawing.roundPhase = 1;
  auto in = director(drawing, {match(1, "A", "B")});
  in.readOnly = true;
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::drawing);
  // A finished round that may advance.
  in = director(tournament(2, 1, 5), {match(1, "A", "B", 13, 2)});
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::canAdvance);
  in.readOnly = true;
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::none);
  // All planned rounds played (Swiss, 1 planned).
  in = director(tournament(2, 1, 1), {match(1, "A", "B", 13, 2)});
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::allPlayed);
  // A round without results.
  in = director(tournament(2, 1, 5), {match(1, "A", "B")});
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::inProgress);
  // Some results in, not all: how many, a bye not counted.
  in = director(tournament(2, 1, 5), {match(1, "A", "B", 13, 2), match(1, "C", "D"), match(1, "E", "F"),
                                      match(1, "G", std::nullopt, 13, 7)});
  // Of four matches one is decided, two are open and G has a bye. The bye has scores of its own
  // but is left out of both counts, so the terms say 1 of 3 and not 2 of 4.
  auto terms = computeTerms(in);
  EXPECT_EQ(bannerOf(terms), Banner::resultsComingIn);
  EXPECT_EQ(terms.roundResults, 1);
  EXPECT_EQ(terms.roundGames, 3);
  // A player sees none of them.
  in.canManage = false;
  in.role = 0;
  EXPECT_EQ(bannerOf(computeTerms(in)), Banner::none);
}

TEST(TurnierTerms, ContentFollowsTheTournament) {
  auto in = director(tournament(6, 1, 3), {});
  EXPECT_EQ(contentOf(computeTerms(in), std::nullopt), Content::registration);
  in = director(tournament(5, 1, 1), {match(1, "A", "B", 13, 2)});
  EXPECT_EQ(contentOf(computeTerms(in), std::nullopt), Content::awards);
  in.selected = 1;
  EXPECT_EQ(contentOf(computeTerms(in), 1), Content::round);
  // A chosen round that is no longer drawn falls back to the current round.
  in = director(tournament(2, 1, 3), {match(1, "A", "B")});
  in.selected = 3;
  EXPECT_EQ(computeTerms(in).shownRound, 1);
}

// Dividers become a bar, so order and grouping are compared together. Headings keep their key and
// look like entries here; their kind has to be checked separately.
QStringList keys(const std::vector<RoundMenuEntry>& entries) {
  QStringList out;
  for (const auto& e : entries) out << (e.kind == RoundMenuEntry::Kind::divider ? QStringLiteral("|") : e.key);
  return out;
}

TEST(DirectorMenu, EntriesByRole) {
  // Swiss, three rounds drawn, round 3 without results, 5 planned.
  Matches ms{match(1, "A", "B", 13, 5), match(1, "C", "D", 13, 9), match(2, "A", "C", 13, 2),
             match(2, "B", "D", 13, 1), match(3, "A", "D"),        match(3, "B", "C")};
  auto in = director(tournament(2, 1, 5), ms);
  EXPECT_EQ(keys(menuEntries(computeTerms(in), in)),
            (QStringList{"winLoss", "roundLog", "togglePlayerNames", "|", "swapPlayer", "withdrawTeam", "extendRound",
                         "shortenRound", "roundParams", "editPairings", "undoDraw"}));
  // An admin without the admin tools: no undo or delete among the corrections.
  in.role = 1;
  EXPECT_EQ(keys(menuEntries(computeTerms(in), in)),
            (QStringList{"winLoss", "roundLog", "togglePlayerNames", "|", "swapPlayer", "withdrawTeam", "extendRound",
                         "shortenRound", "roundParams", "editPairings"}));
  // With them, the stronger variants under a heading; undoing results is always there.
  in.adminToolsVisible = true;
  const auto admin = menuEntries(computeTerms(in), in);
  // Skips the nine entries and the divider that an admin sees without the tools. Index 10 is the
  // second divider, which puts the heading at index 11.
  EXPECT_EQ(keys(admin).mid(10), (QStringList{"|", "adminTools", "undoLatestDraw", "undoRoundResults"}));
  EXPECT_EQ(admin[11].kind, RoundMenuEntry::Kind::heading);
  // Test tools add fill and clear; a tournament without a started match offers deleting the draw.
  auto test = tournament(2, 1, 5);
  test.isTest = true;
  in = director(test, {match(1, "A", "B"), match(1, "C", std::nullopt)});
  in.role = 1;
  in.adminToolsVisible = true;
  // The list is cut from the heading on. Only round 1 is drawn and its real match is open, so
  // deleteDraw is offered instead of undoLatestDraw; C's bye is decided from the start but does
  // not count as a started match.
  EXPECT_EQ(keys(menuEntries(computeTerms(in), in)).mid(keys(menuEntries(computeTerms(in), in)).indexOf("adminTools")),
            (QStringList{"adminTools", "undoRoundResults", "deleteDraw", "fill", "clear"}));
  // A director of that tournament gets "deleteDraw" among the corrections.
  in.role = 2;
  EXPECT_TRUE(keys(menuEntries(computeTerms(in), in)).contains("deleteDraw"));
  // Read-only: no menu at all.
  in.readOnly = true;
  EXPECT_FALSE(menuOffered(computeTerms(in)));
  in.readOnly = false;
  in.canManage = false;
  in.role = 0;
  EXPECT_FALSE(menuOffered(computeTerms(in)));
}

TEST(DirectorMenu, CompletePdfsAndCustomParameters) {
  auto t = tournament(5, 1, 1);
  auto in = director(t, {match(1, "A", "B", 13, 2)});
  EXPECT_TRUE(keys(menuEntries(computeTerms(in), in)).contains("pdfSummary"));
  t = tournament(2, 1, 3);
  // The settings are JSON keyed by round number. The entry for round 1, the only drawn round, is
  // what adds the note after the bullet in the menu text.
  t.roundParams = QStringLiteral("{\"1\":{\"tl\":45,\"ea\":1,\"pw\":13}}");
  in = director(t, {match(1, "A", "B")});
  for (const auto& e : menuEntries(computeTerms(in), in))
    if (e.key == QStringLiteral("roundParams")) {
      EXPECT_EQ(menuEntryText(e, Language::de), QStringLiteral("Rundenparameter • Eigene Parameter"));
    }
}

TEST(DirectorMenu, RoundsWithResultsIgnoreByes) {
  Matches ms{match(1, "A", "B", 13, 2), match(2, "A", std::nullopt), match(2, "B", "C"), match(3, "A", "C", 13, 4)};
  // Round 2 has a decided bye and an open game, so it is left out; counting the bye would have
  // given 1, 2, 3.
  EXPECT_EQ(roundsWithResults(ms), (std::vector<int>{1, 3}));
}

TEST(RoundTimerClock, RemainingSeconds) {
  const Timestamp now = Timestamp::fromMillisUtc(1760000000000);
  struct Case {
    int64_t startOffsetMs;  // start = now - offset; none when INT64_MIN
    int64_t left;
  };
  // The limit is 45 minutes, 2700 seconds. Elapsed time is cut to whole seconds, so 44:59.9 counts
  // as 2699 and leaves 1. A start 90 seconds ahead adds time and gives 2790, while half a second
  // ahead is cut to nothing and gives 2700. Past the limit the result stays at 0.
  const std::vector<Case> cases{{INT64_MIN, 2700},    {44 * 60000 + 59900, 1}, {45 * 60000, 0},
                                {60 * 60000, 0},      {-90000, 2790},          {-500, 2700},
                                {26 * 60000, 19 * 60}};
  for (const auto& c : cases) {
    std::optional<Timestamp> start;
    // The marker for no start has to be filtered out first: negating or multiplying INT64_MIN
    // would overflow.
    if (c.startOffsetMs != INT64_MIN) start = now.addMicros(-c.startOffsetMs * 1000);
    EXPECT_EQ(timerRemaining(45, start, now), c.left) << c.startOffsetMs;
  }
  EXPECT_EQ(timerText(1), QStringLiteral("00:01"));
  EXPECT_EQ(timerText(120 * 60), QStringLiteral("120:00"));
  // The warning covers the last five minutes, 300 seconds included, but not 0, when time is
  // already up. The first argument must be true as well.
  EXPECT_TRUE(timerWarning(true, 300));
  EXPECT_FALSE(timerWarning(true, 301));
  EXPECT_FALSE(timerWarning(true, 0));
  EXPECT_FALSE(timerWarning(false, 100));
}

TEST(RoundList, LaneOrderAndLock) {
  // Lane names compare without regard to case and by the value of their numbers, so lane 2 comes
  // before lane 10, which a plain text comparison would reverse. A match without a lane sorts
  // after those with one.
  EXPECT_LT(laneCompare(QStringLiteral("bahn 1"), QStringLiteral("Bahn 2")), 0);
  EXPECT_LT(laneCompare(QStringLiteral("Bahn 2"), QStringLiteral("Bahn 10")), 0);
  EXPECT_EQ(laneCompare(QStringLiteral("a"), QStringLiteral("A")), 0);
  EXPECT_GT(laneCompare(std::nullopt, QStringLiteral("Bahn 1")), 0);
  auto a = match(1, "A", "B"), b = match(1, "C", "D"), c = match(1, "E", "F"), d = match(1, "G", "H");
  a.laneId = QStringLiteral("l10");
  b.laneId = QStringLiteral("l2");
  d.laneId = QStringLiteral("l1");
  // The order follows the labels and not the lane ids: as text, l10 would come before l2. The
  // result is d (bahn 1), b (Bahn 2), a (Bahn 10) and then c, which has no lane.
  const QHash<QString, QString> labels{{"l10", "Bahn 10"}, {"l2", "Bahn 2"}, {"l1", "bahn 1"}};
  const QHash<QString, int> seen{{a.id, 0}, {b.id, 1}, {c.id, 2}, {d.id, 3}};
  const auto ordered = orderRoundMatches({a, b, c, d}, seen, labels, true);
  QStringList ids;
  for (const auto& m : ordered) ids << m.id;
  EXPECT_EQ(ids, (QStringList{d.id, b.id, a.id, c.id}));
  // Without lanes on draw the first-seen order holds.
  EXPECT_EQ(orderRoundMatches({a, b, c, d}, seen, labels, false).front().id, a.id);
  // Locked by a started timer of a later round, not by a bye there.
  Matches ms{match(1, "A", "B"), match(2, "A", std::nullopt)};
  EXPECT_FALSE(roundLocked(ms, 1));
  auto started = match(2, "C", "D");
  started.timerStartedAt = Timestamp::utc(1);
  ms.push_back(started);
  EXPECT_TRUE(roundLocked(ms, 1));
  EXPECT_EQ(byeSubtitle(match(1, "A", std::nullopt), Language::de), QStringLiteral("Freilos (13:7)"));
}

TEST(RoundList, MemberTooltipsAndLines) {
  struct Case {
    QStringList names;
    QString expected;
  };
  // The expected notes share six boules among the members: one player gets 6, two get 3 each, and
  // four get 6 / 4 cut down to 1. Exactly three names, the number passed in, get no note.
  for (const auto& c :
       {Case{{"Ann", "Bob"}, "Ann\nBob\n(je 3 Kugeln)"}, Case{{"Ann"}, "Ann\n(Solo · 6 Kugeln)"},
        Case{{"A", "B", "C", "D"}, "A\nB\nC\nD\n(je 1 Kugeln)"}, Case{{"A", "B", "C"}, "A\nB\nC"}, Case{{}, ""}})
    EXPECT_EQ(membersTooltip(c.names, 3, Language::de), c.expected);
  EXPECT_EQ(membersTooltip({"Ann"}, 3, Language::en), QStringLiteral("Ann\n(Solo · 6 boules)"));
  struct Line {
    QStringList names;
    const char* team;
    std::optional<QString> line;
  };
  // The line is left out when it would only repeat the team name, that is when the name is the
  // members joined with " / ". Under the name "Kugeln" the members are listed with commas. Without
  // members there is no line.
  for (const auto& c :
       {Line{{"Ann", "Bob"}, "Ann / Bob", std::nullopt}, Line{{"Ann", "Bob"}, "Kugeln", "Ann, Bob"},
        Line{{"Ann"}, "Kugeln", "Ann"}, Line{{"Ann"}, "Ann", std::nullopt}, Line{{}, "Team 3", std::nullopt}})
    EXPECT_EQ(membersLine(c.names, QString::fromUtf8(c.team)), c.line) << c.team;
}

TEST(RoundList, WhoMayEnterAResult) {
  auto open = match(1, "A", "B"), done = match(1, "C", "D", 13, 4);
  const QSet<QString> mine{"A"};
  // With the third argument set, a decided match can still be corrected unless the second argument
  // blocks it. With only the fourth set, the match must be open and include a team from the given
  // set: C cannot change its own 13:4, and A cannot touch E–F.
  EXPECT_TRUE(resultEditable(done, false, true, false, {}));
  EXPECT_FALSE(resultEditable(done, true, true, false, {}));
  EXPECT_TRUE(resultEditable(open, false, false, true, mine));
  EXPECT_FALSE(resultEditable(match(1, "E", "F"), false, false, true, mine));
  EXPECT_FALSE(resultEditable(done, false, false, true, QSet<QString>{"C"}));
  EXPECT_FALSE(resultEditable(open, false, false, false, mine));
}

TEST(ResultCheck, Table) {
  using E = ResultCheck::Error;
  struct Case {
    std::optional<int> a, b;
    bool timeLimit, bump;
    E error;
    int sa, sb;
  };
  // Without a time limit one side must have exactly 13 and the other less. With a limit and bump,
  // both scores shift equally until the winner has 13: 10:5 goes up by 3 to 13:8, 15:3 goes down
  // by 2 to 13:1. With a limit but no bump they stay as entered and may not exceed 13. The zeros
  // in failing rows are fillers that the loop does not compare.
  const std::vector<Case> cases{
      {13, 7, false, true, E::none, 13, 7},    {12, 7, false, true, E::invalid, 0, 0},
      {13, 13, false, true, E::invalid, 0, 0}, {std::nullopt, 7, false, true, E::required, 0, 0},
      {10, 5, true, true, E::none, 13, 8},     {7, 7, true, true, E::draw, 0, 0},
      {13, 11, true, true, E::none, 13, 11},   {15, 3, true, true, E::none, 13, 1},
      {9, 6, true, false, E::none, 9, 6},      {13, 9, true, false, E::none, 13, 9},
      {6, 6, true, false, E::draw, 0, 0},      {14, 2, true, false, E::invalid, 0, 0},
  };
  for (const auto& c : cases) {
    const auto r = checkResult(c.a, c.b, 13, c.timeLimit, c.bump);
    EXPECT_EQ(r.error, c.error) << c.a.value_or(-1) << ":" << c.b.value_or(-1);
    if (c.error == E::none) {
      EXPECT_EQ(std::make_pair(r.scoreA, r.scoreB), std::make_pair(c.sa, c.sb));
    }
  }
  EXPECT_EQ(resultErrorText(E::invalid, 13, Language::de),
            QStringLiteral("Ein Spieler muss 13 Punkte erreichen und mehr als der Gegner."));
  EXPECT_EQ(resultErrorText(E::invalid, 11, Language::en),
            QStringLiteral("One player must reach 11 points and score more than the opponent."));
  // A losing score implies the other one: 9 next to an empty field gives 13. Nothing is filled in
  // when the other field has a value, when 13 itself was typed, or when the last argument is set.
  EXPECT_EQ(autoOtherScore(9, std::nullopt, 13, false), 13);
  EXPECT_EQ(autoOtherScore(9, 4, 13, false), std::nullopt);
  EXPECT_EQ(autoOtherScore(13, std::nullopt, 13, false), std::nullopt);
  EXPECT_EQ(autoOtherScore(9, std::nullopt, 13, true), std::nullopt);
}

TEST(ResultCheck, LaneChoicesKeepTheMatchesOwnLane) {
  auto lane = [](const char* id, bool active) {
    db::VenueLane l;
    l.id = QString::fromLatin1(id);
    l.label = QStringLiteral("Bahn ") + l.id;
    l.active = active;
    return l;
  };
  // Lane 2 is inactive and serves as the exception: it is offered only where the match already
  // uses it, at its usual place in the list.
  const std::vector<db::VenueLane> lanes{lane("1", true), lane("2", false), lane("3", true)};
  auto ids = [](const std::vector<db::VenueLane>& v) {
    QStringList out;
    for (const auto& l : v) out << l.id;
    return out;
  };
  EXPECT_EQ(ids(resultLaneChoices(lanes, std::nullopt, std::nullopt)), (QStringList{"1", "3"}));
  EXPECT_EQ(ids(resultLaneChoices(lanes, std::nullopt, QStringLiteral("2"))), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(ids(resultLaneChoices(lanes, QStringLiteral("3"), QStringLiteral("1"))), (QStringList{"1", "3"}));
  // The lanes come as comma-separated text. Lane 2 is dropped because it is inactive, lane 3
  // because it is not named.
  EXPECT_EQ(ids(laneSheetChoices(lanes, QStringLiteral("1, 2"))), (QStringList{"1"}));
}

TEST(PairingEditor, SuggestedSwapRemovesTheRematch) {
  // Round 1: A–B, C–D; round 2 drawn A–B, C–E, D–F.
  const QSet<QString> keys{QStringLiteral("A|B"), QStringLiteral("C|D")};
  const std::vector<Pairing> round2{{"A", QString("B")}, {"C", QString("E")}, {"D", QString("F")}};
  EXPECT_EQ(rematchCount(round2, keys), 1);
  EXPECT_EQ(rematchText(1, Language::de), QStringLiteral("1 Paarung spielt zum zweiten Mal gegeneinander."));
  EXPECT_EQ(rematchText(2, Language::de), QStringLiteral("2 Paarungen spielen zum zweiten Mal gegeneinander."));
  // The last argument picks the pairing to repair, A–B. Exchanging A with C gives C–B and A–E,
  // neither of which is in the keys, so the first team of the next pairing already solves it.
  EXPECT_EQ(suggestRematchSwap(round2, keys, 0), std::make_pair(QString("A"), QString("C")));
  // Two teams only: every exchange keeps the rematch.
  EXPECT_EQ(suggestRematchSwap({{"A", QString("B")}}, keys, 0), std::nullopt);
  // A bye takes part in the exchange like any team.
  const std::vector<Pairing> withBye{{"A", QString("B")}, {"C", std::nullopt}};
  EXPECT_EQ(suggestRematchSwap(withBye, keys, 0), std::make_pair(QString("A"), QString("C")));
}

TEST(PairingEditor, PairingsAndEarlierKeysFromMatches) {
  // Round 2 lists the pair as B–A, while the key reads A|B: the ids are put in a fixed order, so
  // changed sides do not hide a rematch. C's bye yields no key, and C–D is missing because only
  // rounds before 2 count.
  Matches ms{match(1, "A", "B", 13, 2), match(1, "C", std::nullopt), match(2, "B", "A"), match(2, "C", "D")};
  const auto keys = earlierPairKeys(ms, 2);
  EXPECT_EQ(keys, (QSet<QString>{QStringLiteral("A|B")}));
  EXPECT_EQ(rematchCount(roundPairings(ms, 2), keys), 1);
}

TEST(RoundParamsStart, FromTournamentAndOverrides) {
  db::Tournament t = tournament(2, 1, 3);
  // The tournament value 3 and the later round value 5 both come out as 2, so the start values do
  // not pass them on unchanged.
  t.endsAfterTimeLimit = 3;
  t.roundTimeLimit = 90;
  auto s = paramsStart(t, 1);
  EXPECT_EQ(s.timeLimit, 90);
  EXPECT_EQ(s.endsAfter, 2);
  EXPECT_EQ(s.pointsToWin, 13);
  // Only round 2 gets settings of its own. Its tl of 0 means no time limit and does not fall back
  // to the tournament's 90; the pw of 9 replaces 13.
  t.roundParams = QStringLiteral("{\"2\":{\"tl\":0,\"ea\":5,\"pw\":9}}");
  s = paramsStart(t, 2);
  EXPECT_EQ(s.timeLimit, std::nullopt);
  EXPECT_EQ(s.endsAfter, 2);
  EXPECT_EQ(s.pointsToWin, 9);
  EXPECT_TRUE(hasCustomParams(t, 2));
  EXPECT_FALSE(hasCustomParams(t, 1));
}

TEST(RoundLog, AssemblyStampsAndCopyText) {
  const Timestamp played = Timestamp::fromMillisUtc(1760000000000);
  auto a = match(1, "A", "B", 13, 7);
  a.id = QStringLiteral("x1");
  a.playedAt = played;
  a.updatedAt = played.addSeconds(3);  // a lane 3 s later: no changed stamp
  auto b = match(1, "C", "D");
  b.id = QStringLiteral("x2");
  b.updatedAt = played;
  auto bye = match(1, "E", std::nullopt);
  bye.id = QStringLiteral("x3");
  bye.playedAt = played;
  bye.updatedAt = played.addSeconds(120);  // changed later
  db::TournamentRoundLogData log;
  log.roundNo = 2;
  log.seq = 1;
  log.kind = 3;
  log.message = QStringLiteral("E bekommt erneut ein Freilos");
  const QHash<QString, QString> names{{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}, {"D", "Delta"}, {"E", "Eta"}};
  const auto rounds = assembleRoundInfo({}, {log}, true, {a, b, bye}, names, Language::de);
  ASSERT_EQ(rounds.size(), 2u);  // round 1 with matches only, round 2 with its log only
  EXPECT_EQ(rounds[0].pairings.size(), 3u);
  // The two gaps between result and update lie on either side of the tolerance: 3 seconds later
  // still counts as the same entry, 120 seconds later as a change.
  EXPECT_FALSE(rounds[0].pairings[0].changedAt.has_value());
  EXPECT_TRUE(rounds[0].pairings[2].changedAt.has_value());
  const QString stampA = stampLine(rounds[0].pairings[0], Language::de);
  const QString stampBye = stampLine(rounds[0].pairings[2], Language::de);
  EXPECT_TRUE(stampA.startsWith(QStringLiteral("erfasst: ")));
  EXPECT_TRUE(stampBye.contains(QStringLiteral("   ·   geändert: ")));
  // An open game shows the word offen without a stamp, and a bye shows Freilos instead of a score.
  // Each round ends with an empty line, the last one too.
  const QString expected = QStringLiteral("Runde 1\n• Manuelle Paarung\n  Alpha – Beta  13:7  (") + stampA +
                           QStringLiteral(")\n  Gamma – Delta  offen\n  Eta  Freilos  (") + stampBye +
                           QStringLiteral(")\n\nRunde 2\n• Manuelle Paarung\n• E bekommt erneut ein Freilos\n\n");
  EXPECT_EQ(roundLogText(rounds, Language::de), expected);
  EXPECT_EQ(assembleRoundInfo({}, {}, false, {a}, names, Language::en).front().heading, QStringLiteral("Round 1"));
}

TEST(SwapSheet, TeamsLabelsAndCandidates) {
  auto player = [](const char* id, const char* first, bool active = true) {
    db::Player p;
    p.id = QString::fromLatin1(id);
    p.firstName = QString::fromLatin1(first);
    p.lastName = QStringLiteral("X");
    p.active = active;
    return p;
  };
  auto reg = [&](const char* id, const char* first, std::optional<QString> team) {
    TournamentWithPlayer w;
    w.player = player(id, first);
    w.participant.playerId = w.player.id;
    w.participant.teamId = team;
    return w;
  };
  auto team = [](const char* id, int no, std::optional<QString> name, std::optional<QString> members,
                 std::optional<int64_t> round = std::nullopt, bool wait = false) {
    db::TournamentTeam t;
    t.id = QString::fromLatin1(id);
    t.teamNo = no;
    t.name = std::move(name);
    t.memberIds = std::move(members);
    t.roundNo = round;
    t.waitlisted = wait;
    return t;
  };
  const std::vector<TournamentWithPlayer> parts{reg("p1", "Ann", QString("t2")), reg("p2", "Bob", QString("t2")),
                                                reg("p3", "Cid", std::nullopt)};
  // Each team covers one rule. t1 belongs to round 2 and has a blank name, so its label is built
  // from its own member list, in that order. t2 has no list and takes its members from the
  // registrations. t3 has neither and shows its number. t4 is waitlisted and dropped, and t1 moves
  // behind the teams without a round.
  const std::vector<db::TournamentTeam> teams{
      team("t1", 1, QString("  "), QString("p3,ghost,p1"), 2), team("t2", 2, std::nullopt, std::nullopt),
      team("t3", 3, std::nullopt, std::nullopt), team("t4", 4, QString("Wait"), std::nullopt, std::nullopt, true)};
  const auto out = swapSheetTeams(teams, parts);
  QStringList labels;
  for (const auto& s : out) labels << s.label;
  EXPECT_EQ(labels, (QStringList{"Ann X / Bob X", "#3", "Cid X / Ann X"}));
  EXPECT_EQ(out[2].members.size(), 2u);  // the unregistered id is left out
  const QSet<QString> ids{"p1", "p2", "p3"};
  // A replacement must be active and not registered yet; Ann herself, who is to be replaced, is
  // registered and so fails too.
  EXPECT_TRUE(swapCandidate(player("p9", "Neu"), "p1", ids));
  EXPECT_FALSE(swapCandidate(player("p9", "Neu", false), "p1", ids));
  EXPECT_FALSE(swapCandidate(player("p2", "Bob"), "p1", ids));
  EXPECT_FALSE(swapCandidate(player("p1", "Ann"), "p1", ids));
}

}  // namespace
}  // namespace kx::turnierrun
