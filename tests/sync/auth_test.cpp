/*
 * Checks sign-in, permissions, password reset, the error log and the sync connector against fakes
 * that answer within the call, so that most tests can assert on the next line. Only the session
 * refresh test talks HTTP, to a server it opens on the local host. The build settings, the startup
 * override and the error log are shared by the whole process, so tests that change them put them
 * back or reset them before use.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/auth/auth_service.h"
#include "core/auth/password_reset.h"
#include "core/auth/permissions.h"
#include "core/diagnostics/error_log.h"
#include "core/settings/preference_store.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/powersync_bundle.h"
#include "core/sync/sync_config.h"
#include "support/event_loop.h"
#include "support/temp_db.h"
#include "sync/fake_remote.h"

using namespace kx;
using namespace kx::auth;
using namespace kx::sync;

namespace {

SyncBuildSettings cloud() { return {"http://127.0.0.1:1", "key", "", "supabase"}; }

}  // namespace

// Switches the cloud settings on for one scope. The destructor clears the startup override as
// well, so a test may set one and still leave early through a failed ASSERT without changing what
// the next test sees.
struct CloudOn {
  CloudOn() { SyncConfig::setBuildSettingsForTests(cloud()); }
  ~CloudOn() {
    SyncConfig::setBuildSettingsForTests(std::nullopt);
    SyncConfig::setStartupOverride(std::nullopt);
  }
};

namespace {

// The braces value-initialise the row, so that fields not set here hold defined values. Without
// permissions the field stays unset, which is different from an empty text.
db::User user(const QString& id, int role, std::optional<QString> perms = std::nullopt) {
  db::User u{};
  u.id = id;
  u.role = role;
  u.modulePermissions = perms;
  return u;
}

}  // namespace

TEST(SyncConfigRules, BackendChoiceAndMissingKeys) {
  using K = SyncBackendKind;
  // The build's choice is trimmed and compared without regard to case, so " PowerSync " counts. An
  // unknown word such as "direct" selects supabase and is no error.
  for (const auto& [choice, kind] : std::vector<std::pair<QString, K>>{
           {" PowerSync ", K::powersync}, {"supabase", K::supabase}, {"", K::supabase}, {"direct", K::supabase}})
    EXPECT_EQ(SyncConfig::configuredBackend(SyncBuildSettings{"u", "k", "", choice}), kind) << choice.toStdString();
  SyncBuildSettings s{"u", "k", "", "supabase"};
  EXPECT_TRUE(SyncConfig::missingKeys(s, K::supabase).isEmpty());
  EXPECT_EQ(SyncConfig::missingKeys(s, K::powersync), QStringList{"POWERSYNC_URL"});
  EXPECT_EQ(SyncConfig::missingKeys(SyncBuildSettings{}, K::supabase),
            QStringList({"SUPABASE_URL", "SUPABASE_PUBLISHABLE_KEY"}));

  QTemporaryDir dir;
  PreferenceStore store(dir.filePath("p.json"));
  // A saved preference is read more strictly than the build's choice: this spelling is accepted
  // above but gives no value here. What save writes must be readable by load, which the next two
  // lines check.
  store.setString(SyncBackendPreference::kKey, "PowerSync");
  EXPECT_FALSE(SyncBackendPreference::load(store));
  SyncBackendPreference::save(store, K::powersync);
  EXPECT_EQ(SyncBackendPreference::load(store), K::powersync);
}

TEST(SyncConfigRules, AChosenSyncServiceWithoutItsAddressFallsBackToTheDirectSynchroniser) {
  using K = SyncBackendKind;
  CloudOn on;  // backend address and key, no sync service address
  // The override asks for powersync, but backend() may follow it only once the service has an
  // address. After withService supplies one below, the same override takes effect without being
  // set again.
  SyncConfig::setStartupOverride(K::powersync);
  EXPECT_FALSE(SyncConfig::powerSyncConfigured());
  EXPECT_EQ(SyncConfig::backend(), K::supabase);
  EXPECT_TRUE(SyncConfig::isCloudEnabled()) << "no configuration-missing screen";
  auto withService = cloud();
  withService.powerSyncUrl = "http://127.0.0.1:2";
  SyncConfig::setBuildSettingsForTests(withService);
  EXPECT_TRUE(SyncConfig::powerSyncConfigured());
  EXPECT_EQ(SyncConfig::backend(), K::powersync);
  // A build that asks for the sync service itself still names what is missing.
  SyncConfig::setStartupOverride(std::nullopt);
  // The fallback is for an override only. Here the build itself names powersync, so missingKeys()
  // without arguments must report the absent address.
  SyncConfig::setBuildSettingsForTests(SyncBuildSettings{"u", "k", "", "powersync"});
  EXPECT_EQ(SyncConfig::missingKeys(), QStringList{"POWERSYNC_URL"});
}

TEST(PermissionRules, LevelsOverridesAndCaps) {
  struct Case {
    int role;
    const char* perms;
    const char* area;
    int level;
  };
  // Role 2 can be lowered area by area: tournaments drops to 1 while venues, not mentioned, stays
  // at 3. Role 1 ignores an override of 0, and role 4 stays at 1 even when 3 is asked for. For
  // role 0 a level of 2.9 is cut to 2, while 4, -1 and the text "2" all end at 0. JSON that is an
  // array and not an object leaves the role's own level, 1 for events.
  const std::vector<Case> cases = {
      {2, R"({"tournaments":1})", "tournaments", 1},
      {2, R"({"tournaments":1})", "venues", 3},
      {1, R"({"masterdata":0})", "masterdata", 3},
      {3, nullptr, "scoreboard", 3},
      {4, R"({"events":3})", "events", 1},
      {4, R"({"venues":2})", "venues", 1},
      {0, R"({"venues":2.9})", "venues", 2},
      {0, R"({"venues":4})", "venues", 0},
      {0, R"({"venues":-1})", "venues", 0},
      {0, R"({"venues":"2"})", "venues", 0},
      {0, nullptr, "helpers", 1},
      {6, nullptr, "masterdata", 0},
      {5, R"({"scoreboard":3})", "scoreboard", 1},
      {0, "[1,2]", "events", 1},
  };
  for (const auto& c : cases) {
    // A null perms becomes an unset optional; building a QString from it would give a text instead
    // and test another case.
    Permissions p(user("u", c.role, c.perms ? std::optional<QString>(c.perms) : std::nullopt));
    EXPECT_EQ(p.moduleLevel(c.area), c.level) << c.role << " " << (c.perms ? c.perms : "-") << " " << c.area;
  }
  Permissions director(user("u", 2, R"({"tournaments":1})"));
  // Level 1 is enough to open the area but not to create in it, so the two checks must not be
  // merged.
  EXPECT_TRUE(director.canAccess(area::tournaments));
  EXPECT_FALSE(director.canCreateTournament());
  EXPECT_FALSE(Permissions(user("u", 5)).canControlScoreboard());
  EXPECT_EQ(Permissions().moduleLevel(area::events), 1);
  EXPECT_TRUE(parseModulePermissions(QString("  ")).isEmpty());
  EXPECT_TRUE(parseModulePermissions(QString("not json")).isEmpty());
  // Encoding drops an entry with a negative level and keeps the rest; with nothing left it gives
  // an empty object, not an empty text.
  EXPECT_EQ(encodeModulePermissions({{"masterdata", -1}, {"events", 2}}), R"({"events":2})");
  EXPECT_EQ(encodeModulePermissions({}), "{}");

  // The index is the role: role 3 may act as 3, 1, 2, 0, 6 or 5, in that order, and roles 4 to 6
  // have no list. A number beyond the table, such as 9, must give an empty list as well.
  const std::vector<std::vector<int>> roles = {{0, 6}, {1, 2, 0, 6, 5}, {2, 0, 6, 5}, {3, 1, 2, 0, 6, 5}, {}, {}, {}};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(sessionRolesFor(r), roles[size_t(r)]) << r;
  EXPECT_TRUE(sessionRolesFor(9).empty());
}

// A sign-in backend held in memory. It calls done before signInWithPassword or signOut returns,
// and it does not call the listener by itself: a test plays a session event by calling listener
// directly.
class FakeAuth : public AuthBackend {
 public:
  std::optional<QString> session;
  QString password = "secret";
  QHash<QString, QString> accounts;  // e-mail → backend user id
  QStringList signIns;
  std::function<void(const std::optional<QString>&)> listener;

  std::optional<QString> sessionUserId() const override { return session; }
  void signInWithPassword(const QString& email, const QString& pw, SignInDone done) override {
    // Noted before the password is checked, so the list counts refused attempts too. That lets a
    // test tell a login the backend refused from one that never got there.
    signIns << email;
    if (pw != password || !accounts.contains(email))
      return done(std::nullopt, std::make_exception_ptr(backend::BackendError(backend::BackendError::Kind::Auth, 400,
                                                                              "invalid_credentials", "no")));
    session = accounts.value(email);
    done(session, nullptr);
  }
  void signOut(std::function<void()> done) override {
    session.reset();
    done();
  }
  void setListener(std::function<void(const std::optional<QString>&)> l) override { listener = std::move(l); }
};

// Member order matters: lookup is built from *db, so db must come before it, and cloudOn comes
// first so that the settings are in place while the others are built and until they are gone.
struct AuthFixture : ::testing::Test {
  CloudOn cloudOn;
  kx::test::TempDb db;
  DbAuthUserLookup lookup{*db};
  FakeAuth backend;
  int notified = 0;

  // Writes both halves of an account: the row carries sub as its backend id, and the fake backend
  // answers the e-mail with the same sub. A login goes from name to e-mail to sub and back to the
  // row, so the two must match.
  void addUser(const QString& id, const QString& name, const QString& email, const QString& sub) {
    db->execute(
        "INSERT INTO users (id, supabase_user_id, username, email, role, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, 1, '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
        {id, sub, name, email});
    backend.accounts.insert(email, sub);
  }
};

namespace {

// Works only with a backend that answers within the call; called proves that it did. A refused
// login must arrive as false without an exception, since the exception is kept for failures of
// another kind.
bool runLogin(AuthService& s, const QString& login, const QString& pw) {
  bool result = false, called = false;
  s.login(login, pw, [&](bool ok, std::exception_ptr f) {
    called = true;
    result = ok;
    EXPECT_FALSE(f);
  });
  EXPECT_TRUE(called);
  return result;
}

}  // namespace

TEST_F(AuthFixture, LoginResolvesUserNamesAndRefusesWrongPasswords) {
  addUser("u1", "Max", "max@club.de", "sub-1");
  AuthService auth(lookup, &backend);
  QObject::connect(&auth, &AuthService::changed, [&] { ++notified; });
  // The typed name is trimmed and matched without regard to case, so " max " finds Max, and the
  // backend is then asked with the e-mail from the row.
  EXPECT_TRUE(runLogin(auth, " max ", "secret"));
  EXPECT_EQ(backend.signIns, QStringList{"max@club.de"});
  ASSERT_TRUE(auth.currentUser());
  EXPECT_EQ(auth.currentUser()->id, "u1");

  EXPECT_FALSE(runLogin(auth, "max@club.de", "wrong"));
  EXPECT_FALSE(runLogin(auth, "nobody", "secret"));
  EXPECT_EQ(backend.signIns.size(), 2);  // the unknown name never reached the backend

  // two events for the same user notify once; an event without session clears
  notified = 0;
  // u1 is still signed in from the first login. Had a refused attempt dropped the user, this event
  // would bring it back and raise the count.
  backend.listener(QString("sub-1"));
  EXPECT_EQ(notified, 0);
  backend.listener(std::nullopt);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(auth.currentUser());
}

TEST_F(AuthFixture, RefreshDropsADeletedRowAndLogoutSignsOut) {
  addUser("u1", "Max", "max@club.de", "sub-1");
  // Set before restoreSession, which picks up a session the backend already has; no login takes
  // place in this test.
  backend.session = "sub-1";
  AuthService auth(lookup, &backend);
  auth.restoreSession();
  EXPECT_TRUE(auth.isInitialized());
  ASSERT_TRUE(auth.currentUser());
  // Only the local row goes; the backend session stays. Refresh must therefore look the row up
  // again, and logout must still end the backend session although there is no current user any
  // more.
  db->execute("DELETE FROM users WHERE id = 'u1'");
  auth.refresh();
  EXPECT_FALSE(auth.currentUser());
  auth.logout();
  EXPECT_FALSE(backend.session);
}

TEST(AuthWithoutCloud, LoginRefusesWithItsText) {
  // Default settings carry neither address nor key. Login must then hand its refusal to the
  // callback as an exception, and restoreSession must still finish, so that start-up does not wait
  // for a session.
  SyncConfig::setBuildSettingsForTests(SyncBuildSettings{});
  kx::test::TempDb db;
  DbAuthUserLookup lookup(*db);
  FakeAuth backend;
  AuthService auth(lookup, &backend);
  std::exception_ptr failure;
  auth.login("max", "x", [&](bool, std::exception_ptr f) { failure = f; });
  ASSERT_TRUE(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const StateError& e) {
    EXPECT_EQ(e.message(), "Cloud-Login nicht möglich — SUPABASE_URL/PUBLISHABLE_KEY fehlen.");
  }
  auth.restoreSession();
  EXPECT_TRUE(auth.isInitialized());
  EXPECT_FALSE(auth.hasSession());
  SyncConfig::setBuildSettingsForTests(std::nullopt);
}

TEST(PasswordReset, TrimsAndMapsTheStatus) {
  CloudOn on;
  // An empty code means that success is expected. The limit lies at 400: 399 still passes, while
  // 404 gives an error code that ends in the status.
  for (const auto& [answer, code] :
       std::vector<std::pair<int, QString>>{{200, ""}, {399, ""}, {404, "reset_email_failed_404"}}) {
    // Copied because a lambda cannot capture a structured binding before C++20.
    const int status = answer;
    Json sent;
    std::exception_ptr failure;
    sendPasswordResetEmail(
        [&](const QString& name, const Json& body, backend::BackendCallback cb) {
          EXPECT_EQ(name, "send-password-reset");
          sent = body;
          backend::BackendResponse r;
          r.status = status;
          if (status >= 400) r.error = backend::BackendError(backend::BackendError::Kind::Function, status, {}, "x");
          cb(r);
        },
        "  a@b.de ", [&](std::exception_ptr f) { failure = f; });
    EXPECT_EQ(sent["email"], Json("a@b.de"));
    if (code.isEmpty()) {
      EXPECT_FALSE(failure) << status;
    } else {
      ASSERT_TRUE(failure);
      try {
        std::rethrow_exception(failure);
      } catch (const StateError& e) {
        EXPECT_EQ(e.code(), code);
      }
    }
  }
  // Without cloud settings the request function must not be called at all, yet the caller still
  // has to hear of the failure.
  SyncConfig::setBuildSettingsForTests(SyncBuildSettings{});
  std::exception_ptr failure;
  bool asked = false;
  sendPasswordResetEmail([&](const QString&, const Json&, backend::BackendCallback) { asked = true; }, "a@b.de",
                         [&](std::exception_ptr f) { failure = f; });
  EXPECT_FALSE(asked);
  EXPECT_TRUE(failure);
  SyncConfig::setBuildSettingsForTests(std::nullopt);
}

// ---- error log ----

TEST(ErrorLogRules, KeepsFiftyCutsLongTextsAndForwardsOnce) {
  auto& log = ErrorLog::instance();
  log.resetForTests();
  QTemporaryDir dir;
  auto store = std::make_shared<PreferenceStore>(dir.filePath("p.json"));
  log.init(store, QString("1.2"), QString("7"));
  EXPECT_EQ(log.appVersion().value_or(""), "1.2 (7)");
  std::vector<ErrorReport> sent;
  bool session = true;
  // The answer tells the log whether the report went out. On false the log must not remember the
  // message as sent, or it would hold it back once a session exists.
  log.setForwarder([&](const ErrorReport& r) {
    if (!session) return false;
    sent.push_back(r);
    return true;
  });
  // Fifty-one records, e0 to e50, overrun the limit by one: the newest stands first and e0 is
  // gone.
  for (int i = 0; i < 51; ++i) log.record(QString("e%1").arg(i), "sync");
  ASSERT_EQ(log.entries().size(), 50u);
  EXPECT_EQ(log.entries().front().message, "e50");
  EXPECT_EQ(log.entries().back().message, "e1");

  log.record(QString(1500, 'x'), "sync");
  EXPECT_EQ(log.entries().front().message, QString(1200, 'x') + QChar(0x2026));

  sent.clear();
  // The same message from two sources is forwarded once, so the source does not count in the
  // comparison. Clearing sent empties only the test's own list, not what the log remembers.
  log.record("same", "sync");
  log.record("same", "async");
  EXPECT_EQ(sent.size(), 1u);
  session = false;
  log.record("other", "sync");  // without a session nothing is sent and nothing remembered
  session = true;
  log.record("other", "sync");
  EXPECT_EQ(sent.size(), 2u);

  // Blank lines are dropped before the cut to six, so "at a" to "f" remain and "g" goes; the
  // indentation of the kept lines stays. A trace of white space alone, as in the next record, adds
  // nothing to the message.
  log.record("msg", "ui", QString("\n  at a\n\n  at b\n c\nd\ne\nf\ng\n"));
  EXPECT_EQ(log.entries().front().message, "msg\n  at a\n  at b\n c\nd\ne\nf");
  log.record("msg2", "ui", QString("\n \n"));
  EXPECT_EQ(log.entries().front().message, "msg2");

  // stored and read back; a bad time drops the entry, a missing source is "?"
  store->setString(ErrorLog::kPreferenceKey,
                   R"([{"t":"2026-01-02T03:04:05.000Z","m":"kept"},{"t":"soon","s":"x","m":"bad"}])");
  // Drops what is in memory, so that the entry found after init can only come from the store.
  log.resetForTests();
  log.init(store);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].source, "?");
  log.clear();
  EXPECT_FALSE(store->contains(ErrorLog::kPreferenceKey));
  log.record("fresh", "sync");
  EXPECT_TRUE(store->contains(ErrorLog::kPreferenceKey));
  log.resetForTests();
}

// ---- sync-service connector ----

namespace {

// refresh hands out refreshed and leaves current alone. While refreshed is unset it plays a
// refresh that failed.
class FakeSessions : public SessionSource {
 public:
  std::optional<Session> current;
  std::optional<Session> refreshed;
  std::optional<Session> session() const override { return current; }
  void refresh(std::function<void(std::optional<Session>)> done) override { done(refreshed); }
};

// completed points at the flag in the service that made the batch, so a test can read it after the
// batch is gone. The service must outlive its batches.
class FakeBatch : public CrudBatch {
 public:
  std::vector<CrudEntry> list;
  bool* completed;
  const std::vector<CrudEntry>& entries() const override { return list; }
  void complete() override { *completed = true; }
};

class FakeService : public SyncServiceClient {
 public:
  std::vector<CrudEntry> queued;
  bool completed = false;
  bool isConnected() const override { return false; }
  void connect(std::shared_ptr<SupabaseConnector>) override {}
  void disconnect(std::function<void()> done) override { done(); }
  void close(std::function<void()> done) override { done(); }
  // Every call copies the whole queue, and completing a batch only sets the flag. Code that took
  // batches until null came back would not end with this fake.
  std::unique_ptr<CrudBatch> nextCrudBatch() override {
    if (queued.empty()) return nullptr;
    auto b = std::make_unique<FakeBatch>();
    b->list = queued;
    b->completed = &completed;
    return b;
  }
  void setStatusListener(std::function<void(const SyncServiceStatus&)>) override {}
};

// Builds a token whose middle part holds the claims as base64url without padding. The outer parts
// are single letters, as these tests need only the claims.
QString token(const QByteArray& payload) {
  return "h." + payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + ".s";
}

}  // namespace

TEST(SupabaseConnectorRules, CredentialsFromTheSession) {
  FakeSessions sessions;
  kx::test::FakeRemote remote;
  SupabaseConnector c(sessions, remote, "https://sync");
  std::optional<SyncServiceCredentials> creds;
  c.fetchCredentials([&](auto v) { creds = v; });
  EXPECT_FALSE(creds);

  // refreshed is unset, so the connector has to go on with the token it already holds. The exp
  // claim is in seconds: 1700000000 must come out as 1700000000000 milliseconds.
  sessions.current = SessionSource::Session{token(R"({"sub":"u-1","exp":1700000000})"), true};  // refresh fails
  c.fetchCredentials([&](auto v) { creds = v; });
  ASSERT_TRUE(creds);
  EXPECT_EQ(creds->endpoint, "https://sync");
  EXPECT_EQ(creds->userId.value_or(""), "u-1");
  EXPECT_EQ(creds->expiresAt->toJsonMillis(), 1700000000000);

  // The middle part cannot be read as claims. The token is still passed on, with user and expiry
  // left unset, and no error is raised.
  sessions.current = SessionSource::Session{"a.!!!", false};
  c.fetchCredentials([&](auto v) { creds = v; });
  EXPECT_EQ(creds->token, "a.!!!");
  EXPECT_FALSE(creds->userId);
  EXPECT_FALSE(creds->expiresAt);
}

TEST(SupabaseConnectorRules, RefusedWriteIsDroppedAloneAndTheBatchCompletes) {
  ErrorLog::instance().resetForTests();
  FakeSessions sessions;
  kx::test::FakeRemote remote;
  // Refuses the write for "b" alone. The queued data has no id, so this matches only if the
  // connector puts the entry's id into the body. The conflict must not hold up the batch: a and c
  // go out, and the refusal is both reported and logged once.
  remote.refuse = [](const kx::test::FakeRequest& r) -> std::optional<BackendError> {
    if (r.body.value("id", Json()) == "b") return BackendError(BackendError::Kind::Rest, 409, "23505", "duplicate");
    return std::nullopt;
  };
  SupabaseConnector c(sessions, remote, "x");
  FakeService service;
  for (const char* id : {"a", "b", "c"})
    service.queued.push_back({id, "players", RestWriteType::put, Json{{"first_name", "F"}}});
  SyncFailure failure;
  c.uploadData(service, [&](SyncFailure f) { failure = f; });
  EXPECT_TRUE(service.completed);
  EXPECT_EQ(remote.tables["players"].size(), 2u);  // a and c went out
  EXPECT_EQ(backendErrorOf(failure)->code(), "23505");
  EXPECT_EQ(ErrorLog::instance().entries().size(), 1u);

  // a network failure leaves the batch queued
  service.completed = false;
  // With the server out of reach the writes may still succeed later, so completing the batch here
  // would lose them.
  remote.refuse = [](const kx::test::FakeRequest&) {
    return std::optional<BackendError>(BackendError(BackendError::Kind::Network, 0, {}, "offline"));
  };
  c.uploadData(service, [&](SyncFailure f) { failure = f; });
  EXPECT_FALSE(service.completed);
  EXPECT_TRUE(failure);
}

// Pins the number of tables and of player columns as well as the position of some of them. A
// change to the schema that adds or moves one has to be followed here.
TEST(PowerSyncSchemaRules, MirrorsTheLocalTables) {
  const auto& s = powerSyncSchema();
  ASSERT_EQ(s.tables.size(), 49u);
  EXPECT_EQ(s.tables[0].name, "players");
  EXPECT_EQ(s.tables[1].name, "player_groups");
  EXPECT_EQ(s.tables[0].columns.size(), 32u);
  EXPECT_EQ(s.tables[0].columns.front().name, "organization_id");
  EXPECT_EQ(s.tables[0].columns[8].name, "active");
  EXPECT_EQ(s.tables[0].columns[8].type, PowerSyncColumnType::integer);
  EXPECT_EQ(s.tables[1].columns.front().name, "organization_id");
}

TEST(PowerSyncRefresh, GivesUpSilentlyAfterTheTimeout) {
  kx::test::FakeScheduler scheduler;
  FakeService service;
  PowerSyncRefreshService refresh(
      &service, [] { return nullptr; }, scheduler);
  bool done = false;
  refresh.refresh([&] { done = true; });
  // The service stays unconnected and ignores the status listener, so only the timeout can end the
  // refresh. On the test clock it is still open at 9999 ms and done at 10000.
  scheduler.advance(9999);
  EXPECT_FALSE(done);
  scheduler.advance(1);
  EXPECT_TRUE(done);
}

// A refresh the server is too busy for keeps the session and is asked again
// when the server said; a refresh token the server no longer knows ends it.
TEST(BackendSessionRefresh, ABusyServerKeepsTheSessionAndIsAskedAgain) {
  struct Case {
    const char* what;
    QByteArray answer;
    bool kept;
  };
  // Content-Length is counted from the body, so that the client knows where the answer ends; a
  // fixed number would break as soon as a text changes.
  auto http = [](const QByteArray& status, const QByteArray& extra, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" + extra +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  };
  const Case cases[] = {
      {"too many requests", http("429 Too Many Requests", "Retry-After: 1\r\n", R"({"code":429,"msg":"busy"})"), true},
      {"request timeout", http("408 Request Timeout", "Retry-After: 1\r\n", R"({"code":408,"msg":"slow"})"), true},
      {"unknown refresh token",
       http("400 Bad Request", {}, R"({"code":400,"error_code":"refresh_token_not_found","msg":"gone"})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int asked = 0;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
      // One signal may stand for several waiting connections, so all of them are taken.
      while (QTcpSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s] {
          if (!s->readAll().contains("\r\n\r\n")) return;
          ++asked;
          s->write(c.answer);
          s->disconnectFromHost();
        });
      }
    });
    backend::BackendConfig config;
    config.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    config.publishableKey = QStringLiteral("key");
    backend::Session session;
    session.accessToken = QStringLiteral("a");
    session.refreshToken = QStringLiteral("r");
    // An hour ahead, so that the restored session is still valid and the refresh below is the one
    // the test asks for.
    session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
    auto store = std::make_unique<backend::MemorySessionStore>();
    store->save(QByteArray::fromStdString(session.toJson().dump()));
    backend::BackendClient client(config, std::move(store));
    client.auth().restoreSession([](auto&&, auto&&) {});
    ASSERT_TRUE(client.auth().session().has_value());
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error. With a single optional, a refresh without error would look like one still pending.
    std::optional<std::optional<backend::BackendError>> failure;
    client.auth().refreshSession([&](auto&&, const std::optional<backend::BackendError>& e) { failure = e; });
    // Server and client live in this thread, so the wait has to keep events running; a blocking
    // one would stop the server from answering.
    ASSERT_TRUE(test::waitUntil([&] { return failure.has_value(); }, 10000));
    ASSERT_TRUE(failure->has_value());
    EXPECT_EQ(client.auth().session().has_value(), c.kept);
    if (c.kept) {
      EXPECT_EQ((*failure)->retryAfterSeconds(), 1);
      // Asked again, on its own, once the server's wait is over.
      EXPECT_TRUE(test::waitUntil([&] { return asked >= 2; }, 10000));
      EXPECT_TRUE(client.auth().session().has_value());
    }
  }
}
