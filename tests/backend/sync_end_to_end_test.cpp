// The direct synchroniser end to end: devices (each its own database file)
// of one club against the local gateway and a real PostgreSQL, with the
// server's own timestamps, row rules, constraints and deletions feed.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QUuid>

#include "backend_fixture.h"
#include "sync_devices.h"
#include "core/auth/auth_service.h"
#include "core/auth/backend_auth_adapter.h"
#include "core/diagnostics/error_log.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/realtime_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::sync;
using kx::test::LocalBackend;
using kx::test::waitUntil;
using namespace kx::test;

struct SyncEndToEnd : ::testing::Test {
  void SetUp() override { ErrorLog::instance().resetForTests(); }
  Club club;
};

// ---- two devices ------------------------------------------------------------

TEST_F(SyncEndToEnd, TwoDevicesConvergeOnlineAndAfterOfflineEdits) {
  Device a(club), b(club);
  a.addPlayer("p-anna", "Anna");
  b.addPlayer("p-bruno", "Bruno");
  a.addPlayer("p-both", "Both");
  // the rows were made twenty minutes ago, a's offline edits ten
  backdateUnsent(*a.db, 20);
  backdateUnsent(*b.db, 20);
  a.cleanCycle();
  b.cleanCycle();
  a.cleanCycle();
  EXPECT_EQ(a.players(), QStringList({"p-anna=Anna L", "p-both=Both L", "p-bruno=Bruno L"}));
  EXPECT_EQ(b.players(), a.players());
  // pulled rows never go back into the outbox
  EXPECT_EQ(a.pending(), 0);
  EXPECT_EQ(b.pending(), 0);

  // offline on both sides: each edits its own and the other's rows; edits of
  // different fields both stay, of one field the later one wins everywhere
  a.db->execute("UPDATE players SET last_name = 'Ahrens' WHERE id = 'p-anna'");
  a.db->execute("UPDATE players SET first_name = 'Bruno-A' WHERE id = 'p-bruno'");
  a.db->execute("UPDATE players SET first_name = 'Both-A' WHERE id = 'p-both'");
  a.addPlayer("p-carl", "Carl");
  backdateUnsent(*a.db, 10);
  b.db->execute("UPDATE players SET last_name = 'Berg' WHERE id = 'p-bruno'");
  b.db->execute("UPDATE players SET first_name = 'Both-B' WHERE id = 'p-both'");
  b.db->execute("DELETE FROM players WHERE id = 'p-anna'");
  a.cleanCycle();
  b.cleanCycle();
  a.cleanCycle();
  // b's delete of Anna came after a's edit of her, b's first name of Both after a's
  EXPECT_EQ(b.players(), QStringList({"p-both=Both-B L", "p-bruno=Bruno-A Berg", "p-carl=Carl L"}));
  EXPECT_EQ(a.players(), b.players());
  EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE organization_id = $1", {club.org}), 3);

  // a delete on one is a delete on the other, through the deletions feed
  a.db->execute("DELETE FROM players WHERE id = 'p-carl'");
  a.cleanCycle();
  EXPECT_EQ(serverCount("SELECT count(*) FROM sync_tombstones WHERE table_name = 'players' AND row_id = 'p-carl'", {}),
            1);
  b.cleanCycle();
  EXPECT_EQ(b.players(), QStringList({"p-both=Both-B L", "p-bruno=Bruno-A Berg"}));
  EXPECT_EQ(a.pending() + b.pending(), 0);
}

TEST_F(SyncEndToEnd, AChangeReachesTheOtherDeviceThroughTheRealtimeNudge) {
  Device a(club), b(club);
  b.sync.start();  // subscribes the channel and runs its first cycle
  ASSERT_TRUE(waitUntil([&] { return b.sync.lastSyncAt().has_value() && !b.sync.isRunning(); }, 15000));
  auto* channel = b.client.realtime().channel(SupabaseDirectSync::kChannel);
  ASSERT_TRUE(waitUntil([&] { return channel->state() == backend::RealtimeChannel::State::Joined; }, 10000));
  a.addPlayer("p-live", "Live");
  a.cleanCycle();
  // no cycle is asked of b: the change notice nudges it 800 ms later
  EXPECT_TRUE(waitUntil([&] { return b.players().contains("p-live=Live L"); }, 10000));
}

TEST_F(SyncEndToEnd, ARowWrittenByADeviceWhoseClockRunsBehindIsNotSkipped) {
  Device a(club), slow(club);
  a.addPlayer("p-first", "First");
  a.cleanCycle();
  const auto cursor = SyncTrackingSchema::pullCursor(*a.db, "players");
  ASSERT_TRUE(cursor);

  // years behind: its own stamps lie far before a's cursor
  slow.insert("players", "p-late",
              {{"first_name", QString("Late")},
               {"last_name", QString("L")},
               {"created_at", QString("2001-01-01T00:00:00.000Z")},
               {"updated_at", QString("2001-01-01T00:00:00.000Z")}});
  slow.cleanCycle();
  a.cleanCycle();
  // the pull goes by the server's own stamp of the write ...
  EXPECT_TRUE(a.players().contains("p-late=Late L"));
  EXPECT_NE(LocalBackend::sqlValue("SELECT synced_at::text FROM players WHERE id = 'p-late'").left(4), "2001");
  // ... and the time of the change is the server's too, on every device: a
  // device's clock never sets it
  EXPECT_NE(LocalBackend::sqlValue("SELECT updated_at::text FROM players WHERE id = 'p-late'").left(4), "2001");
  EXPECT_NE(
      db::toText(a.db->select(QStringLiteral("SELECT updated_at FROM players WHERE id = 'p-late'")).scalar()).left(4),
      QStringLiteral("2001"));
}

// Two writers whose transactions end in another order than they began: the
// first holds its transaction open while a later one commits and a device
// pulls, then commits. The device ends with both writes, be they new rows,
// edits or deletions (whose feed is pulled by its own stamp).
TEST_F(SyncEndToEnd, AWriteCommittedAfterALaterOneIsStillPulled) {
  struct Case {
    const char* what;
    const char* write;  // one statement for the row $1 of the club $2
    bool existing;      // on a row the device holds already
    bool gone;          // the row is gone after it
  };
  const Case cases[] = {
      {"new rows",
       "INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
       "VALUES ($1, $2, 'Neu', 'N', now(), now())",
       false, false},
      {"edits", "UPDATE players SET first_name = 'Edit' WHERE id = $1 AND organization_id = $2", true, false},
      {"deletions", "DELETE FROM players WHERE id = $1 AND organization_id = $2", true, true},
  };
  const auto serverPlayers = [&] {
    QStringList out;
    for (const auto& r : LocalBackend::sql(QStringLiteral("SELECT id || '=' || first_name || ' ' || last_name FROM "
                                                          "players WHERE organization_id = $1 ORDER BY id"),
                                           {club.org}))
      out << r[0].value_or(QString());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device d(club);
    const QString tag = newId().left(8);
    const QString firstId = QStringLiteral("p-early-") + tag, secondId = QStringLiteral("p-late-") + tag;
    if (c.existing)
      for (const QString& id : {firstId, secondId})
        LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, "
                                         "created_at, updated_at) VALUES ($1, $2, 'Alt', 'A', now(), now())"),
                          {id, club.org});
    d.cleanCycle();

    LocalBackend::Session early;
    early.sql(QStringLiteral("BEGIN"));
    early.sql(QString::fromLatin1(c.write), {firstId, club.org});
    // a later writer commits, and the device pulls, while the first is open
    LocalBackend::sql(QString::fromLatin1(c.write), {secondId, club.org});
    d.cleanCycle();
    early.sql(QStringLiteral("COMMIT"));
    d.cleanCycle();
    EXPECT_EQ(d.players(), serverPlayers());
    EXPECT_EQ(d.players().filter(firstId).isEmpty(), c.gone);
  }
}

// A listener that reads its notifications slowly keeps its session in a
// transaction of the server's own while it sends them (idle for its client).
// That transaction writes nothing: the pulls' horizon does not wait for it.
TEST_F(SyncEndToEnd, ASlowListenerDoesNotHoldThePullsBack) {
  LocalBackend::Session listener;
  const QString pid = listener.sql(QStringLiteral("SELECT pg_backend_pid()"))[0][0].value_or(QString());
  listener.sql(QStringLiteral("LISTEN kx_test_slow_listener"));
  // More than any socket buffers between us hold; the listener reads none.
  LocalBackend::sql(QStringLiteral(
      "SELECT pg_notify('kx_test_slow_listener', repeat('x', 7000) || g) FROM generate_series(1, 3000) g"));
  const auto stuck = [&] {
    return LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = $1::int AND "
                                                 "state = 'idle' AND xact_start IS NOT NULL AND "
                                                 "wait_event = 'ClientWrite'"),
                                  {pid}) == QStringLiteral("1");
  };
  ASSERT_TRUE(waitUntil(stuck, 30000));
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT sync_horizon() > xact_start FROM pg_stat_activity "
                                                  "WHERE pid = $1::int"),
                                   {pid}),
            QStringLiteral("t"));
  // The horizon still waits for a writer's open transaction.
  LocalBackend::Session writer;
  writer.sql(QStringLiteral("BEGIN"));
  const QString began = writer.sql(QStringLiteral("SELECT now()::text"))[0][0].value_or(QString());
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT sync_horizon() <= $1::timestamptz"), {began}),
            QStringLiteral("t"));
  writer.sql(QStringLiteral("ROLLBACK"));
}

// ---- push --------------------------------------------------------------------

TEST_F(SyncEndToEnd, PushGroupsRunsPagesAndCollapsesRepeatedIds) {
  Device a(club);
  // the tournament of the game is on the server already
  a.insert("tournaments", "rt", {{"type", int64_t(4)}});
  a.cleanCycle();
  a.recorder.requests.clear();
  a.addPlayer("ra", "A");
  a.addPlayer("rb", "B");
  a.insert("games", "rc",
           {{"tournament_id", QString("rt")},
            {"challenger_id", QString("ra")},
            {"opponent_id", QString("rb")},
            {"winner_id", QString("ra")}});
  a.addPlayer("rd", "D");
  a.cleanCycle();
  // the players in one bulk, the game after them
  auto writes = a.recorder.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].table, "players");
  EXPECT_EQ(writes[0].rows, 3u);
  EXPECT_EQ(writes[1].table, "games");
  EXPECT_EQ(writes[1].rows, 1u);
  EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE id IN ('ra', 'rb', 'rd')", {}), 3);
  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE id = 'rc'", {}), 1);

  // a page and 50 entries: a full request and one of 50
  a.recorder.requests.clear();
  a.db->transaction([&] {
    for (int i = 0; i < SyncTrackingSchema::kPageSize + 50; ++i)
      a.addPlayer(QStringLiteral("bulk-%1").arg(i, 3, 10, QLatin1Char('0')), "Bulk");
  });
  a.cleanCycle();
  writes = a.recorder.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].rows, size_t(SyncTrackingSchema::kPageSize));
  EXPECT_EQ(writes[1].rows, 50u);

  // two edits of one row in one cycle: PostgreSQL refuses a bulk upsert that
  // names an id twice, so the run carries it once, with its latest values
  a.recorder.requests.clear();
  a.db->execute("UPDATE players SET first_name = 'X' WHERE id = 'ra'");
  a.db->execute("UPDATE players SET first_name = 'Y' WHERE id = 'rb'");
  a.db->execute("UPDATE players SET first_name = 'Z' WHERE id = 'ra'");
  const auto s = a.cleanCycle();
  writes = a.recorder.writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].rows, 2u);
  EXPECT_EQ(s.dropped, 0);
  EXPECT_EQ(LocalBackend::sqlValue("SELECT first_name FROM players WHERE id = 'ra'"), "Z");
  EXPECT_EQ(a.pending(), 0);
}

TEST_F(SyncEndToEnd, RefusedWritesAreDroppedAloneShownAndNeverStallTheOutbox) {
  Device a(club);
  Club other;
  a.addPlayer("ok-1", "Ok");
  // a malformed date: PostgreSQL answers 22007 for this row every time
  a.insert("players", "bad-date",
           {{"first_name", QString("Bad")}, {"last_name", QString("L")}, {"return_date", QString("kein Datum")}});
  a.addPlayer("ok-2", "Ok");
  // a row of another club: the row rules refuse it (42501)
  a.insert("players", "foreign",
           {{"first_name", QString("F")}, {"last_name", QString("L")}, {"organization_id", other.org}});
  a.insertWithParents("games", "after");  // the outbox behind the refusals still goes
  const auto s = a.cleanCycle();
  EXPECT_EQ(s.dropped, 2);
  EXPECT_EQ(s.pending, 0);
  EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE id IN ('ok-1', 'ok-2')", {}), 2);
  EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE id IN ('bad-date', 'foreign')", {}), 0);
  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE id = 'after'", {}), 1);

  QStringList logged;
  for (const auto& e : ErrorLog::instance().entries()) {
    EXPECT_EQ(e.source, "sync");
    logged << e.message.left(31);
  }
  EXPECT_TRUE(logged.contains("Sync-Upload verworfen (22007): ")) << logged.join('|').toStdString();
  EXPECT_TRUE(logged.contains("Sync-Upload verworfen (42501): ")) << logged.join('|').toStdString();

  // nothing is left to retry: the next cycle sends no write
  a.recorder.requests.clear();
  EXPECT_EQ(a.cleanCycle().dropped, 2);
  EXPECT_TRUE(a.recorder.writes().empty());
}

// ---- pull --------------------------------------------------------------------

TEST_F(SyncEndToEnd, PullPagesTheServersRowsIgnoresUnknownColumnsAndTombstones) {
  // 2,500 rows of one server transaction: one time stamp for all of them
  LocalBackend::sql(
      QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                     "SELECT 'srv-' || lpad(i::text, 4, '0'), $1, 'S', 'L', now(), now() "
                     "FROM generate_series(1, 2500) i"),
      {club.org});
  // a column only the server has, for this test only: the cluster is the
  // program's, and the later tests' rows would carry it
  LocalBackend::sql(QStringLiteral("ALTER TABLE public.hometowns ADD COLUMN IF NOT EXISTS server_note text"));
  const auto dropNote = qScopeGuard(
      [] { LocalBackend::sql(QStringLiteral("ALTER TABLE public.hometowns DROP COLUMN IF EXISTS server_note")); });
  LocalBackend::sql(
      QStringLiteral("INSERT INTO hometowns (id, organization_id, name, server_note, created_at, updated_at) "
                     "VALUES ($1, $2, 'Velden', 'server only', now(), now())"),
      {QStringLiteral("ht-") + club.org.left(8), club.org});
  Device b(club);
  b.cleanCycle();
  // pages of 1,000, 1,000 and 500; each page after the first begins with the
  // cursor row, which shows that the rows before it are still in place
  EXPECT_EQ(b.recorder.fetchedRows("players"), (std::vector<size_t>{1000, 1001, 501}));
  EXPECT_EQ(b.count("SELECT count(*) FROM players WHERE id LIKE 'srv-%'"), 2500);
  EXPECT_EQ(b.count("SELECT count(*) FROM hometowns WHERE name = 'Velden'"), 1);
  EXPECT_EQ(b.pending(), 0);

  // nothing new: one read per table and for the deletions feed
  b.recorder.requests.clear();
  b.cleanCycle();
  EXPECT_EQ(b.recorder.of("fetch").size(), size_t(SyncTrackingSchema::syncedTables().size() + 1));
  EXPECT_EQ(b.recorder.fetchedRows("players"), std::vector<size_t>{1});  // the cursor row alone

  // tombstones naming no synced table are skipped, but move the cursor (the
  // latest of the club's: each written after the others)
  b.insert("players", "keep", {{"first_name", QString("K")}, {"last_name", QString("L")}});
  const int64_t outbox = b.pending();
  for (const char* t : {"no_such_table", "_sync_outbox", "sqlite_master"})
    LocalBackend::sql(QStringLiteral("INSERT INTO sync_tombstones (table_name, row_id, organization_id, deleted_at) "
                                     "VALUES ($1, 'keep', $2, clock_timestamp())"),
                      {QString::fromLatin1(t), club.org});
  SyncRowCodec codec;
  SyncPullService pull(*b.db, b.recorder, codec);
  int n = -1;
  pull.pullTombstones([&](SyncFailure f, int count) {
    EXPECT_FALSE(f);
    n = count;
  });
  ASSERT_TRUE(waitUntil([&] { return n >= 0; }, 15000));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(b.count("SELECT count(*) FROM players WHERE id = 'keep'"), 1);
  EXPECT_EQ(b.pending(), outbox);
  const auto cursor = SyncPullService::parseCursor(SyncTrackingSchema::pullCursor(*b.db, "_tombstones"));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->at, LocalBackend::sqlValue("SELECT to_json(max(deleted_at)) #>> '{}' FROM sync_tombstones "
                                               "WHERE organization_id = $1",
                                               {club.org}));
}

TEST_F(SyncEndToEnd, AUniqueKeyCollisionOnPullNeitherStallsNorLosesTheServersRow) {
  Device a(club), b(club);
  a.insert("player_groups", "g1", {{"name", QString("Gruppe")}});
  a.addPlayer("gp", "Greta");
  a.insert("player_group_members", "m-a", {{"group_id", QString("g1")}, {"player_id", QString("gp")}});
  a.cleanCycle();

  // b, offline, puts the same player into the same group under another id;
  // a table later in the pull order changes on the server meanwhile
  b.insert("player_group_members", "m-b", {{"group_id", QString("g1")}, {"player_id", QString("gp")}});
  a.insert("tournaments", "t-later", {{"name", QString("Später")}});
  a.cleanCycle();

  const auto s = b.cleanCycle();
  EXPECT_EQ(s.dropped, 1);  // the server refused b's duplicate (23505)
  EXPECT_EQ(b.count("SELECT count(*) FROM player_group_members WHERE id = 'm-a'"), 1);
  EXPECT_EQ(b.count("SELECT count(*) FROM player_group_members WHERE id = 'm-b'"), 0);
  EXPECT_EQ(b.count("SELECT count(*) FROM tournaments WHERE id = 't-later'"), 1);
  EXPECT_EQ(b.pending(), 0);
  // and it stays that way: the next cycle has nothing to fail on
  EXPECT_FALSE(b.cycle().lastError);
}

// ---- sign-in -------------------------------------------------------------------

TEST_F(SyncEndToEnd, AuthServiceSignsInThroughTheGatewayByUserNameOrEmail) {
  SyncConfig::setBuildSettingsForTests(
      SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
  struct Restore {
    ~Restore() { SyncConfig::setBuildSettingsForTests(std::nullopt); }
  } restore;

  Device d(club, false);
  d.sync.start();  // without a session every cycle returns at once
  auth::BackendAuthAdapter adapter(d.client);
  auth::DbAuthUserLookup lookup(*d.db);
  auth::AuthService service(lookup, &adapter);
  service.restoreSession();
  EXPECT_TRUE(service.isInitialized());
  EXPECT_FALSE(service.hasSession());

  auto login = [&](const QString& text, const QString& password) {
    std::optional<bool> result;
    service.login(text, password, [&](bool ok, std::exception_ptr failure) {
      EXPECT_FALSE(failure);
      result = ok;
    });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 15000));
    return result.value_or(false);
  };

  // no local user row yet: a user name cannot be resolved and the backend is not asked
  EXPECT_FALSE(login(QStringLiteral(" ") + club.username + QStringLiteral(" "), kPassword));
  EXPECT_FALSE(d.client.auth().session());

  // by e-mail: signed in; the sign-in starts a cycle that brings the user row
  EXPECT_TRUE(login(club.email, kPassword));
  EXPECT_FALSE(service.currentUser());
  ASSERT_TRUE(
      waitUntil([&] { return d.count("SELECT count(*) FROM users WHERE id = ?", {club.userRowId}) == 1; }, 15000));
  service.reloadProfile();
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->id, club.userRowId);

  bool out = false;
  service.logout([&] { out = true; });
  ASSERT_TRUE(waitUntil([&] { return out; }, 15000));
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(service.hasSession());

  // by user name, in other case and with blanks
  EXPECT_FALSE(login(QStringLiteral(" ") + club.username.toUpper() + QStringLiteral(" "), QStringLiteral("falsch")));
  EXPECT_FALSE(service.hasSession());
  EXPECT_TRUE(login(QStringLiteral(" ") + club.username.toUpper() + QStringLiteral(" "), kPassword));
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->email, club.email);
}
