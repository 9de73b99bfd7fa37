// The helpers tab of a tournament of 256 teams in a club of 2,000 players:
// 80 shifts over two days with 400 sign-ups. The roster built, a switch and a
// sign-up redrawn, a keystroke in the assignment dialog's search over 2,000
// players, and notifying 150 helpers.
#include <QApplication>
#include <QTemporaryDir>

#include "core/db/tables/players.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/helpers/helper_notify.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/provider_container.h"
#include "core/repositories/helper_repository.h"
#include "core/repositories/messages_repository.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/helpers/helper_common.h"
#include "features/helpers/helper_view.h"
#include "l10n/app_localizations.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

// Measures the helper roster, its redraws, the assignment search and the notifying against one
// club that is filled on first use and then shared. The constructor writes players, a tournament
// with teams, shifts and sign-ups, signs in an admin and lets the queued events run. The roster
// benchmarks take their widget from one function that shows it and waits for its shifts. Because
// the data is shared, the sign-up benchmark takes back its own row in each pass, so that later
// passes start from the same state.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
const QString kTournament = QStringLiteral("t-big");

struct Club : bench::BenchClub {
  QStringList players;
  QStringList shifts;

  Club()
      : BenchClub({.directSync = true, .shareStore = true},
                  [](PreferenceStore& s) { s.setBool(QStringLiteral("module_intro.helpers.suppressed"), true); }) {
    // this-> is needed because the local variable takes the name of the inherited function it is
    // initialised from.
    auto& db = this->db();
    const Timestamp now = Clock::instance().nowUtc();
    const auto today = now.toLocal().fields();
    // Shifts are counted from 08:00 on today's local date, so the tournament lies on the current
    // day whenever the benchmark is run.
    const Timestamp start = Timestamp::fromFields({today.year, today.month, today.day, 8, 0, 0, 0, 0}, false);
    players = addPlayers({.at = now});
    // The tournament and its 256 teams share one transaction, so they are committed once and not
    // row by row.
    db.transaction([&] {
      db::TournamentsCompanion t;
      t.id = kTournament;
      t.organizationId = kOrg;
      t.name = QStringLiteral("Großes Turnier");
      t.startDate = start;
      t.status = 2;
      t.createdAt = now;
      t.updatedAt = now;
      db.insert(t);
      for (int i = 0; i < 256; ++i) {
        db::TournamentTeamsCompanion team;
        team.id = QStringLiteral("team%1").arg(i);
        team.organizationId = kOrg;
        team.tournamentId = kTournament;
        team.name = QStringLiteral("Team %1").arg(i);
        team.teamNo = i + 1;
        team.createdAt = now;
        team.updatedAt = now;
        db.insert(team);
      }
    });
    HelperRepository repo(db);
    for (int i = 0; i < 80; ++i) {
      HelperSlotValues v;
      v.taskKind = i % 14;
      // i / 40 picks the day and i % 10 the hour. Shift 57 gives day 1 and 7 hours, so it starts
      // seven hours into the second day's plan. Each start is shared by four shifts, and each
      // shift lasts 90 minutes.
      v.start = start.addSeconds(int64_t(i / 40) * 86400 + int64_t(i % 10) * 3600);
      v.end = v.start.addSeconds(5400);
      v.location = QStringLiteral("Bahn %1").arg(i % 8);
      // Capacities run from 3 to 7. The sign-ups below step through the shifts by 7, which shares
      // no divisor with 80, so each shift gets 400 / 80 = 5 of them. Helper and shift would repeat
      // as a pair only after 1,200 steps, so the 400 pairs are all different.
      v.capacity = 3 + i % 5;
      shifts << repo.createSlot(kOrg, kTournament, v);
    }
    // 400 sign-ups of 150 helpers.
    for (int i = 0; i < 400; ++i) repo.enroll(kOrg, players[i % 150], shifts[(i * 7) % 80], kTournament);
    // The signed-in player is index 1999, beyond the 150 helpers signed up above, so he starts
    // without a shift. addPlayers therefore has to return at least 2,000 ids by default.
    signIn(bench::clubUser(QStringLiteral("u1"), QStringLiteral("admin"), QStringLiteral("admin@club.test"),
                           players[1999]));
    test::drainEvents(20);
  }
};

Club& club() {
  static Club c;
  return c;
}

// The widget goes through show and layout without a window appearing on the screen. It counts as
// shown once all 80 shifts are listed, so a change to the number of shifts in Club must be made
// here too.
std::unique_ptr<helpers::HelperView> shownRoster() {
  auto& cl = club();
  auto v = std::make_unique<helpers::HelperView>(*cl.c, kTournament);
  v->setAttribute(Qt::WA_DontShowOnScreen);
  v->resize(1100, 720);
  v->show();
  test::waitUntil([&] { return v->slotIds().size() == 80; }, 20000);
  return v;
}

// A new roster on screen: made, shown and laid out, the cards in view built.
void BM_RosterShows(benchmark::State& state) {
  shownRoster();  // the streams loaded once
  size_t built = 0, shown = 0;
  for (auto _ : state) {
    auto v = shownRoster();
    QCoreApplication::processEvents();
    // Counted beside the listed shifts, so that the report shows how many of them were turned into
    // cards.
    built = v->cards().size();
    shown = size_t(v->slotIds().size());
    // Destroying the roster and handling the events that follow are kept out of the time.
    state.PauseTiming();
    v.reset();
    test::drainEvents(5);
    state.ResumeTiming();
  }
  state.counters["slots"] = double(shown);
  state.counters["cards built"] = double(built);
}
BENCHMARK(BM_RosterShows)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ChipRedraws(benchmark::State& state) {
  auto v = shownRoster();
  bool on = false;
  for (auto _ : state) {
    // The flag is flipped before it is passed, so the first pass switches grouping on and each
    // later pass is a real change, never the value already set.
    v->setByTask(on = !on);
    QCoreApplication::processEvents();
  }
  state.counters["cards built"] = double(v->cards().size());
}
BENCHMARK(BM_ChipRedraws)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SignUpRedraws(benchmark::State& state) {
  auto& cl = club();
  auto v = shownRoster();
  auto& repo = providers::clubLifeProviders(*cl.c).helperRepositoryProvider();
  int i = 0;
  for (auto _ : state) {
    const QString slot = cl.shifts[size_t(i++) % cl.shifts.size()];
    // This player has no sign-up on the shift at this point, so each pass adds a new row and does
    // not repeat an old one.
    repo.enroll(kOrg, cl.players[1999], slot, kTournament);
    test::drainEvents(5);
    // The rebuild is asked for directly, so the measured redraw does not hang on when the view
    // would do it by itself.
    v->rebuildNow();
    QCoreApplication::processEvents();
    state.PauseTiming();
    // The sign-up is removed while the clock stands, and the events it causes are handled before
    // timing goes on.
    repo.unenroll(cl.players[1999], slot);
    test::drainEvents(5);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SignUpRedraws)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_AssignSearchKeystroke(benchmark::State& state) {
  auto& cl = club();
  const auto players = cl.c->databaseProvider().selectRows<db::Player>();
  const auto signups = cl.c->databaseProvider().selectRows<db::HelperSlotSignup>();
  const QString word = QStringLiteral("vorname19");
  int i = 0;
  size_t listed = 0;
  for (auto _ : state) {
    // The search text grows by one letter per pass, from "v" to the full nine letters, then starts
    // over. 20 passes type the word twice and begin a third time with "v" and "vo".
    const auto r = helpers::assignablePlayers(players, signups, cl.shifts[0], word.left(1 + (i++ % word.size())));
    listed = r.players.size();
    benchmark::DoNotOptimize(listed);
  }
  state.counters["players"] = double(players.size());
}
BENCHMARK(BM_AssignSearchKeystroke)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Notify150Helpers(benchmark::State& state) {
  auto& cl = club();
  auto& db = cl.c->databaseProvider();
  // Shifts and sign-ups are read once before the loop, so the time is that of the notifying and
  // not of these two queries.
  const auto shifts = db.selectRows<db::HelperSlot>(QString(), {}, QStringLiteral("start_at"));
  const auto signups = db.selectRows<db::HelperSlotSignup>(QString(), {}, QStringLiteral("created_at"));
  MessagesRepository inbox(db);
  int helpers = 0;
  for (auto _ : state)
    helpers = helpers::notifyAssignedHelpers(inbox, AppLocalizations::forLanguage(Language::de), kOrg, kTournament,
                                             shifts, signups);
  state.counters["helpers"] = double(helpers);
}
BENCHMARK(BM_Notify150Helpers)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv); }
