// The guides' tools: the Swiss rulebook entry from construction to its
// page on screen (target < 100 ms), one text size step on it, and one
// capture of a 1100 × 720 view at twice its size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include "core/guides/rulebooks.h"
#include "core/settings/preference_store.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/screenshot_service.h"
#include "support/bench_main.h"

using namespace kx;

namespace {

// Measures the rulebook reader from construction to its painted page, and a capture of that page.
// The opening benchmark sets its own time for each pass and sums construction and text size step
// separately, to give them as averaged counters; the capture benchmark leaves timing to the
// library. The directory is a function-local static, made when the callback in main first asks for
// it to place the shared preference store, and removed with the statics at exit.
QTemporaryDir& dir() {
  static QTemporaryDir d;
  return d;
}

void BM_SwissRulebookOpens(benchmark::State& state) {
  double stepMs = 0, buildMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    guides::RulebookReaderScreen reader(kRulebooks()[0]);
    const double built = t.nsecsElapsed() / 1e6;
    buildMs += built;
    reader.resize(1100, 720);
    reader.show();
    QApplication::processEvents();
    // repaint() paints at once instead of queueing an update, so the painting falls inside the
    // measured time.
    reader.repaint();
    // The pass's official time ends here; the text size step below shows up only in its counter.
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    QElapsedTimer s;
    s.start();
    reader.bumpFont(0.1);
    QApplication::processEvents();
    reader.repaint();
    stepMs += s.nsecsElapsed() / 1e6;
    // The step is taken back, so that the next pass's reader starts from the same size even if
    // bumpFont keeps it.
    reader.bumpFont(-0.1);
  }
  state.counters["font_step_ms"] = stepMs / double(state.iterations());
  state.counters["construct_ms"] = buildMs / double(state.iterations());
}
BENCHMARK(BM_SwissRulebookOpens)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CaptureRootView(benchmark::State& state) {
  guides::RulebookReaderScreen view(kRulebooks()[0]);
  view.resize(1100, 720);
  view.show();
  QApplication::processEvents();
  guides::ScreenshotService::setBoundary(&view);
  for (auto _ : state) benchmark::DoNotOptimize(guides::ScreenshotService::capturePng());
  // The boundary was set to the address of a local widget, so it is cleared before that widget is
  // destroyed.
  guides::ScreenshotService::setBoundary(nullptr);
}
BENCHMARK(BM_CaptureRootView)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kx::bench::runBenchmarks(argc, argv, kx::bench::Look::themed, [] {
    PreferenceStore::setShared(std::make_shared<PreferenceStore>(dir().filePath(QStringLiteral("prefs.json"))));
  });
}
