/*
 * Gives parameterised database tests a new temporary directory, an open AppDatabase and a clock
 * that stands at noon on 10 September 2025. SetUp installs the clock before it opens the database,
 * so code that reads Clock while opening already gets the fixed time; TearDown takes it out again.
 * Tests fill the players table with addPlayers, check row totals with count, and turn timestamps
 * into comparable local days and times with dayOf and hm.
 */
#pragma once
// A fresh database in each storage mode, a fixed clock and local-time helpers.
#include <gtest/gtest.h>

#include <QDate>

#include "core/db/tables/players.h"
#include "core/util/clock.h"
#include "support/local_time.h"
#include "support/temp_db.h"

namespace kx::test {

inline QDate dayOf(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}
inline QString hm(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QStringLiteral("%1:%2").arg(f.hour, 2, 10, QLatin1Char('0')).arg(f.minute, 2, 10, QLatin1Char('0'));
}
// Whether the tests run in the zone the Berlin-only expectations are for.
inline bool inBerlin() { return qgetenv("TZ") == "Europe/Berlin"; }

enum class Storage { localOnly, directSync };
inline const char* storageName(const ::testing::TestParamInfo<Storage>& i) {
  return i.param == Storage::localOnly ? "foreignKeysOn" : "foreignKeysOff";
}

struct EventsDbFixture : ::testing::TestWithParam<Storage> {
  // Members are destroyed in reverse order, so db goes before dir and the database is gone before
  // its directory is deleted.
  QTemporaryDir dir;
  std::unique_ptr<db::AppDatabase> db;
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(localAt(2025, 9, 10, 12, 0));

  void SetUp() override {
    Clock::setInstance(clock);
    auto opts = GetParam() == Storage::localOnly ? db::AppDatabase::localOnly(dir.path())
                                                 : db::AppDatabase::directSync(dir.path());
    db = std::make_unique<db::AppDatabase>(opts);
    db->open();
  }
  void TearDown() override { Clock::setInstance(nullptr); }
  bool foreignKeys() const { return GetParam() == Storage::localOnly; }

  QStringList addPlayers(int n, const QString& prefix = QStringLiteral("p")) {
    QStringList ids;
    for (int i = 1; i <= n; ++i) {
      const QString id = prefix + QString::number(i);
      db::PlayersCompanion c;
      c.id = id;
      c.firstName = QStringLiteral("First%1").arg(i);
      c.lastName = QStringLiteral("Last%1").arg(i);
      c.createdAt = clock->nowUtc();
      c.updatedAt = clock->nowUtc();
      db->insert(c);
      ids << id;
    }
    return ids;
  }
  // where is pasted into the SQL as it stands, so values that vary belong in args, bound to its ?
  // marks.
  int64_t count(const char* table, const QString& where = {}, const db::SqlArgs& args = {}) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return db::toInt(db->select(sql, args).scalar());
  }
};

}  // namespace kx::test
