// The direct synchroniser against the local gateway: the first sync of a club
// with 2,000 players, 300 tournaments and 50,000 games onto an empty device,
// and the push of 5,000 local edits; next to the gateway's own REST rate for
// the same rows in the same run (reads in pages of 1,000, upserts in pages of
// 200), and the requests of a push of edits mixed with another table's rows. The club's rows reach the server in
// transactions of 200 rows. Starts its own backend through scripts/backend, durable as a club's server is, in a
// temporary folder (the gateway must be built: scripts/build).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_push_service.h"
#include "core/sync/sync_tracking_schema.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using kx::Json;
using namespace kx::sync;

namespace {

// Both the seed SQL and the checks are derived from these sizes. 2,000 + 300 + 50,000 rows plus
// one organisation and one user make the 52,302 rows the server must hold. kEdits has to divide
// kGames, so that editedIds() spreads evenly over the games, and has to be a multiple of
// kUpsertPage, as BM_GatewayRestUpsert sends full pages only.
constexpr int kPlayers = 2000;
constexpr int kTournaments = 300;
constexpr int kGames = 50000;
constexpr int kEdits = 5000;
constexpr int kUpsertPage = 200;
constexpr int kReadPage = 1000;
const QString kPassword = QStringLiteral("bench-123");

// Listening on port 0 lets the system choose an unused port. The socket closes on return, which is
// what allows another process to bind the number afterwards.
quint16 freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

QString appDir() { return QCoreApplication::applicationDirPath(); }

// KX_SOURCE_DIR wins if it is set and not empty. Otherwise the root is derived from this file's
// own name, one folder above bench. An absolute __FILE__ passes through absoluteFilePath
// unchanged.
QString sourceRoot() {
  const QByteArray env = qgetenv("KX_SOURCE_DIR");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  // this file is <root>/bench/sync_bench.cpp; a relative name is relative to the build folder
  const QString self = QDir(appDir()).absoluteFilePath(QString::fromUtf8(__FILE__));
  return QFileInfo(self).dir().absoluteFilePath(QStringLiteral(".."));
}

// Without KX_GATEWAY_BIN the gateway is looked for below the folder of the running program, so the
// default fits a run from the build folder.
QString gatewayBin() {
  const QByteArray env = qgetenv("KX_GATEWAY_BIN");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return appDir() + QStringLiteral("/backend/gateway/kugelix_gateway");
}

// Seeds the club in pieces of 200 rows: one statement, one server transaction
// and one time stamp per 200 rows.
QString seedSql() {
  QString sql;
  // Each call appends one INSERT per 200 ids, both ends included. For the 300 tournaments that
  // gives 1 to 200 and then 201 to 300, where std::min cuts the last piece at the total.
  auto chunks = [&](int total, const QString& insert) {
    for (int from = 1; from <= total; from += kUpsertPage)
      sql += insert.arg(from).arg(std::min(total, from + kUpsertPage - 1));
  };
  chunks(kPlayers,
         QStringLiteral(
             "INSERT INTO players (id, organization_id, first_name, last_name, email, player_number, birth_year, "
             "created_at, updated_at) SELECT 'pl-' || lpad(i::text, 5, '0'), :'org', 'Vorname' || i, 'Name' || i, "
             "'p' || i || '@club.test', i, 1950 + i % 60, now(), now() FROM generate_series(%1, %2) i;\n"));
  chunks(
      kTournaments,
      QStringLiteral(
          "INSERT INTO tournaments (id, organization_id, name, start_date, status, created_at, updated_at) "
          "SELECT 'to-' || lpad(i::text, 4, '0'), :'org', 'Turnier ' || i, now() - i * interval '1 day', 2, now(), now() "
          "FROM generate_series(%1, %2) i;\n"));
  // Games come last because they name players and tournaments of the first two calls. Game 1 is
  // ga-000001 in to-0002, pl-00002 against pl-00011, 13 to 1, and the two swap positions 3 and 2.
  // Nobody plays himself: that would need 6i + 3 to be a multiple of 2,000, and 6i + 3 is odd.
  chunks(
      kGames,
      QStringLiteral(
          "INSERT INTO games (id, organization_id, tournament_id, played_at, challenger_id, opponent_id, score_challenger, "
          "score_opponent, winner_id, pos_challenger_before, pos_opponent_before, pos_challenger_after, pos_opponent_after, "
          "notes, created_at, updated_at) SELECT 'ga-' || lpad(i::text, 6, '0'), :'org', "
          "'to-' || lpad((1 + i % 300)::text, 4, '0'), now() - i * interval '1 minute', "
          "'pl-' || lpad((1 + i % 2000)::text, 5, '0'), 'pl-' || lpad((1 + (i * 7 + 3) % 2000)::text, 5, '0'), 13, i % 13, "
          "'pl-' || lpad((1 + i % 2000)::text, 5, '0'), i % 50 + 2, i % 50 + 1, i % 50 + 1, i % 50 + 2, NULL, now(), now() "
          "FROM generate_series(%1, %2) i;\n"));
  return sql;
}

// Owns the one server of the run. The constructor starts it, signs up an account, seeds the club
// and counts the rows. It returns early at the first failed step, leaving ok false and the reason
// in failure, so a benchmark must check ok before it touches client.
struct Backend {
  // Found while the application object exists; the backend is stopped after it is gone.
  QString root = sourceRoot(), gateway = gatewayBin();
  // Members are destroyed after the destructor's body has run, so the folder is still there while
  // the stop script works in it.
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kx-sync-bench-XXXXXX")};
  // Chosen once and kept, because the later psql and stop calls must name the same database server
  // as start did.
  QString pgPort = QString::number(freePort());
  // url and key stay empty until start has printed them. The organisation id is written without
  // braces, since it goes into the tables as text and is used again for the rows
  // BM_PushOfMixedEdits inserts.
  QString url, key, org = QUuid::createUuid().toString(QUuid::WithoutBraces),
                    email = QStringLiteral("sync-bench@club.test");
  std::unique_ptr<kx::backend::BackendClient> client;
  int64_t serverRows = 0;
  bool ok = false;
  QString failure;  // why it did not start

  // Runs one command of scripts/backend to its end. The answer is 0 for success, the exit code if
  // the script reports one, and -1 if it did not start, timed out or crashed. Each of the failing
  // paths also fills failure, which skip() shows later.
  int script(const QStringList& args, QString* out = nullptr, const QByteArray& input = {}) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KX_BACKEND_DIR"), dir.path());
    env.insert(QStringLiteral("KX_PG_PORT"), pgPort);
    env.insert(QStringLiteral("KX_GATEWAY_PORT"), QString::number(freePort()));
    env.insert(QStringLiteral("KX_GATEWAY_BIN"), gateway);
    env.insert(QStringLiteral("KX_BACKEND_OWNER_PID"), QString::number(qint64(getpid())));
    p.setProcessEnvironment(env);
    p.start(root + QStringLiteral("/scripts/backend"), args);
    if (!p.waitForStarted()) {
      failure = QStringLiteral("scripts/backend %1 did not run: %2").arg(args.value(0), p.errorString());
      return -1;
    }
    // Input is written before the channel is closed. Closing it tells a command that reads
    // standard input, such as psql, that nothing more follows; without that it would wait until
    // the time limit.
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    // A step still running is no success: a timed-out process reports exit code 0.
    if (!p.waitForFinished(1800000)) {
      p.kill();
      // The second wait lets the killed process end before p goes out of scope.
      p.waitForFinished();
      failure = QStringLiteral("scripts/backend %1 did not finish within 30 minutes").arg(args.value(0));
      return -1;
    }
    // The output is handed over before the exit code is looked at, so a caller gets it for a
    // failed command too.
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
      failure = QStringLiteral("scripts/backend %1: %2").arg(args.value(0), err.isEmpty() ? p.errorString() : err);
      // A crashed process can still report exit code 0, which callers would take for success, so
      // that case becomes -1.
      return p.exitCode() != 0 ? p.exitCode() : -1;
    }
    return 0;
  }
  // The SQL goes in through standard input, where psql replaces :'org' with the quoted value given
  // by -v. The -tA options drop headings and padding, so a count comes back as a bare number that
  // toLongLong can read after trimming.
  int psql(const QString& sql, QString* out = nullptr) {
    return script({QStringLiteral("psql"), QStringLiteral("-tA"), QStringLiteral("-v"), QStringLiteral("org=") + org},
                  out, sql.toUtf8());
  }

  Backend() {
    QString out;
    if (script({QStringLiteral("start")}, &out) != 0) return;
    // The script prints NAME=value lines. 13 and 25 are the lengths of the two prefixes with their
    // equals signs, so mid() leaves the value alone.
    for (const auto& line : out.split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1String("SUPABASE_URL="))) url = line.mid(13).trimmed();
      if (line.startsWith(QLatin1String("SUPABASE_PUBLISHABLE_KEY="))) key = line.mid(25).trimmed();
    }
    // config() copies url and key as they are now, so the client can be built only after both have
    // been read from the output.
    client = std::make_unique<kx::backend::BackendClient>(config());
    bool done = false;
    // The callback's arguments are ignored. Whether the sign-up worked is judged by the session,
    // which also covers the case that no answer came within 20 seconds.
    client->auth().signUp(email, kPassword, Json::object(), [&](auto&&, auto&&) { done = true; });
    kx::test::waitUntil([&] { return done; }, 20000);
    if (!client->auth().session()) {
      failure = QStringLiteral("no sign-up through the gateway at %1").arg(url);
      return;
    }
    const QString uid = client->auth().session()->userId();
    // The organisation goes first because the user row names it. The user row carries the id of
    // the account just signed up, which ties that sign-in to this organisation. These are the two
    // rows beyond players, tournaments and games.
    if (psql(
            QStringLiteral(
                "INSERT INTO organizations (id, name, created_at, updated_at) VALUES (:'org', 'Bench', now(), now());\n"
                "INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, created_at, "
                "updated_at) VALUES (gen_random_uuid()::text, :'org', '%1', 'bench', '%2', 1, now(), now());\n")
                .arg(uid, email)) != 0)
      return;
    QElapsedTimer seeding;
    seeding.start();
    if (psql(seedSql()) != 0) return;
    std::fprintf(stderr, "seeded the club in %.1f s\n", double(seeding.elapsed()) / 1000);
    QString n;
    // The closing + 2 stands for the organisation and the user, which are not counted by query.
    // BM_FirstSyncOntoAnEmptyDevice compares what it pulled with this sum.
    if (psql(QStringLiteral("SELECT (SELECT count(*) FROM players) + (SELECT count(*) FROM tournaments) + "
                            "(SELECT count(*) FROM games) + 2;"),
             &n) != 0)
      return;
    // Text that is no number turns into 0 here and so fails the comparison below, like a seed that
    // stored too few rows.
    serverRows = n.trimmed().toLongLong();
    ok = serverRows == kPlayers + kTournaments + kGames + 2;
    if (!ok)
      failure = QStringLiteral("the server holds %1 of the club's %2 rows")
                    .arg(serverRows)
                    .arg(kPlayers + kTournaments + kGames + 2);
  }
  // Marks the benchmark as failed with the stored reason. The caller returns right after it,
  // before its timing loop.
  void skip(benchmark::State& state) const {
    state.SkipWithError(("backend did not start: " + failure).toUtf8().constData());
  }
  // The client goes first, while its server still runs, and the server is stopped afterwards. This
  // also runs after a failed start, because the constructor returned normally then.
  ~Backend() {
    client.reset();
    script({QStringLiteral("stop")});
  }
  kx::backend::BackendConfig config() const { return kx::backend::BackendConfig{QUrl(url), key}; }
};

// The first caller pays for the start and the seeding, so benchmarks call this before their timing
// loop. Later callers get the same object, and a failed start is not tried again. Being a static,
// it is destroyed after main has returned.
Backend& backend() {
  static Backend b;
  return b;
}

// Turns a callback request into a blocking one: it hands over a callback that stores the answer
// and runs the event loop until the answer is there or 120 seconds have passed. A failure or a
// missing answer marks the state and gives back an empty response, so callers must cope with one
// that has no rows.
kx::backend::BackendResponse waitFor(const std::function<void(kx::backend::BackendCallback)>& call,
                                     benchmark::State& state) {
  std::optional<kx::backend::BackendResponse> r;
  call([&](const kx::backend::BackendResponse& x) { r = x; });
  kx::test::waitUntil([&] { return r.has_value(); }, 120000);
  if (!r || !r->ok()) {
    state.SkipWithError(r && r->error ? r->error->message().toStdString().c_str() : "no answer");
    return {};
  }
  return *r;
}

// A device: its own database, client and synchroniser.
struct Device {
  // The order of these members matters. remote refers to client, and sync refers to the database,
  // remote and scheduler, so each has to be built before its user and is destroyed after it.
  kx::test::TempDb db{&kx::db::AppDatabase::directSync};
  kx::backend::BackendClient client{backend().config()};
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, remote, scheduler};

  // Every device signs in with the account the backend created but keeps a session of its own.
  // backend() must therefore have started properly before a Device is made.
  Device() {
    bool done = false;
    client.auth().signInWithPassword(backend().email, kPassword, [&](auto&&, auto&&) { done = true; });
    kx::test::waitUntil([&] { return done; }, 20000);
    SyncTrackingSchema::ensureInstalled(*db);
  }
  // Runs one sync and waits up to ten minutes for its callback. The callback carries no result, so
  // errors and the number of pulled rows are read from the returned status.
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    kx::test::waitUntil([&] { return done; }, 600000);
    return sync.status();
  }
};

const QStringList kClubTables = {QStringLiteral("players"), QStringLiteral("tournaments"), QStringLiteral("games")};

// The same rows through the gateway's REST interface alone, in cursor order.
void BM_GatewayRestRead(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  int64_t rows = 0;
  for (auto _ : state) {
    for (const QString& table : kClubTables) {
      // A page with fewer than 1,000 rows ends the table. The 2,000 players take three requests,
      // as the second page is still full and the third comes back empty. The tournaments take one
      // and the games 51, so a pass makes 55 requests.
      for (int offset = 0;; offset += kReadPage) {
        // Up to 200 rows share one updated_at, because the seed stamps a whole statement alike.
        // Ordering by id as well gives them a fixed order; without it the pages could repeat or
        // miss rows at their borders.
        auto r = waitFor(
            [&](kx::backend::BackendCallback cb) {
              b.client->from(table)
                  .select(QStringLiteral("*"))
                  .order(QStringLiteral("updated_at"), true, false)
                  .order(QStringLiteral("id"))
                  .offset(offset)
                  .limit(kReadPage)
                  .get(cb);
            },
            state);
        // A failed request has no parsed rows, so n is 0 and the loop over this table ends.
        const size_t n = r.parsed ? r.parsed->size() : 0;
        rows += int64_t(n);
        if (n < size_t(kReadPage)) break;
      }
    }
  }
  // kIsRate divides the total by the measured time, which is wall time here because of
  // UseRealTime.
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_FirstSyncOntoAnEmptyDevice(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  int64_t rows = 0;
  for (auto _ : state) {
    // Creating the database and signing in are kept out of the measurement, which covers the sync
    // cycle alone.
    state.PauseTiming();
    auto device = std::make_unique<Device>();
    state.ResumeTiming();
    const auto s = device->cycle();
    if (s.lastError) return state.SkipWithError(s.lastError->toStdString().c_str());
    rows += s.pulled;
    state.PauseTiming();
    // A sync that ended early without an error would look fast, so fewer rows than the server held
    // after seeding is treated as a failure.
    if (s.pulled < b.serverRows)
      return state.SkipWithError(QStringLiteral("rows missing after the first sync: %1 of %2 pulled")
                                     .arg(s.pulled)
                                     .arg(b.serverRows)
                                     .toUtf8()
                                     .constData());
    // The device is torn down while the clock stands still. Left to the end of the scope, its
    // destruction would be counted as sync time.
    device.reset();
    state.ResumeTiming();
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

// A device that holds the club, for the edits.
Device& syncedDevice() {
  // Built and synced once, on first use, then shared by the upsert and push benchmarks, so edits
  // of one remain for the next. Device's constructor calls backend(), which means the backend
  // static is finished first and destroyed last: the device is gone before the server stops.
  static std::unique_ptr<Device> d = [] {
    auto dev = std::make_unique<Device>();
    dev->cycle();
    return dev;
  }();
  return *d;
}

QStringList editedIds() {
  QStringList ids;
  // Takes every tenth game, from ga-000010 to ga-050000. The width of six must match the lpad in
  // seedSql(), or the updates would find no row.
  for (int i = 1; i <= kEdits; ++i) ids << QStringLiteral("ga-%1").arg(i * (kGames / kEdits), 6, 10, QLatin1Char('0'));
  return ids;
}

// Writes a new note into the 5,000 games within one transaction. flush() is not told which rows
// changed and has to find them from the database alone. The round number keeps the text different
// from the previous round, so each update is a real change.
void editLocally(Device& d, int round) {
  const QStringList ids = editedIds();
  d.db->transaction([&] {
    for (const QString& id : ids)
      d.db->execute(QStringLiteral("UPDATE games SET notes = ? WHERE id = ?"),
                    {QStringLiteral("Runde %1").arg(round), id});
  });
}

void BM_GatewayRestUpsert(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  Device& d = syncedDevice();
  SyncRowCodec codec;
  int round = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // the rows the push would send, read and converted beforehand
    std::vector<Json> pages;
    // Rows are collected until a page is full, then moved out while a fresh array takes its place.
    // 5,000 edits give 25 pages and leave nothing over; a last page that is not full would not be
    // sent.
    Json page = Json::array();
    for (const QString& id : editedIds()) {
      auto r = d.db->select(QStringLiteral("SELECT * FROM games WHERE id = ?"), {id});
      // at(0) relies on the game being on the device, which the first sync in syncedDevice() has
      // to have brought.
      Json row = codec.toRemote(QStringLiteral("games"), r.at(0));
      row["notes"] = QStringLiteral("REST %1").arg(round).toStdString();
      page.push_back(std::move(row));
      if (page.size() == size_t(kUpsertPage)) pages.push_back(std::exchange(page, Json::array()));
    }
    state.ResumeTiming();
    // Pages go out one after the other: each request waits for the answer to the one before, so
    // the rate is that of a single connection's worth of work.
    for (const Json& p : pages) {
      waitFor([&](kx::backend::BackendCallback cb) { b.client->from(QStringLiteral("games")).upsert(p, cb); }, state);
      rows += int64_t(p.size());
    }
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_PushOfLocalEdits(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  Device& d = syncedDevice();
  SyncRowCodec codec;
  SupabaseRestWriter writer(d.remote);
  // A push service of its own, on the synced device's database and connection, so the measurement
  // holds the push without the pull of a full cycle.
  SyncPushService push(*d.db, writer, codec);
  int round = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The local writes happen while the clock is stopped; what is timed runs from flush() to its
    // callback.
    editLocally(d, ++round);
    state.ResumeTiming();
    bool done = false;
    FlushResult result;
    SyncFailure failure;
    push.flush([&](SyncFailure f, FlushResult r) {
      failure = f;
      result = r;
      done = true;
    });
    kx::test::waitUntil([&] { return done; }, 600000);
    // Only a push of all 5,000 edits counts. A smaller one would give a rate for less work than
    // the other benchmarks do.
    if (failure || result.pushed != kEdits) return state.SkipWithError(failureText(failure).toStdString().c_str());
    rows += result.pushed;
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

// The push's own share: the same flush against a backend that accepts
// every write at once.
struct AcceptingRemote : SyncRemote {
  bool hasSession() const override { return true; }
  // done is called before the method returns, with no error. BM_PushLocalShareOnly depends on
  // this, as it reads the result directly after flush() without running the event loop.
  void upsert(const QString&, const Json&, RemoteDone done) override { done(std::nullopt); }
  void update(const QString&, const QString&, const Json&, RemoteDone done) override { done(std::nullopt); }
  void remove(const QString&, const QStringList&, RemoteDone done) override { done(std::nullopt); }
  void fetch(const RemotePage&, RemoteRowsDone done) override { done(std::nullopt, Json::array()); }
  bool subscribeChanges(const QString&, const QStringList&, std::function<void()>) override { return false; }
  void removeChannel(const QString&) override {}
  void setAuthListener(std::function<void(RemoteAuthEvent)>) override {}
};

void BM_PushLocalShareOnly(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  Device& d = syncedDevice();
  AcceptingRemote remote;
  SyncRowCodec codec;
  SupabaseRestWriter writer(remote);
  SyncPushService push(*d.db, writer, codec);
  // Starts at 100 so that its notes, from "Runde 101" on, differ from those BM_PushOfLocalEdits
  // left on the same rows.
  int round = 100;
  int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editLocally(d, ++round);
    state.ResumeTiming();
    FlushResult result;
    push.flush([&](SyncFailure, FlushResult r) { result = r; });
    rows += result.pushed;
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

// Passes the writes on, counting the requests.
struct CountingRemote : SyncRemote {
  explicit CountingRemote(SyncRemote& inner) : inner(inner) {}
  // Held by reference, so the wrapped remote must outlive this object. Here it belongs to the
  // static synced device.
  SyncRemote& inner;
  // Counts on until someone resets it; BM_PushOfMixedEdits sets it to 0 before each of its pushes.
  int requests = 0;
  bool hasSession() const override { return inner.hasSession(); }
  void upsert(const QString& t, const Json& rows, RemoteDone done) override {
    ++requests;
    inner.upsert(t, rows, std::move(done));
  }
  // Passed on as pushRows too, so the wrapped remote's own way of pushing rows is used and one
  // call counts as one request.
  void pushRows(const QString& t, const Json& rows, RemoteRowsDone done) override {
    ++requests;
    inner.pushRows(t, rows, std::move(done));
  }
  void update(const QString& t, const QString& id, const Json& v, RemoteDone done) override {
    ++requests;
    inner.update(t, id, v, std::move(done));
  }
  void remove(const QString& t, const QStringList& ids, RemoteDone done) override {
    ++requests;
    inner.remove(t, ids, std::move(done));
  }
  // Reads are forwarded without being counted, since the figure is about writes.
  void fetch(const RemotePage& page, RemoteRowsDone done) override { inner.fetch(page, std::move(done)); }
  bool subscribeChanges(const QString&, const QStringList&, std::function<void()>) override { return false; }
  void removeChannel(const QString&) override {}
  void setAuthListener(std::function<void(RemoteAuthEvent)>) override {}
};

// The edits of BM_PushOfLocalEdits, plain and mixed with a new home town
// after every 50 of them (another table in between, as an import of players
// with their towns writes): the requests each push takes, side by side, and
// the mixed push's rate. The mixed one should take about as many requests.
void BM_PushOfMixedEdits(benchmark::State& state) {
  auto& b = backend();
  if (!b.ok) return b.skip(state);
  Device& d = syncedDevice();
  CountingRemote counting(d.remote);
  SyncRowCodec codec;
  SupabaseRestWriter writer(counting);
  SyncPushService push(*d.db, writer, codec);
  int round = 200, town = 0;
  int64_t rows = 0;
  int plain = 0, mixed = 0;
  // Pushes what is pending and waits for the callback. An empty optional means the push reported a
  // failure.
  auto flushed = [&]() -> std::optional<FlushResult> {
    bool done = false;
    FlushResult result;
    SyncFailure failure;
    push.flush([&](SyncFailure f, FlushResult r) {
      failure = f;
      result = r;
      done = true;
    });
    kx::test::waitUntil([&] { return done; }, 600000);
    if (failure) return std::nullopt;
    return result;
  };
  for (auto _ : state) {
    state.PauseTiming();
    editLocally(d, ++round);
    counting.requests = 0;
    // The plain push runs with the clock stopped. It gives the number of requests to compare with
    // and clears the edits before the mixed ones are made.
    if (!flushed()) return state.SkipWithError("the plain push failed");
    plain = counting.requests;
    const QStringList ids = editedIds();
    // A second new number for the same games; with the old one the notes would be written back
    // unchanged.
    ++round;
    d.db->transaction([&] {
      for (qsizetype i = 0; i < ids.size(); ++i) {
        d.db->execute(QStringLiteral("UPDATE games SET notes = ? WHERE id = ?"),
                      {QStringLiteral("Runde %1").arg(round), ids[i]});
        // True for i = 49, 99 and so on up to 4,999, which puts 100 towns between the 5,000 edits.
        // They share the transaction with the edits, so the two tables alternate in the order of
        // writing.
        if (i % 50 == 49)
          d.db->execute(
              QStringLiteral("INSERT INTO hometowns (id, organization_id, name, created_at, updated_at) "
                             "VALUES (?, ?, ?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'), "
                             "strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))"),
              {QUuid::createUuid().toString(QUuid::WithoutBraces), b.org, QStringLiteral("Ort %1").arg(++town)});
      }
    });
    counting.requests = 0;
    state.ResumeTiming();
    const auto result = flushed();
    // Expects 5,000 edits and 100 towns, 5,100 in all.
    if (!result || result->pushed != kEdits + kEdits / 50) return state.SkipWithError("the mixed push failed");
    rows += result->pushed;
    mixed = counting.requests;
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
  // The request counts are those of the last iteration, while the rate covers all of them.
  state.counters["plain_requests"] = plain;
  state.counters["mixed_requests"] = mixed;
  state.counters["mixed_to_plain"] = plain ? double(mixed) / plain : 0;
}

// Most of the work happens in the server's processes, whose CPU time is not this process's, so
// real time is what counts. The iterations are fixed because a single one already moves thousands
// of rows.
BENCHMARK(BM_GatewayRestRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_FirstSyncOntoAnEmptyDevice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_GatewayRestUpsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PushOfLocalEdits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PushOfMixedEdits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Registered last: its remote accepts the edits without sending them, so afterwards the notes on
// the device differ from those on the server.
BENCHMARK(BM_PushLocalShareOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// The application object must exist before the first benchmark calls backend(), which asks for the
// program's folder and starts processes. The static device and backend are cleaned up after the
// return, when app is already gone.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
