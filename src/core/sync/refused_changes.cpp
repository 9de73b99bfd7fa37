/*
 * Logs the changes the server refused in a local table, _sync_refused, and announces new ones.
 * record writes an entry with what became of the row on this device and trims the oldest entries;
 * list and since read them back, newest first and oldest first. RefusalFeed remembers the last id
 * it has seen and, at each status change of the synchroniser, emits what came after it. Two
 * further methods use the outbox's sequence numbers to tell which rows were written after a given
 * moment. The readers answer with nothing or 0 when their table is missing.
 */
#include "core/sync/refused_changes.h"

#include "core/sync/supabase_direct_sync.h"
#include "core/util/clock.h"

namespace kx::sync {

void RefusedChanges::ensureInstalled(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  // AUTOINCREMENT keeps SQLite from using an id again after its row was deleted. The id remembered
  // by RefusalFeed therefore stays a valid mark even when the table is trimmed or emptied.
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_refused (id INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT "
                     "NOT NULL, row_id TEXT NOT NULL, op TEXT NOT NULL, code TEXT NOT NULL, message TEXT NOT "
                     "NULL, refused_at TEXT NOT NULL)"));
  // What the member calls the row, added later.
  bool hasSubject = false;
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so later columns are looked up
  // by name, field 1 of table_info, and added when absent. A newly created table takes the same
  // path.
  for (const auto& r : db.select(QStringLiteral("PRAGMA table_info(_sync_refused)")).rows_)
    hasSubject = hasSubject || db::toText(r[1]) == QLatin1String("subject_table");
  bool hasUndone = false;
  for (const auto& r : db.select(QStringLiteral("PRAGMA table_info(_sync_refused)")).rows_) {
    hasSubject = hasSubject || db::toText(r[1]) == QLatin1String("subject_table");
    hasUndone = hasUndone || db::toText(r[1]) == QLatin1String("undone");
  }
  // subject_table stands for all three columns, which are added together. undone is tested
  // separately, so a file that already has the subject columns gains just that one.
  if (!hasSubject)
    for (const char* col : {"subject_table", "subject_name", "subject_at"})
      db.execute(QStringLiteral("ALTER TABLE _sync_refused ADD COLUMN ") + QLatin1String(col) +
                 QStringLiteral(" TEXT"));
  if (!hasUndone) db.execute(QStringLiteral("ALTER TABLE _sync_refused ADD COLUMN undone TEXT"));
}

namespace {

// What the refusal left of the row here; the table name only from our own definitions.
QString undoneHere(db::AppDatabase& db, const QString& table, const QString& rowId, const QString& op) {
  if (!db::schemaTable(table)) return {};
  const bool here =
      !db.select(QStringLiteral("SELECT 1 FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {rowId}).rows_.empty();
  // The result depends on whether the row exists at this moment, so the local row must be settled
  // before record is called. A refused delete gives kReturned if the row is here and otherwise
  // nothing; any other operation gives kRestored if it is here and kRemoved if not.
  if (op == QLatin1String("delete")) return here ? RefusedChanges::kReturned : QString();
  return here ? RefusedChanges::kRestored : RefusedChanges::kRemoved;
}

// Reads by position, so the indexes must follow the column order in kColumns.
RefusedChange fromRow(const std::vector<db::SqlValue>& row) {
  RefusedChange c{db::toInt(row[0]),
                  db::toText(row[1]),
                  db::toText(row[2]),
                  db::toText(row[3]),
                  db::toText(row[4]),
                  db::toText(row[5]),
                  {},
                  {},
                  {}};
  // A time that cannot be parsed leaves refusedAt at its default, and the entry is still returned.
  if (auto t = Timestamp::parseIso(db::toText(row[6]))) c.refusedAt = *t;
  // Entries without a stored subject table, such as those from before the column was added, fall
  // back to the table of the change.
  c.subject = {db::isNull(row[7]) ? c.table : db::toText(row[7]), db::toText(row[8]), db::toText(row[9])};
  c.undone = db::isNull(row[10]) ? QString() : db::toText(row[10]);
  return c;
}

// Ends in a space because the callers append their WHERE or ORDER BY directly.
const char* kColumns =
    "SELECT id, tbl, row_id, op, code, message, refused_at, subject_table, subject_name, subject_at, undone FROM "
    "_sync_refused ";

}  // namespace

void RefusedChanges::record(db::AppDatabase& db, const QString& table, const QString& rowId, const QString& op,
                            const QString& code, const QString& message, const RowSubject& subject) {
  db::AppDatabase::UnguardedScope unguarded(db);
  ensureInstalled(db);
  // Empty text is stored as NULL, which is what fromRow tests for when it picks its fallbacks.
  auto orNull = [](const QString& t) { return t.isEmpty() ? db::sqlNull() : db::SqlValue(t); };
  db.execute(QStringLiteral("INSERT INTO _sync_refused (tbl, row_id, op, code, message, refused_at, subject_table, "
                            "subject_name, subject_at, undone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {table, rowId, op, code, message, Clock::instance().nowUtc().toIso8601(), orNull(subject.table),
              orNull(subject.name), orNull(subject.at), orNull(undoneHere(db, table, rowId, op))});
  // Trims by id rather than by counting rows. If kKept were 100 and the newest id 250, ids up to
  // 150 would go and 151 to 250 stay; gaps in the ids leave fewer rows.
  db.execute(QStringLiteral("DELETE FROM _sync_refused WHERE id <= (SELECT MAX(id) FROM _sync_refused) - ?"),
             {int64_t(kKept)});
}

std::vector<RefusedChange> RefusedChanges::list(db::AppDatabase& db, int limit) {
  std::vector<RefusedChange> out;
  try {
    for (const auto& row :
         db.select(QLatin1String(kColumns) + QStringLiteral("ORDER BY id DESC LIMIT ?"), {int64_t(limit)}).rows_)
      out.push_back(fromRow(row));
  } catch (const KxError&) {
    // no refusal recorded yet in this database
  }
  return out;
}

// Ascending order matters here: poll takes the last element as the newest id.
std::vector<RefusedChange> RefusedChanges::since(db::AppDatabase& db, int64_t afterId) {
  std::vector<RefusedChange> out;
  try {
    for (const auto& row :
         db.select(QLatin1String(kColumns) + QStringLiteral("WHERE id > ? ORDER BY id"), {afterId}).rows_)
      out.push_back(fromRow(row));
  } catch (const KxError&) {
  }
  return out;
}

// Gives 0 for an empty table as well as a missing one, and since with 0 then returns every entry,
// as ids start at 1.
int64_t RefusedChanges::newestId(db::AppDatabase& db) {
  try {
    const auto r = db.select(QStringLiteral("SELECT coalesce(max(id), 0) FROM _sync_refused")).rows_;
    return r.empty() ? 0 : db::toInt(r.front()[0]);
  } catch (const KxError&) {
    return 0;
  }
}

// Taken before a write and handed to rowsWrittenSince afterwards. With a mark of 41, entries 42
// and 43 for the same row give one pair; entries no longer in the outbox at that time are not
// found.
int64_t RefusedChanges::outboxMark(db::AppDatabase& db) {
  try {
    const auto r = db.select(QStringLiteral("SELECT coalesce(max(seq), 0) FROM _sync_outbox")).rows_;
    return r.empty() ? 0 : db::toInt(r.front()[0]);
  } catch (const KxError&) {
    return 0;  // a database without cloud has no outbox
  }
}

std::vector<std::pair<QString, QString>> RefusedChanges::rowsWrittenSince(db::AppDatabase& db, int64_t mark) {
  std::vector<std::pair<QString, QString>> out;
  try {
    for (const auto& r :
         db.select(QStringLiteral("SELECT DISTINCT tbl, row_id FROM _sync_outbox WHERE seq > ?"), {mark}).rows_)
      out.emplace_back(db::toText(r[0]), db::toText(r[1]));
  } catch (const KxError&) {
  }
  return out;
}

// Starting at the newest id keeps refusals from before this object existed from being announced
// again. Without a synchroniser nothing is connected, and poll runs only if called directly.
RefusalFeed::RefusalFeed(SupabaseDirectSync* sync, db::AppDatabase& db, QObject* parent)
    : QObject(parent), db_(db), seen_(RefusedChanges::newestId(db)) {
  if (sync) connect(sync, &SupabaseDirectSync::statusChanged, this, &RefusalFeed::poll);
}

void RefusalFeed::poll() {
  auto changes = RefusedChanges::since(db_, seen_);
  if (changes.empty()) return;
  // Moved forward before the signal, so a slot that causes another poll does not get the same
  // refusals twice.
  seen_ = changes.back().id;
  emit refused(changes);
}

}  // namespace kx::sync

#include "moc_refused_changes.cpp"
