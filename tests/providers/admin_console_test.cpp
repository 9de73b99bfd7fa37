// The administration console's repositories and provider reads over a
// recording backend: procedure names and parameters, the reading rules of the
// answers, and the failures.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/account/future_util.h"
#include "core/providers/admin_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/sync/backend/backend_client.h"
#include "support/event_loop.h"

namespace kx::providers {
namespace {

// A backend that records procedure calls and answers what the test set.
class FakeBackend : public BackendAccess {
 public:
  // Drives both the configuration check and the session check, so switching it off looks like a
  // program without a backend.
  bool cloud = true;
  Json answer = Json::array();
  std::map<QString, Json> answers;  // by procedure, before `answer`
  // When set, every procedure call is refused with this text, whatever answers are prepared.
  std::optional<QString> failure;
  std::vector<std::pair<QString, Json>> calls;
  int signUps = 0;
  QString signUpPassword;
  Json signUpMeta;
  // No value stands for a sign-up that goes through but brings back no id.
  std::optional<QString> signUpId = QStringLiteral("auth-1");
  // Wins over `signUpId`: with a failure set, no id is handed out.
  std::exception_ptr signUpFailure;
  int mailStatus = 200;
  std::vector<Json> mails;

  bool isCloudEnabled() const override { return cloud; }
  bool hasSession() const override { return cloud; }
  // The call is noted before the outcome is chosen, so refused calls count as well. `done` runs
  // before this method returns, so an answer has to be set before the call is made; changing it
  // later has no effect on that call.
  void callProcedure(const QString& name, const Json& params, JsonDone done) override {
    calls.emplace_back(name, params);
    if (failure) return done(Json(), std::make_exception_ptr(RemoteProcedureError(*failure)));
    done(answers.count(name) ? answers[name] : answer, nullptr);
  }
  // The address is not kept. A test sees it only in the later procedure call and in the mail.
  void signUpSeparately(const QString&, const QString& password, const Json& meta, SignUpDone done) override {
    ++signUps;
    signUpPassword = password;
    signUpMeta = meta;
    done(signUpFailure ? std::nullopt : signUpId, signUpFailure);
  }
  // A status of 400 or more fails with that number in the error. The attempt is recorded either
  // way, with the function's name and its body side by side.
  void invokeFunction(const QString& name, const Json& body, JsonDone done) override {
    mails.push_back(Json{{"name", name.toStdString()}, {"body", body}});
    if (mailStatus >= 400)
      return done(Json(), std::make_exception_ptr(backend::BackendError(backend::BackendError::Kind::Function,
                                                                        mailStatus, {}, QStringLiteral("boom"))));
    done(Json::object(), nullptr);
  }
  // These do nothing and never call `done`, so a future that depends on one of them would not
  // finish.
  void updateSignedInEmail(const QString&, Done) override {}
  void updateSignedInPassword(const QString&, Done) override {}
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done) override {}
  void storageDownload(const QString&, const QString&, BytesDone) override {}
  void storageRemove(const QString&, const QStringList&, Done) override {}
};

// Runs the event loop until the future has ended, since results may arrive through queued events.
// The copy that comes back shares its state with the one passed in, so the call can be wrapped
// around a repository call.
template <class T>
QFuture<T> settled(QFuture<T> f) {
  test::waitUntil([&] { return f.isFinished(); });
  return f;
}

// Turns the outcome into one text that a test can compare: the kind of error, a colon and its
// message, as in `state:cloud_disabled`. A future that succeeded gives an empty text.
template <class T>
QString failureOf(QFuture<T> f) {
  settled(f);
  const auto e = account::failureOf(f);
  if (!e) return {};
  // Rethrowing is the way to sort a stored exception by type. The general handler has to stay
  // last, or it would also catch the special types that derive from it and their prefix would be
  // lost.
  try {
    std::rethrow_exception(e);
  } catch (const StateError& s) {
    return QStringLiteral("state:") + s.message();
  } catch (const InvalidDataException& s) {
    return QStringLiteral("data:") + s.message();
  } catch (const std::exception& s) {
    return QStringLiteral("other:") + QString::fromUtf8(s.what());
  }
}

// Members are destroyed in reverse order, so the container goes before the folder that holds its
// database files.
struct AdminConsole : ::testing::Test {
  QTemporaryDir dir;
  ProviderContainer c;
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  void SetUp() override {
    // Both overrides have to be in place before the first provider is read, because a provider
    // built earlier would already have taken the real database or backend.
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    masterDataProviders(c).overrideBackendAccess(backend);
  }
  SuperadminRepository& repo() { return adminProviders(c).superadminRepositoryProvider(); }
};

TEST_F(AdminConsole, ProceduresNamesAndParameters) {
  const Json org{{"p_org_id", "o1"}};
  // Pairs a procedure with the repository call that should trigger it. The calls are wrapped in
  // functions so that they run one at a time in the loop, after the record has been cleared. The
  // audit call passes no limit, so the 50 it sends is the repository's own default. A call without
  // parameters sends an empty object, not null.
  struct Case {
    const char* procedure;
    std::function<void()> run;
    Json params;
  } cases[] = {
      {"admin_list_organizations", [&] { settled(repo().listOrganizations()); }, Json::object()},
      {"admin_org_counts", [&] { settled(repo().orgCounts("o1")); }, org},
      {"admin_list_org_users", [&] { settled(repo().listOrgUsers("o1")); }, org},
      {"admin_org_audit", [&] { settled(repo().orgAudit("o1")); }, Json{{"p_org_id", "o1"}, {"p_limit", 50}}},
      {"admin_org_running_tournaments", [&] { settled(repo().orgRunningTournaments("o1")); }, org},
      {"admin_delete_organization", [&] { settled(repo().deleteOrganization("o1")); }, org},
      {"admin_delete_user", [&] { settled(repo().deleteUser("u1")); }, Json{{"p_user_id", "u1"}}},
      {"admin_set_user_role", [&] { settled(repo().setUserRole("u1", 2)); }, Json{{"p_user_id", "u1"}, {"p_role", 2}}},
  };
  for (const auto& k : cases) {
    backend->calls.clear();
    k.run();
    // Exactly one call is required, which also rules out a second request hidden behind the right
    // one.
    ASSERT_EQ(backend->calls.size(), 1u) << k.procedure;
    EXPECT_EQ(backend->calls[0].first, QString::fromUtf8(k.procedure));
    EXPECT_EQ(backend->calls[0].second, k.params) << k.procedure;
  }
  // The upsert trims, sends absent options as null and answers the id.
  backend->calls.clear();
  // The answer is a bare JSON text, not a row or a list.
  backend->answer = Json("new-id");
  // The id, the venues flag and the logo stay untouched here, so the checks below can show what is
  // sent for fields nobody set.
  OrgUpsert u;
  u.name = QStringLiteral("  Boule Club ");
  u.responsibleEmail = QStringLiteral(" a@b.de ");
  u.responsibleName = QStringLiteral(" Anna ");
  u.chatEnabled = false;
  u.defaultMemberRole = 6;
  auto id = settled(repo().upsertOrganization(u));
  EXPECT_EQ(id.result(), QStringLiteral("new-id"));
  const Json& p = backend->calls.at(0).second;
  // The order is compared too, and it is not alphabetical, so the check relies on a JSON type that
  // keeps keys in the order they were added. All thirteen keys are present even where the value is
  // null.
  const std::vector<std::string> order = {"p_id",
                                          "p_name",
                                          "p_venues_enabled",
                                          "p_email_notifications_enabled",
                                          "p_chat_enabled",
                                          "p_self_service_signup",
                                          "p_default_member_role",
                                          "p_join_code_active",
                                          "p_responsible_name",
                                          "p_responsible_email",
                                          "p_logo_data",
                                          "p_set_logo",
                                          "p_suspended"};
  std::vector<std::string> keys;
  for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, order);
  EXPECT_TRUE(p["p_id"].is_null());
  EXPECT_EQ(p["p_name"], "Boule Club");
  EXPECT_EQ(p["p_responsible_email"], "a@b.de");
  EXPECT_EQ(p["p_responsible_name"], "Anna");
  EXPECT_EQ(p["p_chat_enabled"], false);
  EXPECT_TRUE(p["p_venues_enabled"].is_null());
  // The role goes out as a number, and the logo flag is false rather than null, unlike the unset
  // options.
  EXPECT_EQ(p["p_default_member_role"], 6);
  EXPECT_EQ(p["p_set_logo"], false);
  // Any answer but an id text fails.
  backend->answer = Json::object();
  // An object carries no id text, so the call ends in a data error instead of an empty id.
  EXPECT_TRUE(failureOf(repo().upsertOrganization(u)).startsWith("data:"));
}

TEST_F(AdminConsole, ReadingRules) {
  // Flags: a boolean, or an integer (not 0 is on); anything else unset.
  backend->answer = Json::array({Json{{"id", "a"},
                                      {"chat_enabled", 1},
                                      {"venues_enabled", 0},
                                      {"suspended", "true"},
                                      {"self_service_signup", true},
                                      {"default_member_role", 2.7},
                                      {"active_players", "12"},
                                      {"main_venue_lat", 48.1},
                                      {"main_venue_lng", "11"},
                                      {"last_activity_at", "2026-03-05T10:00:00+00:00"},
                                      {"join_code", nullptr}}});
  // Only the id is required in a row. Whatever else is missing or has an unusable type must not
  // stop the list from loading, apart from text fields, which are checked further down.
  auto orgs = settled(repo().listOrganizations()).result();
  ASSERT_EQ(orgs.size(), 1u);
  const auto& o = orgs[0];
  // A missing name reads as an empty text, while a missing flag or number stays unset.
  EXPECT_EQ(o.name, QString());
  EXPECT_EQ(o.chatEnabled, std::optional<bool>(true));
  EXPECT_EQ(o.venuesEnabled, std::optional<bool>(false));
  // The text "true" is not taken for a flag, so the state is unknown and not on.
  EXPECT_EQ(o.suspended, std::nullopt);
  EXPECT_EQ(o.emailNotificationsEnabled, std::nullopt);
  EXPECT_EQ(o.selfServiceSignup, std::optional<bool>(true));
  // A fraction is cut, not rounded: 2.7 gives 2. Numbers sent as text are not converted, so "12"
  // players and the longitude "11" stay unset.
  EXPECT_EQ(o.defaultMemberRole, std::optional<int64_t>(2));
  EXPECT_EQ(o.activePlayers, std::nullopt);
  EXPECT_EQ(o.mainVenueLat, std::optional<double>(48.1));
  EXPECT_EQ(o.mainVenueLng, std::nullopt);
  ASSERT_TRUE(o.lastActivityAt);
  // The first 19 characters reach to the seconds. This keeps the check free of how fractions and
  // the time zone are written.
  EXPECT_EQ(o.lastActivityAt->toUtc().toIso8601().left(19), QStringLiteral("2026-03-05T10:00:00"));
  // An explicit null counts the same as a missing key.
  EXPECT_EQ(o.joinCode, std::nullopt);

  // A row without a text id, or a text field of another type, fails the call.
  for (const Json& bad : {Json::array({Json{{"name", "x"}}}), Json::array({Json{{"id", 7}}}),
                          Json::array({Json{{"id", "a"}, {"name", 3}}}), Json::object()}) {
    // One bad row fails the whole list and is not skipped. The last case is an object where a list
    // of rows is expected.
    backend->answer = bad;
    EXPECT_TRUE(failureOf(repo().listOrganizations()).startsWith("data:")) << bad.dump();
  }

  // Counts: the first row, zeros for none.
  backend->answer = Json::array();
  auto none = settled(repo().orgCounts("o")).result();
  // Comparing tuples checks the five counts in one step.
  EXPECT_EQ(std::tuple(none.activePlayers, none.tournaments, none.tournamentsYear, none.running, none.members),
            std::tuple(0, 0, 0, 0, 0));
  backend->answer = Json::array({Json{{"active_players", 4}, {"tournaments", 9.9}, {"running", "2"}, {"members", 3}},
                                 Json{{"active_players", 99}}});
  // The second row with its 99 players is ignored. In the first, 9.9 is cut to 9, and the text "2"
  // and the missing yearly count become 0. Counts have no unset state, unlike the numbers in the
  // organization list.
  auto counts = settled(repo().orgCounts("o")).result();
  EXPECT_EQ(
      std::tuple(counts.activePlayers, counts.tournaments, counts.tournamentsYear, counts.running, counts.members),
      std::tuple(4, 9, 0, 0, 3));

  // Users: a role that is not a whole number reads as 0.
  backend->answer =
      Json::array({Json{{"id", "u1"}, {"role", "1"}}, Json{{"id", "u2"}, {"role", nullptr}},
                   Json{{"id", "u3"}, {"role", 1.5}}, Json{{"id", "u4"}, {"role", 2}, {"email", "x@y.z"}}});
  auto users = settled(repo().listOrgUsers("o")).result();
  ASSERT_EQ(users.size(), 4u);
  // This rule is stricter than the one for the default member role: there 2.7 became 2, here 1.5
  // becomes 0. A role in doubt therefore never turns into a higher one.
  EXPECT_EQ(std::vector<int64_t>({users[0].role, users[1].role, users[2].role, users[3].role}),
            std::vector<int64_t>({0, 0, 0, 2}));
  EXPECT_EQ(users[3].email, QStringLiteral("x@y.z"));
  EXPECT_EQ(users[0].username, QString());

  // Running tournaments: only the boolean true is a test tournament.
  backend->answer = Json::array({Json{{"id", "t1"}, {"is_test", 1}, {"type", "4"}, {"participants", 2}},
                                 Json{{"id", "t2"}, {"is_test", true}, {"start_date", "nonsense"}}});
  auto running = settled(repo().orgRunningTournaments("o")).result();
  // The number 1 does not count here, although it switches on a flag such as `chat_enabled` in the
  // organization list.
  EXPECT_FALSE(running[0].isTest);
  EXPECT_TRUE(running[1].isTest);
  // A type sent as text falls back to 0, and an unreadable start date is left unset instead of
  // failing the call.
  EXPECT_EQ(running[0].type, 0);
  EXPECT_EQ(running[0].participants, 2);
  EXPECT_FALSE(running[1].startDate);

  // Audit: the order as received.
  backend->answer = Json::array({Json{{"action", "org_update"}, {"created_at", "2026-01-02T03:04:05Z"}},
                                 Json{{"action", nullptr}, {"detail", "d"}}});
  auto audit = settled(repo().orgAudit("o")).result();
  ASSERT_EQ(audit.size(), 2u);
  EXPECT_EQ(audit[0].action, QStringLiteral("org_update"));
  EXPECT_TRUE(audit[0].createdAt);
  // A null action reads as an empty text, while the detail is optional and keeps the difference
  // between missing and present.
  EXPECT_EQ(audit[1].action, QString());
  EXPECT_EQ(audit[1].detail, std::optional<QString>(QStringLiteral("d")));
}

TEST_F(AdminConsole, FailuresAndTheCloudCheck) {
  // Without a backend configuration nothing is sent.
  backend->cloud = false;
  // The check comes before the work in three different paths: a procedure call, a sign-up and a
  // mail. The empty records below show that none of them got as far as the backend.
  EXPECT_EQ(failureOf(repo().listOrganizations()), QStringLiteral("state:cloud_disabled"));
  EXPECT_EQ(failureOf(repo().createOrgAdmin("a@b.de", "o", "anna")), QStringLiteral("state:cloud_disabled"));
  EXPECT_EQ(failureOf(repo().resendPasswordReset("a@b.de")), QStringLiteral("state:cloud_disabled"));
  EXPECT_TRUE(backend->calls.empty());
  EXPECT_EQ(backend->signUps, 0);
  EXPECT_TRUE(backend->mails.empty());
  // A refusal becomes a state error with the backend's words.
  backend->cloud = true;
  backend->failure = QStringLiteral("organization_not_empty");
  // The text is passed on word for word, without anything added, so callers can compare it with a
  // known code.
  EXPECT_EQ(failureOf(repo().deleteOrganization("o")), QStringLiteral("state:organization_not_empty"));
  // The provider carries the text; the metrics read needs an object.
  auto list = adminProviders(c).allOrganizationsProvider();
  // The provider starts out loading and gets its result later, so the value may be read only after
  // the wait.
  ASSERT_TRUE(test::waitUntil([&] { return !list->value().isLoading(); }));
  EXPECT_EQ(list->value().error, QStringLiteral("organization_not_empty"));
  backend->failure.reset();
  // An empty list is a fine answer for the list reads above but not for the metrics, which makes
  // this a wrong shape and not a refusal.
  backend->answer = Json::array();
  auto metrics = adminProviders(c).serverMetricsProvider();
  ASSERT_TRUE(test::waitUntil([&] { return !metrics->value().isLoading(); }));
  EXPECT_EQ(metrics->value().error, QStringLiteral("server_metrics_unexpected_response"));
  // Invalidating asks again; a live instance is reused until then.
  backend->calls.clear();
  // Asking again gives the same instance, even though it holds an error: a failure alone does not
  // start a new read.
  auto again = adminProviders(c).serverMetricsProvider();
  EXPECT_EQ(again, metrics);
  // Invalidating does not send a request by itself. The backend answers at the moment of the call,
  // so the data below could not arrive if the call had gone out before the new answer was set.
  adminProviders(c).invalidateServerMetrics();
  backend->answer = Json::object();
  auto fresh = adminProviders(c).serverMetricsProvider();
  EXPECT_NE(fresh, metrics);
  ASSERT_TRUE(test::waitUntil([&] { return fresh->value().isData(); }));
  // One call since the record was cleared: the reused instance sent none, and the new one sent its
  // own.
  EXPECT_EQ(backend->calls.size(), 1u);
}

TEST_F(AdminConsole, CreateOrgAdmin) {
  // Blank e-mail or name: refused before any sign-up.
  for (auto [mail, name] : {std::pair("   ", "anna"), std::pair("a@b.de", " ")}) {
    // Values are trimmed before they are checked, so blanks alone count as missing. Both cases
    // give the same code.
    EXPECT_EQ(failureOf(repo().createOrgAdmin(mail, "o1", name)), QStringLiteral("state:name_email_required"));
  }
  EXPECT_EQ(backend->signUps, 0);

  backend->answer = Json("row-1");
  // The blanks around both values must be gone in the three places they reach: the sign-up data,
  // the procedure call and the mail.
  auto ok = settled(repo().createOrgAdmin(" neu@club.de ", "o1", " Neu "));
  // True means that the mail went out as well. The account can exist with a false result, as the
  // case of the failing mail shows.
  EXPECT_TRUE(ok.result());
  EXPECT_EQ(backend->signUps, 1);
  // The trimmed name serves as both user name and display name.
  EXPECT_EQ(backend->signUpMeta, (Json{{"username", "Neu"}, {"display_name", "Neu"}, {"role", 1}}));
  // The throwaway password: 40 characters, an upper and a lower letter, a digit and a punctuation mark first.
  EXPECT_EQ(backend->signUpPassword.size(), 40);
  // Each lookahead wants its kind of character within the first four. Four kinds in four places
  // means exactly one of each, in any order.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^(?=.{0,3}[A-Z])(?=.{0,3}[a-z])(?=.{0,3}[0-9])(?=.{0,3}[!-/:-@])"))
                  .match(backend->signUpPassword)
                  .hasMatch());
  // Two calls give different passwords, so the value is not a constant.
  EXPECT_NE(SuperadminRepository::throwawayPassword(), SuperadminRepository::throwawayPassword());
  ASSERT_EQ(backend->calls.size(), 1u);
  EXPECT_EQ(backend->calls[0].first, QStringLiteral("admin_create_org_user"));
  // The id from the sign-up is handed to the procedure as `p_supabase_user_id`, so the sign-up has
  // to succeed before the row can be created.
  EXPECT_EQ(backend->calls[0].second, (Json{{"p_supabase_user_id", "auth-1"},
                                            {"p_org_id", "o1"},
                                            {"p_username", "Neu"},
                                            {"p_email", "neu@club.de"},
                                            {"p_role", 1}}));
  ASSERT_EQ(backend->mails.size(), 1u);
  // The mail carries the address and nothing else; the throwaway password is not sent along.
  EXPECT_EQ(backend->mails[0], (Json{{"name", "send-password-reset"}, {"body", {{"email", "neu@club.de"}}}}));

  // A failing mail still completes, and says so.
  backend->mailStatus = 500;
  // The account and its row exist by the time the mail is tried, so a failing mail lowers the
  // result to false and is not an error.
  auto noMail = settled(repo().createOrgAdmin("b@club.de", "o1", "B"));
  EXPECT_FALSE(account::failureOf(noMail));
  EXPECT_FALSE(noMail.result());
  // Called on its own, the mail is the whole task, so here the same failure is an error with the
  // status at the end of its code.
  EXPECT_EQ(failureOf(repo().resendPasswordReset("b@club.de")), QStringLiteral("state:reset_email_failed_500"));

  // No id from the sign-up; a refused sign-up passes on unchanged.
  backend->signUpId.reset();
  // Without an id there is nothing to link the row to, so the creation stops after the sign-up.
  EXPECT_EQ(failureOf(repo().createOrgAdmin("c@club.de", "o1", "C")), QStringLiteral("state:signup_no_user_id"));
  backend->signUpFailure = std::make_exception_ptr(backend::BackendError(
      backend::BackendError::Kind::Auth, 422, QStringLiteral("email_exists"), QStringLiteral("taken")));
  // The prefix `other:` shows that the sign-up's own error type comes through, whereas a refused
  // procedure is turned into a state error.
  EXPECT_EQ(failureOf(repo().createOrgAdmin("c@club.de", "o1", "C")), QStringLiteral("other:taken"));
  // The user row refused after the sign-up: the refusal's text.
  backend->signUpFailure = nullptr;
  backend->signUpId = QStringLiteral("auth-2");
  backend->failure = QStringLiteral("organization_not_found");
  // The sign-up has gone through at this point, and the failure comes from the step after it.
  EXPECT_EQ(failureOf(repo().createOrgAdmin("d@club.de", "o1", "D")), QStringLiteral("state:organization_not_found"));
}

TEST_F(AdminConsole, FeatureListNeedsTheCloud) {
  // Has to be set before the provider is read, as it decides on that first read.
  backend->cloud = false;
  auto v = adminProviders(c).featureRequestsProvider();
  // Checked without waiting: with the cloud off the error is there at once, and the provider does
  // not pass through loading first.
  ASSERT_TRUE(v->value().isError());
  EXPECT_EQ(v->value().error, QStringLiteral("cloud_disabled"));
}

}  // namespace
}  // namespace kx::providers
