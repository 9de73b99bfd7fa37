// The gateway bounds every request before it costs (head, body, time, what
// is not HTTP), shares its workers by address for requests without an
// account, and loses no request to a restart of PostgreSQL. (Its shares by
// club are among the bounds of work.)
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpSocket>
#include <set>

#include "../../backend/gateway/pg.h"
#include "../../backend/gateway/request_reader.h"
#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/sync/backend/auth_client.h"
#include "support/event_loop.h"

namespace kx::test::limits {
namespace {

using backend::BackendClient;
using backend::BackendResponse;
using kxgw::RequestReader;

// ---- the reader on its own --------------------------------------------------------

struct Read {
  std::vector<QByteArray> bodies;  // of the requests read
  int refused = 0;                 // the status of a refusal
  qsizetype fedWhenRefused = -1;   // how many bytes had been given then
};

Read readAll(const QByteArray& bytes, qsizetype step) {
  RequestReader reader({.maxBodyBytes = 100, .maxHeadBytes = 256, .maxHeaderLines = 5});
  Read out;
  qsizetype fed = 0;
  for (;;) {
    const auto s = reader.next();
    if (s == RequestReader::Step::Request) out.bodies.push_back(reader.takeRequest().body);
    if (s == RequestReader::Step::Refused) {
      out.refused = reader.status();
      out.fedWhenRefused = fed;
      return out;
    }
    if (s != RequestReader::Step::NeedMore) continue;
    if (fed >= bytes.size()) return out;
    reader.append(bytes.mid(fed, step));
    fed += step;
  }
}

TEST(GatewayRequestReader, BoundsEachPartOfARequestAsItArrives) {
  const QByteArray post = "POST /rest/v1/rpc/x HTTP/1.1\r\nHost: h\r\n";
  const QByteArray chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    QByteArray bytes;
    std::vector<QByteArray> bodies;
    int refused;
    // A refusal that must come before this many bytes were given (0: any time).
    qsizetype before = 0;
  };
  const Case cases[] = {
      {"a plain request", "GET /rest/v1/p?a=eq.1 HTTP/1.1\r\nHost: h\r\n\r\n", {""}, 0},
      {"two pipelined", "GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.0\r\n\r\n", {"", ""}, 0},
      {"a body by its length", post + "Content-Length: 5\r\n\r\nhello", {"hello"}, 0},
      {"chunks", chunked + "3\r\nhel\r\n2;x=y\r\nlo\r\n0\r\nT: v\r\n\r\n", {"hello"}, 0},
      {"a length over the limit, before its body",
       post + "Content-Length: 2147483648\r\n\r\n" + QByteArray(50, 'x'),
       {},
       413,
       post.size() + 40},
      {"chunks over the limit together", chunked + "40\r\n" + QByteArray(64, 'x') + "\r\n40\r\n", {}, 413},
      {"a chunk size that lies", chunked + "FFFFFFFFFFFF\r\n", {}, 413},
      {"a chunk size not a number", chunked + "ZZ\r\n", {}, 400},
      {"a chunk longer than its size", chunked + "2\r\nhello\r\n0\r\n\r\n", {}, 400},
      {"garbage bytes, without waiting for a line end",
       QByteArray("\x16\x03\x01\x02\x00", 5) + QByteArray(500, 'x'),
       {},
       400,
       2},
      {"a head too large, without waiting for its end", "GET / HTTP/1.1\r\nX: " + QByteArray(1000, 'a'), {}, 431, 300},
      {"too many header lines", "GET / HTTP/1.1\r\nA: 1\r\nB: 1\r\nC: 1\r\nD: 1\r\nE: 1\r\nF: 1\r\n\r\n", {}, 431},
      {"no HTTP version", "GET / SPDY/3\r\n\r\n", {}, 400},
      {"a folded header line", "GET / HTTP/1.1\r\nA: 1\r\n  2\r\n\r\n", {}, 400},
      {"a length not a number", post + "Content-Length: 5x\r\n\r\nhello", {}, 400},
      {"two lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", {}, 400},
      {"a length and chunks", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", {}, 400},
      {"another coding", post + "Transfer-Encoding: gzip\r\n\r\n", {}, 501},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same outcome whether the bytes come at once or one by one.
    for (const qsizetype step : {c.bytes.size(), qsizetype(1), qsizetype(7)}) {
      SCOPED_TRACE(step);
      const Read r = readAll(c.bytes, std::max<qsizetype>(step, 1));
      EXPECT_EQ(r.bodies, c.bodies);
      EXPECT_EQ(r.refused, c.refused);
      if (c.before) {
        EXPECT_LE(r.fedWhenRefused, std::max(c.before, step));
      }
    }
  }
}

// ---- a gateway of the test's own --------------------------------------------------

// A gateway of its own on the program's cluster, with settings of the test's.
struct OwnGateway {
  QProcess process;
  quint16 port = 0;

  explicit OwnGateway(const QHash<QString, QString>& settings) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString socketDir = LocalBackend::sqlValue(QStringLiteral("SHOW unix_socket_directories")).split(',')[0];
    env.insert(QStringLiteral("KX_GATEWAY_DB"),
               QStringLiteral("host=%1 port=%2 dbname=postgres user=authenticator")
                   .arg(socketDir.trimmed(), LocalBackend::sqlValue(QStringLiteral("SHOW port"))));
    env.insert(QStringLiteral("KX_JWT_SECRET_FILE"), LocalBackend::stateDir() + QStringLiteral("/jwt_secret"));
    env.insert(QStringLiteral("KX_PUBLISHABLE_KEY"), LocalBackend::publishableKey());
    env.insert(QStringLiteral("KX_GATEWAY_PORT"), QStringLiteral("0"));
    for (auto it = settings.begin(); it != settings.end(); ++it) env.insert(it.key(), it.value());
    sendSanitizerReportsTo(env, LocalBackend::stateDir());
    process.setProcessEnvironment(env);
    process.start(LocalBackend::gatewayProgram(), {});
    QByteArray said;
    waitUntil(
        [&] {
          said += process.readAllStandardOutput();
          const qsizetype at = said.indexOf("127.0.0.1:");
          if (at >= 0 && said.indexOf('\n', at) > at) port = quint16(said.mid(at + 10).trimmed().toUInt());
          return port != 0 || process.state() == QProcess::NotRunning;
        },
        30000);
    EXPECT_NE(port, 0) << process.readAllStandardError().toStdString();
  }
  ~OwnGateway() {
    process.terminate();
    process.waitForFinished(10000);
  }
  backend::BackendConfig config() const {
    auto c = LocalBackend::config();
    c.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    return c;
  }
};

struct RawAnswer {
  int status = 0;
  QByteArray head, body;
  bool closed = false;
};

// Sends `bytes` and reads one answer (or the connection's end); the
// connection stays open for the rest of what a client would send.
RawAnswer exchange(quint16 port, const QByteArray& bytes) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, port);
  RawAnswer a;
  if (!s.waitForConnected(10000)) return a;
  s.write(bytes);
  QByteArray got;
  waitUntil(
      [&] {
        got += s.readAll();
        a.closed = s.state() != QAbstractSocket::ConnectedState;
        const qsizetype end = got.indexOf("\r\n\r\n");
        if (end < 0) return a.closed;
        a.head = got.left(end);
        const qsizetype at = a.head.toLower().indexOf("content-length:");
        const qsizetype length = at < 0 ? 0 : a.head.mid(at + 15).split('\r')[0].trimmed().toLongLong();
        return got.size() >= end + 4 + length || a.closed;
      },
      30000);
  const qsizetype end = got.indexOf("\r\n\r\n");
  if (end > 0) {
    a.status = got.mid(9, 3).toInt();
    a.body = got.mid(end + 4);
  }
  return a;
}

TEST(GatewayLimits, RefusesWhatIsTooLargeTooSlowOrNotHttpBeforeItCosts) {
  OwnGateway gw({{QStringLiteral("KX_GATEWAY_HEAD_TIMEOUT_MS"), QStringLiteral("300")},
                 {QStringLiteral("KX_GATEWAY_BODY_TIMEOUT_MS"), QStringLiteral("300")}});
  ASSERT_NE(gw.port, 0);
  const QByteArray key = LocalBackend::publishableKey().toUtf8();
  const QByteArray rpc = "POST /rest/v1/rpc/sync_horizon HTTP/1.1\r\nHost: h\r\napikey: " + key + "\r\n";
  struct Case {
    const char* what;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      // Only the head is sent: the refusal comes without the body.
      {"a body of 2 GB announced", rpc + "Content-Length: 2147483648\r\n\r\n", 413},
      {"a chunk size that lies", rpc + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFF\r\n", 413},
      {"a chunk size not a number", rpc + "Transfer-Encoding: chunked\r\n\r\nZZ\r\n", 400},
      {"garbage bytes", QByteArray("\x16\x03\x01\x02\x00\x01\xfc\x03\x03", 9), 400},
      {"a header of 1 MB", rpc + "X-Big: " + QByteArray(1 << 20, 'a') + "\r\n\r\n", 431},
      {"20,000 header lines", rpc + QByteArray("X-Line: a\r\n").repeated(20000) + "\r\n", 431},
      {"a head that never ends", rpc + "X-Slow: a", 408},
      {"a body that never comes", rpc + "Content-Length: 100\r\n\r\n{\"a\":", 408},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RawAnswer a = exchange(gw.port, c.bytes);
    EXPECT_EQ(a.status, c.status) << a.head.toStdString();
    EXPECT_TRUE(a.head.toLower().contains("connection: close")) << a.head.toStdString();
  }
  // And it goes on answering.
  const RawAnswer fine = exchange(
      gw.port, "POST /rest/v1/rpc/has_admin_user HTTP/1.1\r\napikey: " + key + "\r\nContent-Length: 2\r\n\r\n{}");
  EXPECT_EQ(fine.status, 200) << fine.body.toStdString();
}

TEST(GatewayLimits, RequestsWithoutAnAccountAreBoundedPerAddress) {
  OwnGateway gw({{QStringLiteral("KX_GATEWAY_SIGNUPS_PER_HOUR"), QStringLiteral("2")}});
  ASSERT_NE(gw.port, 0);
  // Sign-ups: two an hour from this address, then 429 with the wait.
  std::vector<int> statuses;
  std::optional<backend::BackendError> last;
  for (int i = 0; i < 3; ++i) {
    BackendClient client(gw.config());
    const QString email = QStringLiteral("hourly-%1@club.test").arg(newId().left(8));
    const auto r =
        awaitSession([&](backend::SessionCallback cb) { client.auth().signUp(email, kPassword, Json::object(), cb); });
    statuses.push_back(r.session ? 200 : r.error ? r.error->status() : -1);
    last = r.error;
  }
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 429}));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->code(), QStringLiteral("over_request_rate_limit"));
  EXPECT_GT(last->retryAfterSeconds(), 3000);
  EXPECT_LE(last->retryAfterSeconds(), 3600);

  // A hundred sign-ins at once from one address: what exceeds the address's
  // share is refused with a wait, while a club's member is still answered.
  Account member = signUp(QStringLiteral("bystander"));
  addUserRow(member, makeOrg(QStringLiteral("Bystanders")), 0);
  BackendClient reader(gw.config());
  ASSERT_TRUE(awaitSession([&](backend::SessionCallback cb) {
                reader.auth().signInWithPassword(member.email, kPassword, cb);
              }).session);
  constexpr int kAtOnce = 100;
  std::vector<std::unique_ptr<BackendClient>> clients;
  int answered = 0, passed = 0, refused = 0;
  std::set<QByteArray> waits;
  for (int i = 0; i < kAtOnce; ++i) {
    clients.push_back(std::make_unique<BackendClient>(gw.config()));
    clients.back()->request(
        "POST", QStringLiteral("/auth/v1/token"), "grant_type=password",
        QByteArray::fromStdString(
            Json{{"email", member.email.toStdString()}, {"password", kPassword.toStdString()}}.dump()),
        {}, BackendClient::ErrorShape::Auth,
        [&](const BackendResponse& r) {
          ++answered;
          if (r.ok()) ++passed;
          if (r.status == 429) {
            ++refused;
            waits.insert(r.header("retry-after"));
          }
        },
        false);
  }
  std::optional<BackendResponse> read;
  int answeredBeforeRead = -1;
  reader.from(QStringLiteral("organizations")).select(QStringLiteral("id")).get([&](const BackendResponse& r) {
    read = r;
    answeredBeforeRead = answered;
  });
  ASSERT_TRUE(waitUntil([&] { return answered == kAtOnce && read.has_value(); }, 120000));
  EXPECT_TRUE(read->ok());
  EXPECT_LT(answeredBeforeRead, kAtOnce);
  EXPECT_GT(refused, 0);
  EXPECT_GT(passed, 0);
  EXPECT_EQ(passed + refused, kAtOnce);
  EXPECT_EQ(waits, (std::set<QByteArray>{"1"}));
}

// ---- a restart of PostgreSQL ----------------------------------------------------------

// A connection the server closed: found before it is used when it lay idle;
// within a transaction, the transaction's later statements fail instead of
// running on their own on a fresh connection, and the next one goes through.
TEST(GatewayConnection, ALostConnectionNeverRunsAStatementOutsideItsTransaction) {
  const QString socketDir = LocalBackend::sqlValue(QStringLiteral("SHOW unix_socket_directories")).split(',')[0];
  const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=postgres user=postgres")
                                  .arg(socketDir.trimmed(), LocalBackend::sqlValue(QStringLiteral("SHOW port")))
                                  .toUtf8();
  LocalBackend::sql(QStringLiteral("CREATE TABLE IF NOT EXISTS kx_lost_test (v text)"));
  kxgw::PgConnection c;
  ASSERT_TRUE(c.open(conninfo, nullptr));
  auto end = [&] {
    const QString pid = QString::fromUtf8(c.exec("SELECT pg_backend_pid()").text(0, 0));
    LocalBackend::sql(QStringLiteral("SELECT pg_terminate_backend($1::int)"), {pid});
    // Until the server has let it go.
    const QString stillThere = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = $1::int");
    waitUntil([&] { return serverCount(stillThere, {pid}) == 0; }, 10000);
  };
  // Idle: found closed and opened again before the statement.
  end();
  EXPECT_TRUE(c.exec("SELECT 1").ok);
  EXPECT_TRUE(c.execOrResend("BEGIN").ok);
  EXPECT_TRUE(c.exec("ROLLBACK").ok);

  for (const char* ending : {"COMMIT", "ROLLBACK"}) {
    SCOPED_TRACE(ending);
    ASSERT_TRUE(c.exec("BEGIN").ok);
    end();
    const auto insert = c.exec("INSERT INTO kx_lost_test VALUES ('lost')");
    EXPECT_FALSE(insert.ok);
    EXPECT_TRUE(insert.sqlState.startsWith("08")) << insert.sqlState.toStdString();
    EXPECT_FALSE(c.exec("INSERT INTO kx_lost_test VALUES ('lost')").ok);
    EXPECT_EQ(c.exec(ending).ok, QByteArray(ending) == "ROLLBACK");
    // Then the next statement, outside any transaction, goes through.
    EXPECT_TRUE(c.exec("SELECT 1").ok);
  }
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM kx_lost_test"), {}), 0);
  LocalBackend::sql(QStringLiteral("DROP TABLE kx_lost_test"));
}

// (among the tests that stop servers, which run apart from the others)
TEST(NothingLostRestart, OnceTheDatabaseIsBackNoRequestFails) {
  // Members of eight clubs, so that every worker of the gateway holds a
  // connection when PostgreSQL goes.
  std::vector<Account> members;
  for (int i = 0; i < 8; ++i) {
    members.push_back(signUp(QStringLiteral("restart%1").arg(i)));
    addUserRow(members.back(), makeOrg(QStringLiteral("Restart %1").arg(i)), 0);
  }
  auto round = [&] {
    std::vector<std::optional<BackendResponse>> answers(members.size() * 3);
    for (size_t i = 0; i < answers.size(); ++i)
      members[i % members.size()]
          .client->from(QStringLiteral("organizations"))
          .select(QStringLiteral("id"))
          .get([&answers, i](const BackendResponse& r) { answers[i] = r; });
    waitUntil([&] { return std::all_of(answers.begin(), answers.end(), [](auto& a) { return a.has_value(); }); },
              60000);
    std::vector<std::string> failed;
    for (auto& a : answers)
      if (!a || !a->ok())
        failed.push_back(a ? std::to_string(a->status) + " " + a->body.left(200).toStdString() : "none");
    return failed;
  };
  auto gatewayConnections = [] {
    return LocalBackend::sqlValue(
               QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'authenticator'"))
        .toInt();
  };
  // Every worker and the gateway's own two connections.
  ASSERT_TRUE(waitUntil(
      [&] {
        EXPECT_TRUE(round().empty());
        return gatewayConnections() >= 10;
      },
      60000));
  // (the program's cluster may lose its last commits in a crash: the
  // members' sessions are written out first)
  LocalBackend::sql(QStringLiteral("CHECKPOINT"));
  ASSERT_EQ(LocalBackend::script({QStringLiteral("crash")}), 0);
  ASSERT_EQ(LocalBackend::script({QStringLiteral("start")}), 0);
  LocalBackend::reconnect();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto failed = round();
    EXPECT_TRUE(failed.empty()) << failed.size() << " failed, the first: " << failed.front();
  }
}

}  // namespace
}  // namespace kx::test::limits
