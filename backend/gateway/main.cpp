// kugelix_gateway: the hosted backend's HTTP interfaces on 127.0.0.1 over a
// local PostgreSQL.
//
// Settings, from the environment or from a file given with --config (lines
// KEY=VALUE; the environment wins):
//   KX_GATEWAY_DB                 libpq connection string (required)
//   KX_GATEWAY_PORT               port on 127.0.0.1 (0: any free one)
//   KX_JWT_SECRET / KX_JWT_SECRET_FILE           access-token signing secret
//   KX_PUBLISHABLE_KEY / KX_PUBLISHABLE_KEY_FILE the key every request carries
//   KX_JWT_EXPIRY                 access-token lifetime in seconds (3600)
//   KX_GATEWAY_POOL               worker threads, one database connection each (8)
//   KX_STATEMENT_TIMEOUT_MS       longest a statement of a request may run (10000)
//   KX_MEMBER_STATEMENT_TIMEOUT_MS  the same for a person's request (half the above)
//   KX_GATEWAY_RUNNING_PER_ACCOUNT  a club's (or an address's) requests on workers at once (2)
//   KX_MAX_BODY_BYTES             largest request body (33554432)
//   KX_GATEWAY_HEAD_TIMEOUT_MS    longest a request's head may take to arrive (10000)
//   KX_GATEWAY_BODY_TIMEOUT_MS    longest its body may wait for its next bytes (60000)
//   KX_GATEWAY_IDLE_TIMEOUT_MS    a connection with nothing under way is closed after (120000)
//   KX_GATEWAY_SIGNUPS_PER_HOUR   sign-ups from one address in an hour (30)
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "gateway.h"

namespace {

QHash<QString, QString> readConfigFile(const QString& path) {
  QHash<QString, QString> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) out.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
  }
  return out;
}

QByteArray readSecretFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().trimmed();
}

void onSignal(int) { QCoreApplication::quit(); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QHash<QString, QString> file;
  const QStringList args = app.arguments();
  const qsizetype ci = args.indexOf(QStringLiteral("--config"));
  if (ci > 0 && ci + 1 < args.size()) file = readConfigFile(args[ci + 1]);
  auto setting = [&](const char* name) {
    const QByteArray env = qgetenv(name);
    return env.isEmpty() ? file.value(QString::fromLatin1(name)).toUtf8() : env;
  };
  auto secret = [&](const char* name) {
    QByteArray v = setting(name);
    if (v.isEmpty()) {
      const QByteArray path = setting((QByteArray(name) + "_FILE").constData());
      if (!path.isEmpty()) v = readSecretFile(QString::fromUtf8(path));
    }
    return v;
  };

  kxgw::GatewayConfig config;
  config.conninfo = setting("KX_GATEWAY_DB");
  config.port = quint16(setting("KX_GATEWAY_PORT").toUInt());
  config.jwtSecret = secret("KX_JWT_SECRET");
  config.publishableKey = secret("KX_PUBLISHABLE_KEY");
  const int expiry = setting("KX_JWT_EXPIRY").toInt();
  if (expiry > 0) config.jwtExpirySeconds = expiry;
  if (const int pool = setting("KX_GATEWAY_POOL").toInt(); pool > 0) config.poolSize = std::min(pool, 32);
  if (const int timeout = setting("KX_STATEMENT_TIMEOUT_MS").toInt(); timeout > 0) config.statementTimeoutMs = timeout;
  if (const int timeout = setting("KX_MEMBER_STATEMENT_TIMEOUT_MS").toInt(); timeout > 0)
    config.memberStatementTimeoutMs = timeout;
  if (const int running = setting("KX_GATEWAY_RUNNING_PER_ACCOUNT").toInt(); running > 0)
    config.maxRunningPerCaller = running;
  if (const qint64 body = setting("KX_MAX_BODY_BYTES").toLongLong(); body > 0) config.maxBodyBytes = body;
  if (const int ms = setting("KX_GATEWAY_HEAD_TIMEOUT_MS").toInt(); ms > 0) config.headTimeoutMs = ms;
  if (const int ms = setting("KX_GATEWAY_BODY_TIMEOUT_MS").toInt(); ms > 0) config.bodyTimeoutMs = ms;
  if (const int ms = setting("KX_GATEWAY_IDLE_TIMEOUT_MS").toInt(); ms > 0) config.idleTimeoutMs = ms;
  if (const QByteArray n = setting("KX_GATEWAY_SIGNUPS_PER_HOUR"); !n.isEmpty() && n.toInt() >= 0)
    config.signUpsPerHourPerAddress = n.toInt();
  if (config.conninfo.isEmpty()) {
    std::fprintf(stderr, "kugelix_gateway: KX_GATEWAY_DB is not set\n");
    return 2;
  }

  kxgw::Gateway gateway(config);
  QString error;
  if (!gateway.start(&error)) {
    std::fprintf(stderr, "kugelix_gateway: %s\n", qPrintable(error));
    return 1;
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::printf("kugelix_gateway listening on 127.0.0.1:%u\n", unsigned(gateway.port()));
  std::fflush(stdout);
  return app.exec();
}
