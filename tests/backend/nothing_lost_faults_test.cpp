// Two devices of a club of thousands of players reach the gateway through a
// proxy that breaks answers: cut after the headers or in the body, stalled
// past the client's time limit, reset; now and then the gateway is killed or
// PostgreSQL stopped at once (immediate) right after it answered. A seeded
// sequence of edits, new rows and cycles runs over it; after recovery every
// device holds what the server holds, table by table, every edit reached the
// server, nothing was taken for deleted elsewhere, and a cycle that reported
// success had sent what it said. The cluster is one of its own that keeps
// what it confirmed, as a club's server does.
// Seeds that once found a fault run every time; KX_FAULT_NEW_SEED=1 adds a
// new one each run (kept out of the suite's own runs, so that a result
// depends on the change, not on the draw), KX_FAULT_SEED=<n> replays one
// seed alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <cerrno>
#include <iostream>
#include <optional>
#include <random>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "backend_fixture.h"
#include "core/sync/refused_changes.h"
#include "support/fault_proxy.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

using Fault = FaultProxy::Fault;

// The client's time limit for a silent answer: short, so that a stalled
// answer ends soon.
constexpr int kFaultTimeLimitMs = 1500;

// Signals `pid` and waits until it has ended; the proxy's hook runs this
// inside an event, so it waits on the process rather than the event loop.
// The process is no child of ours: its pidfd tells when it ends.
void stopProcess(qint64 pid, int signal) {
  ASSERT_GT(pid, 0);
  const int fd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
  kill(pid_t(pid), signal);
  if (fd >= 0) {
    pollfd ended{fd, POLLIN, 0};
    while (poll(&ended, 1, -1) < 0 && errno == EINTR) {
    }
    close(fd);
  }
  // A kernel without pidfds: the process's state says when it has ended.
  while (!processEnded(pid)) usleep(10000);
}

qint64 faultPostmasterPid() {
  QFile f(LocalBackend::clusterDir() + QStringLiteral("/data/postmaster.pid"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readLine().trimmed().toLongLong();
}

struct FaultyDevice {
  QTemporaryDir dir;
  std::unique_ptr<db::AppDatabase> db;
  backend::BackendClient client;
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  std::unique_ptr<SupabaseDirectSync> sync;
  QString org;
  QStringList own;  // the rows only this device edits

  static backend::BackendConfig configFor(const QUrl& url) {
    auto c = LocalBackend::config();
    c.url = url;
    c.timeoutMs = kFaultTimeLimitMs;
    return c;
  }
  FaultyDevice(const QUrl& url, const QString& organization, const QString& email)
      : client(configFor(url)), org(organization) {
    db = std::make_unique<db::AppDatabase>(db::AppDatabase::directSync(dir.path()));
    db->open();
    SyncTrackingSchema::ensureInstalled(*db);
    sync = std::make_unique<SupabaseDirectSync>(*db, remote, scheduler);
    bool done = false;
    client.auth().signInWithPassword(email, kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
    EXPECT_TRUE(client.auth().session());
  }
  SupabaseSyncStatus cycle() {
    // A cycle of the device's own (its probe found the server back) ends
    // first: asked meanwhile, the synchroniser would answer at once with the
    // status from before.
    EXPECT_TRUE(waitUntil([&] { return !sync->isRunning(); }, 120000));
    bool done = false;
    sync->syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 120000));
    return sync->status();
  }
  int64_t pending() { return SyncTrackingSchema::pendingCount(*db); }
  int64_t count(const QString& sql) { return db::toInt(db->select(sql).scalar()); }
  QString value(const QString& id) {
    return db::toText(db->select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {id}).scalar());
  }
  // The ids of a synced table's rows of the club, in order, as one text.
  QString ids(const QString& table) {
    QStringList out;
    for (const auto& r :
         db->select(QStringLiteral("SELECT id FROM \"%1\" WHERE organization_id = ? ORDER BY id").arg(table), {org})
             .rows_)
      out << db::toText(r[0]);
    return out.join(QLatin1Char('\n'));
  }
  QString players() {
    QStringList out;
    for (const auto& r : db->select(QStringLiteral("SELECT id || '|' || first_name || '|' || last_name FROM players "
                                                   "WHERE organization_id = ? ORDER BY id"),
                                    {org})
                             .rows_)
      out << db::toText(r[0]);
    return out.join(QLatin1Char('\n'));
  }
};

QString faultServerIds(const QString& table, const QString& org) {
  return LocalBackend::sqlValue(
      QStringLiteral(
          "SELECT coalesce(string_agg(id, E'\\n' ORDER BY id), '') FROM public.\"%1\" WHERE organization_id = "
          "$1")
          .arg(table),
      {org});
}
QString faultServerPlayers(const QString& org) {
  return LocalBackend::sqlValue(
      QStringLiteral("SELECT coalesce(string_agg(id || '|' || first_name || '|' || last_name, "
                     "E'\\n' ORDER BY id), '') FROM players WHERE organization_id = $1"),
      {org});
}

// The same rows, or the counts and the first row that differs.
void expectSameRows(const QString& device, const QString& server) {
  if (device == server) return;
  const QStringList d = device.split(QLatin1Char('\n')), s = server.split(QLatin1Char('\n'));
  qsizetype i = 0;
  while (i < d.size() && i < s.size() && d[i] == s[i]) ++i;
  ADD_FAILURE() << "the device holds " << d.size() << " rows, the server " << s.size()
                << "; first difference: " << d.value(i).toStdString() << " here, " << s.value(i).toStdString()
                << " there";
}

class NothingLostFaults : public ::testing::Test {
 protected:
  // A cluster that keeps what it confirmed through an immediate stop, as a
  // club's server does; the program's shared one is made for speed.
  static void SetUpTestSuite() { LocalBackend::useDurableCluster(); }
  static void TearDownTestSuite() { LocalBackend::useSharedCluster(); }
};

class FaultRun {
 public:
  FaultRun(uint32_t seed, Club& club) : seed_(seed), rng_(seed), club_(club) {}

  void run(int steps) {
    setUp();
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(QStringLiteral("step %1").arg(step).toStdString());
      act(*devices_[size_t(pick(2))]);
    }
    recover();
    check();
  }
  QHash<QString, int> seen;

 private:
  uint32_t seed_;
  std::mt19937 rng_;
  Club& club_;
  std::unique_ptr<FaultProxy> proxy_;
  std::vector<std::unique_ptr<FaultyDevice>> devices_;
  QHash<QString, QString> expected_;  // row id: its last edit
  int serial_ = 0;
  bool faults_ = false;
  int crashAt_ = -1;  // the answer after which a server stops, counted in the cycle
  bool crashPg_ = false;
  int answers_ = 0;
  bool gatewayDown_ = false, pgDown_ = false;

  int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
  bool chance(int percent) { return pick(100) < percent; }

  void setUp() {
    // One time group larger than a pull's page, then groups of a push's size.
    const QString prefix = QStringLiteral("fp%1-").arg(seed_);
    auto seed = [&](int from, int to) {
      LocalBackend::sql(
          QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                         "updated_at) SELECT $1 || lpad(i::text, 5, '0'), $2, 'Vorname' || i, 'Name' || i, "
                         "now(), now() FROM generate_series($3::int, $4::int) i"),
          {prefix, club_.org, QString::number(from), QString::number(to)});
    };
    seed(1, 1500);
    for (int from = 1501; from <= 3100; from += 200) seed(from, from + 199);
    proxy_ = std::make_unique<FaultProxy>(quint16(QUrl(LocalBackend::url()).port()));
    proxy_->setChooser([this](const FaultProxy::Exchange& ex) { return choose(ex); });
    proxy_->setAnswerHook([this](const FaultProxy::Exchange& ex) { answered(ex); });
    const QStringList mails = {club_.email,
                               club_.addAccount(QStringLiteral("fault-b-") + newId().left(8), 1, std::nullopt)};
    for (int d = 0; d < 2; ++d) {
      devices_.push_back(std::make_unique<FaultyDevice>(proxy_->url(), club_.org, mails[d]));
      for (int i = 1 + d; i <= 3100; i += 2)
        devices_.back()->own << prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    }
    faults_ = true;
  }

  Fault choose(const FaultProxy::Exchange& ex) {
    // pushes break more often than reads: there are fewer of them
    if (!faults_ || ex.target.startsWith("/auth/") || !chance(ex.target.contains("push_rows") ? 25 : 4))
      return Fault::None;
    static const Fault kinds[] = {Fault::ResetBeforeServer, Fault::CutAfterHeaders, Fault::CutMidBody, Fault::Reset,
                                  Fault::CutMidBody,        Fault::CutAfterHeaders, Fault::Stall,      Fault::Stall};
    const Fault f = kinds[pick(int(std::size(kinds)))];
    ++seen[QStringLiteral("fault %1").arg(int(f))];
    return f;
  }

  // A server stops right after it answered: its answer still reaches the device.
  void answered(const FaultProxy::Exchange& ex) {
    if (ex.target.startsWith("/auth/") || answers_++ != crashAt_) return;
    crashAt_ = -1;
    if (crashPg_) {
      ++seen["postgres stopped"];
      stopProcess(faultPostmasterPid(), SIGQUIT);  // pg_ctl -m immediate stop
      pgDown_ = true;
    } else {
      ++seen["gateway killed"];
      stopProcess(LocalBackend::gatewayPid(), SIGKILL);
      gatewayDown_ = true;
    }
  }

  void restartServers() {
    if (!gatewayDown_ && !pgDown_) return;
    ASSERT_EQ(LocalBackend::script({QStringLiteral("start")}), 0);
    if (pgDown_) LocalBackend::reconnect();
    gatewayDown_ = pgDown_ = false;
  }

  QString text() { return QStringLiteral("s%1-%2").arg(seed_).arg(++serial_); }

  void act(FaultyDevice& d) {
    const int r = pick(100);
    if (r < 30) {
      edit(d);
    } else if (r < 38) {
      make(d);
    } else {
      cycle(d);
    }
  }

  void edit(FaultyDevice& d) {
    const int n = 1 + pick(chance(30) ? 400 : 40);
    d.db->transaction([&] {
      for (int i = 0; i < n; ++i) {
        const QString id = d.own[pick(int(d.own.size()))];
        const QString v = text();
        if (d.db->execute(QStringLiteral("UPDATE players SET first_name = ? WHERE id = ?"), {v, id}) > 0) {
          expected_[id] = v;
          ++seen["edited"];
        }
      }
    });
  }

  void make(FaultyDevice& d) {
    const QString id = newId();
    const QString v = text();
    insertRow(*d.db, d.org, QStringLiteral("players"), id, {{"first_name", v}, {"last_name", QStringLiteral("Neu")}});
    d.own << id;
    expected_[id] = v;
    ++seen["made"];
  }

  void cycle(FaultyDevice& d) {
    // what the device holds to send as the cycle starts
    QHash<QString, QString> before;
    for (const QString& id : d.own)
      if (expected_.contains(id)) before.insert(id, expected_[id]);
    answers_ = 0;
    crashAt_ = chance(15) ? pick(12) : -1;
    crashPg_ = chance(50);
    const auto s = d.cycle();
    crashAt_ = -1;
    ++seen[s.lastError ? "failed cycle" : "clean cycle"];
    restartServers();
    // A cycle that says all is sent has sent it.
    if (!s.lastError && d.pending() == 0) {
      for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        const QString onServer =
            LocalBackend::sqlValue(QStringLiteral("SELECT first_name FROM players WHERE id = $1"), {it.key()});
        ASSERT_EQ(onServer.toStdString(), it.value().toStdString())
            << "a clean cycle left " << it.key().toStdString() << " unsent";
      }
    }
  }

  void recover() {
    faults_ = false;
    crashAt_ = -1;
    // Recovered once every device has had a clean cycle in two rounds running:
    // the second brings each what the others sent last. The gateway finds
    // the connections a restart of the servers left behind before it uses
    // them, so the first two rounds are clean.
    int cleanRounds = 0;
    QString lastError;
    for (int round = 0; round < 2; ++round) {
      bool clean = true;
      for (auto& d : devices_) {
        const auto s = d->cycle();
        if (s.lastError) lastError = *s.lastError;
        clean = clean && !s.lastError && d->pending() == 0;
      }
      cleanRounds = clean ? cleanRounds + 1 : 0;
    }
    EXPECT_EQ(cleanRounds, 2) << "no two clean rounds after the faults; the last error: " << lastError.toStdString();
  }

  void check() {
    const QString server = faultServerPlayers(club_.org);
    for (size_t i = 0; i < devices_.size(); ++i) {
      auto& d = *devices_[i];
      SCOPED_TRACE(QStringLiteral("device %1").arg(i).toStdString());
      expectSameRows(d.players(), server);
      for (const QString& table : SyncTrackingSchema::syncedTables()) {
        const db::TableInfo* info = db::schemaTable(table);
        if (!info || !info->column(QStringLiteral("organization_id"))) continue;
        SCOPED_TRACE(table.toStdString());
        expectSameRows(d.ids(table), faultServerIds(table, club_.org));
      }
      // Nobody deleted or overruled anything: no notice of either.
      for (const auto& c : RefusedChanges::list(*d.db))
        ADD_FAILURE() << "notice " << c.code.toStdString() << " on " << c.table.toStdString() << '/'
                      << c.rowId.toStdString();
    }
    int lost = 0;
    for (auto it = expected_.constBegin(); it != expected_.constEnd(); ++it) {
      const QString onServer =
          LocalBackend::sqlValue(QStringLiteral("SELECT first_name FROM players WHERE id = $1"), {it.key()});
      if (onServer != it.value() && ++lost <= 5)
        ADD_FAILURE() << "edit of " << it.key().toStdString() << " lost: " << it.value().toStdString()
                      << " on the device, " << onServer.toStdString() << " on the server";
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM players WHERE organization_id = $1"), {club_.org}),
              3100 + seen.value("made"));
  }
};

// Each way an answer breaks, once on a push and once on the pages of a
// first sync: the cycle fails, the device keeps its rows, its unsent changes
// and its place in the pull, and the next cycle completes it.
TEST_F(NothingLostFaults, EachBrokenAnswerKeepsWhatItWouldHaveSettled) {
  for (const Fault fault :
       {Fault::CutAfterHeaders, Fault::CutMidBody, Fault::Stall, Fault::Reset, Fault::ResetBeforeServer}) {
    SCOPED_TRACE("fault " + std::to_string(int(fault)));
    Club club;
    const QString prefix = newId().left(8) + '-';
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) SELECT $1 || lpad(i::text, 5, '0'), $2, 'Vorname' || i, 'Name' || i, "
                                     "now(), now() FROM generate_series($3::int, $4::int) i"),
                      {prefix, club.org, QStringLiteral("1"), QStringLiteral("2500")});
    // and a later time group: a pull that left the first one early would go on past it
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) SELECT $1 || lpad(i::text, 5, '0'), $2, 'Vorname' || i, 'Name' || i, "
                                     "now(), now() FROM generate_series($3::int, $4::int) i"),
                      {prefix, club.org, QStringLiteral("2501"), QStringLiteral("2510")});
    FaultProxy proxy(quint16(QUrl(LocalBackend::url()).port()));
    FaultyDevice d(proxy.url(), club.org, club.email);
    // the second and third page of players: an anchored page, then the tie
    int pages = 0;
    proxy.setChooser([&](const FaultProxy::Exchange& ex) {
      if (!ex.target.startsWith("/rest/v1/players?")) return Fault::None;
      ++pages;
      return pages == 2 || pages == 3 ? fault : Fault::None;
    });
    for (int i = 0; i < 6 && d.count(QStringLiteral("SELECT count(*) FROM players")) < 2510; ++i) d.cycle();
    expectSameRows(d.players(), faultServerPlayers(club.org));
    EXPECT_GE(proxy.done(fault), 1);

    // 300 edits; the push's answer breaks
    QHash<QString, QString> edits;
    d.db->transaction([&] {
      for (int i = 1; i <= 300; ++i) {
        const QString id = prefix + QStringLiteral("%1").arg(i * 7, 5, 10, QLatin1Char('0'));
        edits.insert(id, QStringLiteral("Neu%1").arg(i));
        d.db->execute(QStringLiteral("UPDATE players SET first_name = ? WHERE id = ?"), {edits[id], id});
      }
    });
    const int64_t pending = d.pending();
    // (the client sends a request again by itself once or twice when its
    // connection ended before any answer: those break too)
    int pushes = 0;
    proxy.setChooser([&](const FaultProxy::Exchange& ex) {
      return ex.target.startsWith("/rest/v1/rpc/push_rows") && ++pushes <= 3 ? fault : Fault::None;
    });
    const auto broken = d.cycle();
    EXPECT_TRUE(broken.lastError) << "a broken answer reported as success";
    EXPECT_EQ(d.pending(), pending);
    EXPECT_EQ(d.count(QStringLiteral("SELECT count(*) FROM players")), 2510);
    for (auto it = edits.constBegin(); it != edits.constEnd(); ++it)
      ASSERT_EQ(d.value(it.key()).toStdString(), it.value().toStdString());
    SupabaseSyncStatus s;
    for (int i = 0; i < 5 && (i == 0 || s.lastError || d.pending() > 0); ++i) s = d.cycle();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(RefusedChanges::list(*d.db).empty());
    for (auto it = edits.constBegin(); it != edits.constEnd(); ++it)
      ASSERT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT first_name FROM players WHERE id = $1"), {it.key()})
                    .toStdString(),
                it.value().toStdString());
    expectSameRows(d.players(), faultServerPlayers(club.org));
  }
}

// A database that cannot be asked is neither a missing table nor an ended
// session: the device would take the table's deletions for none and the
// member for signed out.
TEST_F(NothingLostFaults, AStoppedDatabaseIsNeitherAMissingTableNorAnEndedSession) {
  Club club;
  backend::BackendClient client(LocalBackend::config());
  bool in = false;
  client.auth().signInWithPassword(club.email, kPassword, [&](auto&&, auto&&) { in = true; });
  ASSERT_TRUE(waitUntil([&] { return in; }, 15000));
  ASSERT_TRUE(client.auth().session());
  auto tombstones = [&] {
    return await([&](backend::BackendCallback cb) {
      client.from(QStringLiteral("sync_tombstones")).select(QStringLiteral("id")).limit(1).get(cb);
    });
  };
  auto user = [&] {
    return await([&](backend::BackendCallback cb) {
      client.request("GET", QStringLiteral("/auth/v1/user"), {}, {}, {}, backend::BackendClient::ErrorShape::Auth, cb);
    });
  };
  ASSERT_EQ(user().status, 200);
  // A gateway that has not looked the table up yet, then the database gone.
  stopProcess(LocalBackend::gatewayPid(), SIGKILL);
  ASSERT_EQ(LocalBackend::script({QStringLiteral("start")}), 0);
  ASSERT_EQ(LocalBackend::script({QStringLiteral("crash")}), 0);
  for (const auto& [what, r] : {std::pair{"table", tombstones()}, std::pair{"session", user()}}) {
    SCOPED_TRACE(what);
    EXPECT_EQ(r.status, 503) << r.body.toStdString();
    ASSERT_TRUE(r.error);
  }
  ASSERT_EQ(LocalBackend::script({QStringLiteral("start")}), 0);
  LocalBackend::reconnect();
  EXPECT_TRUE(client.auth().session());
  // The gateway's connections went with the database; it finds that out
  // before it uses them.
  EXPECT_EQ(tombstones().status, 200);
  EXPECT_EQ(user().status, 200);
}

// A seed given to replay, if any.
std::optional<uint32_t> replayedSeed() {
  const QByteArray env = qgetenv("KX_FAULT_SEED");
  if (env.isEmpty()) return std::nullopt;
  return uint32_t(env.toULongLong());
}

void runFaultSeed(uint32_t seed) {
  std::cout << "[ seed ] " << seed << " (KX_FAULT_SEED=" << seed << " replays it)" << std::endl;
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("KX_FAULT_SEED=" + std::to_string(seed));
  Club club;
  FaultRun run(seed, club);
  run.run(40);
  std::cout << "[ seen ] " << countsText(run.seen).toStdString() << std::endl;
}

// A new seed each run when asked, or the one given to replay.
TEST_F(NothingLostFaults, BrokenAnswersAndStoppedServersLoseNothing) {
  if (!replayedSeed() && qgetenv("KX_FAULT_NEW_SEED") != "1")
    GTEST_SKIP() << "KX_FAULT_NEW_SEED=1 draws a new seed, KX_FAULT_SEED=<n> replays one";
  runFaultSeed(replayedSeed().value_or(std::random_device{}()));
}

// Seeds that once found a fault run every time (not while one is replayed).
class NothingLostFaultSeeds : public NothingLostFaults, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(NothingLostFaultSeeds, BrokenAnswersAndStoppedServersLoseNothing) {
  if (replayedSeed()) GTEST_SKIP() << "KX_FAULT_SEED replays its seed alone";
  runFaultSeed(GetParam());
}

// 3180025707: PostgreSQL stopped at once right after it confirmed a push,
// on a cluster that did not wait for its commits; the others stop it two or
// three times among many broken answers and killed gateways.
INSTANTIATE_TEST_SUITE_P(Standing, NothingLostFaultSeeds,
                         ::testing::Values(3180025707u, 1655822166u, 267405782u, 3449362192u));

}  // namespace
