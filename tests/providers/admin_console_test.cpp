#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/admin_providers.h"
#include "support/event_loop.h"

namespace kx::providers {
namespace {

// A backend that records procedure calls and answers what the test set.
class FakeBackend : public BackendAccess {
 public:
  bool cloud = true;
  Json answer = Json::array();
  std::optional<QString> failure;
  std::vector<std::pair<QString, Json>> calls;

  bool isCloudEnabled() const override { return cloud; }
  bool hasSession() const override { return cloud; }
  void callProcedure(const QString& name, const Json& params, JsonDone done) override {
    calls.emplace_back(name, params);
    if (failure) return done(Json(), std::make_exception_ptr(RemoteProcedureError(*failure)));
    done(answer, nullptr);
  }
  void signUpSeparately(const QString&, const QString&, const Json&, SignUpDone) override {}
  void invokeFunction(const QString&, const Json&, JsonDone) override {}
  void updateSignedInEmail(const QString&, Done) override {}
  void updateSignedInPassword(const QString&, Done) override {}
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done) override {}
  void storageDownload(const QString&, const QString&, BytesDone) override {}
  void storageRemove(const QString&, const QStringList&, Done) override {}
};

struct AdminConsole : ::testing::Test {
  QTemporaryDir dir;
  ProviderContainer c;
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  void SetUp() override {
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    masterDataProviders(c).overrideBackendAccess(backend);
  }
};

TEST_F(AdminConsole, ProceduresNamesParametersAndAnswers) {
  const QString org = QStringLiteral("o1");
  const Json orgParam{{"p_org_id", "o1"}};
  struct Case {
    const char* procedure;
    std::function<AdminProviders::JsonFuture()> read;
    Json params;
  } cases[] = {
      {"admin_list_organizations", [&] { return adminProviders(c).allOrganizationsProvider(); }, Json::object()},
      {"admin_org_counts", [&] { return adminProviders(c).orgCountsProvider(org); }, orgParam},
      {"admin_list_org_users", [&] { return adminProviders(c).orgUsersProvider(org); }, orgParam},
      {"admin_org_audit", [&] { return adminProviders(c).orgAuditProvider(org); }, Json{{"p_org_id", "o1"}, {"p_limit", 50}}},
      {"admin_org_running_tournaments", [&] { return adminProviders(c).orgRunningTournamentsProvider(org); }, orgParam},
  };
  backend->answer = Json::array({Json{{"id", "o1"}}});
  for (const auto& k : cases) {
    backend->calls.clear();
    auto v = k.read();
    ASSERT_EQ(backend->calls.size(), 1u) << k.procedure;
    EXPECT_EQ(backend->calls[0].first, QString::fromUtf8(k.procedure));
    EXPECT_EQ(backend->calls[0].second, k.params) << k.procedure;
    ASSERT_TRUE(v->value().isData()) << k.procedure;
    // Every call runs once per instance.
    auto again = k.read();
    EXPECT_EQ(backend->calls.size(), 1u) << k.procedure;
  }
  // Counts take the first row; none gives the empty object.
  EXPECT_EQ(*adminProviders(c).orgCountsProvider(QStringLiteral("o2"))->value().data, (Json{{"id", "o1"}}));
  backend->answer = Json::array();
  EXPECT_EQ(*adminProviders(c).orgCountsProvider(QStringLiteral("o3"))->value().data, Json::object());
}

TEST_F(AdminConsole, FailuresBecomeErrorValues) {
  struct Case {
    const char* name;
    bool cloud;
    std::optional<QString> failure;
    Json answer;
    std::function<AdminProviders::JsonFuture()> read;
    const char* error;
  } cases[] = {
      {"no cloud", false, std::nullopt, Json::array(), [&] { return adminProviders(c).allOrganizationsProvider(); }, "cloud_disabled"},
      {"no cloud, feature list", false, std::nullopt, Json::array(), [&] { return adminProviders(c).featureRequestsProvider(); },
       "cloud_disabled"},
      {"backend failure", true, QStringLiteral("permission denied for function admin_org_audit"), Json::array(),
       [&] { return adminProviders(c).orgAuditProvider(QStringLiteral("o1")); }, "permission denied for function admin_org_audit"},
      {"metrics not an object", true, std::nullopt, Json::array(), [&] { return adminProviders(c).serverMetricsProvider(); },
       "server_metrics_unexpected_response"},
  };
  for (const auto& k : cases) {
    backend->cloud = k.cloud;
    backend->failure = k.failure;
    backend->answer = k.answer;
    auto v = k.read();
    ASSERT_TRUE(v->value().isError()) << k.name;
    EXPECT_EQ(v->value().error, QString::fromUtf8(k.error)) << k.name;
  }
  backend->cloud = true;
  backend->failure.reset();
  backend->answer = Json{{"db_size", 1}};
  EXPECT_EQ(*adminProviders(c).serverMetricsProvider()->value().data, (Json{{"db_size", 1}}));
}

}  // namespace
}  // namespace kx::providers
