// A championship of 64 players with every group match decided and the
// round of 16 drawn: the group stage and a knock-out stage shown, a saved
// result redrawing both open views, and the result sheet recognised on a
// worker thread while the screen keeps repainting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "core/db/tables/players.h"
#include "core/ocr/tesseract_engine.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "features/championship/bracket_view.h"
#include "features/championship/group_stage_view.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

// Members are destroyed in reverse order, so the container is released before the preference
// store, and the temporary directory is removed last, after its users.
struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QString tid;

  Club() {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    // This local hides the namespace db for plain use, but a name before :: is looked up only
    // among namespaces, types and templates, so db::PlayersCompanion below still resolves.
    auto& db = c->databaseProvider();
    QStringList ids;
    db.transaction([&] {
      for (int i = 0; i < 64; ++i) {
        db::PlayersCompanion p;
        // Padded to two digits, so 7 gives "p07" and the ids sort as text in the order they were
        // made.
        const QString id = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
        p.id = id;
        p.organizationId = db::AppDatabase::kDefaultOrganizationId;
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i);
        p.active = true;
        p.createdAt = Timestamp::utc(0);
        p.updatedAt = Timestamp::utc(0);
        db.insert(p);
        ids << id;
      }
    });
    auto& tp = providers::tournamentProviders(*c);
    tid = tp.tournamentsRepositoryProvider().createAndDraw(
        QStringLiteral("Meisterschaft"), db::AppDatabase::kDefaultOrganizationId, ids, Timestamp::utc(0), 1);
    tp.tournamentsRepositoryProvider().setStatus(tid, 2);
    auto& champ = tp.championshipRepositoryProvider();
    // Phase 0 must have its results before the next round is drawn. The later benchmarks need both
    // halves: decided group matches to show, and drawn matches that are still without a winner.
    champ.fillPhaseRandomResults(tid, {0});
    champ.advanceToNextRound(tid);
    test::drainEvents(20);
  }
};

// Built on the first call, which every benchmark makes ahead of its timed loop, so the setup is
// not measured. All benchmarks share the one club and must leave it as they found it.
Club& club() {
  static Club c;
  return c;
}

template <class V>
std::unique_ptr<V> shown(std::unique_ptr<V> v) {
  // Has to be set before show(): the widget then counts as visible and is laid out, but no window
  // appears on the screen.
  v->setAttribute(Qt::WA_DontShowOnScreen);
  v->resize(1100, 720);
  v->show();
  test::drainEvents(20);
  return v;
}

// A new view each time: a rebuild of an unchanged view builds nothing.
void BM_GroupStageShows(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    auto v = shown(std::make_unique<championship::GroupStageView>(*cl.c, cl.tid));
    // repaint() paints at once, whereas update() would only queue the painting, possibly past the
    // end of the measured time.
    v->repaint();
    // The view is torn down with the clock stopped. Left to the end of the scope, its destructor
    // would run after timing resumed and be counted.
    state.PauseTiming();
    v.reset();
    test::drainEvents(5);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GroupStageShows)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_KnockoutStageShows(benchmark::State& state) {
  auto& cl = club();
  // Takes the phase of the last match in the list, so it depends on the drawn round standing
  // behind the group matches. The counter below reports which phase was shown.
  const int64_t phase =
      providers::tournamentProviders(*cl.c).championshipRepositoryProvider().getMatches(cl.tid).back().phase;
  auto v = shown(std::make_unique<championship::BracketView>(*cl.c, cl.tid, std::vector<int64_t>{phase}));
  for (auto _ : state) {
    // One view stays open for all iterations, so the rebuild has to be forced; construction and
    // first showing are left out of the figure.
    v->rebuildNow();
    v->repaint();
  }
  state.counters["phase"] = double(phase);
}
BENCHMARK(BM_KnockoutStageShows)->Iterations(10)->Unit(benchmark::kMillisecond);

// A saved knock-out result until both open views have drawn the new rows.
void BM_SavedResultRedraws(benchmark::State& state) {
  auto& cl = club();
  auto& repo = providers::tournamentProviders(*cl.c).championshipRepositoryProvider();
  auto matches = repo.getMatches(cl.tid);
  // Only phase 0 was filled in the setup, so the first match without a winner comes from the drawn
  // round.
  const auto open = std::find_if(matches.begin(), matches.end(), [](const auto& m) { return !m.winnerId; });
  const QString id = open->id;
  const int64_t phase = open->phase;
  auto groups = shown(std::make_unique<championship::GroupStageView>(*cl.c, cl.tid));
  auto ko = shown(std::make_unique<championship::BracketView>(*cl.c, cl.tid, std::vector<int64_t>{phase}));
  int k = 0;
  for (auto _ : state) {
    // The lower score changes each time, 13:0, 13:1 and so on to 13:9 in ten iterations, so no
    // save repeats the one before.
    repo.recordMatchResult(std::nullopt, id, 13, (k++ % 12));
    // The views learn of the write through the event loop; repainting before this would draw the
    // old rows.
    test::drainEvents(5);
    groups->repaint();
    ko->repaint();
    state.PauseTiming();
    // Opens the match again, so each iteration saves a first result. The redraws this causes are
    // drained here, or they would be counted in the next iteration.
    repo.deleteMatchResult(id);
    test::drainEvents(5);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SavedResultRedraws)->Iterations(10)->Unit(benchmark::kMillisecond);

// Recognising a sheet of 16 pairings on the worker thread; the counter
// tells how many repaints of a live widget happened meanwhile.
void BM_RecogniseSheet(benchmark::State& state) {
  // SkipWithError only marks the run; the function would carry on without the return.
  if (!TesseractOcrEngine::available()) {
    state.SkipWithError("no German Tesseract data");
    return;
  }
  auto& cl = club();
  const QString path = cl.dir.filePath(QStringLiteral("sheet.png"));
  {
    // An A4 page at 300 dots per inch.
    QImage sheet(2480, 3508, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPixelSize(50);
    p.setFont(f);
    p.setPen(Qt::black);
    for (int i = 0; i < 16; ++i) {
      // Eight pairings per column: i = 9 is the second row on the right, x0 = 1330 and y = 520 +
      // 330 = 850.
      const int x0 = i < 8 ? 150 : 1330, y = 520 + (i % 8) * 330;
      // One arg() replaces both %1 marks, so i = 3 gives "Vorname3 Nachname3". The opponents take
      // i + 16, so no name appears twice on the sheet.
      p.drawText(QRect(x0, y, 480, 70), Qt::AlignLeft, QStringLiteral("Vorname%1 Nachname%1").arg(i));
      p.drawText(QRect(x0 + 520, y, 480, 70), Qt::AlignRight, QStringLiteral("Vorname%1 Nachname%1").arg(i + 16));
      p.drawText(QRect(x0 + 330, y + 120, 340, 70), Qt::AlignCenter, QStringLiteral("Ergebnis:"));
      p.drawText(QRect(x0 + 20, y + 120, 130, 70), Qt::AlignCenter, QString::number(13));
      p.drawText(QRect(x0 + 850, y + 120, 130, 70), Qt::AlignCenter, QString::number(i % 13));
    }
    p.end();
    sheet.save(path);
  }
  TesseractOcrEngine engine;
  QWidget live;
  live.setAttribute(Qt::WA_DontShowOnScreen);
  live.resize(400, 300);
  live.show();
  int frames = 0;
  QTimer ticker;
  // With the widget as context the slot runs on its thread, the one that waits below, so a frame
  // is counted only while that thread is free to handle events.
  QObject::connect(&ticker, &QTimer::timeout, &live, [&] {
    live.repaint();
    ++frames;
  });
  size_t lines = 0;
  for (auto _ : state) {
    frames = 0;
    ticker.start(16);
    auto future = engine.recognizeLines(path);
    // Polls while events keep running. Blocking on the future instead would stop the ticker, and
    // the repaint counter would stay at zero.
    test::waitUntil([&] { return future.isFinished(); }, 30000);
    ticker.stop();
    lines = future.result().size();
  }
  // Both counters describe the last iteration only, as frames and lines are set anew in each.
  state.counters["lines"] = double(lines);
  state.counters["repaints"] = double(frames);
}
BENCHMARK(BM_RecogniseSheet)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A platform already chosen in the environment is kept. It must be settled before QApplication
  // is constructed, which is when Qt reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
