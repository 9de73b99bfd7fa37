// Duels, reactions, pictures and templates in the store, and the friends store.
#include <gtest/gtest.h>

#include "club_fixture.h"
#include "core/repositories/friends_repository.h"

using namespace kx;
using namespace kx::test;

// Player a is the challenger and b the opponent in each duel made here; c stands outside. The
// fields call helpers of the base fixture, which is complete before they are initialised.
struct Duels : ClubFixture {
  QString a = addPlayer(QStringLiteral("A")), b = addPlayer(QStringLiteral("B")), c = addPlayer(QStringLiteral("C"));
  QString weighted = challenge(30);
  QString plain = challenge();

  // The single challenge id is always weighted, so a test can tell whether the store took the list
  // or fell back to that id.
  QString duel(QStringList ids) { return repo.createDuel({weighted, std::move(ids), a, b, kOrg}); }
  // Dereferences the lookup without a check, so the duel has to exist.
  db::ClubChallengeDuel row(const QString& id) { return *db->byId<db::ClubChallengeDuel>(id); }
};

// A non-empty list wins over the single id: its first entry, plain, becomes challengeId. Ids are
// joined with commas, and each value list gets one empty slot per id, so three ids give two
// commas. The unknown id x is stored as it stands.
TEST_F(Duels, CreatedPendingWithEmptyValueLists) {
  const QString three = duel({plain, weighted, QStringLiteral("x")});
  auto d = row(three);
  EXPECT_EQ(d.challengeId, plain);
  EXPECT_EQ(d.challengeIds, plain + "," + weighted + ",x");
  EXPECT_EQ(d.challengerValues, QStringLiteral(",,"));
  EXPECT_EQ(d.opponentValues, QStringLiteral(",,"));
  EXPECT_EQ(d.status, db::ClubChallengeDuelStatus::pending);
  EXPECT_EQ(d.winnerId, std::nullopt);
  EXPECT_EQ(d.createdAt, d.updatedAt);
  // An empty list falls back to the single id; one slot needs no comma, hence the empty value
  // string.
  d = row(duel({}));
  EXPECT_EQ(d.challengeIds, weighted);
  EXPECT_EQ(d.challengerValues, QString());
}

// Each challenge gives its weight to the player with the higher value, and the larger sum wins.
// Here a takes weighted with 5 to 4 for 30 points, b takes plain with 2 to 1.5 for 100, so b wins
// although each player won one challenge.
TEST_F(Duels, ValuesDecideTheWinnerByWeights) {
  const QString id = duel({weighted, plain});
  repo.respondToDuel(id, true, b);
  auto o = repo.recordDuelChallengeValue(weighted, id, a, 5);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->complete);
  EXPECT_EQ(row(id).status, db::ClubChallengeDuelStatus::accepted);
  // The trailing comma is the still empty slot for plain; values sit in the order of the duel's
  // ids, not in the order they were entered.
  EXPECT_EQ(row(id).challengerValues, QStringLiteral("5,"));
  repo.recordDuelChallengeValue(weighted, id, b, 4);
  repo.recordDuelChallengeValue(plain, id, a, 1.5);
  o = repo.recordDuelChallengeValue(plain, id, b, 2);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->complete);
  EXPECT_EQ(o->challengerPoints, 30);
  EXPECT_EQ(o->opponentPoints, 100);
  const auto d = row(id);
  EXPECT_EQ(d.status, db::ClubChallengeDuelStatus::completed);
  EXPECT_EQ(d.winnerId, b);
  EXPECT_EQ(d.challengerValues, QStringLiteral("5,1.5"));
  EXPECT_EQ(d.opponentValues, QStringLiteral("4,2"));
  // A draw: completed without a winner.
  repo.recordDuelChallengeValue(plain, id, a, 2);
  // A completed duel still takes new values and is judged again. Both challenges now stand level,
  // 4 to 4 and 2 to 2, so the winner b set earlier has to be cleared, not kept.
  repo.recordDuelChallengeValue(weighted, id, a, 4);
  EXPECT_EQ(row(id).status, db::ClubChallengeDuelStatus::completed);
  EXPECT_EQ(row(id).winnerId, std::nullopt);
}

TEST_F(Duels, OlderSingleValueDuelCompletesWhenTheOpponentRecords) {
  // Written by hand because createDuel fills the lists; this row has only challenge_id and a
  // single challenger_value of 12.
  db->execute(QStringLiteral("INSERT INTO club_challenge_duels (id, challenge_id, challenger_id, opponent_id, status, "
                             "challenger_value, created_at, updated_at) VALUES ('old', ?, ?, ?, 1, 12, ?, ?)"),
              {plain, a, b, clock.nowUtc().toStorageText(), clock.nowUtc().toStorageText()});
  // The lone 12 must count as the challenger's entry for plain, so the opponent's 15 is the last
  // value needed. The save also carries the 12 over into the list column, and 15 beats 12.
  const auto o = repo.recordDuelChallengeValue(plain, QStringLiteral("old"), b, 15);
  ASSERT_TRUE(o && o->complete);
  const auto d = row(QStringLiteral("old"));
  EXPECT_EQ(d.challengerValues, QStringLiteral("12"));
  EXPECT_EQ(d.opponentValues, QStringLiteral("15"));
  EXPECT_EQ(d.status, 3);
  EXPECT_EQ(d.winnerId, b);
}

// Unknown ids and forbidden players are told apart: a challenge outside the duel or an unknown
// duel gives an empty result, while a player without the right to act gets a StateError with its
// own code.
TEST_F(Duels, OnlyTheTwoPlayersAnswerAndEnterValues) {
  const QString id = duel({plain});
  EXPECT_EQ(repo.recordDuelChallengeValue(weighted, id, a, 1), std::nullopt);  // not in the duel
  EXPECT_EQ(repo.recordDuelChallengeValue(plain, QStringLiteral("nope"), a, 1), std::nullopt);
  // Returns the error code, or an empty string when nothing was thrown, so a call that wrongly
  // succeeds fails the comparison. Other exception types pass through and fail the test.
  const auto stateError = [](auto&& call) {
    try {
      call();
    } catch (const StateError& e) {
      return e.code();
    }
    return QString();
  };
  EXPECT_EQ(stateError([&] { repo.recordDuelChallengeValue(plain, id, c, 9); }),
            QStringLiteral("not_duel_participant"));
  EXPECT_EQ(stateError([&] { repo.respondToDuel(id, true, a); }), QStringLiteral("not_duel_opponent"));
  EXPECT_EQ(stateError([&] { repo.respondToDuel(id, true, c); }), QStringLiteral("not_duel_opponent"));
  // Answering an unknown duel is silently ignored. The wrong-player checks above run while the
  // duel is still pending, before b declines it and the state itself becomes a reason to refuse.
  repo.respondToDuel(QStringLiteral("nope"), true, b);
  repo.respondToDuel(id, false, b);
  EXPECT_EQ(row(id).status, db::ClubChallengeDuelStatus::declined);
  EXPECT_EQ(stateError([&] { repo.respondToDuel(id, true, b); }), QStringLiteral("duel_not_pending"));
  EXPECT_EQ(stateError([&] { repo.recordDuelChallengeValue(plain, id, b, 9); }), QStringLiteral("duel_declined"));
  // The refused 9 must not have reached the row.
  EXPECT_EQ(row(id).opponentValues, QString());
  repo.deleteDuel(id);
  EXPECT_EQ(count("club_challenge_duels"), 0);
}

TEST_F(Duels, SyncedChallengeIdsAreReadAsValuesOnly) {
  const QString id = duel({plain});
  // Holds quotes and SQL words but no comma, which would split it into further entries when the
  // list is read back.
  const QString hostile = QStringLiteral("x') OR 1=1 --");
  db->execute(QStringLiteral("UPDATE club_challenge_duels SET challenge_ids = ? WHERE id = ?"),
              {plain + "," + hostile, id});
  // The odd id is part of the stored list, so the value is accepted and the results keep one entry
  // per id. An id without a challenge row still weighs 100, like a challenge without
  // displayPoints.
  const auto o = repo.recordDuelChallengeValue(hostile, id, a, 3);
  ASSERT_TRUE(o);
  ASSERT_EQ(o->results.size(), 2u);
  EXPECT_TRUE(o->results[0].challenge);
  EXPECT_FALSE(o->results[1].challenge);  // matched no row, read nothing more
  EXPECT_EQ(o->results[1].weight, 100);
}

TEST_F(Duels, WatchedDuelsByChallengeAndAll) {
  const QString one = duel({plain});
  // Separates the creation times; with equal ones the newest-first order checked below would not
  // be settled.
  clock.advanceSeconds(5);
  const QString two = duel({weighted});
  auto all = repo.watchAllDuels();
  ASSERT_EQ(all->current().size(), 2u);
  EXPECT_EQ(all->current()[0].id, two);
  // Another club's duel on the same device stays out of the club's list.
  db->execute(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ('o2', 'O2', ?, ?)"),
              {clock.nowUtc().toStorageText(), clock.nowUtc().toStorageText()});
  db->execute(QStringLiteral("UPDATE club_challenge_duels SET organization_id = 'o2' WHERE id = ?"), {one});
  auto ours = repo.watchAllDuels(kOrg);
  ASSERT_EQ(ours->current().size(), 1u);
  EXPECT_EQ(ours->current()[0].id, two);
  // Watching by challenge does not filter by club: the duel is still found after its move to o2.
  ASSERT_EQ(repo.watchDuels(plain)->current().size(), 1u);
  EXPECT_EQ(repo.watchDuels(plain)->current()[0].id, one);
}

// A second identical call takes the reaction back, so two calls leave no row. The emoji is part of
// what identifies a reaction: another one from the same player is added beside the first.
TEST_F(Duels, ReactionsToggle) {
  ToggleReactionArgs r{plain, QStringLiteral("🔥"), kOrg, a, b};
  repo.toggleReaction(r);
  repo.toggleReaction(r);
  EXPECT_EQ(count("club_challenge_reactions"), 0);
  repo.toggleReaction(r);
  r.emoji = QStringLiteral("👏");
  repo.toggleReaction(r);
  EXPECT_EQ(repo.watchReactions(plain)->current().size(), 2u);
  EXPECT_TRUE(repo.watchReactions(weighted)->current().empty());
}

TEST_F(Duels, ImagesAndTemplates) {
  const QString img = repo.addImage(plain, QStringLiteral("anBn"), kOrg, 2);
  // Saved without picture data and without a sort order, which then is 0. It therefore comes
  // before the image added first with order 2, showing that the list follows sortOrder and not
  // insertion.
  repo.addImage(plain, std::nullopt, kOrg);
  auto images = repo.watchImages(kOrg)->current();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].sortOrder, 0);
  EXPECT_EQ(images[1].data, QStringLiteral("anBn"));
  repo.removeImage(QStringLiteral("nope"));
  repo.removeImage(img);
  EXPECT_EQ(count("club_challenge_images"), 1);

  const QString t1 = repo.saveTemplate(QStringLiteral("{}"), QStringLiteral("Zwei"), kOrg);
  // Names need not be unique: the second save adds a row of its own, and deleting t1 later leaves
  // its namesake. The list is sorted by name, so Eins comes first though saved last.
  repo.saveTemplate(QStringLiteral("{}"), QStringLiteral("Zwei"), kOrg);
  repo.saveTemplate(QStringLiteral("{}"), QStringLiteral("Eins"), kOrg);
  const auto templates = repo.watchTemplates(kOrg)->current();
  ASSERT_EQ(templates.size(), 3u);
  EXPECT_EQ(templates[0].name, QStringLiteral("Eins"));
  EXPECT_EQ(templates[0].createdAt, templates[0].updatedAt);
  repo.deleteTemplate(t1);
  EXPECT_EQ(count("club_challenge_templates"), 2);
}

// The seeding draws at random, so the row count is checked as a range. Four rounds for one player
// must stay within nine rows, which rules out piling up new ones on each call.
TEST_F(Duels, SampleArtifactsLeaveHeldOnesAlone) {
  db::ClubChallengeArtifactsCompanion held;
  held.id = QStringLiteral("held");
  held.playerId = a;
  held.artifactKey = QStringLiteral("kompass_des_legers");
  // Far from the fixture clock, so a seeding run that rewrote this row with the current time would
  // show in earnedAt.
  held.earnedAt = Timestamp::utc(0);
  held.createdAt = Timestamp::utc(0);
  for (int i = 0; i < 4; ++i) {
    repo.seedRandomArtifacts(plain, kOrg, a);
  }
  const auto rows = db->selectRows<db::ClubChallengeArtifact>(QStringLiteral("player_id = ?"), {a});
  EXPECT_GE(rows.size(), 3u);
  EXPECT_LE(rows.size(), 9u);
  // Clears the seeded rows first, so that the held artifact cannot meet one with the same key.
  db->execute(QStringLiteral("DELETE FROM club_challenge_artifacts"));
  db->insert(held);
  repo.seedRandomArtifacts(plain, kOrg, a);
  const auto after = db->selectRows<db::ClubChallengeArtifact>();
  EXPECT_GE(after.size(), 3u);
  EXPECT_EQ(db->byId<db::ClubChallengeArtifact>(QStringLiteral("held"))->earnedAt, Timestamp::utc(0));
}

struct Friends : ClubFixture {
  QString a = addPlayer(QStringLiteral("A")), b = addPlayer(QStringLiteral("B"));
  FriendsRepository friends{*db, &clock};
  std::vector<db::PlayerFriend> links() { return db->selectRows<db::PlayerFriend>(); }
};

namespace {

// Builds a link in memory only, with no id or times, for the queries that work on a plain list.
db::PlayerFriend link(const char* from, const char* to, int64_t status) {
  db::PlayerFriend l;
  l.requesterId = QString::fromUtf8(from);
  l.addresseeId = QString::fromUtf8(to);
  l.status = status;
  return l;
}

}  // namespace

// A pair of players shares one row through every step. The addressee is the first argument of
// sendRequest and the asking player the last, so when b asks back, the row keeps its id but b
// becomes the requester and a the one who may answer.
TEST_F(Friends, RequestsTurnAndAnswer) {
  const QString id = friends.sendRequest(b, kOrg, a);
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(friends.sendRequest(a, kOrg, b), id);  // asked back before answering
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(links()[0].requesterId, b);
  EXPECT_EQ(links()[0].addresseeId, a);
  EXPECT_EQ(links()[0].status, db::FriendStatus::pending);

  EXPECT_THROW(friends.respond(id, true, b), StateError);  // his own request
  friends.respond(id, false, a);
  clock.advanceSeconds(30);
  // Asking again after a refusal reopens the same row as pending and stamps it with the advanced
  // clock.
  EXPECT_EQ(friends.sendRequest(a, kOrg, b), id);
  EXPECT_EQ(links()[0].status, db::FriendStatus::pending);
  EXPECT_EQ(links()[0].updatedAt, clock.nowUtc());
  friends.respond(id, true, a);
  const auto accepted = links()[0];
  clock.advanceSeconds(30);
  // Once accepted, a further request only returns the id. The clock has moved on, so comparing the
  // whole row also catches a needless new timestamp.
  EXPECT_EQ(friends.sendRequest(b, kOrg, a), id);
  EXPECT_EQ(links()[0], accepted);
  try {
    friends.respond(id, false, a);
    ADD_FAILURE();
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("friend_request_not_pending"));
  }
  try {
    friends.sendRequest(a, kOrg, a);
    ADD_FAILURE();
  } catch (const ArgumentError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Cannot befriend yourself"));
  }
  // An unknown id is ignored, unlike an answer to a settled request, which throws.
  friends.respond(QStringLiteral("nope"), true, a);
  friends.remove(id);
  EXPECT_TRUE(friends.watchFriends()->current().empty());
}

TEST_F(Friends, TheClubsWatchLeavesOutOtherOrganisations) {
  db->execute(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ('o2', 'O2', ?, ?)"),
              {clock.nowUtc().toStorageText(), clock.nowUtc().toStorageText()});
  friends.sendRequest(b, QStringLiteral("o2"), a);
  const QString carl = addPlayer(QStringLiteral("C"));
  friends.sendRequest(carl, kOrg, a);
  // Without an organisation the watch returns the links of both clubs.
  EXPECT_EQ(friends.watchFriends()->current().size(), 2u);
  const auto ours = friends.watchFriends(kOrg)->current();
  ASSERT_EQ(ours.size(), 1u);
  EXPECT_EQ(ours[0].addresseeId, carl);
  EXPECT_EQ(friends.watchFriends(QStringLiteral("o2"))->current().size(), 1u);
}

TEST(FriendQueries, AnswersOverAList) {
  // B and A are linked twice, once in each direction, yet B may appear only once among A's
  // friends. The link between B and C does not involve A and must be left out, and the two links
  // with status 0 are the open requests: E asks A, A asks D.
  const std::vector<db::PlayerFriend> l = {link("A", "B", 1), link("C", "A", 1), link("A", "D", 0),
                                           link("B", "C", 1), link("E", "A", 0), link("B", "A", 1)};
  EXPECT_EQ(FriendQueries::acceptedFriendIds(l, "A"), (QStringList{"B", "C"}));
  EXPECT_EQ(FriendQueries::incomingRequests(l, "A").size(), 1u);
  EXPECT_EQ(FriendQueries::incomingRequests(l, "A")[0].requesterId, QStringLiteral("E"));
  EXPECT_EQ(FriendQueries::outgoingRequests(l, "A")[0].addresseeId, QStringLiteral("D"));
  const std::vector<db::PlayerFriend> declined = {link("X", "Y", 0), link("B", "A", 2)};
  // Direction does not matter, so asking for A and B finds the link from B to A, even a declined
  // one. Sharing one player is not enough: X to Y is no match for A and Y.
  EXPECT_EQ(FriendQueries::linkBetween(declined, "A", "B")->status, 2);
  EXPECT_EQ(FriendQueries::linkBetween(declined, "A", "Y"), std::nullopt);
}
