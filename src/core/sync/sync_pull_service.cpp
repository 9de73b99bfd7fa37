#include "core/sync/sync_pull_service.h"

#include <sqlite3.h>

#include <QDebug>

#include "core/diagnostics/error_log.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

namespace {

QString jsonText(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

// Tie-break order of ids as the server sorts them: numbers by value, texts by
// their bytes.
int compareIds(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const QByteArray x = jsonText(a).toUtf8(), y = jsonText(b).toUtf8();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

struct SyncPullService::Pull {
  QString table;        // the backend table read
  QString cursorName;   // its row in _sync_state
  bool tombstones = false;
  std::optional<Cursor> cursor;  // highest (at, id) applied
  qint64 tieSeen = 0;            // rows at exactly cursor->at received in this pull
  int count = 0;
  CountDone done;
};

SyncPullService::SyncPullService(db::AppDatabase& db, SyncRemote& remote, const SyncRowCodec& codec)
    : db_(db), remote_(remote), codec_(codec) {}

SyncPullService::~SyncPullService() { *alive_ = false; }

std::optional<SyncPullService::Cursor> SyncPullService::parseCursor(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  if (stored->startsWith(QLatin1Char('{'))) {
    try {
      Json j = Json::parse(stored->toStdString());
      if (j.is_object() && j.contains("at") && j["at"].is_string())
        return Cursor{QString::fromStdString(j["at"].get<std::string>()), j.value("id", Json())};
    } catch (...) {
    }
  }
  // A plain time from an earlier version: rows at that time are read again.
  return Cursor{*stored, Json()};
}

QString SyncPullService::cursorText(const Cursor& c) {
  Json j = Json::object();
  j["at"] = c.at.toStdString();
  j["id"] = c.id;
  return QString::fromStdString(j.dump());
}

void SyncPullService::pullAll(CountDone done) {
  pullFrom(std::make_shared<QStringList>(SyncTrackingSchema::syncedTables()), 0, 0, std::move(done));
}

void SyncPullService::pullFrom(std::shared_ptr<QStringList> tables, int index, int total, CountDone done) {
  std::weak_ptr<bool> alive = alive_;
  if (index >= tables->size()) {
    return pullTombstones([total, done](SyncFailure failure, int n) { done(failure, total + n); });
  }
  pullTable(tables->at(index), [this, alive, tables, index, total, done](SyncFailure failure, int n) {
    if (alive.expired()) return;
    if (failure) return done(failure, total + n);
    pullFrom(tables, index + 1, total + n, done);
  });
}

void SyncPullService::pullTable(const QString& table, CountDone done) {
  auto p = std::make_shared<Pull>();
  p->table = table;
  p->cursorName = table;
  p->done = std::move(done);
  if (!SyncTrackingSchema::isSynced(table)) return p->done(nullptr, 0);
  try {
    p->cursor = parseCursor(SyncTrackingSchema::pullCursor(db_, table));
  } catch (...) {
    return p->done(std::current_exception(), 0);
  }
  fetchPage(p);
}

void SyncPullService::pullTombstones(CountDone done) {
  auto p = std::make_shared<Pull>();
  p->table = QStringLiteral("sync_tombstones");
  p->cursorName = kTombstoneCursor;
  p->tombstones = true;
  p->done = std::move(done);
  try {
    p->cursor = parseCursor(SyncTrackingSchema::pullCursor(db_, kTombstoneCursor));
  } catch (...) {
    return p->done(std::current_exception(), 0);
  }
  fetchPage(p);
}

void SyncPullService::fetchPage(std::shared_ptr<Pull> p) {
  RemotePage page;
  page.table = p->table;
  page.cursorColumn = p->tombstones ? QStringLiteral("deleted_at") : QStringLiteral("updated_at");
  page.tieColumn = QStringLiteral("id");
  if (p->cursor) page.from = p->cursor->at;
  page.offset = p->tieSeen;
  page.limit = kPageSize;
  std::weak_ptr<bool> alive = alive_;
  remote_.fetch(page, [this, alive, p, page](const std::optional<BackendError>& error, const Json& rows) {
    if (alive.expired()) return;
    if (error) {
      if (p->tombstones && error->kind() == BackendError::Kind::Rest &&
          (error->code() == QLatin1String("42P01") || error->code() == QLatin1String("PGRST205"))) {
        qWarning().noquote() << QStringLiteral(
            "SyncPullService: sync_tombstones nicht vorhanden — ueberspringe Loeschungen.");
        return p->done(nullptr, p->count);
      }
      return p->done(toFailure(*error), p->count);
    }
    if (!rows.is_array() || rows.empty()) return p->done(nullptr, p->count);
    const std::optional<Cursor> before = p->cursor;
    try {
      SyncTrackingSchema::runApplying(db_, [&] {
        for (const Json& row : rows) {
          if (!row.is_object()) continue;
          const Json at = row.value(page.cursorColumn.toStdString(), Json());
          const Json id = row.value("id", Json());
          // Rows at the cursor's time up to its id were applied before.
          const bool seen = p->cursor && at.is_string() && jsonText(at) == p->cursor->at &&
                            !p->cursor->id.is_null() && compareIds(id, p->cursor->id) <= 0;
          if (!seen) {
            if (p->tombstones) {
              const Json t = row.value("table_name", Json()), rid = row.value("row_id", Json());
              if (t.is_string() && rid.is_string()) {
                const QString table = jsonText(t);
                // Only our own synced tables may be named in SQL.
                if (SyncTrackingSchema::isSynced(table)) {
                  db_.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE id = ?"),
                              {jsonText(rid)});
                  ++p->count;
                }
              }
            } else {
              applyRow(p->table, row);
              ++p->count;
            }
          }
          if (at.is_string()) {
            const QString atText = jsonText(at);
            if (p->cursor && p->cursor->at == atText) {
              ++p->tieSeen;
            } else {
              p->tieSeen = 1;
            }
            if (!seen) p->cursor = Cursor{atText, id};
          }
        }
        // The cursor moves with the rows it covers, in the same transaction.
        if (p->cursor && (!before || before->at != p->cursor->at || before->id != p->cursor->id))
          SyncTrackingSchema::setPullCursor(db_, p->cursorName, cursorText(*p->cursor));
      });
    } catch (...) {
      p->cursor = before;
      return p->done(std::current_exception(), p->count);
    }
    if (rows.size() < size_t(kPageSize)) return p->done(nullptr, p->count);
    fetchPage(p);
  });
}

bool SyncPullService::applyRow(const QString& table, const Json& row) {
  if (!row.is_object() || !row.contains("id") || row["id"].is_null()) return false;
  if (!SyncTrackingSchema::isSynced(table)) return false;
  const db::TableInfo* info = db::schemaTable(table);
  if (!info) return false;
  const auto local = codec_.toLocal(table, row);
  if (local.columns.isEmpty()) return false;
  QStringList quoted, marks, sets;
  for (const QString& c : local.columns) {
    quoted << QLatin1Char('"') + c + QLatin1Char('"');
    marks << QStringLiteral("?");
    if (c != QLatin1String("id")) sets << QLatin1Char('"') + c + QStringLiteral("\" = excluded.\"") + c + '"';
  }
  QString sql = QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\"(") + quoted.join(',') +
                QStringLiteral(") VALUES(") + marks.join(',');
  sql += sets.isEmpty() ? QStringLiteral(") ON CONFLICT(id) DO NOTHING")
                        : QStringLiteral(") ON CONFLICT(id) DO UPDATE SET ") + sets.join(QStringLiteral(", "));
  const QString id = local.values.empty() ? QString() : db::toText(local.values[size_t(local.columns.indexOf("id"))]);
  try {
    db_.execute(sql, local.values);
    return true;
  } catch (const SqlError& e) {
    if ((e.code() & 0xff) != SQLITE_CONSTRAINT) throw;
    if (e.extendedCode() == SQLITE_CONSTRAINT_UNIQUE) {
      // Another local row holds one of this row's unique keys. The server's
      // row wins: the local one goes, or the table would stall here for good.
      int removed = 0;
      for (const QStringList& key : info->uniqueKeys) {
        QStringList conds;
        db::SqlArgs args;
        bool complete = true;
        for (const QString& col : key) {
          const int k = int(local.columns.indexOf(col));
          if (k < 0 || db::isNull(local.values[size_t(k)])) {
            complete = false;
            break;
          }
          conds << QLatin1Char('"') + col + QStringLiteral("\" = ?");
          args.push_back(local.values[size_t(k)]);
        }
        if (!complete) continue;
        args.push_back(id);
        removed += int(db_.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE ") +
                                       conds.join(QStringLiteral(" AND ")) + QStringLiteral(" AND id <> ?"),
                                   args));
      }
      if (removed > 0) {
        ErrorLog::instance().record(QStringLiteral("Sync: lokale Zeile in ") + table +
                                        QStringLiteral(" durch Server-Zeile ") + id + QStringLiteral(" ersetzt"),
                                    QStringLiteral("sync"));
        try {
          db_.execute(sql, local.values);
          return true;
        } catch (const SqlError& again) {
          if ((again.code() & 0xff) != SQLITE_CONSTRAINT) throw;
        }
      }
    }
    ErrorLog::instance().record(QStringLiteral("Sync: Zeile ") + table + '/' + id +
                                    QStringLiteral(" übersprungen: ") + e.message(),
                                QStringLiteral("sync"));
    return false;
  }
}

}  // namespace kx::sync
