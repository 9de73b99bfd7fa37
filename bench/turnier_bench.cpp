// Team tournament store: a Swiss tournament of 256 teams over 7 rounds run
// through the store (draw, 128 results with standings after each, next round),
// and a supermêlée draw of 512 players over 40 lanes. Prints per-round times.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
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
const QString kOrg = AppDatabase::kDefaultOrganizationId;

void seedBase(AppDatabase& db, const Timestamp& now) {
  db.execute(QStringLiteral("INSERT OR IGNORE INTO organizations (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
             {kOrg, QStringLiteral("Club"), now.toStorageText(), now.toStorageText()});
}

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

void BM_Swiss256(benchmark::State& state) {
  for (auto _ : state) {
    test::TempDb tdb;
    const Timestamp now = Clock::instance().nowUtc();
    seedBase(*tdb, now);
    const auto players = addPlayers(*tdb, 512, now);
    addTournament(*tdb, TournamentSystem::swiss, 0, 7, now);
    TurnierRepository repo(*tdb, std::make_shared<RandomSource>(7));
    std::vector<TeamDraft> drafts;
    for (int i = 0; i < 256; ++i) drafts.push_back(TeamDraft{QStringLiteral("T%1").arg(i), {}, {}, {players[2 * i], players[2 * i + 1]}});
    repo.createTurnierTeams(now, kOrg, drafts, QStringLiteral("t1"));
    double worstResult = 0;
    for (int r = 1; r <= 7; ++r) {
      const auto d0 = std::chrono::steady_clock::now();
      if (r == 1) repo.generateFirstRound(QStringLiteral("t1"));
      else repo.generateNextRound(QStringLiteral("t1"));
      const double drawMs = Ms(std::chrono::steady_clock::now() - d0).count();
      double sum = 0;
      int k = 0;
      for (const auto& m : repo.getRoundMatches(QStringLiteral("t1"))) {
        if (m.roundNo != r || !m.teamBId) continue;
        const auto t0 = std::chrono::steady_clock::now();
        repo.recordRoundResult(m.id, 13, k++ % 13);
        benchmark::DoNotOptimize(repo.standings(QStringLiteral("t1")));
        const double ms = Ms(std::chrono::steady_clock::now() - t0).count();
        sum += ms;
        worstResult = std::max(worstResult, ms);
      }
      std::printf("round %d: draw %.1f ms, %d results, mean result+standings %.2f ms\n", r, drawMs, k, sum / k);
    }
    std::printf("worst result+standings %.2f ms\n", worstResult);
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
  addTournament(*tdb, TournamentSystem::swiss, 1, 3, now, QStringLiteral("v1"));
  TurnierRepository repo(*tdb, std::make_shared<RandomSource>(7));
  repo.registerPlayers(kOrg, players, QStringLiteral("t1"));
  for (auto _ : state) {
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
