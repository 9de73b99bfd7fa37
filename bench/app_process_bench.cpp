// The application as a member starts it: the real program in its own process,
// with a club of 2,000 players and 300 tournaments and a stored session of an
// administrator (role 1), so the gate leads to the role chooser. The backend
// address is a dead loopback port. Measured from just before the process is
// started, and from the tap on "Admin":
//   - drawn: the first paint of the role chooser / the home shell (the
//     program tells these when KX_BENCH_PROBE is set);
//   - the loading screen drawn: the screens' own rules hold it until 600 ms
//     after the launch and then cross-fade 400 ms, so 1 s after the launch
//     is the floor of "at rest"; each run prints how far above that floor
//     it came to rest (goal: the role chooser drawn below 800 ms);
//   - at rest: the moment after which all of the process's threads together
//     use less than kRestCpu of processor time within kRestWindow (read from
//     /proc/<pid>/task/*/schedstat); the moment is found afterwards, so the
//     window only confirms it.
// Offscreen where there is no display and no platform is named; KX_X11_SESSION=1 runs it under Xvfb with openbox.
// KX_APP_BINARY names the program (default: `kugelix_probed` beside this
// benchmark, the application with the probe built in).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/users.h"
#include "core/util/clock.h"
#include "support/scratch_temp.h"
#include "support/start_club.h"
#include "support/x11_session.h"

using namespace kx;

namespace {

constexpr long long kRestWindowUs = 300'000;  // quiet this long
constexpr long long kRestCpuNs = 3'000'000;   // with at most this much processor time (1 %)
constexpr long long kCeilingUs = 30'000'000;  // a run that gets nowhere fails after this

const QString kSupabaseUserId = QStringLiteral("00000000-0000-4000-8000-00000000a001");

long long nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

// Processor time of every thread of the process, in nanoseconds.
long long processCpuNs(qint64 pid) {
  long long sum = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks.filePath(tid + QStringLiteral("/schedstat")));
    if (f.open(QIODevice::ReadOnly)) sum += f.readLine().split(' ').value(0).toLongLong();
  }
  return sum;
}

// The member's home: documents (the database), data (settings, session).
struct Home {
  QString root;
  QString documents() const { return root + QStringLiteral("/Documents"); }
  QString appData() const { return root + QStringLiteral("/.local/share/Kugelix/Kugelix"); }
};

void buildClub(const Home& home) {
  QDir().mkpath(home.documents());
  QDir().mkpath(home.appData());
  db::AppDatabase database(db::AppDatabase::directSync(home.documents()));
  database.open();
  const Timestamp now = Clock::instance().nowUtc();
  const QStringList ids = bench::fillStartClub(database, now);
  db::UsersCompanion u;
  u.id = QStringLiteral("u-admin");
  u.organizationId = db::AppDatabase::kDefaultOrganizationId;
  u.supabaseUserId = kSupabaseUserId;
  u.username = QStringLiteral("admin");
  u.email = QStringLiteral("admin@club.test");
  u.role = int64_t(1);
  u.playerId = ids.front();
  u.createdAt = now;
  u.updatedAt = now;
  database.insert(u);
  database.close();
  // A session that has not expired: the start needs no answer from the backend.
  QFile session(home.appData() + QStringLiteral("/session.json"));
  session.open(QIODevice::WriteOnly);
  session.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  session.write(QStringLiteral("{\"access_token\":\"bench\",\"refresh_token\":\"bench\",\"expires_at\":%1,"
                               "\"user\":{\"id\":\"%2\",\"email\":\"admin@club.test\"}}")
                    .arg(QDateTime::currentSecsSinceEpoch() + 30 * 86400)
                    .arg(kSupabaseUserId)
                    .toUtf8());
}

void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir src(from);
  for (const QFileInfo& fi : src.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString target = to + QLatin1Char('/') + fi.fileName();
    if (fi.isDir()) copyTree(fi.filePath(), target);
    else QFile::copy(fi.filePath(), target);
  }
}

// One run of the program, with what it told and its processor time.
class Run {
 public:
  Run(const QString& program, const Home& home, const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Font caches stay the machine's: a member's start finds them warm.
    if (!env.contains(QStringLiteral("XDG_CACHE_HOME")))
      env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir::homePath() + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("HOME"), home.root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.root + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.root + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("SUPABASE_URL"), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("SUPABASE_PUBLISHABLE_KEY"), QStringLiteral("key"));
    env.insert(QStringLiteral("KX_BENCH_PROBE"), QStringLiteral("1"));
    if (!display.isEmpty()) {
      env.insert(QStringLiteral("DISPLAY"), display);
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && env.value(QStringLiteral("DISPLAY")).isEmpty()) {
      // No display to show on: the toolkit would look for one and give up.
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    proc_.setProcessEnvironment(env);
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.setStandardOutputFile(QProcess::nullDevice());
    proc_.setReadChannel(QProcess::StandardError);
    proc_.setProgram(program);
    start_ = nowMicros();
    proc_.start();
    proc_.waitForStarted(10000);
    pid_ = proc_.processId();
  }
  ~Run() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(10000);
    }
  }

  long long start() const { return start_; }
  bool running() const { return proc_.state() == QProcess::Running; }
  QString log() const { return log_; }

  // When the program told `what name`, or -1 while it has not.
  long long told(const QString& what, const QString& name, long long after = 0) const {
    for (const auto& e : events_)
      if (e.what == what && e.name == name && e.at >= after) return e.at;
    return -1;
  }

  void send(const QByteArray& line) {
    proc_.write(line + '\n');
    proc_.waitForBytesWritten(5000);
  }

  // Polls until `ready()` holds and the process then rests; answers the
  // moment of rest (at or after `from`), or -1 when the ceiling passed.
  long long restAfter(long long from, const std::function<bool()>& ready) {
    std::vector<std::pair<long long, long long>> samples;  // (µs, cumulative ns)
    long long cumulative = 0, last = processCpuNs(pid_);
    size_t candidate = 0;
    bool armed = false;
    while (running() && nowMicros() - start_ < kCeilingUs) {
      proc_.waitForReadyRead(5);
      readEvents();
      const long long t = nowMicros();
      const long long cpu = processCpuNs(pid_);
      cumulative += std::max(0LL, cpu - last);  // a thread that ended takes its time along
      last = cpu;
      samples.emplace_back(t, cumulative);
      if (!armed) {
        if (t < from || !ready()) continue;
        armed = true;
        candidate = samples.size() - 1;
      }
      while (candidate + 1 < samples.size() && cumulative - samples[candidate].second >= kRestCpuNs) ++candidate;
      if (t - samples[candidate].first >= kRestWindowUs) return samples[candidate].first;
    }
    return -1;
  }

 private:
  struct Event {
    long long at;
    QString what, name;
  };
  void readEvents() {
    while (proc_.canReadLine() || proc_.bytesAvailable()) {
      const QByteArray line = proc_.readLine();
      if (line.isEmpty()) break;
      const QList<QByteArray> parts = line.trimmed().split(' ');
      if (parts.size() >= 4 && parts[0] == "kx-probe")
        events_.push_back({parts[1].toLongLong(), QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3])});
      else log_ += QString::fromUtf8(line);
    }
  }

  QProcess proc_;
  qint64 pid_ = 0;
  long long start_ = 0;
  std::vector<Event> events_;
  QString log_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::unique_ptr<testing::X11Session>& x11() {
  static std::unique_ptr<testing::X11Session> s;
  return s;
}

void BM_ProcessStartAndAdminChoice(benchmark::State& state) {
  const QString program = qEnvironmentVariableIsEmpty("KX_APP_BINARY")
                              ? QCoreApplication::applicationDirPath() + QStringLiteral("/kugelix_probed")
                              : qEnvironmentVariable("KX_APP_BINARY");
  if (!QFile::exists(program)) {
    state.SkipWithError("the program is not built");
    return;
  }
  QTemporaryDir scratch;
  const Home club{scratch.filePath(QStringLiteral("club"))};
  buildClub(club);
  const QString display = x11() ? x11()->display() : QString();
  std::vector<double> drawn, rest, adminDrawn, adminRest;
  int n = 0;
  for (auto _ : state) {
    const Home home{scratch.filePath(QStringLiteral("run%1").arg(n++))};
    copyTree(club.root, home.root);
    Run run(program, home, display);
    const QString chooser = QStringLiteral("RoleChooserScreen"), shell = QStringLiteral("HomeShell");
    const long long atRest = run.restAfter(0, [&] { return run.told(QStringLiteral("painted"), chooser) >= 0; });
    if (atRest < 0) {
      state.SkipWithError(qPrintable(QStringLiteral("no role chooser at rest; the program said:\n") + run.log()));
      return;
    }
    const long long t0 = run.start();
    const QString loadingScreen = QStringLiteral("LoadingScreen");
    long long loadingAt = run.told(QStringLiteral("painted"), loadingScreen);
    if (loadingAt < 0) loadingAt = run.told(QStringLiteral("screen"), loadingScreen);
    const double loading = (loadingAt - t0) / 1000.0;
    drawn.push_back((run.told(QStringLiteral("painted"), chooser) - t0) / 1000.0);
    rest.push_back((atRest - t0) / 1000.0);
    run.send("click roleCard1");
    long long clicked = -1;
    const long long homeRest = run.restAfter(atRest, [&] {
      clicked = run.told(QStringLiteral("clicked"), QStringLiteral("roleCard1"));
      return clicked >= 0 && run.told(QStringLiteral("painted"), shell, clicked) >= 0;
    });
    if (homeRest < 0) {
      state.SkipWithError(qPrintable(QStringLiteral("no home shell at rest; the program said:\n") + run.log()));
      return;
    }
    adminDrawn.push_back((run.told(QStringLiteral("painted"), shell, clicked) - clicked) / 1000.0);
    adminRest.push_back((homeRest - clicked) / 1000.0);
    state.SetIterationTime(rest.back() / 1000.0);
    std::fprintf(
        stderr,
        "  run %d: loading screen drawn %.0f ms; role chooser drawn %.0f ms, at rest %.0f ms (%.0f ms above the "
        "1 s of wait and fade from the launch); Admin → home shell drawn %.0f ms, at rest %.0f ms (%.0f ms above "
        "the 400 ms fade)\n",
        n, loading, drawn.back(), rest.back(), rest.back() - 1000, adminDrawn.back(), adminRest.back(),
        adminRest.back() - 400);
  }
  auto put = [&](const char* name, const std::vector<double>& v) {
    state.counters[std::string(name) + "_min"] = *std::min_element(v.begin(), v.end());
    state.counters[std::string(name) + "_median"] = median(v);
  };
  put("chooser_drawn_ms", drawn);
  put("start_rest_ms", rest);
  put("admin_drawn_ms", adminDrawn);
  put("admin_rest_ms", adminRest);
}
BENCHMARK(BM_ProcessStartAndAdminChoice)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("KX_X11_SESSION")) x11() = std::make_unique<testing::X11Session>();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  x11().reset();
  return 0;
}
