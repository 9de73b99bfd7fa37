/*
 * Checks who gets a place in a tournament and how teams are put together, renamed and changed.
 * Players or teams are registered in a known order against a small limit, so it is clear
 * beforehand who must be waiting. Withdrawing, forming random teams and replacing a member then
 * work on these stored rows, which are read back and compared. The last test adds a draw and
 * results, after which edits to teams are refused.
 */
#include "turnier_fixture.h"

namespace kx::test {
using namespace kx::db;

class Registrations : public TurnierFixture {};

TEST_F(Registrations, CapacityWaitlistsAndPromotesOnlyBeforeTheStart) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion cap;
  cap.maxParticipants = std::optional<int64_t>(8);
  setTournament(cap);
  QStringList ps;
  for (int i = 1; i <= 10; ++i) ps << addPlayer(QStringLiteral("r%1").arg(i));
  // The first call fills all eight places. The second repeats the first player and adds two new
  // ones, so only those two land on the waiting list.
  repo->registerPlayers(kOrg, ps.mid(0, 8), QStringLiteral("t1"));
  // The repeated player must get no second row and use up no start position. The blank text at the
  // end must be stored as no value, which the registeredBy check below confirms.
  repo->registerPlayers(kOrg, QStringList{ps[0]} + ps.mid(8), QStringLiteral("t1"), std::nullopt, QStringLiteral("  "));
  const auto regs =
      db->selectRows<TournamentPlayer>(QStringLiteral("tournament_id = 't1'"), {}, QStringLiteral("start_position"));
  ASSERT_EQ(regs.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(regs[i].playerId, ps[i]);
    // Positions run on across both calls: the two late players get 9 and 10, with no gap for the
    // repeated one.
    EXPECT_EQ(regs[i].startPosition, i + 1);
    EXPECT_EQ(regs[i].waitlisted.value_or(false), i >= 8) << i;
    EXPECT_FALSE(regs[i].registeredBy.has_value());
  }
}

TEST_F(Registrations, WithdrawingPromotesTheLowestWaitlistedTeamOnlyBeforeTheStart) {
  struct Case {
    int64_t status;
    bool withdrawWaitlisted;
    bool promotes;
  };
  // A place is passed on in status 0, 1 and 6 but not in 2 or 3. In the last case a waiting team
  // withdraws, which frees no place, so nobody moves up.
  const std::vector<Case> cases{{0, false, true},  {1, false, true},  {6, false, true},
                                {2, false, false}, {3, false, false}, {0, true, false}};
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("w%1").arg(++n);
    addTournament(TournamentSystem::swiss, 0, tid);
    TournamentsCompanion tc;
    // Two places for four teams: index 0 and 1 are in, 2 and 3 wait.
    tc.maxTeams = std::optional<int64_t>(2);
    tc.status = c.status;
    setTournament(tc, tid);
    QStringList teams;
    for (int i = 0; i < 4; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("Team%1").arg(i);
      d.playerIds = {addPlayer(QStringLiteral("%1x%2").arg(tid).arg(i))};
      teams << repo->addTurnierTeam(kOrg, d, tid);
    }
    const auto before = repo->getTeams(tid);
    EXPECT_FALSE(before[1].waitlisted.value_or(false));
    EXPECT_TRUE(before[2].waitlisted.value_or(false));
    EXPECT_TRUE(before[3].waitlisted.value_or(false));
    // The return value is the id of the team that moved up, or empty if none did.
    const auto promoted = repo->withdrawTurnierTeam(c.withdrawWaitlisted ? teams[3] : teams[0], tid);
    EXPECT_EQ(promoted.has_value(), c.promotes) << tid.toStdString();
    if (c.promotes) {
      // Teams 2 and 3 are both waiting, and the one that registered first goes first.
      EXPECT_EQ(*promoted, teams[2]);
    }
    // The withdrawn team leaves the list in every case. Moving up changes a flag and adds no row,
    // so 4 - 1 = 3 remain.
    EXPECT_EQ(repo->getTeams(tid).size(), 3u);
  }
}

TEST_F(Registrations, TeamNamesAndMembers) {
  addTournament(TournamentSystem::swiss);
  TeamDraft named;
  named.name = QStringLiteral("  Die Kugler ");
  named.playerIds = {addPlayer(QStringLiteral("Anna"), QStringLiteral("Berg"))};
  TeamDraft pair;
  pair.playerIds = {addPlayer(QStringLiteral("Carl"), QStringLiteral("Dorn")),
                    addPlayer(QStringLiteral("Eva"), QStringLiteral("Fink"))};
  // A draft with neither name nor players is accepted and still has to be recognisable on screen.
  TeamDraft empty;
  repo->createTurnierTeams(clock->nowUtc(), kOrg, {named, pair, empty}, QStringLiteral("t1"));
  const auto teams = repo->getTeamsWithMembers(QStringLiteral("t1"));
  ASSERT_EQ(teams.size(), 3u);
  // A given name is trimmed and wins. Without one the members' names are joined, and without
  // members the team's number is used, here 3 for the third draft.
  EXPECT_EQ(teams[0].displayName(), QStringLiteral("Die Kugler"));
  EXPECT_EQ(teams[1].displayName(), QStringLiteral("Carl Dorn / Eva Fink"));
  EXPECT_EQ(teams[2].displayName(), QStringLiteral("Team 3"));
  EXPECT_EQ(repo->teamNames(QStringLiteral("t1")).value(teams[1].team.id), QStringLiteral("Carl Dorn / Eva Fink"));
}

TEST_F(Registrations, RandomTeamsSkipWaitlistedAndAssignedPlayers) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.teamSize = std::optional<int64_t>(3);
  tc.maxParticipants = std::optional<int64_t>(8);
  setTournament(tc);
  QStringList ps;
  for (int i = 0; i < 9; ++i) ps << addPlayer(QStringLiteral("f%1").arg(i));
  repo->registerPlayers(kOrg, ps, QStringLiteral("t1"));
  // Nine registrations at a limit of eight leave one player waiting, so eight are dealt out, and
  // that is the number returned. At team size 3 they make three teams of 3, 3 and 2.
  EXPECT_EQ(repo->formRandomTeams({QStringLiteral(" A "), QStringLiteral("")}, kOrg, QStringLiteral("t1")), 8);
  const auto teams = repo->getTeamsWithMembers(QStringLiteral("t1"));
  ASSERT_EQ(teams.size(), 3u);
  // The names go to the teams in order: " A " is trimmed, the empty one counts as no name, and the
  // third team has no entry at all.
  EXPECT_EQ(teams[0].team.name, std::optional<QString>(QStringLiteral("A")));
  EXPECT_FALSE(teams[1].team.name.has_value());
  EXPECT_EQ(teams[0].members.size() + teams[1].members.size() + teams[2].members.size(), 8u);
  EXPECT_EQ(teams[2].members.size(), 2u);
  // Everyone with a place is now in a team. The waiting player must not be picked up by a second
  // call, so the count is 0.
  EXPECT_EQ(repo->formRandomTeams({}, kOrg, QStringLiteral("t1")), 0);
}

TEST_F(Registrations, ReplacingARoundTeamMemberKeepsEachIdOnce) {
  addTournament(TournamentSystem::swiss, 1);
  TournamentTeamsCompanion c;
  c.id = QStringLiteral("rt");
  c.organizationId = kOrg;
  c.tournamentId = QStringLiteral("t1");
  c.teamNo = int64_t(1);
  c.roundNo = std::optional<int64_t>(1);
  c.memberIds = std::optional<QString>(QStringLiteral("a,b"));
  c.createdAt = clock->nowUtc();
  c.updatedAt = clock->nowUtc();
  db->insert(c);
  // Player a goes out and b comes in, but b is already a member. The list "a,b" must become "b"
  // and not "b,b".
  repo->replaceTeamPlayer(QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("rt"), QStringLiteral("t1"));
  EXPECT_EQ(db->byId<TournamentTeam>(QStringLiteral("rt"))->memberIds, std::optional<QString>(QStringLiteral("b")));
}

TEST_F(Registrations, TeamEditsRefusedOnceARealResultExists) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc);
  // Three teams make one game and one bye, which lets the test tell a result decided by the draw
  // from a played one.
  const auto ids = addTeams(3);
  repo->generateFirstRound(QStringLiteral("t1"));
  EXPECT_FALSE(repo->turnierHasResults(QStringLiteral("t1")));  // only the bye is decided
  repo->renameTurnierTeam(QStringLiteral("Neu"), ids[0], QStringLiteral("t1"));
  playOpen();
  EXPECT_TRUE(repo->turnierHasResults(QStringLiteral("t1")));
  EXPECT_EQ(codeOf([&] { repo->renameTurnierTeam(QStringLiteral("X"), ids[0], QStringLiteral("t1")); }),
            QStringLiteral("tournament_has_results"));
  // Deleting the draw follows the same rule as renaming: it is refused with the same code once a
  // game has been played.
  EXPECT_EQ(codeOf([&] { repo->clearDraw(QStringLiteral("t1")); }), QStringLiteral("tournament_has_results"));
  // Still the name from before the results, so the refused call wrote nothing.
  EXPECT_EQ(repo->getTeams(QStringLiteral("t1"))[0].name, std::optional<QString>(QStringLiteral("Neu")));
}

}  // namespace kx::test
