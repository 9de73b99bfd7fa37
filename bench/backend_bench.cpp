// Through the gateway against the same statements sent straight through
// libpq, in the same run: upserting 10,000 players in pages of 200 and reading
// them back in pages of 1,000, as one signed-in tournament director, so that
// every row passes the row rules and the role rules. Then the gateway's rate
// of small requests for 1 and for 20 concurrent clients, and another club's
// reads while one account, five accounts of one club, 100 sign-ins or 50
// sign-ups flood the gateway; the gateway's memory under ten oversized
// bodies at once; and requests right after a restart of PostgreSQL.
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
#include <QTcpSocket>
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

// Both page sizes must divide this evenly, or the last page would run past the end: 10,000 rows
// make 50 upserts of 200 and 10 reads of 1,000 per iteration.
constexpr int kRows = 10000;
constexpr int kUpsertPage = 200;
constexpr int kReadPage = 1000;
// Also the number of extra accounts the backend's start signs up. A client count given to the
// concurrent benchmark must not exceed it, since clients are picked by index, and the five-member
// flood signs in as the accounts numbered 0 to 4.
constexpr int kClients = 20;
constexpr int kRequestsPerRun = 2000;
// A full run signs up 23 accounts besides the flood's: the first director, the 20 concurrent
// clients and one reader in each of two other clubs.
constexpr int kSignUpsPerHour = 100;

// Listening on port 0 lets the system choose an unused port. The server object closes on return,
// which leaves the number for the started backend to bind.
quint16 freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

// Owns the running backend and the accounts shared by the benchmarks. `ok` is true only when the
// whole setup worked, so a benchmark checks it before touching the clients or `direct`; otherwise
// `failure` says why.
struct Backend {
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kx-backend-bench-XXXXXX")};
  // Picked once per object, so that a later start through `script` asks for the same database port
  // as the first, the one the superuser connections use.
  QString pgPort = QString::number(freePort());
  QString url, key, org;
  // The cluster's socket folder, as the start names it: apart from `dir`
  // where the server's own user cannot enter that.
  QString socketDir;
  std::unique_ptr<BackendClient> client;
  std::vector<std::unique_ptr<BackendClient>> clients;
  // A plain libpq connection, opened once in the constructor and used by the direct benchmark. It
  // is not reopened if the server goes away.
  PGconn* direct = nullptr;
  QByteArray claims;
  bool ok = false;
  QString failure;  // why it did not start

  // Blocks until the command ends, for at most five minutes, and returns its exit code. On a
  // non-zero code the script's error output goes to stderr and into `failure`, from where `skip`
  // reports it.
  int script(const QString& command, QString* out = nullptr) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KX_BACKEND_DIR"), dir.path());
    env.insert(QStringLiteral("KX_PG_PORT"), pgPort);
    env.insert(QStringLiteral("KX_GATEWAY_PORT"), QString::number(freePort()));
    env.insert(QStringLiteral("KX_GATEWAY_BIN"), QStringLiteral(KX_GATEWAY_BIN));
    env.insert(QStringLiteral("KX_BACKEND_OWNER_PID"), QString::number(qint64(getpid())));
    // The setup's own sign-ups and the sign-up flood's, within an hour's bound.
    env.insert(QStringLiteral("KX_GATEWAY_SIGNUPS_PER_HOUR"), QString::number(kSignUpsPerHour));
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
    // libpq takes a host that begins with a slash as a socket folder, so this goes over the local
    // socket and not over TCP. A superuser is not bound by row security, which lets the setup
    // create clubs and members directly.
    PGconn* super = PQconnectdb(
        QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(socketDir, pgPort).toUtf8().constData());
    bool done = PQstatus(super) == CONNECTION_OK;
    if (!done) {
      failure = QStringLiteral("no superuser connection on %1: %2")
                    .arg(socketDir, QString::fromUtf8(PQerrorMessage(super)).trimmed());
    } else {
      PGresult* r = exec(super, sql, std::move(params));
      // Only a statement without a result set counts as done: a SELECT, or an INSERT with
      // RETURNING, would report a different status and come back as false.
      done = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!done) failure = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
      PQclear(r);
    }
    // Needed after a failed connection too, as libpq allocates the connection object in either
    // case.
    PQfinish(super);
    return done;
  }

  // Runs one statement with its parameters as text and leaves their types to the server. The
  // caller must clear the result. An empty QByteArray arrives as an empty string and not as NULL.
  PGresult* exec(PGconn* c, const char* sql, std::vector<QByteArray> params = {}) {
    std::vector<const char*> v;
    // These pointers refer into `params`, which is held by value and so outlives the call below.
    for (auto& p : params) v.push_back(p.constData());
    return PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
  }

  // Starts the backend, signs up the director, gives him a club, opens the direct connection and
  // then adds the concurrent clients. Each step needs the ones before it, and an early return
  // leaves `ok` false.
  Backend() {
    QString out;
    if (script(QStringLiteral("start"), &out) != 0) return;
    // The start prints its settings as NAME=value lines. The numbers given to `mid` are the
    // lengths of the prefixes with their equals signs, such as 13 for "SUPABASE_URL=".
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
    // The session, and not the callback's arguments, decides whether the sign-up worked, so a
    // timeout and a refusal end up in the same branch.
    if (!client->auth().session()) {
      failure = QStringLiteral("no sign-up through the gateway at %1").arg(url);
      return;
    }
    // The same id goes into the member's row and into the `sub` claim of the direct connection, so
    // both paths act as the same user.
    const QByteArray uid = client->auth().session()->userId().toUtf8();
    org = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The club comes first because the member's row carries its id. `asSuperuser` has already
    // stored the reason when one of the two fails.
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
    // Handed to the server in each direct transaction, in place of the token a gateway client
    // would send.
    claims = QByteArray::fromStdString(Json{{"role", "authenticated"}, {"sub", uid.toStdString()}}.dump());
    // True from here on only provisionally: the loop below takes it back if a client cannot be set
    // up.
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
      // $3 is used twice, so the address serves as the username as well.
      if (!asSuperuser("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
                       "updated_at) VALUES (gen_random_uuid()::text, $1, $2, $3, $3, 2, now(), now())",
                       {org.toUtf8(), c->auth().session()->userId().toUtf8(), email.toUtf8()})) {
        ok = false;
        break;
      }
      // Added only after both the sign-up and the member's row succeeded, so each client in the
      // list can act for the club.
      clients.push_back(std::move(c));
    }
  }
  // Closes this side's connections before the servers are told to stop. The stop also runs after a
  // failed start, and `dir` is removed only afterwards, since members are destroyed after this
  // body.
  ~Backend() {
    if (direct) PQfinish(direct);
    clients.clear();
    client.reset();
    script(QStringLiteral("stop"));
  }

  // Marks the benchmark as failed with the reason; callers return right after it.
  void skip(benchmark::State& state) const {
    state.SkipWithError(("backend did not start: " + failure).toUtf8().constData());
  }

  // Ids depend only on `start` and `n`, while `last_name` carries the round. `page(0, 200, 1)`
  // gives bench-0 to bench-199 named Last1, and round 2 turns the same ids into updates that
  // really change the rows. The benchmarks use separate id ranges, starting at 0, 20,000, 100,000
  // and 200,000, so a flood does not rewrite the 10,000 rows of the throughput runs.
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

// Started by the first benchmark that asks for it and shared by the later ones, so rows and
// accounts left by one benchmark are still there for the next.
Backend& backend() {
  static Backend b;
  return b;
}

// Turns one asynchronous request into a blocking one by running the event loop until the answer is
// in, for up to a minute. An error answer or a timeout marks the benchmark as failed, but control
// still returns to the caller.
void waitFor(const std::function<void(BackendCallback)>& call, benchmark::State& state) {
  std::optional<BackendResponse> r;
  call([&](const BackendResponse& x) { r = x; });
  kx::test::waitUntil([&] { return r.has_value(); }, 60000);
  if (!r || !r->ok()) state.SkipWithError(r && r->error ? r->error->message().toStdString().c_str() : "no answer");
}

// One request at a time, so this measures the cost per page and not concurrency. The first round
// inserts the rows if they are not there yet; later rounds update them.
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
    // The rows of `page` all carry the same `updated_at`, so the second sort key decides their
    // order. Without it, pages cut by offset could repeat some rows and miss others.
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
  // Each row counts twice, once written and once read: 20,000 per iteration and 60,000 over three,
  // divided by the elapsed time.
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
  // The server builds the page as one JSON text, so the result is a single row. `json_agg` over no
  // rows gives NULL, which `coalesce` turns into an empty array.
  const char* read =
      "SELECT coalesce(json_agg(kx_r), '[]'::json)::text, count(*) FROM (SELECT * FROM public.\"players\" "
      "ORDER BY \"updated_at\" ASC NULLS LAST, \"id\" ASC OFFSET $1::bigint LIMIT $2::bigint) kx_r";
  // Four round trips per page: begin, role and claims, the statement, commit. The statement's
  // status is checked for both kinds, as the upsert returns no rows and the read does. If it
  // fails, the COMMIT ends the transaction as a rollback and the connection can be used again.
  auto inTransaction = [&](const char* sql, std::vector<QByteArray> params) {
    PQclear(b.exec(b.direct, "BEGIN"));
    // The third argument `true` limits both settings to the current transaction. Without the BEGIN
    // they would be gone before the next statement, which would then run as the login role and
    // without claims.
    PQclear(b.exec(b.direct, "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                   {QByteArray("authenticated"), b.claims}));
    PGresult* r = b.exec(b.direct, sql, std::move(params));
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
    PQclear(r);
    PQclear(b.exec(b.direct, "COMMIT"));
  };
  // Starts away from the gateway benchmark's rounds 1 to 3, so that the upserts write new last
  // names here as well.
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
    // The callbacks hold these by reference, so the iteration must not end while requests are in
    // flight; the wait below sees to that.
    int sent = 0, answered = 0, failed = 0;
    // Each answer sends the same client's next request, which keeps exactly one per client under
    // way until the quota is used up. Everything runs on the event loop's thread, so the counters
    // need no lock.
    std::function<void(BackendClient*)> next = [&](BackendClient* c) {
      if (sent >= kRequestsPerRun) return;
      const int k = sent++;
      // `c` is captured by value because it is a parameter of a call that has returned by the time
      // the answer comes.
      auto done = [&, c](const BackendResponse& r) {
        ++answered;
        if (!r.ok()) ++failed;
        next(c);
      };
      // Every third request is an upsert: k = 5 writes ids 20025 to 20029, and k = 1505 writes the
      // same five again. The other two thirds read the 20 most recently updated rows.
      if (k % 3 == 2) c->from(QStringLiteral("players")).upsert(b.page(20000 + (k % 500) * 5, 5, ++round), done);
      else c->from(QStringLiteral("players")).order(QStringLiteral("updated_at"), false).limit(20).get(done);
    };
    // Puts the first `n` requests under way; the answers drive the rest.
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
  // Static, so a repeated run of this function reuses the sessions and the reader's account and
  // does not sign up again with the same address.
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
    // A new club with this reader as its only member, so the reads come from outside the flooding
    // account's club.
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
    // The six pushes of one session carry the same 1,000 ids with different rounds, while sessions
    // have ranges of their own: session 0 writes from 100000 and session 9 from 109000.
    for (size_t s = 0; s < sessions.size(); ++s)
      for (int i = 0; i < kPerSession; ++i)
        sessions[s]->rpc(QStringLiteral("push_rows"),
                         Json{{"p_table", "players"}, {"p_rows", b.page(100000 + int(s) * 1000, 1000, ++round)}},
                         [&](const BackendResponse& r) {
                           ++answered;
                           // 429 is the HTTP status for too many requests. A refusal also counts
                           // as answered, or the wait below would not reach its total.
                           if (r.status == 429) ++refused;
                         });
    QElapsedTimer clock;
    // Starts a read only while pushes are outstanding, and starts the next from the answer of the
    // last. Each wait is stored in milliseconds, whatever status the answer had.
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
    // Waiting for `reading` as well lets the last read finish while the locals its callback refers
    // to still exist.
    kx::test::waitUntil([&] { return answered == total && !reading; }, 300000);
  }
  std::sort(waits.begin(), waits.end());
  state.counters["reads"] = double(waits.size());
  // With an even count this takes the upper of the two middle values: index 2 of four.
  state.counters["read_median_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
  state.counters["read_max_ms"] = waits.empty() ? 0 : waits.back();
  state.counters["flood_refused"] = double(refused) / double(state.iterations());
}

// ---- floods while another club reads ------------------------------------------------

// The other club's member, reading 20 rows at a time, one read after the
// other while a flood runs.
struct OtherClub {
  std::unique_ptr<BackendClient> reader;
  std::vector<double> waits;
  int failed = 0;

  bool setUp(Backend& b) {
    // The account is created by the first benchmark that needs it; later calls find the reader and
    // return at once.
    if (reader) return true;
    reader = std::make_unique<BackendClient>(BackendConfig{QUrl(b.url), b.key});
    bool up = false;
    reader->auth().signUp(QStringLiteral("reader@club.test"), QStringLiteral("bench-123"), Json::object(),
                          [&](auto&&, auto&&) { up = true; });
    kx::test::waitUntil([&] { return up; }, 20000);
    if (!reader->auth().session()) return false;
    const QByteArray other = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    return b.asSuperuser(
               "INSERT INTO organizations (id, name, created_at, updated_at) VALUES ($1, 'Reader', now(), now())",
               {other}) &&
           b.asSuperuser(
               "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
               "updated_at) VALUES (gen_random_uuid()::text, $1, $2, 'reader', 'reader@club.test', 0, now(), now())",
               {other, reader->auth().session()->userId().toUtf8()});
  }

  // Reads while `running` says so; answers once the last read is back.
  void readWhile(const std::function<bool()>& running) {
    // `running` is asked before each read, so a read begun before the flood's end is still
    // finished and counted. It has to turn false through events handled in the wait below, such as
    // the flood's own answers.
    bool reading = false;
    QElapsedTimer clock;
    std::function<void()> read = [&] {
      if (!running()) return;
      reading = true;
      clock.start();
      reader->from(QStringLiteral("players")).limit(20).get([&](const BackendResponse& r) {
        waits.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!r.ok()) ++failed;
        reading = false;
        read();
      });
    };
    read();
    kx::test::waitUntil([&] { return !running() && !reading; }, 300000);
  }

  void report(benchmark::State& state) {
    std::sort(waits.begin(), waits.end());
    state.counters["reads"] = double(waits.size());
    // The 95th percentile by index: of 40 sorted waits it takes index 38, the 39th smallest. The
    // lower bound with the last index keeps the access within the list.
    state.counters["read_p95_ms"] = waits.empty() ? 0 : waits[std::min(waits.size() - 1, waits.size() * 95 / 100)];
    state.counters["read_max_ms"] = waits.empty() ? 0 : waits.back();
    state.counters["reads_failed"] = failed;
  }
};

// One reader for every flood.
OtherClub& otherClub() {
  static OtherClub other;
  return other;
}

// Five directors of one club, each with 10 sessions pushing 1,000 rows at
// once (50 pushes), while a member of another club reads.
void BM_OtherClubReadsWhileFiveMembersFlood(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  static std::vector<std::unique_ptr<BackendClient>> sessions;
  OtherClub& other = otherClub();
  other.waits.clear();
  other.failed = 0;
  // Signs in, one after the other, to accounts that the backend's start already made, so these 50
  // sessions add no sign-ups.
  if (sessions.empty()) {
    for (int m = 0; m < 5; ++m)
      for (int i = 0; i < 10; ++i) {
        auto c = std::make_unique<BackendClient>(BackendConfig{QUrl(b.url), b.key, 0});
        bool in = false;
        c->auth().signInWithPassword(QStringLiteral("bench%1@club.test").arg(m), QStringLiteral("bench-123"),
                                     [&](auto&&, auto&&) { in = true; });
        kx::test::waitUntil([&] { return in; }, 20000);
        if (!c->auth().session()) return state.SkipWithError("no session of a flooding member");
        sessions.push_back(std::move(c));
      }
    if (!other.setUp(b)) return state.SkipWithError("no other club");
  }
  int refused = 0, round = 7000;
  for (auto _ : state) {
    int answered = 0;
    const int total = int(sessions.size());
    // One push per session, each to its own 1,000 ids: the last of the 50 sessions writes 249000
    // to 249999.
    for (size_t s = 0; s < sessions.size(); ++s)
      sessions[s]->rpc(QStringLiteral("push_rows"),
                       Json{{"p_table", "players"}, {"p_rows", b.page(200000 + int(s) * 1000, 1000, ++round)}},
                       [&](const BackendResponse& r) {
                         ++answered;
                         if (r.status == 429) ++refused;
                       });
    // Returns once all pushes are answered and the last read is back, which keeps `answered` alive
    // for as long as a callback may write to it.
    other.readWhile([&] { return answered < total; });
  }
  other.report(state);
  state.counters["flood_refused"] = double(refused) / double(state.iterations());
}

// `clients` requests of the authentication interface at once from one
// address, each sent again as it is answered, for `ms`, while a member of
// another club reads: how many passed and how many were refused.
std::pair<int, int> authFlood(Backend& b, OtherClub& other, int clients, qint64 ms, const QString& path,
                              const QByteArray& query, const std::function<QByteArray()>& body) {
  // These clients are not signed in and live only for this call, so it must not return before the
  // last answer has arrived.
  std::vector<std::unique_ptr<BackendClient>> senders;
  for (int i = 0; i < clients; ++i)
    senders.push_back(std::make_unique<BackendClient>(BackendConfig{QUrl(b.url), b.key, 0}));
  int passed = 0, refused = 0, inFlight = 0;
  QElapsedTimer clock;
  clock.start();
  // After `ms` no new request goes out, but those under way are still awaited. `body` is called
  // for each request, so a caller can make each one different. Answers that are neither a success
  // nor a 429 appear in neither count.
  std::function<void(BackendClient*)> send = [&](BackendClient* c) {
    if (clock.elapsed() > ms) return;
    ++inFlight;
    c->request(
        "POST", path, query, body(), {}, BackendClient::ErrorShape::Auth,
        [&, c](const BackendResponse& r) {
          // Counted down before the client sends again, so `inFlight` reaches zero only when the
          // time is up and the last answer is in.
          --inFlight;
          if (r.status == 429) ++refused;
          else if (r.ok()) ++passed;
          send(c);
        },
        false);
  };
  // The whole first wave has to be under way before the reader starts, as `readWhile` would return
  // at once with nothing in flight.
  for (auto& c : senders) send(c.get());
  other.readWhile([&] { return inFlight > 0; });
  return {passed, refused};
}

// 100 sign-ins with the right password for two seconds.
void BM_OtherClubReadsDuringSignIns(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  OtherClub& other = otherClub();
  other.waits.clear();
  other.failed = 0;
  if (!other.setUp(b)) return state.SkipWithError("no other club");
  // Holds the last iteration's counts only, which fits the single iteration this benchmark is
  // registered with.
  std::pair<int, int> counts;
  for (auto _ : state)
    counts = authFlood(b, other, 100, 2000, QStringLiteral("/auth/v1/token"), "grant_type=password",
                       [] { return QByteArray(R"({"email":"bench@club.test","password":"bench-123"})"); });
  other.report(state);
  state.counters["sign_ins_passed"] = counts.first;
  state.counters["sign_ins_refused"] = counts.second;
}

// 50 sign-ups for ten seconds: how many accounts they made.
void BM_OtherClubReadsDuringSignUps(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  OtherClub& other = otherClub();
  other.waits.clear();
  other.failed = 0;
  if (!other.setUp(b)) return state.SkipWithError("no other club");
  int serial = 0;
  std::pair<int, int> counts;
  for (auto _ : state)
    counts = authFlood(b, other, 50, 10000, QStringLiteral("/auth/v1/signup"), {}, [&] {
      // The serial gives each request a new address, so that a repeat is not turned down merely as
      // an account that already exists.
      return QByteArray::fromStdString(
          Json{{"email", "flood" + std::to_string(++serial) + "@club.test"}, {"password", "bench-123"}}.dump());
    });
  other.report(state);
  state.counters["accounts_made"] = counts.first;
  state.counters["sign_ups_refused"] = counts.second;
}

// ---- what oversized requests cost ---------------------------------------------------

QString gatewayProc(Backend& b) {
  // Reads the process id afresh on each call, so the path follows a gateway that was started
  // again. It relies on Linux's /proc, and a missing pid file gives an empty string.
  QFile pidFile(b.dir.path() + QStringLiteral("/gateway.pid"));
  if (!pidFile.open(QIODevice::ReadOnly)) return {};
  return QStringLiteral("/proc/") + QString::fromLatin1(pidFile.readAll()).trimmed();
}

// Resident memory in kilobytes, or -1 when it cannot be read. A line such as "VmRSS:   51200 kB"
// loses its first six characters and its spaces, and the first word left is 51200.
qint64 gatewayRssKb(Backend& b) {
  QFile status(gatewayProc(b) + QStringLiteral("/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toLongLong();
  return -1;
}

// Ten clients at once each announce (or stream in chunks) a body of 2 GB to
// a procedure, without signing in, and send it until the gateway answers or
// closes: the gateway's memory before, at its highest, and after.
void BM_GatewayMemoryUnderOversizedBodies(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  const bool chunked = state.range(0) == 1;
  const quint16 port = quint16(QUrl(b.url).port());
  const QByteArray head =
      "POST /rest/v1/rpc/sync_horizon HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + b.key.toUtf8() +
      (chunked ? "\r\nTransfer-Encoding: chunked\r\n\r\n" : "\r\nContent-Length: 2147483648\r\n\r\n");
  // Both forms carry 1 MiB of data: the chunk size is written in hexadecimal, and 100000 there is
  // 1,048,576. The chunk's framing adds 10 bytes, which `sent` counts too.
  const QByteArray piece = chunked ? "100000\r\n" + QByteArray(0x100000, 'a') + "\r\n" : QByteArray(1 << 20, 'a');
  qint64 before = 0, peak = 0, after = 0;
  int answered413 = 0;
  // Counts the gateway's open descriptors. Sockets are listed only with the System filter, and
  // they are what this count is meant to follow.
  auto openFiles = [&] {
    return QDir(gatewayProc(b) + QStringLiteral("/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
  };
  for (auto _ : state) {
    before = gatewayRssKb(b);
    peak = before;
    const qsizetype filesBefore = openFiles();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<qint64> sent(10, 0);
    std::vector<bool> done(10, false);
    for (int i = 0; i < 10; ++i) {
      auto s = std::make_unique<QTcpSocket>();
      s->connectToHost(QHostAddress::LocalHost, port);
      QTcpSocket* raw = s.get();
      // Writing the head also starts the body: once its bytes are out, `bytesWritten` fires and
      // the handler below begins to add pieces.
      QObject::connect(raw, &QTcpSocket::connected, raw, [raw, head] { raw->write(head); });
      // Keeps a few pieces under way, until 2 GB, an answer or the close.
      QObject::connect(raw, &QTcpSocket::bytesWritten, raw, [&, raw, i] {
        // Tops the queue up to about four pieces per socket. Without that bound the loop would put
        // the whole 2 GB into this process's memory at once.
        while (!done[size_t(i)] && raw->bytesToWrite() < 4 * piece.size() && sent[size_t(i)] < (qint64(2) << 30)) {
          raw->write(piece);
          sent[size_t(i)] += piece.size();
        }
      });
      // Any first answer ends the sending; only one that begins with status 413, content too
      // large, is counted as such.
      QObject::connect(raw, &QTcpSocket::readyRead, raw, [&, raw, i] {
        const QByteArray got = raw->readAll();
        if (got.startsWith("HTTP/1.1 413")) ++answered413;
        done[size_t(i)] = true;
      });
      QObject::connect(raw, &QTcpSocket::disconnected, raw, [&, i] { done[size_t(i)] = true; });
      // A connection that fails or is reset counts as finished too, so one broken socket does not
      // hold up the wait for all ten.
      QObject::connect(raw, &QTcpSocket::errorOccurred, raw, [&, i] { done[size_t(i)] = true; });
      sockets.push_back(std::move(s));
    }
    // The condition doubles as the sampler: each time it is checked it reads the gateway's memory,
    // so the peak is the highest value seen at those moments.
    kx::test::waitUntil(
        [&] {
          peak = std::max(peak, gatewayRssKb(b));
          return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
        },
        120000);
    // Closes the sockets while `done` and `sent` still exist. Both are declared after `sockets`
    // and would be destroyed before it, yet a closing socket may still call the handlers that
    // write to them.
    sockets.clear();
    kx::test::waitUntil([&] { return openFiles() <= filesBefore; }, 30000);  // the gateway let them go
    after = gatewayRssKb(b);
  }
  state.counters["rss_before_mb"] = double(before) / 1024;
  state.counters["rss_peak_mb"] = double(peak) / 1024;
  state.counters["rss_after_mb"] = double(after) / 1024;
  state.counters["answered_413"] = answered413 / double(state.iterations());
}

// PostgreSQL stops at once and starts again; then every client of the club
// sends two reads at once: how many fail.
void BM_RequestsRightAfterADatabaseRestart(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  int failed = 0, refused = 0, total = 0;
  for (auto _ : state) {
    // The stop and the start are kept out of the measured time, which covers only the requests
    // that follow.
    state.PauseTiming();
    b.script(QStringLiteral("crash"));
    b.script(QStringLiteral("start"));
    state.ResumeTiming();
    int answered = 0;
    // With 20 clients this is 40 requests: client 0 sends numbers 0 and 20, client 1 numbers 1 and
    // 21.
    const int n = int(b.clients.size()) * 2;
    for (int i = 0; i < n; ++i)
      b.clients[size_t(i) % b.clients.size()]
          ->from(QStringLiteral("players"))
          .limit(20)
          .get([&](const BackendResponse& r) {
            ++answered;
            // (one club's 40 at once are more than its share may hold and wait for)
            if (r.status == 429) ++refused;
            else if (!r.ok()) ++failed;
          });
    kx::test::waitUntil([&] { return answered == n; }, 60000);
    total += n;
  }
  // Sums over all iterations, not averages: three rounds of 40 give 120 requests.
  state.counters["requests"] = total;
  state.counters["failed"] = failed;
  state.counters["refused_429"] = refused;
}

// Benchmarks run in the order they are registered, so this one fills the table that the later ones
// read. Real time is used because the work happens in other processes, whose CPU time would not
// show up here.
BENCHMARK(BM_GatewayUpsertAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DirectLibpqUpsertAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GatewayConcurrentClients)
    ->Arg(1)
    ->Arg(kClients)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_OtherClubReadsDuringAFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OtherClubReadsWhileFiveMembersFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OtherClubReadsDuringSignIns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OtherClubReadsDuringSignUps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Argument 0 announces the length in the head, and 1 streams the body in chunks.
BENCHMARK(BM_GatewayMemoryUnderOversizedBodies)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Kept last because the restart cuts the direct libpq connection, which is not opened again.
BENCHMARK(BM_RequestsRightAfterADatabaseRestart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Qt's sockets, processes and event loop need the application object, so it comes before the
  // first benchmark, which is what starts the backend.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
