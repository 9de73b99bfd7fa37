// The administration console's procedures against the local gateway and
// PostgreSQL: only a superadmin gets answers, everyone else the refusal with
// nothing read or written; the superadmin's console through the repository
// (create, save again, logo, audit, delete, first admin, users) and the
// server report.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/account/future_util.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/server_metrics_repository.h"
#include "core/repositories/superadmin_repository.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::test;
using kx::backend::BackendClient;
using kx::backend::BackendResponse;

namespace {

// Runs the event loop for up to 15 seconds until the future finishes, then hands back the same
// shared state. The check is non-fatal, so after a timeout the test goes on with an unfinished
// future. A failed future also counts as finished: its exception stays inside until result()
// rethrows it or failureOf reads it.
template <class T>
QFuture<T> settled(QFuture<T> f) {
  EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, 15000));
  return f;
}

// Turns the outcome into a text that can be compared: empty for success, "state:" plus the message
// for a StateError, "other:" for any other standard exception. A refused blank name thus reads
// "state:name_required". The prefix keeps a transport or parsing error from passing as a refusal
// with the same wording.
template <class T>
QString failureOf(QFuture<T> f) {
  settled(f);
  const auto e = account::failureOf(f);
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const StateError& s) {
    return QStringLiteral("state:") + s.message();
  } catch (const std::exception& s) {
    return QStringLiteral("other:") + QString::fromUtf8(s.what());
  }
}

// Everything the procedures could read or write, as one text per table.
QString snapshot() {
  // Organizations and users are compared with every column, so a changed role or name shows. The
  // other three tables give only their row count, so an edit in place there would not. string_agg
  // yields NULL over no rows, hence the coalesce, and ORDER BY id keeps the text the same between
  // two reads of the same data.
  QString out;
  for (const char* q :
       {"SELECT coalesce(string_agg(to_jsonb(o)::text, '|' ORDER BY id), '') FROM organizations o",
        "SELECT coalesce(string_agg(to_jsonb(u)::text, '|' ORDER BY id), '') FROM users u",
        "SELECT count(*)::text FROM org_audit", "SELECT count(*)::text FROM auth.password_reset_requests",
        "SELECT count(*)::text FROM sync_tombstones"})
    out += LocalBackend::sqlValue(QString::fromUtf8(q)) + QStringLiteral("\n");
  return out;
}

// A signed-in superadmin with a repository of their own. Each member borrows a raw pointer from
// the one declared before it, so the declaration order matters: destruction runs backwards and
// drops the repository first, the account's client last.
struct SuperadminClient {
  Account account;
  std::unique_ptr<BackendClientAccess> access;
  std::unique_ptr<SuperadminRepository> repo;
  explicit SuperadminClient(const QString& org) {
    account = signUp(QStringLiteral("super"));
    // Role 3 is the superadmin. The row has to exist before the first call, since a session
    // without a users row is refused like any stranger.
    addUserRow(account, org, 3);
    access = std::make_unique<BackendClientAccess>(account.client.get());
    repo = std::make_unique<SuperadminRepository>(access.get());
  }
};

// Counts the audit lines of one action in one club. It matches the stored club id without joining
// organizations, so it still works once the club is deleted.
int auditLines(const QString& org, const QString& action) {
  return LocalBackend::sqlValue(
             QStringLiteral("SELECT count(*) FROM org_audit WHERE organization_id = $1 AND action = $2"), {org, action})
      .toInt();
}

// A backend whose password-mail function fails, the rest as the real one.
class FailingMail : public BackendAccess {
 public:
  // Borrows the real access, which must outlive this object.
  explicit FailingMail(BackendAccess& real) : real_(real) {}
  bool isCloudEnabled() const override { return real_.isCloudEnabled(); }
  bool hasSession() const override { return real_.hasSession(); }
  void callProcedure(const QString& n, const Json& p, JsonDone d) override { real_.callProcedure(n, p, std::move(d)); }
  void signUpSeparately(const QString& e, const QString& pw, const Json& m, SignUpDone d) override {
    real_.signUpSeparately(e, pw, m, std::move(d));
  }
  // Reports the failure at once, before returning, and never reaches the real backend. Sign-up and
  // procedures are still forwarded, so the account and its row are really created and only the
  // mail fails.
  void invokeFunction(const QString&, const Json&, JsonDone d) override {
    d(Json(), std::make_exception_ptr(backend::BackendError(backend::BackendError::Kind::Function, 500, {},
                                                            QStringLiteral("mail server down"))));
  }
  void updateSignedInEmail(const QString& e, Done d) override { real_.updateSignedInEmail(e, std::move(d)); }
  void updateSignedInPassword(const QString& p, Done d) override { real_.updateSignedInPassword(p, std::move(d)); }
  void storageUpload(const QString& b, const QString& p, const QByteArray& x, const QString& t, Done d) override {
    real_.storageUpload(b, p, x, t, std::move(d));
  }
  void storageDownload(const QString& b, const QString& p, BytesDone d) override {
    real_.storageDownload(b, p, std::move(d));
  }
  void storageRemove(const QString& b, const QStringList& p, Done d) override {
    real_.storageRemove(b, p, std::move(d));
  }

 private:
  BackendAccess& real_;
};

}  // namespace

// Sends 12 calls as each of 6 callers, 72 in all, and expects the same message every time, so that
// a refusal does not reveal which condition failed.
TEST(AdminConsoleBackend, OnlyASuperadminIsAnswered) {
  const QString org = makeOrg(QStringLiteral("Refusal Club"));
  // The superadmin lives in another club, so their row does not mix with the members of the club
  // under test. They are set up here because their rows must be in place before the snapshot.
  SuperadminClient sa(makeOrg(QStringLiteral("Console Home")));
  Account admin = signUp(QStringLiteral("cadm")), director = signUp(QStringLiteral("cdir")),
          player = signUp(QStringLiteral("cply")), board = signUp(QStringLiteral("cbrd"));
  addUserRow(admin, org, 1);
  addUserRow(director, org, 2);
  addUserRow(player, org, 0, true);
  addUserRow(board, org, 5);
  // This client never signs in, while noRow below has a valid session but no users row. Both must
  // be refused just like a member with too low a role.
  Account anonymous;
  anonymous.client = std::make_unique<BackendClient>(LocalBackend::config());
  Account noRow = signUp(QStringLiteral("crow"));

  // The targets are real: an existing club, an existing player and an account still without a row.
  // A call that slipped past the role check would therefore have something to change.
  const std::string o = org.toStdString(), victim = player.rowId.toStdString(), uid = noRow.uid.toStdString();
  OrgUpsert create;
  create.name = QStringLiteral("Neu");
  OrgUpsert rename = create;
  // With an id the save addresses the existing club; without one, as in create, it asks for a new
  // club. Both paths need the refusal.
  rename.id = org;
  rename.suspended = true;
  const std::vector<std::pair<const char*, Json>> calls = {
      {"admin_list_organizations", Json::object()},
      {"admin_upsert_organization", create.params()},
      {"admin_upsert_organization", rename.params()},
      {"admin_org_audit", Json{{"p_org_id", o}, {"p_limit", 50}}},
      {"admin_org_counts", Json{{"p_org_id", o}}},
      {"admin_delete_organization", Json{{"p_org_id", o}}},
      {"admin_create_org_user",
       Json{{"p_supabase_user_id", uid}, {"p_org_id", o}, {"p_username", "x"}, {"p_email", "x@y.z"}, {"p_role", 1}}},
      {"admin_list_org_users", Json{{"p_org_id", o}}},
      {"admin_delete_user", Json{{"p_user_id", victim}}},
      {"admin_set_user_role", Json{{"p_user_id", victim}, {"p_role", 3}}},
      {"admin_org_running_tournaments", Json{{"p_org_id", o}}},
      {"server_metrics", Json::object()},
  };
  // Taken after all setup and before the first call; any sign-up or row added later would make the
  // comparison fail.
  const QString before = snapshot();
  struct Caller {
    const char* name;
    Account* account;
  } callers[] = {{"club admin", &admin}, {"director", &director},    {"player", &player},
                 {"scoreboard", &board}, {"no session", &anonymous}, {"no user row", &noRow}};
  for (const auto& caller : callers) {
    for (const auto& [procedure, params] : calls) {
      const BackendResponse r = rpc(*caller.account, QString::fromUtf8(procedure), params);
      EXPECT_FALSE(r.ok()) << caller.name << " " << procedure << ": " << r.body.toStdString();
      // The error is optional, so it is looked at only when present; a call that wrongly succeeds
      // is already reported by the check above.
      if (r.error) {
        EXPECT_EQ(r.error->message(), QStringLiteral("not_authorized")) << caller.name << " " << procedure;
      }
    }
  }
  EXPECT_EQ(snapshot(), before);

  // The superadmin reads them all.
  for (const auto& [procedure, params] : calls) {
    // Only the reading calls are repeated here, as the others would really delete or change the
    // test's rows. The prefix covers both list procedures, which makes six calls with the four
    // named ones.
    if (QLatin1String(procedure).startsWith(QLatin1String("admin_list")) ||
        QLatin1String(procedure) == QLatin1String("admin_org_counts") ||
        QLatin1String(procedure) == QLatin1String("admin_org_audit") ||
        QLatin1String(procedure) == QLatin1String("admin_org_running_tournaments") ||
        QLatin1String(procedure) == QLatin1String("server_metrics")) {
      const BackendResponse r = rpc(sa.account, QString::fromUtf8(procedure), params);
      EXPECT_TRUE(r.ok()) << procedure << ": " << r.body.toStdString();
    }
  }
}

TEST(AdminConsoleBackend, TheSuperadminsConsole) {
  const QString home = makeOrg(QStringLiteral("Console Base"));
  SuperadminClient sa(home);
  auto& repo = *sa.repo;

  // Create, then save again: one row, one create and one update line.
  OrgUpsert u;
  // The surrounding spaces are deliberate: the lookups below for 'Boule Freunde' pass only if the
  // name is stored trimmed.
  u.name = QStringLiteral("  Boule Freunde  ");
  u.responsibleName = QStringLiteral("Anna Berger");
  u.responsibleEmail = QStringLiteral("anna@club.test");
  u.defaultMemberRole = 6;
  u.logoData = QStringLiteral("TE9HTw==");
  u.setLogo = true;
  const QString id = settled(repo.upsertOrganization(u)).result();
  ASSERT_FALSE(id.isEmpty());
  // From here on each save with u updates this club instead of creating another.
  u.id = id;
  u.suspended = true;
  u.logoData.reset();
  u.setLogo = false;
  EXPECT_EQ(settled(repo.upsertOrganization(u)).result(), id);
  // Counts by name over the whole database, so a club of this name left behind by an aborted run
  // would make it 2. The deletion at the end of the test keeps repeated runs working.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM organizations WHERE name = 'Boule Freunde'")),
            QStringLiteral("1"));
  // setLogo false kept the logo.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT logo_data FROM organizations WHERE id = $1"), {id}),
            QStringLiteral("TE9HTw=="));
  const auto orgs = settled(repo.listOrganizations()).result();
  // The list also holds clubs from other tests, so the club is searched by id rather than by
  // position.
  auto it = std::find_if(orgs.begin(), orgs.end(), [&](const OrgAdminView& v) { return v.id == id; });
  ASSERT_NE(it, orgs.end());
  EXPECT_EQ(it->name, QStringLiteral("Boule Freunde"));
  EXPECT_EQ(it->responsibleEmail, std::optional<QString>(QStringLiteral("anna@club.test")));
  EXPECT_EQ(it->suspended, std::optional<bool>(true));
  EXPECT_EQ(it->defaultMemberRole, std::optional<int64_t>(6));
  // A missing code becomes an empty text of length 0 and fails the check instead of reading an
  // empty optional.
  EXPECT_EQ(it->joinCode.value_or(QString()).size(), 6);
  EXPECT_EQ(it->memberCount, std::optional<int64_t>(0));
  // true with none removes it.
  u.setLogo = true;
  // logoData is still unset from the earlier reset, so setLogo alone now clears the column. This
  // is the second successful update, which the audit count further down relies on.
  settled(repo.upsertOrganization(u));
  // Reads the raw cell, where SQL NULL is nullopt, so that a removed logo is told apart from one
  // stored as empty text.
  EXPECT_EQ(LocalBackend::sql(QStringLiteral("SELECT logo_data FROM organizations WHERE id = $1"), {id}).at(0).at(0),
            std::nullopt);
  // A default role of admin or superadmin and a blank name are refused.
  for (int64_t role : {3, 1}) {
    u.defaultMemberRole = role;
    EXPECT_EQ(failureOf(repo.upsertOrganization(u)), QStringLiteral("state:invalid_default_role")) << role;
  }
  // Back to a permitted role, so that the blank name is the only thing left to refuse.
  u.defaultMemberRole = 0;
  u.name = QStringLiteral("   ");
  EXPECT_EQ(failureOf(repo.upsertOrganization(u)), QStringLiteral("state:name_required"));
  // The valid name is restored because u is saved again in the audit loop below.
  u.name = QStringLiteral("Boule Freunde");

  // The first admin: an account, a role-1 row in the club, a reset request; the superadmin still signed in.
  const QString mail = QStringLiteral("erst-") + newId().left(6) + QStringLiteral("@club.test");
  // True means that the mail went out as well; the failing mail below gives false for an admin who
  // was created all the same.
  EXPECT_TRUE(settled(repo.createOrgAdmin(mail, id, QStringLiteral("Erster Admin"))).result());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users WHERE email = $1"), {mail}),
            QStringLiteral("1"));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role || '/' || organization_id FROM users WHERE email = $1"),
                                   {mail}),
            QStringLiteral("1/") + id);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.password_reset_requests WHERE email = $1"),
                                   {mail}),
            QStringLiteral("1"));
  // Signing up someone else must not replace the superadmin's own session. The presence check is
  // fatal because the next line dereferences it.
  ASSERT_TRUE(sa.account.client->auth().session().has_value());
  EXPECT_EQ(sa.account.client->auth().session()->userId(), sa.account.uid);
  // A blank e-mail: refused, no account.
  const QString accounts = LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users"));
  EXPECT_EQ(failureOf(repo.createOrgAdmin(QStringLiteral("  "), id, QStringLiteral("x"))),
            QStringLiteral("state:name_email_required"));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users")), accounts);
  // A failing mail still creates the admin and says the mail did not go out.
  FailingMail failing(*sa.access);
  SuperadminRepository noMail(&failing);
  const QString second = QStringLiteral("zweit-") + newId().left(6) + QStringLiteral("@club.test");
  auto created = settled(noMail.createOrgAdmin(second, id, QStringLiteral("Zweiter Admin")));
  // The future itself succeeds; the lost mail shows only in its value, so a caller has to look at
  // both.
  EXPECT_FALSE(account::failureOf(created));
  EXPECT_FALSE(created.result());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE email = $1"), {second}),
            QStringLiteral("1"));

  // Users: role change, resend, removal; never one's own account.
  auto users = settled(repo.listOrgUsers(id)).result();
  // Fatal, since both elements are indexed next. No order of the list is assumed: the first admin
  // is found by name.
  ASSERT_EQ(users.size(), 2u);
  const QString firstId = users[0].username == QStringLiteral("Erster Admin") ? users[0].id : users[1].id;
  settled(repo.setUserRole(firstId, 2));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role FROM users WHERE id = $1"), {firstId}),
            QStringLiteral("2"));
  EXPECT_EQ(failureOf(repo.setUserRole(sa.account.rowId, 0)), QStringLiteral("state:not_authorized"));
  EXPECT_EQ(failureOf(repo.deleteUser(sa.account.rowId)), QStringLiteral("state:not_authorized"));
  // An empty text means that the resend succeeded.
  EXPECT_EQ(failureOf(repo.resendPasswordReset(mail)), QString());

  // Counts; delete with users left is refused and keeps the club.
  const auto counts = settled(repo.orgCounts(id)).result();
  EXPECT_EQ(counts.members, 2);
  EXPECT_EQ(counts.activePlayers, 0);
  EXPECT_EQ(failureOf(repo.deleteOrganization(id)), QStringLiteral("state:organization_not_empty"));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM organizations WHERE id = $1"), {id}),
            QStringLiteral("1"));
  // result() returns the list by value, so deleting users does not disturb the loop over it.
  for (const auto& user : settled(repo.listOrgUsers(id)).result()) settled(repo.deleteUser(user.id));
  // The auth accounts stay.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users WHERE email IN ($1, $2)"), {mail, second}),
      QStringLiteral("2"));

  // Every write left its line; at most 50 are read, newest first.
  EXPECT_EQ(auditLines(id, QStringLiteral("org_create")), 1);
  // The two updates are the suspension and the logo removal; the saves refused for role or name
  // left no line. admin_create also counts the admin whose mail failed.
  EXPECT_EQ(auditLines(id, QStringLiteral("org_update")), 2);
  EXPECT_EQ(auditLines(id, QStringLiteral("admin_create")), 2);
  EXPECT_EQ(auditLines(id, QStringLiteral("user_role")), 1);
  EXPECT_EQ(auditLines(id, QStringLiteral("user_delete")), 2);
  // The lines counted above add up to 8, so 48 more saves bring at least 56 and the limit of 50
  // really takes effect.
  for (int i = 0; i < 48; ++i) settled(repo.upsertOrganization(u));
  const auto audit = settled(repo.orgAudit(id)).result();
  EXPECT_EQ(audit.size(), 50u);
  // The latest writes were updates and the oldest was the creation, so an org_update in front
  // shows that the newest lines are returned.
  EXPECT_EQ(audit.front().action, QStringLiteral("org_update"));
  EXPECT_TRUE(audit.front().actorName.has_value());

  // Now empty: it goes; the default organisation never does.
  settled(repo.deleteOrganization(id));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM organizations WHERE id = $1"), {id}),
            QStringLiteral("0"));
  // The line about the deletion outlives the club it names.
  EXPECT_EQ(auditLines(id, QStringLiteral("org_delete")), 1);
  EXPECT_EQ(failureOf(repo.deleteOrganization(QStringLiteral("00000000-0000-0000-0000-000000000001"))),
            QStringLiteral("state:default_organization_protected"));
}

TEST(AdminConsoleBackend, RunningTournamentsAndTheServerReport) {
  const QString org = makeOrg(QStringLiteral("Running Club"));
  SuperadminClient sa(org);
  const QString t = newId();
  // Inserted directly by SQL, with values that the report must give back: type 4 and the test
  // flag. Status 2 is one that counts as running.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, is_test, "
                     "created_at, updated_at) VALUES ($1, $2, 'Sommer', now(), 2, 4, true, now(), now())"),
      {t, org});
  for (int i = 0; i < 2; ++i)
    LocalBackend::sql(
        QStringLiteral(
            "INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
            "start_position, current_position, created_at, updated_at) VALUES ($1, $2, $3, $4, 1, 1, now(), now())"),
        {newId(), org, t, newId()});
  const auto running = settled(sa.repo->orgRunningTournaments(org)).result();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].name, QStringLiteral("Sommer"));
  EXPECT_EQ(running[0].type, 4);
  EXPECT_EQ(running[0].participants, 2);
  EXPECT_TRUE(running[0].isTest);
  // A test tournament is included in the running count too.
  EXPECT_EQ(settled(sa.repo->orgCounts(org)).result().running, 1);

  ServerMetricsRepository metrics(sa.access.get());
  const auto m = settled(metrics.fetch()).result();
  const qint64 size =
      LocalBackend::sqlValue(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
  // The size moves a little between the two reads; the same order of magnitude.
  EXPECT_NEAR(double(m.dbSizeBytes), double(size), double(size) * 0.05);
  // Compared exactly, so no account may be created between the report and this query.
  EXPECT_EQ(m.authUsersTotal, LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM auth.users")).toLongLong());
  EXPECT_FALSE(m.tables.empty());
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(m.dbConnections);
  EXPECT_GT(m.dbConnections->max, 0);
  EXPECT_FALSE(m.storageBuckets.empty());
}
