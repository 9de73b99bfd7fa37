#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "core/db/kept_reads.h"
#include "core/db/tables/players.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

void addPlayer(AppDatabase& db, const QString& id, const QString& name) {
  PlayersCompanion c;
  c.id = id;
  c.firstName = name;
  c.lastName = QStringLiteral("B");
  c.createdAt = Timestamp::utc(0);
  c.updatedAt = Timestamp::utc(0);
  db.insert(c);
}

QString firstName(AppDatabase& db, const QString& id) {
  return toText(db.select(QStringLiteral("SELECT first_name FROM players WHERE id = ?"), {id}).scalar());
}

// Reads a player's first name through `kept`, counting the real reads.
struct Reader {
  AppDatabase& db;
  KeptReads<QString, QString> kept{2};
  int reads = 0;
  QString operator()(const QString& id) {
    return kept.get(db, id, [&] {
      ++reads;
      return firstName(db, id);
    });
  }
};

// A commit on the same file through a connection of its own, as another
// program (or a sync client with its own connection) makes it.
void writeFromOtherConnection(const QString& path, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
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
    test::TempDb d;
    addPlayer(*d, QStringLiteral("p1"), QStringLiteral("Anna"));
    addPlayer(*d, QStringLiteral("p2"), QStringLiteral("Emil"));
    Reader r{*d};
    EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
    c.between(d);
    EXPECT_EQ(r(QStringLiteral("p1")), QString::fromUtf8(c.nameAfter));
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
      throw std::runtime_error("undo");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(r(QStringLiteral("p1")), QStringLiteral("Anna"));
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
