// A built program pointed at a backend through its environment: start-up
// reads SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY, and signing in reaches
// that backend — no rebuild involved.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include "backend_fixture.h"
#include "core/auth/auth_service.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/sync_config.h"
#include "features/shell/startup.h"
#include "support/event_loop.h"

using namespace kx;
using kx::test::LocalBackend;
using kx::test::waitUntil;

namespace {

// Sets one environment variable for the length of a scope. The destructor restores the earlier
// value, or unsets the name if it had none, so later tests in the same process find the
// environment as it was.
struct EnvVar {
  QByteArray name, old;
  bool had;
  // The initialisers read the old state before the body overwrites it. had is kept beside old
  // because qgetenv gives an empty array both for an unset variable and for an empty one.
  EnvVar(const char* n, const QString& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
    qputenv(n, value.toUtf8());
  }
  ~EnvVar() {
    if (had) qputenv(name.constData(), old);
    else qunsetenv(name.constData());
  }
};

TEST(RunSettingsAgainstBackend, EnvironmentPointsTheProgramAtTheBackend) {
  // Ten hex digits of a fresh UUID keep the address unused when the test runs again on the same
  // backend.
  const QString email =
      QStringLiteral("env-") + QUuid::createUuid().toString(QUuid::Id128).left(10) + QStringLiteral("@club.test");
  const QString password = QStringLiteral("pw-123456");
  {
    backend::BackendClient client(LocalBackend::config());
    bool done = false;
    client.auth().signUp(
        email, password, Json::object(),
        [&](const std::optional<backend::Session>&, const std::optional<backend::BackendError>&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  }

  // Both variables must be set before AppRuntime::start, which reads them.
  EnvVar url("SUPABASE_URL", LocalBackend::url());
  EnvVar key("SUPABASE_PUBLISHABLE_KEY", LocalBackend::publishableKey());
  QTemporaryDir dir;
  shell::StartupOptions options;
  options.prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  options.documentsFolder = dir.path();
  options.showWindow = false;
  auto rt = shell::AppRuntime::start(options);
  ASSERT_TRUE(sync::SyncConfig::isCloudEnabled());
  EXPECT_EQ(sync::SyncConfig::current().supabaseUrl, LocalBackend::url());
  ASSERT_NE(rt->providers().backendClientProvider(), nullptr);

  auth::AuthService* service = rt->providers().authService();
  ASSERT_NE(service, nullptr);
  bool done = false;
  // The callback's success flag is ignored; the session checked below decides whether the login
  // worked.
  service->login(email, password, [&](bool, std::exception_ptr) { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }, 15000));
  // The session comes from the backend the environment named.
  const auto& session = rt->providers().backendClientProvider()->auth().session();
  ASSERT_TRUE(session.has_value());
  EXPECT_EQ(session->email(), email);

  rt->shutdown();
  // The run settings are reached through static calls and outlive rt, so they are cleared for
  // later tests.
  sync::SyncConfig::clearRunSettings();
}

}  // namespace
