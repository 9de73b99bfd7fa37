// The tournament systems' PDFs and the Swiss simulator's button. Prints each;
// targets: every PDF under 1 s, the simulator's two runs of 64 teams over 15
// rounds under 200 ms (they run in the button's handler, shown result included).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

#include "core/guides/tournament_systems_pdf.h"
#include "core/pdf/pdf_frame.h"
#include "core/settings/app_theme.h"
#include "core/turnier/swiss_simulator.h"
#include "features/guides/simulator_screen.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "support/bench_main.h"

namespace {

using namespace kx;

// Times PDF building and Swiss simulation by hand: each pass starts its own timer and prints its
// milliseconds beside a target, so one slow pass stays visible next to the library's mean. The two
// PDF benchmarks share one helper and differ only in the systems they hand it. The simulation is
// measured once as the bare engine and once through the screen's button, where showing the result
// is part of the time. Targets are only printed; missing one stops nothing.
void pdf(benchmark::State& state, const std::vector<const TournamentSystemInfo*>& systems, const char* what) {
  // Called ahead of the loop, so that any work it does on first use is not charged to the first
  // pass.
  PdfFrame::theme();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const PdfDocument doc = buildTournamentSystemsPdf(systems, QStringLiteral("Turniersysteme für Boule / Pétanque"));
    // The elapsed time is read before printf writes and before doc is destroyed, so the printed
    // figure holds neither; the library's own time for the pass holds both.
    std::printf("%-34s %3d pages %8.1f ms  (target < 1000 ms)\n", what, doc.pageCount, t.nsecsElapsed() / 1e6);
  }
}

void BM_AllSystemsPdf(benchmark::State& state) { pdf(state, allTournamentSystems(), "turniersysteme.pdf"); }
BENCHMARK(BM_AllSystemsPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OneSystemPdf(benchmark::State& state) {
  pdf(state, {tournamentSystemById(QStringLiteral("schweizer"))}, "turniersystem_schweizer.pdf");
}
BENCHMARK(BM_OneSystemPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

SimRules rules(int pattern) {
  SimRules r;
  r.rounds = 15;
  r.pairingPattern = pattern;
  r.tieBreakOrder = {3, 4, 5, 0, 1, 2, 6};
  return r;
}

void BM_SimulatorEngine64x15(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    SwissSimulator sim(42, 64);
    // The time covers the simulator's construction, both runs and their comparison. The two rule
    // sets differ in nothing but the pairing pattern, 0 against 1.
    const SimComparison cmp(sim.run(rules(0)), sim.run(rules(1)));
    benchmark::DoNotOptimize(cmp.changedPlaces());
    std::printf("engine: two runs of 64 teams x 15 rounds %8.1f ms  (target < 200 ms)\n", t.nsecsElapsed() / 1e6);
  }
}
BENCHMARK(BM_SimulatorEngine64x15)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SimulateButton64x15(benchmark::State& state) {
  guides::SwissSimulatorScreen screen;
  screen.resize(1100, 720);
  screen.show();
  auto* teams = screen.findChild<QWidget*>(QStringLiteral("TeamsStepper"));
  auto* rounds = screen.findChild<QWidget*>(QStringLiteral("RoundsStepper"));
  // The 64 teams in the printed line fit a stepper that starts at 4 and adds one per press (4 +
  // 60), the 15 rounds one that starts at 3 (3 + 12). If the screen's starting values change,
  // these counts have to change with them.
  for (int i = 0; i < 60; ++i) teams->findChild<QAbstractButton*>(QStringLiteral("PlusButton"))->click();
  for (int i = 0; i < 12; ++i) rounds->findChild<QAbstractButton*>(QStringLiteral("PlusButton"))->click();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // click() runs the connected handler before it returns, so the time read next includes it.
    screen.simulateButton()->click();
    std::printf("'Simulieren' with 64 teams x 15 rounds, result shown %8.1f ms  (target < 200 ms)\n",
                t.nsecsElapsed() / 1e6);
    // The event loop would delete the replaced result between presses.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_SimulateButton64x15)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed); }
