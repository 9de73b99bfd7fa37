// The tournament editor opened on a finished 128-team knock-out of
// triplettes, in a big club (6,000 players, 40 finished knock-outs of 64 and
// 128 teams) beside a small one (50 players, one finished 16-team
// knock-out), wired as the application is: from the screen's construction
// until it stands laid out on its first tab (the time), until the event loop
// is idle (idle_ms, an animation's run included), and the slowest first
// showing of another tab until idle (slowest_tab_ms). Goal: under 300 ms on
// the big club.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QThread>
#include <cstdio>
#include <map>

#include "core/db/tables/tournaments.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"
#include "features/tournaments/create_form.h"
#include "features/tournaments/tournament_creation.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"
#include "wiring/application_wiring.h"

using namespace kx;

namespace {

void drain() {
  while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
  }
}

struct Club {
  bench::BenchClub b;
  QString opened;

  // A knock-out of `teams` teams of `size`, drawn, played to its end and finished.
  QString finishedKnockout(const QStringList& players, int teams, int size, int n) {
    CreateForm f;
    f.name = QStringLiteral("Pokal %1").arg(n);
    f.type = 4;
    f.variant = 0;
    f.system = db::TournamentSystem::knockout;
    f.teamSize = size;
    // Distinct players in one tournament: the teams take consecutive runs.
    const int from = int((n * 131) % std::max<qsizetype>(1, players.size() - teams * size + 1));
    for (int t = 0; t < teams; ++t) {
      TeamEntry team;
      team.playerIds = players.mid(from + t * size, size);
      f.addTeam(team);
    }
    CreationRequest r;
    r.name = f.name;
    r.organizationId = bench::clubId();
    r.playerIds = f.selectedPlayerIds;
    r.startDate = Clock::instance().nowLocal();
    r.type = 4;
    r.options = f.createOptions(QStringLiteral("admin"));
    r.metadata = f.registrationMetadata();
    r.options.draw = true;
    r.status = db::TournamentStatus::running;
    const QString id = runCreation(*b.c, r).id;
    auto& turnier = providers::turnierProviders(*b.c).turnierRepositoryProvider();
    for (int64_t round = 1;; ++round) {
      turnier.fillRoundRandomResults(id, round);
      const auto next = turnier.generateNextRound(id);
      if (!next) break;
      round = *next - 1;
    }
    providers::tournamentProviders(*b.c).tournamentsRepositoryProvider().setStatus(id, db::TournamentStatus::finished);
    return id;
  }

  explicit Club(bool big) {
    const QStringList ids = b.addPlayers({.count = big ? 6000 : 50});
    b.signIn(bench::clubUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin@club.test")));
    if (big)
      for (int n = 0; n < 39; ++n) finishedKnockout(ids, n % 2 ? 128 : 64, 1, n);
    opened = finishedKnockout(big ? ids : ids.mid(0, 48), big ? 128 : 16, 3, 99);
    test::drainEvents();
  }
};

Club& club(bool big) {
  static std::map<bool, Club*> clubs;  // never destroyed: they would outlive the application
  auto& c = clubs[big];
  if (!c) c = new Club(big);
  return *c;
}

void BM_EditorOnFinishedKnockout(benchmark::State& state) {
  Club& cl = club(state.range(0) != 0);
  const db::Tournament row = *cl.b.db().byId<db::Tournament>(cl.opened);
  double idleMs = 0, tabMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    {
      TournamentEditScreen screen(*cl.b.c, row);
      screen.resize(1280, 800);
      screen.show();
      QApplication::processEvents();
      state.SetIterationTime(t.nsecsElapsed() / 1e9);
      drain();
      idleMs += t.nsecsElapsed() / 1e6;
      // Each other tab's first showing until the event loop is idle, the slowest counted.
      double slowest = 0;
      for (int i = 1; i < screen.tabBar()->count(); ++i) {
        QElapsedTimer s;
        s.start();
        screen.tabBar()->setCurrentIndex(i);
        drain();
        slowest = std::max(slowest, s.nsecsElapsed() / 1e6);
      }
      tabMs += slowest;
    }
    drain();
  }
  state.counters["idle_ms"] = idleMs / double(state.iterations());
  state.counters["slowest_tab_ms"] = tabMs / double(state.iterations());
  state.SetLabel(state.range(0) ? "big" : "small");
}
BENCHMARK(BM_EditorOnFinishedKnockout)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Wired as the application is, so that the registrations tab is the real desk.
int main(int argc, char** argv) {
  return bench::runBenchmarks(argc, argv, bench::Look::themed, [] { wiring::wireApplication(); });
}
