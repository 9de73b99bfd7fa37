// Export and restore of a club with 2,000 players, 300 tournaments and 50,000
// games, in rows per second, next to the typed layer's raw insert rate.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/backup/org_backup_service.h"
#include "core/db/app_database.h"
#include "core/db/tables/games.h"

using namespace kx;
using namespace kx::db;

namespace {
const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");
const QString kTs = QStringLiteral("2024-03-01T10:00:00.000Z");

// Players and tournaments go in before the games that name them by id. One transaction spans all
// 52,300 inserts, so SQLite commits once and not per row.
void fillClub(AppDatabase& db) {
  db.transaction([&] {
    for (int i = 0; i < 2000; ++i)
      db.execute(QStringLiteral(
                     "INSERT INTO players (id, first_name, last_name, created_at, updated_at) VALUES (?, ?, ?, ?, ?)"),
                 {QStringLiteral("p%1").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("L%1").arg(i), kTs, kTs});
    for (int i = 0; i < 300; ++i)
      db.execute(
          QStringLiteral(
              "INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) VALUES (?, ?, ?, 0, ?, ?)"),
          {QStringLiteral("t%1").arg(i), QStringLiteral("T%1").arg(i), kTs, kTs, kTs});
    // Neighbouring numbers pair up, so no one plays themselves: game 1999 lands in t199 with p1999
    // against p0, the modulo wrapping 2000 back to 0. The challenger wins every game.
    for (int i = 0; i < 50000; ++i)
      db.execute(
          QStringLiteral(
              "INSERT INTO games (id, tournament_id, played_at, challenger_id, opponent_id, score_challenger, "
              "score_opponent, winner_id, pos_challenger_before, pos_opponent_before, pos_challenger_after, "
              "pos_opponent_after, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 13, 7, ?, 5, 2, 2, 5, ?, ?)"),
          {QStringLiteral("g%1").arg(i), QStringLiteral("t%1").arg(i % 300), kTs, QStringLiteral("p%1").arg(i % 2000),
           QStringLiteral("p%1").arg((i + 1) % 2000), QStringLiteral("p%1").arg(i % 2000), kTs, kTs});
  });
}

// `dir` must stay declared before `db`: the database takes its path from it, and members are
// destroyed in reverse, so the database goes before its directory is removed.
struct Club {
  QTemporaryDir dir;
  AppDatabase db{AppDatabase::localOnly(dir.path())};
  Json doc;
  int64_t rows = 0;
  Club() {
    db.open();
    fillClub(db);
    doc = OrgBackupService(db).exportOrg(kOrg);
    // Counted from the exported document, so the rates rest on what the export really wrote and
    // not on the number of inserts.
    for (const auto& [k, v] : doc["tables"].items()) rows += int64_t(v.size());
  }
};
// Built on the first call and shared from then on; each benchmark calls it ahead of its loop,
// which keeps filling and the first export out of the timings.
Club& club() {
  static Club c;
  return c;
}

void BM_Export(benchmark::State& state) {
  Club& c = club();
  for (auto _ : state) benchmark::DoNotOptimize(OrgBackupService(c.db).exportOrg(kOrg));
  // The invariant rate multiplies by the iterations before dividing by the time: three runs count
  // as 3 * rows.
  state.counters["rows/s"] = benchmark::Counter(double(c.rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RestoreIntoEmpty(benchmark::State& state) {
  Club& c = club();
  for (auto _ : state) {
    // Every iteration needs a fresh database, as the import is measured into an empty one;
    // creating and opening it stays off the clock.
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    auto db = std::make_unique<AppDatabase>(AppDatabase::localOnly(dir->path()));
    db->open();
    state.ResumeTiming();
    OrgBackupService(*db).importOrg(c.doc, RestoringUser{QStringLiteral("me"), 3});
    state.PauseTiming();
    // The database is let go before the directory that holds its files.
    db.reset();
    dir.reset();
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(double(c.rows), benchmark::Counter::kIsIterationInvariantRate);
}

// The typed layer's raw insert of the same games, for comparison.
void BM_TypedInsertGames(benchmark::State& state) {
  Club& c = club();
  const auto games = c.db.selectRows<Game>();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    auto db = std::make_unique<AppDatabase>(AppDatabase::Options{dir->filePath("x.sqlite"), false, false, false});
    db->open();
    state.ResumeTiming();
    // One transaction for all games, so the commit is paid once per iteration.
    db->transaction([&] {
      for (const Game& g : games) db->insertRow(g);
    });
    state.PauseTiming();
    db.reset();
    dir.reset();
    state.ResumeTiming();
  }
  // Only games are inserted here, hence their own count and not `c.rows`.
  state.counters["rows/s"] = benchmark::Counter(double(games.size()), benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

BENCHMARK(BM_TypedInsertGames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreIntoEmpty)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
