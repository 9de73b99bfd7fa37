// The backend a club runs (scripts/backend without the tests' throwaway
// setting) keeps what it confirmed through a crash of PostgreSQL, and never
// makes an empty server in place of data it cannot start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "backend_fixture.h"
#include "club_accounts.h"

namespace {

using namespace kx::test;

QString durableSourceRoot() { return qEnvironmentVariable("KX_SOURCE_DIR"); }

quint16 durableFreePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

struct ScriptOutcome {
  int code = -1;
  QString out, err;
};

// scripts/backend on a folder of its own, in the mode a club runs it.
struct DurableBackend {
  QTemporaryDir work{QDir::tempPath() + QStringLiteral("/kx-durable-XXXXXX")};
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QString dir;

  DurableBackend() {
    // The cluster runs as the database's own system user when started as root.
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    dir = work.filePath(QStringLiteral("backend"));
    env.remove(QStringLiteral("KX_BACKEND_THROWAWAY"));
    env.insert(QStringLiteral("KX_BACKEND_DIR"), dir);
    env.insert(QStringLiteral("KX_PG_PORT"), QString::number(durableFreePort()));
    env.insert(QStringLiteral("KX_GATEWAY_PORT"), QString::number(durableFreePort()));
    useThisBuildsGateway(env);
    sendSanitizerReportsTo(env, work.path());
  }
  ~DurableBackend() {
    (*this)({QStringLiteral("stop")});
    expectNoSanitizerReports(work.path());
  }

  ScriptOutcome operator()(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(durableSourceRoot() + QStringLiteral("/scripts/backend"), args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }
  QString value(const QString& sql) {
    return (*this)({QStringLiteral("psql"), QStringLiteral("-tA"), QStringLiteral("-c"), sql}).out.trimmed();
  }
  kx::backend::BackendConfig start() {
    const ScriptOutcome o = (*this)({QStringLiteral("start")});
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    kx::backend::BackendConfig c;
    for (const QString& line : o.out.split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1String("SUPABASE_URL="))) c.url = QUrl(line.mid(13).trimmed());
      if (line.startsWith(QLatin1String("SUPABASE_PUBLISHABLE_KEY="))) c.publishableKey = line.mid(25).trimmed();
    }
    return c;
  }
};

}  // namespace

TEST(NothingLostDurableBackend, KeepsEveryAnsweredWriteThroughAnImmediateStop) {
  ASSERT_FALSE(durableSourceRoot().isEmpty());
  DurableBackend backend;
  kx::backend::BackendConfig config = backend.start();
  ASSERT_FALSE(config.url.isEmpty());
  for (const char* setting : {"fsync", "synchronous_commit", "full_page_writes"})
    EXPECT_EQ(backend.value(QStringLiteral("SHOW ") + QLatin1String(setting)), QStringLiteral("on")) << setting;
  // Each round: a sign-up the gateway answered, then PostgreSQL killed at
  // once, then both started again.
  QStringList confirmed;
  for (int round = 0; round < 4; ++round) {
    kx::backend::BackendClient client(config);
    const QString email = QStringLiteral("kept-%1-%2@club.test").arg(round).arg(newId().left(6));
    auto r = awaitSession(
        [&](kx::backend::SessionCallback cb) { client.auth().signUp(email, kPassword, kx::Json::object(), cb); });
    ASSERT_TRUE(r.session.has_value()) << (r.error ? r.error->message().toStdString() : "");
    confirmed << email;
    ASSERT_EQ(backend({QStringLiteral("crash")}).code, 0);
    ASSERT_EQ(backend({QStringLiteral("stop")}).code, 0);
    config = backend.start();
    EXPECT_EQ(backend.value(QStringLiteral("SELECT string_agg(email, ',' ORDER BY email) FROM auth.users")),
              confirmed.join(QLatin1Char(',')))
        << "after round " << round;
  }
}

// The tests' shared cluster is the fast one; the durable one a test asks for
// waits for the disk as a club's server does.
TEST(NothingLostDurableBackend, TheTestsClustersWaitForTheDiskOnlyWhenAsked) {
  for (const char* setting : {"fsync", "synchronous_commit", "full_page_writes"}) {
    SCOPED_TRACE(setting);
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SHOW ") + QLatin1String(setting)), QStringLiteral("off"));
    LocalBackend::useDurableCluster();
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SHOW ") + QLatin1String(setting)), QStringLiteral("on"));
    LocalBackend::useSharedCluster();
  }
}

TEST(NothingLostDurableBackend, RefusesToStartOverDataItCannotRead) {
  ASSERT_FALSE(durableSourceRoot().isEmpty());
  struct Case {
    const char* name;
    std::function<void(const QString& dir)> prepare;
    const char* says;
  };
  const std::vector<Case> cases = {
      // A PostgreSQL upgrade left the cluster of an earlier major version.
      {"made by another PostgreSQL",
       [](const QString& dir) {
         QDir().mkpath(dir + QStringLiteral("/data"));
         QFile f(dir + QStringLiteral("/data/PG_VERSION"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("9\n");
       },
       "PostgreSQL 9"},
      // The backend was set up, and its cluster is gone.
      {"cluster missing",
       [](const QString& dir) {
         QDir().mkpath(dir);
         QFile f(dir + QStringLiteral("/made"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       },
       "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DurableBackend backend;
    c.prepare(backend.dir);
    const QStringList before = QDir(backend.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const ScriptOutcome o = backend({QStringLiteral("start")});
    EXPECT_NE(o.code, 0);
    EXPECT_TRUE(o.err.contains(QLatin1String(c.says))) << o.err.toStdString();
    EXPECT_EQ(QDir(backend.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "the folder was changed";
    QStringList data = QDir(backend.dir + QStringLiteral("/data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_LE(data.size(), 1) << data.join(' ').toStdString();
  }
}
