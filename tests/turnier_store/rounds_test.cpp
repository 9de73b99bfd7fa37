/*
 * Checks the repository's round administration: planning, deleting, clearing and swapping, as well
 * as lanes, random results, per-round parameters and the round timer. A test stores rows through
 * the fixture, calls the repository, then reads the rows back with match(), round() or
 * tournament(). The clock is moved on by later() between setup and call, so updated_at tells a
 * written row from an untouched one. Refusals are compared through codeOf, where an empty string
 * means that the call went through. The database is shared by the cases of a table, so each of
 * them works under a tournament id of its own.
 */
#include "turnier_fixture.h"

namespace kx::test {
using namespace kx::db;

// Round administration over small hand-built rounds: each match is stored
// directly, so a case shows exactly the rows an operation starts from.
class Rounds : public TurnierFixture {
 protected:
  // The lookup is dereferenced without a check, so the id must exist. Where a test expects that a
  // match may be gone, it asks byId directly and looks at the optional.
  TournamentRoundMatch match(const QString& id) { return *db->byId<TournamentRoundMatch>(id); }
  Tournament tournament(const QString& tid = QStringLiteral("t1")) { return *db->byId<Tournament>(tid); }
  // The companion carries the status alone. It is written past the repository's own operations, so
  // a test can put a tournament into a state without playing its way there.
  void setStatus(int64_t status, const QString& tid = QStringLiteral("t1")) {
    TournamentsCompanion c;
    c.status = status;
    setTournament(c, tid);
  }
  // Moves the clock on, so that a written updated_at differs from the setup's.
  Timestamp later() {
    // The minute passes at once on the fixture's clock. The returned time is the exact value that
    // a write made after this call is expected to leave in updated_at.
    clock->advanceSeconds(60);
    return clock->nowUtc();
  }
};

// Every case is taken through its steps in order, each step starting from the count the previous
// one left. With 5 planned and 2 drawn, shortening gives 4, 3 and 2, and the fourth call is
// refused because round 2 is already drawn.
TEST_F(Rounds, PlannedRoundsGrowAndShrinkAboveTheDrawnRounds) {
  // One call with its expected outcome. A result with an empty code is a write, a code without a
  // result is a refusal, and neither of the two means that the call quietly did nothing.
  struct Step {
    bool extend;
    std::optional<int64_t> result;
    QString code;
  };
  struct Case {
    const char* name;
    int64_t system;
    int64_t variant;
    // Empty stands for a tournament without a planned count. Extending then goes on from the drawn
    // rounds, so 3 drawn give 4, and with nothing drawn the first extension gives 1.
    std::optional<int64_t> rounds;
    // Each drawn round gets a single match, which is enough for the round to count as drawn.
    int drawn;
    int64_t status;
    std::vector<Step> steps;
    std::optional<int64_t> roundsAfter;
    int64_t statusAfter;
  };
  const QString no = QStringLiteral("cannot_shorten");
  // Extending starts from the larger of planned and drawn, so 2 planned with 4 drawn become 5.
  // Shortening stops at the drawn rounds and at one. Round robin and the knock-out of fixed teams
  // answer both calls with nothing, while the supermêlée knock-out can grow. An extension takes
  // status 3, 4 or 5 back to 2 and leaves 0, 1 and 6 as they are; shortening does not reopen.
  const std::vector<Case> cases{
      {"unset, 3 drawn: extend", 1, 0, std::nullopt, 3, 2, {{true, 4, {}}}, 4, 2},
      {"unset, 3 drawn: shorten", 1, 0, std::nullopt, 3, 2, {{false, {}, no}}, std::nullopt, 2},
      {"5 planned, 2 drawn", 1, 0, 5, 2, 2, {{false, 4, {}}, {false, 3, {}}, {false, 2, {}}, {false, {}, no}}, 2, 2},
      {"fewer planned than drawn", 1, 0, 2, 4, 2, {{true, 5, {}}, {false, 4, {}}, {false, {}, no}}, 4, 2},
      {"never below one", 1, 0, 2, 0, 2, {{false, 1, {}}, {false, {}, no}}, 1, 2},
      {"nothing drawn, unset", 1, 0, std::nullopt, 0, 2, {{true, 1, {}}}, 1, 2},
      {"knock-out of fixed teams", 2, 0, 3, 1, 5, {{true, {}, {}}, {false, {}, {}}}, 3, 5},
      {"round robin", 0, 0, 3, 1, 2, {{true, {}, {}}, {false, {}, {}}}, 3, 2},
      {"knock-out supermêlée", 2, 1, 3, 1, 2, {{true, 4, {}}}, 4, 2},
      {"Formule 4", 3, 0, 3, 1, 2, {{false, 2, {}}, {true, 3, {}}}, 3, 2},
      {"finished reopens", 1, 0, 3, 3, 5, {{true, 4, {}}}, 4, 2},
      {"completed reopens", 1, 0, 3, 3, 4, {{true, 4, {}}}, 4, 2},
      {"paused reopens", 1, 0, 3, 3, 3, {{true, 4, {}}}, 4, 2},
      {"in preparation stays", 1, 0, 3, 0, 0, {{true, 4, {}}}, 4, 0},
      {"ready stays", 1, 0, 3, 0, 1, {{true, 4, {}}}, 4, 1},
      {"registration open stays", 1, 0, 3, 0, 6, {{true, 4, {}}}, 4, 6},
      {"shortening a finished one keeps it finished", 1, 0, 5, 3, 5, {{false, 4, {}}}, 4, 5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString tid = QStringLiteral("p%1").arg(++n);
    addTournament(c.system, c.variant, tid);
    TournamentsCompanion tc;
    tc.rounds = c.rounds;
    tc.status = c.status;
    setTournament(tc, tid);
    const auto teams = addTeams(2, tid);
    for (int r = 1; r <= c.drawn; ++r) addMatch(r, teams[0], teams[1], 13, 4, tid);
    // Read before the clock moves on, because a case without a successful step must still show
    // this time at the end.
    const Timestamp before = tournament(tid).updatedAt;
    const Timestamp now = later();
    bool wrote = false;
    for (const auto& s : c.steps) {
      std::optional<int64_t> got;
      // The result variable is new in every step, so a refused call cannot pass by showing the
      // number of the step before.
      const QString code = codeOf([&] { got = s.extend ? repo->extendByOneRound(tid) : repo->shortenByOneRound(tid); });
      EXPECT_EQ(code, s.code);
      EXPECT_EQ(got, s.result);
      wrote = wrote || got.has_value();
    }
    const auto t = tournament(tid);
    EXPECT_EQ(t.rounds, c.roundsAfter);
    EXPECT_EQ(t.status, c.statusAfter);
    // All steps of a case run at the same clock time, so a single successful one is enough to
    // expect the new time, even if a refusal follows it.
    EXPECT_EQ(t.updatedAt, wrote ? now : before);
  }
  // An unknown tournament is no error for either call: both return an empty result.
  EXPECT_EQ(repo->extendByOneRound(QStringLiteral("missing")), std::nullopt);
  EXPECT_EQ(repo->shortenByOneRound(QStringLiteral("missing")), std::nullopt);
}

// Round 2 is drawn by the repository here, since a supermêlée round brings its own teams along
// with its matches. Eight players in teams of two make four teams and two matches a round, so
// after the deletion exactly the four teams of round 1 may remain.
TEST_F(Rounds, DeletingARoundTakesItsMatchesAndRoundTeamsAndReopens) {
  addTournament(TournamentSystem::swiss, TournamentVariant::supermelee);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  tc.teamSize = std::optional<int64_t>(2);
  setTournament(tc);
  QStringList ps;
  for (int i = 0; i < 8; ++i) ps << addPlayer(QStringLiteral("d%1").arg(i));
  repo->registerPlayers(kOrg, ps, QStringLiteral("t1"));
  repo->generateFirstRound(QStringLiteral("t1"));
  playOpen();
  ASSERT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  // A log row under the very round that is about to be deleted. Comparing the whole log before and
  // after shows that deleteRound leaves the draw log alone.
  TournamentRoundLogCompanion entry;
  entry.id = QStringLiteral("log2");
  entry.organizationId = kOrg;
  entry.tournamentId = QStringLiteral("t1");
  entry.roundNo = int64_t(2);
  entry.seq = int64_t(0);
  entry.kind = int64_t(0);
  entry.message = QStringLiteral("Runde 2");
  entry.createdAt = clock->nowUtc();
  db->insert(entry);
  const auto logBefore = log();
  // Set only after the draw, so that the change back to running at the end can be put down to
  // deleteRound.
  setStatus(TournamentStatus::completed);
  repo->deleteRound(QStringLiteral("t1"), 2);
  EXPECT_TRUE(round(2).empty());
  EXPECT_EQ(round(1).size(), 2u);
  const auto teams = repo->getTeams(QStringLiteral("t1"));
  EXPECT_EQ(teams.size(), 4u);
  for (const auto& t : teams) EXPECT_EQ(t.roundNo, std::optional<int64_t>(1));
  EXPECT_EQ(log(), logBefore);
  EXPECT_EQ(tournament().status, TournamentStatus::running);
  // The round can be drawn again.
  EXPECT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(2));

  // A tournament in preparation keeps its status.
  addTournament(TournamentSystem::swiss, 0, QStringLiteral("t2"));
  setStatus(TournamentStatus::preparation, QStringLiteral("t2"));
  const auto ids = addTeams(2, QStringLiteral("t2"));
  addMatch(1, ids[0], ids[1], {}, {}, QStringLiteral("t2"));
  repo->deleteRound(QStringLiteral("t2"), 1);
  EXPECT_TRUE(matches(QStringLiteral("t2")).empty());
  EXPECT_EQ(tournament(QStringLiteral("t2")).status, TournamentStatus::preparation);
}

// Two teams of the same round trade places: each takes over the match and the side of the other,
// while everything tied to the match stays put. Round 2 also holds two of these teams and must not
// change.
TEST_F(Rounds, SwappingTeamsBetweenPairings) {
  addTournament(TournamentSystem::swiss);
  const auto t = addTeams(5);
  const QString m1 = addMatch(1, t[0], t[1]);
  const QString m2 = addMatch(1, t[2], t[3]);
  const QString bye = addMatch(1, t[4], std::nullopt);
  const QString other = addMatch(2, t[0], t[2]);
  // The lane is stored on the first match to show that it belongs to the pairing and does not
  // travel with a team that is swapped out.
  TournamentRoundMatchesCompanion lanes;
  lanes.laneId = std::optional<QString>(QStringLiteral("L1"));
  db->update(lanes, QStringLiteral("id = ?"), {m1});
  // The clock has not moved since the matches were stored, so this is the time an untouched row
  // still carries.
  const Timestamp setup = clock->nowUtc();
  const Timestamp now = later();

  // Only the bye is decided, so the round has not started.
  repo->swapRoundCompetitors(1, t[0], t[3], QStringLiteral("t1"));
  EXPECT_EQ(match(m1).teamAId, t[3]);
  EXPECT_EQ(match(m1).teamBId, t[1]);
  EXPECT_EQ(match(m1).laneId, std::optional<QString>(QStringLiteral("L1")));
  EXPECT_EQ(match(m1).updatedAt, now);
  EXPECT_EQ(match(m2).teamAId, t[2]);
  EXPECT_EQ(match(m2).teamBId, t[0]);
  EXPECT_EQ(match(bye).updatedAt, setup);
  EXPECT_EQ(match(other).teamAId, t[0]);

  // Swapping with the bye's team hands the bye, and its win, to the other team.
  repo->swapRoundCompetitors(1, t[1], t[4], QStringLiteral("t1"));
  EXPECT_EQ(match(m1).teamBId, t[4]);
  EXPECT_EQ(match(bye).teamAId, t[1]);
  EXPECT_EQ(match(bye).winnerTeamId, t[1]);
  // The score stays with the bye while the winner changes to its new team. 13 to 7 follows the
  // rule checked for byes in the random fill: the target, and half of it rounded up.
  EXPECT_EQ(match(bye).scoreA, std::optional<int64_t>(13));
  EXPECT_EQ(match(bye).scoreB, std::optional<int64_t>(7));

  // Round 9 has no matches, which shows the order of the checks: a team swapped with itself is
  // accepted even there, while two different teams get no_matches.
  EXPECT_EQ(codeOf([&] { repo->swapRoundCompetitors(9, t[0], t[0], QStringLiteral("t1")); }), QString());
  EXPECT_EQ(codeOf([&] { repo->swapRoundCompetitors(9, t[0], t[1], QStringLiteral("t1")); }),
            QStringLiteral("no_matches"));

  // One real result locks the whole round. The teams t[3] and t[4] now face each other in the
  // first match, which is still open, yet swapping them is refused because the second match is
  // decided, and the pairing stays as it was.
  repo->recordRoundResult(m2, 13, 11);
  EXPECT_EQ(codeOf([&] { repo->swapRoundCompetitors(1, t[3], t[4], QStringLiteral("t1")); }),
            QStringLiteral("round_started"));
  EXPECT_EQ(match(m1).teamAId, t[3]);
  EXPECT_EQ(match(m1).teamBId, t[4]);
}

TEST_F(Rounds, LaneAndSidesOfOneMatch) {
  addTournament(TournamentSystem::swiss);
  const auto t = addTeams(5);
  const QString played = addMatch(1, t[0], t[1], 5, 13);
  const QString open = addMatch(1, t[2], t[3]);
  const QString bye = addMatch(1, t[4], std::nullopt);
  const Timestamp now = later();

  repo->setMatchLane(open, QStringLiteral("L7"));
  EXPECT_EQ(match(open).laneId, std::optional<QString>(QStringLiteral("L7")));
  EXPECT_EQ(match(open).updatedAt, now);
  // An empty optional takes the lane away again.
  repo->setMatchLane(open, std::nullopt);
  EXPECT_FALSE(match(open).laneId.has_value());

  // Turning the sides takes the scores along: t[0] with 5 against t[1] with 13 becomes t[1] with
  // 13 against t[0] with 5. The winner is held as a team id and therefore stays the same.
  repo->swapMatchTeams(played);
  const auto p = match(played);
  EXPECT_EQ(p.teamAId, t[1]);
  EXPECT_EQ(p.teamBId, t[0]);
  EXPECT_EQ(p.scoreA, std::optional<int64_t>(13));
  EXPECT_EQ(p.scoreB, std::optional<int64_t>(5));
  EXPECT_EQ(p.winnerTeamId, t[1]);
  EXPECT_EQ(p.updatedAt, now);

  // Without a result only the sides change; no score or winner may appear.
  repo->swapMatchTeams(open);
  EXPECT_EQ(match(open).teamAId, t[3]);
  EXPECT_FALSE(match(open).scoreA.has_value());
  EXPECT_FALSE(match(open).scoreB.has_value());
  EXPECT_FALSE(match(open).winnerTeamId.has_value());

  // A bye has no team on the second side, so there is nothing to turn and the row must come back
  // equal. An unknown match id is passed over without an error.
  const auto byeBefore = match(bye);
  repo->swapMatchTeams(bye);
  EXPECT_EQ(match(bye), byeBefore);
  repo->swapMatchTeams(QStringLiteral("missing"));
}

// Rounds 1 and 2 are decided, 3 and 4 are drawn but open. Clearing a result of round 2 removes
// both later rounds and keeps round 1. If the timer of round 3 has been started, the call is
// refused and the match, the later rounds and the phase stay as they were.
TEST_F(Rounds, ClearingOneResultTearsDownTheRoundsDrawnFromIt) {
  struct Case {
    int64_t system;
    // A started timer is enough to lock a later round, although none of its matches has a result.
    bool laterTimer;
    QString code;
    bool laterRoundsKept;
  };
  const std::vector<Case> cases{
      {TournamentSystem::swiss, false, {}, false},
      {TournamentSystem::formule4, false, {}, false},
      {TournamentSystem::knockout, false, {}, false},
      {TournamentSystem::swiss, true, QStringLiteral("round_locked"), true},
      {TournamentSystem::formule4, true, QStringLiteral("round_locked"), true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("c%1").arg(++n);
    SCOPED_TRACE(tid.toStdString());
    addTournament(c.system, 0, tid);
    TournamentsCompanion tc;
    // The status stays finished whether the call succeeds or is refused. The announced draw, by
    // contrast, falls back to no phase once the rounds it could refer to are gone.
    tc.status = TournamentStatus::finished;
    tc.roundPhase = std::optional<int64_t>(RoundPhase::drawAnnounced);
    setTournament(tc, tid);
    const auto t = addTeams(4, tid);
    addMatch(1, t[0], t[1], 13, 2, tid);
    addMatch(1, t[2], t[3], 13, 3, tid);
    const QString cleared = addMatch(2, t[0], t[2], 13, 9, tid);
    addMatch(2, t[1], t[3], 13, 10, tid);
    const QString r3 = addMatch(3, t[0], t[3], {}, {}, tid);
    addMatch(4, t[1], t[2], {}, {}, tid);
    // Lane, weather and timer start describe the match and not its result, so they have to outlive
    // the clearing.
    TournamentRoundMatchesCompanion extra;
    extra.laneId = std::optional<QString>(QStringLiteral("L2"));
    extra.weather = std::optional<QString>(QStringLiteral("61|12"));
    extra.timerStartedAt = std::optional<Timestamp>(clock->nowUtc());
    db->update(extra, QStringLiteral("id = ?"), {cleared});
    if (c.laterTimer) repo->startRoundTimer(tid, 3);
    // Taken after the extra columns and the timer call, so it is the state that clearMatchResult
    // itself finds.
    const auto before = match(cleared);

    EXPECT_EQ(codeOf([&] { repo->clearMatchResult(cleared); }), c.code);
    const auto after = match(cleared);
    if (c.code.isEmpty()) {
      EXPECT_FALSE(after.scoreA.has_value());
      EXPECT_FALSE(after.scoreB.has_value());
      EXPECT_FALSE(after.winnerTeamId.has_value());
      EXPECT_FALSE(after.playedAt.has_value());
      EXPECT_EQ(after.laneId, before.laneId);
      EXPECT_EQ(after.weather, before.weather);
      EXPECT_EQ(after.timerStartedAt, before.timerStartedAt);
    } else {
      EXPECT_EQ(after, before);
    }
    // Rounds 3 and 4 hold one match each and go or stay together, hence 2 or 0.
    EXPECT_EQ(round(3, tid).size() + round(4, tid).size(), c.laterRoundsKept ? 2u : 0u);
    EXPECT_EQ(db->byId<TournamentRoundMatch>(r3).has_value(), c.laterRoundsKept);
    EXPECT_EQ(round(1, tid).size(), 2u);
    const auto tt = tournament(tid);
    EXPECT_EQ(tt.status, TournamentStatus::finished);
    EXPECT_EQ(tt.roundPhase, std::optional<int64_t>(c.laterRoundsKept ? RoundPhase::drawAnnounced : RoundPhase::none));
  }
  // A bye has no result to clear.
  addTournament(TournamentSystem::swiss, 0, QStringLiteral("b"));
  const auto t = addTeams(1, QStringLiteral("b"));
  const QString bye = addMatch(1, t[0], std::nullopt, {}, {}, QStringLiteral("b"));
  const auto byeBefore = match(bye);
  repo->clearMatchResult(bye);
  EXPECT_EQ(match(bye), byeBefore);
  repo->clearMatchResult(QStringLiteral("missing"));
}

// The target of a round is the pw of its own override, else the tournament's pointsToWin, else 13.
// In the third case the override for round 1 turns 13 into 11; in the fourth the override belongs
// to round 2, so round 1 keeps 11.
TEST_F(Rounds, RandomFillsUseTheRoundsTarget) {
  struct Case {
    std::optional<int64_t> pointsToWin;
    std::optional<QString> roundParams;
    int64_t target;
  };
  const std::vector<Case> cases{{std::nullopt, std::nullopt, 13},
                                {11, std::nullopt, 11},
                                {13, QStringLiteral("{\"1\":{\"tl\":0,\"ea\":2,\"pw\":11}}"), 11},
                                {11, QStringLiteral("{\"2\":{\"tl\":0,\"ea\":2,\"pw\":13}}"), 11}};
  QSet<int64_t> losingScores;
  int aWins = 0, bWins = 0;
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("f%1").arg(++n);
    SCOPED_TRACE(tid.toStdString());
    addTournament(TournamentSystem::swiss, 0, tid);
    TournamentsCompanion tc;
    tc.pointsToWin = c.pointsToWin;
    tc.roundParams = c.roundParams;
    tc.rounds = std::optional<int64_t>(3);
    setTournament(tc, tid);
    // 21 teams give ten real matches and one bye, 11 rows in all. One real match is decided by
    // hand below, which leaves nine for the fill.
    addTeams(21, tid);
    repo->generateFirstRound(tid);
    auto r1 = round(1, tid);
    ASSERT_EQ(r1.size(), 11u);
    const auto real = std::find_if(r1.begin(), r1.end(), [](const auto& m) { return m.teamBId.has_value(); });
    repo->recordRoundResult(real->id, 4, c.target);
    const QString decided = real->id;
    // Stored after the result entered by hand, so that its survival says something about the fill
    // alone. The notices are counted after that result for the same reason.
    const QString later2 = addMatch(2, *r1[0].teamAId, std::nullopt, {}, {}, tid);
    setStatus(TournamentStatus::finished, tid);
    const auto notices = db->selectRows<Message>().size();
    const Timestamp now = later();

    repo->fillRoundRandomResults(tid, 1, QStringLiteral("3|18"));
    int filled = 0;
    for (const auto& m : round(1, tid)) {
      ASSERT_TRUE(m.winnerTeamId.has_value());
      ASSERT_TRUE(m.scoreA && m.scoreB);
      if (!m.teamBId) {
        // The bye holds the target and half of it rounded up: 13 to 7, or 11 to 6. Its empty
        // weather shows that the fill passed it by, as it did the match decided by hand.
        EXPECT_EQ(*m.scoreA, c.target);
        EXPECT_EQ(*m.scoreB, (c.target + 1) / 2);
        EXPECT_FALSE(m.weather.has_value());
        continue;
      }
      if (m.id == decided) {
        EXPECT_EQ(*m.scoreA, 4);
        EXPECT_FALSE(m.weather.has_value());
        continue;
      }
      ++filled;
      // The losing score must lie strictly below the target, so exactly one side holds the target
      // and that side has to be the winner.
      const bool a = *m.scoreA == c.target;
      EXPECT_EQ(std::max(*m.scoreA, *m.scoreB), c.target);
      EXPECT_GE(std::min(*m.scoreA, *m.scoreB), 0);
      EXPECT_LT(std::min(*m.scoreA, *m.scoreB), c.target);
      EXPECT_EQ(m.winnerTeamId, a ? m.teamAId : m.teamBId);
      EXPECT_EQ(m.weather, std::optional<QString>(QStringLiteral("3|18")));
      EXPECT_EQ(m.playedAt, std::optional<Timestamp>(now));
      EXPECT_EQ(m.updatedAt, now);
      (a ? aWins : bWins)++;
      losingScores.insert(std::min(*m.scoreA, *m.scoreB));
    }
    EXPECT_EQ(filled, 9);
    // No notices, no teardown, no change of status.
    EXPECT_EQ(db->selectRows<Message>().size(), notices);
    EXPECT_TRUE(db->byId<TournamentRoundMatch>(later2).has_value());
    EXPECT_EQ(tournament(tid).status, TournamentStatus::finished);

    // A round without open matches is left alone; without weather the stored one stays.
    const auto filledRound = round(1, tid);
    // With the clock moved on, a row that the second fill wrote again would carry a new time.
    later();
    repo->fillRoundRandomResults(tid, 1, std::nullopt);
    EXPECT_EQ(round(1, tid), filledRound);
  }
  // Four cases of nine filled matches make 36 results. Wins on both sides and at least five
  // different losing scores rule out a fill that favours one side or repeats one score.
  EXPECT_GT(aWins, 0);
  EXPECT_GT(bWins, 0);
  EXPECT_GE(losingScores.size(), 5u);

  // The fill draws from the store's source: the same seed gives the same results.
  auto fillWithSeed = [&](const QString& tid) {
    addTournament(TournamentSystem::swiss, 0, tid);
    const auto t = addTeams(8, tid);
    // The pairings are stored by hand, 0 against 1, 2 against 3 and so on, so both runs start from
    // the same four open matches and only the fill can make them differ.
    for (int i = 0; i < 8; i += 2) addMatch(1, t[i], t[i + 1], {}, {}, tid);
    TournamentRoundMatchesCompanion w;
    w.weather = std::optional<QString>(QStringLiteral("2|5"));
    db->update(w, QStringLiteral("id = ?"), {round(1, tid)[0].id});
    // Each run gets a repository with a newly seeded source. With a shared one the second run
    // would go on in the middle of the sequence, and its scores could differ.
    TurnierRepository seeded(*db, std::make_shared<RandomSource>(2024));
    seeded.fillRoundRandomResults(tid, 1, std::nullopt);
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& m : round(1, tid)) out.emplace_back(*m.scoreA, *m.scoreB);
    EXPECT_EQ(round(1, tid)[0].weather, std::optional<QString>(QStringLiteral("2|5")));
    EXPECT_FALSE(round(1, tid)[1].weather.has_value());
    return out;
  };
  EXPECT_EQ(fillWithSeed(QStringLiteral("s1")), fillWithSeed(QStringLiteral("s2")));
}

TEST_F(Rounds, ClearingARoundsResultsKeepsByesAndTakesBackTheRoundDrawnFromThem) {
  addTournament(TournamentSystem::swiss);
  setStatus(TournamentStatus::completed);
  const auto t = addTeams(5);
  const QString a = addMatch(1, t[0], t[1], 13, 8);
  const QString b = addMatch(1, t[2], t[3], 2, 13);
  const QString bye = addMatch(1, t[4], std::nullopt);
  const QString next = addMatch(2, t[0], t[3], 13, 12);
  // Refused while the round drawn from them has a result.
  EXPECT_EQ(codeOf([&] { repo->clearRoundResults(QStringLiteral("t1"), 1); }), QStringLiteral("round_locked"));
  // This empties the result but keeps the row, so round 2 is open again and no longer locks round
  // 1. The next call can then remove it.
  repo->clearMatchResult(next);
  TournamentRoundMatchesCompanion extra;
  extra.laneId = std::optional<QString>(QStringLiteral("L1"));
  extra.weather = std::optional<QString>(QStringLiteral("0|20"));
  db->update(extra, QStringLiteral("id = ?"), {a});
  const auto byeBefore = match(bye);
  const Timestamp now = later();

  repo->clearRoundResults(QStringLiteral("t1"), 1);
  for (const auto& id : {a, b}) {
    const auto m = match(id);
    // One condition covers four optional columns and fails as soon as one of them still holds a
    // value.
    EXPECT_FALSE(m.scoreA || m.scoreB || m.winnerTeamId || m.playedAt);
    EXPECT_EQ(m.updatedAt, now);
  }
  EXPECT_EQ(match(a).laneId, std::optional<QString>(QStringLiteral("L1")));
  EXPECT_EQ(match(a).weather, std::optional<QString>(QStringLiteral("0|20")));
  EXPECT_EQ(match(bye), byeBefore);
  EXPECT_FALSE(db->byId<TournamentRoundMatch>(next));
  EXPECT_EQ(tournament().status, TournamentStatus::running);
}

// The overrides are kept as one JSON text keyed by round number, with the three values under tl,
// ea and pw. An empty first value is stored as 0. Round 3 has no entry at first, so its target is
// the tournament's 13, while round 2 already answers 11.
TEST_F(Rounds, RoundParamsAreStoredAsOverrides) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.pointsToWin = std::optional<int64_t>(13);
  setTournament(tc);
  const Timestamp now = later();
  repo->setRoundParams(QStringLiteral("t1"), 2, RoundParams{45, 2, 11});
  EXPECT_EQ(tournament().roundParams, std::optional<QString>(QStringLiteral("{\"2\":{\"tl\":45,\"ea\":2,\"pw\":11}}")));
  EXPECT_EQ(tournament().updatedAt, now);
  EXPECT_EQ(TurnierRepository::pointsToWinOf(tournament(), 2), 11);
  EXPECT_EQ(TurnierRepository::pointsToWinOf(tournament(), 3), 13);
  repo->setRoundParams(QStringLiteral("t1"), 3, RoundParams{std::nullopt, 1, 13});
  EXPECT_EQ(tournament().roundParams,
            std::optional<QString>(
                QStringLiteral("{\"2\":{\"tl\":45,\"ea\":2,\"pw\":11},\"3\":{\"tl\":0,\"ea\":1,\"pw\":13}}")));
  // Setting a round back to the tournament's own values removes its override.
  repo->setRoundParams(QStringLiteral("t1"), 2, RoundParams{std::nullopt, 2, 13});
  // When the last entry goes, the column becomes empty again instead of keeping an empty object.
  repo->setRoundParams(QStringLiteral("t1"), 3, RoundParams{std::nullopt, 2, 13});
  EXPECT_FALSE(tournament().roundParams.has_value());
  repo->setRoundParams(QStringLiteral("missing"), 1, RoundParams{45, 2, 11});
}

// The third match of round 1 is a bye and is marked like the others, while round 2 stays
// untouched. Starting again replaces the earlier time, and a reset empties it but still counts as
// a write in updated_at.
TEST_F(Rounds, TheTimerMarksEveryMatchOfItsRound) {
  addTournament(TournamentSystem::swiss);
  const auto t = addTeams(5);
  const QStringList r1{addMatch(1, t[0], t[1]), addMatch(1, t[2], t[3]), addMatch(1, t[4], std::nullopt)};
  const QString r2 = addMatch(2, t[0], t[2]);
  const Timestamp first = later();
  repo->startRoundTimer(QStringLiteral("t1"), 1);
  for (const auto& id : r1) {
    EXPECT_EQ(match(id).timerStartedAt, std::optional<Timestamp>(first));
    EXPECT_EQ(match(id).updatedAt, first);
  }
  EXPECT_FALSE(match(r2).timerStartedAt.has_value());
  const Timestamp again = later();
  repo->startRoundTimer(QStringLiteral("t1"), 1);
  EXPECT_EQ(match(r1[2]).timerStartedAt, std::optional<Timestamp>(again));
  const Timestamp reset = later();
  repo->resetRoundTimer(QStringLiteral("t1"), 1);
  for (const auto& id : r1) {
    EXPECT_FALSE(match(id).timerStartedAt.has_value());
    EXPECT_EQ(match(id).updatedAt, reset);
  }
}

}  // namespace kx::test
