// A ladder of 300 players with 20,000 stored games: recordGame with seat
// moves, history and notices (and three watched lists re-run after it), the
// ranking aggregate; and the group draw of a 64-player championship.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/db/tables/games.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/util/clock.h"
#include "core/util/uuid.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::db;

namespace {

// A filled database in a folder of its own. `dir` is declared before `db`, so the database is
// destroyed first and its folder is removed after it; swapping the two would pull the files away
// under an open database.
struct Ladder {
  QTemporaryDir dir;
  std::unique_ptr<AppDatabase> db;
  QString tournament;
  QStringList ids;

  // The games are inserted as plain rows, not through recordGame, so filling the ladder moves no
  // seats.
  explicit Ladder(int players, int games) {
    db = std::make_unique<AppDatabase>(AppDatabase::localOnly(dir.path()));
    db->open();
    const Timestamp now = Clock::instance().nowUtc();
    db->transaction([&] {
      for (int i = 0; i < players; ++i) {
        PlayersCompanion c;
        // Padded to four digits, so that the ids sort as text in the order of their numbers: 7
        // becomes "p0007".
        c.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        c.firstName = QStringLiteral("F%1").arg(i);
        c.lastName = QStringLiteral("L");
        c.createdAt = now;
        c.updatedAt = now;
        db->insert(c);
        ids << c.id.value;
      }
    });
    TournamentsRepository repo(*db);
    // Needs the players stored and `ids` filled, so it follows the first transaction; the games
    // below need the tournament's id.
    tournament = repo.createAndDraw(QStringLiteral("Ladder"), AppDatabase::kDefaultOrganizationId, ids, now, 0);
    // A fixed seed gives the same opponents and scores on every run, which keeps runs comparable.
    RandomSource rng(3);
    db->transaction([&] {
      for (int i = 0; i < games; ++i) {
        GamesCompanion g;
        // Ids lie one millisecond apart and playing times one second apart, both rising with i.
        // With 20,000 games the first was played 20,000 seconds before `now`, the last one second
        // before it.
        g.id = uuidV7(now.millis() - games + i);
        g.organizationId = AppDatabase::kDefaultOrganizationId;
        g.tournamentId = tournament;
        g.playedAt = now.addSeconds(-games + i);
        const QString a = ids[int(rng.nextInt(players))];
        QString b = ids[int(rng.nextInt(players))];
        // Nobody plays themselves: a player drawn twice meets the next in the list, and the last
        // wraps to the first, (299 + 1) % 300 = 0. This takes at least two players.
        if (b == a) b = ids[(ids.indexOf(a) + 1) % players];
        g.challengerId = a;
        g.opponentId = b;
        g.scoreChallenger = int64_t(13);
        // The bound is exclusive, as in the index draws above, so the loser has 0 to 12 and the
        // challenger's 13 always wins.
        g.scoreOpponent = rng.nextInt(13);
        g.winnerId = a;
        g.posChallengerBefore = int64_t(1);
        g.posOpponentBefore = int64_t(1);
        g.posChallengerAfter = int64_t(1);
        g.posOpponentAfter = int64_t(1);
        g.createdAt = now;
        g.updatedAt = now;
        db->insert(g);
      }
    });
  }
};

// The watches are read once before the loop, so the timed part covers recording a game and the
// re-run that follows, not their first read.
void BM_RecordGameWithWatches(benchmark::State& state) {
  Ladder l(300, 20000);
  GamesRepository games(*l.db);
  TournamentsRepository repo(*l.db);
  RankingRepository ranking(*l.db);
  auto w1 = games.watchForTournament(l.tournament);
  auto w2 = repo.watchParticipants(l.tournament);
  auto w3 = ranking.watchStatsForTournament(l.tournament);
  w1->current();
  w2->current();
  w3->current();
  for (auto _ : state) {
    // Row 2 slot 1 challenges row 1 and wins: a swap every time.
    const auto seats = l.db->selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ? AND current_row <= 2"),
                                                          {l.tournament}, QStringLiteral("current_position"));
    // Taken before the game is recorded; a count taken afterwards could already include the
    // re-run, and the wait would then look for one more.
    const int before = w3->runCount();
    games.recordGame({l.tournament, seats[1].playerId, seats[0].playerId, 13, 5, Clock::instance().nowUtc()});
    test::waitUntil([&] { return w3->runCount() > before && w1->runCount() > 0; });
  }
}
BENCHMARK(BM_RecordGameWithWatches)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same challenge with no watch open, so the gap to the benchmark above shows what the watched
// lists add. The seats are read again in each round because the last game swapped them, and that
// query is part of the measured time.
void BM_RecordGameOnly(benchmark::State& state) {
  Ladder l(300, 20000);
  GamesRepository games(*l.db);
  for (auto _ : state) {
    const auto seats = l.db->selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ? AND current_row <= 2"),
                                                          {l.tournament}, QStringLiteral("current_position"));
    games.recordGame({l.tournament, seats[1].playerId, seats[0].playerId, 13, 5, Clock::instance().nowUtc()});
  }
}
BENCHMARK(BM_RecordGameOnly)->Iterations(20)->Unit(benchmark::kMillisecond);

// The three lists the ladder screen watches, each read alone.
void BM_GamesForTournament(benchmark::State& state) {
  // Building the ladder happens before the state loop and is not timed.
  Ladder l(300, 20000);
  GamesRepository games(*l.db);
  for (auto _ : state) benchmark::DoNotOptimize(games.getForTournament(l.tournament));
}
BENCHMARK(BM_GamesForTournament)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Participants(benchmark::State& state) {
  Ladder l(300, 20000);
  TournamentsRepository repo(*l.db);
  for (auto _ : state) benchmark::DoNotOptimize(repo.getParticipants(l.tournament));
}
BENCHMARK(BM_Participants)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_StatsForTournament(benchmark::State& state) {
  Ladder l(300, 20000);
  RankingRepository ranking(*l.db);
  for (auto _ : state) benchmark::DoNotOptimize(ranking.statsForTournament(l.tournament));
}
BENCHMARK(BM_StatsForTournament)->Iterations(20)->Unit(benchmark::kMillisecond);

// Only the 64 players are needed, so the ladder holds no games. Every iteration stores a further
// tournament beside the ladder's own, so the database grows a little during the run.
void BM_Championship64Draw(benchmark::State& state) {
  Ladder l(64, 0);
  TournamentsRepository repo(*l.db);
  for (auto _ : state)
    repo.createAndDraw(QStringLiteral("C"), AppDatabase::kDefaultOrganizationId, l.ids, Clock::instance().nowUtc(), 1);
}
BENCHMARK(BM_Championship64Draw)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// A core application is enough, since nothing here shows a widget.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
