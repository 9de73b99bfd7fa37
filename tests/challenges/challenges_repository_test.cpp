#include "l10n/stored_text.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_directors.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/challenges_repository.h"
#include "ladder/ladder_fixture.h"

namespace kx::test {

struct ChallengesStoreTest : LadderFixture {
  ChallengesRepository& repo() { return providers::tournamentProviders(*c).challengesRepositoryProvider(); }
  QString code(const std::function<void()>& f) {
    try {
      f();
    } catch (const StateError& e) {
      return e.code();
    }
    return {};
  }
  std::vector<Timestamp> one() { return {localAt(2026, 3, 6, 18)}; }
  std::vector<db::Message> notices(int64_t kind) {
    return db().selectRows<db::Message>(QStringLiteral("kind = ?"), {kind}, QStringLiteral("created_at"));
  }
};

TEST_F(ChallengesStoreTest, CreateRefusesByTheRules) {
  makeLadder(10);  // rows 1 (p1), 2 (p2 p3), 3 (p4 p5 p6), 4 (p7..p10)
  struct Case {
    const char* name;
    QString challenger, opponent;
    int count;
    QString code;
  };
  for (const auto& k : std::vector<Case>{
           {"no slot", "p5", "p2", 0, "invalid_slot_count"},
           {"six slots", "p5", "p2", 6, "invalid_slot_count"},
           {"oneself", "p5", "p5", 1, "challenge_not_allowed"},
           {"stranger", "p5", "nobody", 1, "player_not_in_tournament"},
           {"two rows up", "p5", "p1", 1, "challenge_not_allowed"},
           {"a row down", "p5", "p8", 1, "challenge_not_allowed"},
           {"own row while the row above is full", "p5", "p4", 1, "challenge_not_allowed"},
           {"the top row", "p1", "p2", 1, "challenge_not_allowed"},
       }) {
    std::vector<Timestamp> proposed;
    for (int i = 0; i < k.count; ++i) proposed.push_back(localAt(2026, 3, 6 + i, 18));
    EXPECT_EQ(code([&] { repo().create(tournament, k.challenger, k.opponent, proposed); }), k.code) << k.name;
  }
  EXPECT_TRUE(db().selectRows<db::Challenge>().empty());
  EXPECT_TRUE(db().selectRows<db::ChallengeSlot>().empty());
}

// Another device's challenge arrives first and its date proposals in a later
// pull: the open list shows them as they come, not only when a challenge changes.
TEST_F(ChallengesStoreTest, TheListShowsProposalsThatArriveAfterTheirChallenge) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p5", "p2", one());
  const auto list = repo().watchForTournament(tournament);
  test::drainEvents();
  ASSERT_EQ(list->value().size(), 1u);
  ASSERT_EQ(list->value()[0].timeSlots.size(), 1u);
  db().execute(QStringLiteral("INSERT INTO challenge_slots (id, challenge_id, proposed_at, created_at, updated_at) "
                              "SELECT 'pulled', challenge_id, proposed_at, created_at, updated_at "
                              "FROM challenge_slots WHERE challenge_id = ?"),
               {id});
  test::drainEvents();
  EXPECT_EQ(list->value()[0].timeSlots.size(), 2u);
}

TEST_F(ChallengesStoreTest, OwnRowWhileTheRowAboveHasAFreePlaceCountingEveryone) {
  makeLadder(10);
  tournaments().removeParticipant(QStringLiteral("p3"), tournament);  // row 2 holds p2 only
  EXPECT_EQ(code([&] { repo().create(tournament, "p5", "p4", one()); }), QString());
  // An inactive player still holds his place in the row above.
  addPlayer(QStringLiteral("idle"), QStringLiteral("Ida"), QStringLiteral("Idle"));
  tournaments().addParticipant(QStringLiteral("idle"), tournament);
  tournaments().movePlayer(QStringLiteral("idle"), 2, 2, tournament);
  db::PlayersCompanion off;
  off.active = false;
  db().update(off, QStringLiteral("id = ?"), {QStringLiteral("idle")});
  EXPECT_EQ(code([&] { repo().create(tournament, "p6", "p4", one()); }), QStringLiteral("challenge_not_allowed"));
}

TEST_F(ChallengesStoreTest, AnOpenOrAcceptedChallengeBlocksBothDirections) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p5", "p2", one());
  EXPECT_EQ(code([&] { repo().create(tournament, "p5", "p2", one()); }), QStringLiteral("challenge_already_open"));
  EXPECT_EQ(code([&] { repo().create(tournament, "p2", "p5", one()); }), QStringLiteral("challenge_already_open"));
  repo().acceptSlot(id, repo().getById(id)->timeSlots.front().id, "p2");
  EXPECT_EQ(code([&] { repo().create(tournament, "p5", "p2", one()); }), QStringLiteral("challenge_already_open"));
  const QString other = repo().create(tournament, "p6", "p3", one());
  repo().cancel(other, "p6");
  EXPECT_EQ(code([&] { repo().create(tournament, "p6", "p3", one()); }), QString());  // withdrawn: free again
}

TEST_F(ChallengesStoreTest, BagTagTakesBetterTagsOnly) {
  makeLadder(6, db::TournamentType::bagTag);
  EXPECT_EQ(code([&] { repo().create(tournament, "p5", "p3", one()); }), QString());
  EXPECT_EQ(code([&] { repo().create(tournament, "p3", "p6", one()); }), QStringLiteral("challenge_not_allowed"));
}

TEST_F(ChallengesStoreTest, TheWholeEndDayCounts) {
  makeLadder(3);
  db::TournamentsCompanion end;
  end.endDate = std::optional<Timestamp>(localAt(2026, 3, 5));
  db().update(end, QStringLiteral("id = ?"), {tournament});
  clock->set(localAt(2026, 3, 5, 23, 59).addSeconds(59));
  EXPECT_EQ(code([&] { repo().create(tournament, "p2", "p1", {localAt(2026, 3, 6, 18)}); }), QString());
  clock->set(localAt(2026, 3, 6, 0, 0));
  EXPECT_EQ(code([&] { repo().create(tournament, "p3", "p1", {localAt(2026, 3, 6, 18)}); }),
            QStringLiteral("tournament_ended"));
}

TEST_F(ChallengesStoreTest, SlotsComeBackInTimeOrderAndTheNoticesSayWhoAndWhen) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p5", "p2", {localAt(2026, 3, 9, 18), localAt(2026, 3, 5, 9, 7)},
                                   QStringLiteral("Platz 3"));
  const auto b = repo().getById(id);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->timeSlots.size(), 2u);
  EXPECT_TRUE(b->timeSlots[0].proposedAt.isBefore(b->timeSlots[1].proposedAt));
  auto created = notices(2);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].playerId, QStringLiteral("p2"));
  EXPECT_EQ(shownText(created[0].body, Language::de), QStringLiteral("Spieler Nr5 hat dich herausgefordert."));
  EXPECT_EQ(shownText(created[0].title, Language::fr), QStringLiteral("Nouveau défi"));
  repo().acceptSlot(id, b->timeSlots[0].id, "p2");
  auto accepted = notices(6);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0].playerId, QStringLiteral("p5"));
  EXPECT_EQ(shownText(accepted[0].body, Language::de),
            QStringLiteral("Spieler Nr2 hat deine Herausforderung angenommen. Termin: 05.03.2026 09:07."));
  EXPECT_EQ(shownText(accepted[0].body, Language::en),
            QStringLiteral("Spieler Nr2 has accepted your challenge. Date: 05.03.2026 09:07."));
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::accepted);
  EXPECT_EQ(repo().getById(id)->acceptedSlot()->id, b->timeSlots[0].id);
}

TEST_F(ChallengesStoreTest, OnlyTheRightPlayerAnswersAnOpenChallenge) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p5", "p2", one());
  const QString slot = repo().getById(id)->timeSlots.front().id;
  const QString foreign = repo().create(tournament, "p6", "p3", one());
  EXPECT_EQ(code([&] { repo().acceptSlot(id, repo().getById(foreign)->timeSlots.front().id, "p2"); }),
            QStringLiteral("slot_not_found"));
  EXPECT_EQ(code([&] { repo().acceptSlot(id, slot, "p5"); }), QStringLiteral("not_opponent"));
  EXPECT_EQ(code([&] { repo().decline(id, "p7"); }), QStringLiteral("not_opponent"));
  EXPECT_EQ(code([&] { repo().cancel(id, "p2"); }), QStringLiteral("not_challenger"));
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::open);
  repo().decline(id, "p2");
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::declined);
  EXPECT_EQ(code([&] { repo().acceptSlot(id, slot, "p2"); }), QStringLiteral("challenge_not_open"));
}

TEST_F(ChallengesStoreTest, AGameMarksItDoneAndItStaysDone) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p8", "p5", one());
  repo().acceptSlot(id, repo().getById(id)->timeSlots.front().id, "p5");
  gamesRepo().recordGame({tournament, "p8", "p5", 13, 0, localAt(2026, 3, 5, 9)});
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::done);
  EXPECT_EQ(seat("p8").participant.currentRow, 3);
  for (auto f : std::vector<std::function<void()>>{[&] { repo().decline(id, "p5"); }, [&] { repo().cancel(id, "p8"); }})
    EXPECT_EQ(code(f), QStringLiteral("challenge_not_open"));
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::done);
  EXPECT_FALSE(notices(1).empty());  // the result is announced
  EXPECT_EQ(notices(4).size(), 1u);  // and the 13:0 is a notice of its own
}

TEST_F(ChallengesStoreTest, DeleteByAPlayerOrAManagerTakesTheSlotsAlong) {
  makeLadder(10);
  const QString a = repo().create(tournament, "p5", "p2", {localAt(2026, 3, 6, 18), localAt(2026, 3, 7, 18)});
  EXPECT_EQ(code([&] {
              repo().deleteChallenge(a, {QStringLiteral("p9"), QStringLiteral("u-p9"), 0});
            }),
            QStringLiteral("not_allowed"));
  EXPECT_EQ(code([&] {
              repo().deleteChallenge(a, {std::nullopt, QStringLiteral("u-dir"), 2});
            }),
            QStringLiteral("not_allowed"));  // a director of another tournament
  db::TournamentDirectorsCompanion d;
  d.id = QStringLiteral("d1");
  d.organizationId = org;
  d.tournamentId = tournament;
  d.userId = QStringLiteral("u-dir");
  d.createdAt = localAt(2026, 1, 1);
  db::UsersCompanion u;
  u.id = QStringLiteral("u-dir");
  u.username = QStringLiteral("dir");
  u.email = QStringLiteral("dir@example.org");
  u.role = int64_t(2);
  u.organizationId = std::optional<QString>(org);
  u.createdAt = localAt(2026, 1, 1);
  u.updatedAt = localAt(2026, 1, 1);
  db().insert(u);
  db().insert(d);
  repo().deleteChallenge(a, {std::nullopt, QStringLiteral("u-dir"), 2});
  EXPECT_FALSE(repo().getById(a));
  EXPECT_TRUE(db().selectRows<db::ChallengeSlot>(QStringLiteral("challenge_id = ?"), {a}).empty());
  const QString b = repo().create(tournament, "p6", "p3", one());
  repo().deleteChallenge(b, {QStringLiteral("p3"), std::nullopt, 0});
  EXPECT_TRUE(db().selectRows<db::ChallengeSlot>().empty());
}

TEST_F(ChallengesStoreTest, TheNotificationBodyHasTheShapeOfARowChange) {
  db::Challenge c;
  c.id = "c";
  c.tournamentId = "t";
  c.challengerId = "a";
  c.opponentId = "b";
  c.status = 0;
  auto body = ChallengesRepository::notificationBody(c);
  EXPECT_EQ(
      body.dump(),
      R"({"type":"INSERT","table":"challenges","record":{"id":"c","tournament_id":"t","challenger_id":"a","opponent_id":"b","status":0},"old_record":null})");
  c.status = 1;
  body = ChallengesRepository::notificationBody(c);
  EXPECT_EQ(body["type"], "UPDATE");
  EXPECT_EQ(body["old_record"]["status"], 0);
  EXPECT_EQ(body["record"]["status"], 1);
}

}  // namespace kx::test
