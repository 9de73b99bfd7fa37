// The backend as an attacker and a careless client meet it: the mended
// breaches stay refused, hostile input gets a clear 4xx while the gateway
// keeps serving, sessions end when they should, and the gateway's other
// safe forms (errors, stored objects, procedures, start-up) hold.
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QWebSocket>
#include <cstdio>
#include <gtest/gtest.h>
#include <signal.h>

#include "../../backend/gateway/login_throttle.h"
#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/realtime_client.h"
#include "support/event_loop.h"

using namespace kx::backend;
using kx::Json;
using namespace kx::test;

namespace {

// Sends requests to the local gateway, through signed-in clients as well as with handmade tokens
// and socket frames, and compares the answers with what direct SQL finds in the tables. Small
// helpers wait for asynchronous answers and take tokens apart or sign new ones. Gateway and
// cluster are shared between the tests, so one that changes roles, holds a transaction open or
// kills the gateway restores the state before it ends. Where a socket must stay silent, a later
// message in the same ordered stream proves that the earlier one would have arrived. The login
// throttle is also tested as a plain object, without a server or real waiting.
QByteArray b64(const QByteArray& data) {
  return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A token signed with the cluster's own secret.
QByteArray signedToken(const Json& claims) {
  QFile f(LocalBackend::stateDir() + QStringLiteral("/jwt_secret"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  // Whitespace around the secret, such as a final line end, would become part of the key and
  // change each signature.
  const QByteArray secret = f.readAll().trimmed();
  // The signature covers exactly these bytes, header and payload in unpadded base64url joined by a
  // dot, so input is built once and used for both the hash and the token.
  const QByteArray input = b64(R"({"alg":"HS256","typ":"JWT"})") + '.' + b64(QByteArray::fromStdString(claims.dump()));
  return input + '.' + b64(QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256));
}

// Decodes the middle of the token's three dot-separated parts without checking the signature.
// Tests change one claim of a genuine token and sign it again, so the changed claim is the only
// thing that can cause a refusal.
Json claimsOf(const QString& token) {
  const QByteArray payload =
      QByteArray::fromBase64(token.split(QLatin1Char('.')).value(1).toLatin1(), QByteArray::Base64UrlEncoding);
  return Json::parse(payload.toStdString());
}

// A raw request with an explicit bearer token.
BackendResponse withToken(const QByteArray& token, const QByteArray& method, const QString& path,
                          const QByteArray& query = {}, const QByteArray& body = {}) {
  // A new client has no session of its own, so the bearer token in the header is the only identity
  // the request carries.
  BackendClient raw(LocalBackend::config());
  return await([&](BackendCallback cb) {
    raw.request(method, path, query, body, {{"Authorization", "Bearer " + token}}, BackendClient::ErrorShape::Rest, cb,
                true);
  });
}

// Needs a signed-in account, since the session is dereferenced. The token comes back as a copy, so
// a test can go on presenting it after the account has signed out or been deleted.
QString accessToken(Account& a) { return a.client->auth().session()->accessToken; }

// Answers how long a plain read by `a` takes, in milliseconds.
qint64 readLatency(Account& a) {
  QElapsedTimer t;
  t.start();
  auto r = await([&](BackendCallback cb) {
    a.client->from(QStringLiteral("players")).select(QStringLiteral("id")).limit(1).get(cb);
  });
  // Callers that ignore the time still use this as a check that the gateway answers another client
  // correctly.
  EXPECT_TRUE(r.ok()) << (r.error ? r.error->message().toStdString() : "");
  return t.elapsed();
}

// Gives valid JSON whose only peculiarity is its depth: nested(2) is "[[]]". A depth of 100000
// takes just 200,000 bytes, so a refusal concerns the nesting and not the size.
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

}  // namespace

// ---- the three breaches -----------------------------------------------------------

TEST(BackendBreaches, InvitationsAreMadeOnlyByTheProcedureAndNeverGrantMoreThanTheInviter) {
  TwoClubs clubs;
  Account attacker = signUp(QStringLiteral("attacker"));
  // The invited account belongs to no club and has role 0, the state that the checks further down
  // expect to find unchanged.
  addUserRow(attacker, std::nullopt, 0);
  const std::string token = newId().toStdString();
  // The row is complete and names the club's real admin as the inviter; what he may not grant is
  // invited_role 3.
  Json forged = {{"id", newId().toStdString()},
                 {"organization_id", clubs.orgA.toStdString()},
                 {"invited_email", attacker.email.toStdString()},
                 {"invited_role", 3},
                 {"invited_by_user_id", clubs.adminA.rowId.toStdString()},
                 {"token", token},
                 {"expires_at", "2030-01-01T00:00:00Z"},
                 {"created_at", "2026-01-01T00:00:00Z"},
                 {"updated_at", "2026-01-01T00:00:00Z"}};
  // The admin himself sends the row, so being a member of the right club with an admin's role is
  // not enough to write this table. 42501 is PostgreSQL's code for insufficient privilege.
  auto insert = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("organization_invitations")).insert(forged, cb);
  });
  ASSERT_TRUE(insert.error);
  EXPECT_EQ(insert.error->code(), QStringLiteral("42501"));
  // An upsert is a statement of its own with a conflict clause, so its refusal does not follow
  // from that of the insert and is checked separately.
  auto upsert = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("organization_invitations")).upsert(forged, cb);
  });
  ASSERT_TRUE(upsert.error);
  EXPECT_EQ(upsert.error->code(), QStringLiteral("42501"));

  // A proper invitation cannot be raised afterwards.
  auto created = rpc(clubs.adminA, QStringLiteral("create_invitation"),
                     Json{{"p_email", attacker.email.toStdString()}, {"p_role", 0}});
  ASSERT_TRUE(created.ok());
  // The procedure answers with a bare JSON string, the token of the new invitation.
  const QString real = QString::fromStdString(created.json().get<std::string>());
  auto raise = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("organization_invitations"))
        .eq(QStringLiteral("token"), real)
        .update(Json{{"invited_role", 3}}, cb);
  });
  ASSERT_TRUE(raise.error);
  EXPECT_EQ(raise.error->code(), QStringLiteral("42501"));
  // Read past the gateway, so this shows the stored role itself and not just that the update was
  // answered with an error.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT invited_role FROM organization_invitations WHERE token = $1"),
                                   {real}),
            QStringLiteral("0"));

  // Even a row that got in some other way never grants superadmin unless a
  // superadmin invited.
  LocalBackend::sql(
      QStringLiteral(
          "INSERT INTO organization_invitations SELECT * FROM json_populate_record(NULL::organization_invitations, $1::json)"),
      {QString::fromStdString(forged.dump())});
  EXPECT_EQ(rpc(attacker, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", token}}).error->message(),
            QStringLiteral("not_authorized"));
  // Joins the role and the club, with '-' standing for no club: "0-" means that the refused
  // invitation gave neither.
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT role::text || coalesce(organization_id, '-') FROM users WHERE id = $1"),
                {attacker.rowId}),
            QStringLiteral("0-"));
  // The refusal above was about the forged row and not about the account: the same account gets in
  // with the genuine token and receives that invitation's role, 0.
  EXPECT_TRUE(rpc(attacker, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", real.toStdString()}}).ok());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE id = $1"), {attacker.rowId}),
            QStringLiteral("0"));
  // Admins still revoke invitations.
  auto revoke = await([&](BackendCallback cb) {
    // The forged row is still there, because it was never accepted, and serves as the invitation
    // to revoke.
    clubs.adminA.client->from(QStringLiteral("organization_invitations"))
        .eq(QStringLiteral("token"), QString::fromStdString(token))
        .remove(cb);
  });
  EXPECT_TRUE(revoke.ok());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM organization_invitations WHERE token = $1"),
                                   {QString::fromStdString(token)}),
            QStringLiteral("0"));
}

// An admin of the club leaves a superadmin's account alone; a superadmin may change it.
TEST(BackendBreaches, OnlyASuperadminChangesOrDeletesASuperadminsAccount) {
  TwoClubs clubs;
  Account boss = signUp(QStringLiteral("boss"));
  addUserRow(boss, clubs.orgA, 3);
  Account root = signUp(QStringLiteral("root"));
  // The second superadmin sits in the other club, so his change at the end of the test also
  // crosses the border between clubs.
  addUserRow(root, clubs.orgB, 3);
  // The target is fixed to the boss account; only the caller and the values vary.
  auto change = [&](Account& who, const Json& values) {
    return await([&](BackendCallback cb) {
      who.client->from(QStringLiteral("users")).eq(QStringLiteral("id"), boss.rowId).update(values, cb);
    });
  };
  // Each column is tried in a request of its own, so a refusal of one cannot hide that another
  // would have been let through.
  for (const Json& values : {Json{{"role", 1}}, Json{{"module_permissions", "{\"masterdata\":0}"}},
                             Json{{"player_id", clubs.memberA.rowId.toStdString()}}, Json{{"username", "gekapert"}}}) {
    auto r = change(clubs.adminA, values);
    ASSERT_TRUE(r.error) << values.dump();
    EXPECT_EQ(r.error->code(), QStringLiteral("42501")) << values.dump();
  }
  auto removed = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("users")).eq(QStringLiteral("id"), boss.rowId).remove(cb);
  });
  // Unlike the updates, the delete is answered without an error but matches no row. Only the query
  // that follows shows that the account still exists.
  EXPECT_TRUE(removed.ok());
  // One comparison covers three things: the row exists, the role is still 3 and the username is
  // still "u-" with the first twelve characters of the row id, not the one tried above.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT role::text || username FROM users WHERE id = $1"), {boss.rowId}),
      QStringLiteral("3u-") + boss.rowId.left(12));
  // The admin still changes the other members of his club.
  EXPECT_TRUE(await([&](BackendCallback cb) {
                clubs.adminA.client->from(QStringLiteral("users"))
                    .eq(QStringLiteral("id"), clubs.memberA.rowId)
                    .update(Json{{"role", 2}}, cb);
              }).ok());
  EXPECT_TRUE(change(root, Json{{"role", 1}}).ok());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE id = $1"), {boss.rowId}),
            QStringLiteral("1"));
}

TEST(BackendBreaches, AnotherClubCannotClearADeletionRecord) {
  TwoClubs clubs;
  Account adminB = signUp(QStringLiteral("adminb"));
  addUserRow(adminB, clubs.orgB, 1);
  const QString id = newId();
  // Both clubs send the same id and differ only in the organization, which makes them compete for
  // a single key.
  auto venue = [&](const QString& org) {
    return Json{{"id", id.toStdString()},
                {"organization_id", org.toStdString()},
                {"name", "Platz"},
                {"created_at", "2026-01-01T00:00:00Z"},
                {"updated_at", "2026-01-01T00:00:00Z"}};
  };
  ASSERT_TRUE(await([&](BackendCallback cb) {
                clubs.adminA.client->from(QStringLiteral("venues")).upsert(venue(clubs.orgA), cb);
              }).ok());
  // While A's row exists, B cannot take its id.
  auto taken =
      await([&](BackendCallback cb) { adminB.client->from(QStringLiteral("venues")).upsert(venue(clubs.orgB), cb); });
  ASSERT_TRUE(taken.error);
  // The upsert above must not turn into an update of A's row. The plain insert meets the same key
  // and answers with 409, conflict.
  auto takenInsert =
      await([&](BackendCallback cb) { adminB.client->from(QStringLiteral("venues")).insert(venue(clubs.orgB), cb); });
  ASSERT_TRUE(takenInsert.error);
  EXPECT_EQ(takenInsert.status, 409);

  ASSERT_TRUE(await([&](BackendCallback cb) {
                clubs.adminA.client->from(QStringLiteral("venues")).eq(QStringLiteral("id"), id).remove(cb);
              }).ok());
  // Counts by row and club together, so the deletion records of A and B for the same id can be
  // told apart.
  const QString tombstones =
      QStringLiteral("SELECT count(*) FROM sync_tombstones WHERE row_id = $1 AND organization_id = $2");
  ASSERT_EQ(LocalBackend::sqlValue(tombstones, {id, clubs.orgA}), QStringLiteral("1"));
  // B re-using the id keeps A's deletion, so A's other devices still delete it.
  ASSERT_TRUE(await([&](BackendCallback cb) {
                adminB.client->from(QStringLiteral("venues")).upsert(venue(clubs.orgB), cb);
              }).ok());
  EXPECT_EQ(LocalBackend::sqlValue(tombstones, {id, clubs.orgA}), QStringLiteral("1"));
  // Reads the record as a member of A would through the gateway, which adds to the SQL count that
  // the record is also visible to the club that needs it.
  auto feed = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("sync_tombstones")).eq(QStringLiteral("row_id"), id).get(cb);
  });
  EXPECT_EQ(feed.json().size(), 1u);
  // Its own club's row coming back still clears its own tombstone.
  ASSERT_TRUE(await([&](BackendCallback cb) {
                adminB.client->from(QStringLiteral("venues")).eq(QStringLiteral("id"), id).remove(cb);
              }).ok());
  // At this point each club has one record for the id. Once B's row returns, B's count must fall
  // to 0 while A's stays at 1.
  ASSERT_EQ(LocalBackend::sqlValue(tombstones, {id, clubs.orgB}), QStringLiteral("1"));
  ASSERT_TRUE(await([&](BackendCallback cb) {
                adminB.client->from(QStringLiteral("venues")).upsert(venue(clubs.orgB), cb);
              }).ok());
  EXPECT_EQ(LocalBackend::sqlValue(tombstones, {id, clubs.orgB}), QStringLiteral("0"));
  EXPECT_EQ(LocalBackend::sqlValue(tombstones, {id, clubs.orgA}), QStringLiteral("1"));
}

// ---- sessions and tokens ------------------------------------------------------------

TEST(BackendSessions, DeletedAccountsSignedOutTokensAndFutureTokensAreRefused) {
  TwoClubs clubs;
  // Taken before anything is deleted, and first shown to work, so that the later 401 for the same
  // token is the result of the deletion.
  const QByteArray memberToken = accessToken(clubs.memberA).toUtf8();
  EXPECT_TRUE(withToken(memberToken, "GET", QStringLiteral("/rest/v1/players")).ok());

  // Not valid before its nbf.
  Json early = claimsOf(QString::fromUtf8(memberToken));
  // Ten minutes ahead. The other claims and the signature are right, so only the start time can
  // cause the 401.
  early["nbf"] = QDateTime::currentSecsSinceEpoch() + 600;
  auto notYet = withToken(signedToken(early), "GET", QStringLiteral("/rest/v1/players"));
  EXPECT_EQ(notYet.status, 401);
  Json withoutSession = claimsOf(QString::fromUtf8(memberToken));
  // The token is correctly signed here too; a missing session_id alone is enough to refuse it.
  withoutSession.erase("session_id");
  EXPECT_EQ(withToken(signedToken(withoutSession), "GET", QStringLiteral("/rest/v1/players")).status, 401);

  // Signing out ends the session's access tokens at once.
  Account leaver = signUp(QStringLiteral("leaver"));
  addUserRow(leaver, clubs.orgA, 0);
  const QByteArray leaverToken = accessToken(leaver).toUtf8();
  // The outer optional tells whether the callback has run, the inner one holds its error. After a
  // successful sign-out the outer has a value and the inner is empty.
  std::optional<std::optional<BackendError>> out;
  leaver.client->auth().signOut([&](const std::optional<BackendError>& e) { out = e; });
  ASSERT_TRUE(waitUntil([&] { return out.has_value(); }, 10000));
  EXPECT_FALSE(out->has_value());
  EXPECT_EQ(withToken(leaverToken, "GET", QStringLiteral("/rest/v1/players")).status, 401);
  BackendClient raw(LocalBackend::config());
  // The same ended token is tried on the account endpoint, which answers with 403 where the table
  // endpoint answers with 401.
  auto user = await([&](BackendCallback cb) {
    raw.request("GET", QStringLiteral("/auth/v1/user"), {}, {}, {{"Authorization", "Bearer " + leaverToken}},
                BackendClient::ErrorShape::Auth, cb);
  });
  EXPECT_EQ(user.status, 403);

  // A deleted account's token reads nothing and its socket hears nothing.
  std::vector<Json> heard;
  RealtimeChannel* ch = clubs.memberA.client->realtime().channel(QStringLiteral("deleted"));
  ch->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("venues"),
                        [&](const Json& d) { heard.push_back(d); });
  ch->subscribe();
  // Changes are made only after the join has been confirmed; a venue added earlier might not be
  // reported at all.
  ASSERT_TRUE(waitUntil([&] { return ch->state() == RealtimeChannel::State::Joined; }, 10000));
  // The club's admin hears every venue: once he has heard one, the gateway
  // has handed it to every socket (one pass over them per change).
  std::vector<Json> adminHeard;
  RealtimeChannel* adminCh = clubs.adminA.client->realtime().channel(QStringLiteral("admin"));
  adminCh->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("venues"),
                             [&](const Json& d) { adminHeard.push_back(d); });
  adminCh->subscribe();
  ASSERT_TRUE(waitUntil([&] { return adminCh->state() == RealtimeChannel::State::Joined; }, 10000));
  auto addVenue = [&] {
    return await([&](BackendCallback cb) {
      clubs.adminA.client->from(QStringLiteral("venues"))
          .upsert(Json{{"id", newId().toStdString()},
                       {"organization_id", clubs.orgA.toStdString()},
                       {"name", "V"},
                       {"created_at", "2026-01-01T00:00:00Z"},
                       {"updated_at", "2026-01-01T00:00:00Z"}},
                  cb);
    });
  };
  ASSERT_TRUE(addVenue().ok());
  // The member's socket must hear a change while the account exists, otherwise its silence after
  // the deletion would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }, 2000));
  // Deleted directly in the database, so the client is not told: it keeps its token and its open
  // socket.
  LocalBackend::sql(QStringLiteral("DELETE FROM auth.users WHERE id = $1::uuid"), {clubs.memberA.uid});
  EXPECT_EQ(withToken(memberToken, "GET", QStringLiteral("/rest/v1/players")).status, 401);
  heard.clear();
  // Without this the venue from before the deletion would end the next wait at once.
  adminHeard.clear();
  ASSERT_TRUE(addVenue().ok());
  ASSERT_TRUE(waitUntil([&] { return !adminHeard.empty(); }));
  // A socket's frames come in order: the answer to a join sent now comes
  // after whatever the gateway sent it for the change.
  RealtimeChannel* after = clubs.memberA.client->realtime().channel(QStringLiteral("after"));
  after->subscribe();
  // Any outcome ends the wait, since a deleted account's join may well be refused. What counts is
  // that an answer has come.
  ASSERT_TRUE(waitUntil([&] { return after->state() != RealtimeChannel::State::Joining; }));
  EXPECT_TRUE(heard.empty()) << "a deleted account's socket still receives";
}

// Speaks the socket's protocol by hand over a plain QWebSocket, which lets the test place a
// malformed token between other frames and see each reply. A second, ordinary client of the club's
// admin serves as the sign that a change has been passed on.
TEST(BackendSessions, ASocketGivenABadTokenLosesItsIdentity) {
  TwoClubs clubs;
  QWebSocket socket;
  QUrl url(LocalBackend::url());
  url.setScheme(QStringLiteral("ws"));
  url.setPath(QStringLiteral("/realtime/v1/websocket"));
  url.setQuery(QStringLiteral("apikey=") + LocalBackend::publishableKey() + QStringLiteral("&vsn=1.0.0"));
  std::vector<Json> messages;
  QObject::connect(&socket, &QWebSocket::textMessageReceived,
                   [&](const QString& t) { messages.push_back(Json::parse(t.toStdString())); });
  socket.open(url);
  ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000));
  auto send = [&](const Json& m) { socket.sendTextMessage(QString::fromStdString(m.dump())); };
  // The join carries the member's token and asks for every change to venues, so the socket starts
  // out with a valid identity.
  send({{"topic", "realtime:x"},
        {"event", "phx_join"},
        {"ref", "1"},
        {"payload",
         {{"access_token", accessToken(clubs.memberA).toStdString()},
          {"config",
           {{"postgres_changes", Json::array({{{"event", "*"}, {"schema", "public"}, {"table", "venues"}}})}}}}}});
  ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }, 5000));
  // The club's admin hears every venue: once he has heard one, the gateway
  // has handed it to every socket (one pass over them per change).
  int adminHeard = 0;
  RealtimeChannel* adminCh = clubs.adminA.client->realtime().channel(QStringLiteral("admin"));
  adminCh->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("venues"),
                             [&](const Json&) { ++adminHeard; });
  adminCh->subscribe();
  ASSERT_TRUE(waitUntil([&] { return adminCh->state() == RealtimeChannel::State::Joined; }, 10000));
  // Counts just the reported changes; replies to joins and heartbeats land in the same vector.
  auto changes = [&] {
    return std::count_if(messages.begin(), messages.end(),
                         [](const Json& m) { return m.value("event", "") == "postgres_changes"; });
  };
  auto addVenue = [&] {
    LocalBackend::sql(
        QStringLiteral("INSERT INTO venues (id, organization_id, name, created_at) VALUES ($1, $2, 'V', now())"),
        {newId(), clubs.orgA});
  };
  addVenue();
  // Shows that the socket hears changes under its good token. The count of 1 is also the figure
  // that must not grow later.
  ASSERT_TRUE(waitUntil([&] { return changes() == 1; }, 2000));
  send({{"topic", "realtime:x"},
        {"event", "access_token"},
        {"ref", "2"},
        {"payload", {{"access_token", "not.a.token"}}}});
  // The socket's messages are handled in order: once the heartbeat after the
  // token is answered, the token has been read.
  send({{"topic", "phoenix"}, {"event", "heartbeat"}, {"ref", "2b"}, {"payload", Json::object()}});
  ASSERT_TRUE(waitUntil([&] {
    // The null default lets frames without a ref compare as unequal.
    return std::any_of(messages.begin(), messages.end(), [](const Json& m) { return m.value("ref", Json()) == "2b"; });
  }));
  // Noted before the venue is added, so the wait ends on this change and not on the earlier one.
  const int adminBefore = adminHeard;
  addVenue();
  ASSERT_TRUE(waitUntil([&] { return adminHeard > adminBefore; }));
  // Its frames come in order: the heartbeat's answer after the change's.
  send({{"topic", "phoenix"}, {"event", "heartbeat"}, {"ref", "2c"}, {"payload", Json::object()}});
  ASSERT_TRUE(waitUntil([&] {
    return std::any_of(messages.begin(), messages.end(), [](const Json& m) { return m.value("ref", Json()) == "2c"; });
  }));
  EXPECT_EQ(changes(), 1) << "the socket kept its earlier identity";
  // A payload nested without bound is dropped; the socket and the gateway go on.
  socket.sendTextMessage(
      QString::fromLatin1("{\"topic\":\"realtime:x\",\"event\":\"heartbeat\",\"payload\":" + nested(100000) + "}"));
  send({{"topic", "phoenix"}, {"event", "heartbeat"}, {"ref", "3"}, {"payload", Json::object()}});
  // A heartbeat answered after the nested frame shows that the connection outlived it.
  EXPECT_TRUE(waitUntil([&] { return messages.back().value("ref", Json()) == "3"; }, 3000));
  readLatency(clubs.memberA);  // answered, and right
}

TEST(BackendSessions, RepeatedWrongPasswordsAreSlowedPerAccount) {
  Account target = signUp(QStringLiteral("target"));
  Account bystander = signUp(QStringLiteral("bystander"));
  BackendClient client(LocalBackend::config());
  // Gives the time an attempt took and whether it led to a session. The wait is part of the answer
  // time, so the throttle can be observed from outside.
  auto attempt = [&](const QString& email, const QString& password) {
    QElapsedTimer t;
    t.start();
    auto r = awaitSession([&](SessionCallback cb) { client.auth().signInWithPassword(email, password, cb); });
    return std::make_pair(t.elapsed(), r.session.has_value());
  };
  std::vector<qint64> times;
  for (int i = 0; i < 8; ++i) {
    auto [ms, ok] = attempt(target.email, QStringLiteral("falsch-%1").arg(i));
    EXPECT_FALSE(ok);
    times.push_back(ms);
  }
  // Five free failures; then each attempt waits 250 ms, 500 ms, 1 s, ...
  // (which attempts wait at all is LoginThrottle.DecidesWhoWaits's to show).
  EXPECT_GE(times[6], 240);
  EXPECT_GE(times[7], 490);
  // Others still get in meanwhile.
  EXPECT_TRUE(attempt(bystander.email, kPassword).second);
  // The right password still works, after the wait.
  auto right = attempt(target.email, kPassword);
  EXPECT_TRUE(right.second);
  // Eight failures have gone before, so even the right password waits about 1 s: the delay comes
  // before the answer whatever the password.
  EXPECT_GE(right.first, 990);
  EXPECT_TRUE(attempt(target.email, kPassword).second);
}

TEST(LoginThrottle, DecidesWhoWaits) {
  kxgw::LoginThrottle throttle;
  const QString here = QStringLiteral("10.0.0.1"), there = QStringLiteral("10.0.0.2");
  std::vector<qint64> waits;
  for (int i = 0; i < 9; ++i) {
    // The delay is asked before the failure is recorded, so waits[i] belongs to an attempt with i
    // failures behind it: waits[5] is still 0 and waits[6] is 250. The two calls spell the address
    // differently, in case and with a trailing space, and must still count as one account.
    waits.push_back(throttle.delayMs(QStringLiteral("Target@Club.test"), here));
    throttle.failed(QStringLiteral("target@club.test "), here);
  }
  // Five free failures, then doubling from 250 ms (the account's spelling aside).
  EXPECT_EQ(waits, (std::vector<qint64>{0, 0, 0, 0, 0, 0, 250, 500, 1000}));
  // Another account from the same address does not wait: nine failures there are too few to slow
  // the address as a whole.
  EXPECT_EQ(throttle.delayMs(QStringLiteral("bystander@club.test"), here), 0);
  // Nine failures give 250 ms doubled three times, 2000 ms. The attempt comes from another
  // address, so the count follows the account.
  EXPECT_EQ(throttle.delayMs(QStringLiteral("target@club.test"), there), 2000);
  // Getting in starts the account afresh.
  throttle.succeeded(QStringLiteral("target@club.test"));
  EXPECT_EQ(throttle.delayMs(QStringLiteral("target@club.test"), here), 0);
  // The cap, and an address that tried many accounts.
  kxgw::LoginThrottle capped({.maxDelayMs = 8000});
  // Uncapped doubling would reach 250 ms times 2 to the 14th after 20 failures, more than an hour;
  // the limit of 8000 ms holds instead.
  for (int i = 0; i < 20; ++i) capped.failed(QStringLiteral("a@club.test"), here);
  EXPECT_EQ(capped.delayMs(QStringLiteral("a@club.test"), there), 8000);
  // Each account fails only once, so none is slowed on its own. Only the number of failures from
  // this address grows, and 50 of them are still free.
  for (int i = 0; i < 50; ++i) capped.failed(QStringLiteral("u%1@club.test").arg(i), there);
  EXPECT_EQ(capped.delayMs(QStringLiteral("new@club.test"), there), 0);
  capped.failed(QStringLiteral("u50@club.test"), there);
  // The 51st failure starts the address's own delay, which then meets an account that has never
  // failed.
  EXPECT_EQ(capped.delayMs(QStringLiteral("new@club.test"), there), 250);
}

// ---- hostile input ---------------------------------------------------------------------

TEST(BackendHostileInput, ClearRefusalsWhileTheGatewayKeepsServing) {
  TwoClubs clubs;
  // The hostile requests come from a member of one club and the reads from a member of the other,
  // each over a client of its own.
  Account& attacker = clubs.memberB;
  const QByteArray huge(50 * 1024 * 1024, 'a');
  const QByteArray deep = nested(100000);
  struct Case {
    const char* what;
    QByteArray method;
    QString path;
    QByteArray query, body, contentType;
    int status;
  };
  const QByteArray name = R"({"id":"x","organization_id":"o","first_name":)";
  const std::vector<Case> cases = {
      {"insert nested", "POST", "/rest/v1/players", {}, deep, {}, 400},
      {"update nested", "PATCH", "/rest/v1/players", "id=eq.x", R"({"notes":)" + deep + "}", {}, 400},
      {"rpc nested", "POST", "/rest/v1/rpc/has_admin_user", {}, R"({"p":)" + deep + "}", {}, 400},
      {"sign-up metadata nested",
       "POST",
       "/auth/v1/signup",
       {},
       R"({"email":"deep@club.test","password":"pw-123456","data":)" + deep + "}",
       {},
       400},
      {"storage delete nested",
       "DELETE",
       "/storage/v1/object/player-photos",
       {},
       R"({"prefixes":)" + deep + "}",
       {},
       400},
      {"insert 50 MB", "POST", "/rest/v1/players", {}, "[\"" + huge + "\"]", {}, 413},
      {"rpc 50 MB", "POST", "/rest/v1/rpc/has_admin_user", {}, "{\"p\":\"" + huge + "\"}", {}, 413},
      {"sign-up 50 MB", "POST", "/auth/v1/signup", {}, "{\"email\":\"" + huge + "\"}", {}, 413},
      {"upload 50 MB",
       "POST",
       "/storage/v1/object/player-photos/" + clubs.orgB + "/players/big.jpg",
       {},
       huge,
       "image/jpeg",
       413},
      {"NUL in a text", "POST", "/rest/v1/players", {}, name + R"("a\u0000b","last_name":"L"})", {}, 400},
      {"NUL in a filter", "GET", "/rest/v1/players", "first_name=eq.a%00b", {}, {}, 400},
      {"NUL in a procedure argument",
       "POST",
       "/rest/v1/rpc/join_organization_by_code",
       {},
       R"({"p_code":"A\u0000B"})",
       {},
       400},
      {"NUL in a password",
       "POST",
       "/auth/v1/token",
       "grant_type=password",
       R"({"email":"a@club.test","password":"pw\u0000x"})",
       {},
       400},
      {"invalid UTF-8 in a text", "POST", "/rest/v1/players", {}, name + "\"\xff\xfe\"}", {}, 400},
      {"invalid UTF-8 in a filter", "GET", "/rest/v1/players", "first_name=eq.%FF%FE", {}, {}, 400},
  };
  // Serving means answering, rightly: how fast is the benchmark's figure
  // (a loaded machine would read as a gateway that stopped serving).
  qint64 worstWhileHostile = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<BackendResponse> hostile;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Only the upload case names a type; the others go out without an extra header.
    if (!c.contentType.isEmpty()) headers.append({"Content-Type", c.contentType});
    // The three groups of endpoints report errors in different forms, so the client is told by the
    // path which one to read.
    attacker.client->request(c.method, c.path, c.query, c.body, headers,
                             c.path.startsWith(QLatin1String("/auth"))      ? BackendClient::ErrorShape::Auth
                             : c.path.startsWith(QLatin1String("/storage")) ? BackendClient::ErrorShape::Storage
                                                                            : BackendClient::ErrorShape::Rest,
                             [&](const BackendResponse& r) { hostile = r; });
    // Another client keeps being answered while the hostile request is on
    // its way (a 50 MB body takes a while to arrive), and after it.
    qint64 worst = 0;
    int reads = 0;
    // At least one read is made even if the refusal comes at once. After 1000 reads the loop gives
    // up and leaves the rest to the wait below.
    do worst = std::max(worst, readLatency(clubs.memberA));
    while (!hostile && ++reads < 1000);
    ASSERT_TRUE(waitUntil([&] { return hostile.has_value(); }, 60000));
    EXPECT_EQ(hostile->status, c.status) << hostile->body.left(300).toStdString();
    // Reads after the refusal show that the request did not leave the gateway damaged in some
    // delayed way.
    for (int i = 0; i < 3; ++i) readLatency(clubs.memberA);
    worstWhileHostile = std::max(worstWhileHostile, worst);
  }
  // Printed for information only; no expectation depends on it.
  std::printf("[ hostile ] slowest answer to another client while a hostile request was under way: %lld ms\n",
              static_cast<long long>(worstWhileHostile));
  // The sign-up with nested metadata had a usable address and password, so it is the case that
  // could have left an account behind despite its 400.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users WHERE email = 'deep@club.test'")),
            QStringLiteral("0"));
}

// ---- what the gateway hands out ---------------------------------------------------------

TEST(BackendGateway, ErrorsKeepCodeAndMessageButNoRowValues) {
  TwoClubs clubs;
  // Starting from a real row fills the columns as the table requires. Id, username and account
  // link are then replaced, so the values still equal to the member's are what cause the
  // duplicate.
  Json row =
      Json::parse(LocalBackend::sqlValue(QStringLiteral("SELECT row_to_json(u)::text FROM users u WHERE id = $1"),
                                         {clubs.memberA.rowId})
                      .toStdString());
  row["id"] = newId().toStdString();
  row["username"] = ("dup-" + newId().left(8)).toStdString();
  row["supabase_user_id"] = nullptr;
  auto dup = await([&](BackendCallback cb) { clubs.adminA.client->from(QStringLiteral("users")).insert(row, cb); });
  ASSERT_TRUE(dup.error);
  // 23505 is PostgreSQL's unique violation. The database names the conflicting values in the
  // detail of this error, which is why details must be null and the body must not contain the
  // member's address.
  EXPECT_EQ(dup.error->code(), QStringLiteral("23505"));
  EXPECT_FALSE(dup.error->message().isEmpty());
  EXPECT_TRUE(dup.json()["details"].is_null());
  EXPECT_TRUE(dup.json()["hint"].is_null());
  EXPECT_FALSE(dup.body.contains(clubs.memberA.email.toUtf8()));
}

// The stored content is the same script in each case and only the recorded type differs. That
// shows that the type decides: the two picture types are passed on as they are, the others become
// a neutral binary type offered as a download.
TEST(BackendGateway, StoredObjectsAreServedAsPicturesOrDownloadsOnly) {
  TwoClubs clubs;
  struct Case {
    const char* uploaded;
    const char* served;
    bool attachment;
  };
  const std::vector<Case> cases = {{"image/png", "image/png", false},
                                   {"image/jpeg", "image/jpeg", false},
                                   {"text/html", "application/octet-stream", true},
                                   {"image/svg+xml", "application/octet-stream", true},
                                   {"application/javascript", "application/octet-stream", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uploaded);
    // Stored before uploads had to be photos.
    const QString path = clubs.orgA + QStringLiteral("/players/") + newId() + QStringLiteral(".bin");
    // Written straight into the table, past the checks that an upload goes through.
    LocalBackend::sql(QStringLiteral("INSERT INTO storage.objects (bucket_id, name, content, content_type) "
                                     "VALUES ('player-photos', $1, '<script>alert(1)</script>'::bytea, $2)"),
                      {path, QString::fromLatin1(c.uploaded)});
    auto down =
        await([&](BackendCallback cb) { clubs.memberA.client->download(QStringLiteral("player-photos"), path, cb); });
    ASSERT_TRUE(down.ok());
    QMap<QByteArray, QByteArray> h;
    // HTTP header names ignore case, so they are lowered before the lookups.
    for (const auto& [k, v] : down.headers) h.insert(k.toLower(), v);
    EXPECT_EQ(h.value("content-type"), QByteArray(c.served));
    // Needed for the picture types above all: the browser must not look into the content, find
    // markup and treat it as a page.
    EXPECT_EQ(h.value("x-content-type-options"), QByteArray("nosniff"));
    // Only the beginning is compared, because a file name may follow the word. For pictures the
    // header must be absent or say something else.
    EXPECT_EQ(h.value("content-disposition").startsWith("attachment"), c.attachment);
  }
}

// Covers internal helpers, trigger functions and functions of pgcrypto. Each gets 404 with
// PGRST202, PostgREST's code for a function that was not found, and not a message about
// permissions.
TEST(BackendGateway, OnlyTheApplicationsProceduresAreCallable) {
  TwoClubs clubs;
  for (const char* name :
       {"kx_current_org", "kx_module_level", "kx_attach_sync_table", "kx_attach_sync_table_rules", "kx_caller_context",
        "kx_touch_updated_at", "gen_salt", "crypt", "gen_random_bytes", "kx_role_guard"}) {
    SCOPED_TRACE(name);
    auto r = rpc(clubs.memberA, QString::fromLatin1(name), Json::object());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error->code(), QStringLiteral("PGRST202"));
  }
  // The counterpart: the same member can call a procedure meant for the application, so the 404s
  // are not a general refusal.
  EXPECT_TRUE(rpc(clubs.memberA, QStringLiteral("has_admin_user")).ok());
  // pgcrypto is outside the exposed schema.
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                               "WHERE e.extname = 'pgcrypto'")),
            QStringLiteral("extensions"));
}

TEST(BackendGateway, UnknownTableNamesAreNotKept) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer holds freed memory back for a while: the gateway's size tells nothing";
#endif
  TwoClubs clubs;
  // Reads the gateway's resident memory in kB from Linux's /proc, where the line has the form
  // "VmRSS: 12345 kB".
  auto rss = [] {
    QFile f(QStringLiteral("/proc/%1/status").arg(LocalBackend::gatewayPid()));
    f.open(QIODevice::ReadOnly);
    for (const auto& line : f.readAll().split('\n'))
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0LL;
  };
  // Sends all n requests without waiting in between, then waits for all the answers. Each name
  // contains a new id, so anything remembered per name would grow with every request.
  auto burst = [&](int n) {
    int answered = 0;
    for (int i = 0; i < n; ++i)
      clubs.memberA.client->from(QStringLiteral("no_such_table_") + newId().remove(QLatin1Char('-')))
          .get([&](const BackendResponse& r) {
            EXPECT_EQ(r.status, 404);
            ++answered;
          });
    ASSERT_TRUE(waitUntil([&] { return answered == n; }, 60000));
  };
  burst(1000);  // warm-up: pool threads and connections
  const qint64 before = rss();
  burst(4000);
  // 8 MB over 4,000 names allows about 2 kB for each.
  EXPECT_LT(rss() - before, 8 * 1024) << "kB kept for 4,000 unknown names";
}

// One slow request holds no other, and a person's statement stops at his
// timeout, half the gateway's.
TEST(BackendGateway, ASlowRequestHoldsNoOtherAndStopsAtTheTimeout) {
  TwoClubs clubs;
  const QString venue = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO venues (id, organization_id, name, created_at) VALUES ($1, $2, 'V', now())"),
      {venue, clubs.orgA});
  // The fixture's SQL calls have to share one connection for this to work: the transaction opened
  // here holds the row's lock until the ROLLBACK further down.
  LocalBackend::sql(QStringLiteral("BEGIN"));
  LocalBackend::sql(QStringLiteral("UPDATE venues SET name = 'locked' WHERE id = $1"), {venue});
  std::optional<BackendResponse> slow;
  QElapsedTimer t;
  t.start();
  clubs.adminA.client->from(QStringLiteral("venues"))
      .eq(QStringLiteral("id"), venue)
      .update(Json{{"name", "waiting"}}, [&](const BackendResponse& r) { slow = r; });
  // The update waits on the row's lock; a read meanwhile is answered before it.
  ASSERT_TRUE(waitUntil([&] {
    return LocalBackend::sqlValue(QStringLiteral(
               "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'")) != QStringLiteral("0");
  }));
  readLatency(clubs.memberA);
  // Checked right after the read returns: the update must still be pending, so the read has
  // overtaken it.
  EXPECT_FALSE(slow.has_value()) << "the read waited for the slow request";
  ASSERT_TRUE(waitUntil([&] { return slow.has_value(); }, LocalBackend::kStatementTimeoutMs + 5000));
  // Only after the update has ended: an earlier rollback would free the row and let it succeed.
  // Without the rollback the last update of the test would wait for the lock as well.
  LocalBackend::sql(QStringLiteral("ROLLBACK"));
  // At least half the gateway's timeout, with 200 ms of tolerance, so the request was ended by the
  // time limit and not refused early.
  EXPECT_GE(t.elapsed(), LocalBackend::kStatementTimeoutMs / 2 - 200);
  ASSERT_TRUE(slow->error);
  // PostgreSQL's code for a cancelled statement.
  EXPECT_EQ(slow->error->code(), QStringLiteral("57014"));
  // The connection that timed out serves again.
  auto again = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("venues"))
        .eq(QStringLiteral("id"), venue)
        .update(Json{{"name", "free"}}, cb);
  });
  EXPECT_TRUE(again.ok());
}

// The first administrator's club arrives as an upsert too.
TEST(BackendGateway, FirstRunClubPassesAsInsertAndAsUpsert) {
  // Remembers the id and role of each administrator in the cluster. Creating a first club is
  // allowed only while there is none, so they are demoted for the loop and get their own role, 1
  // or 3, back afterwards.
  std::vector<std::pair<QString, QString>> hidden;
  for (const auto& r : LocalBackend::sql(QStringLiteral("SELECT id, role::text FROM users WHERE role IN (1, 3)")))
    hidden.emplace_back(*r[0], *r[1]);
  LocalBackend::sql(QStringLiteral("UPDATE users SET role = 0 WHERE role IN (1, 3)"));
  for (const bool upsert : {false, true}) {
    SCOPED_TRACE(upsert ? "upsert" : "insert");
    // The founder is signed up but gets no user row, so the first round leaves no administrator
    // behind and the second is a first run again.
    Account founder = signUp(QStringLiteral("founder"));
    const QString org = newId();
    Json club = {{"id", org.toStdString()},
                 {"name", "Neuer Club"},
                 {"join_code_active", true},
                 {"created_at", "2026-01-01T00:00:00Z"},
                 {"updated_at", "2026-01-01T00:00:00Z"}};
    auto r = await([&](BackendCallback cb) {
      auto q = founder.client->from(QStringLiteral("organizations"));
      upsert ? q.upsert(club, cb) : q.insert(club, cb);
    });
    EXPECT_TRUE(r.ok()) << (r.error ? r.error->message().toStdString() : "");
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM organizations WHERE id = $1"), {org}),
              QStringLiteral("1"));
  }
  // Has to come before the last part, whose refusal depends on an administrator being there again.
  for (const auto& [id, role] : hidden)
    LocalBackend::sql(QStringLiteral("UPDATE users SET role = $2::int WHERE id = $1"), {id, role});
  // With an administrator present, a new account creates no club.
  Account late = signUp(QStringLiteral("late"));
  auto refused = await([&](BackendCallback cb) {
    late.client->from(QStringLiteral("organizations"))
        .upsert(Json{{"id", newId().toStdString()},
                     {"name", "X"},
                     {"created_at", "2026-01-01T00:00:00Z"},
                     {"updated_at", "2026-01-01T00:00:00Z"}},
                cb);
  });
  EXPECT_TRUE(refused.error);
}

// scripts/backend start after a crash: a pid file naming another process
// no longer passes for a running gateway.
TEST(BackendScript, StartWithAStalePidFileStartsAGateway) {
  TwoClubs clubs;
  const qint64 old = LocalBackend::gatewayPid();
  ASSERT_GT(old, 0);
  ::kill(pid_t(old), SIGKILL);
  // The start must meet a gateway that is really gone, leaving nothing but its pid file.
  ASSERT_TRUE(waitUntil([&] { return processEnded(old); }, 5000));
  QProcess other;
  // Lives until it is ended here, however long the start takes.
  other.start(QStringLiteral("sleep"), {QStringLiteral("infinity")});
  // The process id is known only once the process has started, and it is written to the pid file
  // next.
  ASSERT_TRUE(other.waitForStarted(-1));
  {
    // The inner block closes the file at its end, so the number is on disk before the script reads
    // it.
    QFile pid(LocalBackend::stateDir() + QStringLiteral("/gateway.pid"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pid.write(QByteArray::number(other.processId()));
  }
  ASSERT_EQ(LocalBackend::script({QStringLiteral("start")}), 0);
  const qint64 fresh = LocalBackend::gatewayPid();
  EXPECT_NE(fresh, other.processId());
  // Signal 0 delivers nothing and only tests whether the process exists, so the new pid belongs to
  // a living process.
  EXPECT_EQ(::kill(pid_t(fresh), 0), 0);
  EXPECT_EQ(other.state(), QProcess::Running) << "the unrelated process was touched";
  other.kill();
  other.waitForFinished(-1);
  // Clients carry on against the new gateway.
  auto r = await([&](BackendCallback cb) { clubs.memberA.client->from(QStringLiteral("players")).get(cb); });
  EXPECT_TRUE(r.ok()) << (r.error ? r.error->message().toStdString() : "");
}
