// Typed layer against raw prepared sqlite3 statements on the same file layout:
// inserting 100,000 players (KX_ROWS to choose) in one transaction and reading
// them back; and how each insert grows from 200,000 to 400,000 rows (linear
// is 2.0 per doubling); and what the integrity check at opening costs on a
// file far bigger than a club's (KX_CHECK_ROWS players, 300,000 by default).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"

using namespace kx;
using namespace kx::db;

namespace {
// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so both cases,
// like an explicit 0, fall back to 100,000.
const int kRows = qEnvironmentVariableIntValue("KX_ROWS") ? qEnvironmentVariableIntValue("KX_ROWS") : 100000;
// One fixed instant for all rows, so typed and raw inserts store the same timestamp and reading
// the clock is no part of the timed work.
const Timestamp kNow = Timestamp::utc(1741370709120000);

PlayersCompanion companion(int i) {
  PlayersCompanion c;
  c.id = QStringLiteral("p%1").arg(i);
  c.firstName = QStringLiteral("First%1").arg(i);
  c.lastName = QStringLiteral("Last%1").arg(i);
  c.email = QStringLiteral("p%1@example.org").arg(i);
  c.playerNumber = int64_t(i);
  c.createdAt = kNow;
  c.updatedAt = kNow;
  return c;
}

// Runs f exactly once and returns wall time in seconds. The steady clock cannot jump when the
// system time is adjusted. Whatever f does counts, including destructors of objects local to it.
double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The baseline: one prepared statement reused for all rows within one transaction. The handle must
// point at a file that already has the players table; columns not named in the statement take
// their schema defaults.
void rawInsert(sqlite3* h, int rows = kRows) {
  // Without an explicit transaction SQLite would commit after every row, and the commits would
  // outweigh the inserts being measured.
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h,
                     "INSERT INTO \"players\" (\"id\", \"first_name\", \"last_name\", \"email\", \"player_number\", "
                     "\"created_at\", \"updated_at\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                     -1, &s, nullptr);
  const QByteArray ts = kNow.toStorageText().toUtf8();
  for (int i = 0; i < rows; ++i) {
    // The strings are built inside the loop because companion(i) builds its own within the timed
    // typed insert as well. Ids start with "r" instead of "p" but keep the same length.
    const QByteArray id = QStringLiteral("r%1").arg(i).toUtf8(), f = QStringLiteral("First%1").arg(i).toUtf8(),
                     l = QStringLiteral("Last%1").arg(i).toUtf8(),
                     e = QStringLiteral("p%1@example.org").arg(i).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, so the byte arrays may go away
    // at the end of each turn.
    sqlite3_bind_text(s, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, l.constData(), int(l.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 4, e.constData(), int(e.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 5, i);
    sqlite3_bind_text(s, 6, ts.constData(), int(ts.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 7, ts.constData(), int(ts.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    // A statement that has been stepped must be reset before it can be bound again for the next
    // row.
    sqlite3_reset(s);
  }
  // An unfinalized statement would keep the caller's sqlite3_close from closing the connection.
  sqlite3_finalize(s);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// Reads by position in SELECT *, so the indexes below depend on the column order of the players
// table: a column inserted before the last one used shifts them. Nine fields of Player are filled,
// the rest keep their defaults.
size_t rawRead(sqlite3* h) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT * FROM players", -1, &s, nullptr);
  std::vector<Player> out;
  while (sqlite3_step(s) == SQLITE_ROW) {
    Player p;
    // SQLite's text pointer lasts only until the next step, so the bytes are copied into a QString
    // at once.
    auto text = [&](int c) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    p.id = text(0);
    p.organizationId = text(1);
    p.firstName = text(2);
    p.lastName = text(3);
    // A NULL leaves the field unset, which keeps it apart from an empty text or a 0.
    if (sqlite3_column_type(s, 5) != SQLITE_NULL) p.email = text(5);
    p.active = sqlite3_column_int64(s, 9) != 0;
    if (sqlite3_column_type(s, 14) != SQLITE_NULL) p.playerNumber = sqlite3_column_int64(s, 14);
    p.createdAt = Timestamp::fromStorageText(text(31));
    p.updatedAt = Timestamp::fromStorageText(text(32));
    out.push_back(std::move(p));
  }
  sqlite3_finalize(s);
  return out.size();
}

void BM_InsertAndRead(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    AppDatabase typed(AppDatabase::localOnly(dir.filePath("typed")));
    typed.open();
    // The transaction lies inside the timed call, so the typed figure includes its commit, just as
    // rawInsert includes COMMIT.
    const double tInsert = seconds([&] {
      typed.transaction([&] {
        for (int i = 0; i < kRows; ++i) typed.insert(companion(i));
      });
    });
    size_t n = 0;
    const double tRead = seconds([&] { n = typed.selectRows<Player>().size(); });

    // Opened and closed once so that AppDatabase creates the schema; the plain handle then writes
    // into the same tables with no typed connection open.
    AppDatabase rawDb(AppDatabase::localOnly(dir.filePath("raw")));
    rawDb.open();
    rawDb.close();
    sqlite3* h = nullptr;
    // The name must match the file AppDatabase creates. sqlite3_open makes a new empty database
    // for an unknown name, and that would have no players table.
    sqlite3_open((dir.filePath("raw") + "/kugelix.sqlite").toUtf8().constData(), &h);
    const double rInsert = seconds([&] { rawInsert(h); });
    size_t m = 0;
    const double rRead = seconds([&] { m = rawRead(h); });
    sqlite3_close(h);

    state.counters["typed_insert_rows_per_s"] = kRows / tInsert;
    state.counters["raw_insert_rows_per_s"] = kRows / rInsert;
    // Both sides insert the same number of rows, so raw time over typed time is typed speed as a
    // share of raw speed: 1 s raw and 2 s typed give 0.50.
    state.counters["insert_ratio"] = rInsert / tInsert;
    state.counters["typed_read_rows_per_s"] = double(n) / tRead;
    state.counters["raw_read_rows_per_s"] = double(m) / rRead;
    state.counters["read_ratio"] = rRead / tRead;
    std::printf(
        "insert: typed %.0f rows/s, raw %.0f rows/s, ratio %.2f; read: typed %.0f rows/s, raw %.0f rows/s, ratio %.2f\n",
        kRows / tInsert, kRows / rInsert, rInsert / tInsert, n / tRead, m / rRead, rRead / tRead);
  }
}
BENCHMARK(BM_InsertAndRead)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both inserts into fresh files at two sizes: the time of the larger over the smaller.
struct InsertTimes {
  double typed = 0, raw = 0;
};

// Does the insert half of BM_InsertAndRead for a given row count. The directory is declared first
// and so removed last, after the database objects using it are gone.
InsertTimes insertTimes(int rows) {
  QTemporaryDir dir;
  AppDatabase typed(AppDatabase::localOnly(dir.filePath("typed")));
  typed.open();
  InsertTimes t;
  t.typed = seconds([&] {
    typed.transaction([&] {
      for (int i = 0; i < rows; ++i) typed.insert(companion(i));
    });
  });
  AppDatabase rawDb(AppDatabase::localOnly(dir.filePath("raw")));
  rawDb.open();
  rawDb.close();
  sqlite3* h = nullptr;
  sqlite3_open((dir.filePath("raw") + "/kugelix.sqlite").toUtf8().constData(), &h);
  t.raw = seconds([&] { rawInsert(h, rows); });
  sqlite3_close(h);
  return t;
}

void BM_InsertGrowth(benchmark::State& state) {
  for (auto _ : state) {
    // Each size starts from fresh files, so the larger run does not inherit rows. For example, 1.5
    // s growing to 3.3 s gives 2.2, slightly worse than linear.
    const InsertTimes small = insertTimes(200000), large = insertTimes(400000);
    state.counters["typed_growth"] = large.typed / small.typed;
    state.counters["raw_growth"] = large.raw / small.raw;
    state.counters["insert_ratio_400k"] = large.raw / large.typed;
    std::printf("200k -> 400k: typed %.2f s -> %.2f s (x%.2f), raw %.2f s -> %.2f s (x%.2f)\n", small.typed,
                large.typed, large.typed / small.typed, small.raw, large.raw, large.raw / small.raw);
  }
}
BENCHMARK(BM_InsertGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

// BENCHMARK registers during static initialisation, so the benchmark defined below main runs as
// well.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

// Opening runs the quick check over every page: its time on a big file, and
// the opening without it (the read-only probe and the schema check alone).
void BM_OpenWithQuickCheck(benchmark::State& state) {
  const int rows =
      qEnvironmentVariableIntValue("KX_CHECK_ROWS") ? qEnvironmentVariableIntValue("KX_CHECK_ROWS") : 300000;
  QTemporaryDir dir;
  {
    // The inner scope destroys this object before the plain handle opens the file, leaving just
    // the schema behind.
    AppDatabase made(AppDatabase::localOnly(dir.path()));
    made.open();
  }
  const QString file = dir.filePath(AppDatabase::kLocalFileName);
  sqlite3* h = nullptr;
  sqlite3_open(file.toUtf8().constData(), &h);
  rawInsert(h, rows);
  // SQLite's printf repeats the character 200 times, which adds about 60 million bytes of notes at
  // 300,000 rows and gives the check more pages to read.
  sqlite3_exec(h, "UPDATE players SET notes = printf('%.200c', 'n')", nullptr, nullptr, nullptr);
  sqlite3_close(h);
  const double mb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
  double open = 0, check = 0;
  for (auto _ : state) {
    // The object dies inside the timed call, so closing the database counts towards the opening
    // time.
    open += seconds([&] {
      AppDatabase d(AppDatabase::localOnly(dir.path()));
      d.open();
    });
    sqlite3* r = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &r, SQLITE_OPEN_READONLY, nullptr);
    // Times the check alone on a separate read-only connection, whose opening is not counted. The
    // argument 1 stops it at the first problem found.
    check += seconds([&] { sqlite3_exec(r, "PRAGMA quick_check(1)", nullptr, nullptr, nullptr); });
    sqlite3_close(r);
  }
  // The sums cover all iterations, so they are divided before reporting: 1.5 s over 3 openings
  // becomes 500 ms.
  const double n = double(state.iterations());
  state.counters["file_mb"] = mb;
  state.counters["open_ms"] = 1000 * open / n;
  state.counters["quick_check_ms"] = 1000 * check / n;
  std::printf("%.1f MB, %d players: open %.0f ms, of it the quick check %.0f ms\n", mb, rows, 1000 * open / n,
              1000 * check / n);
}
BENCHMARK(BM_OpenWithQuickCheck)->Iterations(3)->Unit(benchmark::kMillisecond);
