// The club challenge screens in a club of 300 members in 20 groups with a
// season of 52 weekly challenges (15,600 scores): the list, a challenge's page,
// the season standings and the trophy board each opened (built and laid out
// from the loaded lists), and a recorded attempt until the open list and page
// have re-read and rebuilt; last, the trophy board of the club topped up to
// 100 artifacts and 1,000 trophies opened as a member opens it, its lists
// not yet read (goal: below 300 ms until its first rows are painted with the
// members' showcases). Offscreen and after the other screens, this misses
// what a first opening costs on a window system: that is measured in
// challenge_openings_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QTemporaryDir>

#include "core/providers/auth_session.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/provider_container.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "features/club_challenges/season_standings_screen.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "support/challenge_club.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"
#include "support/stored_controllers.h"

using namespace kx;
using namespace kx::clubchallenges;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  std::shared_ptr<FixedClock> clock;
  test::ChallengeClub built;

  Club() {
    const Timestamp seasonStart = Timestamp::utc(1767225600LL * 1000000);  // 1 Jan 2026
    // In the last week, so its challenge is open.
    clock = std::make_shared<FixedClock>(seasonStart.addSeconds(int64_t(51) * 7 * 86400 + 3 * 86400));
    Clock::setInstance(clock);
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c->overrideAuthService(session);
    test::overrideStoredControllers(*c, store);
    auto& repo = providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider();
    RandomSource rng(5);
    built = test::buildChallengeClub(c->databaseProvider(), repo, rng, kOrg, seasonStart, 300, 20, 52, 3);
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("admin");
    u.email = QStringLiteral("admin@club.test");
    u.role = 1;
    u.playerId = built.members[0];
    u.organizationId = kOrg;
    session->setUser(u);
    test::drainEvents(20);
  }
  QString last() const { return built.challenges.back(); }
  // Whether the lists the screens read have arrived (each while watched).
  template <class... P>
  static bool loaded(const P&... lists) {
    return ((lists->value().isData() && lists->value().data.has_value()) && ...);
  }
  providers::ClubChallengeProviders& area() const { return providers::clubChallengeProviders(*c); }
};

Club& club() {
  static Club c;
  return c;
}

// Opened once to load the lists, then each iteration opens it again.
template <class S, class... Args>
void openScreen(benchmark::State& state, const std::function<bool()>& loaded, Args... args) {
  auto& cl = club();
  // Kept open, so the lists stay loaded while the screen is opened again.
  S warm(*cl.c, args...);
  warm.resize(1100, 720);
  warm.show();
  test::waitUntil(loaded, 30000);
  test::drainEvents(20);
  int widgets = 0;
  for (auto _ : state) {
    S s(*cl.c, args...);
    s.resize(1100, 720);
    s.show();
    s.rebuildNow();
    if (auto* l = s.layout()) l->activate();
    widgets = int(s.template findChildren<QWidget*>().size());
  }
  // What was built, so an empty page is never mistaken for a fast one.
  state.counters["widgets"] = widgets;
}

// The lists each screen reads.
bool listLoaded() {
  auto& a = club().area();
  return Club::loaded(a.clubChallengesProvider(), a.clubChallengeScoresProvider(), a.myClubChallengeAttemptsProvider(),
                      providers::masterDataProviders(*club().c).playersStreamProvider());
}
bool detailLoaded() {
  auto& a = club().area();
  return Club::loaded(a.clubChallengesProvider(), a.challengeScoresProvider(club().last()),
                      a.clubChallengeAwardsProvider(),
                      providers::masterDataProviders(*club().c).playersStreamProvider());
}
bool standingsLoaded() {
  auto& a = club().area();
  return Club::loaded(a.clubChallengeSeasonsProvider(), a.clubChallengesProvider(), a.clubChallengeScoresProvider(),
                      providers::masterDataProviders(*club().c).playersStreamProvider());
}
bool trophiesLoaded() {
  auto& a = club().area();
  return Club::loaded(a.clubChallengeTrophiesProvider(), a.clubChallengeAwardsProvider(), a.clubChallengesProvider(),
                      a.clubChallengeArtifactsProvider(),
                      providers::masterDataProviders(*club().c).playersStreamProvider());
}

void BM_List(benchmark::State& state) { openScreen<ClubChallengesScreen>(state, listLoaded); }
BENCHMARK(BM_List)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Detail(benchmark::State& state) { openScreen<ChallengeDetailScreen>(state, detailLoaded, club().last()); }
BENCHMARK(BM_Detail)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SeasonStandings(benchmark::State& state) { openScreen<ChallengeSeasonStandingsScreen>(state, standingsLoaded); }
BENCHMARK(BM_SeasonStandings)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TrophyBoard(benchmark::State& state) { openScreen<TrophyBoardScreen>(state, trophiesLoaded); }
BENCHMARK(BM_TrophyBoard)->Iterations(10)->Unit(benchmark::kMillisecond);

// From the write until the open list and page have rebuilt with it.
void BM_AttemptRedrawsListAndDetail(benchmark::State& state) {
  auto& cl = club();
  auto& repo = providers::clubChallengeProviders(*cl.c).clubChallengesRepositoryProvider();
  ClubChallengesScreen list(*cl.c);
  list.resize(1100, 720);
  list.show();
  ChallengeDetailScreen detail(*cl.c, cl.last());
  detail.resize(1100, 720);
  detail.show();
  test::drainEvents(20);
  auto scores = providers::clubChallengeProviders(*cl.c).clubChallengeScoresProvider();
  // The player's result in the challenge, as the open screens read it.
  auto attemptsOf = [&](const QString& player) -> int64_t {
    const auto& v = scores->value();
    if (v.data)
      for (const auto& sc : *v.data)
        if (sc.challengeId == cl.last() && sc.playerId == player) return sc.attempts;
    return -1;
  };
  int k = 0;
  int64_t write = 0, reread = 0, all = 0;
  for (auto _ : state) {
    cl.clock->advanceSeconds(60);
    RecordAttemptArgs a;
    a.challengeId = cl.last();
    a.organizationId = kOrg;
    a.playerId = cl.built.members[(k++ * 37) % cl.built.members.size()];
    a.recordedBy = a.playerId;
    a.value = 500.0 + k;
    const int64_t before = attemptsOf(a.playerId);
    QElapsedTimer t;
    t.start();
    repo.recordAttempt(a);
    write += t.nsecsElapsed();
    // The watched scores re-read, then both screens rebuild on the loop.
    test::waitUntil([&] { return attemptsOf(a.playerId) > before; }, 10000);
    reread += t.nsecsElapsed();
    test::drainEvents(3);
    all += t.nsecsElapsed();
  }
  // Where the time goes, in ms per attempt: the store's write, until the
  // scores arrived, until both screens have redrawn.
  const double n = double(state.iterations()) * 1e6;
  state.counters["write_ms"] = double(write) / n;
  state.counters["reread_ms"] = double(reread) / n;
  state.counters["redrawn_ms"] = double(all) / n;
}
BENCHMARK(BM_AttemptRedrawsListAndDetail)->Iterations(7)->Unit(benchmark::kMillisecond);

// From the tap until the first rows stand painted, with nothing read before:
// every list the board needs is read as it opens.
void BM_TrophyBoardFirstOpen1000(benchmark::State& state) {
  auto& cl = club();
  static const bool filled = [&] {
    test::fillClubToSize(cl.c->databaseProvider(), cl.built.members, 100, 1000);
    return true;
  }();
  (void)filled;
  QWidget window;
  window.resize(1100, 720);
  window.show();
  int tiles = 0;
  for (auto _ : state) {
    {
      TrophyBoardScreen s(*cl.c, &window);
      s.resize(window.size());
      s.show();
      // With the members' showcases as they first stand, read: the rows a member sees.
      test::waitUntil(
          [&] {
            const auto showcases = s.findChildren<BadgeShowcase*>();
            return !s.tiles().empty() && !showcases.empty() &&
                   std::all_of(showcases.begin(), showcases.end(), [](BadgeShowcase* b) { return b->ready(); });
          },
          30000);
      s.repaint();
      tiles = int(s.tiles().size());
    }
    state.PauseTiming();
    // The lists go with the board, as they go when a member leaves it.
    test::drainEvents(20);
    state.ResumeTiming();
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_TrophyBoardFirstOpen1000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
