// The evaluation screens over a club of 2,000 players and 50,000 games, of
// which 20,000 belong to one pyramid of 210: the season leaderboard showing
// a year and switching years, the trophies tab's awards and their memo, and
// a player's profile.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/db/tables/games.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/award_rules.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/repositories/award_games.h"
#include "core/repositories/season_games.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "features/evaluation/player_detail_screen.h"
#include "features/evaluation/season_leaderboard_screen.h"
#include "shared/ladder/trophies_view.h"
#include "support/event_loop.h"
#include "support/profile_window.h"
#include "support/scratch_temp.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// The data set the benchmarks here share. Members are destroyed in reverse order, so the
// directory, declared first, is removed after the container and the store that keep files in it.
struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QString pyramid;

  // Pads to four digits, so pid(7) is "p0007" and pid(2000) is "p2000", and sorting the ids as
  // text gives the numeric order.
  static QString pid(int i) { return QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')); }

  Club() {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    // The database, session and stored controllers are replaced before anything is requested from
    // the container, so what it hands out works on the temporary directory.
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    auto& db = c->databaseProvider();
    // A fixed start instead of the current time, so the games fall into the same years on every
    // run.
    const Timestamp start = Timestamp::fromFields({2023, 1, 1, 10, 0, 0, 0, 0}, false);
    QStringList ladder, rest;
    // One transaction for all players spares a commit per row; the games below are written the
    // same way.
    db.transaction([&] {
      for (int i = 1; i <= 2000; ++i) {
        db::PlayersCompanion p;
        p.id = pid(i);
        p.organizationId = kOrg;
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i);
        p.createdAt = start;
        p.updatedAt = start;
        db.insert(p);
        (i <= 210 ? ladder : rest) << pid(i);
      }
    });
    auto& tr = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
    CreateTournamentOptions o;
    // The fixed seed makes both draws repeatable. The options hold only a pointer to the
    // generator, so it has to outlive both createAndDraw calls.
    RandomSource rng(1);
    o.random = &rng;
    pyramid = tr.createAndDraw(QStringLiteral("Große Pyramide"), kOrg, ladder, start, 0, o);
    const QString other = tr.createAndDraw(QStringLiteral("Vereinsliga"), kOrg, rest, start, 0, o);
    std::vector<std::pair<QString, Cell>> cells;
    // Puts player i on position i, so the places in the pyramid follow from the ids and not from
    // the draw.
    for (int i = 1; i <= 210; ++i) {
      const auto [row, slot] = PyramidLogic::rowSlotOfPosition(i);
      cells.push_back({pid(i), Cell{row, slot}});
    }
    tr.assignPositions(pyramid, cells);
    // Three years of games: 20,000 in the pyramid, 30,000 among the others.
    db.transaction([&] {
      for (int i = 0; i < 50000; ++i) {
        const bool here = i < 20000;
        // Players 1 to 210 meet only each other, and so do players 211 to 2000, so no game mixes
        // members of the two tournaments.
        const int n = here ? 210 : 1790, base = here ? 1 : 211;
        // Two different strides vary the opponents without a random source. Game 1 pairs player 8
        // with 19; game 20000, the first outside the pyramid, pairs 591 with 666.
        const int a = base + (i * 7) % n, b0 = base + (i * 13 + 5) % n;
        // Keeps a player from facing themselves: an equal number moves on by one and wraps from
        // the last player of the group to the first.
        const int b = a == b0 ? base + (b0 - base + 1) % n : b0;
        db::GamesCompanion g;
        g.id = QStringLiteral("g%1").arg(i);
        g.organizationId = kOrg;
        g.tournamentId = here ? pyramid : other;
        // Games lie 3,700 seconds apart, and the count starts again at game 25,000, so games 0 and
        // 25,000 share a time. The last step, 24,999, is about 1,070 days after the start, late in
        // 2025. The pyramid's 20,000 games end after about 856 days and so reach all three years
        // too.
        const Timestamp at = start.addSeconds(int64_t(i % 25000) * 3700);
        g.playedAt = at;
        g.challengerId = pid(a);
        g.opponentId = pid(b);
        // The challenger wins each game with 13 against 0 to 12, which agrees with the winner
        // stored below.
        g.scoreChallenger = int64_t(13);
        g.scoreOpponent = int64_t(i % 13);
        g.winnerId = pid(a);
        // Before and after are equal, so no game records a move and the history does not
        // contradict the assigned positions.
        g.posChallengerBefore = int64_t(5);
        g.posChallengerAfter = int64_t(5);
        g.posOpponentBefore = int64_t(3);
        g.posOpponentAfter = int64_t(3);
        g.createdAt = at;
        g.updatedAt = at;
        db.insert(g);
      }
    });
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("member");
    u.email = QStringLiteral("member@example.org");
    u.role = 0;
    // The signed-in member is one of the 210 players in the pyramid.
    u.playerId = pid(150);
    u.organizationId = kOrg;
    session->setUser(u);
    kx::test::drainEvents(20);
  }
};

// Built on the first call and kept for the whole run. The benchmarks call it ahead of their loops,
// so filling the database is not timed, but a write made by one of them stays visible to those
// that follow.
Club& club() {
  static Club cl;
  return cl;
}

// A write between two showings, untimed: one the screens do not show, or a
// corrected result of the pyramid's first game. The next screen catches up
// on the row written.
enum class Write { note, result };
void writeBetween(benchmark::State& state, Club& cl, Write what = Write::note) {
  state.PauseTiming();
  // The note is already NULL, so that statement writes the row without changing a value. The
  // result variant steps the loser's score from 0 up to 12 and back to 0, always below 13, so the
  // stored winner stays right.
  cl.c->databaseProvider().execute(
      what == Write::note
          ? QStringLiteral("UPDATE games SET notes = NULL WHERE id = 'g0'")
          : QStringLiteral("UPDATE games SET score_opponent = (score_opponent + 1) % 13 WHERE id = 'g0'"));
  // Handles events the write may have queued while the timer is still paused, so they are not
  // charged to the next showing.
  kx::test::drainEvents(5);
  state.ResumeTiming();
}

// Times a whole life of the screen: construction, loading, painting and destruction. The profile
// window is declared first and therefore outlives the screen.
void showLeaderboard(Club& cl) {
  const bench::ProfileWindow profiled;
  evaluation::SeasonLeaderboardScreen s(*cl.c);
  s.resize(1100, 720);
  s.show();
  // Keeps the event loop running until rows are there; grabbing earlier could paint the screen
  // without its data. The grab then forces a real rendering.
  kx::test::waitUntil([&] { return !s.rows().empty(); }, 20000);
  benchmark::DoNotOptimize(s.grab());
}

// Shown again and again on unchanged data (after the first, from what the last one read).
void BM_LeaderboardShowsAYear(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) showLeaderboard(cl);
}
BENCHMARK(BM_LeaderboardShowsAYear)->Iterations(3)->Unit(benchmark::kMillisecond);

// Each time after a write.
void BM_LeaderboardShowsAYearAfterAWrite(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    writeBetween(state, cl);
    showLeaderboard(cl);
  }
}
BENCHMARK(BM_LeaderboardShowsAYearAfterAWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LeaderboardShowsAYearAfterAResult(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    writeBetween(state, cl, Write::result);
    showLeaderboard(cl);
  }
}
BENCHMARK(BM_LeaderboardShowsAYearAfterAResult)->Iterations(3)->Unit(benchmark::kMillisecond);

// The read behind the leaderboard alone: every game of the club summed per player and year.
void BM_SeasonTotalsRead(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) benchmark::DoNotOptimize(seasonTotals(cl.c->databaseProvider()));
}
BENCHMARK(BM_SeasonTotalsRead)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LeaderboardSwitchesYears(benchmark::State& state) {
  auto& cl = club();
  // Built and loaded outside the loop, so only the change of year and the repaint are timed.
  evaluation::SeasonLeaderboardScreen s(*cl.c);
  s.resize(1100, 720);
  s.show();
  kx::test::waitUntil([&] { return !s.rows().empty(); }, 20000);
  const auto years = s.years();
  size_t i = 0;
  for (auto _ : state) {
    // Counting up first makes the opening turn leave entry 0. With three entries the six turns
    // choose 1, 2, 0, 1, 2, 0.
    s.chooseYear(years[++i % years.size()]);
    benchmark::DoNotOptimize(s.grab());
  }
}
BENCHMARK(BM_LeaderboardSwitchesYears)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_TrophiesAwards(benchmark::State& state) {
  auto& cl = club();
  auto& tp = providers::tournamentProviders(*cl.c);
  // The inputs are read once before the loop, which leaves the database out of the figure.
  const auto participants = tp.tournamentsRepositoryProvider().getParticipants(cl.pyramid);
  const auto stats = tp.rankingRepositoryProvider().statsForTournament(cl.pyramid);
  const auto games = tp.gamesRepositoryProvider().getForTournament(cl.pyramid);
  for (auto _ : state) {
    // The first computes, the rebuilds after it hit the memo.
    auto awards = computeAwards(participants, stats, games, Language::en, true);
    benchmark::DoNotOptimize(awards);
  }
}
BENCHMARK(BM_TrophiesAwards)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_TrophiesAwardsUncached(benchmark::State& state) {
  auto& cl = club();
  auto& tp = providers::tournamentProviders(*cl.c);
  const auto participants = tp.tournamentsRepositoryProvider().getParticipants(cl.pyramid);
  const auto stats = tp.rankingRepositoryProvider().statsForTournament(cl.pyramid);
  const auto games = tp.gamesRepositoryProvider().getForTournament(cl.pyramid);
  // Every turn pays for the full computation, so this is the figure to hold against the mean of
  // BM_TrophiesAwards.
  for (auto _ : state) benchmark::DoNotOptimize(computeAwardsUncached(participants, stats, games, Language::de, true));
}
BENCHMARK(BM_TrophiesAwardsUncached)->Iterations(4)->Unit(benchmark::kMillisecond);

// The two reads of the pyramid's 20,000 games behind the player detail: the
// games as the award rules read them, and the standings.
void BM_AwardGamesRead(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) benchmark::DoNotOptimize(awardGamesForTournament(cl.c->databaseProvider(), cl.pyramid));
}
BENCHMARK(BM_AwardGamesRead)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StandingsRead(benchmark::State& state) {
  auto& cl = club();
  auto& ranking = providers::tournamentProviders(*cl.c).rankingRepositoryProvider();
  for (auto _ : state) benchmark::DoNotOptimize(ranking.statsForTournament(cl.pyramid));
}
BENCHMARK(BM_StandingsRead)->Iterations(5)->Unit(benchmark::kMillisecond);

void showPlayerDetail(Club& cl, int i) {
  const bench::ProfileWindow profiled;
  // 37 and 210 share no factor, so all 210 pyramid players come up before one repeats: p0001,
  // p0038, p0075 and so on.
  evaluation::PlayerDetailScreen s(*cl.c, cl.pyramid, Club::pid(1 + (i * 37) % 210));
  s.resize(1100, 720);
  s.show();
  // The number of texts serves as the sign that the data has arrived. If the screen shows more
  // texts before loading, this limit must be checked again, or the wait ends too early.
  kx::test::waitUntil([&] { return s.texts().size() > 8; }, 20000);
  benchmark::DoNotOptimize(s.grab());
}

// A different player of the pyramid each time, on unchanged data.
void BM_PlayerDetail(benchmark::State& state) {
  auto& cl = club();
  // Each of the three detail benchmarks counts from 0 and so shows the same three players, which
  // keeps their times comparable.
  int i = 0;
  for (auto _ : state) showPlayerDetail(cl, i++);
}
BENCHMARK(BM_PlayerDetail)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same after a write each time.
void BM_PlayerDetailAfterAWrite(benchmark::State& state) {
  auto& cl = club();
  int i = 0;
  for (auto _ : state) {
    writeBetween(state, cl);
    showPlayerDetail(cl, i++);
  }
}
BENCHMARK(BM_PlayerDetailAfterAWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PlayerDetailAfterAResult(benchmark::State& state) {
  auto& cl = club();
  int i = 0;
  for (auto _ : state) {
    writeBetween(state, cl, Write::result);
    showPlayerDetail(cl, i++);
  }
}
BENCHMARK(BM_PlayerDetailAfterAResult)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must happen before QApplication is constructed, because it picks the platform plugin then.
  // Offscreen lets the run work without a display; a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
