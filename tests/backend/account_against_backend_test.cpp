// The account logic through the real client against the local gateway and
// PostgreSQL: the first administrator's setup and the next start's gate,
// joining a club by code with each refusal's own text, and user-name sign-in
// after an e-mail change.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "backend_fixture.h"
#include "core/account/first_run_setup.h"
#include "core/account/onboarding.h"
#include "core/account/profile_save.h"
#include "core/account/sign_in.h"
#include "core/auth/auth_service.h"
#include "core/auth/backend_auth_adapter.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "core/settings/preference_store.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "features/shell/gate_rules.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using kx::test::kPassword;
using kx::test::LocalBackend;
using kx::test::newId;
using kx::test::waitUntil;

namespace {

// Eight characters of a fresh id, enough to keep names and addresses apart on a server where rows
// of other tests remain. Each call gives another value, so a test that needs the same tag twice
// keeps it in a variable.
QString tag() { return newId().left(8); }

// The authentication service's cloud switch reads the build settings.
struct CloudAtLocalBackend {
  // Holds the override for the lifetime of the object. The tests declare it first, so the settings
  // are in place before the AuthService is built and are taken back only after the application and
  // the database are gone.
  CloudAtLocalBackend() {
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
  }
  // Runs also when an ASSERT leaves the test early, so the override cannot leak into the next
  // test.
  ~CloudAtLocalBackend() { sync::SyncConfig::setBuildSettingsForTests(std::nullopt); }
};

// The server as a fresh installation sees it: no administrator. Other tests'
// administrators get their roles back afterwards.
struct NoAdminsOnServer {
  // Both values stay text as the query returned them; the restoring statement casts the role back
  // with $2::int.
  std::vector<std::pair<QString, QString>> hidden;  // row id, role
  // Reads the roles before it clears them, since after the UPDATE nothing would tell which rows
  // had been administrators, or whether a row had 1 or 3. The change applies to the whole server
  // database, so anything else using it meanwhile sees no administrator either.
  NoAdminsOnServer() {
    for (const auto& r : LocalBackend::sql(QStringLiteral("SELECT id, role::text FROM users WHERE role IN (1, 3)")))
      hidden.emplace_back(*r[0], *r[1]);
    LocalBackend::sql(QStringLiteral("UPDATE users SET role = 0 WHERE role IN (1, 3)"));
  }
  // Gives back only the roles that were recorded. An administrator whom the test itself pushed is
  // not in the list and keeps role 1, so the next object of this type finds, hides and restores
  // that row too.
  ~NoAdminsOnServer() {
    for (const auto& [id, role] : hidden)
      LocalBackend::sql(QStringLiteral("UPDATE users SET role = $2::int WHERE id = $1"), {id, role});
  }
};

// One start of the application: the container's pieces over a database that
// may outlive it.
struct AccountApp {
  // The members below are built in the order they are declared, and later ones take references or
  // pointers to earlier ones: access needs client, auth needs lookup and adapter, sync needs
  // remote and scheduler. Reordering them would hand out objects that do not exist yet. The
  // database is only referenced and must outlive this object.
  db::AppDatabase& db;
  backend::BackendClient client{LocalBackend::config()};
  BackendClientAccess access{&client};
  auth::DbAuthUserLookup lookup{db};
  auth::BackendAuthAdapter adapter{client};
  auth::AuthService auth{lookup, &adapter};
  // The lambda asks auth at the moment of the call, so the repository sees whoever is signed in
  // then, not the user at construction.
  UsersRepository users{db, &access, [this] { return auth.currentUser(); }};
  PlayersRepository players{db};
  OrganizationsRepository organizations{db, &access};
  sync::BackendSyncRemote remote{client};
  sync::QtSyncScheduler scheduler;
  sync::SupabaseDirectSync sync{db, remote, scheduler};

  // Also runs over a database that an earlier start has already prepared, as in the first test,
  // where two of these follow each other on one file. A session left there would be picked up by
  // restoreSession, which is why the tests log out before they build the next one.
  explicit AccountApp(db::AppDatabase& database) : db(database) {
    sync::SyncTrackingSchema::ensureInstalled(db);
    auth.restoreSession();
  }

  // Runs one synchronisation to its end by turning the event loop until the callback fires. An
  // error is recorded as a test failure here and also returned, so the caller decides whether to
  // stop with ASSERT or go on.
  bool cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    const auto s = sync.status();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    return !s.lastError;
  }

  // Takes a user name or an e-mail address. A refusal arrives as ok == false, a breakdown as an
  // exception, and the latter fails the test even where the caller expects false.
  bool login(const QString& text, const QString& password) {
    // Unset means no answer yet, which a plain bool could not tell from a refusal. After a timeout
    // the method returns false with the expectation already failed.
    std::optional<bool> result;
    auth.login(text, password, [&](bool ok, std::exception_ptr failure) {
      EXPECT_FALSE(failure);
      result = ok;
    });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 15000));
    return result.value_or(false);
  }

  void logout() {
    bool out = false;
    auth.logout([&] { out = true; });
    EXPECT_TRUE(waitUntil([&] { return out; }, 15000));
  }

  // The start-up's administrator check, answered by the backend.
  shell::AdminProbe probeAdmin() {
    auto r = kx::test::await(
        [&](backend::BackendCallback cb) { client.rpc(QStringLiteral("has_admin_user"), Json::object(), cb); });
    // A failed call or an answer that is not a boolean becomes an empty probe, not answer(false);
    // otherwise an unreachable server would be reported as one without an administrator.
    if (!r.ok() || !r.json().is_boolean()) return {};
    return shell::AdminProbe::answer(r.json().get<bool>());
  }

  // Collects the gate's inputs from the current state and asks the server anew on each call, so
  // two calls in one test may give different screens. The argument stands in for the user having
  // picked a role for this session: the home shell is expected only with true.
  shell::GateScreen gate(bool sessionRoleChosen = false) {
    const int64_t localUsers = db::toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM users")).scalar());
    shell::GateInputs in;
    // The delay counts as over, so the screen depends on state and not on how fast the test runs.
    in.minDelayElapsed = true;
    in.authInitialized = auth.isInitialized();
    in.user = auth.currentUser();
    in.hasSession = auth.hasSession();
    // The number of local users goes in beside the server's answer, so the check has something to
    // go by when the probe is empty.
    in.admin = shell::resolveAdminCheck(probeAdmin(), localUsers);
    in.sessionRoleChosen = sessionRoleChosen;
    if (in.user) in.effectiveRole = in.user->role;
    return shell::chooseGateScreen(in);
  }
};

// An account on the server with its user row, also known to the device.
struct AccountMember {
  // uid is the id of the authentication account and comes from the server; rowId is the key of the
  // users row and is made here. Because rowId exists even when no row is written, a test can query
  // for it and find nothing.
  QString uid, rowId = newId(), username = QStringLiteral("m") + tag(), email;
};

// Signs up through a client of its own rather than the application's, then writes the same row
// with the same ids to server and device. With withRow false it stops after the sign-up: the
// account exists, but neither side has a users row.
AccountMember addMember(db::AppDatabase& local, const std::optional<QString>& org, bool withRow = true) {
  AccountMember m;
  m.email = m.username + QStringLiteral("@club.test");
  backend::BackendClient client(LocalBackend::config());
  bool done = false;
  client.auth().signUp(m.email, kPassword, Json::object(),
                       [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                         // The error is not looked at here; a failed sign-up leaves uid empty and
                         // is caught by the expectation after the wait.
                         if (s) m.uid = s->userId();
                         done = true;
                       });
  waitUntil([&] { return done; }, 15000);
  EXPECT_FALSE(m.uid.isEmpty());
  if (!withRow) return m;
  LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                   "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 0, now(), now())"),
                    {m.rowId, org, m.uid, m.username, m.email});
  // The device gets its copy directly instead of through a synchronisation, so a test can sign in
  // by user name at once. A missing club is bound as NULL, not as an empty string.
  local.execute(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                               "created_at, updated_at) VALUES (?, ?, ?, ?, ?, 0, '2026-01-01T00:00:00.000Z', "
                               "'2026-01-01T00:00:00.000Z')"),
                {m.rowId, org ? db::SqlValue(*org) : db::SqlValue(), m.uid, m.username, m.email});
  return m;
}

// Writes the club to the server only; the device does not know it until a synchronisation brings
// it. Without a join code the column is NULL.
QString newClub(const QString& name, const std::optional<QString>& joinCode = std::nullopt) {
  const QString id = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, join_code, created_at, updated_at) "
                                   "VALUES ($1, $2, $3, now(), now())"),
                    {id, name, joinCode});
  return id;
}

}  // namespace

TEST(AccountAgainstBackend, FirstRunSetupCreatesTheAdministratorAndTheNextStartShowsTheLogin) {
  CloudAtLocalBackend cloud;
  NoAdminsOnServer fresh;
  kx::test::TempDb db(&db::AppDatabase::directSync);
  const QString t = tag();
  const QString username = QStringLiteral("Admin") + t,
                email = QStringLiteral("admin-") + t + QStringLiteral("@club.test");
  {
    // The block ends this first start before the second one is built over the same database, so
    // only what was stored carries over.
    AccountApp app(*db);
    // Setup appears because both sides are empty: no administrator on the server and no user on
    // the device.
    EXPECT_EQ(app.gate(), shell::GateScreen::setup);

    account::FirstRunSetup setup(app.players, app.users, app.auth);
    std::optional<bool> signedIn;
    QObject::connect(&setup, &account::FirstRunSetup::finished, [&](bool ok) { signedIn = ok; });
    // The blanks around the first name and before the user name are deliberate input; the checks
    // below look for the trimmed values.
    setup.submit({std::nullopt, QStringLiteral(" Erika "), QStringLiteral("Muster"), QStringLiteral(" ") + username,
                  email, kPassword});
    ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }, 20000));
    EXPECT_TRUE(*signedIn) << setup.failure().toStdString();
    EXPECT_FALSE(setup.signInRefused());
    EXPECT_FALSE(setup.busy());
    ASSERT_TRUE(app.auth.currentUser());
    EXPECT_EQ(app.auth.currentUser()->username, username);
    EXPECT_EQ(app.auth.currentUser()->role, 1);
    EXPECT_EQ(app.auth.currentUser()->organizationId, account::kDefaultOrganizationId);
    EXPECT_TRUE(app.auth.hasSession());
    EXPECT_EQ(db::toInt(db->select(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Erika'")).scalar()),
              1);
    EXPECT_EQ(app.gate(true), shell::GateScreen::homeShell);

    // the administrator and the player reach the server with the next cycle
    ASSERT_TRUE(app.cycle());
    // One string carries both columns, the club's id and the role, so a single comparison such as
    // "<club id>/1" covers the pair.
    EXPECT_EQ(LocalBackend::sqlValue(
                  QStringLiteral("SELECT organization_id || '/' || role FROM users WHERE username = $1"), {username}),
              account::kDefaultOrganizationId + QStringLiteral("/1"));
    // Ends the session in the stored state; otherwise the next start would restore it and not show
    // the login.
    app.logout();
  }

  // the next start: an administrator exists, so the gate shows the login
  AccountApp next(*db);
  EXPECT_EQ(next.probeAdmin().kind, shell::AdminProbe::Kind::boolean);
  EXPECT_TRUE(next.probeAdmin().value);
  EXPECT_EQ(next.gate(), shell::GateScreen::login);
  EXPECT_TRUE(next.login(username, kPassword));
  ASSERT_TRUE(next.auth.currentUser());
  EXPECT_EQ(next.auth.currentUser()->role, 1);
  next.logout();
}

// The account is made on the server, but its user row fails on the device:
// the next attempt with the same password finishes that account instead of
// being told that the address is taken, and the administrator signs in.
TEST(AccountAgainstBackend, FirstRunSetupFinishesAnAccountWhoseUserRowFailedBefore) {
  CloudAtLocalBackend cloud;
  NoAdminsOnServer fresh;
  kx::test::TempDb db(&db::AppDatabase::directSync);
  const QString t = tag();
  const QString username = QStringLiteral("Admin") + t,
                email = QStringLiteral("admin-") + t + QStringLiteral("@club.test");
  AccountApp app(*db);
  account::FirstRunSetup setup(app.players, app.users, app.auth);
  std::optional<bool> signedIn;
  QObject::connect(&setup, &account::FirstRunSetup::finished, [&](bool ok) { signedIn = ok; });
  // Clears the last answer before submitting. Without the reset, the wait would return at once
  // with the result of the previous attempt, as all three attempts share one setup object and one
  // variable.
  auto submit = [&](const QString& password) {
    signedIn.reset();
    setup.submit({std::nullopt, QStringLiteral("Erika"), QStringLiteral("Muster"), username, email, password});
    EXPECT_TRUE(waitUntil([&] { return signedIn.has_value(); }, 20000));
  };
  // Makes each insert into users fail on this connection while other tables still accept writes. A
  // temporary trigger belongs to the connection and is not stored in the database file; it has to
  // be dropped before the attempt that should succeed.
  db->execute(
      QStringLiteral("CREATE TEMP TRIGGER users_fail BEFORE INSERT ON main.users "
                     "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
  submit(kPassword);
  // The fallback true makes a missing answer fail as well; the successful attempt below uses false
  // for the same reason.
  EXPECT_FALSE(signedIn.value_or(true));
  // The sign-up took effect on the server although the local insert failed: exactly one account,
  // with no user row to go with it.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users WHERE email = $1"), {email}), "1");
  // Kept to show later that the last attempt took over this very account instead of making a
  // second one.
  const QString account = LocalBackend::sqlValue(QStringLiteral("SELECT id FROM auth.users WHERE email = $1"), {email});
  db->execute(QStringLiteral("DROP TRIGGER temp.users_fail"));

  // Another password proves nothing: the address stays taken.
  submit(QStringLiteral("anderes-passwort"));
  EXPECT_FALSE(signedIn.value_or(true));
  EXPECT_FALSE(setup.failure().isEmpty());
  EXPECT_EQ(db::toInt(db->select(QStringLiteral("SELECT COUNT(*) FROM users")).scalar()), 0);

  submit(kPassword);
  EXPECT_TRUE(signedIn.value_or(false)) << setup.failure().toStdString();
  ASSERT_TRUE(app.auth.currentUser());
  EXPECT_EQ(app.auth.currentUser()->supabaseUserId, account);
  EXPECT_EQ(app.auth.currentUser()->role, 1);
  EXPECT_EQ(app.auth.currentUser()->organizationId, account::kDefaultOrganizationId);
  // Three submits each bring a player named Erika, so a count of 1 means the two failed ones left
  // none behind.
  EXPECT_EQ(db::toInt(db->select(QStringLiteral("SELECT COUNT(*) FROM players WHERE first_name = 'Erika'")).scalar()),
            1)
      << "the failed attempts took back their players";
  ASSERT_TRUE(app.cycle());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role || '/' || supabase_user_id FROM users WHERE email = $1"),
                                   {email}),
            QStringLiteral("1/") + account);
  app.logout();
}

// The setup's player and welcome notice are queued before the user row; the
// server admits them only once the account's row is there, so the push must
// send the user row first or they are refused and dropped for good.
TEST(AccountAgainstBackend, FirstRunSetupPlayerAndWelcomeNoticeReachTheServer) {
  CloudAtLocalBackend cloud;
  NoAdminsOnServer fresh;
  kx::test::TempDb db(&db::AppDatabase::directSync);
  const QString t = tag();
  AccountApp app(*db);
  account::FirstRunSetup setup(app.players, app.users, app.auth);
  std::optional<bool> signedIn;
  QObject::connect(&setup, &account::FirstRunSetup::finished, [&](bool ok) { signedIn = ok; });
  setup.submit({std::nullopt, QStringLiteral("Erika"), QStringLiteral("Muster"), QStringLiteral("Admin") + t,
                QStringLiteral("admin-") + t + QStringLiteral("@club.test"), kPassword});
  ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }, 20000));
  ASSERT_TRUE(*signedIn);
  // The result is not asserted: a cycle with an error marks the test as failed, but the checks
  // below still run and show which row is missing.
  app.cycle();
  app.cycle();
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM players WHERE id = $1"),
                                   {*app.auth.currentUser()->playerId}),
            QStringLiteral("1"));
  // The database is new, so the setup's notice is the only message expected. An empty id means
  // none was written, and the server query would then prove nothing.
  const QString notice = db::toText(db->select(QStringLiteral("SELECT id FROM messages")).scalar());
  ASSERT_FALSE(notice.isEmpty());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM messages WHERE id = $1"), {notice}),
            QStringLiteral("1"));
  app.logout();
}

TEST(AccountAgainstBackend, OnboardingJoinsByCodeAndEachRefusalHasItsOwnText) {
  CloudAtLocalBackend cloud;
  kx::test::TempDb db(&db::AppDatabase::directSync);
  // Upper case throughout: an id beginning 3fa85f64 gives O3FA85. The success run below enters it
  // in lower case with a leading blank to check that the input is normalised.
  const QString code = QStringLiteral("O") + newId().left(5).toUpper().remove(QLatin1Char('-'));
  const QString club = newClub(QStringLiteral("Club Onboarding"), code);
  const QString other = newClub(QStringLiteral("Club Anderswo"));

  struct Case {
    const char* name;
    std::optional<QString> memberOrg;  // empty: no club
    bool signedIn;
    bool withRow;
    QString code;
    QString error;
  };
  // QString() here is a set but empty value; the loop turns it into nullopt before addMember, so
  // that the row gets NULL as its club.
  const Case cases[] = {
      {"unknown code", QString(), true, true, QStringLiteral("NOPE99"),
       QStringLiteral("Code unbekannt oder abgelaufen.")},
      {"member of another club", other, true, true, code,
       QStringLiteral("Du bist bereits einem anderen Verein zugeordnet.")},
      {"no session", QString(), false, true, code, QStringLiteral("Du bist nicht eingeloggt.")},
      {"no user row yet", QString(), true, false, code,
       QStringLiteral("Profil noch nicht angelegt — bitte einen Moment warten und erneut versuchen.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new start for each case over the same database. The logout at the end of a signed-in case
    // matters, since a restored session would spoil the case that expects none.
    AccountApp app(*db);
    const AccountMember m =
        addMember(*db, c.memberOrg && c.memberOrg->isEmpty() ? std::nullopt : c.memberOrg, c.withRow);
    if (c.signedIn) {
      // Signs in by address because the case without a user row has no user name to look up; the
      // sign-up sent only address and password.
      ASSERT_TRUE(app.login(m.email, kPassword));
    }
    account::OnboardingFlow flow(
        {[&](const QString& x) { return app.organizations.joinByCode(x); }, nullptr, &app.auth, 3, 50});
    bool finished = false;
    QObject::connect(&flow, &account::OnboardingFlow::finished, [&] { finished = true; });
    flow.submitCode(c.code);
    ASSERT_TRUE(waitUntil([&] { return finished; }, 15000));
    EXPECT_EQ(flow.codeError(), c.error);
    // A refusal must leave the server's row where it was. coalesce covers a member without a club,
    // and where there is no row at all the result cannot be the club's id either.
    EXPECT_NE(LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(organization_id, '') FROM users WHERE id = $1"),
                                     {m.rowId}),
              club);
    if (c.signedIn) app.logout();
  }

  // a valid code: the server moves the row, the wait sees it arrive locally
  AccountApp app(*db);
  const AccountMember newcomer = addMember(*db, std::nullopt);
  ASSERT_TRUE(app.login(newcomer.username, kPassword));
  ASSERT_TRUE(app.auth.currentUser());
  EXPECT_FALSE(app.auth.currentUser()->organizationId);
  // Signed in but without a club, which is what leads to onboarding.
  EXPECT_EQ(app.gate(), shell::GateScreen::onboarding);

  account::OnboardingFlow flow(
      {[&](const QString& x) { return app.organizations.joinByCode(x); }, nullptr, &app.auth, 25, 200});
  bool finished = false;
  QString pendingNotice;
  QObject::connect(&flow, &account::OnboardingFlow::finished, [&] { finished = true; });
  // Fires if the join went through but the moved row did not arrive in time; the text staying
  // empty below shows that the wait was met.
  QObject::connect(&flow, &account::OnboardingFlow::joinedPendingSync, [&](const QString& m) { pendingNotice = m; });
  // the application's synchroniser runs meanwhile and brings the moved row
  QTimer pulls;
  QObject::connect(&pulls, &QTimer::timeout, [&] { app.sync.syncNow(); });
  pulls.start(300);
  flow.submitCode(QStringLiteral(" ") + code.toLower());
  ASSERT_TRUE(waitUntil([&] { return finished; }, 20000));
  // No new cycle may start from here on; one already under way is waited for at the end of the
  // test.
  pulls.stop();
  EXPECT_EQ(flow.codeError(), QString());
  EXPECT_EQ(pendingNotice, QString());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT organization_id FROM users WHERE id = $1"), {newcomer.rowId}),
            club);
  ASSERT_TRUE(app.auth.currentUser());
  // The server's row was checked above; this is the signed-in user as the device sees it, which
  // changes only once the pull has brought the row.
  EXPECT_EQ(app.auth.currentUser()->organizationId, club);
  EXPECT_EQ(app.gate(true), shell::GateScreen::homeShell);
  // The repositories, the client and the database go away when the test returns, so a running
  // cycle has to finish first.
  waitUntil([&] { return !app.sync.status().running; }, 15000);
  app.logout();
}

TEST(AccountAgainstBackend, UserNameSignInWorksAfterAnEmailChange) {
  CloudAtLocalBackend cloud;
  kx::test::TempDb db(&db::AppDatabase::directSync);
  QTemporaryDir dir;
  PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.json")));
  const QString club = newClub(QStringLiteral("Club Adresse"));
  AccountApp app(*db);
  const AccountMember m = addMember(*db, club);
  ASSERT_TRUE(app.login(m.username, kPassword));

  const QString newEmail = QStringLiteral("neu-") + m.email;
  account::BackendAccountAccess accountBackend(&app.client);
  std::optional<account::ProfileSaveResult> saved;
  // The save answers through the callback, so the result is read only after the wait. The current
  // password goes along with the new address.
  account::saveProfile({&app.users, &app.auth, &accountBackend, &prefs}, *app.auth.currentUser(),
                       {m.username, newEmail, kPassword, {}}, [&](const account::ProfileSaveResult& r) { saved = r; });
  ASSERT_TRUE(waitUntil([&] { return saved.has_value(); }, 15000));
  EXPECT_EQ(saved->outcome, account::ProfileSaveOutcome::saved) << saved->failure.toStdString();
  // the gateway takes the new address at once: it is the row's, nothing waits
  EXPECT_EQ(app.users.findById(m.rowId)->email, newEmail);
  EXPECT_FALSE(account::pendingEmailChange(prefs, m.rowId));
  // The id is cast to text because the parameter is passed as a string.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT email FROM auth.users WHERE id::text = $1"), {m.uid}),
            newEmail);
  app.logout();

  account::SignInDeps deps;
  deps.auth = &app.auth;
  deps.prefs = &prefs;
  deps.findUserByLogin = [&](const QString& l) { return app.users.findByLogin(l); };
  deps.findOrganization = [&](const QString& id) { return app.organizations.findById(id); };
  // Waits for the write to finish, so the row already holds the address when the sign-in goes on.
  deps.updateRowEmail = [&](const db::User& u, const QString& email) {
    app.users.updateProfile(u.id, u.username, email, false).waitForFinished();
  };
  // Runs the whole sign-in logic, not just the authentication service as app.login does. No answer
  // in time counts as failed, which differs from refused, so a timeout cannot pass the last check.
  auto signInAs = [&](const QString& login) {
    std::optional<account::SignInResult> r;
    account::signIn(deps, login, kPassword, [&](const account::SignInResult& x) { r = x; });
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }, 15000));
    return r ? r->outcome : account::SignInOutcome::failed;
  };
  // The name has to lead to the new address, since that is the one the account now has; the
  // leading blank must not matter.
  EXPECT_EQ(signInAs(QStringLiteral(" ") + m.username), account::SignInOutcome::signedIn);
  EXPECT_EQ(app.auth.currentUser()->email, newEmail);
  app.logout();
  EXPECT_EQ(signInAs(newEmail), account::SignInOutcome::signedIn);
  app.logout();
  // The password is still right, so the refusal is due to the old address alone, which no longer
  // belongs to an account.
  EXPECT_EQ(signInAs(m.email), account::SignInOutcome::refused);
}
