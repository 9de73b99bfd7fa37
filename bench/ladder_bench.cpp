// The games tab with a pyramid of 210 players (20 rows) holding 20,000 of the
// database's 50,000 games: first paint of the tab, the pyramid's layout, one
// game saved with both award computations, and a list of 1,000 challenges.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/auth/permissions.h"
#include "core/db/tables/games.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/award_rules.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/challenges/challenges_screen.h"
#include "shared/ladder/celebration.h"
#include "features/games/games_list_screen.h"
#include "shared/ladder/pyramid_view.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"
#include "support/stored_controllers.h"

using namespace kx;

namespace {

// Measures the games tab, the pyramid's layout, saving a game with its awards, and the challenges
// list against one database filled in Club's constructor. The container gets its database, session
// and stored controllers before a provider is taken from it; then the rows are written, and only
// at the end are the user signed in and the tournament selected. The benchmarks share this club.
// The saving one writes games into it and is registered after the two that measure the arrangement
// as it was filled.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

struct Club {
  // Declared first and therefore destroyed last, after the container whose database lies in this
  // directory.
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QString tournament, other;

  // Numbers are padded to three digits, so pid(7) is "p007" and the ids sort as text in the same
  // order as by number.
  QString pid(int i) { return QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')); }

  Club() {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    kx::test::overrideStoredControllers(*c, store);
    auto& db = c->databaseProvider();
    const Timestamp start = Timestamp::fromFields({2025, 1, 1, 10, 0, 0, 0, 0}, false);
    QStringList ids;
    db.transaction([&] {
      for (int i = 1; i <= 210; ++i) {
        db::PlayersCompanion p;
        p.id = pid(i);
        p.organizationId = kOrg;
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i);
        p.createdAt = start;
        p.updatedAt = start;
        db.insert(p);
        ids << pid(i);
      }
    });
    auto& tr = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
    CreateTournamentOptions o;
    RandomSource rng(1);
    // The fixed seed makes both draws the same from run to run. The options hold only a pointer,
    // so rng has to live until the second createAndDraw has returned.
    o.random = &rng;
    tournament = tr.createAndDraw(QStringLiteral("Große Pyramide"), kOrg, ids, start, 0, o);
    other = tr.createAndDraw(QStringLiteral("Vorjahr"), kOrg, ids, start, 0, o);
    std::vector<std::pair<QString, Cell>> cells;
    for (int i = 1; i <= 210; ++i) {
      // Player i is put on position i, whatever the draw gave. Twenty rows hold 1 + 2 + ... + 20 =
      // 210 places, so the pyramid is exactly full. BM_SaveWithAwards relies on this when it picks
      // players by number.
      const auto [row, slot] = PyramidLogic::rowSlotOfPosition(i);
      cells.push_back({pid(i), Cell{row, slot}});
    }
    tr.assignPositions(tournament, cells);
    // 20,000 games here, 30,000 in the other tournament.
    db.transaction([&] {
      for (int i = 0; i < 50000; ++i) {
        const bool here = i < 20000;
        db::GamesCompanion g;
        g.id = QStringLiteral("g%1").arg(i);
        g.organizationId = kOrg;
        g.tournamentId = here ? tournament : other;
        // Games lie ten minutes apart, so 50,000 of them span about 347 days. The first 20,000,
        // those of the measured tournament, cover roughly the first 139 days.
        const Timestamp at = start.addSeconds(int64_t(i) * 600);
        g.playedAt = at;
        const int a = 1 + (i * 7) % 210, b = 1 + (i * 13 + 5) % 210;
        g.challengerId = pid(a);
        // If both picks were the same player, the opponent would become the next number, with 210
        // wrapping round to 1.
        g.opponentId = pid(a == b ? (b % 210) + 1 : b);
        g.scoreChallenger = int64_t(13);
        // The opponent's score runs from 0 to 12, always below the challenger's 13, which agrees
        // with the winner set next.
        g.scoreOpponent = int64_t(i % 13);
        g.winnerId = pid(a);
        // Positions before and after are equal, so these games record no move in the pyramid.
        g.posChallengerBefore = int64_t(a);
        g.posChallengerAfter = int64_t(a);
        g.posOpponentBefore = int64_t(b);
        g.posOpponentAfter = int64_t(b);
        g.createdAt = at;
        g.updatedAt = at;
        db.insert(g);
      }
      for (int i = 0; i < 1000; ++i) {
        db::ChallengesCompanion ch;
        ch.id = QStringLiteral("c%1").arg(i);
        ch.organizationId = kOrg;
        ch.tournamentId = tournament;
        ch.challengerId = pid(1 + i % 210);
        // The opponent is the challenger's next number; the modulo closes the circle, so for i =
        // 209 player 210 challenges player 1.
        ch.opponentId = pid(1 + (i + 1) % 210);
        // The states 0 to 4 take turns, so each is held by 200 of the 1,000 challenges.
        ch.status = int64_t(i % 5);
        ch.createdAt = start.addSeconds(i);
        ch.updatedAt = start.addSeconds(i);
        db.insert(ch);
        db::ChallengeSlotsCompanion s;
        s.id = QStringLiteral("s%1").arg(i);
        s.organizationId = kOrg;
        s.challengeId = QStringLiteral("c%1").arg(i);
        s.proposedAt = start.addSeconds(int64_t(i) * 3600);
        s.createdAt = start;
        s.updatedAt = start;
        db.insert(s);
      }
    });
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("admin");
    u.email = QStringLiteral("admin@example.org");
    u.role = 1;
    u.playerId = pid(150);
    u.organizationId = kOrg;
    // Signing in and selecting come after the rows are written, so whatever they set off finds the
    // complete data; the events are then run before the first benchmark starts.
    session->setUser(u);
    c->selectedTournamentControllerProvider().select(tournament);
    kx::test::drainEvents(20);
  }
};

Club& club() {
  static Club cl;
  return cl;
}

void BM_GamesTabFirstPaint(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    games::GamesListScreen screen(*cl.c);
    screen.resize(1100, 720);
    screen.show();
    // Both halves of the tab must be there, the pyramid and at least one game tile, before the
    // picture is taken.
    kx::test::waitUntil([&] { return screen.pyramid() && !screen.tiles().empty(); }, 10000);
    // grab() renders the whole widget into a pixmap, so painting is part of the time even when no
    // display is attached.
    QPixmap pix = screen.grab();
    benchmark::DoNotOptimize(pix);
  }
}
BENCHMARK(BM_GamesTabFirstPaint)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PyramidLayout(benchmark::State& state) {
  auto& cl = club();
  // The participants are read once outside the loop; a pass times only sorting them into rows and
  // laying these out at a width of 1100.
  const auto ps = providers::tournamentProviders(*cl.c).tournamentsRepositoryProvider().getParticipants(cl.tournament);
  for (auto _ : state) {
    const auto rows = kx::pyramidRows(ps);
    benchmark::DoNotOptimize(kx::layoutPyramid(rows, 1100, 1.0));
  }
}
BENCHMARK(BM_PyramidLayout)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SaveWithAwards(benchmark::State& state) {
  auto& cl = club();
  auto& tp = providers::tournamentProviders(*cl.c);
  // Picks new players for each pass: 200, 199, 198 from row 20 (positions 191 to 210) against 180,
  // 181, 182 from row 19 (172 to 190). From the eleventh pass on, 200 - round would fall to 190
  // and leave row 20, so the iteration count must stay at ten or below.
  int round = 0;
  for (auto _ : state) {
    // Row 20 takes row 19, as the game entry screen does it: the award inputs
    // (kept from the last save while nothing else was written), awards
    // before, record, the game added, awards after.
    const QString a = cl.pid(200 - round), b = cl.pid(180 + round);
    const auto inputs = kx::awardInputsForSave(*cl.c, cl.tournament, false);
    const auto before = kx::awardsOf(*inputs);
    RecordGameArgs args{cl.tournament, a, b, 13, 4, Clock::instance().nowUtc()};
    // Declared outside the try block because the comparison below needs it; it stays empty when
    // the save throws.
    std::vector<Award> after;
    try {
      after = kx::awardsAfterSave(*cl.c, inputs, tp.gamesRepositoryProvider().recordGame(args));
    } catch (const std::exception&) {
    }
    benchmark::DoNotOptimize(kx::newlyWonAwards(before, after, a, b));
    ++round;
  }
}
BENCHMARK(BM_SaveWithAwards)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ThousandChallenges(benchmark::State& state) {
  auto& cl = club();
  // Switched off so that the list is not narrowed to the signed-in player's own challenges.
  cl.c->listFiltersControllerProvider().setChallengesOnlyMine(false);
  for (auto _ : state) {
    challenges::ChallengesScreen screen(*cl.c);
    screen.resize(1100, 720);
    screen.show();
    kx::test::waitUntil([&] { return screen.list() && !screen.list()->tiles().empty(); }, 10000);
    benchmark::DoNotOptimize(screen.grab());
    state.counters["tiles"] = double(screen.list()->tiles().size());
  }
}
BENCHMARK(BM_ThousandChallenges)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is constructed, so the default has to be set before
  // that. A value already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // QApplication has by now removed the arguments it knows from argc and argv; the benchmark
  // library parses what is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
