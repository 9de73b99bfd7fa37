// The events tab with a club of 2,000 players, 60 events (20 weekly series,
// about 4,000 dates) and 40,000 sign-ups: each mode built, a search keystroke,
// a date's detail with 2,000 members still to answer, exporting all dates and
// saving a series of 200 dates.
#include <QApplication>
#include <QTemporaryDir>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/repositories/club_events_repository.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/events/event_detail_screen.h"
#include "features/events/event_ics.h"
#include "features/events/events_screen.h"
#include "support/bench_club.h"
#include "support/bench_main.h"
#include "support/event_loop.h"

using namespace kx;

namespace {

const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

// Fills the shared bench club with events, dates and sign-ups. The order matters: players and
// events must exist before the sign-ups can refer to their ids.
struct Club : bench::BenchClub {
  QString busyDate;

  Club() : BenchClub({.directSync = true}) {
    auto& db = this->db();
    // All times hang on the day of the run, so past and coming dates keep the same proportion
    // whenever the benchmark is started.
    const Timestamp now = Clock::instance().nowUtc();
    const QStringList players = addPlayers({.at = now});
    ClubEventsRepository repo(db);
    const auto today = now.toLocal().fields();
    // 18:00 today moved back by 120 times 86,400 seconds, so the events begin well before today
    // and run on past it.
    const Timestamp start =
        Timestamp::fromFields({today.year, today.month, today.day, 18, 0, 0, 0, 0}, false).addSeconds(-120 * 86400);
    for (int e = 0; e < 60; ++e) {
      ClubEventValues v;
      v.title = QStringLiteral("Event %1 Boule").arg(e);
      v.location = QStringLiteral("Platz %1").arg(e % 5);
      v.kind = e % 2;
      v.capacity = e % 3 == 0 ? std::optional<int64_t>(20) : std::nullopt;
      v.firstStart = start.addSeconds(e * 3600);
      v.firstEnd = v.firstStart.addSeconds(7200);
      v.organizationId = kOrg;
      if (e < 20) {
        v.recurrenceKind = 1;
        // Spreads the series over the weekdays 1 to 7: event 0 gets 1, event 6 gets 7 and event 7
        // gets 1 again.
        v.weekdays = {1 + e % 7};
      } else {
        // Single events replace the start set above with one a week: event 20 falls on the start,
        // event 59 comes 39 weeks later, 153 days after today. The end has to be derived again
        // from the new start.
        v.firstStart = start.addSeconds((e - 20) * 7 * 86400);
        v.firstEnd = v.firstStart.addSeconds(7200);
      }
      repo.createEvent(v, std::nullopt);
    }
    // Read back after the events are saved, because the sign-ups need the ids of the stored dates.
    const auto dates = db.selectRows<db::ClubEventOccurrence>();
    db.transaction([&] {
      for (int i = 0; i < 40000; ++i) {
        const auto& o = dates[size_t(i) % dates.size()];
        db::ClubEventSignupsCompanion s;
        s.id = QStringLiteral("s%1").arg(i);
        s.organizationId = kOrg;
        s.eventId = o.eventId;
        s.occurrenceId = o.id;
        // Each full pass over the dates shifts the player by 7. With 4,000 dates and 2,000
        // players, sign-ups 0 and 4,000 fall on the same date; without the shift both would name
        // player 0, with it the second names player 7.
        s.playerId = players[(i / int(dates.size()) * 7 + i) % players.size()];
        s.response = i % 3;
        s.createdAt = now;
        s.updatedAt = now;
        // A sign-up that breaks a uniqueness rule is skipped instead of ending the transaction, so
        // fewer than 40,000 rows may be stored.
        db.insert(s, db::InsertMode::InsertOrIgnore);
      }
    });
    // 40,000 sign-ups over about 4,000 dates leave roughly ten per date, so nearly all members are
    // still pending on this one.
    busyDate = dates.back().id;
    signIn(
        bench::clubUser(QStringLiteral("u1"), QStringLiteral("admin"), QStringLiteral("admin@club.test"), players[0]));
    test::drainEvents(20);
  }
};

Club& club() {
  static Club c;
  return c;
}

void BM_Mode(benchmark::State& state) {
  auto& cl = club();
  // The argument picks the mode, 0 list, 1 week, 2 month, and it is set before the screen is built
  // so that the screen starts in it.
  cl.c->listFiltersControllerProvider().setEventsMode(state.range(0) == 0   ? QStringLiteral("list")
                                                      : state.range(0) == 1 ? QStringLiteral("week")
                                                                            : QStringLiteral("month"));
  events::EventsScreen screen(*cl.c);
  screen.resize(1100, 720);
  test::waitUntil([&] { return !screen.visible().ordered.empty(); }, 20000);
  // Construction and loading are done by now, so only the rebuild is timed.
  for (auto _ : state) screen.rebuildNow();
}
BENCHMARK(BM_Mode)->Arg(0)->Arg(1)->Arg(2)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
  auto& cl = club();
  cl.c->listFiltersControllerProvider().setEventsMode(QStringLiteral("list"));
  events::EventsScreen screen(*cl.c);
  screen.resize(1100, 720);
  test::waitUntil([&] { return !screen.visible().ordered.empty(); }, 20000);
  const QString word = QStringLiteral("boule");
  int i = 0;
  // Types the word letter by letter, "b" to "boule", then starts over at "b", so the 20 iterations
  // make four rounds with narrowing and widening queries.
  for (auto _ : state) screen.setQuery(word.left(1 + (i++ % word.size())));
}
BENCHMARK(BM_SearchKeystroke)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DetailWithPendingMembers(benchmark::State& state) {
  auto& cl = club();
  events::EventDetailScreen screen(*cl.c, cl.busyDate);
  screen.resize(1100, 720);
  test::waitUntil([&] { return screen.resolved(); }, 20000);
  for (auto _ : state) screen.rebuildNow();
  // Reports how many members were pending, so a change in the time can be told from a change in
  // the data.
  state.counters["pending"] = double(screen.figures().pending.size());
}
BENCHMARK(BM_DetailWithPendingMembers)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ExportAllDates(benchmark::State& state) {
  auto& db = club().c->databaseProvider();
  // Both tables are loaded ahead of the loop; the timing covers building the calendar alone.
  const auto events = db.selectRows<db::ClubEvent>();
  const auto dates = db.selectRows<db::ClubEventOccurrence>();
  for (auto _ : state)
    benchmark::DoNotOptimize(events::EventIcs::allCalendar(events, dates, Clock::instance().nowUtc()));
  state.counters["dates"] = double(dates.size());
}
BENCHMARK(BM_ExportAllDates)->Iterations(5)->Unit(benchmark::kMillisecond);

// Each iteration leaves another series in the shared club. Benchmarks run in the order they are
// registered, so this one stands last; placed earlier it would enlarge the data the others
// measure.
void BM_Save200DateSeries(benchmark::State& state) {
  ClubEventsRepository repo(club().c->databaseProvider());
  ClubEventValues v;
  v.title = QStringLiteral("Lange Serie");
  v.firstStart = Clock::instance().nowLocal();
  v.firstEnd = v.firstStart.addSeconds(3600);
  v.recurrenceKind = 1;
  // A weekly rule on all seven weekdays yields a date every day. No end is set here, so the length
  // of the series is decided in the repository.
  v.weekdays = {1, 2, 3, 4, 5, 6, 7};
  v.organizationId = kOrg;
  for (auto _ : state) repo.createEvent(v, std::nullopt);
}
BENCHMARK(BM_Save200DateSeries)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kx::bench::runBenchmarks(argc, argv); }
