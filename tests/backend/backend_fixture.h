#pragma once
// One throwaway PostgreSQL cluster and gateway for the whole test program,
// started through scripts/backend and stopped at the end (and a durable one
// of its own for a test that asks).
#include <QProcessEnvironment>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "core/sync/backend/backend_client.h"

namespace kx::test {

// The password of every account the tests sign up.
inline const QString kPassword = QStringLiteral("pw-123456");
inline QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

struct LocalBackend {
  static QString url();
  static QString publishableKey();
  static QString stateDir();
  // Runs SQL as the cluster's superuser; answers the rows as text (NULL as none).
  static std::vector<std::vector<std::optional<QString>>> sql(const QString& statement,
                                                              const std::vector<std::optional<QString>>& params = {});
  static QString sqlValue(const QString& statement, const std::vector<std::optional<QString>>& params = {});
  // Runs SQL as sql() does; answers the notices the server sent meanwhile.
  static QStringList sqlNotices(const QString& statement);
  static kx::backend::BackendConfig config();
  // Runs scripts/backend with the test's settings on the gateway's current
  // port; answers its exit code. `start` notes the new gateway's pid.
  static int script(const QStringList& args, QString* out = nullptr);
  static qint64 gatewayPid();
  // The gateway program of this build, for a test that runs one of its own.
  static QString gatewayProgram();
  // The folder the cluster's data and socket folders lie in.
  static QString clusterDir();
  // Connects sql() anew, after the cluster was restarted.
  static void reconnect();
  // A second cluster, in a temporary folder like the program's, but one that
  // keeps every commit it confirmed through an immediate stop, as a club's
  // server does; the program's shared cluster is made for speed. Started at
  // the first use; every call above goes to it until useSharedCluster().
  static void useDurableCluster();
  static void useSharedCluster();
  // The gateway's statement timeout in this test program: the gateway's own
  // default, since a machine running many test programs at once can take
  // seconds over a sign-up's first statements on a fresh server.
  static constexpr int kStatementTimeoutMs = 10000;

  // A connection of its own to the current cluster, as the superuser: a
  // transaction held open on it while others commit.
  class Session {
   public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    std::vector<std::vector<std::optional<QString>>> sql(const QString& statement,
                                                         const std::vector<std::optional<QString>>& params = {});

   private:
    void* conn_ = nullptr;
  };
};

// Sets KX_GATEWAY_BIN in `env` for scripts/backend: the gateway of this
// build, not the one of the default build folder (which a sanitizer build's
// tests must not run, and which may not be built at all).
void useThisBuildsGateway(QProcessEnvironment& env);

// Whether process `pid` has ended (or only waits to be reaped).
bool processEnded(qint64 pid);

// In a sanitizer build: the sanitizers' reports of the gateway (and anything
// else instrumented) started with `env` go to files in `dir`, since a restart
// empties the gateway's own log. expectNoSanitizerReports fails with them.
void sendSanitizerReportsTo(QProcessEnvironment& env, const QString& dir);
void expectNoSanitizerReports(const QString& dir);

// The number a counting statement on the server answers.
inline int serverCount(const QString& sql, const std::vector<std::optional<QString>>& params) {
  return LocalBackend::sqlValue(sql, params).toInt();
}

// Waits for one callback-style call and answers what it delivered.
kx::backend::BackendResponse await(const std::function<void(kx::backend::BackendCallback)>& call,
                                   int timeoutMs = 15000);

}  // namespace kx::test
