#include "core/sync/unsent_changes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "core/db/connection.h"
#include "core/db/damage.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

namespace {

// A copy of the file set aside (and of its rollback journal), opened.
class SetAsideCopy {
 public:
  explicit SetAsideCopy(const QString& path) {
    if (!QFileInfo::exists(path) || !dir_.isValid()) return;
    const QString copy = dir_.filePath(QStringLiteral("set-aside.sqlite"));
    if (!QFile::copy(path, copy)) return;
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo::exists(path + QStringLiteral("-journal")) &&
        QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")))
      QFile::setPermissions(copy + QStringLiteral("-journal"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
      conn_.open(copy);
    } catch (const SqlError&) {
    }
  }
  ~SetAsideCopy() {
    conn_.close();
    // Damage met in the copy is no damage of a file in use.
    db::DamagedFiles::instance().forget(dir_.filePath(QStringLiteral("set-aside.sqlite")));
  }
  bool isOpen() const { return conn_.isOpen(); }

  // Every row `sql` gives, until the first one that cannot be read; false
  // when not all could.
  bool forEach(const QString& sql, const db::SqlArgs& args, const std::function<void(const db::RowSource&)>& row) {
    sqlite3_stmt* stmt = nullptr;
    try {
      stmt = conn_.acquire(sql);
      conn_.bind(stmt, args);
      while (conn_.step(stmt)) row(db::StatementRow(stmt));
    } catch (const SqlError&) {
      conn_.release(stmt);
      return false;
    }
    conn_.release(stmt);
    return true;
  }
  bool hasTable(const QString& name) {
    bool found = false;
    forEach(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name},
            [&](const db::RowSource&) { found = true; });
    return found;
  }

 private:
  QTemporaryDir dir_;
  db::Connection conn_;
};

struct Entry {
  QString tbl, rowId, op, changedAt;
};

}  // namespace

std::optional<int64_t> UnsentChanges::count(const QString& path) {
  SetAsideCopy file(path);
  if (!file.isOpen()) return std::nullopt;
  std::optional<int64_t> n;
  if (!file.forEach(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '_sync_outbox'"), {},
                    [&](const db::RowSource&) { n = -1; }))
    return std::nullopt;
  if (!n) return 0;
  n.reset();
  if (!file.forEach(QStringLiteral("SELECT COUNT(*) FROM _sync_outbox"), {},
                    [&](const db::RowSource& r) { n = db::toInt(r.value(0)); }))
    return std::nullopt;
  return n;
}

CarriedChanges UnsentChanges::carry(const QString& setAside, db::AppDatabase& fresh) {
  CarriedChanges out;
  SetAsideCopy file(setAside);
  if (!file.isOpen() || !file.hasTable(QStringLiteral("_sync_outbox"))) {
    // No outbox at all is nothing unsent; a file that cannot be read says nothing.
    out.readable = file.isOpen() &&
                   file.forEach(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"), {}, [](const db::RowSource&) {});
    return out;
  }
  std::vector<Entry> entries;
  out.readable = file.forEach(QStringLiteral("SELECT tbl, row_id, op, changed_at FROM _sync_outbox ORDER BY seq"), {},
                              [&](const db::RowSource& r) {
                                entries.push_back({db::toText(r.value(0)), db::toText(r.value(1)),
                                                   db::toText(r.value(2)), db::toText(r.value(3))});
                              });
  out.found = int64_t(entries.size());
  if (!out.readable) {
    // Past the damage the entries cannot be counted; what came before is carried.
    std::optional<int64_t> all = count(setAside);
    if (all) out.found = std::max(out.found, *all);
  }
  const bool fieldTimes = file.hasTable(QStringLiteral("_sync_fields"));

  // Each row once, as the file set aside holds it now; a row that is gone
  // there (deleted later) carries its entries without it.
  struct Row {
    bool read = false;   // the read ran to its end
    bool found = false;  // the row is there
    QStringList columns;
    db::SqlArgs values;
    std::vector<std::pair<QString, QString>> times;  // column, changed at
  };
  QHash<QString, Row> rows;
  auto key = [](const Entry& e) { return e.tbl + QLatin1Char('/') + e.rowId; };
  for (const Entry& e : entries) {
    if (e.op != QLatin1String("upsert") || rows.contains(key(e))) continue;
    Row& row = rows[key(e)];
    const db::TableInfo* t = db::schemaTable(e.tbl);
    // Only our own synced tables are named in SQL.
    if (!t || !SyncTrackingSchema::isSynced(e.tbl)) continue;
    row.read = file.forEach(QStringLiteral("SELECT * FROM \"") + e.tbl + QStringLiteral("\" WHERE id = ?"), {e.rowId},
                            [&](const db::RowSource& r) {
                              row.found = true;
                              for (int i = 0; i < r.columnCount(); ++i)
                                if (t->column(r.columnName(i))) {
                                  row.columns << r.columnName(i);
                                  row.values.push_back(r.value(i));
                                }
                            });
    if (row.read && row.found && fieldTimes)
      row.read = file.forEach(QStringLiteral("SELECT col, changed_at FROM _sync_fields WHERE tbl = ? AND row_id = ?"),
                              {e.tbl, e.rowId}, [&](const db::RowSource& r) {
                                // The mark of a row made on this device goes too: the
                                // server lets only such a row come back under a deleted id.
                                const QString col = db::toText(r.value(0));
                                if (t->column(col) || col == SyncTrackingSchema::kNewRow)
                                  row.times.emplace_back(db::toText(r.value(0)), db::toText(r.value(1)));
                              });
  }

  SyncTrackingSchema::runApplying(fresh, [&] {
    QSet<QString> written;
    for (const Entry& e : entries) {
      if (!SyncTrackingSchema::isSynced(e.tbl) || (e.op != QLatin1String("upsert") && e.op != QLatin1String("delete")))
        continue;
      if (e.op == QLatin1String("upsert")) {
        const Row& row = rows[key(e)];
        if (!row.read) continue;  // damage where the row lies: this change is lost
        if (row.found && !written.contains(key(e))) {
          written.insert(key(e));
          QStringList names, marks, sets;
          for (const QString& c : row.columns) {
            names << QLatin1Char('"') + c + QLatin1Char('"');
            marks << QStringLiteral("?");
            if (c != QLatin1String("id")) sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(c);
          }
          fresh.execute(
              QStringLiteral("INSERT INTO \"") + e.tbl + QStringLiteral("\" (") + names.join(',') +
                  QStringLiteral(") VALUES (") + marks.join(',') + QStringLiteral(") ON CONFLICT (id) DO ") +
                  (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(',')),
              row.values);
          for (const auto& [column, at] : row.times)
            fresh.execute(QStringLiteral("INSERT OR REPLACE INTO _sync_fields (tbl, row_id, col, changed_at) VALUES "
                                         "(?, ?, ?, ?)"),
                          {e.tbl, e.rowId, column, at});
        }
      }
      fresh.execute(QStringLiteral("INSERT INTO _sync_outbox (tbl, row_id, op, changed_at) VALUES (?, ?, ?, ?)"),
                    {e.tbl, e.rowId, e.op, e.changedAt});
      ++out.carried;
    }
  });
  return out;
}

}  // namespace kx::sync
