// Engine timings for growing fields: Swiss pairing after 6 rounds, full
// standings, a supermêlée draw of 4 × n players and a round-robin schedule.
// Prints the growth per doubling of the field after the usual table.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/turnier/turnier_logic.h"
#include "core/util/random_source.h"

using namespace kx;

namespace {

QStringList makeIds(int n, const char* prefix) {
  QStringList ids;
  ids.reserve(n);
  for (int i = 1; i <= n; ++i) ids << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
  return ids;
}

struct SwissField {
  QStringList ids;
  std::vector<PlayedMatch> played;
  QSet<QString> playedKeys;
  QSet<QString> byeTeams;
  QHash<QString, std::vector<int>> results;
};

std::vector<TeamStats> rankForPairing(const SwissField& f) {
  std::vector<TeamStats> rows = TurnierLogic::standings(f.ids, f.played);
  TurnierLogic::applyBuchholz(rows, f.played);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TeamStats& x, const TeamStats& y) { return TurnierLogic::compareSwiss(x, y) < 0; });
  return rows;
}

// n teams after `rounds` Swiss rounds with random results.
SwissField playSwiss(int n, int rounds) {
  SwissField f;
  f.ids = makeIds(n, "T");
  RandomSource rng(uint32_t(n) * 7919u + 1u);
  for (int r = 1; r <= rounds; ++r) {
    const std::vector<Pairing> round =
        r == 1 ? TurnierLogic::swissRound1(f.ids, rng)
               : TurnierLogic::swissNextRound(true, true, 0, f.playedKeys, rankForPairing(f), f.byeTeams, &rng);
    for (const Pairing& p : round) {
      if (!p.b) {
        f.played.push_back({p.a, std::nullopt, 13, 7, p.a});
        f.byeTeams.insert(p.a);
        f.results[p.a].push_back(1);
        continue;
      }
      const bool aWins = rng.nextBool();
      const int loser = int(rng.nextInt(13));
      f.played.push_back({p.a, *p.b, aWins ? 13 : loser, aWins ? loser : 13, aWins ? p.a : *p.b});
      f.playedKeys.insert(TurnierLogic::pairKey(p.a, *p.b));
      f.results[p.a].push_back(aWins ? 1 : 0);
      f.results[*p.b].push_back(aWins ? 0 : 1);
    }
  }
  return f;
}

void BM_SwissNextRound(benchmark::State& state) {
  const SwissField f = playSwiss(int(state.range(0)), 6);
  for (auto _ : state) {
    // What the store does for the next round: rank with Buchholz, then pair.
    auto round = TurnierLogic::swissNextRound(true, true, 0, f.playedKeys, rankForPairing(f), f.byeTeams);
    benchmark::DoNotOptimize(round);
  }
}

void BM_FullStandings(benchmark::State& state) {
  const SwissField f = playSwiss(int(state.range(0)), 6);
  for (auto _ : state) {
    std::vector<TeamStats> rows = TurnierLogic::standings(f.ids, f.played);
    TurnierLogic::applyBuchholz(rows, f.played);
    TurnierLogic::applyProgressive(rows, f.results);
    // Every tie-break cascade, with and without the Buchholz keys.
    for (int tieBreak = 0; tieBreak <= 3; ++tieBreak) {
      auto sorted = TurnierLogic::sortStandings(rows, f.played, tieBreak % 2 == 0, tieBreak);
      benchmark::DoNotOptimize(sorted);
    }
  }
}

void BM_SupermeleeDraw(benchmark::State& state) {
  const QStringList players = makeIds(int(state.range(0)) * 4, "P");
  // Three earlier rounds give the met pairs and bye players.
  QSet<QString> met, byePlayers;
  RandomSource history(17);
  for (int r = 0; r < 3; ++r) {
    const auto teams = TurnierLogic::supermeleeTeams(players, 2, &history);
    for (size_t i = 0; i + 1 < teams.size(); i += 2)
      for (const QString& x : teams[i])
        for (const QString& y : teams[i + 1]) met.insert(TurnierLogic::pairKey(x, y));
    if (teams.size() % 2 == 1)
      for (const QString& x : teams.back()) byePlayers.insert(x);
  }
  uint32_t seed = 1;
  for (auto _ : state) {
    RandomSource rng(seed++);
    const auto cut = TurnierLogic::supermeleeTeams(players, 2, &rng);
    std::vector<TeamOfPlayers> teams;
    teams.reserve(cut.size());
    for (size_t i = 0; i < cut.size(); ++i) teams.push_back({cut[i], QString::number(i)});
    auto round = TurnierLogic::supermeleePairings(teams, byePlayers, met);
    benchmark::DoNotOptimize(round);
  }
}

void BM_RoundRobinSchedule(benchmark::State& state) {
  const QStringList ids = makeIds(int(state.range(0)), "T");
  uint32_t seed = 1;
  {
    // One untimed schedule first, so the heap already holds the pages the
    // output needs (1,024 teams make 523,776 pairings).
    RandomSource warm(0);
    benchmark::DoNotOptimize(TurnierLogic::roundRobinSchedule(ids, warm));
  }
  for (auto _ : state) {
    RandomSource rng(seed++);
    auto schedule = TurnierLogic::roundRobinSchedule(ids, rng);
    benchmark::DoNotOptimize(schedule);
  }
}

void fields(benchmark::internal::Benchmark* b) {
  for (int n : {64, 128, 256, 512, 1024}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SwissNextRound)->Apply(fields);
BENCHMARK(BM_FullStandings)->Apply(fields);
BENCHMARK(BM_SupermeleeDraw)->Apply(fields);
BENCHMARK(BM_RoundRobinSchedule)->Apply(fields);

// Keeps the console table and remembers the mean time per benchmark and field.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      times[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, std::map<int, double>> times;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
  // Keep freed memory in the process: otherwise the large schedules are timed
  // mostly by the kernel handing out fresh pages again on every iteration.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nGrowth when the field doubles (4.0 = quadratic):\n");
  for (const auto& [name, byField] : reporter.times) {
    std::printf("%-24s", name.c_str());
    const double* previous = nullptr;
    for (const auto& [n, t] : byField) {
      if (previous) std::printf("  %4d: %5.2fx", n, t / *previous);
      previous = &t;
    }
    std::printf("\n");
  }
  std::printf("\nGrowth from 64 to 256 and from 256 to 1024 (16.0 = quadratic):\n");
  for (const auto& [name, byField] : reporter.times) {
    if (!byField.count(64) || !byField.count(256) || !byField.count(1024)) continue;
    std::printf("%-24s  256/64: %6.2fx  1024/256: %6.2fx   (256 teams: %.3f ms)\n", name.c_str(),
                byField.at(256) / byField.at(64), byField.at(1024) / byField.at(256), byField.at(256) / 1000.0);
  }
  benchmark::Shutdown();
  return 0;
}
