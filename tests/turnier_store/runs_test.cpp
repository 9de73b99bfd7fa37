/*
 * Plays whole tournaments from the first draw to the last match and checks the matches, log lines
 * and standings that come out. A test adds a tournament with its teams or players and has the
 * first round drawn; the rest is mostly left to drive(), which enters results and draws in turn.
 * The stored matches are then handed to the repository's static functions, which judge whether the
 * tournament is complete. In expectFinalStandings the same matches are counted again,
 * independently of the standings they are compared with.
 */
#include "core/turnier/system_table.h"
#include "turnier_fixture.h"

namespace kx::test {
using namespace kx::db;

// Holds the two helpers the tests share. The first round has to be drawn before drive() is called,
// and expectFinalStandings belongs after it, when the open matches have been played.
class Runs : public TurnierFixture {
 protected:
  // Plays every open match and draws until nothing more can be drawn.
  void drive(const QString& tid) {
    // One empty draw is not taken as the end: open matches are played once more and the draw is
    // asked again, and only a second empty answer returns. The limit turns a system that keeps
    // drawing into a failure instead of a hang.
    for (int guard = 0; guard < 300; ++guard) {
      playOpen(tid);
      if (!repo->generateNextRound(tid)) {
        playOpen(tid);
        if (!repo->generateNextRound(tid)) return;
      }
    }
    // This ends only drive(), so the calling test still goes on to its own checks.
    FAIL() << "no end";
  }

  // The final standings count every stage the system counts (a split that
  // ranks by its qualifying rounds, those alone): one row per team, a win for
  // every decided match (byes included), a loss for every decided real match.
  void expectFinalStandings(const QString& tid, int teams) {
    const auto t = db->byId<Tournament>(tid);
    // In such a system the qualifying matches are those in bracket 0, and the matches played after
    // the split are left out of the count below.
    const bool qualifyingOnly = t && systemRow(t->tournamentSystem).standingsOfQualifying;
    const auto st = repo->standings(tid);
    ASSERT_EQ(st.size(), size_t(teams)) << tid.toStdString();
    int wins = 0, losses = 0, decided = 0, real = 0;
    for (const auto& r : st) {
      wins += r.wins;
      losses += r.losses;
    }
    for (const auto& m : matches(tid)) {
      if (!m.winnerTeamId || (qualifyingOnly && m.bracket != 0)) continue;
      // A bye adds a win but no loss. A knock-out of five has seven decided matches, three of them
      // byes, so the standings must add up to 7 wins and 4 losses.
      ++decided;
      if (m.teamBId) ++real;
    }
    EXPECT_EQ(wins, decided) << tid.toStdString();
    EXPECT_EQ(losses, real) << tid.toStdString();
    QStringList ids;
    for (const auto& r : st) ids << r.id;
    EXPECT_EQ(repo->finalRanking(tid), ids);
    // A set drops duplicates, so a team listed twice would make it smaller than the field.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), teams);
  }
};

TEST_F(Runs, DoubleKnockOutOfEverySizeReachesAGrandFinal) {
  // Running through every size covers the fields that do not fill a bracket evenly, and also the
  // smallest one with just two teams.
  for (int n = 2; n <= 64; ++n) {
    const QString tid = QStringLiteral("d%1").arg(n);
    addTournament(TournamentSystem::doubleElimination, 0, tid);
    addTeams(n, tid);
    repo->generateFirstRound(tid);
    drive(tid);
    const auto ms = matches(tid);
    // In this system bracket 0 holds nothing but the grand final, so exactly one match may carry
    // it.
    const auto finals = std::count_if(ms.begin(), ms.end(), [](const auto& m) { return m.bracket == 0; });
    EXPECT_EQ(finals, 1) << n;
    EXPECT_TRUE(TurnierRepository::isComplete(ms, 9, std::nullopt, 0)) << n;
    EXPECT_FALSE(TurnierRepository::canAdvance(ms, 9, std::nullopt, 0)) << n;
    // Every team but the champion loses at most twice, and all but two teams are out with two losses.
    QHash<QString, int> losses;
    for (const auto& m : ms)
      if (auto l = TurnierRepository::_loserOf(m)) losses[*l]++;
    int twice = 0;
    for (auto it = losses.begin(); it != losses.end(); ++it) {
      EXPECT_LE(it.value(), 2) << n;
      if (it.value() == 2) ++twice;
    }
    // The bound is n - 2 and not n - 1 because there is just one grand final: a team that reaches
    // it unbeaten and loses is out with a single loss.
    EXPECT_GE(twice, n - 2) << n;
    expectFinalStandings(tid, n);
  }
}

TEST_F(Runs, DoubleKnockOutOfFourFollowsTheSchedule) {
  addTournament(TournamentSystem::doubleElimination);
  addTeams(4);
  repo->generateFirstRound(QStringLiteral("t1"));
  playOpen();
  // The first draw after the opening matches still answers 1, so the returned number cannot be
  // read as one more than the last round. The next draws give 2 and 3, and round 3 is the grand
  // final alone.
  EXPECT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(1));
  playOpen();
  EXPECT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  playOpen();
  EXPECT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(3));
  const auto gf = round(3);
  ASSERT_EQ(gf.size(), 1u);
  EXPECT_EQ(gf[0].bracket, 0);
  EXPECT_TRUE(log().back().message.startsWith(QStringLiteral("Doppel-K.-o.: Grand Final — ")));
  playOpen();
  EXPECT_FALSE(repo->generateNextRound(QStringLiteral("t1")).has_value());
}

TEST_F(Runs, KnockOutOfFiveAndSwissOfThreeRounds) {
  addTournament(TournamentSystem::knockout, 0, QStringLiteral("ko"));
  addTeams(5, QStringLiteral("ko"));
  repo->generateFirstRound(QStringLiteral("ko"));
  // Five teams are placed in a bracket of eight: one real match and three byes in round 1, then
  // two matches, then the final.
  EXPECT_EQ(round(1, QStringLiteral("ko")).size(), 4u);
  drive(QStringLiteral("ko"));
  EXPECT_EQ(round(2, QStringLiteral("ko")).size(), 2u);
  EXPECT_EQ(round(3, QStringLiteral("ko")).size(), 1u);
  EXPECT_TRUE(TurnierRepository::isComplete(matches(QStringLiteral("ko")), 2, std::nullopt, 0));
  EXPECT_EQ(repo->finalRanking(QStringLiteral("ko")).first(), *round(3, QStringLiteral("ko"))[0].winnerTeamId);
  expectFinalStandings(QStringLiteral("ko"), 5);

  addTournament(TournamentSystem::swiss, 0, QStringLiteral("sw"));
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc, QStringLiteral("sw"));
  addTeams(6, QStringLiteral("sw"));
  repo->generateFirstRound(QStringLiteral("sw"));
  drive(QStringLiteral("sw"));
  // Six teams play three matches a round, and the three planned rounds make nine.
  EXPECT_EQ(matches(QStringLiteral("sw")).size(), 9u);
  EXPECT_TRUE(TurnierRepository::isComplete(matches(QStringLiteral("sw")), 1, 3, 0));
  const auto lg = log(QStringLiteral("sw"));
  EXPECT_TRUE(std::any_of(lg.begin(), lg.end(), [](const auto& e) {
    return e.roundNo == 3 && e.seq == 0 && e.kind == 1 && e.message.startsWith(QStringLiteral("Auslosungsmuster: "));
  }));
  const auto st = repo->standings(QStringLiteral("sw"));
  EXPECT_EQ(st.size(), 6u);
  EXPECT_GE(st.front().wins, st.back().wins);
  expectFinalStandings(QStringLiteral("sw"), 6);
}

TEST_F(Runs, BracketedSystemsSplitTheField) {
  struct Case {
    int64_t system;
    int teams;
    std::vector<int> bracketSizes;
    QString head;
  };
  // The sizes are listed in bracket order and add up to the field, as in 17 = 8 + 8 + 1. One team
  // more can change the split: Maastricht keeps 7 teams together but divides 8 into two brackets
  // of four, and 16 into four.
  const std::vector<Case> cases{
      {TournamentSystem::ostbayerisch, 9, {5, 4}, QStringLiteral("Ostbayerisches System")},
      {TournamentSystem::maastricht, 7, {7}, QStringLiteral("Maastrichter System")},
      {TournamentSystem::maastricht, 8, {4, 4}, QStringLiteral("Maastrichter System")},
      {TournamentSystem::maastricht, 15, {8, 7}, QStringLiteral("Maastrichter System")},
      {TournamentSystem::maastricht, 16, {4, 4, 4, 4}, QStringLiteral("Maastrichter System")},
      {TournamentSystem::nunkirchen, 17, {8, 8, 1}, QStringLiteral("Nunkirchner System")},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("b%1").arg(++n);
    addTournament(c.system, 0, tid);
    addTeams(c.teams, tid);
    repo->generateFirstRound(tid);
    drive(tid);
    const auto ms = matches(tid);
    EXPECT_TRUE(TurnierRepository::isComplete(ms, c.system, std::nullopt, 0)) << tid.toStdString();
    // Three qualifying rounds come first, so the split is logged under round 4: one heading and
    // one line for each bracket, hence the extra entry in the size check.
    std::vector<DrawLogEntry> split;
    for (const auto& e : log(tid))
      if (e.roundNo == 4) split.push_back({int(e.kind), e.message});
    ASSERT_EQ(split.size(), c.bracketSizes.size() + 1) << tid.toStdString();
    EXPECT_EQ(split[0].text, c.head + QStringLiteral(": Nach 3 Vorrunden wird das Feld in ") +
                                 QString::number(c.bracketSizes.size()) +
                                 QStringLiteral(" Teilturnier(e) geteilt — je im K.-o."));
    for (size_t j = 0; j < c.bracketSizes.size(); ++j)
      EXPECT_TRUE(split[j + 1].text.startsWith(bracketLetter(int64_t(j + 1)) + QStringLiteral("-Turnier (") +
                                               QString::number(c.bracketSizes[j]) + QStringLiteral("): ")))
          << split[j + 1].text.toStdString();
    // Every bracket of two or more teams plays down to one final.
    for (size_t j = 0; j < c.bracketSizes.size(); ++j) {
      // Brackets are numbered from 1, since 0 is kept for the qualifying rounds; index j therefore
      // belongs to bracket j + 1.
      std::vector<TournamentRoundMatch> bm;
      for (const auto& m : ms)
        if (m.bracket == int64_t(j + 1)) bm.push_back(m);
      // A single team has nobody to play, so its bracket has no matches and no champion to look
      // for. The third bracket of the 17 teams ends up here.
      if (c.bracketSizes[j] < 2) {
        EXPECT_TRUE(bm.empty());
        continue;
      }
      EXPECT_TRUE(TurnierRepository::_bracketChampion(bm).has_value()) << tid.toStdString() << " " << j;
    }
    expectFinalStandings(tid, c.teams);
  }
}

TEST_F(Runs, PoulesWithBarrageThenSeededFinalStage) {
  addTournament(TournamentSystem::poule);
  addTeams(12);
  repo->generateFirstRound(QStringLiteral("t1"));
  drive(QStringLiteral("t1"));
  const auto ms = matches();
  QStringList firsts, seconds;
  // Twelve teams form three poules, stored as brackets 1 to 3. Bracket 0 is the final stage here,
  // whereas in the systems with a split it holds the rounds before it.
  for (int64_t k = 1; k <= 3; ++k) {
    std::vector<TournamentRoundMatch> pm;
    for (const auto& m : ms)
      if (m.bracket == k) pm.push_back(m);
    EXPECT_EQ(pm.size(), 5u);  // two games, winners' and losers' game, barrage
    const auto q = TurnierRepository::_pouleQualifiers(pm);
    ASSERT_TRUE(q.has_value());
    ASSERT_TRUE(q->second.has_value());
    firsts << q->first;
    seconds << *q->second;
  }
  // Seeded A1, B2, B1, C2, C1, A2 and filled up to 8: A1 and B2 get byes.
  const QStringList seeding{firsts[0], seconds[1], firsts[1], seconds[2], firsts[2], seconds[0]};
  // Looks for the lowest round number in bracket 0, which is where the final stage begins; 0 means
  // that none has been found yet.
  int64_t g = 0;
  for (const auto& m : ms)
    if (m.bracket == 0 && (g == 0 || m.roundNo < g)) g = m.roundNo;
  const auto stage = round(g);
  ASSERT_EQ(stage.size(), 4u);
  EXPECT_EQ(stage[0].teamAId, seeding[0]);
  EXPECT_FALSE(stage[0].teamBId.has_value());
  EXPECT_EQ(stage[1].teamAId, seeding[1]);
  EXPECT_FALSE(stage[1].teamBId.has_value());
  EXPECT_EQ(stage[2].teamAId, seeding[2]);
  EXPECT_EQ(stage[2].teamBId, seeding[3]);
  EXPECT_EQ(stage[3].teamAId, seeding[4]);
  EXPECT_EQ(stage[3].teamBId, seeding[5]);
  const auto names = repo->teamNames(QStringLiteral("t1"));
  QStringList seededNames;
  for (const auto& id : seeding) seededNames << names.value(id);
  const auto finalLog = log();
  EXPECT_TRUE(std::any_of(finalLog.begin(), finalLog.end(), [&](const auto& e) {
    return e.roundNo == g &&
           e.message == QStringLiteral("Endrunde: ") + seededNames.join(QStringLiteral(", ")) + QStringLiteral(".");
  }));
  EXPECT_TRUE(TurnierRepository::isComplete(ms, 8, std::nullopt, 0));
  expectFinalStandings(QStringLiteral("t1"), 12);
  const auto lg = log();
  EXPECT_TRUE(std::any_of(lg.begin(), lg.end(), [](const auto& e) {
    return e.message ==
           QStringLiteral("Poule-System: 3 Poules gespielt — 6 Qualifizierte ziehen in die K.-o.-Endrunde ein.");
  }));
}

// Ten players in teams of two make five new teams in each of the three rounds, 15 in all. Five is
// odd, so one team has a bye each round; since every player must still show three games, a bye
// counts as played.
TEST_F(Runs, SupermeleeRoundsUntilThePlannedCount) {
  addTournament(TournamentSystem::swiss, 1);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  tc.teamSize = std::optional<int64_t>(2);
  setTournament(tc);
  QStringList ps;
  for (int i = 0; i < 10; ++i) ps << addPlayer(QStringLiteral("m%1").arg(i));
  repo->registerPlayers(kOrg, ps, QStringLiteral("t1"));
  repo->generateFirstRound(QStringLiteral("t1"));
  drive(QStringLiteral("t1"));
  EXPECT_EQ(repo->getTeams(QStringLiteral("t1")).size(), 15u);
  EXPECT_TRUE(round(4).empty());
  const auto st = repo->playerStandings(QStringLiteral("t1"));
  ASSERT_EQ(st.size(), 10u);
  for (const auto& s : st) EXPECT_EQ(s.played, 3);
}

}  // namespace kx::test
