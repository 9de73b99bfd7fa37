// The "notify-challenge" function against the local gateway and PostgreSQL:
// only the two players of a challenge may ask for its mail, the request is
// recorded once, and another club's challenge is refused.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/repositories/challenges_repository.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::test;
using kx::backend::BackendCallback;
using kx::backend::BackendResponse;

namespace {

QString challengeBetween(const QString& org, const QString& challenger, const QString& opponent, int status) {
  const QString id = newId();
  const QString tournament = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Pyramide', now(), 2, 0, now(), now())"),
                    {tournament, org});
  LocalBackend::sql(QStringLiteral("INSERT INTO challenges (id, organization_id, tournament_id, challenger_id, "
                                   "opponent_id, status, created_at, updated_at) "
                                   "VALUES ($1, $2, $3, $4, $5, $6::bigint, now(), now())"),
                    {id, org, tournament, challenger, opponent, QString::number(status)});
  return id;
}

BackendResponse notify(Account& a, const QString& challengeId, const QString& claimedOpponent = {}) {
  db::Challenge c;
  c.id = challengeId;
  c.tournamentId = QStringLiteral("ignored");
  c.challengerId = QStringLiteral("ignored");
  c.opponentId = claimedOpponent.isEmpty() ? QStringLiteral("ignored") : claimedOpponent;
  c.status = 0;
  const Json body = ChallengesRepository::notificationBody(c);
  return await([&](BackendCallback cb) { a.client->invokeFunction(QStringLiteral("notify-challenge"), body, cb); });
}

int requests(const QString& challengeId) {
  return LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM challenge_mail_requests WHERE challenge_id = $1"),
                                {challengeId})
      .toInt();
}

}  // namespace

TEST(NotifyChallenge, OnlyItsPlayersAskAndTheRequestIsRecorded) {
  const QString org = makeOrg(QStringLiteral("Notify A"));
  const QString other = makeOrg(QStringLiteral("Notify B"));
  Account challenger = signUp(QStringLiteral("nch")), opponent = signUp(QStringLiteral("nop")),
          bystander = signUp(QStringLiteral("nby")), foreign = signUp(QStringLiteral("nfo"));
  addUserRow(challenger, org, 0, true);
  addUserRow(opponent, org, 0, true);
  addUserRow(bystander, org, 1, true);
  addUserRow(foreign, other, 1, true);
  const QString id = challengeBetween(org, challenger.playerId, opponent.playerId, 1);

  const auto ok = notify(challenger, id);
  ASSERT_TRUE(ok.ok()) << ok.body.toStdString();
  EXPECT_EQ(ok.json(), Json("queued"));
  EXPECT_EQ(requests(id), 1);
  // The accepted challenge's mail goes to the challenger, whatever the body claims.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT recipient_player_id FROM challenge_mail_requests WHERE "
                                                  "challenge_id = $1"),
                                   {id}),
            challenger.playerId);

  // Not a player of it (an admin of the club neither), and another club's member.
  EXPECT_FALSE(notify(bystander, id, bystander.playerId).ok());
  EXPECT_FALSE(notify(foreign, id).ok());
  EXPECT_EQ(requests(id), 1);
  // The body's id is all that counts: a made-up id finds nothing.
  EXPECT_FALSE(notify(opponent, newId()).ok());
}
