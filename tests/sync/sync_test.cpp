#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/db/migrations.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/provider_container.h"
#include "core/repositories/messages_repository.h"
#include "core/sync/held_rows.h"
#include "core/sync/outbox_account.h"
#include "core/sync/refused_changes.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/sync/unsent_changes.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/messages_texts.h"
#include "shared/messages/message_looks.h"
#include "support/event_loop.h"
#include "support/older_schema.h"
#include "support/temp_db.h"
#include "sync/fake_remote.h"

using namespace kx;
using namespace kx::sync;
using kx::test::FakeRemote;
using kx::test::FakeScheduler;
using kx::test::insertMinimal;

struct SyncFixture : ::testing::Test {
  kx::test::TempDb db{&db::AppDatabase::directSync};
  FakeRemote remote;
  SyncRowCodec codec;
  SupabaseRestWriter writer{remote};

  void SetUp() override {
    ErrorLog::instance().resetForTests();
    SyncTrackingSchema::ensureInstalled(*db);
  }
  std::vector<OutboxOp> outbox() { return SyncTrackingSchema::pendingOps(*db, 10000); }
  FlushResult flush(SyncFailure* failure = nullptr) {
    SyncPushService push(*db, writer, codec);
    FlushResult out;
    bool called = false;
    push.flush([&](SyncFailure f, FlushResult r) {
      out = r;
      called = true;
      if (failure) *failure = f;
      else if (f) ADD_FAILURE() << failureText(f).toStdString();
    });
    EXPECT_TRUE(called);
    return out;
  }
  int pull(SyncFailure* failure = nullptr) {
    SyncPullService p(*db, remote, codec);
    int n = -1;
    p.pullAll([&](SyncFailure f, int count) {
      n = count;
      if (failure) *failure = f;
      else if (f) ADD_FAILURE() << failureText(f).toStdString();
    });
    return n;
  }
  int64_t scalar(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db->select(sql, args).scalar()); }
};

namespace {

BackendError restError(const char* code) { return BackendError(BackendError::Kind::Rest, 400, code, "refused"); }
BackendError networkError() { return BackendError(BackendError::Kind::Network, 0, {}, "offline"); }

}  // namespace

// ---- tracking schema ----

TEST_F(SyncFixture, TriggersRecordEveryWriteButNotWhileApplying) {
  insertMinimal(*db, "players", "p1");
  db->execute("UPDATE players SET first_name = 'A' WHERE id = 'p1'");
  db->execute("UPDATE players SET first_name = 'A' WHERE id = 'p1'");  // unchanged still counts
  db->execute("UPDATE players SET id = 'p2' WHERE id = 'p1'");
  db->execute("DELETE FROM players WHERE id = 'p2'");
  auto ops = outbox();
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].tbl, "players");
  EXPECT_EQ(ops[0].op, "upsert");
  EXPECT_EQ(ops[3].rowId, "p2");  // a changed id reports the new id only
  EXPECT_EQ(ops[4].op, "delete");
  EXPECT_EQ(ops[4].rowId, "p2");

  SyncTrackingSchema::runApplying(*db, [&] { insertMinimal(*db, "players", "p3"); });
  EXPECT_EQ(outbox().size(), 5u);
  EXPECT_FALSE(SyncTrackingSchema::applying(*db));
  // every synced table has its three triggers
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE '\\_sob\\_%' ESCAPE '\\'"),
            49 * 3);
}

TEST_F(SyncFixture, ApplyingFailureRollsBackAndClearsTheFlag) {
  EXPECT_THROW(SyncTrackingSchema::runApplying(*db,
                                               [&] {
                                                 insertMinimal(*db, "players", "p1");
                                                 throw ArgumentError("boom");
                                               }),
               ArgumentError);
  EXPECT_FALSE(SyncTrackingSchema::applying(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players"), 0);
  // a local write after the failure is recorded again
  insertMinimal(*db, "players", "p2");
  EXPECT_EQ(outbox().size(), 1u);
}

TEST_F(SyncFixture, InstallingAgainClearsAFlagLeftSetAndAddsNothing) {
  db->execute("UPDATE _sync_ctl SET applying = 1 WHERE id = 0");  // as an older version could leave it
  const auto before = scalar("SELECT COUNT(*) FROM sqlite_master");
  SyncTrackingSchema::ensureInstalled(*db);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master"), before);
  EXPECT_FALSE(SyncTrackingSchema::applying(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_ctl"), 1);
}

TEST_F(SyncFixture, PendingOpsPagesByLowestSeq) {
  db->transaction([&] {
    for (int i = 0; i < 2 * SyncTrackingSchema::kPageSize + 50; ++i) insertMinimal(*db, "players", QString::number(i));
  });
  auto page = SyncTrackingSchema::pendingOps(*db);
  ASSERT_EQ(page.size(), size_t(SyncTrackingSchema::kPageSize));
  EXPECT_EQ(page.front().rowId, "0");
  EXPECT_EQ(page.back().rowId, QString::number(SyncTrackingSchema::kPageSize - 1));
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*db), 2 * SyncTrackingSchema::kPageSize + 50);
}

// ---- codec and writer ----

TEST_F(SyncFixture, CodecConvertsBooleansAndSkipsUnknownColumns) {
  auto local = codec.toLocal("players", Json{{"id", "a"},
                                             {"active", 1},
                                             {"shoe_size", 44},
                                             {"is_guest", "yes"},
                                             {"voice_assistant", nullptr},
                                             {"birth_year", 1990}});
  EXPECT_EQ(local.columns, QStringList({"id", "active", "is_guest", "voice_assistant", "birth_year"}));
  EXPECT_EQ(local.values[1], db::SqlValue(int64_t(1)));
  EXPECT_EQ(local.values[2], db::SqlValue(int64_t(0)));
  EXPECT_TRUE(db::isNull(local.values[3]));
  EXPECT_TRUE(codec.toLocal("no_such_table", Json{{"id", "a"}}).columns.isEmpty());

  auto row = db->select(
      "SELECT 'a' AS id, 2 AS active, 1990 AS birth_year, '2026-01-01T00:00:00.000Z' AS created_at, NULL AS nickname");
  Json remoteRow = codec.toRemote("players", row.at(0));
  EXPECT_EQ(remoteRow["active"], Json(true));
  EXPECT_EQ(remoteRow["birth_year"], Json(1990));
  EXPECT_EQ(remoteRow["created_at"], Json("2026-01-01T00:00:00.000Z"));
  EXPECT_TRUE(remoteRow["nickname"].is_null());
}

TEST(RestWriter, ClassifiesRefusals) {
  const std::vector<std::pair<BackendError, bool>> cases = {
      {restError("23505"), true},    {restError("23503"), true},
      {restError("23502"), true},    {restError("42501"), true},
      {restError("42P01"), true},    {restError("42703"), true},
      {restError("PGRST116"), true}, {restError("PGRST204"), true},
      {restError("PGRST205"), true}, {restError("22007"), true},
      {restError("22P02"), true},    {restError("22001"), true},
      {restError("54000"), true},    {restError("21000"), false},
      {restError("40001"), false},   {restError("57014"), false},
      {networkError(), false},       {BackendError(BackendError::Kind::Auth, 400, "23505", "x"), false},
  };
  for (const auto& [e, fatal] : cases) EXPECT_EQ(SupabaseRestWriter::isFatal(e), fatal) << e.code().toStdString();
}

TEST(RestWriter, ShapesItsRequests) {
  FakeRemote remote;
  SupabaseRestWriter w(remote);
  int answered = 0;
  auto done = [&](const std::optional<BackendError>&) { ++answered; };
  w.apply("a", "players", RestWriteType::put, Json{{"id", "b"}, {"first_name", "X"}}, done);
  w.apply("a", "players", RestWriteType::patch, std::nullopt, done);
  w.apply("a", "players", RestWriteType::del, std::nullopt, done);
  w.applyBulkDelete("players", {}, done);
  w.applyBulkUpsert("players", Json::array(), done);
  EXPECT_EQ(answered, 5);
  ASSERT_EQ(remote.requests.size(), 3u);
  EXPECT_EQ(remote.requests[0].body["id"], Json("b"));  // an id inside the data replaces the first
  EXPECT_EQ(remote.requests[1].body, Json::object());
  EXPECT_EQ(remote.requests[2].ids, QStringList{"a"});
}

// ---- push ----

// The requests of a flush as "kind table ids".
QStringList requestsOf(const FakeRemote& remote) {
  QStringList out;
  for (const auto& r : remote.requests) {
    QStringList ids = r.ids;
    const Json rows = r.body.is_array() ? r.body : Json::array({r.body});
    if (r.kind == QLatin1String("upsert"))
      for (const auto& row : rows) ids << QString::fromStdString(row["id"].get<std::string>());
    out << r.kind + QLatin1Char(' ') + r.table + QLatin1Char(' ') + ids.join(QLatin1Char(','));
  }
  return out;
}

// A page's changes go by table and kind as few requests as their order
// allows: the rows a row names before it, across tables and whatever order
// the outbox holds them in; a delete keeps its place against the changes of
// its own table and of the tables linked to it.
TEST_F(SyncFixture, PushGroupsAPagesChangesByTableAndKindParentsFirst) {
  struct Case {
    const char* what;
    std::function<void(db::AppDatabase&)> make;
    QStringList requests;
  } cases[] = {
      {"a table between the runs of another",
       [](db::AppDatabase& d) {
         insertMinimal(d, "players", "a");
         insertMinimal(d, "players", "b");
         insertMinimal(d, "games", "c");
         insertMinimal(d, "players", "d");
       },
       {"upsert players a,b,d", "upsert games c"}},
      {"children queued before their parents",
       [](db::AppDatabase& d) {
         insertMinimal(d, "players", "d");
         insertMinimal(d, "players", "e");
         insertMinimal(d, "games", "c", {{"challenger_id", QStringLiteral("d")}, {"opponent_id", QStringLiteral("e")}});
         insertMinimal(d, "tournaments", "t");
         d.execute("UPDATE games SET tournament_id = 't' WHERE id = 'c'");
         // the worst order: the game first, then its players, its tournament last
         db::AppDatabase::UnguardedScope unguarded(d);
         d.execute("UPDATE _sync_outbox SET seq = seq + 1000 WHERE tbl = 'players'");
         d.execute("UPDATE _sync_outbox SET seq = seq + 2000 WHERE tbl = 'tournaments'");
       },
       {"upsert players d,e", "upsert tournaments t", "upsert games c"}},
      {"a delete between changes of a linked table",
       [](db::AppDatabase& d) {
         insertMinimal(d, "players", "a");
         SyncTrackingSchema::runApplying(d, [&] { insertMinimal(d, "games", "x"); });
         d.execute("DELETE FROM games WHERE id = 'x'");
         insertMinimal(d, "players", "d");
       },
       {"upsert players a", "remove games x", "upsert players d"}},
      {"a delete between changes of a table not linked to it",
       [](db::AppDatabase& d) {
         insertMinimal(d, "players", "a");
         SyncTrackingSchema::runApplying(d, [&] { insertMinimal(d, "venues", "v"); });
         d.execute("DELETE FROM venues WHERE id = 'v'");
         insertMinimal(d, "players", "d");
       },
       {"upsert players a,d", "remove venues v"}},
      {"a row deleted and made again",
       [](db::AppDatabase& d) {
         insertMinimal(d, "players", "a");
         d.execute("DELETE FROM players WHERE id = 'a'");
         insertMinimal(d, "players", "a");
         insertMinimal(d, "hometowns", "h");
       },
       {"upsert players a", "remove players a", "upsert players a", "upsert hometowns h"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kx::test::TempDb fresh{&db::AppDatabase::directSync};
    SyncTrackingSchema::ensureInstalled(*fresh);
    FakeRemote remote;
    SupabaseRestWriter writer{remote};
    c.make(*fresh);
    SyncPushService push(*fresh, writer, codec);
    bool called = false;
    push.flush([&](SyncFailure f, FlushResult) {
      called = true;
      if (f) ADD_FAILURE() << failureText(f).toStdString();
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(requestsOf(remote).join(QStringLiteral(" | ")).toStdString(),
              c.requests.join(QStringLiteral(" | ")).toStdString());
    EXPECT_TRUE(SyncTrackingSchema::pendingOps(*fresh, 10000).empty());
  }
}

TEST_F(SyncFixture, PushPagesAndCollapsesRepeatedIds) {
  db->transaction([&] {
    for (int i = 0; i < SyncTrackingSchema::kPageSize + 50; ++i) insertMinimal(*db, "players", QString::number(i));
  });
  flush();
  ASSERT_EQ(remote.requests.size(), 2u);
  EXPECT_EQ(remote.requests[0].body.size(), size_t(SyncTrackingSchema::kPageSize));
  EXPECT_EQ(remote.requests[1].body.size(), 50u);

  // two edits of one row within a cycle: one row in the bulk, both entries gone
  remote.requests.clear();
  db->execute("UPDATE players SET first_name = 'X' WHERE id = '1'");
  db->execute("UPDATE players SET first_name = 'Y' WHERE id = '1'");
  db->execute("UPDATE players SET first_name = 'Z' WHERE id = '2'");
  auto r = flush();
  EXPECT_EQ(r.pushed, 3);
  ASSERT_EQ(remote.requests.size(), 1u);
  EXPECT_EQ(remote.requests[0].body.size(), 2u);
  EXPECT_EQ(remote.tables["players"]["1"]["first_name"], Json("Y"));

  // deletes: one id by eq, several by a list; rows gone locally send nothing
  remote.requests.clear();
  db->execute("DELETE FROM players WHERE id IN ('3', '4')");
  insertMinimal(*db, "players", "gone");
  db->execute("DELETE FROM _sync_outbox WHERE row_id = 'gone' AND op = 'delete'");
  db->execute("DELETE FROM players WHERE id = 'gone'");
  db->execute("DELETE FROM _sync_outbox WHERE row_id = 'gone' AND op = 'delete'");
  r = flush();
  EXPECT_EQ(r.pushed, 3);
  ASSERT_EQ(remote.requests.size(), 1u);
  EXPECT_EQ(remote.requests[0].ids, QStringList({"3", "4"}));
}

// A backend that answers later, when the test says so: the server has
// taken each write by then.
struct LaterRemote : FakeRemote {
  std::vector<std::function<void()>> unanswered;
  void upsertReturning(const QString& table, const Json& rows, const QString& columns,
                       sync::RemoteRowsDone done) override {
    FakeRemote::upsertReturning(table, rows, columns,
                                [this, done](const std::optional<BackendError>& e, const Json& kept) {
                                  unanswered.push_back([=] { done(e, kept); });
                                });
  }
  void remove(const QString& table, const QStringList& ids, sync::RemoteDone done) override {
    FakeRemote::remove(table, ids,
                       [this, done](const std::optional<BackendError>& e) { unanswered.push_back([=] { done(e); }); });
  }
  std::function<void(const sync::RemotePage&)> asked;
  void fetch(const sync::RemotePage& page, sync::RemoteRowsDone done) override {
    if (asked) asked(page);
    FakeRemote::fetch(page, [this, done](const std::optional<BackendError>& e, const Json& rows) {
      unanswered.push_back([=] { done(e, rows); });
    });
  }
  // Answers one request at a time until nothing waits; false when two waited
  // at once. What the synchroniser left for the event loop's next turn runs
  // before each answer, as it would while a request is on its way.
  bool answerAll() {
    for (int step = 0;; ++step) {
      QCoreApplication::processEvents();
      if (unanswered.empty()) return true;
      if (unanswered.size() != 1 || step > 200) return false;
      auto answer = std::move(unanswered.front());
      unanswered.clear();
      answer();
    }
  }
};

// The device reads the next request while the server works on one, and
// sends it only once the one before is answered: the server takes the
// writes in the outbox's order, a row changed in two pages ends with its
// last change, and every entry is ended.
TEST_F(SyncFixture, PushSendsEachRequestAfterTheOneBeforeIsAnswered) {
  // two pages and some: the third holds the edit of a row of the first
  constexpr int kRows = 2 * SyncTrackingSchema::kPageSize + 20;
  db->transaction([&] {
    for (int i = 0; i < kRows; ++i) insertMinimal(*db, "players", QString::number(i));
  });
  db->execute("UPDATE players SET first_name = 'Zweite' WHERE id = '5'");
  db->execute("DELETE FROM players WHERE id = '7'");
  insertMinimal(*db, "games", "g");
  LaterRemote later;
  SupabaseRestWriter laterWriter(later);
  SyncPushService push(*db, laterWriter, codec);
  std::optional<FlushResult> result;
  push.flush([&](SyncFailure f, FlushResult r) {
    EXPECT_FALSE(f) << failureText(f).toStdString();
    result = r;
  });
  ASSERT_TRUE(later.answerAll());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->pushed, kRows + 3);
  EXPECT_TRUE(outbox().empty());
  QStringList kinds;
  for (const auto& r : later.requests) kinds << r.kind + QLatin1Char(' ') + r.table;
  EXPECT_EQ(kinds,
            QStringList({"upsert players", "upsert players", "upsert players", "remove players", "upsert games"}));
  EXPECT_EQ(later.tables["players"]["5"]["first_name"], Json("Zweite"));
  EXPECT_EQ(later.tables["players"].count("7"), 0u);
  EXPECT_EQ(later.tables["players"].size(), size_t(kRows - 1));
}

TEST_F(SyncFixture, RefusedRowIsDroppedAloneAndLogged) {
  for (const char* id : {"a", "b", "c"}) insertMinimal(*db, "players", id);
  remote.refuse = [](const kx::test::FakeRequest& r) -> std::optional<BackendError> {
    if (r.kind != "upsert") return std::nullopt;  // the server's row is read back after a refusal
    const bool hasB = r.body.is_array()
                          ? std::any_of(r.body.begin(), r.body.end(), [](const Json& x) { return x["id"] == "b"; })
                          : r.body.value("id", Json()) == "b";
    if (r.kind == "upsert" && hasB) return BackendError(BackendError::Kind::Rest, 400, "23502", "null value");
    return std::nullopt;
  };
  auto r = flush();
  EXPECT_EQ(r.pushed, 2);
  EXPECT_EQ(r.dropped, 1);
  EXPECT_EQ(remote.tables["players"].count("a"), 1u);
  EXPECT_EQ(remote.tables["players"].count("b"), 0u);
  EXPECT_EQ(remote.tables["players"].count("c"), 1u);
  EXPECT_TRUE(outbox().empty());
  auto log = ErrorLog::instance().entries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].source, "sync");
  EXPECT_EQ(log[0].message, "Sync-Upload verworfen (23502): null value");
}

TEST_F(SyncFixture, RefusedChangesAreKeptWithTheirReasonNewestFirst) {
  insertMinimal(*db, "players", "mine");
  insertMinimal(*db, "games", "g1");
  flush();
  db->execute("UPDATE players SET first_name = 'A' WHERE id = 'mine'");
  db->execute("DELETE FROM games WHERE id = 'g1'");
  remote.refuse = [](const kx::test::FakeRequest&) -> std::optional<BackendError> {
    return BackendError(BackendError::Kind::Rest, 403, "42501", "new row violates row-level security policy");
  };
  auto r = flush();
  EXPECT_EQ(r.dropped, 2);
  EXPECT_TRUE(outbox().empty());
  auto refused = RefusedChanges::list(*db);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].table, "games");
  EXPECT_EQ(refused[0].rowId, "g1");
  EXPECT_EQ(refused[0].op, "delete");
  EXPECT_EQ(refused[1].table, "players");
  EXPECT_EQ(refused[1].op, "upsert");
  for (const auto& c : refused) {
    EXPECT_EQ(c.code, "42501");
    EXPECT_EQ(c.message, "new row violates row-level security policy");
    EXPECT_GT(c.refusedAt.micros(), 0);
  }
  // a later successful push keeps the list; only the newest are kept
  remote.refuse = nullptr;
  insertMinimal(*db, "players", "later");
  flush();
  EXPECT_EQ(RefusedChanges::list(*db).size(), 2u);
  for (int i = 0; i < RefusedChanges::kKept + 5; ++i)
    RefusedChanges::record(*db, "players", QString::number(i), "upsert", "42501", "x");
  refused = RefusedChanges::list(*db, 1000);
  ASSERT_EQ(refused.size(), size_t(RefusedChanges::kKept));
  EXPECT_EQ(refused.front().rowId, QString::number(RefusedChanges::kKept + 4));
}

// A row the server refuses while the row it names still waits here, beyond
// what the push orders at once, is sent again after it, whatever the refusal
// says, without a request of its own; once the parent is there, a refusal is
// final.
TEST_F(SyncFixture, ARefusedRowWhoseParentWaitsIsSentAgainAfterIt) {
  insertMinimal(*db, "tournaments", "t");
  db->transaction([&] {
    for (int i = 0; i < SyncPushService::kGroupedEntries; ++i)
      insertMinimal(*db, "tournament_teams", QStringLiteral("team%1").arg(i), {{"tournament_id", QStringLiteral("t")}});
  });
  {
    db::AppDatabase::UnguardedScope unguarded(*db);
    db->execute("UPDATE _sync_outbox SET seq = seq + 100000 WHERE tbl = 'tournaments'");
  }
  // the teams of a tournament the server does not hold are not the member's to write
  remote.refuse = [&](const kx::test::FakeRequest& r) -> std::optional<BackendError> {
    if (r.kind == "upsert" && r.table == "tournament_teams" && !remote.tables["tournaments"].count("t"))
      return BackendError(BackendError::Kind::Rest, 403, "42501", "permission denied");
    const Json rows = r.body.is_array() ? r.body : Json::array({r.body});
    if (r.kind == "upsert" && std::any_of(rows.begin(), rows.end(), [](const Json& x) { return x["id"] == "team7"; }))
      return BackendError(BackendError::Kind::Rest, 409, "23505", "name taken");
    return std::nullopt;
  };
  auto r = flush();
  EXPECT_EQ(remote.tables["tournament_teams"].size(), size_t(SyncPushService::kGroupedEntries - 1));
  // the teams waiting for the tournament were not asked for one by one (only
  // those of the run that team7 spoiled once it was there)
  EXPECT_LT(remote.count("upsert"), SyncPushService::kGroupedEntries);
  EXPECT_EQ(remote.tables["tournaments"].count("t"), 1u);
  EXPECT_EQ(r.dropped, 1);
  EXPECT_TRUE(outbox().empty());
  const auto refused = RefusedChanges::list(*db, 1000);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].rowId, "team7");
  EXPECT_EQ(refused[0].code, "23505");
}

TEST_F(SyncFixture, NetworkFailureKeepsTheRemainingRuns) {
  insertMinimal(*db, "players", "a");
  insertMinimal(*db, "games", "b");
  insertMinimal(*db, "players", "c");
  insertMinimal(*db, "games", "d");
  // the players go as one request, the games as the second, which fails
  remote.refuse = [&](const kx::test::FakeRequest&) -> std::optional<BackendError> {
    if (remote.requests.size() == 2) return networkError();
    return std::nullopt;
  };
  SyncFailure failure;
  auto r = flush(&failure);
  EXPECT_TRUE(failure);
  EXPECT_EQ(r.pushed, 2);
  auto left = outbox();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rowId, "b");
  EXPECT_EQ(left[1].rowId, "d");
}

// ---- pull ----

TEST_F(SyncFixture, PullPagesAppliesQuietlyAndMovesTheCursor) {
  for (int i = 0; i < 2500; ++i)
    remote.put("players", Json{{"id", QString("p%1").arg(i, 4, 10, QChar('0')).toStdString()},
                               {"first_name", "F"},
                               {"last_name", "L"},
                               {"created_at", "2026-01-01T00:00:00.000Z"},
                               {"active", true},
                               {"server_only", 1}});
  EXPECT_EQ(pull(), 2500);
  EXPECT_EQ(
      std::count_if(remote.requests.begin(), remote.requests.end(), [](const auto& r) { return r.table == "players"; }),
      3);  // 1000, 1000, 500
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE active = 1"), 2500);
  EXPECT_TRUE(outbox().empty());

  // nothing new: one request per table, nothing applied
  remote.requests.clear();
  EXPECT_EQ(pull(), 0);
  EXPECT_EQ(remote.requests.size(), 50u);
}

// The next page is asked for before the one answered is applied, one
// request at a time, and every row arrives once. (The rows of a pull this
// small are stored together at its end.)
TEST_F(SyncFixture, PullAsksForTheNextPageWhileItAppliesOne) {
  LaterRemote later;
  for (int i = 0; i < 2500; ++i)
    later.put("players",
              Json{{"id", QString("p%1").arg(i, 4, 10, QChar('0')).toStdString()},
                   {"first_name", "F"},
                   {"last_name", "L"},
                   {"created_at", "2026-01-01T00:00:00.000Z"}},
              i / 700);  // pages end among rows of one time
  std::vector<int64_t> appliedWhenAsked;
  later.asked = [&](const sync::RemotePage& page) {
    if (page.table == QLatin1String("players")) appliedWhenAsked.push_back(scalar("SELECT COUNT(*) FROM players"));
  };
  SyncPullService p(*db, later, codec);
  std::optional<int> pulled;
  p.pullTable(QStringLiteral("players"), [&](SyncFailure f, int n) {
    EXPECT_FALSE(f) << failureText(f).toStdString();
    pulled = n;
  });
  ASSERT_TRUE(later.answerAll());
  EXPECT_EQ(pulled, 2500);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT id) FROM players"), 2500);
  EXPECT_EQ(appliedWhenAsked, (std::vector<int64_t>{0, 0, 0}));
}

// Pages are stored several in one commit, the cursor with them. A pull cut
// off keeps every row it read and its cursor just past them; the next one
// goes on from there and asks for no row twice.
using NothingLostPull = SyncFixture;
TEST_F(NothingLostPull, ACutOffPullKeepsWhatItReadAndGoesOnFromThere) {
  const int total = 2 * SyncPullService::kStoreRows + 500;
  for (int i = 0; i < total; ++i)
    remote.put("players", kx::test::fullRow("players", QString("p%1").arg(i, 5, 10, QChar('0'))), 1 + i / 300);
  const int cutAt = SyncPullService::kStoreRows / SyncPullService::kPageSize + 3;  // a page after the first commit
  int asked = 0;
  remote.refuse = [&](const kx::test::FakeRequest& r) -> std::optional<BackendError> {
    if (r.table != "players") return std::nullopt;
    return ++asked == cutAt ? std::optional<BackendError>(networkError()) : std::nullopt;
  };
  SyncFailure failure;
  pull(&failure);
  ASSERT_TRUE(failure);
  const int64_t stored = scalar("SELECT COUNT(*) FROM players");
  EXPECT_EQ(stored, int64_t(cutAt - 1) * SyncPullService::kPageSize);
  const auto cursor = SyncPullService::parseCursor(SyncTrackingSchema::pullCursor(*db, "players"));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->id, Json(QString("p%1").arg(stored - 1, 5, 10, QChar('0')).toStdString()));

  remote.requests.clear();
  const int more = pull();
  EXPECT_EQ(more, total - int(stored));
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT id) FROM players"), total);
}

TEST_F(SyncFixture, PullKeepsRowsWrittenAtTheCursorTime) {
  // rows of one server transaction share their time; a page ends among them
  for (int i = 0; i < 1500; ++i)
    remote.put("players",
               Json{{"id", QString("p%1").arg(i, 4, 10, QChar('0')).toStdString()},
                    {"first_name", "F"},
                    {"last_name", "L"},
                    {"created_at", "2026"}},
               7);
  EXPECT_EQ(pull(), 1500);
  // a late row at the very same time, with a higher id, still arrives; the
  // ones applied before are not applied again
  remote.put("players", Json{{"id", "p9999"}, {"first_name", "F"}, {"last_name", "L"}, {"created_at", "2026"}}, 7);
  EXPECT_EQ(pull(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players"), 1501);

  // nothing new: the next pull reads only the cursor row back
  remote.requests.clear();
  EXPECT_EQ(pull(), 0);
  EXPECT_EQ(remote.requests.size(), 50u);

  // a row at the cursor's time is edited and moves on: the rows before the
  // cursor no longer fill the offset, and the edit must still arrive
  remote.put("players", Json{{"id", "p0005"}, {"first_name", "Neu"}, {"last_name", "L"}, {"created_at", "2026"}}, 8);
  EXPECT_EQ(pull(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 'p0005' AND first_name = 'Neu'"), 1);
}

TEST_F(SyncFixture, ARowBackFromTheServerWithOnlyANewTimeKeepsItsOwn) {
  const Json row{
      {"id", "p1"}, {"first_name", "Anna"}, {"last_name", "Berger"}, {"created_at", "2026-01-01T00:00:00.000Z"}};
  remote.put("players", row, 1);
  ASSERT_EQ(pull(), 1);
  const QString first = db::toText(db->select("SELECT updated_at FROM players WHERE id = 'p1'").scalar());
  // The server stamped the same content again (our own push coming back).
  remote.put("players", row, 2);
  pull();
  EXPECT_EQ(db::toText(db->select("SELECT updated_at FROM players WHERE id = 'p1'").scalar()), first);
  // A real change takes the server's row with its time.
  Json changed = row;
  changed["first_name"] = "Anne";
  remote.put("players", changed, 3);
  pull();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 'p1' AND first_name = 'Anne'"), 1);
  EXPECT_NE(db::toText(db->select("SELECT updated_at FROM players WHERE id = 'p1'").scalar()), first);
}

TEST_F(SyncFixture, PulledRowWinsAUniqueKeyCollisionAndThePullGoesOn) {
  insertMinimal(*db, "club_challenge_legends", "local", {{"player_id", QString("P")}});
  remote.put("club_challenge_legends", kx::test::fullRow("club_challenge_legends", "server", {{"player_id", "P"}}));
  remote.put("club_challenge_reactions", kx::test::fullRow("club_challenge_reactions", "later"));
  SyncFailure failure;
  pull(&failure);
  EXPECT_FALSE(failure);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM club_challenge_legends WHERE id = 'server'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM club_challenge_legends WHERE id = 'local'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM club_challenge_reactions"), 1);
  EXPECT_FALSE(ErrorLog::instance().entries().empty());
}

TEST_F(SyncFixture, TombstonesDeleteOnlySyncedTablesAndAdvanceTheCursor) {
  SyncTrackingSchema::runApplying(*db, [&] { insertMinimal(*db, "players", "a"); });
  remote.tombstones.push_back({{"id", 1}, {"table_name", "players"}, {"row_id", "a"}, {"deleted_at", "2026-02"}});
  remote.tombstones.push_back({{"id", 2}, {"table_name", "_sync_outbox"}, {"row_id", "x"}, {"deleted_at", "2026-03"}});
  remote.tombstones.push_back({{"id", 3}, {"table_name", "sqlite_master"}, {"row_id", "x"}, {"deleted_at", "2026-04"}});
  EXPECT_EQ(pull(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players"), 0);
  auto cursor = SyncPullService::parseCursor(SyncTrackingSchema::pullCursor(*db, "_tombstones"));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->at, "2026-04");
  EXPECT_TRUE(outbox().empty());

  // a pulled row is written only into the table it was read for, a synced one
  SyncPullService p(*db, remote, codec);
  EXPECT_FALSE(p.applyRow("_sync_state", Json{{"id", "x"}, {"tbl", "players"}}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_state WHERE tbl = 'players'"), 0);

  remote.tombstoneFeed = false;  // no feed: the pull still succeeds
  SyncFailure failure;
  pull(&failure);
  EXPECT_FALSE(failure);
}

// ---- synchroniser ----

struct DirectSyncFixture : SyncFixture {
  FakeScheduler scheduler;
  std::unique_ptr<SupabaseDirectSync> sync;
  std::vector<SupabaseSyncStatus> statuses;
  void SetUp() override {
    SyncFixture::SetUp();
    sync = std::make_unique<SupabaseDirectSync>(*db, remote, scheduler);
    QObject::connect(sync.get(), &SupabaseDirectSync::statusChanged,
                     [this](const SupabaseSyncStatus& s) { statuses.push_back(s); });
  }
  int cycles() const {
    return int(std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.running; }));
  }
  // The delays of the regular cycles, without the reachability probes.
  std::vector<int> cycleDelays() const {
    std::vector<int> out;
    for (int d : scheduler.started)
      if (d != SupabaseDirectSync::kProbeMs) out.push_back(d);
    return out;
  }
};

TEST_F(DirectSyncFixture, BacksOffAndReturnsToTheInterval) {
  remote.refuse = [](const kx::test::FakeRequest&) { return std::optional<BackendError>(networkError()); };
  sync->start();  // the first cycle fails
  EXPECT_EQ(sync->status().failures, 1);
  EXPECT_EQ(cycleDelays().back(), 40000);
  scheduler.started.clear();
  int64_t delay = 40000;
  for (int i = 0; i < 4; ++i) {
    scheduler.advance(delay);
    delay = cycleDelays().back();
  }
  EXPECT_EQ(cycleDelays(), (std::vector<int>{80000, 160000, 300000, 300000}));
  EXPECT_EQ(SupabaseDirectSync::delayForFailures(0), 20000);
  EXPECT_EQ(statuses.back().lastError.value_or(""), "offline");
  remote.refuse = nullptr;
  scheduler.advance(300000);
  EXPECT_EQ(cycleDelays().back(), 20000);
  EXPECT_EQ(sync->status().failures, 0);
  EXPECT_FALSE(statuses.back().lastError);
  EXPECT_TRUE(sync->lastSyncAt());
  EXPECT_EQ(ErrorLog::instance().entries().front().message.left(36), "Supabase-Direkt-Sync fehlgeschlagen:");
}

// Once the backend answers again the queue goes within one probe interval,
// not after the backed-off delay; a backend that answers with refusals is
// not asked over and over.
TEST_F(DirectSyncFixture, BackendBackAgainSendsTheQueueWithinTheProbeInterval) {
  bool down = true;
  remote.refuse = [&](const kx::test::FakeRequest&) {
    return down ? std::optional<BackendError>(networkError()) : std::nullopt;
  };
  sync->start();
  for (int i = 0; i < 4; ++i) scheduler.advance(cycleDelays().back());  // 300 s between cycles now
  ASSERT_EQ(sync->status().failures, 5);
  insertMinimal(*db, "players", "queued");
  down = false;
  scheduler.advance(SupabaseDirectSync::kProbeMs);
  EXPECT_EQ(sync->status().failures, 0);
  EXPECT_EQ(sync->status().pending, 0);
  EXPECT_TRUE(remote.tables["players"].count("queued"));
  EXPECT_EQ(cycleDelays().back(), 20000);  // the regular interval again
  const size_t requests = remote.requests.size();
  scheduler.advance(14999);                     // less than the interval since that cycle
  EXPECT_EQ(remote.requests.size(), requests);  // no probing once it answers

  remote.refuse = [](const kx::test::FakeRequest&) { return std::optional<BackendError>(restError("40001")); };
  scheduler.advance(20001);  // the next cycle, refused
  ASSERT_EQ(sync->status().failures, 1);
  const size_t refused = remote.requests.size();
  scheduler.advance(19000);  // short of the backed-off 40 s since that cycle
  EXPECT_EQ(remote.requests.size(), refused);
}

// Without the sync service the member still sees that he is offline: the
// direct synchroniser's server did not answer; a refusal is no loss of it.
TEST_F(DirectSyncFixture, AnUnansweredServerIsOfflineUntilItAnswersAgain) {
  providers::ProviderContainer c;
  c.overrideSupabaseDirectSync(std::shared_ptr<SupabaseDirectSync>(sync.get(), [](SupabaseDirectSync*) {}));
  const auto offline = [&] {
    kx::test::drainEvents();
    return c.offlineProvider()->value().dataOr(true);
  };
  EXPECT_FALSE(offline());
  remote.refuse = [](const kx::test::FakeRequest&) { return std::optional<BackendError>(networkError()); };
  sync->start();
  EXPECT_TRUE(offline());
  remote.refuse = nullptr;
  scheduler.advance(SupabaseDirectSync::kProbeMs);
  EXPECT_FALSE(offline());
  remote.refuse = [](const kx::test::FakeRequest&) { return std::optional<BackendError>(restError("40001")); };
  scheduler.advance(20001);
  ASSERT_EQ(sync->status().failures, 1);
  EXPECT_FALSE(offline());
}

TEST_F(DirectSyncFixture, BurstOfNoticesGivesOneCycleAfterTheLast) {
  sync->start();
  const int before = cycles();
  ASSERT_TRUE(remote.onChange);
  for (int i = 0; i < 20; ++i) {
    remote.onChange();
    scheduler.advance(50);
  }
  scheduler.advance(799 - 50);
  EXPECT_EQ(cycles(), before);
  scheduler.advance(1);
  EXPECT_EQ(cycles(), before + 1);
}

TEST_F(DirectSyncFixture, WithoutSessionNothingIsRequested) {
  remote.session = false;
  sync->start();
  scheduler.advance(60000);
  EXPECT_TRUE(remote.requests.empty());
  EXPECT_EQ(sync->status().failures, 0);
  // signing in starts a cycle at once
  remote.session = true;
  remote.authListener(RemoteAuthEvent::SignedIn);
  EXPECT_FALSE(remote.requests.empty());
}

TEST_F(DirectSyncFixture, StatusShowsTheCycleAndItsTotals) {
  insertMinimal(*db, "players", "a");
  sync->start();
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_TRUE(statuses[0].running);
  EXPECT_EQ(statuses[0].pending, 1);
  EXPECT_FALSE(statuses[1].running);
  EXPECT_EQ(statuses[1].pending, 0);
  EXPECT_EQ(statuses[1].pushed, 1);
  EXPECT_EQ(statuses[1].pulled, 1);  // our own row comes back
}

// One table this file cannot take (a column its definition gained that the
// file lacks) keeps none of the others from their rows nor the deletions from
// arriving; the cycle ends as failed, and says so. A server that does not
// answer ends the pull at once.
using NothingLostDirectSync = DirectSyncFixture;
TEST_F(NothingLostDirectSync, WhenOneTableCannotBePulledTheOthersArrive) {
  kx::test::dropColumnAsAnOlderDefinition(*db, "helper_slots", "note");
  SyncTrackingSchema::runApplying(*db, [&] { insertMinimal(*db, "players", "gone"); });
  remote.put("helper_slots", kx::test::fullRow("helper_slots", "s1", {{"note", "Kasse"}}));
  remote.put("club_events", kx::test::fullRow("club_events", "e1"));
  remote.put("club_challenge_reactions", kx::test::fullRow("club_challenge_reactions", "r1"));
  remote.serverDelete("players", "gone");
  sync->start();
  ASSERT_FALSE(statuses.empty());
  const SupabaseSyncStatus& after = statuses.back();
  EXPECT_FALSE(after.running);
  ASSERT_TRUE(after.lastError);
  EXPECT_TRUE(after.lastError->contains("note")) << after.lastError->toStdString();
  EXPECT_EQ(after.failures, 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM club_events WHERE id = 'e1'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM club_challenge_reactions WHERE id = 'r1'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 'gone'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM helper_slots"), 0);
  // the table that failed is asked again from where it stood
  EXPECT_FALSE(SyncTrackingSchema::pullCursor(*db, "helper_slots"));

  remote.requests.clear();
  remote.refuse = [](const kx::test::FakeRequest&) { return std::optional<BackendError>(networkError()); };
  SyncFailure failure;
  pull(&failure);
  EXPECT_TRUE(failure);
  EXPECT_EQ(remote.requests.size(), 1u);
}

// What a file set aside had not sent yet goes into the fresh file as it was:
// its outbox entries, their rows and the times of the fields changed, so that
// the fresh file sends them as the old one would have; the old file keeps its
// bytes. A file that cannot be read says so.
using NothingLostSetAside = SyncFixture;
TEST_F(NothingLostSetAside, TheChangesAFileSetAsideHadNotSentAreCarried) {
  SyncTrackingSchema::runApplying(*db, [&] {
    insertMinimal(*db, "players", "otto", {{"first_name", QString("Otto")}});
    insertMinimal(*db, "players", "anna", {{"first_name", QString("Anna")}});
  });
  insertMinimal(*db, "players", "ulla", {{"first_name", QString("Ulla")}});
  db->execute("UPDATE players SET nickname = 'Ann' WHERE id = 'anna'");
  db->execute("DELETE FROM players WHERE id = 'otto'");
  const QString path = db.path();
  const int64_t unsent = SyncTrackingSchema::pendingCount(*db);
  ASSERT_EQ(unsent, 3);
  auto fieldsOf = [](db::AppDatabase& d) {
    QStringList out;
    for (const auto& r : d.select("SELECT tbl, row_id, col, changed_at FROM _sync_fields ORDER BY 1, 2, 3").rows_)
      out << db::toText(r[0]) + '/' + db::toText(r[1]) + '/' + db::toText(r[2]) + '@' + db::toText(r[3]);
    return out;
  };
  auto outboxOf = [](db::AppDatabase& d) {
    QStringList out;
    for (const auto& r : d.select("SELECT tbl, row_id, op, changed_at FROM _sync_outbox ORDER BY seq").rows_)
      out << db::toText(r[0]) + '/' + db::toText(r[1]) + '/' + db::toText(r[2]) + '@' + db::toText(r[3]);
    return out;
  };
  const QStringList fields = fieldsOf(*db), entries = outboxOf(*db);
  db->close();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();

  EXPECT_EQ(UnsentChanges::count(path), std::optional<int64_t>(3));
  kx::test::TempDb fresh{&db::AppDatabase::directSync};
  SyncTrackingSchema::ensureInstalled(*fresh);
  const CarriedChanges carried = UnsentChanges::carry(path, *fresh);
  EXPECT_TRUE(carried.readable);
  EXPECT_EQ(carried.found, 3);
  EXPECT_EQ(carried.carried, 3);
  EXPECT_EQ(outboxOf(*fresh), entries);
  EXPECT_EQ(fieldsOf(*fresh), fields);
  EXPECT_EQ(db::toText(fresh->select("SELECT first_name || '/' || nickname FROM players WHERE id = 'anna'").scalar()),
            "Anna/Ann");
  EXPECT_EQ(db::toInt(fresh->select("SELECT COUNT(*) FROM players WHERE id = 'ulla'").scalar()), 1);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  // sent from the fresh file: Ulla and Anna's nickname arrive, Otto goes
  remote.put("players", kx::test::fullRow("players", "otto"));
  remote.put("players", kx::test::fullRow("players", "anna", {{"first_name", "Anna"}}));
  SyncPushService push(*fresh, writer, codec);
  bool pushed = false;
  push.flush([&](SyncFailure f, FlushResult) { pushed = !f; });
  EXPECT_TRUE(pushed);
  EXPECT_EQ(remote.tables["players"].count("ulla"), 1u);
  EXPECT_EQ(remote.tables["players"].count("otto"), 0u);
  EXPECT_EQ(remote.tables["players"]["anna"]["nickname"], "Ann");

  // not a database at all: nothing can be counted or carried, and it says so
  QTemporaryDir dir;
  QFile junk(dir.filePath("junk.sqlite"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  EXPECT_FALSE(UnsentChanges::count(junk.fileName()));
  const CarriedChanges none = UnsentChanges::carry(junk.fileName(), *fresh);
  EXPECT_FALSE(none.readable);
  EXPECT_EQ(none.carried, 0);
}

// A file whose changes wait for one account is another account's only once
// they were thrown away: then they are gone unsent, with the rows made here,
// the first account's private rows and every table's place in the pull.
using NothingLostSharedFile = SyncFixture;
TEST_F(NothingLostSharedFile, AnotherAccountTakesTheFileOverOnceTheWaitingChangesAreDiscarded) {
  ASSERT_EQ(OutboxAccount::takeOver(*db, "anna"), 0);
  SyncTrackingSchema::runApplying(*db, [&] {
    insertMinimal(*db, "players", "rita", {{"first_name", QString("Rita")}});
    insertMinimal(*db, "messages", "anna-notice");
    db->execute("INSERT INTO _sync_state (tbl, pull_cursor) VALUES ('players', '2026-01-01T00:00:00Z')");
  });
  db->execute("UPDATE players SET first_name = 'Rita A.' WHERE id = 'rita'");
  insertMinimal(*db, "players", "made-here");
  ASSERT_EQ(SyncTrackingSchema::pendingCount(*db), 2);
  const int64_t fieldTimes = scalar("SELECT COUNT(*) FROM _sync_fields");
  ASSERT_GT(fieldTimes, 0);

  // Refused: nothing moves.
  EXPECT_EQ(OutboxAccount::takeOver(*db, "bernd"), 2);
  EXPECT_EQ(OutboxAccount::account(*db), QString("anna"));
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*db), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_fields"), fieldTimes);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM messages"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_state"), 1);

  EXPECT_EQ(OutboxAccount::discardUnsent(*db), 2);
  EXPECT_EQ(OutboxAccount::takeOver(*db, "bernd"), 0);
  EXPECT_EQ(OutboxAccount::account(*db), QString("bernd"));
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*db), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_fields"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 'made-here'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM messages"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM _sync_state"), 0);
  // The club's row stays until the next pull brings the server's value.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 'rita'"), 1);
}

TEST(TwoDevices, EditsOnBothSidesConvergeAndDeletesTravel) {
  ErrorLog::instance().resetForTests();
  kx::test::TempDb a{&db::AppDatabase::directSync}, b{&db::AppDatabase::directSync};
  FakeRemote remote;
  FakeScheduler sa, sb;
  SupabaseDirectSync syncA(*a, remote, sa), syncB(*b, remote, sb);
  syncA.start();
  syncB.start();
  auto names = [](db::AppDatabase& d) {
    QStringList out;
    for (const auto& r : d.select("SELECT id, first_name FROM players ORDER BY id").rows_)
      out << db::toText(r[0]) + "=" + db::toText(r[1]);
    return out;
  };
  insertMinimal(*a, "players", "p", {{"first_name", QString("Anna")}});
  syncA.syncNow();
  syncB.syncNow();
  EXPECT_EQ(names(*b), QStringList{"p=Anna"});

  // offline on both sides, then both synchronise
  b->execute("UPDATE players SET first_name = 'Berta' WHERE id = 'p'");
  insertMinimal(*a, "players", "q", {{"first_name", QString("Carl")}});
  syncA.syncNow();
  syncB.syncNow();
  syncA.syncNow();
  EXPECT_EQ(names(*a), QStringList({"p=Berta", "q=Carl"}));
  EXPECT_EQ(names(*b), names(*a));

  a->execute("DELETE FROM players WHERE id = 'p'");
  syncA.syncNow();
  syncB.syncNow();
  EXPECT_EQ(names(*b), QStringList{"q=Carl"});
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*a), 0);
  EXPECT_EQ(SyncTrackingSchema::pendingCount(*b), 0);
  EXPECT_EQ(syncB.status().failures, 0);
}

// A row of the server the device refuses is kept, in the transaction that
// moves the cursor past it: the rest of its table arrives, the status says
// how many wait, and the row is tried again at every pull until it is
// stored, a newer version takes its place or the server deletes it.
using NothingLostHeldRows = SyncFixture;
TEST_F(NothingLostHeldRows, ARowRefusedHereIsKeptAndTriedAgainWithoutStallingItsTable) {
  enum class Then { Stored, Newer, Deleted };
  for (Then then : {Then::Stored, Then::Newer, Then::Deleted}) {
    SCOPED_TRACE(int(then));
    const QString n = QString::number(int(then));
    const QString a = "a" + n, b = "b" + n, c = "c" + n, d = "d" + n;
    auto count = [&](const QString& id) { return scalar("SELECT COUNT(*) FROM players WHERE id = ?", {id}); };
    for (const QString& id : {a, b, c})
      remote.put("players", kx::test::fullRow("players", id, {{"first_name", ("Server " + id).toStdString()}}));
    db->execute(QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON players WHEN NEW.id = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'refused here'); END")
                    .arg(b));
    SyncFailure failure;
    pull(&failure);
    EXPECT_FALSE(failure);
    EXPECT_EQ(count(a) + count(c), 2);
    EXPECT_EQ(count(b), 0);
    ASSERT_EQ(HeldRows::count(*db), 1);
    EXPECT_TRUE(HeldRows::list(*db).front().reason.contains("refused here"));
    // a pull while the rule still refuses it keeps it, and its table goes on
    remote.put("players", kx::test::fullRow("players", d));
    pull(&failure);
    EXPECT_FALSE(failure);
    EXPECT_EQ(count(d), 1);
    EXPECT_EQ(count(b), 0);
    EXPECT_EQ(HeldRows::count(*db), 1);

    if (then == Then::Newer) remote.put("players", kx::test::fullRow("players", b, {{"first_name", "Newer"}}));
    if (then == Then::Deleted) remote.serverDelete("players", b);
    db->execute(QStringLiteral("DROP TRIGGER refuse_b"));
    pull(&failure);
    EXPECT_FALSE(failure);
    EXPECT_EQ(HeldRows::count(*db), 0);
    if (then == Then::Deleted) {
      EXPECT_EQ(count(b), 0);
    } else {
      EXPECT_EQ(db::toText(db->select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {b}).scalar()),
                then == Then::Newer ? QStringLiteral("Newer") : "Server " + b);
    }
    EXPECT_TRUE(outbox().empty());
  }
}

TEST_F(NothingLostHeldRows, TheSyncStatusCountsTheRowsKept) {
  FakeScheduler scheduler;
  SupabaseDirectSync sync(*db, remote, scheduler);
  remote.put("players", kx::test::fullRow("players", "b"));
  db->execute(QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'no'); END"));
  sync.syncNow();
  EXPECT_FALSE(sync.status().lastError);
  EXPECT_EQ(sync.status().held, 1);
  db->execute(QStringLiteral("DROP TRIGGER refuse_b"));
  sync.syncNow();
  EXPECT_FALSE(sync.status().lastError);
  EXPECT_EQ(sync.status().held, 0);
}

// After the server refused a change, the device reads the server's row to
// take it again. A refusal of that read is no answer that the row is gone:
// the row stays until a later read says what the server holds.
TEST_F(NothingLostHeldRows, ARefusedReadBackIsNoDeletion) {
  enum class Server { HasIt, HasNone, StillRefuses };
  for (Server server : {Server::HasIt, Server::HasNone, Server::StillRefuses}) {
    SCOPED_TRACE(int(server));
    const QString b = "b" + QString::number(int(server));
    auto count = [&] { return scalar("SELECT COUNT(*) FROM players WHERE id = ?", {b}); };
    remote.refuse = nullptr;
    remote.put("players", kx::test::fullRow("players", b, {{"first_name", "Server"}}));
    pull();
    db->execute(QStringLiteral("UPDATE players SET first_name = 'Here' WHERE id = ?"), {b});
    bool readable = false;
    remote.refuse = [&](const kx::test::FakeRequest& r) -> std::optional<BackendError> {
      if (r.kind == "upsert") return restError("23514");
      if (r.kind == "fetch" && r.page.cursorColumn == "id" && !readable) return restError("42501");
      return std::nullopt;
    };
    const size_t refusedBefore = RefusedChanges::list(*db).size();
    const FlushResult pushed = flush();
    EXPECT_EQ(pushed.dropped, 1);
    EXPECT_TRUE(outbox().empty());
    EXPECT_EQ(RefusedChanges::list(*db).size(), refusedBefore + 1);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(HeldRows::count(*db), 1);

    readable = server != Server::StillRefuses;
    if (server == Server::HasNone) remote.tables["players"].erase(b);  // gone, its deletion not in the feed
    SyncFailure failure;
    pull(&failure);
    EXPECT_FALSE(failure);
    switch (server) {
      case Server::HasIt:
        EXPECT_EQ(db::toText(db->select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {b}).scalar()),
                  QStringLiteral("Server"));
        EXPECT_EQ(HeldRows::count(*db), 0);
        break;
      case Server::HasNone:
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(HeldRows::count(*db), 0);
        break;
      case Server::StillRefuses:
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(HeldRows::count(*db), 1);
        HeldRows::clear(*db);
        break;
    }
    EXPECT_TRUE(outbox().empty());
  }
}

// A file from before senders were kept holds its notices without one: they
// name no sender (never the program) until the messages are pulled again
// from the start, and then each names whom the server stamped; the program's
// own notice reads as the program's. The upgrade itself sends nothing.
TEST_F(SyncFixture, NoticesStoredBeforeSendersWereKeptNameTheirSenderAfterThePullAgain) {
  remote.put("players", kx::test::fullRow("players", "p1"));
  remote.put("messages",
             kx::test::fullRow("messages", "member",
                               {{"player_id", "p1"}, {"kind", 18}, {"sender_name", "Mallory Muster (Ostend)"}}));
  remote.put("messages",
             kx::test::fullRow("messages", "program", {{"player_id", "p1"}, {"kind", 5}, {"sender_name", nullptr}}));
  pull();
  ASSERT_EQ(scalar("SELECT COUNT(*) FROM messages"), 2);
  ASSERT_TRUE(SyncTrackingSchema::pullCursor(*db, "messages"));
  ASSERT_TRUE(SyncTrackingSchema::pullCursor(*db, "players"));
  const QString playersCursor = *SyncTrackingSchema::pullCursor(*db, "players");

  kx::test::dropColumnAsAnOlderDefinition(*db, "messages", "sender_name");
  SyncTrackingSchema::ensureInstalled(*db);  // its triggers, as the older file had them
  db::runUpgradeSteps(*db, 119, 120);
  SyncTrackingSchema::ensureInstalled(*db);
  EXPECT_TRUE(outbox().empty());
  EXPECT_FALSE(SyncTrackingSchema::pullCursor(*db, "messages"));
  EXPECT_EQ(SyncTrackingSchema::pullCursor(*db, "players"), std::optional<QString>(playersCursor));

  auto shown = [&](const char* id, Language lang) {
    const auto rows = MessagesRepository::mapRows(db->select("SELECT * FROM messages WHERE id = ?", {QString(id)}));
    return rows.size() == 1 ? noticeSenderLine(rows[0], lang) : QStringLiteral("(no row)");
  };
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    EXPECT_EQ(shown("member", lang), QString());
    EXPECT_EQ(shown("program", lang), QString());
  }

  pull();
  EXPECT_TRUE(outbox().empty());
  for (Language lang : {Language::de, Language::en, Language::fr}) {
    EXPECT_EQ(shown("member", lang), texts::messages::sentBy.in(lang).arg("Mallory Muster (Ostend)"));
    EXPECT_EQ(shown("program", lang), texts::messages::sentBy.in(lang).arg(texts::shared::productName.in(lang)));
  }
}
