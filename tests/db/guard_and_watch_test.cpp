#include <gtest/gtest.h>

#include "core/db/app_database.h"
#include "core/db/read_only_guard.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {
const Timestamp kNow = Timestamp::utc(1741370709120000);

PlayersCompanion player(const QString& id) {
  PlayersCompanion c;
  c.id = id;
  c.firstName = "A";
  c.lastName = "B";
  c.createdAt = kNow;
  c.updatedAt = kNow;
  return c;
}

struct ReadOnlyOn {
  ReadOnlyOn() { setReadOnlyModeActive(true); }
  ~ReadOnlyOn() { setReadOnlyModeActive(false); }
};

int64_t count(AppDatabase& db, const char* table) {
  return toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).scalar());
}
}  // namespace

TEST(ReadOnlyGuard, RefusesEveryKindOfWrite) {
  test::TempDb db(&AppDatabase::directSync);
  db->insert(player("p1"));
  ReadOnlyOn on;
  const char* writes[] = {
      "  insert into players (id, first_name, last_name, created_at, updated_at) values ('x', 'a', 'b', 'c', 'd')",
      "UPDATE players SET first_name = 'Z'",
      "DELETE FROM players",
      "REPLACE INTO players (id, first_name, last_name, created_at, updated_at) VALUES ('p1', 'a', 'b', 'c', 'd')",
      "CREATE INDEX idx_x ON players (first_name)",
      "WITH x AS (SELECT 1) DELETE FROM players",
      "/* note */ DELETE FROM players",
      "-- note\nUPDATE players SET first_name = 'Z'",
      "PRAGMA user_version = 5",
      "DROP TABLE players",
  };
  for (const char* sql : writes) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(db->execute(QString::fromUtf8(sql)), ReadOnlyModeException);
  }
  EXPECT_THROW(db->insert(player("p2")), ReadOnlyModeException);
  EXPECT_THROW(db->executeBatch({{"SELECT 1", {}}}), ReadOnlyModeException);
  // Reads and harmless pragmas pass.
  EXPECT_NO_THROW(db->select("SELECT * FROM players"));
  EXPECT_NO_THROW(db->execute("PRAGMA foreign_keys = ON"));
  EXPECT_EQ(count(*db, "players"), 1);
  EXPECT_EQ(db->userVersion(), 117);
  EXPECT_EQ(ReadOnlyModeException().message(), "ReadOnlyModeException: the app is in read-only mode");
}

TEST(ReadOnlyGuard, TransactionWhoseFirstWriteIsRefusedLeavesNothing) {
  test::TempDb db(&AppDatabase::directSync);
  ReadOnlyOn on;
  EXPECT_THROW(db->transaction([&] {
    db->insert(player("p1"));
    db->insert(player("p2"));
  }),
               ReadOnlyModeException);
  EXPECT_FALSE(db->inTransaction());
  // An empty transaction can begin and commit.
  EXPECT_NO_THROW(db->transaction([] {}));
  setReadOnlyModeActive(false);
  EXPECT_EQ(count(*db, "players"), 0);
  db->insert(player("p1"));  // the same write goes through once the flag is off
  EXPECT_EQ(count(*db, "players"), 1);
}

TEST(ReadOnlyGuard, FlagIsReadPerStatementNotPerTransaction) {
  test::TempDb db(&AppDatabase::directSync);
  EXPECT_THROW(db->transaction([&] {
    db->insert(player("p1"));
    setReadOnlyModeActive(true);
    db->insert(player("p2"));
  }),
               ReadOnlyModeException);
  setReadOnlyModeActive(false);
  EXPECT_EQ(count(*db, "players"), 0);
}

TEST(ReadOnlyGuard, SynchroniserApplyPathAndLocalOnlyFileStillWrite) {
  test::TempDb synced(&AppDatabase::directSync);
  test::TempDb local;
  ReadOnlyOn on;
  {
    AppDatabase::UnguardedScope apply(*synced);
    synced->insert(player("p1"));
  }
  EXPECT_THROW(synced->insert(player("p2")), ReadOnlyModeException);
  EXPECT_EQ(count(*synced, "players"), 1);
  local->insert(player("p1"));  // the local-only configuration has no guard
  EXPECT_EQ(count(*local, "players"), 1);
}

TEST(WatchedQuery, EmitsOnListenAndAfterCommittedWritesOfItsTables) {
  test::TempDb db;
  auto w = db->watchRows<Player>();
  int emitted = 0;
  QObject::connect(w.get(), &WatchBase::updated, [&] { ++emitted; });
  test::drainEvents();
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(w->value().empty());

  db->transaction([&] {
    db->insert(player("p1"));
    db->insert(player("p2"));
    db->execute("UPDATE organizations SET name = 'X'");
    db->execute("INSERT INTO hometowns (id, name, created_at, updated_at) VALUES ('h', 'Ulm', 'a', 'b')");
  });
  test::drainEvents();
  EXPECT_EQ(emitted, 2);
  EXPECT_EQ(w->value().size(), 2u);

  EXPECT_THROW(db->transaction([&] {
    db->insert(player("p3"));
    throw StateError("nope");
  }),
               StateError);
  test::drainEvents();
  EXPECT_EQ(emitted, 2);

  db->execute("UPDATE organizations SET name = 'Y'");
  test::drainEvents();
  EXPECT_EQ(emitted, 2);

  db->execute("DELETE FROM players");  // a whole-table delete is seen too
  test::drainEvents();
  EXPECT_EQ(emitted, 3);
  EXPECT_TRUE(w->value().empty());

  w.reset();  // a released watch is dropped quietly
  db->insert(player("p4"));
  test::drainEvents();
}

TEST(WatchedQuery, TablesReadAreFoundBySqlite) {
  test::TempDb db;
  const auto t = db->tablesReadBy(
      "SELECT p.id FROM players p JOIN users u ON u.player_id = p.id WHERE EXISTS (SELECT 1 FROM hometowns)");
  EXPECT_EQ(t, (QSet<QString>{"players", "users", "hometowns"}));
}
