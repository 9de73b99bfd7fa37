// Club events and date polls on two devices of one club against the local
// gateway and PostgreSQL: series and single dates meet in start order, answers
// given offline on both sides end in one row, and editing a series keeps the
// answers given on the other device.
#include <gtest/gtest.h>

#include <QUuid>

#include "backend_fixture.h"
#include "core/db/tables/players.h"
#include "core/diagnostics/error_log.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/event_polls_repository.h"
#include "core/sync/backend_sync_remote.h"
#include "core/util/clock.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "support/event_loop.h"
#include "support/local_time.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::sync;
using kx::test::kPassword;
using kx::test::localAt;
using kx::test::LocalBackend;
using kx::test::newId;
using kx::test::waitUntil;

// One club on the server for a test: an organization row, a signed-up account and the users row
// that ties that account to the organization. Every EventsDevice built from it signs in with this
// same email, so two devices stand for one account used in two places. The constructor blocks
// until the sign-up is answered.
struct EventsClub {
  QString org = newId(), email, uid;
  EventsClub() {
    LocalBackend::sql(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) "
                                     "VALUES ($1, 'Event-Club', now(), now())"),
                      {org});
    email = QStringLiteral("events-") + newId().left(8) + QStringLiteral("@club.test");
    backend::BackendClient client(LocalBackend::config());
    bool done = false;
    client.auth().signUp(email, kPassword, Json::object(),
                         [&](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>&) {
                           if (s) uid = s->userId();
                           done = true;
                         });
    waitUntil([&] { return done; }, 15000);
    EXPECT_FALSE(uid.isEmpty());
    // This has to follow the sign-up, because supabase_user_id is the uid that the callback above
    // stored.
    LocalBackend::sql(QStringLiteral("INSERT INTO users (id, organization_id, supabase_user_id, username, email, role, "
                                     "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 1, now(), now())"),
                      {newId(), org, uid, QStringLiteral("Ev") + newId().left(6), email});
  }
};

// One device of the club with its own temporary database, client and sync engine. Members are
// initialised in the order they are declared: remote takes client, and sync takes the database,
// remote and scheduler, so those must stay above it. Changes made through events, polls or
// addPlayer stay local until cycle() runs.
struct EventsDevice {
  kx::test::TempDb db{&db::AppDatabase::directSync};
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, remote, scheduler};
  ClubEventsRepository events{*db};
  EventPollsRepository polls{*db};
  QString org;

  explicit EventsDevice(const EventsClub& club) : org(club.org) {
    SyncTrackingSchema::ensureInstalled(*db);
    bool done = false;
    client.auth().signInWithPassword(club.email, kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
    EXPECT_TRUE(client.auth().session());
  }
  // Runs one sync and waits up to 60 seconds for its callback before reading the status. Every
  // call is also a check, since a timeout or a lastError fails the test here.
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    const auto s = sync.status();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    return s;
  }
  // Inserts straight into the local store, so the other device knows the player only after a cycle
  // here and then one there.
  void addPlayer(const QString& id, const QString& first) {
    db::PlayersCompanion p;
    p.id = id;
    p.organizationId = org;
    p.firstName = first;
    p.lastName = QStringLiteral("Spieler");
    p.createdAt = Clock::instance().nowUtc();
    p.updatedAt = Clock::instance().nowUtc();
    db->insert(p);
  }
  // The club's dates as the store's watch orders them: "title@local start".
  QStringList dates() {
    auto w = events.watchOccurrences(org);
    EXPECT_TRUE(waitUntil([&] { return w->hasValue(); }));
    QHash<QString, QString> titles;
    // Occurrences carry only the event's id, so titles are looked up separately. The watch's order
    // is kept and nothing is sorted here, which lets the tests check that order.
    for (const auto& e : db->selectRows<db::ClubEvent>()) titles.insert(e.id, e.title);
    QStringList out;
    for (const auto& o : w->value())
      out << titles.value(o.eventId) + QLatin1Char('@') + o.startAt.toLocal().toIso8601();
    return out;
  }
  // Sorted by id so that the same index means the same row on both devices.
  std::vector<db::ClubEventSignup> signups() {
    return db->selectRows<db::ClubEventSignup>({}, {}, QStringLiteral("id"));
  }
  int64_t pending() { return SyncTrackingSchema::pendingCount(*db); }
};

struct EventsAgainstBackend : ::testing::Test {
  // Runs after the club member is constructed, so whatever the club's setup logged is dropped
  // before the test body starts.
  void SetUp() override { ErrorLog::instance().resetForTests(); }
  EventsClub club;

  static ClubEventValues series(const QString& org) {
    ClubEventValues v;
    v.title = QStringLiteral("Training");
    v.kind = 1;
    v.firstStart = localAt(2031, 3, 4, 19);  // Tuesdays, across the change to summer time
    v.firstEnd = localAt(2031, 3, 4, 21);
    v.recurrenceKind = 1;
    v.weekdays = {2};
    // Midnight at the start of 8 April, yet that evening's date still belongs to the series: 4,
    // 11, 18 and 25 March, 1 and 8 April make the six dates the tests expect.
    v.until = localAt(2031, 4, 8, 0);
    v.organizationId = org;
    return v;
  }
};

TEST_F(EventsAgainstBackend, DatesOfBothDevicesMeetInStartOrder) {
  EventsDevice a(club), b(club);
  a.events.createEvent(series(club.org), std::nullopt);
  ClubEventValues one = series(club.org);
  one.title = QStringLiteral("Sommerfest");
  // Makes it a single date. The weekdays and until copied from series() stay set but must add
  // nothing: six series dates plus this one give the seven expected below.
  one.recurrenceKind = 0;
  one.firstStart = localAt(2031, 3, 20, 18);
  one.firstEnd = localAt(2031, 3, 20, 23);
  b.events.createEvent(one, std::nullopt);
  // A sends its series, B fetches it and sends its single date, and A needs a second cycle to
  // fetch that.
  a.cycle();
  b.cycle();
  a.cycle();
  const QStringList onB = b.dates();
  ASSERT_EQ(onB.size(), 7);
  // Index 3 because 20 March falls after the series dates of 4, 11 and 18 March.
  EXPECT_TRUE(onB[3].startsWith(QStringLiteral("Sommerfest@2031-03-20T18:00"))) << onB.join(' ').toStdString();
  // Local time must stay 19:00 on both sides of the clock change; dates spaced by a fixed seven
  // times 24 hours would show 20:00 from 1 April on.
  for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(onB[i].contains(QStringLiteral("T19:00"))) << onB[i].toStdString();
  EXPECT_EQ(a.dates(), onB);
  EXPECT_EQ(a.pending() + b.pending(), 0);
}

TEST_F(EventsAgainstBackend, OfflineAnswersOnBothSidesEndInOneSignupAndEditsKeepAnswers) {
  EventsDevice a(club), b(club);
  a.addPlayer(QStringLiteral("p-max"), QStringLiteral("Max"));
  const QString eventId = a.events.createEvent(series(club.org), std::nullopt);
  a.cycle();
  b.cycle();
  // julianday orders by the moment itself rather than by the stored text, so dates[0] is 4 March
  // and dates[2] is 18 March.
  const auto dates = b.db->selectRows<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId},
                                                               QStringLiteral("julianday(start_at)"));
  ASSERT_EQ(dates.size(), 6u);
  // Offline on both: "Zusage" on A, "Absage" on B for the same member and date.
  a.events.setResponse(eventId, dates[0].id, club.org, QStringLiteral("p-max"), 0);
  // Neither device has seen the other's answer, so each creates a signup of its own for the same
  // member and date. The checks below ask for one shared row with one shared response, without
  // fixing whether 0 or 2 wins.
  b.events.setResponse(eventId, dates[0].id, club.org, QStringLiteral("p-max"), 2);
  a.cycle();
  b.cycle();
  a.cycle();
  ASSERT_EQ(a.signups().size(), 1u);
  ASSERT_EQ(b.signups().size(), 1u);
  EXPECT_EQ(a.signups()[0].id, b.signups()[0].id);
  EXPECT_EQ(a.signups()[0].response, b.signups()[0].response);
  EXPECT_EQ(a.pending() + b.pending(), 0);
  EXPECT_FALSE(b.cycle().lastError);

  // B answers the third date; a series edit on A keeps that answer everywhere.
  b.events.setResponse(eventId, dates[2].id, club.org, QStringLiteral("p-max"), 1);
  // The answer must reach A before the edit, so that the edit runs on a store that already holds
  // it.
  b.cycle();
  a.cycle();
  ClubEventValues v = series(club.org);
  v.title = QStringLiteral("Vereinstraining");
  a.events.updateEvent(eventId, v);
  a.cycle();
  b.cycle();
  for (EventsDevice* d : {&a, &b}) {
    // Looked up by the occurrence id from before the edit, so this also fails if the edit replaced
    // the dates with new rows.
    const auto s = d->db->selectFirst<db::ClubEventSignup>(QStringLiteral("occurrence_id = ?"), {dates[2].id});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->response, 1);
    EXPECT_EQ(d->db->byId<db::ClubEvent>(eventId)->title, QStringLiteral("Vereinstraining"));
    EXPECT_EQ(d->db->selectRows<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId}).size(), 6u);
  }
  // One row for dates[0] and one for dates[2]; a leftover duplicate of the offline answers would
  // make it three.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM club_event_signups WHERE organization_id = $1"),
                                   {club.org}),
            QStringLiteral("2"));
}

TEST_F(EventsAgainstBackend, OfflineVotesOnBothSidesEndInOneVote) {
  EventsDevice a(club), b(club);
  a.addPlayer(QStringLiteral("p-eva"), QStringLiteral("Eva"));
  const QString poll =
      a.polls.createPoll(std::nullopt, std::nullopt, std::nullopt, {localAt(2031, 5, 5, 18), localAt(2031, 5, 12, 18)},
                         club.org, QStringLiteral("Sommerfest"));
  a.cycle();
  b.cycle();
  const auto options =
      b.db->selectRows<db::EventPollOption>(QStringLiteral("poll_id = ?"), {poll}, QStringLiteral("sort_order"));
  ASSERT_EQ(options.size(), 2u);
  a.polls.setVote(options[0].id, club.org, QStringLiteral("p-eva"), poll, 2);
  // The same player and option as on A but a different value, 0 against 2, given before either
  // device syncs. As with signups, only agreement is checked, not which vote wins.
  b.polls.setVote(options[0].id, club.org, QStringLiteral("p-eva"), poll, 0);
  a.cycle();
  b.cycle();
  a.cycle();
  const auto va = a.db->selectRows<db::EventPollVote>(), vb = b.db->selectRows<db::EventPollVote>();
  ASSERT_EQ(va.size(), 1u);
  ASSERT_EQ(vb.size(), 1u);
  EXPECT_EQ(va[0].id, vb[0].id);
  EXPECT_EQ(va[0].vote, vb[0].vote);
  EXPECT_EQ(a.pending() + b.pending(), 0);
  // Closing on one device closes on the other, the vote kept.
  b.polls.setStatus(poll, 1);
  // B has to send the new status before A can fetch it.
  b.cycle();
  a.cycle();
  EXPECT_EQ(a.db->byId<db::EventPoll>(poll)->status, 1);
  EXPECT_EQ(a.db->selectRows<db::EventPollVote>().size(), 1u);
}
