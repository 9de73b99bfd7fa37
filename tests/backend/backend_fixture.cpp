/*
 * Starts a PostgreSQL cluster and its gateway through scripts/backend, gives the tests its
 * address, key and SQL connections, and stops it at the end. A gtest environment starts the shared
 * cluster before the first test; the durable one comes up at the first call that asks for it, and
 * both are stopped after the last test. The LocalBackend calls that need a cluster find it through
 * states().current, so switching that pointer redirects them together. The script gets its
 * settings from runScript by environment variables, and startCluster reads what it prints to fill
 * in the Cluster.
 */
#include "backend_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include "support/event_loop.h"

namespace kx::test {

namespace {

// One cluster with its gateway, in a folder of its own.
struct Cluster {
  // Made by startCluster and reset by stopCluster, which deletes the folder; null means there is
  // nothing to stop.
  std::unique_ptr<QTemporaryDir> dir;
  QString url, key, pgPort, gatewayPid, socketDir;
  // Owned here and closed in stopCluster. Every sql() call on this cluster shares it, so a SET in
  // one call still holds in the next.
  PGconn* conn = nullptr;
  // Must be set before startCluster, since runScript hands it to the script at each run.
  bool durable = false;
};
struct State {
  Cluster shared;
  std::unique_ptr<Cluster> durable;
  // Never null: it points at `shared` or at what `durable` owns, so it must go back to `shared`
  // before `durable` is freed.
  Cluster* current = &shared;
};
State& states() {
  static State s;
  return s;
}
Cluster& state() { return *states().current; }

// Port 0 lets the system choose. The listener closes on return, so the port is only probably still
// free when it is used; startCluster copes with losing it.
quint16 freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

QString sourceRoot() {
  const QByteArray env = qgetenv("KX_SOURCE_DIR");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
#ifdef KX_SOURCE_ROOT
  return QStringLiteral(KX_SOURCE_ROOT);
#else
  return QDir::currentPath();
#endif
}

// Answers the script's exit code, or -1 if it crashed. With `failure` given, the error text goes
// there and the test does not fail, which startCluster needs for its retries; without it a failing
// script fails the test. A `gatewayPort` of 0 picks a free one.
int runScript(Cluster& c, const QStringList& args, QString* out, quint16 gatewayPort = 0, QString* failure = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KX_BACKEND_DIR"), c.dir->path());
  // The tests' clusters live in a temporary folder; the shared one trades
  // durability for speed, the club's own mode is tested on its own.
  env.insert(QStringLiteral("KX_BACKEND_THROWAWAY"), c.durable ? QStringLiteral("durable") : QStringLiteral("1"));
  env.insert(QStringLiteral("KX_PG_PORT"), c.pgPort);
  env.insert(QStringLiteral("KX_GATEWAY_PORT"), QString::number(gatewayPort ? gatewayPort : freePort()));
  env.insert(QStringLiteral("KX_STATEMENT_TIMEOUT_MS"), QString::number(LocalBackend::kStatementTimeoutMs));
  // The tests sign up hundreds of accounts, all from this machine.
  env.insert(QStringLiteral("KX_GATEWAY_SIGNUPS_PER_HOUR"), QStringLiteral("1000000"));
  useThisBuildsGateway(env);
  env.insert(QStringLiteral("KX_BACKEND_OWNER_PID"), QString::number(qint64(getpid())));
  sendSanitizerReportsTo(env, c.dir->path());
  // The process gets a copy of the environment, so every insert has to come before this.
  p.setProcessEnvironment(env);
  p.start(sourceRoot() + QStringLiteral("/scripts/backend"), args);
  // No time limit: the default of 30 seconds could give up on a slow start.
  p.waitForFinished(-1);
  if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
  const QString err = QString::fromUtf8(p.readAllStandardError());
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (failure) *failure = err;
    else ADD_FAILURE() << "scripts/backend " << args.join(' ').toStdString() << ": " << err.toStdString();
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// An ASSERT leaves only this function, so a caller carries on after a failed start.
void startCluster(Cluster& s) {
  s.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kx-backend-test-XXXXXX"));
  ASSERT_TRUE(s.dir->isValid());
  // A free port may be taken by another test program before the cluster or
  // the gateway binds it (ctest runs several at once): then again on others.
  QString out;
  QString failure;
  int rc = 1;
  for (int attempt = 0; attempt < 5 && rc != 0; ++attempt) {
    // Clears away what the failed attempt may have left running before new ports are chosen; an
    // error of this stop is dropped by the clear() below.
    if (attempt > 0) runScript(s, {QStringLiteral("stop")}, nullptr, 0, &failure);
    s.pgPort = QString::number(freePort());
    failure.clear();
    rc = runScript(s, {QStringLiteral("start")}, &out, 0, &failure);
    // Only messages that can come from a taken port lead to another attempt. Any other error ends
    // the loop at once and is reported by the ASSERT below.
    if (rc != 0 && !failure.contains(QLatin1String("in use")) && !failure.contains(QLatin1String("did not start")) &&
        !failure.contains(QLatin1String("could not bind")))
      break;
  }
  ASSERT_EQ(rc, 0) << "scripts/backend start: " << failure.toStdString();
  for (const auto& line : out.split(QLatin1Char('\n'))) {
    // The number given to mid() is the length of the prefix: "SUPABASE_URL=" has 13 characters, so
    // the value starts at index 13.
    if (line.startsWith(QLatin1String("SUPABASE_URL="))) s.url = line.mid(13).trimmed();
    if (line.startsWith(QLatin1String("SUPABASE_PUBLISHABLE_KEY="))) s.key = line.mid(25).trimmed();
    if (line.startsWith(QLatin1String("KX_PG_SOCKET_DIR="))) s.socketDir = line.mid(17).trimmed();
  }
  if (s.socketDir.isEmpty()) s.socketDir = s.dir->path() + QStringLiteral("/sock");
  QFile pid(s.dir->path() + QStringLiteral("/gateway.pid"));
  if (pid.open(QIODevice::ReadOnly)) s.gatewayPid = QString::fromLatin1(pid.readAll()).trimmed();
  const QByteArray conninfo =
      QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(s.socketDir, s.pgPort).toUtf8();
  // A host that starts with a slash makes libpq use the Unix socket in that folder; the port then
  // selects the socket file's name.
  s.conn = PQconnectdb(conninfo.constData());
  ASSERT_EQ(PQstatus(s.conn), CONNECTION_OK) << PQerrorMessage(s.conn);
  // Timestamps read as text then do not depend on the machine's time zone.
  PQclear(PQexec(s.conn, "SET TIME ZONE 'UTC'"));
}

void stopCluster(Cluster& s) {
  if (s.conn) PQfinish(s.conn);
  s.conn = nullptr;
  if (!s.dir) return;
  runScript(s, {QStringLiteral("stop")}, nullptr);
  // Nothing may be left running.
  if (!s.gatewayPid.isEmpty()) {
    EXPECT_TRUE(processEnded(s.gatewayPid.toLongLong())) << "gateway still running";
  }
  // The cluster lives beside its socket folder.
  EXPECT_FALSE(QFile::exists(QFileInfo(s.socketDir).path() + QStringLiteral("/data/postmaster.pid")))
      << "PostgreSQL still running";
  // Must come before the folder is deleted, since the reports lie in it.
  expectNoSanitizerReports(s.dir->path());
  s.dir.reset();
}

// Registered below during static initialisation, so linking this code into a test program is
// enough to get the cluster. gtest owns the object and deletes it.
class BackendEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { startCluster(states().shared); }
  void TearDown() override {
    // A test may have left `current` on the durable cluster, which is freed below.
    LocalBackend::useSharedCluster();
    if (states().durable) stopCluster(*states().durable);
    states().durable.reset();
    stopCluster(states().shared);
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BackendEnvironment);

}  // namespace

bool processEnded(qint64 pid) {
  // Signal 0 only asks whether the process exists. Zero and negative numbers would address process
  // groups, so they count as ended.
  if (pid <= 0 || kill(pid_t(pid), 0) != 0) return true;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray s = stat.readAll();
  // The line reads like "4242 (a) b) Z 1 ...": the name in brackets may hold a ')' itself, so the
  // last one counts. The state letter stands two characters after it, and Z is a zombie.
  const int close = s.lastIndexOf(')');
  return close > 0 && s.mid(close + 2, 1) == "Z";
}

QString LocalBackend::url() { return state().url; }
QString LocalBackend::publishableKey() { return state().key; }
QString LocalBackend::stateDir() { return state().dir ? state().dir->path() : QString(); }

// Reads the file at each call, so it gives the present gateway after a restart; 0 if there is no
// file.
qint64 LocalBackend::gatewayPid() {
  QFile pid(stateDir() + QStringLiteral("/gateway.pid"));
  return pid.open(QIODevice::ReadOnly) ? QString::fromLatin1(pid.readAll()).trimmed().toLongLong() : 0;
}

QString LocalBackend::clusterDir() { return QFileInfo(state().socketDir).path(); }

void LocalBackend::reconnect() {
  // Opens a new server session with the same parameters, so the time zone has to be set again.
  PQreset(state().conn);
  if (PQstatus(state().conn) != CONNECTION_OK) ADD_FAILURE() << PQerrorMessage(state().conn);
  PQclear(PQexec(state().conn, "SET TIME ZONE 'UTC'"));
}

void LocalBackend::useDurableCluster() {
  auto& all = states();
  if (!all.durable) {
    all.durable = std::make_unique<Cluster>();
    all.durable->durable = true;
    startCluster(*all.durable);
  }
  all.current = all.durable.get();
}

void LocalBackend::useSharedCluster() { states().current = &states().shared; }

int LocalBackend::script(const QStringList& args, QString* out) {
  // Passing the port of the known url keeps that url valid after a restart.
  const int rc = runScript(state(), args, out, quint16(QUrl(url()).port()));
  // stopCluster checks this pid at the end, so it must be the new gateway's.
  if (args.value(0) == QLatin1String("start")) state().gatewayPid = QString::number(gatewayPid());
  return rc;
}

kx::backend::BackendConfig LocalBackend::config() {
  kx::backend::BackendConfig c;
  c.url = QUrl(url());
  c.publishableKey = publishableKey();
  return c;
}

namespace {

std::vector<std::vector<std::optional<QString>>> sqlOn(PGconn* conn, const QString& statement,
                                                       const std::vector<std::optional<QString>>& params) {
  // `values` points into these bytes, so they must live until PQexecParams returns.
  std::vector<QByteArray> storage;
  std::vector<const char*> values;
  storage.reserve(params.size());
  for (const auto& p : params) {
    storage.push_back(p ? p->toUtf8() : QByteArray());
    // A missing value becomes SQL NULL, while an empty string stays an empty string. Parameters go
    // as text with no type given, so the server infers it or the statement casts, as in $4::int.
    values.push_back(p ? storage.back().constData() : nullptr);
  }
  PGresult* r = PQexecParams(conn, statement.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                             nullptr, 0);
  std::vector<std::vector<std::optional<QString>>> rows;
  const auto st = PQresultStatus(r);
  // A failing statement fails the test and answers no rows, just as a statement without results
  // does.
  if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
    ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(r) << " in " << statement.toStdString();
    PQclear(r);
    return rows;
  }
  for (int i = 0; i < PQntuples(r); ++i) {
    rows.emplace_back();
    for (int j = 0; j < PQnfields(r); ++j)
      rows.back().push_back(PQgetisnull(r, i, j) ? std::nullopt
                                                 : std::optional<QString>(QString::fromUtf8(PQgetvalue(r, i, j))));
  }
  PQclear(r);
  return rows;
}

}  // namespace

std::vector<std::vector<std::optional<QString>>> LocalBackend::sql(const QString& statement,
                                                                   const std::vector<std::optional<QString>>& params) {
  return sqlOn(state().conn, statement, params);
}

// Connects to the cluster that is current now and stays with it, even if the tests switch
// afterwards.
LocalBackend::Session::Session() {
  const QByteArray conninfo =
      QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(state().socketDir, state().pgPort).toUtf8();
  PGconn* c = PQconnectdb(conninfo.constData());
  conn_ = c;
  EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  PQclear(PQexec(c, "SET TIME ZONE 'UTC'"));
}

LocalBackend::Session::~Session() { PQfinish(static_cast<PGconn*>(conn_)); }

std::vector<std::vector<std::optional<QString>>> LocalBackend::Session::sql(
    const QString& statement, const std::vector<std::optional<QString>>& params) {
  return sqlOn(static_cast<PGconn*>(conn_), statement, params);
}

QStringList LocalBackend::sqlNotices(const QString& statement) {
  QStringList notices;
  // Captures nothing, so that it converts to the plain function pointer libpq wants; the list
  // travels in the void pointer.
  const auto receiver = [](void* into, const PGresult* r) {
    static_cast<QStringList*>(into)->append(QString::fromUtf8(PQresultErrorMessage(r)));
  };
  // The default receiver takes no argument of its own.
  const PQnoticeReceiver previous = PQsetNoticeReceiver(state().conn, receiver, &notices);
  sql(statement);
  // `notices` ends with this function, so the connection must not keep a pointer to it.
  PQsetNoticeReceiver(state().conn, previous, nullptr);
  return notices;
}

QString LocalBackend::sqlValue(const QString& statement, const std::vector<std::optional<QString>>& params) {
  auto rows = sql(statement, params);
  // No row, NULL and an empty text all come out as an empty string; a test that must tell them
  // apart uses coalesce in its SQL.
  return rows.empty() || rows[0].empty() ? QString() : rows[0][0].value_or(QString());
}

QString LocalBackend::gatewayProgram() {
#ifdef KX_GATEWAY_BIN
  return QStringLiteral(KX_GATEWAY_BIN);
#else
  return {};
#endif
}

void useThisBuildsGateway(QProcessEnvironment& env) {
#ifdef KX_GATEWAY_BIN
  env.insert(QStringLiteral("KX_GATEWAY_BIN"), QStringLiteral(KX_GATEWAY_BIN));
#else
  (void)env;
#endif
}

namespace {
constexpr auto kSanitizerReport = "sanitizer-report";
}

void sendSanitizerReportsTo(QProcessEnvironment& env, const QString& dir) {
  for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const QString name = QString::fromLatin1(variable);
    const QString options = env.value(name);
    if (options.isEmpty()) continue;  // not a sanitizer build's test
    // Options are joined by colons: "a=1" becomes "a=1:log_path=<dir>/sanitizer-report".
    env.insert(name, options + QStringLiteral(":log_path=") + dir + QLatin1Char('/') + QLatin1String(kSanitizerReport));
  }
}

void expectNoSanitizerReports(const QString& dir) {
  const QDir folder(dir);
  // A sanitizer names each file after its process: <log_path>.<pid>.
  for (const QString& name : folder.entryList({QLatin1String(kSanitizerReport) + QStringLiteral(".*")}, QDir::Files)) {
    QFile report(folder.filePath(name));
    report.open(QIODevice::ReadOnly);
    ADD_FAILURE() << "a sanitizer report of a process the backend ran (" << name.toStdString() << "):\n"
                  << report.readAll().toStdString();
  }
}

kx::backend::BackendResponse await(const std::function<void(kx::backend::BackendCallback)>& call, int timeoutMs) {
  std::optional<kx::backend::BackendResponse> out;
  call([&](const kx::backend::BackendResponse& r) { out = r; });
  // Returns as soon as the callback has stored its answer. After a timeout the test is marked
  // failed and gets an empty response, so it can go on.
  waitUntil([&] { return out.has_value(); }, timeoutMs);
  if (!out) {
    ADD_FAILURE() << "no answer within " << timeoutMs << " ms";
    return {};
  }
  return *out;
}

}  // namespace kx::test
