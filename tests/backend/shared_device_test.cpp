// One device shared by two members of a club: the changes one of them has
// not sent are never sent under the other's account, and the other never
// finds the first one's private rows (inbox notices, refusals) in the file.
#include <gtest/gtest.h>

#include "core/auth/auth_service.h"
#include "core/account/sign_in.h"
#include "core/auth/backend_auth_adapter.h"
#include "core/db/tables/messages.h"
#include "core/sync/outbox_account.h"
#include "core/sync/refused_changes.h"
#include "sync_devices.h"

namespace kx::test {
namespace {

struct SharedDeviceCloud {
  SharedDeviceCloud() {
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
  }
  ~SharedDeviceCloud() { sync::SyncConfig::setBuildSettingsForTests(std::nullopt); }
};

// The device as the application wires it: its file, client, synchroniser and
// authentication service, with the account check on the file.
struct SharedDevice {
  SharedDeviceCloud cloud;
  TempDb db{&db::AppDatabase::directSync};
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  RecordingRemote recorder{remote};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, recorder, scheduler};
  auth::DbAuthUserLookup lookup{*db};
  auth::BackendAuthAdapter adapter{client};
  auth::AuthService auth{lookup, &adapter};

  SharedDevice() {
    SyncTrackingSchema::ensureInstalled(*db);
    auth.setAccountCheck([this](const QString& account) { return OutboxAccount::takeOver(*db, account); });
  }
  // Answers the failure's text; empty when signed in.
  QString login(const QString& email) {
    std::optional<QString> result;
    auth.login(email, kPassword, [&](bool ok, std::exception_ptr failure) {
      QString text = ok ? QString() : QStringLiteral("refused");
      if (failure) try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          text = QString::fromUtf8(e.what());
        }
      result = text;
    });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 15000));
    return result.value_or(QStringLiteral("no answer"));
  }
  void logout() {
    bool out = false;
    auth.logout([&] { out = true; });
    EXPECT_TRUE(waitUntil([&] { return out; }, 15000));
  }
  // Signing in as the login screen does, throwing away as many of another
  // account's waiting changes as `discarding` says.
  account::SignInResult signIn(const QString& email, const QString& password, int64_t discarding) {
    account::SignInDeps d;
    d.auth = &auth;
    d.discardOthers = account::discardOthersOf(sync::unsentAtSignOut(*db, &sync));
    std::optional<account::SignInResult> r;
    account::signIn(
        d, email, password, [&](const account::SignInResult& x) { r = x; }, discarding);
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }, 15000));
    return r.value_or(account::SignInResult{account::SignInOutcome::failed, QStringLiteral("no answer")});
  }
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    return sync.status();
  }
  QStringList ids(const QString& sql) {
    QStringList out;
    for (const auto& r : db->select(sql).rows_) out << db::toText(r[0]);
    out.sort();
    return out;
  }
  QString firstName(const QString& player) {
    return db::toText(db->select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {player}).scalar());
  }
};

QString serverFirstName(const QString& player) {
  return LocalBackend::sqlValue(QStringLiteral("SELECT first_name FROM players WHERE id = $1"), {player});
}

void addServerPlayer(const QString& org, const QString& id, const QString& first) {
  LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                   "updated_at) VALUES ($1, $2, $3, 'L', now(), now())"),
                    {id, org, first});
}

void addServerMessage(const QString& org, const QString& id, const QString& player, int kind) {
  LocalBackend::sql(
      QStringLiteral("INSERT INTO messages (id, organization_id, player_id, kind, title, body, created_at, "
                     "updated_at) VALUES ($1, $2, $3, $4::int, 'T', 'B', now(), now())"),
      {id, org, player, QString::number(kind)});
}

struct TwoMembers {
  Club club;
  QString annaPlayer = newId(), berndPlayer = newId(), rita = newId();
  QString anna, bernd, annaUid, berndUid;
  QString annaNotice = newId(), berndNotice = newId();
  TwoMembers() {
    addServerPlayer(club.org, annaPlayer, QStringLiteral("Anna"));
    addServerPlayer(club.org, berndPlayer, QStringLiteral("Bernd"));
    addServerPlayer(club.org, rita, QStringLiteral("Rita"));
    const QString tag = newId().left(6);
    // Anna keeps the club's master data; Bernd is a member.
    anna = club.addAccount(QStringLiteral("anna-") + tag, 1, annaPlayer, &annaUid);
    bernd = club.addAccount(QStringLiteral("bernd-") + tag, 0, berndPlayer, &berndUid);
    addServerMessage(club.org, annaNotice, annaPlayer, int(db::MessageKind::privateMessage));
    addServerMessage(club.org, berndNotice, berndPlayer, int(db::MessageKind::privateMessage));
  }
};

TEST(NothingLostSharedDevice, AnotherAccountNeverSendsTheUnsentChangesOfTheFirst) {
  TwoMembers m;
  SharedDevice device;
  ASSERT_EQ(device.login(m.anna), QString());
  EXPECT_FALSE(device.cycle().lastError);
  ASSERT_EQ(device.firstName(m.rita), QStringLiteral("Rita"));
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM messages")).contains(m.annaNotice));

  // Offline, Anna changes two players; her session ends without the
  // question (as a session that ran out would).
  device.db->execute(QStringLiteral("UPDATE players SET first_name = 'Rita A.' WHERE id = ?"), {m.rita});
  device.db->execute(QStringLiteral("UPDATE players SET first_name = 'Bernd A.' WHERE id = ?"), {m.berndPlayer});
  ASSERT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);
  device.logout();
  device.recorder.requests.clear();

  // Bernd's sign-in is refused, and leaves no session behind.
  const QString refused = device.login(m.bernd);
  EXPECT_TRUE(refused.contains(QLatin1String("unsent_changes_of_another_account"))) << refused.toStdString();
  EXPECT_FALSE(device.client.auth().session());
  EXPECT_FALSE(device.auth.currentUser());
  // Even a session of his made past the service sends nothing and pulls nothing.
  bool signedIn = false;
  device.client.auth().signInWithPassword(m.bernd, kPassword, [&](auto&&, auto&&) { signedIn = true; });
  ASSERT_TRUE(waitUntil([&] { return signedIn; }, 15000));
  const auto held = device.cycle();
  ASSERT_TRUE(held.lastError);
  EXPECT_TRUE(held.lastError->contains(QLatin1String("unsent_changes_of_another_account")));
  EXPECT_TRUE(device.recorder.requests.empty()) << device.recorder.requests.size() << " requests";
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);
  EXPECT_TRUE(RefusedChanges::list(*device.db).empty());
  EXPECT_EQ(serverFirstName(m.rita), QStringLiteral("Rita"));
  EXPECT_EQ(serverFirstName(m.berndPlayer), QStringLiteral("Bernd"));
  device.logout();

  // Anna again: her changes go out under her account.
  ASSERT_EQ(device.login(m.anna), QString());
  const auto sent = device.cycle();
  EXPECT_FALSE(sent.lastError) << sent.lastError.value_or(QString()).toStdString();
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 0);
  EXPECT_EQ(serverFirstName(m.rita), QStringLiteral("Rita A."));
  EXPECT_EQ(serverFirstName(m.berndPlayer), QStringLiteral("Bernd A."));
}

// The account whose changes wait may never come back: the next member,
// signing in with his own password, may throw them away once he was told how
// many. Then nothing of them is sent, the server's rows come back, and the
// file is his.
TEST(NothingLostSharedDevice, TheNextMemberMayDiscardWhatThePreviousOneLeftUnsent) {
  TwoMembers m;
  SharedDevice device;
  ASSERT_EQ(device.login(m.anna), QString());
  EXPECT_FALSE(device.cycle().lastError);
  device.db->execute(QStringLiteral("UPDATE players SET first_name = 'Rita A.' WHERE id = ?"), {m.rita});
  const QString made = newId();
  insertRow(*device.db, m.club.org, QStringLiteral("players"), made, {{"first_name", QStringLiteral("Neu")}});
  ASSERT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);
  device.logout();
  device.recorder.requests.clear();

  // Agreeing to throw away another number than waits, or with a wrong
  // password, discards nothing.
  for (const int64_t told : {0, 1, 3}) {
    SCOPED_TRACE(told);
    const auto r = device.signIn(m.bernd, kPassword, told);
    EXPECT_EQ(r.outcome, account::SignInOutcome::othersWaiting) << r.failure.toStdString();
    EXPECT_EQ(r.waiting, 2);
    EXPECT_FALSE(device.client.auth().session());
    EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);
    EXPECT_EQ(OutboxAccount::account(*device.db), m.annaUid);
  }
  EXPECT_EQ(device.signIn(m.bernd, QStringLiteral("not-the-password"), 2).outcome, account::SignInOutcome::refused);
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);

  const auto in = device.signIn(m.bernd, kPassword, 2);
  ASSERT_EQ(in.outcome, account::SignInOutcome::signedIn) << in.failure.toStdString();
  EXPECT_EQ(OutboxAccount::account(*device.db), m.berndUid);
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 0);
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM messages")).isEmpty());
  const auto s = device.cycle();
  EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
  EXPECT_TRUE(device.recorder.writes().empty()) << device.recorder.writes().size() << " writes";
  EXPECT_TRUE(RefusedChanges::list(*device.db).empty());
  EXPECT_EQ(device.firstName(m.rita), QStringLiteral("Rita"));
  EXPECT_EQ(serverFirstName(m.rita), QStringLiteral("Rita"));
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM players WHERE id = $1"), {made}), 0);
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM players WHERE id = '") + made + QLatin1Char('\'')).isEmpty());
  const QStringList seen = device.ids(QStringLiteral("SELECT id FROM messages"));
  EXPECT_TRUE(seen.contains(m.berndNotice));
  EXPECT_FALSE(seen.contains(m.annaNotice));
}

TEST(NothingLostSharedDevice, TheNextAccountFindsNoneOfThePreviousOnesPrivateRows) {
  TwoMembers m;
  SharedDevice device;
  ASSERT_EQ(device.login(m.anna), QString());
  EXPECT_FALSE(device.cycle().lastError);
  // An administrator reads every notice of the club.
  ASSERT_TRUE(device.ids(QStringLiteral("SELECT id FROM messages")).contains(m.annaNotice));
  RefusedChanges::record(*device.db, QStringLiteral("messages"), m.annaNotice, QStringLiteral("upsert"),
                         QStringLiteral("42501"), QStringLiteral("refused"));
  device.logout();

  ASSERT_EQ(device.login(m.bernd), QString());
  // Before any sync: the file holds none of Anna's private rows.
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM messages")).isEmpty());
  EXPECT_TRUE(RefusedChanges::list(*device.db).empty());
  EXPECT_EQ(OutboxAccount::account(*device.db), m.berndUid);
  // After it: what the server shows Bernd, his own notice among it, and
  // the club's data as before.
  const auto s = device.cycle();
  EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
  const QStringList seen = device.ids(QStringLiteral("SELECT id FROM messages"));
  EXPECT_TRUE(seen.contains(m.berndNotice));
  EXPECT_FALSE(seen.contains(m.annaNotice));
  EXPECT_EQ(device.firstName(m.rita), QStringLiteral("Rita"));
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 0);

  // The same account again keeps what it has.
  device.logout();
  ASSERT_EQ(device.login(m.bernd), QString());
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM messages")).contains(m.berndNotice));
}

TEST(NothingLostSharedDevice, DiscardedChangesGiveWayToTheServersRows) {
  TwoMembers m;
  SharedDevice device;
  ASSERT_EQ(device.login(m.anna), QString());
  EXPECT_FALSE(device.cycle().lastError);
  device.db->execute(QStringLiteral("UPDATE players SET first_name = 'Rita A.' WHERE id = ?"), {m.rita});
  const QString made = newId();
  insertRow(*device.db, m.club.org, QStringLiteral("players"), made, {{"first_name", QStringLiteral("Neu")}});
  ASSERT_EQ(SyncTrackingSchema::pendingCount(*device.db), 2);

  EXPECT_EQ(OutboxAccount::discardUnsent(*device.db), 2);
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*device.db), 0);
  EXPECT_TRUE(device.ids(QStringLiteral("SELECT id FROM players WHERE id = '") + made + QLatin1Char('\'')).isEmpty());
  const auto s = device.cycle();
  EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
  // Nothing sent, the server's value back, the club's other rows kept.
  EXPECT_TRUE(device.recorder.writes().empty());
  EXPECT_EQ(device.firstName(m.rita), QStringLiteral("Rita"));
  EXPECT_EQ(device.firstName(m.annaPlayer), QStringLiteral("Anna"));
  EXPECT_EQ(serverFirstName(m.rita), QStringLiteral("Rita"));
  device.logout();
  // And another account may use the device now.
  EXPECT_EQ(device.login(m.bernd), QString());
}

}  // namespace
}  // namespace kx::test
