#include "core/sync/refused_changes.h"

#include "core/util/clock.h"

namespace kx::sync {

void RefusedChanges::ensureInstalled(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_refused (id INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT "
                     "NOT NULL, row_id TEXT NOT NULL, op TEXT NOT NULL, code TEXT NOT NULL, message TEXT NOT "
                     "NULL, refused_at TEXT NOT NULL)"));
  // What the member calls the row, added later.
  bool hasSubject = false;
  for (const auto& r : db.select(QStringLiteral("PRAGMA table_info(_sync_refused)")).rows_)
    hasSubject = hasSubject || db::toText(r[1]) == QLatin1String("subject_table");
  if (!hasSubject)
    for (const char* col : {"subject_table", "subject_name", "subject_at"})
      db.execute(QStringLiteral("ALTER TABLE _sync_refused ADD COLUMN ") + QLatin1String(col) +
                 QStringLiteral(" TEXT"));
}

void RefusedChanges::record(db::AppDatabase& db, const QString& table, const QString& rowId, const QString& op,
                            const QString& code, const QString& message, const RowSubject& subject) {
  db::AppDatabase::UnguardedScope unguarded(db);
  ensureInstalled(db);
  auto orNull = [](const QString& t) { return t.isEmpty() ? db::sqlNull() : db::SqlValue(t); };
  db.execute(QStringLiteral("INSERT INTO _sync_refused (tbl, row_id, op, code, message, refused_at, subject_table, "
                            "subject_name, subject_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {table, rowId, op, code, message, Clock::instance().nowUtc().toIso8601(), orNull(subject.table),
              orNull(subject.name), orNull(subject.at)});
  db.execute(QStringLiteral("DELETE FROM _sync_refused WHERE id <= (SELECT MAX(id) FROM _sync_refused) - ?"),
             {int64_t(kKept)});
}

std::vector<RefusedChange> RefusedChanges::list(db::AppDatabase& db, int limit) {
  std::vector<RefusedChange> out;
  try {
    auto r = db.select(QStringLiteral("SELECT id, tbl, row_id, op, code, message, refused_at, subject_table, "
                                      "subject_name, subject_at FROM _sync_refused ORDER BY id DESC LIMIT ?"),
                       {int64_t(limit)});
    for (const auto& row : r.rows_) {
      RefusedChange c{db::toInt(row[0]),
                      db::toText(row[1]),
                      db::toText(row[2]),
                      db::toText(row[3]),
                      db::toText(row[4]),
                      db::toText(row[5]),
                      {}};
      if (auto t = Timestamp::parseIso(db::toText(row[6]))) c.refusedAt = *t;
      c.subject = {db::isNull(row[7]) ? c.table : db::toText(row[7]), db::toText(row[8]), db::toText(row[9])};
      out.push_back(std::move(c));
    }
  } catch (const KxError&) {
    // no refusal recorded yet in this database
  }
  return out;
}

}  // namespace kx::sync
