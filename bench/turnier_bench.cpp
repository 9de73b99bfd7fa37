// Team tournament store: a Swiss tournament of 256 teams over 7 rounds run
// through the store (draw, 128 results with standings after each, next round),
// and a supermêlée draw of 512 players over 40 lanes. Prints, per round, the
// draw and the spread of result entry plus standings, in wall and CPU time,
// and first what one commit costs on this disk (each draw and each result
// needs one), so that waiting on the disk can be told from our own work.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

#include "core/db/tables/players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

using Ms = std::chrono::duration<double, std::milli>;
const QString& kOrg = AppDatabase::kDefaultOrganizationId;  // not a copy: taken at start-up, it may be empty

// Has to run before addPlayers and addTournament, whose rows carry this organization's id.
void seedBase(AppDatabase& db, const Timestamp& now) {
  db.execute(
      QStringLiteral("INSERT OR IGNORE INTO organizations (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
      {kOrg, QStringLiteral("Club"), now.toStorageText(), now.toStorageText()});
}

// All n inserts share one transaction, so seeding waits for one commit instead of n. The ids come
// back in insertion order, p0 to p(n-1), and callers index into the list.
QStringList addPlayers(AppDatabase& db, int n, const Timestamp& now) {
  QStringList ids;
  db.transaction([&] {
    for (int i = 0; i < n; ++i) {
      PlayersCompanion c;
      c.id = QStringLiteral("p%1").arg(i);
      c.organizationId = kOrg;
      c.firstName = QStringLiteral("F%1").arg(i);
      c.lastName = QStringLiteral("L");
      c.createdAt = now;
      c.updatedAt = now;
      db.insert(c);
      ids << c.id.value;
    }
  });
  return ids;
}

// The id is fixed at t1, so a database takes one tournament from here. A venue sets venueId and
// also turns on lane assignment at the draw; without one both fields stay unset.
void addTournament(AppDatabase& db, int64_t system, int64_t variant, std::optional<int64_t> rounds,
                   const Timestamp& now, std::optional<QString> venue = std::nullopt) {
  TournamentsCompanion c;
  c.id = QStringLiteral("t1");
  c.organizationId = kOrg;
  c.name = QStringLiteral("Bench");
  c.startDate = now;
  c.status = int64_t(2);
  c.type = int64_t(4);
  c.tournamentSystem = std::optional<int64_t>(system);
  c.variant = std::optional<int64_t>(variant);
  c.rounds = rounds;
  c.teamSize = std::optional<int64_t>(2);
  if (venue) {
    c.venueId = venue;
    c.assignLanesOnDraw = std::optional<bool>(true);
  }
  c.createdAt = now;
  c.updatedAt = now;
  db.insert(c);
}

struct Spread {
  std::vector<double> ms;
  void add(double v) { ms.push_back(v); }
  double mean() const {
    double s = 0;
    for (double v : ms) s += v;
    return ms.empty() ? 0 : s / double(ms.size());
  }
  // Takes the value at rank q without interpolation, from a sorted copy so that ms keeps its order
  // of entry. The index is cut down to a whole number and held to the last element: 20 samples at
  // 0.5 read index 10, the eleventh smallest, and q = 1 reads the last instead of running past the
  // end.
  double at(double q) const {
    if (ms.empty()) return 0;
    auto v = ms;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
  }
  double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double since(std::chrono::steady_clock::time_point t0) { return Ms(std::chrono::steady_clock::now() - t0).count(); }

// CPU time of this thread, to tell computing from waiting on the disk.
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Setup is inside the timed loop, so the figure the library reports covers seeding as well; the
// printed lines are what separates draws, entries and standings.
void BM_Swiss256(benchmark::State& state) {
  for (auto _ : state) {
    test::TempDb tdb;
    const Timestamp now = Clock::instance().nowUtc();
    seedBase(*tdb, now);
    const auto players = addPlayers(*tdb, 512, now);
    addTournament(*tdb, TournamentSystem::swiss, 0, 7, now);
    TurnierRepository repo(*tdb, std::make_shared<RandomSource>(7));
    std::vector<TeamDraft> drafts;
    // Team i takes players 2i and 2i + 1: team 0 gets p0 and p1, team 255 gets p510 and p511,
    // which uses up all 512.
    for (int i = 0; i < 256; ++i)
      drafts.push_back(TeamDraft{QStringLiteral("T%1").arg(i), {}, {}, {players[2 * i], players[2 * i + 1]}});
    repo.createTurnierTeams(now, kOrg, drafts, QStringLiteral("t1"));
    // What one commit costs on this disk: every draw and every result needs one.
    Spread commits;
    for (int k = 0; k < 20; ++k) {
      const auto q0 = std::chrono::steady_clock::now();
      TournamentsCompanion c;
      // Alternating 0 and 1 makes each update after the first write a value different from the one
      // stored.
      c.roundPhase = std::optional<int64_t>(k % 2);
      tdb->update(c, QStringLiteral("id = ?"), {QStringLiteral("t1")});
      commits.add(since(q0));
    }
    std::printf("one single-row commit: median %.2f ms, max %.2f ms\n", commits.at(0.5), commits.max());
    Spread all, allCpu, draws;
    for (int r = 1; r <= 7; ++r) {
      const auto d0 = std::chrono::steady_clock::now();
      const double dc = cpuMs();
      // The first round has its own call. Each later draw comes after the inner loop below has
      // entered a result for each pairing of the round before.
      if (r == 1) repo.generateFirstRound(QStringLiteral("t1"));
      else repo.generateNextRound(QStringLiteral("t1"));
      const double drawMs = since(d0);
      const double drawCpu = cpuMs() - dc;
      draws.add(drawMs);
      Spread entry, table, both, cpu;
      for (const auto& m : repo.getRoundMatches(QStringLiteral("t1"))) {
        // The list is asked for by tournament, not by round, so other rounds are filtered out
        // here. A match without a second team has no opponent to score against.
        if (m.roundNo != r || !m.teamBId) continue;
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuMs();
        // The first side always wins with 13, and the loser's points follow the count of results
        // so far in the round: the 1st result is 13:0, the 13th is 13:12, the 14th is 13:0 again.
        // No match ends level.
        repo.recordRoundResult(m.id, 13, int64_t(entry.ms.size() % 13));
        const double e = since(t0);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(repo.standings(QStringLiteral("t1")));
        const double s = since(t1);
        cpu.add(cpuMs() - c0);
        allCpu.add(cpuMs() - c0);
        entry.add(e);
        table.add(s);
        // Summed per result, so that p95 and max describe one real entry with its standings;
        // adding the separate maxima could join two different results.
        both.add(e + s);
        all.add(e + s);
      }
      std::printf(
          "round %d: draw %6.1f ms (cpu %5.1f) | %zu results: entry mean %5.2f max %6.2f, standings mean %5.2f "
          "max %6.2f, both mean %5.2f p95 %6.2f max %6.2f ms, cpu mean %5.2f max %6.2f ms\n",
          r, drawMs, drawCpu, entry.ms.size(), entry.mean(), entry.max(), table.mean(), table.max(), both.mean(),
          both.at(0.95), both.max(), cpu.mean(), cpu.max());
    }
    std::printf(
        "all rounds: draw max %.1f ms; result+standings mean %.2f, p99 %.2f, max %.2f ms (cpu max %.2f); "
        "over 50 ms: %zu of %zu\n",
        draws.max(), all.mean(), all.at(0.99), all.max(), allCpu.max(),
        size_t(std::count_if(all.ms.begin(), all.ms.end(), [](double v) { return v > 50; })), all.ms.size());
  }
}
BENCHMARK(BM_Swiss256)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Supermelee512(benchmark::State& state) {
  test::TempDb tdb;
  const Timestamp now = Clock::instance().nowUtc();
  seedBase(*tdb, now);
  const auto players = addPlayers(*tdb, 512, now);
  VenuesCompanion v;
  v.id = QStringLiteral("v1");
  v.organizationId = kOrg;
  v.name = QStringLiteral("Platz");
  v.createdAt = now;
  v.updatedAt = now;
  tdb->insert(v);
  for (int i = 0; i < 40; ++i) {
    VenueLanesCompanion l;
    l.id = QStringLiteral("L%1").arg(i);
    l.organizationId = kOrg;
    l.venueId = QStringLiteral("v1");
    l.label = l.id.value;
    l.sortOrder = int64_t(i);
    l.createdAt = now;
    l.updatedAt = now;
    tdb->insert(l);
  }
  // Passing the venue switches on lane assignment, so the 40 lanes take part in the timed draw.
  addTournament(*tdb, TournamentSystem::swiss, 1, 3, now, QStringLiteral("v1"));
  TurnierRepository repo(*tdb, std::make_shared<RandomSource>(7));
  repo.registerPlayers(kOrg, players, QStringLiteral("t1"));
  for (auto _ : state) {
    // Only the draw is timed. The clearing during the pause undoes it, so the next pass draws from
    // the same registrations.
    repo.generateFirstRound(QStringLiteral("t1"));
    state.PauseTiming();
    repo.clearDraw(QStringLiteral("t1"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Supermelee512)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
