// The tournament setup screens with a club of 2,000 players and 300
// tournaments: the tournaments tab from construction to its list on screen
// (target < 100 ms) and one scroll step, a keystroke in the participant
// picker and a filter chip (target < 50 ms each), and saving a formée Swiss
// tournament of 256 teams with 768 registration drafts (target < 1 s).
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/tournaments_repository.h"
#include "core/settings/app_theme.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/tournaments/participant_picker.h"
#include "features/tournaments/tournament_create_screen.h"
#include "features/tournaments/tournament_creation.h"
#include "features/tournaments/tournaments_tab.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/search_field.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

using namespace kx;

namespace {

// The organisation's id is read when used: a copy made at start-up may be
// taken before the database's own constant is set.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// The club the screens show: players, 300 drawn tournaments and a signed-in administrator.
// BM_SaveFormeeSwiss256Teams adds tournaments to it, so it is registered after the benchmarks that
// count rows.
struct Club : bench::BenchClub {
  QStringList players;

  Club() {
    const Timestamp now = Clock::instance().nowUtc();
    players = addPlayers({.at = now});
    auto& repo = tournamentProviders(*c).tournamentsRepositoryProvider();
    // Each tournament takes the next eight players. 1,992 is 249 times 8, so t = 248 starts at
    // 1,984 and t = 249 at 0 again, and no slice runs past the end of the 2,000. Start dates go
    // back one day per step.
    for (int t = 0; t < 300; ++t)
      repo.createAndDraw(QStringLiteral("Turnier %1").arg(t), kOrg, players.mid((t * 8) % 1992, 8),
                         now.addSeconds(-t * 86400), 0);
    const auto u = bench::clubUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin@club.test"));
    db().insertRow(u);
    signIn(u);
  }
};

Club& club() {
  static Club* c = new Club;
  return *c;
}

// Times the tab from its constructor until the list is filled and its events are handled. The
// scroll step has its own timer and goes into a counter.
void BM_TournamentsTabShows(benchmark::State& state) {
  auto& k = club();
  double scrollMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TournamentsTab tab(*k.c);
    tab.resize(1100, 720);
    tab.show();
    // The rows arrive through the event loop, so it has to run here. 300 tournaments alone do not
    // satisfy the condition; the model must hold at least one row more. The wait gives up after
    // five seconds.
    test::waitUntil([&] { return tab.model()->rowCount() > 300; }, 5000);
    QApplication::processEvents();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    QElapsedTimer s;
    s.start();
    tab.list()->verticalScrollBar()->setValue(tab.list()->verticalScrollBar()->value() + 600);
    // repaint() paints at once, where update() would leave the painting to a later event and
    // outside the measured time.
    tab.list()->viewport()->repaint();
    scrollMs += s.nsecsElapsed() / 1e6;
  }
  state.counters["scroll_step_ms"] = scrollMs / double(state.iterations());
}
BENCHMARK(BM_TournamentsTabShows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PickerKeystrokeAndFilter(benchmark::State& state) {
  auto& k = club();
  // One screen serves all iterations, so building it and loading the players is not part of the
  // keystroke's time.
  TournamentCreateScreen screen(*k.c);
  screen.resize(1100, 720);
  screen.show();
  screen.showTab(3);
  // Waits for the complete, unfiltered list. Typing earlier would filter a list that is still
  // short and give too good a time.
  test::waitUntil([&] { return screen.playerList()->pickerModel()->rowCount() == 2000; }, 5000);
  test::drainEvents();
  int i = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // The letter changes each time, from a to t over the 20 iterations, so the filter works on
    // different texts. The remainder keeps it within a to z for longer runs.
    QTest::keyClick(screen.searchField()->edit(), char('a' + i % 26));  // one keystroke filters the list
    screen.playerList()->viewport()->repaint();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    ++i;
    // Clearing happens after the time was taken, so each keystroke starts from an empty field.
    screen.searchField()->clearAction()->trigger();
  }
}
BENCHMARK(BM_PickerKeystrokeAndFilter)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SelectAllFilterChip(benchmark::State& state) {
  auto& k = club();
  TournamentCreateScreen screen(*k.c);
  screen.resize(1100, 720);
  screen.show();
  screen.showTab(3);
  // Lets the players' stream deliver before the loop reads its value.
  test::drainEvents();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // valueOr({}) stands in for a stream without a value yet; selectAll would then get an empty
    // list and the time would mean little.
    screen.form().selectAll(masterDataProviders(*k.c).playersStreamProvider()->value().valueOr({}));
    screen.refresh();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    // Undone outside the measured time, so that each iteration selects everyone from nothing.
    screen.form().deselectAll();
  }
}
BENCHMARK(BM_SelectAllFilterChip)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SaveFormeeSwiss256Teams(benchmark::State& state) {
  auto& k = club();
  int run = 0;
  for (auto _ : state) {
    // Filling the form is left out of the measurement, which covers runCreation alone.
    state.PauseTiming();
    CreateForm f;
    f.name = QStringLiteral("Großturnier %1").arg(run++);
    f.type = 4;
    f.variant = 0;
    f.system = 1;
    f.teamSize = 3;
    for (int t = 0; t < 256; ++t) {
      TeamEntry team;
      team.playerIds = k.players.mid(t * 3, 3);
      f.addTeam(team);
    }
    // Gives each of the 256 times 3 selected players a draft, 768 in all. It has to come after the
    // teams, which bring in the players, and before registrationMetadata(), which is called on the
    // form for the request.
    for (const QString& id : f.selectedPlayerIds) f.draftFor(id).registeredBy = QStringLiteral("Kasse");
    CreationRequest r;
    r.name = f.name;
    r.organizationId = kOrg;
    r.playerIds = f.selectedPlayerIds;
    r.startDate = Clock::instance().nowLocal();
    r.type = 4;
    r.options = f.createOptions(QStringLiteral("admin"));
    r.metadata = f.registrationMetadata();
    // Status and reveal follow the form's own choice about the draw: 1 and revealed with a draw, 6
    // and not revealed without.
    r.status = r.options.draw ? 1 : 6;
    r.reveal = r.options.draw;
    state.ResumeTiming();
    const auto out = runCreation(*k.c, r);
    benchmark::DoNotOptimize(out.id);
  }
}
// Each iteration saves another tournament into the shared club, under a new number in its name.
BENCHMARK(BM_SaveFormeeSwiss256Teams)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed); }
