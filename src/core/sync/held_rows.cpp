/*
 * Keeps server rows that could not be stored in a local table, _sync_held, with one entry per
 * table and row id. The table is created by ensureInstalled, which hold and clear call themselves;
 * the lookups and release do not, and take an SqlError as a sign that nothing is held. Entries go
 * in through hold, come back in order through list and leave through release or clear.
 */
#include "core/sync/held_rows.h"

#include "core/util/clock.h"

namespace kx::sync {

void HeldRows::ensureInstalled(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_held (tbl TEXT NOT NULL, row_id TEXT NOT NULL, row TEXT, "
                     "reason TEXT NOT NULL, held_at TEXT NOT NULL, PRIMARY KEY (tbl, row_id))"));
}

void HeldRows::hold(db::AppDatabase& db, const QString& table, const QString& rowId, const Json* row,
                    const QString& reason) {
  ensureInstalled(db);
  db::AppDatabase::UnguardedScope unguarded(db);
  // held_at is left out of the update, so a row held at 10:00 and again at 11:00 keeps its 10:00
  // place in list. A null row overwrites an earlier copy, which turns the entry into one to be
  // read again.
  db.execute(QStringLiteral("INSERT INTO _sync_held (tbl, row_id, row, reason, held_at) VALUES (?, ?, ?, ?, ?) "
                            "ON CONFLICT (tbl, row_id) DO UPDATE SET row = excluded.row, reason = excluded.reason"),
             {table, rowId, row ? db::SqlValue(QString::fromStdString(row->dump())) : db::sqlNull(), reason,
              Clock::instance().nowUtc().toIso8601()});
}

void HeldRows::release(db::AppDatabase& db, const QString& table, const QString& rowId) {
  db::AppDatabase::UnguardedScope unguarded(db);
  try {
    db.execute(QStringLiteral("DELETE FROM _sync_held WHERE tbl = ? AND row_id = ?"), {table, rowId});
  } catch (const SqlError&) {
    // any is false for a missing table and for an empty one, and in both cases there was nothing
    // to release.
    if (any(db)) throw;  // the table is there: a real failure
  }
}

bool HeldRows::any(db::AppDatabase& db, const QString& table) {
  try {
    if (table.isEmpty()) return !db.select(QStringLiteral("SELECT 1 FROM _sync_held LIMIT 1")).empty();
    return !db.select(QStringLiteral("SELECT 1 FROM _sync_held WHERE tbl = ? LIMIT 1"), {table}).empty();
  } catch (const SqlError&) {
    return false;  // nothing was ever kept in this file
  }
}

int64_t HeldRows::count(db::AppDatabase& db) {
  try {
    return db::toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM _sync_held")).scalar());
  } catch (const SqlError&) {
    return 0;
  }
}

std::vector<HeldRow> HeldRows::list(db::AppDatabase& db) {
  std::vector<HeldRow> out;
  try {
    for (const auto& r :
         db.select(QStringLiteral("SELECT tbl, row_id, row, reason FROM _sync_held ORDER BY held_at, tbl, row_id"))
             .rows_) {
      HeldRow h{db::toText(r[0]), db::toText(r[1]), std::nullopt, db::toText(r[3])};
      // A NULL column and text that does not parse end the same way: the entry is still listed,
      // without a row.
      if (!db::isNull(r[2])) {
        try {
          h.row = Json::parse(db::toText(r[2]).toStdString());
        } catch (...) {
          // unreadable: read the row again instead
        }
      }
      out.push_back(std::move(h));
    }
  } catch (const SqlError&) {
  }
  return out;
}

void HeldRows::clear(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  ensureInstalled(db);
  db.execute(QStringLiteral("DELETE FROM _sync_held"));
}

}  // namespace kx::sync
