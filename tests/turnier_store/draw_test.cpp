/*
 * Runs the draws of a tournament against a real database: first rounds for several systems, next
 * rounds in one step or in two, waiting lists, lanes and refusals. A test sets up a tournament,
 * fills it with teams or players, calls the repository and then reads matches, log and messages
 * back, so what counts is what was stored. Settings have to be written before the draw, because
 * the draw takes target score, capacity and lanes from them. Where one test uses several
 * tournaments, each has its own id, so they share the tables without mixing.
 */
#include "turnier_fixture.h"
#include "l10n/stored_text.h"

namespace kx::test {
using namespace kx::db;

class FirstDraw : public TurnierFixture {};

TEST_F(FirstDraw, SwissWithByeScoreFromTheRoundsPointsToWin) {
  struct Case {
    std::optional<int64_t> pointsToWin;
    std::optional<QString> roundParams;
    int64_t a, b;
  };
  // The round's own "pw" beats the tournament's pointsToWin: in the third case 13 is set for the
  // tournament, yet round 1 asks for 11 and the bye is scored 11:6. The loser's side is 7 for a
  // target of 13 and 6 for 11.
  const std::vector<Case> cases{
      {13, std::nullopt, 13, 7}, {11, std::nullopt, 11, 6}, {13, QStringLiteral("{\"1\":{\"pw\":11}}"), 11, 6}};
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("s%1").arg(++n);
    addTournament(TournamentSystem::swiss, 0, tid);
    TournamentsCompanion tc;
    tc.pointsToWin = c.pointsToWin;
    tc.roundParams = c.roundParams;
    setTournament(tc, tid);
    addTeams(5, tid);
    repo->generateFirstRound(tid);
    const auto ms = matches(tid);
    // Five teams give two games and one bye. An ASSERT is enough to end the whole test here, since
    // the checks below would only repeat the same failure.
    ASSERT_EQ(ms.size(), 3u);
    int byes = 0;
    for (const auto& m : ms) {
      // A match without team B is the bye. It is decided by the draw itself, while the real games
      // must still be without a winner.
      if (m.teamBId) {
        EXPECT_FALSE(m.winnerTeamId.has_value());
        continue;
      }
      ++byes;
      EXPECT_EQ(m.scoreA, std::optional<int64_t>(c.a));
      EXPECT_EQ(m.scoreB, std::optional<int64_t>(c.b));
      EXPECT_EQ(m.winnerTeamId, m.teamAId);
      // Comparing with a fresh clock reading works only because the test clock stands still
      // between the draw and this check.
      EXPECT_EQ(m.playedAt, std::optional<Timestamp>(clock->nowUtc()));
    }
    EXPECT_EQ(byes, 1);
    const auto lg = log(tid);
    // One entry for the draw and one for the bye, in that order. The second message carries a
    // drawn team in front, so only its ending can be compared.
    ASSERT_EQ(lg.size(), 2u);
    EXPECT_EQ(lg[0].message, QStringLiteral("Runde 1 frei ausgelost (zufällige Startpaarungen)."));
    EXPECT_EQ(lg[1].kind, 2);
    EXPECT_TRUE(lg[1].message.endsWith(QStringLiteral(" erhält das Freilos.")));
  }
  // One notice per registration and draw; drawing again does nothing.
  EXPECT_EQ(messages(MessageKind::newRoundDrawn).size(), 15u);
  // German and English are both produced from the same message body, so the language is settled
  // when the text is shown and not when it is stored.
  EXPECT_EQ(shownText(messages(MessageKind::newRoundDrawn)[0].body, Language::de),
            QStringLiteral("Runde 1 im Turnier \u201EFrühjahrscup\" wurde ausgelost. Viel Erfolg!"));
  EXPECT_EQ(shownText(messages(MessageKind::newRoundDrawn)[0].body, Language::en),
            QStringLiteral("Round 1 of the tournament \u201EFrühjahrscup\" has been drawn. Good luck!"));
  // The repeated call must neither add matches nor replace the draw: three matches before, three
  // after.
  repo->generateFirstRound(QStringLiteral("s1"));
  EXPECT_EQ(matches(QStringLiteral("s1")).size(), 3u);
}

TEST_F(FirstDraw, EachSystemsRoundOne) {
  {
    addTournament(TournamentSystem::knockout, 0, QStringLiteral("ko"));
    addTeams(6, QStringLiteral("ko"));
    repo->generateFirstRound(QStringLiteral("ko"));
    int byes = 0, real = 0;
    // Six teams are filled up to a bracket of eight: 8 - 6 = 2 teams get a bye, and the other four
    // play two games.
    for (const auto& m : matches(QStringLiteral("ko"))) (m.teamBId ? real : byes)++;
    EXPECT_EQ(byes, 2);
    EXPECT_EQ(real, 2);
  }
  {
    addTournament(TournamentSystem::poule, 0, QStringLiteral("po"));
    addTeams(10, QStringLiteral("po"));
    repo->generateFirstRound(QStringLiteral("po"));
    std::map<int64_t, int> perBracket;
    for (const auto& m : matches(QStringLiteral("po"))) perBracket[m.bracket]++;
    // The bracket number is the poule. Ten teams fill poules 1 and 2 with four teams each, and the
    // last two teams meet in poule 3, which still counts as a group in the log text.
    EXPECT_EQ(perBracket, (std::map<int64_t, int>{{1, 2}, {2, 2}, {3, 1}}));
    ASSERT_EQ(log(QStringLiteral("po")).size(), 1u);
    EXPECT_EQ(log(QStringLiteral("po"))[0].message,
              QStringLiteral("Poule-System: 3 Vierergruppen ausgelost (je im Doppel-K.-o. mit Barrage)."));
  }
  {
    addTournament(TournamentSystem::roundRobin, 0, QStringLiteral("rr"));
    addTeams(5, QStringLiteral("rr"));
    repo->generateFirstRound(QStringLiteral("rr"));
    // The first draw stores the whole schedule at once, so all five rounds exist before a single
    // result. With five teams each round has two games and one team resting, 5 * 2 = 10 games in
    // total, which is every pairing once.
    for (int64_t r = 1; r <= 5; ++r) {
      const auto ms = round(r, QStringLiteral("rr"));
      EXPECT_EQ(ms.size(), 3u);
      EXPECT_EQ(std::count_if(ms.begin(), ms.end(), [](const auto& m) { return !m.teamBId; }), 1);
    }
    EXPECT_TRUE(round(6, QStringLiteral("rr")).empty());
    ASSERT_EQ(log(QStringLiteral("rr")).size(), 1u);
    EXPECT_EQ(log(QStringLiteral("rr"))[0].message,
              QStringLiteral("Spielplan \u201EJeder gegen jeden\" mit 5 Runden erzeugt."));
  }
  {
    // Here single players are registered and no teams, so the draw has to form the teams before it
    // can pair them.
    addTournament(TournamentSystem::swiss, 1, QStringLiteral("sm"));
    TournamentsCompanion tc;
    tc.teamSize = std::optional<int64_t>(2);
    setTournament(tc, QStringLiteral("sm"));
    QStringList ps;
    // Nine players at team size 2 make four teams with one player left over, who joins a team as
    // its third member. Four teams then pair up without a bye.
    for (int i = 0; i < 9; ++i) ps << addPlayer(QStringLiteral("sm%1").arg(i));
    repo->registerPlayers(kOrg, ps, QStringLiteral("sm"));
    repo->generateFirstRound(QStringLiteral("sm"));
    std::vector<int> sizes;
    for (const auto& t : repo->getTeams(QStringLiteral("sm"))) sizes.push_back(splitMemberIds(t.memberIds).size());
    // Sorted because the test does not fix which of the teams gets the third player.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{2, 2, 2, 3}));
    const auto ms = matches(QStringLiteral("sm"));
    EXPECT_EQ(ms.size(), 2u);
    for (const auto& m : ms) EXPECT_TRUE(m.teamBId.has_value());
  }
}

// Draw, log and notices stand or fall together. A round that was stored without its notices could
// not be announced by trying again, since a second first draw does nothing.
TEST_F(FirstDraw, ADrawWhoseNoticesFailIsNotStored) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc);
  addTeams(6);
  // The trigger makes the first notice fail after the draw has begun. ABORT undoes just the
  // failing insert and leaves earlier writes of the transaction in place, so the empty tables
  // below prove that the repository rolls the rest back itself.
  db->execute(
      QStringLiteral("CREATE TEMP TRIGGER fail_notice BEFORE INSERT ON messages "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  EXPECT_THROW(repo->generateFirstRound(QStringLiteral("t1")), SqlError);
  EXPECT_TRUE(matches().empty());
  EXPECT_TRUE(log().empty());
  db->execute(QStringLiteral("DROP TRIGGER fail_notice"));
  // The same call now goes through, so the failed attempt left nothing behind that looks like an
  // existing draw.
  repo->generateFirstRound(QStringLiteral("t1"));
  playOpen();
  db->execute(
      QStringLiteral("CREATE TEMP TRIGGER fail_notice BEFORE INSERT ON messages "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  EXPECT_THROW(repo->generateNextRound(QStringLiteral("t1")), SqlError);
  EXPECT_TRUE(round(2).empty());
  // The phase belongs to the same transaction: it stays at 0 after the failure and reaches 2 only
  // when the retry has drawn and announced the round.
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(0));
  db->execute(QStringLiteral("DROP TRIGGER fail_notice"));
  // Retrying draws round 2 once, announced, with one notice per registration.
  const auto before = messages(MessageKind::newRoundDrawn).size();
  // The return value is the number of the round that was drawn.
  EXPECT_EQ(repo->generateNextRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  EXPECT_EQ(round(2).size(), 3u);
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(2));
  // Six teams with one registration each add six notices. Notices from the failed attempt would
  // make the difference larger.
  EXPECT_EQ(messages(MessageKind::newRoundDrawn).size(), before + 6);
}

// Drawing and announcing can be split: startNextRoundDraw stores the round in phase 1, and
// announceDrawnRound moves it to phase 2 and sends the notices. generateNextRound reaches phase 2
// in a single call.
TEST_F(FirstDraw, TwoStepDrawAnnouncesTheStoredRound) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc);
  addTeams(4);
  repo->generateFirstRound(QStringLiteral("t1"));
  playOpen();
  const auto before = messages(MessageKind::newRoundDrawn).size();
  EXPECT_EQ(repo->startNextRoundDraw(QStringLiteral("t1")), std::optional<int64_t>(2));
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(1));
  // Players must not hear of the round while it is merely drawn, so the count is unchanged until
  // the announcement.
  EXPECT_EQ(messages(MessageKind::newRoundDrawn).size(), before);
  EXPECT_EQ(repo->announceDrawnRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(2));
  const auto after = messages(MessageKind::newRoundDrawn);
  ASSERT_EQ(after.size(), before + 4);
  // The last message has to name round 2; a text built from the wrong round would still pass the
  // count above.
  EXPECT_TRUE(after.back().body.startsWith(QStringLiteral("Runde 2 im Turnier ")));
}

TEST_F(FirstDraw, WaitlistedTeamsAreNeverDrawn) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.maxTeams = std::optional<int64_t>(4);
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc);
  QStringList waitlisted;
  for (int i = 0; i < 6; ++i) {
    TeamDraft d;
    d.playerIds = {addPlayer(QStringLiteral("wl%1").arg(i))};
    const QString id = repo->addTurnierTeam(kOrg, d, QStringLiteral("t1"));
    // Places go by order of registration: with maxTeams 4, the teams at index 0 to 3 are in and
    // those at 4 and 5 wait.
    if (i >= 4) waitlisted << id;
  }
  repo->generateFirstRound(QStringLiteral("t1"));
  for (int r = 0; r < 2; ++r) {
    playOpen();
    repo->generateNextRound(QStringLiteral("t1"));
  }
  // Four teams play two games a round, so three rounds give 6 matches. With the two waiting teams
  // drawn as well it would be 3 * 3 = 9.
  EXPECT_EQ(matches().size(), 6u);
  for (const auto& m : matches()) {
    EXPECT_FALSE(waitlisted.contains(*m.teamAId));
    // Team B may be missing on a match, so it is tested before it is dereferenced.
    if (m.teamBId) {
      EXPECT_FALSE(waitlisted.contains(*m.teamBId));
    }
  }
}

TEST_F(FirstDraw, LanesSpreadOverActiveNamedLanes) {
  db::VenuesCompanion v;
  v.id = QStringLiteral("v1");
  v.organizationId = kOrg;
  v.name = QStringLiteral("Platz");
  v.createdAt = clock->nowUtc();
  v.updatedAt = clock->nowUtc();
  db->insert(v);
  for (int i = 1; i <= 5; ++i) {
    db::VenueLanesCompanion l;
    l.id = QStringLiteral("L%1").arg(i);
    l.organizationId = kOrg;
    l.venueId = QStringLiteral("v1");
    l.label = QStringLiteral("Bahn %1").arg(i);
    l.sortOrder = int64_t(i);
    // Lane 3 stays in the venue but is switched off, so choosing it for the tournament must have
    // no effect.
    if (i == 3) l.active = std::optional<bool>(false);
    l.createdAt = clock->nowUtc();
    l.updatedAt = clock->nowUtc();
    db->insert(l);
  }
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.venueId = std::optional<QString>(QStringLiteral("v1"));
  tc.assignLanesOnDraw = std::optional<bool>(true);
  // The blank entry between the commas must be skipped and not become a lane with an empty id.
  // That leaves L1, L2 and L4.
  tc.laneIds = std::optional<QString>(QStringLiteral("L1, ,L2,L3,L4"));  // L3 inactive, L5 not chosen
  tc.rounds = std::optional<int64_t>(2);
  setTournament(tc);
  addTeams(8);
  repo->generateFirstRound(QStringLiteral("t1"));
  const auto r1 = round(1);
  QSet<QString> firstThree;
  // Eight teams play four games on three usable lanes. The first three games must take three
  // different lanes; the fourth has to share one, so it is only checked for being a permitted
  // lane.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(r1[i].laneId.has_value());
    EXPECT_TRUE(
        (QSet<QString>{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L4")}).contains(*r1[i].laneId));
    if (i < 3) firstThree.insert(*r1[i].laneId);
  }
  EXPECT_EQ(firstThree.size(), 3u);

  // Round 2 of four teams over four lanes: nobody returns to a lane of round 1.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const QString tid = QStringLiteral("lr%1").arg(seed);
    addTournament(TournamentSystem::swiss, 0, tid);
    TournamentsCompanion lc;
    lc.venueId = std::optional<QString>(QStringLiteral("v1"));
    lc.assignLanesOnDraw = std::optional<bool>(true);
    // Four lanes for two games leave a way out: a round 2 game joining teams from both round 1
    // games rules out two lanes, and two remain for the two games.
    lc.laneIds = std::optional<QString>(QStringLiteral("L1,L2,L4,L5"));
    lc.rounds = std::optional<int64_t>(2);
    setTournament(lc, tid);
    addTeams(4, tid);
    // A second repository on the same database with its own seed makes every pass repeatable, and
    // the seed is printed when a check fails.
    TurnierRepository seeded(*db, std::make_shared<RandomSource>(seed));
    seeded.generateFirstRound(tid);
    playOpen(tid);
    ASSERT_EQ(seeded.generateNextRound(tid), std::optional<int64_t>(2));
    QHash<QString, QString> firstLane;
    for (const auto& m : round(1, tid)) {
      // Both teams of a game are entered with its lane, so round 2 can look up each side by
      // itself. Four teams mean no bye, hence team B is there.
      firstLane.insert(*m.teamAId, *m.laneId);
      firstLane.insert(*m.teamBId, *m.laneId);
    }
    const auto r2 = round(2, tid);
    ASSERT_EQ(r2.size(), 2u);
    EXPECT_NE(r2[0].laneId, r2[1].laneId) << seed;
    for (const auto& m : r2) {
      EXPECT_NE(*m.laneId, firstLane.value(*m.teamAId)) << seed;
      EXPECT_NE(*m.laneId, firstLane.value(*m.teamBId)) << seed;
    }
  }

  // A team that played on lane L goes elsewhere while another lane costs less.
  const QStringList lanes{QStringLiteral("L1"), QStringLiteral("L2")};
  // Only team a has a history here, on L1. Sending it there again would cost more than L2, which
  // is new to both teams.
  QHash<QString, QSet<QString>> used{{QStringLiteral("a"), {QStringLiteral("L1")}}};
  EXPECT_EQ(TurnierRepository::_pickLane(lanes, QStringLiteral("a"), QStringLiteral("b"), used, {}),
            QStringLiteral("L2"));
  // Neither team has a history and both lanes carry the same number, so the tie goes to the first
  // lane in the list.
  EXPECT_EQ(TurnierRepository::_pickLane(lanes, QStringLiteral("c"), QStringLiteral("b"), used,
                                         {{QStringLiteral("L1"), 1}, {QStringLiteral("L2"), 1}}),
            QStringLiteral("L1"));
}

// A code the system table has no row for is refused, not drawn as another
// system: nothing is stored, and the next round is refused too.
TEST_F(FirstDraw, ACodeWithoutARowIsRefused) {
  for (const int64_t code : {int64_t(4), int64_t(42)}) {
    const QString tid = QStringLiteral("u%1").arg(code);
    addTournament(code, 0, tid);
    addTeams(6, tid);
    try {
      repo->generateFirstRound(tid);
      // Reached only if the draw did not throw. The try block is used because the test also needs
      // the error's code, which EXPECT_THROW does not hand out.
      ADD_FAILURE() << "code " << code << " was drawn";
    } catch (const StateError& e) {
      EXPECT_EQ(e.code(), QStringLiteral("unknown_tournament_system"));
    }
    EXPECT_TRUE(matches(tid).empty()) << code;
    EXPECT_TRUE(log(tid).empty()) << code;
    EXPECT_THROW(repo->generateNextRound(tid), StateError) << code;
  }
}

}  // namespace kx::test
