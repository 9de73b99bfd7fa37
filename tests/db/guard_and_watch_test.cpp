/*
 * Covers the layer around statements: the read-only guard that refuses writes, and the watches
 * that run a query again when a commit touches its tables. The read-only flag is shared by all
 * databases in the process, so a test that sets it must clear it again. Watches do their queued
 * work in the event loop, which is why writes are followed by drainEvents() before a result is
 * checked. A watch may carry a delta function that updates its value from the changed rowids; when
 * that declines or throws, the query is read whole. The last test compares such a kept list with
 * fresh reads over seeded random writes.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/db/app_database.h"
#include "core/db/incremental_rows.h"
#include "core/db/read_only_guard.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {
const Timestamp kWatchNow = Timestamp::utc(1741370709120000);

PlayersCompanion player(const QString& id) {
  PlayersCompanion c;
  c.id = id;
  c.firstName = "A";
  c.lastName = "B";
  c.createdAt = kWatchNow;
  c.updatedAt = kWatchNow;
  return c;
}

// The destructor clears the flag even when an ASSERT leaves the test early, so later tests do not
// start in read-only mode. It sets false and does not restore an earlier value, so these objects
// must not be nested.
struct ReadOnlyOn {
  ReadOnlyOn() { setReadOnlyModeActive(true); }
  ~ReadOnlyOn() { setReadOnlyModeActive(false); }
};

// A table name cannot be bound as a parameter, so it is put into the SQL text; pass fixed names
// here.
int64_t count(AppDatabase& db, const char* table) {
  return toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).scalar());
}
}  // namespace

TEST(ReadOnlyGuard, RefusesEveryKindOfWrite) {
  test::TempDb db(&AppDatabase::directSync);
  // This row has to be written before the flag goes on, and its survival is what the count at the
  // end proves.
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
  // A batch is refused as a whole, even when it holds nothing but a SELECT.
  EXPECT_THROW(db->executeBatch({{"SELECT 1", {}}}), ReadOnlyModeException);
  // Reads and harmless pragmas pass.
  EXPECT_NO_THROW(db->select("SELECT * FROM players"));
  EXPECT_NO_THROW(db->execute("PRAGMA foreign_keys = ON"));
  EXPECT_EQ(count(*db, "players"), 1);
  EXPECT_EQ(db->userVersion(), 120);
  EXPECT_EQ(ReadOnlyModeException().message(), "ReadOnlyModeException: the app is in read-only mode");
}

TEST(ReadOnlyGuard, TransactionWhoseFirstWriteIsRefusedLeavesNothing) {
  test::TempDb db(&AppDatabase::directSync);
  ReadOnlyOn on;
  // The first insert throws out of the body, so the second is not reached, and the transaction
  // must close on the way out.
  EXPECT_THROW(db->transaction([&] {
    db->insert(player("p1"));
    db->insert(player("p2"));
  }),
               ReadOnlyModeException);
  EXPECT_FALSE(db->inTransaction());
  // An empty transaction can begin and commit.
  EXPECT_NO_THROW(db->transaction([] {}));
  // Cleared by hand because the writes below need it off while the ReadOnlyOn object is still
  // alive; its destructor later just sets false again.
  setReadOnlyModeActive(false);
  EXPECT_EQ(count(*db, "players"), 0);
  db->insert(player("p1"));  // the same write goes through once the flag is off
  EXPECT_EQ(count(*db, "players"), 1);
}

TEST(ReadOnlyGuard, FlagIsReadPerStatementNotPerTransaction) {
  test::TempDb db(&AppDatabase::directSync);
  EXPECT_THROW(db->transaction([&] {
    // Accepted because the flag is still off. The refusal of the next insert then rolls this row
    // back too, which gives the count of 0.
    db->insert(player("p1"));
    setReadOnlyModeActive(true);
    db->insert(player("p2"));
  }),
               ReadOnlyModeException);
  // No ReadOnlyOn object is used here, so this line is what keeps the flag from reaching the next
  // test.
  setReadOnlyModeActive(false);
  EXPECT_EQ(count(*db, "players"), 0);
}

TEST(ReadOnlyGuard, SynchroniserApplyPathAndLocalOnlyFileStillWrite) {
  test::TempDb synced(&AppDatabase::directSync);
  test::TempDb local;
  ReadOnlyOn on;
  {
    // The scope lifts the guard for this one database until the block ends; the flag itself stays
    // on, as the refused insert after the block shows.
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
  // The first emission comes from the event loop, which leaves time to connect to the signal after
  // the watch is made.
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
  // Two inserts into players in one transaction give a single emission, as the watch reacts to the
  // commit and not to the statement.
  EXPECT_EQ(emitted, 2);
  EXPECT_EQ(w->value().size(), 2u);

  EXPECT_THROW(db->transaction([&] {
    db->insert(player("p3"));
    throw StateError("nope");
  }),
               StateError);
  test::drainEvents();
  // The rolled-back insert changed nothing, so nothing is emitted.
  EXPECT_EQ(emitted, 2);

  db->execute("UPDATE organizations SET name = 'Y'");
  test::drainEvents();
  EXPECT_EQ(emitted, 2);

  // SQLite can clear a table without visiting its rows when DELETE has no WHERE, and its update
  // hook is not called for them in that case.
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
  // The table inside EXISTS counts as read although none of its columns is used, since its being
  // empty or not changes the result.
  const auto t = db->tablesReadBy(
      "SELECT p.id FROM players p JOIN users u ON u.player_id = p.id WHERE EXISTS (SELECT 1 FROM hometowns)");
  EXPECT_EQ(t, (QSet<QString>{"players", "users", "hometowns"}));
}

// A watch follows every table its query reads, also those its maker forgot
// to name; a change there reads it whole, never through a delta that does
// not know the table.
TEST(WatchedQuery, AWatchFollowsEveryTableItsQueryReads) {
  test::TempDb db;
  int deltas = 0;
  // This lambda hides the helper of the same name. It reads hometowns as well, which neither watch
  // below names.
  const auto count = [&] {
    return int(toInt(db->select("SELECT COUNT(*) FROM players").scalar()) +
               toInt(db->select("SELECT COUNT(*) FROM hometowns").scalar()));
  };
  auto plain = db->watch<int>({"players"}, count);
  // The delta changes the value in place and returns true to say that it has dealt with the
  // change.
  auto withDelta = db->watch<int>({"players"}, count, [&](int& v, const ChangeSet&) {
    ++deltas;
    v = count();
    return true;
  });
  test::drainEvents();
  // Just the table that was found by running the query is listed; players was named by the caller
  // and is left out.
  EXPECT_EQ(plain->observedTables(), QSet<QString>{"hometowns"});
  db->execute("INSERT INTO hometowns (id, name, created_at, updated_at) VALUES ('h', 'Ulm', 'a', 'b')");
  test::drainEvents();
  EXPECT_EQ(plain->value(), 1);
  EXPECT_EQ(withDelta->value(), 1);
  // The hometowns insert updated both values by a whole read. The players insert further down is
  // the one that reaches the delta.
  EXPECT_EQ(deltas, 0);
  db->insert(player("p1"));
  test::drainEvents();
  EXPECT_EQ(plain->value(), 2);
  EXPECT_EQ(deltas, 1);
}

TEST(WatchedQuery, DeltaSeesTheRowsOfACommitAndFallsBackToAWholeRead) {
  test::TempDb db;
  struct Seen {
    int wholeReads = 0;
    std::vector<ChangeSet> deltas;
    bool throwNext = false;
  } seen;
  // The value is the number of whole reads so far, so a read that should not have happened shows
  // up as a count.
  auto w = db->watch<int>(
      {"players"}, [&] { return ++seen.wholeReads; },
      [&](int&, const ChangeSet& c) {
        // std::exchange reads and clears the flag in one step, so one run throws and the next does
        // not. Throwing before push_back keeps the failed run out of the recorded deltas.
        if (std::exchange(seen.throwNext, false)) throw StateError("broken");
        seen.deltas.push_back(c);
        // Returning false declines the change set; with `all` set the rowids do not tell the full
        // story, and the watch must read whole.
        return !c.value("players").all;
      });
  test::drainEvents();
  ASSERT_EQ(seen.wholeReads, 1);
  auto rowidOf = [&](const char* id) {
    return toInt(db->select("SELECT rowid FROM players WHERE id = ?", {QString(id)}).scalar());
  };

  db->transaction([&] {
    db->insert(player("p1"));
    db->insert(player("p2"));
    db->execute("UPDATE organizations SET name = 'X'");  // a table the watch does not read
  });
  test::drainEvents();
  ASSERT_EQ(seen.deltas.size(), 1u);
  // The organizations change of the same commit is filtered out before the delta sees the set.
  EXPECT_EQ(seen.deltas[0].keys(), QList<QString>{"players"});
  EXPECT_EQ(seen.deltas[0]["players"].rowids, (QSet<qint64>{rowidOf("p1"), rowidOf("p2")}));

  // Two commits before the watch runs arrive as one set.
  const qint64 p1 = rowidOf("p1"), p2 = rowidOf("p2");
  // The rowids were taken before these writes because p2 cannot be looked up once it is deleted.
  db->execute("UPDATE players SET nickname = 'x' WHERE id = 'p1'");
  db->execute("DELETE FROM players WHERE id = 'p2'");
  test::drainEvents();
  ASSERT_EQ(seen.deltas.size(), 2u);
  EXPECT_EQ(seen.deltas[1]["players"].rowids, (QSet<qint64>{p1, p2}));
  // Both deltas so far were accepted, so the first read is still the only whole one.
  EXPECT_EQ(seen.wholeReads, 1);

  // A REPLACE deletes rows SQLite does not report: the rows count as unlisted.
  db->execute(
      "INSERT OR REPLACE INTO players (id, first_name, last_name, created_at, updated_at) "
      "VALUES ('p1', 'A', 'B', 'x', 'y')");
  test::drainEvents();
  EXPECT_TRUE(seen.deltas.back()["players"].all);
  EXPECT_EQ(seen.wholeReads, 2);

  // Too many rows to list: the delta is told so and declines, the query runs whole.
  db->transaction([&] {
    // 44 rows more than the limit, all in one commit, so the list of rowids overflows.
    for (int i = 0; i < AppDatabase::kMaxListedRows + 44; ++i) db->insert(player(QString("m%1").arg(i)));
  });
  test::drainEvents();
  EXPECT_TRUE(seen.deltas.back()["players"].all);
  EXPECT_EQ(seen.wholeReads, 3);

  // A delta that fails half-way is not left standing: the same run reads whole.
  seen.throwNext = true;
  db->insert(player("q1"));
  test::drainEvents();
  EXPECT_EQ(seen.wholeReads, 4);
  // The whole read succeeded after the delta threw, so the watch does not report an error.
  EXPECT_TRUE(w->error().isEmpty());
}

TEST(SqlOrder, CompareSqlFollowsSqliteOrderBy) {
  struct Case {
    SqlValue a, b;
    int expected;
  };
  // The last two cases separate UTF-8 order from comparing QChars. U+1F3B3 starts with the
  // surrogate 0xD83C, which is below 0xFB01, yet its first UTF-8 byte 0xF0 is above 0xEF, so it
  // must sort after.
  const std::vector<Case> cases{
      {sqlNull(), sqlNull(), 0},
      {sqlNull(), sqlInt(-5), -1},
      {sqlInt(2), 1.5, 1},
      {sqlInt(2), 2.0, 0},
      {sqlInt(99), QString("1"), -1},  // numbers before text
      {QString("2026-01-02"), QString("2026-01-10"), -1},
      {QString("ab"), QString("abc"), -1},
      {QString("Z"), QString("a"), -1},  // binary, not case-folded
      // UTF-8 byte order puts a character beyond U+FFFF after U+E000..U+FFFF.
      {QString::fromUcs4(U"\U0001F3B3"), QString(QChar(0xFB01)), 1},
      {QString(QChar(0xE000)), QString(QChar(0xD7FF)), 1},
  };
  test::TempDb db;
  for (const auto& c : cases) {
    // Comparing signs leaves compareSql free to return any negative or positive number.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(compareSql(c.a, c.b)), c.expected)
        << describe(c.a).toStdString() << " vs " << describe(c.b).toStdString();
    // Swapping the arguments must flip the sign, or a sort using this comparison could give an
    // inconsistent order.
    EXPECT_EQ(sign(compareSql(c.b, c.a)), -c.expected);
    // SQLite agrees.
    const auto r = db->select(
        "SELECT (CASE WHEN ?1 = ?2 OR (?1 IS NULL AND ?2 IS NULL) THEN 0 "
        "WHEN ?1 IS NULL OR ?1 < ?2 THEN -1 ELSE 1 END)",
        {c.a, c.b});
    // NULL = NULL is not true in SQL, hence the separate IS NULL tests in the query. Bound
    // parameters have no column type to convert them, so 99 and '1' are compared as number and
    // text.
    EXPECT_EQ(toInt(r.scalar()), c.expected) << describe(c.a).toStdString();
  }
}

TEST(WatchedQuery, AFirstSynchronousReadIsNotRepeatedByTheFirstEmission) {
  test::TempDb db;
  int reads = 0, emitted = 0;
  auto w = db->watch<int>({"players"}, [&] { return ++reads; });
  QObject::connect(w.get(), &WatchBase::updated, [&] { ++emitted; });
  EXPECT_EQ(w->current(), 1);
  test::drainEvents();
  EXPECT_EQ(emitted, 1);
  // current() read at once, and the queued run emitted that value without running the query again.
  EXPECT_EQ(reads, 1);

  // A write between the synchronous read and the queued run is not missed.
  int laterReads = 0;
  auto v = db->watch<int>({"players"}, [&] { return ++laterReads; });
  v->current();
  db->insert(player("p1"));
  test::drainEvents();
  // The first read returned 1, and the insert made that stale, so the queued run had to read again
  // and got 2.
  EXPECT_EQ(v->value(), 2);
}

TEST(WatchedQuery, AReadInsideATransactionThatRollsBackIsReadAgain) {
  test::TempDb db;
  int reads = 0;
  // Declared outside the transaction body so that the watch outlives the exception thrown there.
  std::shared_ptr<Watch<size_t>> w;
  auto countPlayers = [&] {
    ++reads;
    return db->selectRows<Player>().size();
  };
  EXPECT_THROW(db->transaction([&] {
    db->insert(player("ghost"));
    w = db->watch<size_t>({"players"}, countPlayers);
    EXPECT_EQ(w->current(), 1u);  // sees the uncommitted row
    throw StateError("nope");
  }),
               StateError);
  test::drainEvents();
  EXPECT_EQ(w->value(), 0u);
  // One read saw the uncommitted row and one followed the rollback. Without the second, the value
  // would stay at 1 for a row that never came to be.
  EXPECT_EQ(reads, 2);

  // A watch that did not read during a rolled-back transaction is not disturbed.
  EXPECT_THROW(db->transaction([&] {
    db->insert(player("ghost"));
    throw StateError("nope");
  }),
               StateError);
  test::drainEvents();
  EXPECT_EQ(reads, 2);
}

// The incrementally kept list of a table equals a fresh read after every
// commit of seeded writes: batches of new rows (merged into their places),
// renames that move a row, rows leaving and entering the filter, deletes,
// and ties on the order (kept in rowid order). Replayable by seed.
TEST(IncrementalRows, TheKeptListEqualsAFreshReadAfterEverySeededCommit) {
  for (const uint32_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    test::TempDb db;
    std::mt19937 rng(seed);
    // The engine is used directly because the standard fixes the numbers of std::mt19937 but
    // leaves the distributions to the library, so a seed gives the same picks everywhere. n must
    // be above zero.
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    // "Berg" appears twice to provoke ties, while "berg", the empty name and the non-ASCII
    // initials show any difference from SQLite's byte order.
    const QStringList names = {"Ahn", "Berg", "berg", "Çelik", "Zorn", "Ödin", "Berg", ""};
    int made = 0;
    // Ids count upwards and are not used again after a delete, so a later step may name a row that
    // is gone and then changes nothing.
    auto add = [&] {
      auto c = player(QString("p%1").arg(made++));
      c.lastName = names[pick(names.size())];
      c.firstName = names[pick(names.size())];
      db->insert(c);
    };
    for (int i = 0; i < 40; ++i) add();
    // The filter and order here must match those in `fresh` below. The rowid is spelled out there
    // as the last sort key because the kept list uses it to settle ties.
    auto w = watchRowsIncrementally<Player>(*db, "deleted_at IS NULL", {},
                                            {{QStringLiteral("last_name")}, {QStringLiteral("first_name")}});
    // Reads the list once before the writes start, so the commits below have a kept list to
    // update.
    w->current();
    auto fresh = [&] {
      QStringList ids;
      for (const auto& p : db->selectRows<Player>("deleted_at IS NULL", {}, "last_name, first_name, rowid"))
        ids << p.id;
      return ids;
    };
    auto kept = [&] {
      QStringList ids;
      for (const auto& p : w->value()) ids << p.id;
      return ids;
    };
    for (int step = 0; step < 60; ++step) {
      db->transaction([&] {
        // n is drawn once per step: 1 to 200 writes on every fifth step, starting with step 0, and
        // 1 to 6 on the others. Both small and large change sets are therefore merged.
        for (int k = 0, n = 1 + pick(step % 5 == 0 ? 200 : 6); k < n; ++k) {
          const QString id = QString("p%1").arg(pick(made));
          switch (pick(5)) {
            case 0:
            // Two of the five picks add a row and one deletes, so the table tends to grow and does
            // not run empty.
            case 1: add(); break;
            case 2:
              db->execute("UPDATE players SET last_name = ? WHERE id = ?", {names[pick(names.size())], id});
              break;
            case 3:
              // CASE without ELSE gives NULL, so this toggles: a row in the list gets 'x' and
              // leaves it, and a deleted row goes back to NULL and returns.
              db->execute("UPDATE players SET deleted_at = CASE WHEN deleted_at IS NULL THEN 'x' END WHERE id = ?",
                          {id});
              break;
            default: db->execute("DELETE FROM players WHERE id = ?", {id}); break;
          }
        }
      });
      test::drainEvents();
      // ASSERT stops at the first step that differs, because later steps would build on a list
      // that is already wrong. The step and the traced seed are enough to replay it.
      ASSERT_EQ(kept().join(' ').toStdString(), fresh().join(' ').toStdString()) << "step " << step;
    }
  }
}
