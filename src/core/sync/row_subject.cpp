#include "core/sync/row_subject.h"

#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

namespace {

const QStringList kNames = {"title", "name", "username", "question", "label"};
const QStringList kTimes = {"start_at", "start_date", "played_at", "proposed_at", "closes_at", "date", "starts_at"};

// The synced table a column `<thing>_id` of `table` points to: the one whose
// name ends in that thing, nearest in name to `table` (its own family first).
QString parentTable(const QString& table, const QString& column) {
  if (!column.endsWith(QLatin1String("_id")) || column == QLatin1String("organization_id")) return {};
  const QString thing = column.chopped(3);
  QString best;
  int bestShared = -1;
  for (const QString& t : SyncTrackingSchema::syncedTables()) {
    if (t == table || !(t == thing + 's' || t.endsWith(QLatin1Char('_') + thing + 's'))) continue;
    int shared = 0;
    while (shared < t.size() && shared < table.size() && t[shared] == table[shared]) ++shared;
    if (shared > bestShared) {
      bestShared = shared;
      best = t;
    }
  }
  return best;
}

RowSubject own(const QString& table, const db::TableInfo& info, const db::QueryResult& r) {
  RowSubject s{table, {}, {}};
  auto text = [&](const QString& col) {
    const int i = r.at(0).indexOf(col);
    return i < 0 || db::isNull(r.at(0).value(i)) ? QString() : db::toText(r.at(0).value(i)).trimmed();
  };
  for (const QString& c : kNames)
    if (info.hasColumn(c) && !(s.name = text(c)).isEmpty()) return s;
  if (info.hasColumn(QStringLiteral("first_name")))
    if (!(s.name =
              (text(QStringLiteral("first_name")) + QLatin1Char(' ') + text(QStringLiteral("last_name"))).trimmed())
             .isEmpty())
      return s;
  for (const QString& c : kTimes)
    if (info.hasColumn(c) && !(s.at = text(c)).isEmpty()) return s;
  return s;
}

RowSubject subjectOf(db::AppDatabase& db, const QString& table, const QString& rowId, int depth) {
  const db::TableInfo* info = db::schemaTable(table);
  if (!info || !SyncTrackingSchema::isSynced(table)) return {table, {}, {}};
  // The table name is one of our own synced tables, never outside input.
  const auto r = db.select(QStringLiteral("SELECT * FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {rowId});
  if (r.empty()) return {table, {}, {}};
  RowSubject s = own(table, *info, r);
  if (!s.empty() || depth > 0) return s;
  // A row without a name of its own (a sign-up, a vote) is named by what it belongs to.
  for (const auto& c : info->columns) {
    const QString parent = parentTable(table, c.sqlName);
    if (parent.isEmpty()) continue;
    const int i = r.at(0).indexOf(c.sqlName);
    if (i < 0 || db::isNull(r.at(0).value(i))) continue;
    RowSubject p = subjectOf(db, parent, db::toText(r.at(0).value(i)), depth + 1);
    if (!p.empty()) return p;
  }
  return s;
}

}  // namespace

RowSubject RowSubject::of(db::AppDatabase& db, const QString& table, const QString& rowId) {
  return subjectOf(db, table, rowId, 0);
}

}  // namespace kx::sync
