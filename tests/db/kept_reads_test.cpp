/*
 * Checks when a keyed store of database reads may answer from memory and when it must go back to
 * the database. The tests read a player's name through the store, let something happen in between,
 * read again, and compare both the name and a count of real reads. The count matters as much as
 * the name: a store that kept nothing would still give right names. Writes come from the same
 * connection, from a rolled back transaction, or from a second SQLite connection on the same file.
 * The last test adds a catch-up callback, which can bring a kept value up to date from the changed
 * rows without a whole read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "core/db/kept_reads.h"
#include "core/db/tables/players.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

// Insertion order matters to the callers: in a fresh table p1 gets rowid 1 and p2 rowid 2, the
// numbers the catch-up test expects to be told of.
void addPlayer(AppDatabase& db, const QString& id, const QString& name) {
  PlayersCompanion c;
  c.id = id;
  c.firstName = name;
  c.lastName = QStringLiteral("B");
  c.createdAt = Timestamp::utc(0);
  c.updatedAt = Timestamp::utc(0);
  db.insert(c);
}

// Goes straight to the database, past any kept value, so calling it directly does not raise a
// test's read count.
QString firstName(AppDatabase& db, const QString& id) {
  return toText(db.select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {id}).scalar());
}

// Reads a player's first name through `kept`, counting the real reads.
struct Reader {
  AppDatabase& db;
  KeptReads<QString, QString> kept{2};
  int reads = 0;
  QString operator()(const QString& id) {
    // The lambda runs only when `kept` has no usable value for the id, so `reads` counts the
    // misses and not the calls.
    return kept.get(db, id, [&] {
      ++reads;
      return firstName(db, id);
    });
  }
};

// A commit on the same file through a connection of its own, as another
// program (or a sync client with its own connection) makes it.
void writeFromOtherConnection(const QString& path, const char* sql) {
  // Without SQLITE_OPEN_CREATE a wrong path fails here instead of making a new empty file. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  // No transaction is opened, so SQLite commits the statement by itself before sqlite3_exec
  // returns.
  const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
  // EXPECT and not ASSERT, so that the message is freed and the handle closed after a failed
  // statement too.
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(h);
}

}  // namespace

TEST(KeptReads, ReadsAgainAfterEveryKindOfWriteAndOnlyThen) {
  struct Case {
    const char* what;
    std::function<void(test::TempDb&)> between;
    bool readsAgain;
    const char* nameAfter;
  };
  const std::vector<Case> cases{
      {"nothing", [](test::TempDb&) {}, false, "Anna"},
      {"a read", [](test::TempDb& d) { firstName(*d, QStringLiteral("p2")); }, false, "Anna"},
      {"an update of the row",
       [](test::TempDb& d) { d->execute(QStringLiteral("UPDATE players SET first_name = 'Berta' WHERE id = 'p1'")); },
       true, "Berta"},
      {"a committed transaction",
       [](test::TempDb& d) {
         d->transaction([&] { d->execute(QStringLiteral("UPDATE players SET first_name = 'Clara' WHERE id = 'p1'")); });
       },
       true, "Clara"},
      {"another connection's commit",
       [](test::TempDb& d) {
         writeFromOtherConnection(d.path(), "UPDATE players SET first_name = 'Dora' WHERE id = 'p1'");
       },
       true, "Dora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own database, so the name one case writes cannot reach the next.
    test::TempDb d;
    addPlayer(*d, QStringLiteral("p1"), QStringLiteral("Anna"));
    addPlayer(*d, QStringLiteral("p2"), QStringLiteral("Emil"));
    Reader r{*d};
    EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
    c.between(d);
    EXPECT_EQ(r(QStringLiteral("p1")), QString::fromUtf8(c.nameAfter));
    // The first call is always one real read. The second adds one only if the step in between made
    // the kept name stale.
    EXPECT_EQ(r.reads, c.readsAgain ? 2 : 1);
  }
}

TEST(KeptReads, KeepsNothingSeenInsideATransaction) {
  test::TempDb d;
  addPlayer(*d, QStringLiteral("p1"), QStringLiteral("Anna"));
  Reader r{*d};
  EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
  // Inside a transaction the write not yet committed shows, and is not kept.
  try {
    d->transaction([&] {
      d->execute(QStringLiteral("UPDATE players SET first_name = 'Zoe' WHERE id = 'p1'"));
      EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Zoe"));
      // The exception makes transaction() roll back and then arrives at the catch below, so Zoe is
      // never committed.
      throw std::runtime_error("undo");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
  // One read before the transaction, one inside it and one after the rollback: neither Zoe nor the
  // Anna kept earlier answers the last call.
  EXPECT_EQ(r.reads, 3);
}

TEST(KeptReads, KeepsTheMostRecentKeysUpToItsCapacity) {
  test::TempDb d;
  for (const char* id : {"p1", "p2", "p3"}) addPlayer(*d, QString::fromUtf8(id), QStringLiteral("N"));
  Reader r{*d};
  r(QStringLiteral("p1"));
  r(QStringLiteral("p2"));
  r(QStringLiteral("p1"));  // kept; p1 now the most recent
  EXPECT_EQ(r.reads, 2);
  r(QStringLiteral("p3"));  // p2 goes
  r(QStringLiteral("p1"));
  // Dropping by age of insertion would fail here: p3 would have pushed out p1, and reading p1
  // again would make 4.
  EXPECT_EQ(r.reads, 3);
  r(QStringLiteral("p2"));
  EXPECT_EQ(r.reads, 4);
  EXPECT_EQ(r.kept.size(), 2u);
}

TEST(KeptReads, ReadsAgainAfterTheConnectionOpensAnew) {
  // A fresh connection starts both of its counters again, so a stamp taken
  // after reopening can equal one from before while another program wrote
  // in between.
  test::TempDb d;
  // Closed first, so that both reads of p1 below come right after an opening, where the counters
  // can stand at the same values. The read opens the database again by itself.
  d->close();
  writeFromOtherConnection(d.path(),
                           "INSERT INTO players (id, first_name, last_name, created_at, updated_at) "
                           "VALUES ('p1', 'Anna', 'B', 0, 0)");
  Reader r{*d};
  EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
  d->close();
  writeFromOtherConnection(d.path(), "UPDATE players SET first_name = 'Frida' WHERE id = 'p1'");
  EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Frida"));
  EXPECT_EQ(r.reads, 2);
}

TEST(KeptReads, CatchesUpOnTheRowsItsOwnConnectionCommitted) {
  struct Case {
    const char* what;
    std::function<void(test::TempDb&)> between;
    bool willing;       // whether the catch-up takes the changes
    int reads;          // whole reads in all
    QSet<qint64> rows;  // the rows the catch-up was told of
    const char* nameAfter;
  };
  auto rename = [](test::TempDb& d, const char* id, const char* name) {
    d->execute(QStringLiteral("UPDATE players SET first_name = ?1 WHERE id = ?2"),
               {QString::fromUtf8(name), QString::fromUtf8(id)});
  };
  const std::vector<Case> cases{
      {"one commit", [&](test::TempDb& d) { rename(d, "p1", "Berta"); }, true, 1, {1}, "Berta"},
      {"two commits, merged",
       [&](test::TempDb& d) {
         // The catch-up hears of every row committed since the value was kept, not only the one
         // behind its key, hence rows 1 and 2.
         rename(d, "p2", "Egon");
         rename(d, "p1", "Berta");
       },
       true,
       1,
       {1, 2},
       "Berta"},
      {"a rolled back write",
       [&](test::TempDb& d) {
         try {
           d->transaction([&] {
             rename(d, "p1", "Zoe");
             throw std::runtime_error("undo");
           });
         } catch (const std::runtime_error&) {
         }
       },
       true,
       1,
       {},
       "Anna"},
      {"another connection's commit",
       [](test::TempDb& d) {
         // The rows another connection wrote are not known here, so the catch-up is told of none
         // and a second whole read follows.
         writeFromOtherConnection(d.path(), "UPDATE players SET first_name = 'Dora' WHERE id = 'p1'");
       },
       true,
       2,
       {},
       "Dora"},
      {"more commits than are known",
       [&](test::TempDb& d) {
         // With the rename of p1 this makes 71 commits. Once the record of changes no longer
         // reaches back far enough, a whole read replaces the catch-up, and no partial set of rows
         // is handed over.
         for (int i = 0; i < 70; ++i) rename(d, "p2", i % 2 ? "Egon" : "Emil");
         rename(d, "p1", "Berta");
       },
       true,
       2,
       {},
       "Berta"},
      {"a catch-up that cannot", [&](test::TempDb& d) { rename(d, "p1", "Berta"); }, false, 2, {}, "Berta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDb d;
    addPlayer(*d, QStringLiteral("p1"), QStringLiteral("Anna"));
    addPlayer(*d, QStringLiteral("p2"), QStringLiteral("Emil"));
    KeptReads<QString, QString> kept{2};
    int reads = 0;
    QSet<qint64> toldOf;
    auto read = [&] {
      return kept.get(
          *d, QStringLiteral("p1"),
          [&] {
            ++reads;
            return firstName(*d, QStringLiteral("p1"));
          },
          [&](QString& name, const ChangeSet& changes) {
            // Answering false makes get() fall back to the whole read. It returns before noting
            // any rows, so the unwilling case expects an empty set although a row did change.
            if (!c.willing) return false;
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) toldOf.unite(it->rowids);
            // The new value is written through the reference. Calling firstName directly leaves
            // `reads` alone, which is how the test tells a catch-up from a whole read.
            name = firstName(*d, QStringLiteral("p1"));
            return true;
          });
    };
    EXPECT_EQ(read(), QStringLiteral("Anna"));
    c.between(d);
    EXPECT_EQ(read(), QString::fromUtf8(c.nameAfter));
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(toldOf, c.rows);
    // Caught up or read again, it is kept for the next read.
    EXPECT_EQ(read(), QString::fromUtf8(c.nameAfter));
    EXPECT_EQ(reads, c.reads);
  }
}
