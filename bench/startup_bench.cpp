// From start-up to the home shell on screen, with a club of 2,000 players and
// 300 tournaments in the database: the whole time (the gate's 600 ms minimum
// included) and each start-up step's share. A signed-in member (role 4) stands
// in for the authentication service; the backend address is a dead loopback port.
// The home shell is the real one, with its tabs and start chores.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/repositories/tournaments_repository.h"
#include "core/settings/preference_store.h"
#include "core/sync/sync_config.h"
#include "core/util/clock.h"
#include "wiring/home_registration.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"
#include "support/signed_in.h"
#include "support/start_club.h"

using namespace kx;

namespace {

// The club's database, built once and copied for every run.
QString clubTemplate(const QString& folder) {
  auto opts = db::AppDatabase::directSync(folder);
  db::AppDatabase database(opts);
  database.open();
  bench::fillStartClub(database, Clock::instance().nowUtc());
  const QString path = database.options().path;
  database.close();
  return path;
}

void BM_StartupToHomeShell(benchmark::State& state) {
  QTemporaryDir templateDir;
  const QString file = clubTemplate(templateDir.path());
  sync::SyncBuildSettings s;
  s.supabaseUrl = QStringLiteral("http://127.0.0.1:9");
  s.supabasePublishableKey = QStringLiteral("key");
  sync::SyncConfig::setBuildSettingsForTests(s);
  std::vector<std::pair<QString, double>> shares;
  double toHome = 0, toStarted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir run;
    QFile::copy(file, run.filePath(QFileInfo(file).fileName()));
    auto prefs = std::make_shared<PreferenceStore>(run.filePath(QStringLiteral("prefs.json")));
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    auto rt = shell::AppRuntime::start({prefs, run.path(), true, std::make_shared<bench::SignedIn>()});
    toStarted += t.nsecsElapsed() / 1e6;
    test::waitUntil([&] { return rt->app().gate().currentScreen() == shell::GateScreen::homeShell; }, 5000);
    test::drainEvents(2);
    toHome += t.nsecsElapsed() / 1e6;
    if (shares.empty()) shares.assign(rt->stepTimes().begin(), rt->stepTimes().end());
    else
      for (size_t i = 0; i < shares.size() && i < rt->stepTimes().size(); ++i)
        shares[i].second += rt->stepTimes()[i].second;
    state.PauseTiming();
    rt->shutdown();
    rt.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["start_ms"] = toStarted / n;
  state.counters["home_shell_ms"] = toHome / n;
  for (const auto& [name, ms] : shares)
    std::fprintf(stderr, "  %-20s %8.1f ms  (%4.1f %% of start-up)\n", qPrintable(name), ms / n,
                 100.0 * ms / toStarted);
  sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
}
BENCHMARK(BM_StartupToHomeShell)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kx::wiring::registerHomeShell();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
