// The tournament edit screen with big tournaments: opening and switching the
// tabs of a 256-team Swiss tournament and of a 300-player pyramid (target
// < 100 ms each), the entry fee sheet of 256 teams (< 100 ms) and one tick on
// it (< 50 ms), and duplicating the 256-team tournament (< 1 s).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "features/tournaments/create_form.h"
#include "features/tournaments/entry_fee_screen.h"
#include "features/tournaments/tournament_creation.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

using namespace kx;

namespace {

// Read when first used: the store's constant may not be set up yet while statics start.
QString kOrgId() { return db::AppDatabase::kDefaultOrganizationId; }

// The data behind all benchmarks here: 800 players, one tournament of 256 teams of three and one
// pyramid of 300. Both tournaments draw on the same players, so the pyramid's 300 are also in the
// first 100 teams.
struct Club : bench::BenchClub {
  QStringList players;
  QString swiss;
  QString pyramid;

  Club() {
    auto& database = db();
    const Timestamp now = Clock::instance().nowUtc();
    players = addPlayers({.count = 800, .inClub = false, .at = now});
    const db::User u =
        bench::clubUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin@club.test"));
    database.insertRow(u);
    signIn(u);
    CreateForm f;
    f.name = QStringLiteral("Großturnier");
    f.type = 4;
    f.variant = 0;
    f.system = 1;
    f.teamSize = 3;
    // BM_EntryFeeSheet256Teams opens this same tournament, with its fee of 10.
    f.entryFee = QStringLiteral("10");
    for (int t = 0; t < 256; ++t) {
      TeamEntry team;
      // Team 255 takes players 765 to 767, so 768 of the 800 are used. With fewer players mid()
      // would quietly return short or empty teams.
      team.playerIds = players.mid(t * 3, 3);
      f.addTeam(team);
    }
    CreationRequest r;
    r.name = f.name;
    r.organizationId = kOrgId();
    // Read after the teams were added, since nothing else here selects players. The options and
    // the metadata below also depend on the finished form.
    r.playerIds = f.selectedPlayerIds;
    r.startDate = Clock::instance().nowLocal();
    r.type = 4;
    r.options = f.createOptions(QStringLiteral("admin"));
    r.metadata = f.registrationMetadata();
    // Has to follow the assignment of r.options, which would overwrite it. Status 6 is also what
    // the save benchmark in bench/tournament_screens_bench.cpp uses when there is no draw.
    r.options.draw = false;
    r.status = 6;
    swiss = runCreation(*c, r).id;
    pyramid = tournamentProviders(*c).tournamentsRepositoryProvider().createAndDraw(
        QStringLiteral("Pyramide"), kOrgId(), players.mid(0, 300), now, 0);
    // Handles events left from the set-up, so they do not fall into the first measured iteration.
    test::drainEvents();
  }
};

// Built on the first call, which the benchmarks make before their timing loop. The object is not
// deleted, so its destructor does not run after main, when the application is gone.
Club& club() {
  static Club* c = new Club;
  return *c;
}

// Reads the row afresh on each call, so a screen starts from what is stored now. The result is
// dereferenced unchecked: the id must exist.
db::Tournament rowOf(const QString& id) { return *club().c->databaseProvider().byId<db::Tournament>(id); }

// Measures two things per iteration. The reported time runs from reading the row until the new
// screen has handled its events; the tab switches are timed separately and end up in a counter.
// The screen's destruction belongs to neither.
void openAndSwitch(benchmark::State& state, const QString& id) {
  auto& k = club();
  double switchMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TournamentEditScreen screen(*k.c, rowOf(id));
    screen.resize(1100, 720);
    screen.show();
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    QElapsedTimer s;
    s.start();
    for (int i = 1; i < screen.tabBar()->count(); ++i) {
      screen.tabBar()->setCurrentIndex(i);
      QApplication::processEvents();
    }
    // Averages over the switches made: with five tabs, 40 ms in total give 10 ms each. std::max
    // keeps the divisor at 1 if there are fewer than two tabs.
    switchMs += s.nsecsElapsed() / 1e6 / std::max(1, screen.tabBar()->count() - 1);
  }
  state.counters["tab_switch_ms"] = switchMs / double(state.iterations());
}

void BM_EditScreenSwiss256Teams(benchmark::State& state) { openAndSwitch(state, club().swiss); }
BENCHMARK(BM_EditScreenSwiss256Teams)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_EditScreenPyramid300(benchmark::State& state) { openAndSwitch(state, club().pyramid); }
BENCHMARK(BM_EditScreenPyramid300)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_EntryFeeSheet256Teams(benchmark::State& state) {
  auto& k = club();
  double tickMs = 0, idleMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    EntryFeeScreen sheet(*k.c, rowOf(k.swiss));
    sheet.resize(480, 720);
    sheet.show();
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    QElapsedTimer s;
    s.start();
    auto* box = sheet.boxes().at(0).second;
    // The earlier state is remembered because a tick may be left over from the previous iteration.
    // A box that was off must lead to a summary starting with "1 ", one that was on to "0 ", so no
    // other team may be ticked.
    const bool was = box->isChecked();
    box->click();  // the write and what the sheet shows of it
    if (box->isChecked() == was ||
        !sheet.summary()->text().startsWith(was ? QStringLiteral("0 ") : QStringLiteral("1 ")))
      state.SkipWithError("the tick did not show");
    // Both counters read the same running timer, so idle_ms contains tick_ms plus the events
    // handled after it.
    tickMs += s.nsecsElapsed() / 1e6;
    test::drainEvents();  // the stream's re-read, outside the tick
    idleMs += s.nsecsElapsed() / 1e6;
  }
  state.counters["tick_ms"] = tickMs / double(state.iterations());
  // From the click until the event loop has nothing left to do (target < 100).
  state.counters["idle_ms"] = idleMs / double(state.iterations());
}
BENCHMARK(BM_EntryFeeSheet256Teams)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Duplicate256Teams(benchmark::State& state) {
  auto& k = club();
  // Fetched before the loop, so the time is that of the duplication alone. The source stays the
  // same, while each iteration asks for a further copy of it.
  auto& repo = tournamentProviders(*k.c).tournamentsRepositoryProvider();
  for (auto _ : state)
    benchmark::DoNotOptimize(repo.duplicateTournament(k.swiss, QStringLiteral("admin"), QStringLiteral(" (Kopie)")));
}
// Registered last, so in the usual order the screens above are measured before the copies exist.
BENCHMARK(BM_Duplicate256Teams)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed); }
