// The club challenge screens opened as a member opens them, on a real window
// system (Xvfb with a window manager, started here unless QT_QPA_PLATFORM
// names another platform), in a big club beside a small one: the big one of
// 6,000 players with 100 weekly challenges, 187 members taking part in each
// (18,700 scores and attempts), topped up to 100 artifacts and 1,000
// trophies; the small one of 50 players and 10 challenges. Each opening
// starts with nothing read: the screen is made in the shown main window and
// timed until its first rows stand painted on screen (`first_ms`, the first
// opening in the process, with the fonts, styles and pictures not yet
// cached; then the mean of the later ones; the players are loaded, as the
// account button keeps them). After the first opening, the processor time of
// the 600 ms that follow, in which the entrance motions play (`entrance_cpu_ms`).
//
// A first opening is what a member sees once after each start, so each screen
// is best measured in a process of its own:
//   for s in List TrophyBoard SeasonStandings; do for r in 1 2 3; do
//     build/bench_challenge_openings_bench --benchmark_filter="$s/big" ; done; done
// Goal: `first_ms` under 300 ms on the big club.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <ctime>
#include <map>

#include "core/db/tables/players.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "features/club_challenges/season_standings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "support/bench_club.h"
#include "support/challenge_club.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"
#include "support/x11_session.h"

using namespace kx;
using namespace kx::clubchallenges;

namespace {

const Timestamp kSeasonStart = Timestamp::utc(1704067200LL * 1000000);  // 1 Jan 2024
constexpr int kBigWeeks = 100;
// Longer than every entrance motion of these screens (at most 420 ms).
constexpr int kEntranceWindowMs = 600;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs the event loop until it has been idle for 100 ms, or for a second at
// most (a screen may keep a timer running).
void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QElapsedTimer idle, total;
  idle.start();
  total.start();
  while (idle.elapsed() < 100 && total.elapsed() < 1000) {
    if (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) idle.restart();
    else QThread::msleep(1);
  }
}

// Runs the event loop for `ms`.
void runFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) test::pumpEvents(test::pumpSlice(ms - t.elapsed()));
}

struct Club {
  bench::BenchClub b{{.directSync = true}};
  test::ChallengeClub built;
  QWidget window;
  // Held as the account button in the app bar holds them.
  providers::StreamPtr<std::vector<db::Player>> players;

  explicit Club(bool big) {
    auto& repo = providers::clubChallengeProviders(*b.c).clubChallengesRepositoryProvider();
    RandomSource rng(11);
    const int members = big ? 187 : 50;
    built = test::buildChallengeClub(b.db(), repo, rng, bench::clubId(), kSeasonStart, members, big ? 40 : 2,
                                     big ? kBigWeeks : 10, 1);
    if (big) {
      b.addPlayers({.count = 6000 - members});
      test::fillClubToSize(b.db(), built.members, 100, 1000);
    }
    // The members made by the club's builder belong to it as the others do.
    b.db().execute(QStringLiteral("UPDATE players SET organization_id = ?1 WHERE organization_id IS NULL"),
                   {bench::clubId()});
    b.signIn(bench::clubUser(QStringLiteral("u1"), QStringLiteral("admin"), QStringLiteral("admin@club.test"),
                             built.members[0]));
    players = providers::masterDataProviders(*b.c).playersStreamProvider();
    test::waitUntil([&] { return players->value().isData(); }, 60000);
    window.resize(1280, 800);
    window.show();
    test::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000);
    settle();
  }
};

Club& club(bool big) {
  static std::map<bool, Club*> clubs;  // never destroyed: they would outlive the application
  auto& c = clubs[big];
  if (!c) c = new Club(big);
  return *c;
}

// Opens S in the window until `shown` holds and the window stands painted;
// the screen and its lists go after each opening, as when a member leaves it.
template <class S>
void open(benchmark::State& state, const std::function<S*(providers::ProviderContainer&, QWidget*)>& make,
          const std::function<bool(S&)>& shown) {
  auto& cl = club(state.range(0) != 0);
  static bool first = true;  // the first opening of any screen in the process
  const bool measuresFirst = std::exchange(first, false);
  double firstMs = -1, later = 0, entranceCpu = -1;
  int n = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto* s = make(*cl.b.c, &cl.window);
    s->resize(cl.window.size());
    s->show();
    test::waitUntil([&] { return shown(*s); }, 60000);
    cl.window.repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    state.PauseTiming();
    if (firstMs < 0) {
      firstMs = ms;
      const double cpu = cpuMs();
      runFor(kEntranceWindowMs);
      entranceCpu = cpuMs() - cpu;
    } else {
      later += ms;
      ++n;
    }
    delete s;
    settle();
    state.ResumeTiming();
  }
  if (measuresFirst) state.counters["first_ms"] = firstMs;
  else state.counters["first_here_ms"] = firstMs;  // after another screen's first opening
  state.counters["later_ms"] = n ? later / n : 0;
  state.counters["entrance_cpu_ms"] = entranceCpu;
}

void BM_List(benchmark::State& state) {
  open<ClubChallengesScreen>(
      state, [](auto& c, QWidget* w) { return new ClubChallengesScreen(c, nullptr, w); },
      [](ClubChallengesScreen& s) { return !s.cards().empty(); });
}
BENCHMARK(BM_List)->ArgName("big")->Arg(1)->Arg(0)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TrophyBoard(benchmark::State& state) {
  open<TrophyBoardScreen>(
      state, [](auto& c, QWidget* w) { return new TrophyBoardScreen(c, w); },
      [](TrophyBoardScreen& s) {
        // With the members' showcases as they first stand, read.
        if (s.tiles().empty()) return false;
        const auto showcases = s.findChildren<BadgeShowcase*>();
        return !showcases.empty() &&
               std::all_of(showcases.begin(), showcases.end(), [](BadgeShowcase* b) { return b->ready(); });
      });
}
BENCHMARK(BM_TrophyBoard)->ArgName("big")->Arg(1)->Arg(0)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SeasonStandings(benchmark::State& state) {
  open<ChallengeSeasonStandingsScreen>(
      state, [](auto& c, QWidget* w) { return new ChallengeSeasonStandingsScreen(c, w); },
      [](ChallengeSeasonStandingsScreen& s) { return !s.standings().empty(); });
}
BENCHMARK(BM_SeasonStandings)
    ->ArgName("big")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What the list reads of the scores, alone.
void BM_ListSummaryRead(benchmark::State& state) {
  auto& cl = club(state.range(0) != 0);
  auto& repo = providers::clubChallengeProviders(*cl.b.c).clubChallengesRepositoryProvider();
  int places = 0;
  for (auto _ : state) {
    const auto summary = repo.readListSummary(bench::clubId(), cl.built.members[0]);
    places = int(summary.mine.size());
  }
  state.counters["places"] = places;
}
BENCHMARK(BM_ListSummaryRead)->ArgName("big")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<testing::X11Session> x11;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    x11 = std::make_unique<testing::X11Session>();
    qputenv("DISPLAY", x11->display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // In the last week of the big club's season, so its last challenge is open.
  Clock::setInstance(
      std::make_shared<FixedClock>(kSeasonStart.addSeconds(int64_t(kBigWeeks - 1) * 7 * 86400 + 3 * 86400)));
  {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return 0;
}
