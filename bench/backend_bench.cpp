// Through the gateway against the same statements sent straight through
// libpq, in the same run: upserting 10,000 players in pages of 200 and reading
// them back in pages of 1,000, as one signed-in tournament director, so that
// every row passes the row rules and the role rules. Then the gateway's rate
// of small requests for 1 and for 20 concurrent clients, and another club's
// reads while one account floods the gateway.
// Starts its own throwaway backend through scripts/backend.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "support/event_loop.h"

using kx::Json;
using namespace kx::backend;

namespace {

constexpr int kRows = 10000;
constexpr int kUpsertPage = 200;
constexpr int kReadPage = 1000;
constexpr int kClients = 20;
constexpr int kRequestsPerRun = 2000;

quint16 freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

struct Backend {
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kx-backend-bench-XXXXXX")};
  QString pgPort = QString::number(freePort());
  QString url, key, org;
  // The cluster's socket folder, as the start names it: apart from `dir`
  // where the server's own user cannot enter that.
  QString socketDir;
  std::unique_ptr<BackendClient> client;
  std::vector<std::unique_ptr<BackendClient>> clients;
  PGconn* direct = nullptr;
  QByteArray claims;
  bool ok = false;
  QString failure;  // why it did not start

  int script(const QString& command, QString* out = nullptr) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KX_BACKEND_DIR"), dir.path());
    env.insert(QStringLiteral("KX_PG_PORT"), pgPort);
    env.insert(QStringLiteral("KX_GATEWAY_PORT"), QString::number(freePort()));
    env.insert(QStringLiteral("KX_GATEWAY_BIN"), QStringLiteral(KX_GATEWAY_BIN));
    env.insert(QStringLiteral("KX_BACKEND_OWNER_PID"), QString::number(qint64(getpid())));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KX_SOURCE_ROOT "/scripts/backend"), {command});
    p.waitForFinished(300000);
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitCode() != 0) {
      const QByteArray err = p.readAllStandardError();
      std::fprintf(stderr, "%s\n", err.constData());
      failure = QStringLiteral("scripts/backend %1: %2").arg(command, QString::fromUtf8(err).trimmed());
    }
    return p.exitCode();
  }

  // A statement as the cluster's superuser; false (with the reason kept) when it failed.
  bool asSuperuser(const char* sql, std::vector<QByteArray> params) {
    PGconn* super = PQconnectdb(
        QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(socketDir, pgPort).toUtf8().constData());
    bool done = PQstatus(super) == CONNECTION_OK;
    if (!done) {
      failure = QStringLiteral("no superuser connection on %1: %2")
                    .arg(socketDir, QString::fromUtf8(PQerrorMessage(super)).trimmed());
    } else {
      PGresult* r = exec(super, sql, std::move(params));
      done = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!done) failure = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
      PQclear(r);
    }
    PQfinish(super);
    return done;
  }

  PGresult* exec(PGconn* c, const char* sql, std::vector<QByteArray> params = {}) {
    std::vector<const char*> v;
    for (auto& p : params) v.push_back(p.constData());
    return PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
  }

  Backend() {
    QString out;
    if (script(QStringLiteral("start"), &out) != 0) return;
    for (const auto& line : out.split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1String("SUPABASE_URL="))) url = line.mid(13).trimmed();
      if (line.startsWith(QLatin1String("SUPABASE_PUBLISHABLE_KEY="))) key = line.mid(25).trimmed();
      if (line.startsWith(QLatin1String("KX_PG_SOCKET_DIR="))) socketDir = line.mid(17).trimmed();
    }
    if (socketDir.isEmpty()) socketDir = dir.path() + QStringLiteral("/sock");
    BackendConfig config{QUrl(url), key};
    client = std::make_unique<BackendClient>(config);
    bool done = false;
    client->auth().signUp(QStringLiteral("bench@club.test"), QStringLiteral("bench-123"), Json::object(),
                          [&](auto&&, auto&&) { done = true; });
    kx::test::waitUntil([&] { return done; }, 20000);
    if (!client->auth().session()) {
      failure = QStringLiteral("no sign-up through the gateway at %1").arg(url);
      return;
    }
    const QByteArray uid = client->auth().session()->userId().toUtf8();
    org = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!asSuperuser("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ($1, 'Bench', now(), now())",
                     {org.toUtf8()}) ||
        !asSuperuser(
            "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
            "updated_at) VALUES (gen_random_uuid()::text, $1, $2, 'bench', 'bench@club.test', 2, now(), now())",
            {org.toUtf8(), uid}))
      return;
    // The direct path logs in as the gateway does and takes the same role and claims.
    QFile pw(dir.path() + QStringLiteral("/pg_authenticator_password"));
    pw.open(QIODevice::ReadOnly);
    direct = PQconnectdb(QStringLiteral("host=127.0.0.1 port=%1 user=authenticator dbname=postgres password=%2")
                             .arg(pgPort, QString::fromUtf8(pw.readAll().trimmed()))
                             .toUtf8()
                             .constData());
    claims = QByteArray::fromStdString(Json{{"role", "authenticated"}, {"sub", uid.toStdString()}}.dump());
    ok = PQstatus(direct) == CONNECTION_OK;
    if (!ok)
      failure =
          QStringLiteral("no connection as the gateway's role: ") + QString::fromUtf8(PQerrorMessage(direct)).trimmed();
    // The concurrent clients: more signed-in directors of the same club.
    for (int i = 0; i < kClients && ok; ++i) {
      auto c = std::make_unique<BackendClient>(config);
      const QString email = QStringLiteral("bench%1@club.test").arg(i);
      bool signedUp = false;
      c->auth().signUp(email, QStringLiteral("bench-123"), Json::object(), [&](auto&&, auto&&) { signedUp = true; });
      kx::test::waitUntil([&] { return signedUp; }, 20000);
      if (!c->auth().session()) {
        ok = false;
        failure = QStringLiteral("no sign-up of %1 through the gateway").arg(email);
        break;
      }
      if (!asSuperuser("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
                       "updated_at) VALUES (gen_random_uuid()::text, $1, $2, $3, $3, 2, now(), now())",
                       {org.toUtf8(), c->auth().session()->userId().toUtf8(), email.toUtf8()})) {
        ok = false;
        break;
      }
      clients.push_back(std::move(c));
    }
  }
  ~Backend() {
    if (direct) PQfinish(direct);
    clients.clear();
    client.reset();
    script(QStringLiteral("stop"));
  }

  void skip(benchmark::State& state) const {
    state.SkipWithError(("backend did not start: " + failure).toUtf8().constData());
  }

  Json page(int start, int n, int round) const {
    Json rows = Json::array();
    for (int i = start; i < start + n; ++i)
      rows.push_back({{"id", "bench-" + std::to_string(i)},
                      {"organization_id", org.toStdString()},
                      {"first_name", "First" + std::to_string(i)},
                      {"last_name", "Last" + std::to_string(round)},
                      {"email", "p" + std::to_string(i) + "@example.org"},
                      {"player_number", i},
                      {"created_at", "2026-01-01T00:00:00Z"},
                      {"updated_at", "2026-01-01T00:00:00Z"}});
    return rows;
  }
};

Backend& backend() {
  static Backend b;
  return b;
}

void waitFor(const std::function<void(BackendCallback)>& call, benchmark::State& state) {
  std::optional<BackendResponse> r;
  call([&](const BackendResponse& x) { r = x; });
  kx::test::waitUntil([&] { return r.has_value(); }, 60000);
  if (!r || !r->ok()) state.SkipWithError(r && r->error ? r->error->message().toStdString().c_str() : "no answer");
}

void BM_GatewayUpsertAndRead(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kRows; i += kUpsertPage)
      waitFor(
          [&](BackendCallback cb) {
            b.client->from(QStringLiteral("players")).upsert(b.page(i, kUpsertPage, round), cb);
          },
          state);
    for (int i = 0; i < kRows; i += kReadPage)
      waitFor(
          [&](BackendCallback cb) {
            b.client->from(QStringLiteral("players"))
                .order(QStringLiteral("updated_at"), true, false)
                .order(QStringLiteral("id"))
                .offset(i)
                .limit(kReadPage)
                .get(cb);
          },
          state);
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(double(2 * kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DirectLibpqUpsertAndRead(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  // The statements the gateway sends, in the same per-request transactions.
  const char* upsert =
      "INSERT INTO public.\"players\" (\"id\", \"organization_id\", \"first_name\", \"last_name\", \"email\", "
      "\"player_number\", \"created_at\", \"updated_at\") SELECT \"id\", \"organization_id\", \"first_name\", "
      "\"last_name\", \"email\", \"player_number\", \"created_at\", \"updated_at\" FROM "
      "json_populate_recordset(NULL::public.\"players\", $1::json) ON CONFLICT (\"id\") DO UPDATE SET "
      "\"organization_id\" = EXCLUDED.\"organization_id\", \"first_name\" = EXCLUDED.\"first_name\", "
      "\"last_name\" = EXCLUDED.\"last_name\", \"email\" = EXCLUDED.\"email\", \"player_number\" = "
      "EXCLUDED.\"player_number\", \"created_at\" = EXCLUDED.\"created_at\", \"updated_at\" = EXCLUDED.\"updated_at\"";
  const char* read =
      "SELECT coalesce(json_agg(kx_r), '[]'::json)::text, count(*) FROM (SELECT * FROM public.\"players\" "
      "ORDER BY \"updated_at\" ASC NULLS LAST, \"id\" ASC OFFSET $1::bigint LIMIT $2::bigint) kx_r";
  auto inTransaction = [&](const char* sql, std::vector<QByteArray> params) {
    PQclear(b.exec(b.direct, "BEGIN"));
    PQclear(b.exec(b.direct, "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                   {QByteArray("authenticated"), b.claims}));
    PGresult* r = b.exec(b.direct, sql, std::move(params));
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
    PQclear(r);
    PQclear(b.exec(b.direct, "COMMIT"));
  };
  int round = 100;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kRows; i += kUpsertPage)
      inTransaction(upsert, {QByteArray::fromStdString(b.page(i, kUpsertPage, round).dump())});
    for (int i = 0; i < kRows; i += kReadPage)
      inTransaction(read, {QByteArray::number(i), QByteArray::number(kReadPage)});
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(double(2 * kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Small requests as devices send them (two reads of 20 rows, one upsert of
// 5 rows), each client keeping one in flight, until 2,000 are answered.
void BM_GatewayConcurrentClients(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  const int n = int(state.range(0));
  int round = 1000;
  for (auto _ : state) {
    int sent = 0, answered = 0, failed = 0;
    std::function<void(BackendClient*)> next = [&](BackendClient* c) {
      if (sent >= kRequestsPerRun) return;
      const int k = sent++;
      auto done = [&, c](const BackendResponse& r) {
        ++answered;
        if (!r.ok()) ++failed;
        next(c);
      };
      if (k % 3 == 2) c->from(QStringLiteral("players")).upsert(b.page(20000 + (k % 500) * 5, 5, ++round), done);
      else c->from(QStringLiteral("players")).order(QStringLiteral("updated_at"), false).limit(20).get(done);
    };
    for (int i = 0; i < n; ++i) next(b.clients[size_t(i)].get());
    kx::test::waitUntil([&] { return answered == kRequestsPerRun; }, 300000);
    if (failed) state.SkipWithError("requests failed");
  }
  state.counters["requests_per_second"] =
      benchmark::Counter(double(kRequestsPerRun) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// One account floods the gateway with pushes of 1,000 rows from 10 sessions
// at once (6 requests each, 60 in all) while a member of another club reads
// 20 rows at a time, one read after the other: how long the other club's
// reads take during the flood, and how much of the flood is refused.
void BM_OtherClubReadsDuringAFlood(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  BackendConfig config{QUrl(b.url), b.key};
  static std::vector<std::unique_ptr<BackendClient>> sessions;
  static std::unique_ptr<BackendClient> reader;
  if (!reader) {
    for (int i = 0; i < 10; ++i) {
      auto c = std::make_unique<BackendClient>(config);
      bool in = false;
      c->auth().signInWithPassword(QStringLiteral("bench@club.test"), QStringLiteral("bench-123"),
                                   [&](auto&&, auto&&) { in = true; });
      kx::test::waitUntil([&] { return in; }, 20000);
      if (!c->auth().session()) return state.SkipWithError("no second session of the flooding account");
      sessions.push_back(std::move(c));
    }
    reader = std::make_unique<BackendClient>(config);
    bool up = false;
    reader->auth().signUp(QStringLiteral("other@club.test"), QStringLiteral("bench-123"), Json::object(),
                          [&](auto&&, auto&&) { up = true; });
    kx::test::waitUntil([&] { return up; }, 20000);
    if (!reader->auth().session()) return state.SkipWithError("no reader");
    const QByteArray other = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    if (!b.asSuperuser(
            "INSERT INTO organizations (id, name, created_at, updated_at) VALUES ($1, 'Other', now(), now())",
            {other}) ||
        !b.asSuperuser(
            "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
            "updated_at) VALUES (gen_random_uuid()::text, $1, $2, 'other', 'other@club.test', 0, now(), now())",
            {other, reader->auth().session()->userId().toUtf8()}))
      return state.SkipWithError("no other club");
  }
  constexpr int kPerSession = 6;
  const int total = int(sessions.size()) * kPerSession;
  std::vector<double> waits;
  int refused = 0, round = 5000;
  for (auto _ : state) {
    int answered = 0;
    bool reading = false;
    for (size_t s = 0; s < sessions.size(); ++s)
      for (int i = 0; i < kPerSession; ++i)
        sessions[s]->rpc(QStringLiteral("push_rows"),
                         Json{{"p_table", "players"}, {"p_rows", b.page(100000 + int(s) * 1000, 1000, ++round)}},
                         [&](const BackendResponse& r) {
                           ++answered;
                           if (r.status == 429) ++refused;
                         });
    QElapsedTimer clock;
    std::function<void()> read = [&] {
      if (answered >= total) return;
      reading = true;
      clock.start();
      reader->from(QStringLiteral("players")).limit(20).get([&](const BackendResponse&) {
        waits.push_back(double(clock.nsecsElapsed()) / 1e6);
        reading = false;
        read();
      });
    };
    read();
    kx::test::waitUntil([&] { return answered == total && !reading; }, 300000);
  }
  std::sort(waits.begin(), waits.end());
  state.counters["reads"] = double(waits.size());
  state.counters["read_median_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
  state.counters["read_max_ms"] = waits.empty() ? 0 : waits.back();
  state.counters["flood_refused"] = double(refused) / double(state.iterations());
}

BENCHMARK(BM_GatewayUpsertAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DirectLibpqUpsertAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GatewayConcurrentClients)
    ->Arg(1)
    ->Arg(kClients)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_OtherClubReadsDuringAFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
