// The round timer of a team tournament on two devices of one club through the
// local gateway: the start written on one device reaches the other, whose
// timer shows the same time left.
#include <gtest/gtest.h>

#include <QUuid>

#include "backend_fixture.h"
#include "core/db/tables/tournaments.h"
#include "core/diagnostics/error_log.h"
#include "core/repositories/turnier_repository.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/util/clock.h"
#include "features/turnier_run/round_timer.h"
#include "core/turnier/turnier_run_rules.h"
#include "l10n/app_localizations.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::sync;
using kx::test::kPassword;
using kx::test::LocalBackend;
using kx::test::newId;
using kx::test::waitUntil;

namespace {

// The auth account and the club's row in users are made separately: signUp yields the uid, and the
// INSERT ties it to the organization through supabase_user_id. The organization goes in first
// because the users row refers to it. Devices later sign in with nothing but this email and
// kPassword.
struct TimerClub {
  QString org = newId(), email, uid;
  TimerClub() {
    LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) "
                                     "VALUES ($1, 'Timer-Club', now(), now())"),
                      {org});
    email = QStringLiteral("timer-") + newId().left(8) + QStringLiteral("@club.test");
    backend::BackendClient client(LocalBackend::config());
    bool done = false;
    client.auth().signUp(email, kPassword, Json::object(),
                         [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                           if (s) uid = s->userId();
                           done = true;
                         });
    // done is set on success and on error alike, so a refused sign-up ends the wait at once and
    // shows up as an empty uid instead of running out the 15 seconds.
    waitUntil([&] { return done; }, 15000);
    EXPECT_FALSE(uid.isEmpty());
    LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                     "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 1, now(), now())"),
                      {newId(), org, uid, QStringLiteral("Ti") + newId().left(6), email});
  }
};

struct TimerDevice {
  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. remote is built from client, and sync from db, remote and scheduler, so each must
  // stand before the one that takes it.
  kx::test::TempDb db{&db::AppDatabase::directSync};
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, remote, scheduler};
  TurnierRepository turnier{*db};

  explicit TimerDevice(const TimerClub& club) {
    SyncTrackingSchema::ensureInstalled(*db);
    bool done = false;
    client.auth().signInWithPassword(club.email, kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
    EXPECT_TRUE(client.auth().session());
  }
  // Runs one sync to its end. The callback only tells that the run is over, so lastError is looked
  // at afterwards; its text becomes the failure message.
  void cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    EXPECT_FALSE(sync.status().lastError) << sync.status().lastError.value_or(QString()).toStdString();
  }
};

TEST(TurnierTimerAgainstBackend, SecondDeviceShowsTheSameTimeLeft) {
  ErrorLog::instance().resetForTests();
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  TimerClub club;
  TimerDevice a(club), b(club);
  const QString tid = newId();
  const Timestamp now = Clock::instance().nowUtc();
  db::TournamentsCompanion t;
  t.id = tid;
  t.organizationId = club.org;
  t.name = QStringLiteral("Zeitturnier");
  t.startDate = now;
  t.status = int64_t(2);
  t.type = int64_t(4);
  t.tournamentSystem = std::optional<int64_t>(1);
  t.rounds = std::optional<int64_t>(3);
  t.roundTimeLimit = std::optional<int64_t>(45);
  t.createdAt = now;
  t.updatedAt = now;
  a.db->insert(t);
  std::vector<TeamDraft> drafts;
  for (int i = 1; i <= 4; ++i) {
    TeamDraft d;
    d.name = QStringLiteral("T%1").arg(i);
    drafts.push_back(d);
  }
  a.turnier.createTurnierTeams(now, club.org, drafts, tid);
  a.turnier.generateFirstRound(tid);
  a.turnier.startRoundTimer(tid, 1);
  // The device that wrote the start must sync first. With the two calls swapped, b would ask the
  // server before the tournament had reached it, and startB would be empty.
  a.cycle();
  b.cycle();
  const auto startA = kx::roundTimerStart(a.turnier.getRoundMatches(tid), 1);
  const auto startB = kx::roundTimerStart(b.turnier.getRoundMatches(tid), 1);
  ASSERT_TRUE(startA);
  ASSERT_TRUE(startB);
  // Compared in whole milliseconds: 5000123 and 5000000 microseconds both give 5000, so a finer
  // remainder lost on the way does not count as a difference.
  EXPECT_EQ(startA->micros() / 1000, startB->micros() / 1000);
  // Both timers, painted at the same moment, show the same time left: the
  // clock stands still while they are painted, so that no second ticks over
  // between the two.
  Clock::setInstance(std::make_shared<FixedClock>(Clock::instance().nowUtc()));
  // Takes the fixed clock out again however the scope is left, so that a stopped clock does not
  // reach later tests of the same process.
  struct RestoreClock {
    ~RestoreClock() { Clock::setInstance(nullptr); }
  } restoreClock;
  turnierrun::RoundTimer ta(45, startA, false, {}, {}), tb(45, startB, false, {}, {});
  EXPECT_EQ(ta.timeText(), tb.timeText());
  // 45 minutes are 2700 seconds. The lower bound of 2580 allows for the time spent since the start
  // was written, in which two cycles may wait up to 60 seconds each.
  EXPECT_LE(ta.remaining(), 45 * 60);
  EXPECT_GE(tb.remaining(), 45 * 60 - 120);
  AppLocalizations::uninstall();
}

}  // namespace
