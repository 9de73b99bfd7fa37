// What the references do where foreign keys are enforced.
#include <gtest/gtest.h>

#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "support/temp_db.h"
#include "table_walk.h"

using namespace kx;
using namespace kx::db;

namespace {

// A row of `Row` with every field set, then the given fields replaced.
template <class Row>
void put(AppDatabase& db, const Json& fields) {
  // Keys are the JSON field names, such as tournamentId, not the column names. A field is emptied
  // by passing nullptr, since leaving it out keeps the sample value.
  Json j = test::fullJson(Row::table());
  // Set before the given fields are copied in, so a test can still choose another organisation.
  // The default one is already there in a new database; no test here inserts it.
  j["organizationId"] = AppDatabase::kDefaultOrganizationId.toStdString();
  for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = it.value();
  db.insertRow(Row::fromJson(j));
}

// A table name cannot be bound as a parameter, so it is written into the statement inside quotes.
int64_t count(AppDatabase& db, const QString& table) {
  return toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).scalar());
}

}  // namespace

// The database is opened with its default setup, which enforces foreign keys. Parents must
// therefore be inserted before the rows that name them, and each test starts from these same four
// rows.
struct Club : ::testing::Test {
  test::TempDb db;
  void SetUp() override {
    put<Player>(*db, {{"id", "p1"}});
    put<Player>(*db, {{"id", "p2"}});
    // The player link is emptied because the sample value would name a player that does not exist,
    // and the insert would be refused.
    put<User>(*db, {{"id", "u1"}, {"playerId", nullptr}});
    put<Tournament>(*db, {{"id", "t1"}});
  }
};

// Puts one row into each dependent table, checks that the players they name are protected, then
// deletes the tournament with a single statement and expects the schema to clear the rest.
TEST_F(Club, DeletingATournamentDeletesEverythingRecordedInIt) {
  put<TournamentPlayer>(*db, {{"id", "tp1"}, {"tournamentId", "t1"}, {"playerId", "p1"}});
  put<TournamentTeam>(*db, {{"id", "tt1"}, {"tournamentId", "t1"}});
  // Here p2 is named by the match, the game and the challenge but is not entered as a tournament
  // player, so the refusal to delete p2 below comes from those records alone.
  put<TournamentMatch>(
      *db, {{"id", "m1"}, {"tournamentId", "t1"}, {"playerAId", "p1"}, {"playerBId", "p2"}, {"winnerId", "p1"}});
  put<TournamentRoundMatch>(*db, {{"id", "rm1"}, {"tournamentId", "t1"}});
  put<TournamentRoundLogData>(*db, {{"id", "l1"}, {"tournamentId", "t1"}});
  put<TournamentDirector>(*db, {{"id", "d1"}, {"tournamentId", "t1"}, {"userId", "u1"}});
  put<TournamentChatMessage>(*db, {{"id", "c1"}, {"tournamentId", "t1"}});
  put<TournamentPhaseDate>(*db, {{"id", "pd1"}, {"tournamentId", "t1"}});
  put<TournamentDeadline>(*db, {{"id", "dl1"}, {"tournamentId", "t1"}});
  put<Game>(*db,
            {{"id", "g1"}, {"tournamentId", "t1"}, {"challengerId", "p1"}, {"opponentId", "p2"}, {"winnerId", "p2"}});
  put<Challenge>(*db, {{"id", "ch1"}, {"tournamentId", "t1"}, {"challengerId", "p1"}, {"opponentId", "p2"}});
  // A slot names its challenge and not the tournament, so its removal shows that the deletion
  // carries on through a second level.
  put<ChallengeSlot>(*db, {{"id", "s1"}, {"challengeId", "ch1"}});
  put<PositionChange>(*db, {{"id", "ph1"}, {"tournamentId", "t1"}, {"playerId", "p1"}});

  const QStringList dependents = {"tournament_players",
                                  "tournament_teams",
                                  "tournament_matches",
                                  "tournament_round_matches",
                                  "tournament_round_log",
                                  "tournament_directors",
                                  "tournament_chat_messages",
                                  "tournament_phase_dates",
                                  "tournament_deadlines",
                                  "games",
                                  "challenges",
                                  "challenge_slots",
                                  "position_history"};
  // Without this check a row that was never stored would look like one that had been deleted.
  for (const auto& t : dependents) ASSERT_EQ(count(*db, t), 1) << t.toStdString();

  // A player who still takes part, plays or is named cannot be deleted.
  EXPECT_THROW(db->execute("DELETE FROM players WHERE id = 'p1'"), SqlError);
  EXPECT_THROW(db->execute("DELETE FROM players WHERE id = 'p2'"), SqlError);

  db->execute("DELETE FROM tournaments WHERE id = 't1'");
  for (const auto& t : dependents) EXPECT_EQ(count(*db, t), 0) << t.toStdString();
  // The same statement was refused above. That it now succeeds shows the block came from the
  // tournament's records and left with them.
  EXPECT_NO_THROW(db->execute("DELETE FROM players WHERE id = 'p2'"));
}

// The refused statement must change nothing: the tournament belongs to the same organisation and
// has to be there afterwards, so no part of the deletion may remain.
TEST_F(Club, AnOrganisationWithAnInvitationCannotBeDeleted) {
  put<OrganizationInvitation>(*db, {{"id", "i1"}});
  EXPECT_THROW(db->execute("DELETE FROM organizations WHERE id = ?", {AppDatabase::kDefaultOrganizationId}), SqlError);
  EXPECT_EQ(count(*db, "organizations"), 1);
  EXPECT_EQ(count(*db, "tournaments"), 1);
}

// Each parent is deleted on its own and its child table counted straight away, so a missing
// cascade shows up at the relation concerned.
TEST_F(Club, ParentsTakeTheirChildRowsWithThem) {
  put<PlayerGroup>(*db, {{"id", "g1"}});
  put<PlayerGroupMember>(*db, {{"id", "gm1"}, {"groupId", "g1"}, {"playerId", "p1"}});
  put<Venue>(*db, {{"id", "v1"}});
  put<VenueLane>(*db, {{"id", "vl1"}, {"venueId", "v1"}});
  // A second lane, so that a count of 0 proves the deletion reaches several children of one venue.
  put<VenueLane>(*db, {{"id", "vl2"}, {"venueId", "v1"}});
  put<PlayerGuardian>(*db, {{"id", "pg1"}, {"guardianPlayerId", "p1"}, {"childPlayerId", "p2"}});
  // Across the two links p1 is once the guardian and once the addressee, so deleting p1 tests the
  // cascade on the first column of one table and the second column of the other.
  put<PlayerFriend>(*db, {{"id", "f1"}, {"requesterId", "p2"}, {"addresseeId", "p1"}});
  put<Challenge>(*db, {{"id", "ch1"}, {"tournamentId", "t1"}, {"challengerId", "p1"}, {"opponentId", "p2"}});
  put<ChallengeSlot>(*db, {{"id", "s1"}, {"challengeId", "ch1"}});
  put<TournamentDirector>(*db, {{"id", "d1"}, {"tournamentId", "t1"}, {"userId", "u1"}});

  db->execute("DELETE FROM player_groups WHERE id = 'g1'");
  EXPECT_EQ(count(*db, "player_group_members"), 0);
  db->execute("DELETE FROM venues WHERE id = 'v1'");
  EXPECT_EQ(count(*db, "venue_lanes"), 0);
  // Also clears the way for the last step, since ch1 names p1 as its challenger.
  db->execute("DELETE FROM challenges WHERE id = 'ch1'");
  EXPECT_EQ(count(*db, "challenge_slots"), 0);
  db->execute("DELETE FROM users WHERE id = 'u1'");
  // The tournament itself is still there; the director row goes because its user does, which is
  // the other of its two parents.
  EXPECT_EQ(count(*db, "tournament_directors"), 0);
  // Deleting a player ends their links in either role.
  db->execute("DELETE FROM players WHERE id = 'p1'");
  EXPECT_EQ(count(*db, "player_guardians"), 0);
  EXPECT_EQ(count(*db, "player_friends"), 0);
  // The cascade stops at the links: p2, the other end of both, must remain.
  EXPECT_EQ(count(*db, "players"), 1);
}
