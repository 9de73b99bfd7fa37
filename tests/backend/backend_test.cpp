// The backend side end to end: the client against the local gateway and a
// real PostgreSQL with the migrations applied.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/backend/realtime_client.h"
#include "core/sync/backend/session_store.h"
#include "support/event_loop.h"

using namespace kx::backend;
using kx::Json;
using kx::test::await;
using kx::test::LocalBackend;
using kx::test::waitUntil;

using kx::test::Account;
using kx::test::addUserRow;
using kx::test::awaitSession;
using kx::test::makeOrg;
using kx::test::newId;
using kx::test::rpc;
using kx::test::signUp;
using kx::test::TwoClubs;

// ---- authentication -------------------------------------------------------------

TEST(BackendAuth, SignUpSignInRefreshSignOut) {
  // The folder outlives every client below, since a second client later reads the session the
  // first one stored here.
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/session.json");
  BackendClient client(LocalBackend::config(), std::make_unique<FileSessionStore>(file));
  // Accounts stay in the shared cluster for the whole run, so a piece of a fresh id keeps the
  // address from clashing with another test's.
  const QString email = QStringLiteral("flow-") + newId().left(8) + QStringLiteral("@club.test");

  auto up = awaitSession(
      [&](SessionCallback cb) { client.auth().signUp(email, QStringLiteral("geheim-1"), Json::object(), cb); });
  // The message is read only if there is an error, because the optional may be empty when the
  // session is missing.
  ASSERT_TRUE(up.session) << (up.error ? up.error->message().toStdString() : "");
  EXPECT_EQ(up.session->email(), email);

  // The secret is kept owner-only.
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(QFileInfo(file).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());

  // The same address and the same password again: even with matching credentials a second sign-up
  // must not turn into a sign-in.
  auto twice = awaitSession(
      [&](SessionCallback cb) { client.auth().signUp(email, QStringLiteral("geheim-1"), Json::object(), cb); });
  ASSERT_TRUE(twice.error);
  EXPECT_EQ(twice.error->code(), QStringLiteral("user_already_exists"));

  // Status, code and message are all compared, so a change of the wording alone fails here too.
  auto wrong =
      awaitSession([&](SessionCallback cb) { client.auth().signInWithPassword(email, QStringLiteral("falsch"), cb); });
  ASSERT_TRUE(wrong.error);
  EXPECT_EQ(wrong.error->status(), 400);
  EXPECT_EQ(wrong.error->code(), QStringLiteral("invalid_credentials"));
  EXPECT_EQ(wrong.error->message(), QStringLiteral("Invalid login credentials"));

  // The address is given in capitals on purpose: sign-in must find the account without regard to
  // case.
  auto in = awaitSession(
      [&](SessionCallback cb) { client.auth().signInWithPassword(email.toUpper(), QStringLiteral("geheim-1"), cb); });
  ASSERT_TRUE(in.session);
  // Kept for two checks: the refresh below must hand out a different token, and this one must be
  // refused once it is spent.
  const QString firstRefresh = in.session->refreshToken;

  auto user = await([&](BackendCallback cb) { client.auth().getUser(cb); });
  ASSERT_TRUE(user.ok());
  EXPECT_EQ(user.json()["email"], email.toStdString());

  // Trades the refresh token for a new pair. From here on `firstRefresh` is spent, and the session
  // file has to hold the new one for the restore further down.
  auto refreshed = awaitSession([&](SessionCallback cb) { client.auth().refreshSession(cb); });
  ASSERT_TRUE(refreshed.session);
  EXPECT_NE(refreshed.session->refreshToken, firstRefresh);

  // A spent refresh token is refused.
  BackendClient other(LocalBackend::config());
  // The spent token is sent by hand through a second client without a session, so the answer
  // cannot disturb the session `client` still uses.
  auto spent = await([&](BackendCallback cb) {
    other.request("POST", QStringLiteral("/auth/v1/token"), "grant_type=refresh_token",
                  QByteArray::fromStdString(Json{{"refresh_token", firstRefresh.toStdString()}}.dump()), {},
                  BackendClient::ErrorShape::Auth, cb);
  });
  ASSERT_TRUE(spent.error);
  EXPECT_EQ(spent.error->code(), QStringLiteral("refresh_token_not_found"));

  // A second client restores the session from the file.
  BackendClient restored(LocalBackend::config(), std::make_unique<FileSessionStore>(file));
  auto back = awaitSession([&](SessionCallback cb) { restored.auth().restoreSession(cb); });
  ASSERT_TRUE(back.session);
  // Only the user is compared, not the tokens, so the test does not settle whether restoring a
  // session renews them.
  EXPECT_EQ(back.session->userId(), in.session->userId());

  // Has to be read before signOut, because session() is empty afterwards.
  const QString lastRefresh = client.auth().session()->refreshToken;
  // The outer optional tells that the callback ran, the inner one carries its error. A clean
  // sign-out is therefore a set outer value with an empty inner one.
  std::optional<std::optional<BackendError>> out;
  client.auth().signOut([&](const std::optional<BackendError>& e) { out = e; });
  ASSERT_TRUE(waitUntil([&] { return out.has_value(); }, 10000));
  EXPECT_FALSE(out->has_value());
  EXPECT_FALSE(client.auth().session());
  EXPECT_FALSE(QFile::exists(file));
  // Forgetting the session on the client is not enough: the server must refuse the last refresh
  // token as well. Any error will do here.
  auto afterLogout = await([&](BackendCallback cb) {
    other.request("POST", QStringLiteral("/auth/v1/token"), "grant_type=refresh_token",
                  QByteArray::fromStdString(Json{{"refresh_token", lastRefresh.toStdString()}}.dump()), {},
                  BackendClient::ErrorShape::Auth, cb);
  });
  EXPECT_TRUE(afterLogout.error);
}

TEST(BackendAuth, TokensWithBadSignatureOrWithoutKeyAreRefused) {
  Account a = signUp();
  const QString token = a.client->auth().session()->accessToken;
  const QStringList parts = token.split(QLatin1Char('.'));
  // A JWT is header, payload and signature joined by dots; the forged tokens below reuse the first
  // two parts.
  ASSERT_EQ(parts.size(), 3);
  QByteArray sig = QByteArray::fromBase64(parts[2].toLatin1(), QByteArray::Base64UrlEncoding);
  // Flips one bit in the first byte, for example 0x5A to 0x5B. Changing the last base64 character
  // instead might touch only padding bits and decode to the same signature.
  sig[0] = char(sig[0] ^ 0x01);
  const QString forged =
      parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('.') +
      QString::fromLatin1(sig.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  // An unsigned JWT ends in a dot with nothing behind it. The payload is the real account's, so
  // only the header and the missing signature can be the reason for a refusal.
  const QString noneAlg =
      QString::fromLatin1(QByteArray(R"({"alg":"none","typ":"JWT"})")
                              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
      QLatin1Char('.') + parts[1] + QLatin1Char('.');
  // One request to the REST side: the two header values it carries and the status expected for
  // them.
  struct Case {
    const char* what;
    QByteArray apikey, bearer;
    int status;
  };
  const QByteArray key = LocalBackend::publishableKey().toUtf8();
  // Each case has one thing wrong and the rest valid: the first two pair a good key with a bad
  // token, the last two a good token with a bad key.
  const std::vector<Case> cases = {
      {"wrong signature", key, forged.toUtf8(), 401},
      {"alg none", key, noneAlg.toUtf8(), 401},
      {"no api key", QByteArray(), token.toUtf8(), 401},
      {"wrong api key", "sb_publishable_wrong", token.toUtf8(), 401},
  };
  for (const auto& c : cases) {
    // A new client has no session, so the bearer token under test is the one given in the header
    // list.
    BackendClient raw(LocalBackend::config());
    auto r = await([&](BackendCallback cb) {
      QList<QPair<QByteArray, QByteArray>> h = {{"Authorization", "Bearer " + c.bearer}};
      // The case without a key passes an empty value here; the header entry itself is present in
      // all four cases.
      h.append({"apikey", c.apikey});
      raw.request("GET", QStringLiteral("/rest/v1/users"), {}, {}, h, BackendClient::ErrorShape::Rest, cb);
    });
    EXPECT_EQ(r.status, c.status) << c.what;
  }
  BackendClient raw(LocalBackend::config());
  auto r = await([&](BackendCallback cb) {
    raw.request("GET", QStringLiteral("/auth/v1/user"), {}, {}, {{"Authorization", "Bearer " + forged.toUtf8()}},
                BackendClient::ErrorShape::Auth, cb);
  });
  // The auth side answers the same forged token differently from the REST side: 403 with a code of
  // its own instead of 401.
  EXPECT_EQ(r.status, 403);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code(), QStringLiteral("bad_jwt"));
}

TEST(BackendAuth, RoleInSignUpMetadataIsDropped) {
  // Asks for role 1, the admin's, in data the person signing up controls.
  Account a = signUp(QStringLiteral("meta"), Json{{"username", "meta"}, {"display_name", "meta"}, {"role", 1}});
  auto user = await([&](BackendCallback cb) { a.client->auth().getUser(cb); });
  ASSERT_TRUE(user.ok());
  // The whole object is compared, so any further key that slipped through would fail as well as
  // the role.
  EXPECT_EQ(user.json()["user_metadata"], (Json{{"username", "meta"}, {"display_name", "meta"}}));
  // An admin exists, so the new account cannot make itself one.
  makeOrg(QStringLiteral("bootstrap guard"));
  TwoClubs clubs;
  auto ins = await([&](BackendCallback cb) {
    a.client->from(QStringLiteral("users"))
        .insert(Json{{"id", newId().toStdString()},
                     {"organization_id", clubs.orgA.toStdString()},
                     {"supabase_user_id", a.uid.toStdString()},
                     {"username", ("meta-" + newId().left(6)).toStdString()},
                     {"email", a.email.toStdString()},
                     {"role", 1},
                     {"created_at", "2026-01-01T00:00:00Z"},
                     {"updated_at", "2026-01-01T00:00:00Z"}},
                cb);
  });
  // 42501 is PostgreSQL's code for insufficient privilege, so the refusal comes from the rules and
  // not from a malformed row.
  ASSERT_TRUE(ins.error);
  EXPECT_EQ(ins.error->code(), QStringLiteral("42501"));
  // As a club-less player it may register itself.
  auto self = await([&](BackendCallback cb) {
    a.client->from(QStringLiteral("users"))
        .insert(Json{{"id", newId().toStdString()},
                     {"organization_id", nullptr},
                     {"supabase_user_id", a.uid.toStdString()},
                     {"username", ("meta-" + newId().left(6)).toStdString()},
                     {"email", a.email.toStdString()},
                     {"role", 0},
                     {"created_at", "2026-01-01T00:00:00Z"},
                     {"updated_at", "2026-01-01T00:00:00Z"}},
                cb);
  });
  // The row has the same columns as the refused one and differs in role and club, which shows that
  // those two were the reason for the refusal.
  EXPECT_TRUE(self.ok()) << (self.error ? self.error->message().toStdString() : "");
}

// ---- row rules ----------------------------------------------------------------

namespace {

// `orgColumn` and `rule` are the first and second argument of the table's kx_notify_change
// trigger; an argument that is not there leaves an empty string.
struct SyncedTable {
  QString name, orgColumn, rule;
};

// Every table the sync machinery is attached to, with its organisation column.
std::vector<SyncedTable> syncedTables() {
  std::vector<SyncedTable> out;
  // Asking the catalogue instead of keeping a list means that a table which gets the trigger later
  // is tested without a change here.
  auto rows = LocalBackend::sql(QStringLiteral(
      "SELECT c.relname, encode(t.tgargs, 'escape') FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
      "JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE t.tgname = 'kx_notify_change' AND n.nspname = 'public' ORDER BY c.relname"));
  for (const auto& r : rows) {
    // The catalogue stores trigger arguments each ended by a zero byte, which the escape encoding
    // writes as a backslash and 000. So "organization_id\000admin\000" splits into the column, the
    // rule and an empty rest.
    const QStringList args = r[1]->split(QStringLiteral("\\000"));
    out.push_back({*r[0], args.value(0), args.value(1)});
  }
  return out;
}

// Inserts a row of `org` into a table with placeholder values in every
// required column; answers its id.
QString insertRowFor(const SyncedTable& t, const QString& org) {
  // In the organisations table the club is the row itself. It exists already, so there is nothing
  // to insert.
  if (t.orgColumn == QLatin1String("id")) return org;
  Json row = Json::object();
  const QString id = newId();
  // System columns have numbers below 1, and dropped columns stay listed, so both are left out.
  // Required columns with a default are needed too, since the insert below writes every column and
  // a missing one would become NULL.
  auto cols =
      LocalBackend::sql(QStringLiteral("SELECT a.attname, format_type(a.atttypid, NULL) FROM pg_attribute a "
                                       "WHERE a.attrelid = ('public.' || quote_ident($1))::regclass AND a.attnum > 0 "
                                       "AND NOT a.attisdropped AND a.attnotnull"),
                        {t.name});
  for (const auto& c : cols) {
    const std::string name = c[0]->toStdString();
    const QString type = *c[1];
    // A fresh value for each text column keeps unique constraints from failing when rows of
    // several tables or runs pile up.
    if (type == QLatin1String("text")) row[name] = ("x-" + newId()).toStdString();
    else if (type == QLatin1String("boolean")) row[name] = false;
    else if (type.startsWith(QLatin1String("timestamp"))) row[name] = "2026-01-01T00:00:00Z";
    else if (type == QLatin1String("jsonb") || type == QLatin1String("json")) row[name] = Json::object();
    else row[name] = 0;
  }
  // Comes after the loop, because the loop has put placeholders into these two columns as well.
  row["id"] = id.toStdString();
  row[t.orgColumn.toStdString()] = org.toStdString();
  // json_populate_record turns the JSON into a row with the table's own column types and leaves
  // unnamed columns NULL. The statement runs as superuser, past the row rules. A table name cannot
  // be a parameter, so it is put into the text.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO public.%1 SELECT * FROM json_populate_record(NULL::public.%1, $1::json)").arg(t.name),
      {QString::fromStdString(row.dump())});
  return id;
}

}  // namespace

TEST(BackendRowRules, NoMemberReachesAnotherClubsRowsTableByTable) {
  TwoClubs clubs;
  const auto tables = syncedTables();
  // If the catalogue query found nothing, the loop below would check nothing and the test would
  // pass.
  ASSERT_GE(tables.size(), 3u);
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name.toStdString());
    const QString id = insertRowFor(t, clubs.orgA);
    // The row as one text, read past the row rules, to be compared with the same query after all
    // of club B's attempts.
    const QString before = LocalBackend::sqlValue(
        QStringLiteral("SELECT row_to_json(x)::text FROM public.%1 x WHERE id = $1").arg(t.name), {id});
    ASSERT_FALSE(before.isEmpty());

    // Club A's side sees it (only admins see admin-only and private rows).
    Account& insider =
        t.rule == QLatin1String("admin") || t.rule == QLatin1String("private") ? clubs.adminA : clubs.memberA;
    auto own = await([&](BackendCallback cb) { insider.client->from(t.name).eq(QStringLiteral("id"), id).get(cb); });
    ASSERT_TRUE(own.ok()) << own.error->message().toStdString();
    // The row is visible to its own club, so the empty answers for club B below come from the
    // rules and not from a missing row.
    EXPECT_EQ(own.json().size(), 1u);

    auto read =
        await([&](BackendCallback cb) { clubs.memberB.client->from(t.name).eq(QStringLiteral("id"), id).get(cb); });
    ASSERT_TRUE(read.ok());
    // A hidden row is not an error: row rules filter it out, so the request succeeds with an empty
    // list.
    EXPECT_EQ(read.json(), Json::array());
    auto all =
        await([&](BackendCallback cb) { clubs.memberB.client->from(t.name).select(QStringLiteral("id")).get(cb); });
    // The filter by id could hide a mistake in the plain listing, so the member of B also lists
    // everything it can see.
    for (const auto& r : all.json()) EXPECT_NE(r["id"], id.toStdString());

    Json row = Json::parse(before.toStdString());
    // Sends the row back unchanged under its own id, so the id exists and the write has to be
    // stopped by the rules on an update through upsert.
    auto upsert = await([&](BackendCallback cb) { clubs.memberB.client->from(t.name).upsert(row, cb); });
    ASSERT_TRUE(upsert.error) << "upsert over another club's row passed";
    EXPECT_EQ(upsert.error->code().toStdString(), "42501") << upsert.error->message().toStdString();

    // For the organisations table a fresh id would name a new club, not a row in another one, so
    // this attempt makes no sense there.
    if (t.orgColumn != QLatin1String("id")) {
      Json fresh = row;
      fresh["id"] = newId().toStdString();
      // Only values that must be unique are replaced. Without this the insert could fail with a
      // duplicate error (23505) before or instead of the expected 42501.
      for (const char* unique : {"username", "email", "token", "player_id", "supabase_user_id"})
        if (fresh.contains(unique) && fresh[unique].is_string()) fresh[unique] = ("y-" + newId()).toStdString();
      auto insert = await([&](BackendCallback cb) { clubs.memberB.client->from(t.name).insert(fresh, cb); });
      ASSERT_TRUE(insert.error) << "insert into another club passed";
      EXPECT_EQ(insert.error->code().toStdString(), "42501") << insert.error->message().toStdString();
    }

    auto patch = await([&](BackendCallback cb) {
      clubs.memberB.client->from(t.name)
          .eq(QStringLiteral("id"), id)
          .update(Json{{"created_at", "2001-01-01T00:00:00Z"}}, cb);
    });
    // An update or delete whose filter matches no visible row succeeds and changes nothing. The
    // success says little by itself; the comparison at the end of the loop is what counts.
    EXPECT_TRUE(patch.ok());
    auto del =
        await([&](BackendCallback cb) { clubs.memberB.client->from(t.name).eq(QStringLiteral("id"), id).remove(cb); });
    EXPECT_TRUE(del.ok());
    // Covers all the attempts above at once: a changed column or a deleted row makes the text
    // differ from `before`.
    EXPECT_EQ(LocalBackend::sqlValue(
                  QStringLiteral("SELECT row_to_json(x)::text FROM public.%1 x WHERE id = $1").arg(t.name), {id}),
              before);
  }
}

// The gateway reads a table's columns once. A column added while it runs (a
// migration, or a test's own) is known at the first request naming it, not
// refused as unknown; one dropped is refused as unknown.
TEST(BackendSchema, AColumnAddedOrDroppedWhileTheGatewayRunsIsKnownAtOnce) {
  TwoClubs clubs;
  // Unquoted names fold to lower case in PostgreSQL, while the client asks for the table by this
  // exact string, so the name must be lower case from the start.
  const QString table = QStringLiteral("kx_test_columns_") + newId().left(8).toLower();
  LocalBackend::sql(QStringLiteral("CREATE TABLE public.%1 (id text PRIMARY KEY, name text)").arg(table));
  // The table is made by the superuser, so signed-in accounts can use it only after this grant.
  LocalBackend::sql(QStringLiteral("GRANT ALL ON public.%1 TO authenticated").arg(table));
  auto& client = *clubs.memberA.client;
  auto insert = [&](const Json& row) { return await([&](BackendCallback cb) { client.from(table).insert(row, cb); }); };
  // Turns success into a word of its own, so that a failed comparison prints the code that came
  // instead.
  auto codeOf = [](const BackendResponse& r) {
    return r.error ? r.error->code().toStdString() : std::string("passed");
  };
  // Makes the gateway read the table's columns before they change; without a first request the
  // next step would prove nothing.
  ASSERT_EQ(codeOf(insert(Json{{"id", "a"}, {"name", "Anna"}})), "passed");

  LocalBackend::sql(QStringLiteral("ALTER TABLE public.%1 ADD COLUMN note text").arg(table));
  // Names the new column in the very first request after the change, with no restart and no pause
  // in between.
  EXPECT_EQ(codeOf(insert(Json{{"id", "b"}, {"name", "Ben"}, {"note", "neu"}})), "passed");
  // The same for a filter: the new column is known in reading too, and the value was really
  // stored.
  auto read =
      await([&](BackendCallback cb) { client.from(table).eq(QStringLiteral("note"), QStringLiteral("neu")).get(cb); });
  ASSERT_TRUE(read.ok()) << read.error->message().toStdString();
  EXPECT_EQ(read.json().size(), 1u);

  LocalBackend::sql(QStringLiteral("ALTER TABLE public.%1 DROP COLUMN note").arg(table));
  // A row that does not name the dropped column must still go in, so an outdated column list may
  // not leak into the statement.
  EXPECT_EQ(codeOf(insert(Json{{"id", "c"}, {"name", "Carla"}})), "passed");
  // An unknown column in a payload gets PGRST204, while one in a select list gets PostgreSQL's own
  // 42703, as the next request shows.
  EXPECT_EQ(codeOf(insert(Json{{"id", "d"}, {"name", "Dora"}, {"note", "alt"}})), "PGRST204");
  auto gone = await([&](BackendCallback cb) { client.from(table).select(QStringLiteral("id,note")).get(cb); });
  EXPECT_EQ(codeOf(gone), "42703");
  // Row d was refused as a whole, not stored without its note.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT string_agg(id, ',' ORDER BY id) FROM public.%1").arg(table)),
            QStringLiteral("a,b,c"));
  // The cluster serves the whole test program, so a table made here is removed here.
  LocalBackend::sql(QStringLiteral("DROP TABLE public.%1").arg(table));
}

TEST(BackendRowRules, RolesChangeOnlyByAnAdminOfTheClubAndNeverOnOnesOwnRow) {
  TwoClubs clubs;
  // An update that matches no visible row also reports success, so the tests look at the stored
  // role through roleOf as well.
  auto setRole = [&](Account& who, const QString& rowId, int role) {
    return await([&](BackendCallback cb) {
      who.client->from(QStringLiteral("users")).eq(QStringLiteral("id"), rowId).update(Json{{"role", role}}, cb);
    });
  };
  auto roleOf = [&](const QString& rowId) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE id = $1"), {rowId});
  };

  // The member tries to make itself an admin by a plain update of its own row.
  auto raise = setRole(clubs.memberA, clubs.memberA.rowId, 1);
  ASSERT_TRUE(raise.error);
  EXPECT_EQ(raise.error->code(), QStringLiteral("42501"));
  EXPECT_EQ(roleOf(clubs.memberA.rowId), QStringLiteral("0"));

  // The same attempt by the other way of writing. The row is the stored one with nothing but the
  // role changed, so the role is what gets it refused.
  auto viaUpsert = await([&](BackendCallback cb) {
    Json row =
        Json::parse(LocalBackend::sqlValue(QStringLiteral("SELECT row_to_json(u)::text FROM users u WHERE id = $1"),
                                           {clubs.memberA.rowId})
                        .toStdString());
    row["role"] = 3;
    clubs.memberA.client->from(QStringLiteral("users")).upsert(row, cb);
  });
  EXPECT_TRUE(viaUpsert.error);
  EXPECT_EQ(roleOf(clubs.memberA.rowId), QStringLiteral("0"));

  // Module permissions are closed to the member on its own row just as the role is.
  auto perms = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("users"))
        .eq(QStringLiteral("id"), clubs.memberA.rowId)
        .update(Json{{"module_permissions", "{\"masterdata\":3}"}}, cb);
  });
  EXPECT_TRUE(perms.error);

  // Moving oneself to another club is refused even though the member may edit this very row.
  auto moveClub = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("users"))
        .eq(QStringLiteral("id"), clubs.memberA.rowId)
        .update(Json{{"organization_id", clubs.orgB.toStdString()}}, cb);
  });
  EXPECT_TRUE(moveClub.error);

  // The own profile stays editable.
  auto profile = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("users"))
        .eq(QStringLiteral("id"), clubs.memberA.rowId)
        .update(Json{{"username", ("renamed-" + newId().left(6)).toStdString()}}, cb);
  });
  // Shows that the refusals above go by column: the same account may change the username in the
  // same row.
  EXPECT_TRUE(profile.ok()) << (profile.error ? profile.error->message().toStdString() : "");

  // The same kind of change that the member was refused passes for the admin of its club.
  EXPECT_TRUE(setRole(clubs.adminA, clubs.memberA.rowId, 2).ok());
  EXPECT_EQ(roleOf(clubs.memberA.rowId), QStringLiteral("2"));
  // An admin cannot take the role from itself either; the row keeps role 1.
  EXPECT_TRUE(setRole(clubs.adminA, clubs.adminA.rowId, 0).error);
  EXPECT_EQ(roleOf(clubs.adminA.rowId), QStringLiteral("1"));
  // Not every role is an admin's to give: 3 is refused where 2 passed a moment ago.
  EXPECT_TRUE(setRole(clubs.adminA, clubs.memberA.rowId, 3).error);
  // An admin of club A cannot touch club B's users.
  setRole(clubs.adminA, clubs.memberB.rowId, 1);
  // The answer to the update is not looked at, since a row hidden from club A simply matches
  // nothing. The stored role is the proof.
  EXPECT_EQ(roleOf(clubs.memberB.rowId), QStringLiteral("0"));

  // Settings switches go through the procedures only.
  auto sw = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("organizations"))
        .eq(QStringLiteral("id"), clubs.orgA)
        .update(Json{{"chat_enabled", false}}, cb);
  });
  // Even the club's own admin is refused on the direct way; set_organization_settings is the one
  // that works.
  ASSERT_TRUE(sw.error);
  EXPECT_EQ(sw.error->code(), QStringLiteral("42501"));
}

TEST(BackendRowRules, ErrorReportsOnlyAsOneself) {
  TwoClubs clubs;
  auto own = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("error_reports"))
        .insert(Json{{"supabase_user_id", clubs.memberA.uid.toStdString()},
                     {"source", "sync"},
                     {"message", "boom"},
                     {"app_version", "1.0.0"}},
                cb);
  });
  EXPECT_TRUE(own.ok()) << (own.error ? own.error->message().toStdString() : "");
  // The insert named no club, so the server has filled it in from the account that wrote the
  // report.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT organization_id FROM error_reports WHERE supabase_user_id = $1"),
                             {clubs.memberA.uid}),
      clubs.orgA);
  auto other = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("error_reports"))
        .insert(Json{{"supabase_user_id", clubs.memberB.uid.toStdString()}, {"source", "sync"}, {"message", "x"}}, cb);
  });
  // The report names another account as its author, which the rules refuse.
  EXPECT_TRUE(other.error);
  auto read = await([&](BackendCallback cb) { clubs.memberA.client->from(QStringLiteral("error_reports")).get(cb); });
  // Club A's member has just written a report and still gets an empty list: writing one does not
  // include reading it.
  EXPECT_EQ(read.json(), Json::array());
}

// ---- remote procedures -----------------------------------------------------------

TEST(BackendProcedures, OrganisationSettingsLogoScoreboardAndJoinCode) {
  TwoClubs clubs;
  const Json settings = {{"p_venues_enabled", true},
                         {"p_email_notifications_enabled", false},
                         {"p_chat_enabled", false},
                         {"p_weather_enabled", true},
                         {"p_internal_notifications_enabled", true},
                         {"p_helpers_enabled", true},
                         {"p_events_enabled", false},
                         {"p_challenges_enabled", true},
                         {"p_main_venue_id", "venue-1"}};
  // The refusal is raised by the procedure itself, so the test compares its message and not a
  // database code.
  auto denied = rpc(clubs.memberA, QStringLiteral("set_organization_settings"), settings);
  ASSERT_TRUE(denied.error);
  EXPECT_EQ(denied.error->message(), QStringLiteral("not_authorized"));

  auto ok = rpc(clubs.adminA, QStringLiteral("set_organization_settings"), settings);
  ASSERT_TRUE(ok.ok()) << ok.error->message().toStdString();
  // The procedure returns nothing, which reaches the client as JSON null.
  EXPECT_TRUE(ok.json().is_null());
  // Booleans come out as t and f. concat_ws leaves NULLs out, so a switch that was never stored
  // would shorten the list and fail the comparison.
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT concat_ws(',', venues_enabled, email_notifications_enabled, chat_enabled, "
                               "helpers_enabled, main_venue_id) FROM organizations WHERE id = $1"),
                {clubs.orgA}),
            QStringLiteral("t,f,f,t,venue-1"));

  EXPECT_TRUE(rpc(clubs.adminA, QStringLiteral("set_organization_logo"), Json{{"p_data", "QUJD"}}).ok());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT logo_data FROM organizations WHERE id = $1"), {clubs.orgA}),
            QStringLiteral("QUJD"));
  // An empty string clears the logo. coalesce is needed because sqlValue answers an empty string
  // both for NULL and for an empty text.
  EXPECT_TRUE(rpc(clubs.adminA, QStringLiteral("set_organization_logo"), Json{{"p_data", ""}}).ok());
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT coalesce(logo_data, '<null>') FROM organizations WHERE id = $1"), {clubs.orgA}),
            QStringLiteral("<null>"));

  // The configuration is passed as a string that contains JSON, not as a JSON object.
  EXPECT_TRUE(
      rpc(clubs.adminA, QStringLiteral("set_organization_scoreboard_config"), Json{{"p_config", "{\"actionSeq\":3}"}})
          .ok());
  EXPECT_EQ(rpc(clubs.memberA, QStringLiteral("set_organization_scoreboard_config"), Json{{"p_config", "{}"}})
                .error->message(),
            QStringLiteral("not_authorized"));

  auto code = rpc(clubs.adminA, QStringLiteral("regenerate_join_code"));
  ASSERT_TRUE(code.ok());
  ASSERT_TRUE(code.json().is_string());
  const QString joinCode = QString::fromStdString(code.json().get<std::string>());
  EXPECT_EQ(joinCode.size(), 6);
  // The code handed back must be the one stored, since joining is checked against the table.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT join_code FROM organizations WHERE id = $1"), {clubs.orgA}),
            joinCode);

  // The member of A changing nothing through its REST sync is fine, but the new
  // join code reached it only by reading.
  auto seen = await([&](BackendCallback cb) {
    // No filter is needed, as the member sees only its own club. single() answers an object
    // instead of a list and would fail if more than one row were visible.
    clubs.memberA.client->from(QStringLiteral("organizations")).select(QStringLiteral("join_code")).single().get(cb);
  });
  ASSERT_TRUE(seen.ok());
  EXPECT_EQ(seen.json()["join_code"], joinCode.toStdString());

  // Joining.
  Account newcomer = signUp(QStringLiteral("newcomer"));
  // The account exists but has no row in users yet, and joining does not create one, even with a
  // valid code.
  EXPECT_EQ(rpc(newcomer, QStringLiteral("join_organization_by_code"), Json{{"p_code", joinCode.toStdString()}})
                .error->message(),
            QStringLiteral("user_row_missing"));
  // Gives the newcomer a row without a club, so the next refusals are about the code.
  addUserRow(newcomer, std::nullopt, 0);
  EXPECT_EQ(rpc(newcomer, QStringLiteral("join_organization_by_code"), Json{{"p_code", "NOPE1234"}}).error->message(),
            QStringLiteral("invalid_join_code"));
  EXPECT_TRUE(rpc(clubs.adminA, QStringLiteral("set_join_code_active"), Json{{"p_active", false}}).ok());
  // A switched-off code gets the same answer as a wrong one, so the caller does not learn that it
  // exists.
  EXPECT_EQ(rpc(newcomer, QStringLiteral("join_organization_by_code"), Json{{"p_code", joinCode.toStdString()}})
                .error->message(),
            QStringLiteral("invalid_join_code"));
  EXPECT_TRUE(rpc(clubs.adminA, QStringLiteral("set_join_code_active"), Json{{"p_active", true}}).ok());
  auto joined = rpc(newcomer, QStringLiteral("join_organization_by_code"), Json{{"p_code", joinCode.toStdString()}});
  ASSERT_TRUE(joined.ok()) << joined.error->message().toStdString();
  // The answer is the id of the club joined.
  EXPECT_EQ(joined.json(), clubs.orgA.toStdString());
  // Club and role are read together as superuser: the club's id, a slash and role 0, the plain
  // member's.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT organization_id || '/' || role FROM users WHERE id = $1"),
                                   {newcomer.rowId}),
            clubs.orgA + QStringLiteral("/0"));
  // The code is valid and active here, so belonging to club B is the only reason left for the
  // refusal.
  EXPECT_EQ(rpc(clubs.memberB, QStringLiteral("join_organization_by_code"), Json{{"p_code", joinCode.toStdString()}})
                .error->message(),
            QStringLiteral("already_in_other_organization"));

  // The default role: a senior default is granted; an admin default that an
  // older version stored grants a plain member, and is never set again.
  struct DefaultCase {
    int stored;
    const char* granted;
  };
  // 6 is granted as it stands, while 1 and 3 both come out as 0: a joiner never receives them
  // through the default.
  for (const DefaultCase& d : {DefaultCase{6, "6"}, DefaultCase{1, "0"}, DefaultCase{3, "0"}}) {
    // Stored as by an older version, past today's checks.
    LocalBackend::sql(QStringLiteral("SET session_replication_role = replica"));
    // In replica mode ordinary triggers do not fire on this connection, so a value can be stored
    // that they would otherwise turn away.
    LocalBackend::sql(QStringLiteral("UPDATE organizations SET default_member_role = $2::int WHERE id = $1"),
                      {clubs.orgA, QString::number(d.stored)});
    // sql() uses one connection for the whole program. Left in replica mode, it would skip the
    // triggers in every later statement too.
    LocalBackend::sql(QStringLiteral("SET session_replication_role = origin"));
    // Each case needs a new account, because an account that has joined once is no longer without
    // a club.
    Account joiner = signUp(QStringLiteral("joiner"));
    addUserRow(joiner, std::nullopt, 0);
    ASSERT_TRUE(
        rpc(joiner, QStringLiteral("join_organization_by_code"), Json{{"p_code", joinCode.toStdString()}}).ok());
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE id = $1"), {joiner.rowId}), d.granted)
        << d.stored;
  }
  LocalBackend::sql(QStringLiteral("UPDATE organizations SET default_member_role = 0 WHERE id = $1"), {clubs.orgA});

  BackendClient anon(LocalBackend::config());
  auto noSession = await([&](BackendCallback cb) {
    anon.rpc(QStringLiteral("join_organization_by_code"), Json{{"p_code", "X"}}, cb);
  });
  ASSERT_TRUE(noSession.error);
  // "X" is no valid code either, so this message shows that the session is checked before the
  // code.
  EXPECT_EQ(noSession.error->message(), QStringLiteral("not_authenticated"));
  auto noSessionAccept = await([&](BackendCallback cb) {
    anon.rpc(QStringLiteral("accept_invitation_by_token"), Json{{"p_token", "X"}}, cb);
  });
  ASSERT_TRUE(noSessionAccept.error);
  EXPECT_EQ(noSessionAccept.error->message(), QStringLiteral("not_authenticated"));

  // This one may be called without signing in. It must be true, since both clubs' admins exist by
  // now.
  auto hasAdmin = await([&](BackendCallback cb) { anon.rpc(QStringLiteral("has_admin_user"), Json::object(), cb); });
  ASSERT_TRUE(hasAdmin.ok());
  EXPECT_EQ(hasAdmin.json(), true);
}

TEST(BackendProcedures, InvitationsAreCreatedReadByAdminsOnlyAndAcceptedByTheirAddressee) {
  TwoClubs clubs;
  auto denied =
      rpc(clubs.memberA, QStringLiteral("create_invitation"), Json{{"p_email", "x@club.test"}, {"p_role", 0}});
  EXPECT_EQ(denied.error->message(), QStringLiteral("not_authorized"));
  // An admin is allowed to invite, so here the empty address is what fails, with a message of its
  // own.
  auto bad = rpc(clubs.adminA, QStringLiteral("create_invitation"), Json{{"p_email", ""}, {"p_role", 0}});
  EXPECT_EQ(bad.error->message(), QStringLiteral("create_invitation_failed"));

  Account invitee = signUp(QStringLiteral("invitee"));
  addUserRow(invitee, std::nullopt, 0);
  // Addresses compare without regard to case.
  auto created = rpc(clubs.adminA, QStringLiteral("create_invitation"),
                     Json{{"p_email", invitee.email.toUpper().toStdString()}, {"p_role", 2}});
  ASSERT_TRUE(created.ok()) << created.error->message().toStdString();
  ASSERT_TRUE(created.json().is_string());
  const QString token = QString::fromStdString(created.json().get<std::string>());
  EXPECT_FALSE(token.isEmpty());

  auto adminSees = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("organization_invitations")).eq(QStringLiteral("token"), token).get(cb);
  });
  // The admin finds the invitation by its token, so the empty list for the member below is the
  // rule at work and not an empty table.
  EXPECT_EQ(adminSees.json().size(), 1u);
  auto memberSees = await(
      [&](BackendCallback cb) { clubs.memberA.client->from(QStringLiteral("organization_invitations")).get(cb); });
  EXPECT_EQ(memberSees.json(), Json::array());

  // The invitee is the right person here, so only the token is wrong.
  EXPECT_EQ(rpc(invitee, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", "wrong"}}).error->message(),
            QStringLiteral("invalid_token"));
  // Any other account holding the token is refused.
  Account holder = signUp(QStringLiteral("holder"));
  addUserRow(holder, std::nullopt, 0);
  // The token is right, but the account's address is not the invited one.
  EXPECT_EQ(rpc(holder, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", token.toStdString()}})
                .error->message(),
            QStringLiteral("invitation_email_mismatch"));
  // The dash stands for NULL: the refused attempt has not put the account into the club.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(organization_id, '-') FROM users WHERE id = $1"),
                                   {holder.rowId}),
            QStringLiteral("-"));
  auto forB = rpc(clubs.adminA, QStringLiteral("create_invitation"),
                  Json{{"p_email", clubs.memberB.email.toStdString()}, {"p_role", 0}});
  // This invitation is addressed to B's member, so neither token nor address is in the way and
  // only the existing membership refuses it.
  EXPECT_EQ(
      rpc(clubs.memberB, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", forB.json()}}).error->message(),
      QStringLiteral("already_in_other_organization"));

  // The earlier refusals must not have used the token up: the addressee can still accept with it.
  auto accepted = rpc(invitee, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", token.toStdString()}});
  ASSERT_TRUE(accepted.ok()) << accepted.error->message().toStdString();
  EXPECT_EQ(accepted.json(), clubs.orgA.toStdString());
  // The role comes from the invitation, which asked for 2, and replaces the 0 the row was made
  // with.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT organization_id || '/' || role FROM users WHERE id = $1"),
                                   {invitee.rowId}),
            clubs.orgA + QStringLiteral("/2"));
  // Spent.
  EXPECT_EQ(rpc(holder, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", token.toStdString()}})
                .error->message(),
            QStringLiteral("invalid_token"));
}

// A device reports twice and must appear once, visible to its own club and hidden from the other.
TEST(BackendProcedures, HeartbeatsAreKeptPerClub) {
  TwoClubs clubs;
  Account board = signUp(QStringLiteral("tafel"));
  addUserRow(board, clubs.orgA, 5);
  const Json beat = {{"p_device_id", "dev-1"},
                     {"p_device_name", "Anzeigetafel · windows"},
                     {"p_tournament_name", "Sommer"},
                     {"p_applied_action_seq", 4}};
  // Sent twice with the same device id: the second call has to renew the first entry, not add
  // another, which the size check below confirms.
  EXPECT_TRUE(rpc(board, QStringLiteral("scoreboard_heartbeat"), beat).ok());
  EXPECT_TRUE(rpc(board, QStringLiteral("scoreboard_heartbeat"), beat).ok());
  auto a = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("scoreboard_heartbeats"))
        .select(QStringLiteral("device_id,device_name,tournament_name,applied_action_seq,last_seen"))
        .get(cb);
  });
  ASSERT_EQ(a.json().size(), 1u);
  // The name holds a character outside ASCII, so this also checks that text passes through
  // unharmed both ways.
  EXPECT_EQ(a.json()[0]["device_name"], "Anzeigetafel · windows");
  EXPECT_EQ(a.json()[0]["applied_action_seq"], 4);
  // No filter at all: whatever club B can see of this table must be nothing, since only club A's
  // device has reported.
  auto b =
      await([&](BackendCallback cb) { clubs.memberB.client->from(QStringLiteral("scoreboard_heartbeats")).get(cb); });
  EXPECT_EQ(b.json(), Json::array());
}

// ---- REST details ----------------------------------------------------------------

TEST(BackendRest, FiltersOrderPagingAndErrors) {
  TwoClubs clubs;
  QStringList ids;
  // Five invitations with roles 0 to 4 and addresses p+0 to p+4, written past the procedures so
  // that the test knows every value. Their ids carry the same number, so ids[3] is the row with
  // role 3.
  for (int i = 0; i < 5; ++i) {
    const QString id = QStringLiteral("inv-%1-").arg(i) + newId().left(8);
    ids << id;
    LocalBackend::sql(
        QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                       "invited_by_user_id, token, expires_at, created_at, updated_at) VALUES "
                       "($1, $2, $3, $4::int, 'x', $5, now() + interval '1 day', now(), now())"),
        {id, clubs.orgA, QStringLiteral("p+%1@club.test").arg(i), QString::number(i), newId()});
  }
  auto& admin = *clubs.adminA.client;
  // The two filters combine: the list lets roles 1, 3 and 4 through, the lower bound drops 1, and
  // descending order puts 4 before 3.
  auto in = await([&](BackendCallback cb) {
    admin.from(QStringLiteral("organization_invitations"))
        .select(QStringLiteral("id,invited_role"))
        .in(QStringLiteral("id"), {ids[1], ids[3], ids[4]})
        .gte(QStringLiteral("invited_role"), QStringLiteral("3"))
        .order(QStringLiteral("invited_role"), false)
        .get(cb);
  });
  ASSERT_TRUE(in.ok()) << in.error->message().toStdString();
  EXPECT_EQ(in.json(), (Json::array({{{"id", ids[4].toStdString()}, {"invited_role", 4}},
                                     {{"id", ids[3].toStdString()}, {"invited_role", 3}}})));
  // A '+' inside a value is not a blank.
  auto plus = await([&](BackendCallback cb) {
    admin.from(QStringLiteral("organization_invitations"))
        .eq(QStringLiteral("invited_email"), QStringLiteral("p+2@club.test"))
        .get(cb);
  });
  // In a query string an unescaped '+' may be read as a blank, and then no address would match.
  EXPECT_EQ(plus.json().size(), 1u);
  auto page = await([&](BackendCallback cb) {
    admin.from(QStringLiteral("organization_invitations"))
        .select(QStringLiteral("invited_role"))
        .in(QStringLiteral("id"), ids)
        .order(QStringLiteral("invited_role"))
        .offset(1)
        .limit(2)
        .get(cb);
  });
  // Ascending order gives 0, 1, 2, 3, 4; skipping one and taking two leaves 1 and 2. Without a
  // fixed order the page could hold any two rows.
  EXPECT_EQ(page.json(), (Json::array({{{"invited_role", 1}}, {{"invited_role", 2}}})));

  // Timestamps compare as instants, with the text the rows carry.
  auto rows = await([&](BackendCallback cb) {
    admin.from(QStringLiteral("organization_invitations"))
        .select(QStringLiteral("updated_at"))
        .in(QStringLiteral("id"), ids)
        .order(QStringLiteral("updated_at"), false)
        .limit(1)
        .get(cb);
  });
  // The newest timestamp of the five, exactly as the server wrote it.
  const std::string stamp = rows.json()[0]["updated_at"];
  auto after = await([&](BackendCallback cb) {
    admin.from(QStringLiteral("organization_invitations"))
        .in(QStringLiteral("id"), ids)
        .gt(QStringLiteral("updated_at"), QString::fromStdString(stamp))
        .get(cb);
  });
  ASSERT_TRUE(after.ok()) << after.error->message().toStdString();
  // Nothing is later than the newest row. If the text lost digits on the way, say .345678 became
  // .345, the row would count as later than itself and come back; a client that asks for changes
  // since its last stamp would fetch it again and again.
  EXPECT_EQ(after.json(), Json::array());

  // One failing request with the HTTP status and error code it must bring. The calls capture by
  // reference, so they run while the clubs and ids are still there.
  struct Case {
    const char* what;
    std::function<void(BackendCallback)> call;
    int status;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"unknown table", [&](BackendCallback cb) { admin.from(QStringLiteral("nope")).get(cb); }, 404, "PGRST205"},
      {"unknown column in payload",
       [&](BackendCallback cb) {
         admin.from(QStringLiteral("organization_invitations")).upsert(Json{{"id", "a"}, {"nope", 1}}, cb);
       },
       400, "PGRST204"},
      {"not exactly one row",
       [&](BackendCallback cb) {
         // The five ids match five rows, and single() accepts exactly one.
         admin.from(QStringLiteral("organization_invitations")).in(QStringLiteral("id"), ids).single().get(cb);
       },
       406, "PGRST116"},
      {"unique violation",
       [&](BackendCallback cb) {
         // A copy of the member's row with a new id and username and no account. The email is left
         // as it is, so it collides with the member's row.
         Json r = Json::parse(
             LocalBackend::sqlValue(QStringLiteral("SELECT row_to_json(x)::text FROM users x WHERE id = $1"),
                                    {clubs.memberA.rowId})
                 .toStdString());
         r["id"] = newId().toStdString();
         r["username"] = ("dup-" + newId().left(8)).toStdString();
         r["supabase_user_id"] = nullptr;
         // Sent by the club's admin, so that the unique constraint and not the row rules stops it.
         admin.from(QStringLiteral("users")).insert(r, cb);
       },
       409, "23505"},
      {"unknown procedure", [&](BackendCallback cb) { admin.rpc(QStringLiteral("nope"), Json::object(), cb); }, 404,
       "PGRST202"},
  };
  for (const auto& c : cases) {
    auto r = await(c.call);
    EXPECT_EQ(r.status, c.status) << c.what;
    ASSERT_TRUE(r.error) << c.what;
    EXPECT_EQ(r.error->code(), QString::fromLatin1(c.code)) << c.what;
    // Every error must also carry some text, whatever its wording.
    EXPECT_FALSE(r.error->message().isEmpty()) << c.what;
  }
}

// ---- realtime and tombstones --------------------------------------------------------

TEST(BackendRealtime, UpsertArrivesWithinASecondAndDeleteLeavesATombstone) {
  TwoClubs clubs;
  // The handlers below push into these by reference, so they are declared out here and not inside
  // the lambda.
  std::vector<Json> seenA, seenB;
  // The clubs' user rows, written just before, may still be announced on a
  // busy server: club A's notices count for the venues, club B's for what
  // names club A or a venue.
  using Counts = std::function<bool(const Json&)>;
  auto subscribe = [](Account& a, std::vector<Json>& seen, Counts counts) {
    RealtimeChannel* ch = a.client->realtime().channel(QStringLiteral("supabase_direct_sync"));
    // All three tables are listened to on one channel, and the handlers are in place before
    // subscribe() so that no notice finds them missing.
    for (const char* t : {"organizations", "users", "venues"})
      ch->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), QString::fromLatin1(t),
                            [&seen, counts](const Json& data) {
                              // Notices that do not count are dropped here, so seenA[0] can be
                              // relied on to be the first one about a venue.
                              if (counts(data)) seen.push_back(data);
                            });
    ch->subscribe();
    return ch;
  };
  const std::string orgA = clubs.orgA.toStdString();
  RealtimeChannel* a = subscribe(clubs.adminA, seenA, [](const Json& n) { return n.value("table", "") == "venues"; });
  RealtimeChannel* b = subscribe(clubs.memberB, seenB, [orgA](const Json& n) {
    // value() with a default copes with a notice that lacks a field; plain indexing of a constant
    // object would not.
    const Json record = n.value("record", Json::object());
    return n.value("table", "") == "venues" || record.value("organization_id", Json()) == orgA ||
           record.value("id", Json()) == orgA;
  });
  // Nothing may be written before both channels have joined, as a change made earlier would not
  // have to reach them.
  ASSERT_TRUE(waitUntil(
      [&] { return a->state() == RealtimeChannel::State::Joined && b->state() == RealtimeChannel::State::Joined; },
      10000));

  const QString id = newId();
  // The old time stamps are given on purpose: they must not survive the write.
  Json row = {{"id", id.toStdString()},
              {"organization_id", clubs.orgA.toStdString()},
              {"name", "Boulodrome"},
              {"created_at", "2026-01-01T00:00:00Z"},
              {"updated_at", "2026-01-01T00:00:00Z"}};
  QElapsedTimer clock;
  // Started before the request, so the printed time includes the write itself and not only the way
  // of the notice.
  clock.start();
  auto up = await([&](BackendCallback cb) { clubs.adminA.client->from(QStringLiteral("venues")).upsert(row, cb); });
  ASSERT_TRUE(up.ok()) << up.error->message().toStdString();
  // The second counts from the answer to the upsert; a notice that came before the answer is
  // already in the list.
  ASSERT_TRUE(waitUntil([&] { return !seenA.empty(); }, 1000)) << "no change notice";
  std::printf("[ realtime ] change notice after %lld ms\n", static_cast<long long>(clock.elapsed()));
  EXPECT_EQ(seenA[0]["table"], "venues");
  EXPECT_EQ(seenA[0]["type"], "INSERT");
  // The notice carries the row itself, so a client can take the change over without asking again.
  EXPECT_EQ(seenA[0]["record"]["id"], id.toStdString());
  // The server stamps the write, in updated_at as in synced_at; the writer's is not kept.
  EXPECT_NE(seenA[0]["record"]["updated_at"].get<std::string>().substr(0, 19), "2026-01-01T00:00:00");
  // The first 19 characters are date and time to the second, without fraction and zone, whose
  // notation may differ from what was sent.
  EXPECT_NE(seenA[0]["record"]["synced_at"].get<std::string>().substr(0, 19), "2026-01-01T00:00:00");

  auto del = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("venues")).eq(QStringLiteral("id"), id).remove(cb);
  });
  ASSERT_TRUE(del.ok());
  // The delete is the second notice that counts, after the insert.
  ASSERT_TRUE(waitUntil([&] { return seenA.size() >= 2; }, 2000));
  EXPECT_EQ(seenA[1]["type"], "DELETE");
  auto tomb = await([&](BackendCallback cb) {
    clubs.memberA.client->from(QStringLiteral("sync_tombstones"))
        .select(QStringLiteral("table_name,row_id,deleted_at"))
        .eq(QStringLiteral("row_id"), id)
        .get(cb);
  });
  ASSERT_TRUE(tomb.ok());
  // Read by the plain member: everyone in the club has to learn of the deletion, also a device
  // that was offline when the notice went out.
  ASSERT_EQ(tomb.json().size(), 1u);
  EXPECT_EQ(tomb.json()[0]["table_name"], "venues");
  auto tombB = await([&](BackendCallback cb) {
    clubs.memberB.client->from(QStringLiteral("sync_tombstones")).eq(QStringLiteral("row_id"), id).get(cb);
  });
  // The other club gets no tombstone, so it does not even learn that a row with this id existed.
  EXPECT_EQ(tombB.json(), Json::array());

  // The row coming back under its id takes its tombstone away.
  await([&](BackendCallback cb) { clubs.adminA.client->from(QStringLiteral("venues")).upsert(row, cb); });
  // Counted as superuser, so a tombstone merely hidden from the client would still show. A
  // leftover one could make clients delete the row that has come back.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM sync_tombstones WHERE row_id = $1"), {id}),
            QStringLiteral("0"));

  // Lets events still under way be handled first; otherwise an empty list might only mean that a
  // notice had not been read yet.
  kx::test::drainEvents(20);
  EXPECT_TRUE(seenB.empty()) << "club B heard club A's change";
}

// ---- storage and functions -----------------------------------------------------------

TEST(BackendStorage, PlayerPhotosStayWithinTheClub) {
  TwoClubs clubs;
  // The path starts with the club's id, which is what ties the photo to club A.
  const QString path = clubs.orgA + QStringLiteral("/players/p1-1700000000000.jpg");
  // The length is given because the content holds a zero byte, at which a plain C string would
  // end. The bytes behind it show whether the download is complete.
  const QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a jpeg \x00\x01\x02", 27);
  auto up = await([&](BackendCallback cb) {
    clubs.adminA.client->upload(QStringLiteral("player-photos"), path, jpeg, QStringLiteral("image/jpeg"), false, cb);
  });
  ASSERT_TRUE(up.ok()) << up.error->message().toStdString();
  // The `false` asks not to replace an existing file, so the same upload a second time must fail.
  auto again = await([&](BackendCallback cb) {
    clubs.adminA.client->upload(QStringLiteral("player-photos"), path, jpeg, QStringLiteral("image/jpeg"), false, cb);
  });
  EXPECT_TRUE(again.error);
  auto down =
      await([&](BackendCallback cb) { clubs.adminA.client->download(QStringLiteral("player-photos"), path, cb); });
  ASSERT_TRUE(down.ok());
  EXPECT_EQ(down.body, jpeg);

  auto foreign =
      await([&](BackendCallback cb) { clubs.memberB.client->download(QStringLiteral("player-photos"), path, cb); });
  // For the other club the photo looks as if it did not exist: 404, not a refusal that would
  // confirm the path.
  EXPECT_EQ(foreign.status, 404);
  // Replacing is allowed in this call, so the refusal cannot come from a file already there; the
  // foreign club's folder is the reason.
  auto intrude = await([&](BackendCallback cb) {
    clubs.memberB.client->upload(QStringLiteral("player-photos"), clubs.orgA + QStringLiteral("/players/evil.jpg"),
                                 jpeg, QStringLiteral("image/jpeg"), true, cb);
  });
  EXPECT_EQ(intrude.status, 403);
  auto removeForeign = await(
      [&](BackendCallback cb) { clubs.memberB.client->removeObjects(QStringLiteral("player-photos"), {path}, cb); });
  // Removing a file one cannot see is no error; the answer lists what was removed, and that is
  // nothing.
  EXPECT_EQ(removeForeign.json(), Json::array());

  auto removed = await(
      [&](BackendCallback cb) { clubs.adminA.client->removeObjects(QStringLiteral("player-photos"), {path}, cb); });
  ASSERT_TRUE(removed.ok());
  // One file removed now also shows that club B's attempt before had left it in place.
  EXPECT_EQ(removed.json().size(), 1u);
  // Asked by a member of the owning club, for whom 404 can only mean that the file is gone, not
  // that it is hidden.
  EXPECT_EQ(await([&](BackendCallback cb) {
              clubs.memberA.client->download(QStringLiteral("player-photos"), path, cb);
            }).status,
            404);
}

// The local gateway keeps the request in a table, so the test can check it without any mail being
// sent.
TEST(BackendFunctions, PasswordResetIsRecordedNotMailed) {
  Account a = signUp(QStringLiteral("reset"));
  // Nobody is signed in: whoever has forgotten the password cannot have a session.
  BackendClient anon(LocalBackend::config());
  auto r = await([&](BackendCallback cb) {
    anon.invokeFunction(QStringLiteral("send-password-reset"), Json{{"email", a.email.toStdString()}}, cb);
  });
  ASSERT_TRUE(r.ok()) << r.status;
  EXPECT_LT(r.status, 400);
  // The row must name the account that belongs to the address. The source is part of the filter,
  // so only a request made through this function counts.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT user_id::text FROM auth.password_reset_requests "
                                                  "WHERE email = $1 AND source = 'send-password-reset'"),
                                   {a.email}),
            a.uid);
  auto missing =
      await([&](BackendCallback cb) { anon.invokeFunction(QStringLiteral("no-such-function"), Json::object(), cb); });
  // An unknown function is reported as missing instead of being accepted silently.
  EXPECT_EQ(missing.status, 404);
  // The auth client's own way to ask for a reset must work without a session as well, separately
  // from the function above.
  auto recover = await([&](BackendCallback cb) { anon.auth().resetPasswordForEmail(a.email, cb); });
  EXPECT_TRUE(recover.ok());
}
