#include "core/sync/sync_pull_service.h"

#include <sqlite3.h>

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QTimer>

#include "core/diagnostics/error_log.h"
#include "core/sync/held_rows.h"
#include "core/sync/refused_changes.h"
#include "core/sync/row_subject.h"
#include "core/sync/supabase_rest_writer.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

namespace {

QString jsonText(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

bool sameId(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  return !a.is_null() && jsonText(a) == jsonText(b);
}

}  // namespace

struct SyncPullService::Pull {
  enum class Step {
    Start,     // from the beginning, or from a plain time of an earlier version
    Anchored,  // from the cursor row itself
    Tie,       // higher ids at the cursor's time
    After,     // later times
  };
  QString table;       // the backend table read
  QString cursorName;  // its row in _sync_state
  bool tombstones = false;
  std::optional<Cursor> cursor;      // last row applied
  std::optional<QString> startFrom;  // Start: at least this time
  QString below;                     // the server's horizon: rows below it only (empty: all)
  Step step = Step::Start;
  int count = 0;
  CountDone done;
  // The next page, asked for while this one is applied; its answer waits
  // until the applying is done.
  struct Answer {
    std::optional<BackendError> error;
    Json rows;
  };
  std::optional<RemotePage> ahead;
  std::optional<Answer> aheadAnswer;
  bool applying = false;
  bool ended = false;  // done was called: a late answer is dropped
  // Rows read and not stored yet; `cursor` is past them, the file's cursor not.
  Json unstored = Json::array();
};

SyncPullService::SyncPullService(db::AppDatabase& db, SyncRemote& remote, const SyncRowCodec& codec)
    : db_(db), remote_(remote), codec_(codec) {}

SyncPullService::~SyncPullService() { *alive_ = false; }

std::optional<SyncPullService::Cursor> SyncPullService::parseCursor(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  if (stored->startsWith(QLatin1Char('{'))) {
    try {
      Json j = Json::parse(stored->toStdString());
      if (j.is_object() && j.contains("at") && j["at"].is_string()) {
        const Json n = j.value("n", Json());
        return Cursor{QString::fromStdString(j["at"].get<std::string>()), j.value("id", Json()),
                      n.is_number_integer() && n.get<qint64>() > 0 ? n.get<qint64>() : 0};
      }
    } catch (...) {
    }
  }
  // A plain time from an earlier version: rows at that time are read again.
  return Cursor{*stored, Json(), 0};
}

QString SyncPullService::cursorText(const Cursor& c) {
  Json j = Json::object();
  j["at"] = c.at.toStdString();
  j["id"] = c.id;
  if (c.seen > 0) j["n"] = c.seen;
  return QString::fromStdString(j.dump());
}

void SyncPullService::belowHorizon(std::function<void(SyncFailure failure, const QString& below)> then) {
  std::weak_ptr<bool> alive = alive_;
  remote_.horizon(
      [alive, then = std::move(then)](const std::optional<BackendError>& error, const std::optional<QString>& at) {
        if (alive.expired()) return;
        if (error) return then(toFailure(*error), QString());
        then(nullptr, at.value_or(QString()));
      });
}

void SyncPullService::pullAll(CountDone done) {
  // One horizon for the whole cycle: rows written meanwhile come with the next.
  belowHorizon([this, done = std::move(done)](SyncFailure failure, const QString& below) {
    if (failure) return done(failure, 0);
    pullFrom(std::make_shared<QStringList>(SyncTrackingSchema::syncedTables()), 0, 0, nullptr, below, done);
  });
}

void SyncPullService::pullFrom(std::shared_ptr<QStringList> tables, int index, int total, SyncFailure first,
                               const QString& below, CountDone done) {
  std::weak_ptr<bool> alive = alive_;
  if (index >= tables->size()) {
    return pullTombstonesBelow(below, [this, alive, total, first, done](SyncFailure failure, int n) {
      if (alive.expired()) return;
      if (failure && serverUnreachable(failure)) return done(failure, total + n);
      // After the deletions feed: a row deleted on the server is not tried again.
      retryHeld([first, failure, total, n, done](int stored) { done(first ? first : failure, total + n + stored); });
    });
  }
  pullTableBelow(
      tables->at(index), below, [this, alive, tables, index, total, first, below, done](SyncFailure failure, int n) {
        if (alive.expired()) return;
        if (failure) {
          // The tables after it would fail alike.
          if (serverUnreachable(failure)) return done(failure, total + n);
          // One table that cannot take its rows (a refused local statement, a
          // table the server lacks) keeps none of the others from theirs; the
          // cycle still fails with the first such failure.
          ErrorLog::instance().record(
              QStringLiteral("Sync: ") + tables->at(index) + QStringLiteral(" nicht geladen: ") + failureText(failure),
              QStringLiteral("sync"));
        }
        pullFrom(tables, index + 1, total + n, first ? first : failure, below, done);
      });
}

void SyncPullService::pullTable(const QString& table, CountDone done) {
  belowHorizon([this, table, done = std::move(done)](SyncFailure failure, const QString& below) {
    if (failure) return done(failure, 0);
    pullTableBelow(table, below, done);
  });
}

void SyncPullService::pullTombstones(CountDone done) {
  belowHorizon([this, done = std::move(done)](SyncFailure failure, const QString& below) {
    if (failure) return done(failure, 0);
    pullTombstonesBelow(below, done);
  });
}

void SyncPullService::pullTableBelow(const QString& table, const QString& below, CountDone done) {
  auto p = std::make_shared<Pull>();
  p->table = table;
  p->cursorName = table;
  p->below = below;
  p->done = std::move(done);
  if (!SyncTrackingSchema::isSynced(table)) return p->done(nullptr, 0);
  try {
    p->cursor = parseCursor(SyncTrackingSchema::pullCursor(db_, table));
  } catch (...) {
    return p->done(std::current_exception(), 0);
  }
  startFrom(*p);
  fetchPage(p);
}

void SyncPullService::pullTombstonesBelow(const QString& below, CountDone done) {
  auto p = std::make_shared<Pull>();
  p->table = QStringLiteral("sync_tombstones");
  p->cursorName = kTombstoneCursor;
  p->tombstones = true;
  p->below = below;
  p->done = std::move(done);
  try {
    p->cursor = parseCursor(SyncTrackingSchema::pullCursor(db_, kTombstoneCursor));
  } catch (...) {
    return p->done(std::current_exception(), 0);
  }
  startFrom(*p);
  fetchPage(p);
}

namespace {

// After the cursor, a read starts at the cursor row itself while the offset
// to it is known and cheap for the server to skip, else it asks by the
// tie-break column.
constexpr qint64 kMaxAnchorOffset = 10 * SyncPullService::kPageSize;
bool anchorable(const SyncPullService::Cursor& c) { return c.seen > 0 && c.seen <= kMaxAnchorOffset; }

}  // namespace

void SyncPullService::startFrom(Pull& p) {
  if (p.cursor && p.cursor->id.is_null()) {
    p.startFrom = p.cursor->at;
    p.cursor.reset();
  }
  p.step = !p.cursor ? Pull::Step::Start : anchorable(*p.cursor) ? Pull::Step::Anchored : Pull::Step::Tie;
}

RemotePage SyncPullService::pageOf(const Pull& p) {
  RemotePage page;
  page.table = p.table;
  // Rows come in the order the server took them (its own stamp), whatever
  // the writers' clocks said; updated_at stays the writer's time of the change.
  page.cursorColumn = p.tombstones ? QStringLiteral("deleted_at") : QStringLiteral("synced_at");
  page.tieColumn = QStringLiteral("id");
  page.limit = kPageSize;
  page.below = p.below;
  switch (p.step) {
    case Pull::Step::Start:
      if (p.startFrom) {
        page.range = RemotePage::Range::From;
        page.at = *p.startFrom;
      }
      break;
    case Pull::Step::Anchored:
      page.range = RemotePage::Range::From;
      page.at = p.cursor->at;
      page.offset = p.cursor->seen - 1;
      page.limit = kPageSize + 1;  // the cursor row and a full page after it
      break;
    case Pull::Step::Tie:
      page.range = RemotePage::Range::TieAfter;
      page.at = p.cursor->at;
      page.tieAfter = jsonText(p.cursor->id);
      break;
    case Pull::Step::After:
      page.range = RemotePage::Range::After;
      page.at = p.cursor->at;
      break;
  }
  return page;
}

void SyncPullService::fetchPage(std::shared_ptr<Pull> p) { ask(p, pageOf(*p)); }

void SyncPullService::ask(std::shared_ptr<Pull> p, const RemotePage& page) {
  std::weak_ptr<bool> alive = alive_;
  remote_.fetch(page, [this, alive, p, page](const std::optional<BackendError>& error, const Json& rows) {
    if (alive.expired() || p->ended) return;
    if (p->applying) {
      p->aheadAnswer = Pull::Answer{error, rows};
      return;
    }
    p->ahead.reset();
    onPage(p, page, error, rows);
  });
}

namespace {

// The cursor after `row`, read by `step`.
void moveCursor(std::optional<SyncPullService::Cursor>& cursor, bool tie, const std::string& column, const Json& row) {
  const Json at = row.value(column, Json());
  if (!at.is_string()) return;
  const QString atText = jsonText(at);
  if (cursor && cursor->at == atText) {
    cursor->id = row.value("id", Json());
    if (cursor->seen > 0) ++cursor->seen;
  } else {
    // every read but the tie-break one starts a new time at its first row
    cursor = SyncPullService::Cursor{atText, row.value("id", Json()), tie ? 0 : 1};
  }
}

}  // namespace

void SyncPullService::onPage(std::shared_ptr<Pull> p, const RemotePage& page, const std::optional<BackendError>& error,
                             const Json& rows) {
  // What was read before stays read: it is stored before the pull ends.
  auto finish = [this, p](SyncFailure failure) {
    SyncFailure storing = store(*p);
    p->ended = true;
    p->done(failure ? failure : storing, p->count);
  };
  if (error) {
    if (p->tombstones && error->kind() == BackendError::Kind::Rest &&
        (error->code() == QLatin1String("42P01") || error->code() == QLatin1String("PGRST205"))) {
      qWarning().noquote() << QStringLiteral(
          "SyncPullService: sync_tombstones nicht vorhanden — ueberspringe Loeschungen.");
      return finish(nullptr);
    }
    return finish(toFailure(*error));
  }
  // A page that is no list says nothing of the rows: were it read as empty,
  // it would end the cursor's time group and skip its rows for good.
  if (!rows.is_array())
    return finish(
        toFailure(BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("page is no list of rows"))));
  size_t first = 0;
  if (p->step == Pull::Step::Anchored) {
    // The page must begin with the cursor row; otherwise rows at the
    // cursor's time changed since and the offset no longer fits.
    const bool anchored = !rows.empty() && rows[0].is_object() &&
                          rows[0].value(page.cursorColumn.toStdString(), Json()) == Json(p->cursor->at.toStdString()) &&
                          sameId(rows[0].value("id", Json()), p->cursor->id);
    if (!anchored) {
      // (the rows read up to the cursor first, so that it is not written past them unstored)
      if (SyncFailure f = store(*p)) return finish(f);
      p->cursor->seen = 0;
      p->step = Pull::Step::Tie;
      try {
        SyncTrackingSchema::setPullCursor(db_, p->cursorName, cursorText(*p->cursor));
      } catch (...) {
        return finish(std::current_exception());
      }
      return fetchPage(p);
    }
    first = 1;
  }
  const bool full = rows.size() >= first + size_t(kPageSize);
  const std::string column = page.cursorColumn.toStdString();
  const bool tie = p->step == Pull::Step::Tie;
  // Where the rows leave the cursor, and the page after them.
  std::optional<Cursor> after = p->cursor;
  for (size_t i = first; i < rows.size(); ++i)
    if (rows[i].is_object()) moveCursor(after, tie, column, rows[i]);
  Pull::Step next = p->step;
  bool more = true;
  if (tie) {
    next = full ? Pull::Step::Tie : Pull::Step::After;
  } else if (!full || !after) {
    more = false;
  } else {
    next = anchorable(*after) ? Pull::Step::Anchored : Pull::Step::Tie;
  }
  // The next page is asked for before this one is applied: the server reads
  // it while the device writes.
  if (more && after) {
    Pull following;
    following.table = p->table;
    following.tombstones = p->tombstones;
    following.cursor = after;
    following.startFrom = p->startFrom;
    following.below = p->below;
    following.step = next;
    p->ahead = pageOf(following);
    p->aheadAnswer.reset();
    p->applying = true;
    ask(p, *p->ahead);
  }
  for (size_t i = first; i < rows.size(); ++i)
    if (rows[i].is_object()) p->unstored.push_back(rows[i]);
  p->cursor = after;
  // Several pages go into one commit (a first sync waited for the disk once
  // a page); the cursor is written with them, so that a crash loses only
  // rows it is not past yet.
  const bool storeNow = !more || p->unstored.size() >= size_t(kStoreRows);
  auto goOn = [this, p, more, next, storeNow, finish] {
    if (storeNow) {
      if (SyncFailure f = store(*p)) {
        p->applying = false;
        return finish(f);
      }
    }
    p->applying = false;
    if (!more) return finish(nullptr);
    p->step = next;
    if (!p->ahead) return fetchPage(p);
    if (p->aheadAnswer) {
      const RemotePage asked = *std::exchange(p->ahead, std::nullopt);
      const Pull::Answer a = std::move(*std::exchange(p->aheadAnswer, std::nullopt));
      onPage(p, asked, a.error, a.rows);
    }
  };
  // The page asked for leaves only once this turn of the event loop is
  // over: the rows are stored in the next one, while the server reads.
  if (storeNow && p->ahead && !p->aheadAnswer) {
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, [alive, p, goOn] {
      if (!alive.expired() && !p->ended) goOn();
    });
    return;
  }
  goOn();
}

SyncFailure SyncPullService::store(Pull& p) {
  if (p.unstored.empty()) return nullptr;
  int stored = 0;
  try {
    SyncTrackingSchema::runApplying(db_, [&] {
      // Asked once, not once a row: on a device with nothing unsent the
      // answer is the same for every row.
      const bool mayBePending = !p.tombstones && SyncTrackingSchema::hasFieldTimes(db_, p.table);
      // A row kept from an earlier pull gives way to the version stored now, or to its deletion.
      bool held = HeldRows::any(db_, p.tombstones ? QString() : p.table);
      for (const Json& row : p.unstored) {
        if (p.tombstones) {
          const Json t = row.value("table_name", Json()), rid = row.value("row_id", Json());
          if (t.is_string() && rid.is_string()) {
            const QString table = jsonText(t);
            // Only our own synced tables may be named in SQL.
            if (SyncTrackingSchema::isSynced(table)) {
              // A change made here and not sent yet loses to the
              // deletion: the member hears of it as of any lost change.
              noteLostToDeletion(table, jsonText(rid));
              db_.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE id = ?"),
                          {jsonText(rid)});
              if (held) HeldRows::release(db_, table, jsonText(rid));
              ++stored;
            }
          }
        } else {
          if (!applyRow(db_, codec_, p.table, row, mayBePending))
            held = true;  // (perhaps kept now; a later version of it in these rows ends that)
          else if (held) HeldRows::release(db_, p.table, jsonText(row.value("id", Json())));
          ++stored;
        }
      }
      // The cursor moves with the rows it covers, in the same transaction.
      if (p.cursor) SyncTrackingSchema::setPullCursor(db_, p.cursorName, cursorText(*p.cursor));
    });
  } catch (...) {
    p.unstored = Json::array();
    return std::current_exception();
  }
  p.unstored = Json::array();
  p.count += stored;
  return nullptr;
}

bool SyncPullService::applyRow(const QString& table, const Json& row) { return applyRow(db_, codec_, table, row); }

void SyncPullService::retryHeld(std::function<void(int)> done) {
  retryHeldFrom(std::make_shared<std::vector<HeldRow>>(HeldRows::list(db_)), 0, 0, std::move(done));
}

void SyncPullService::retryHeldFrom(std::shared_ptr<std::vector<HeldRow>> rows, size_t index, int stored,
                                    std::function<void(int)> done) {
  auto failed = [](const HeldRow& h) {
    ErrorLog::instance().record(QStringLiteral("Sync: Zeile ") + h.table + '/' + h.rowId +
                                    QStringLiteral(" weiter zurückgehalten: ") + failureText(std::current_exception()),
                                QStringLiteral("sync"));
  };
  for (; index < rows->size(); ++index) {
    const HeldRow& h = (*rows)[index];
    if (!h.row) break;
    try {
      // A row refused again is kept again, with the reason of now.
      stored += SyncTrackingSchema::runApplying(db_, [&] {
        HeldRows::release(db_, h.table, h.rowId);
        return applyRow(db_, codec_, h.table, *h.row);
      });
    } catch (...) {
      failed(h);
    }
  }
  if (index >= rows->size()) return done(stored);
  // Kept to be read again: only the server's explicit answer that it has no
  // such row lets the local one go.
  std::weak_ptr<bool> alive = alive_;
  SupabaseRestWriter(remote_).fetchRow(
      (*rows)[index].table, (*rows)[index].rowId,
      [this, alive, rows, index, stored, done, failed](const std::optional<BackendError>& error, const Json& found) {
        if (alive.expired()) return;
        const HeldRow& h = (*rows)[index];
        int n = stored;
        if (!error) {
          try {
            n += SyncTrackingSchema::runApplying(db_, [&] {
              if (!found.empty()) {
                HeldRows::release(db_, h.table, h.rowId);
                return applyRow(db_, codec_, h.table, found[0]);
              }
              // A change made here since goes out with the next push, and
              // the server decides; the row waits for that.
              if (!SyncTrackingSchema::isSynced(h.table) ||
                  !SyncTrackingSchema::fieldTimes(db_, h.table, {h.rowId}).empty())
                return false;
              db_.execute(QStringLiteral("DELETE FROM \"") + h.table + QStringLiteral("\" WHERE id = ?"), {h.rowId});
              HeldRows::release(db_, h.table, h.rowId);
              return false;
            });
          } catch (...) {
            failed(h);
          }
        }
        retryHeldFrom(rows, index + 1, n, done);
      });
}

void SyncPullService::noteLostToDeletion(const QString& table, const QString& rowId) {
  bool pending = false;
  try {
    pending = !SyncTrackingSchema::fieldTimes(db_, table, {rowId}).empty();
  } catch (const SqlError&) {
    return;  // no bookkeeping, nothing pending
  }
  if (pending)
    RefusedChanges::record(db_, table, rowId, QStringLiteral("upsert"), RefusedChanges::kDeleted, QString(),
                           RowSubject::of(db_, table, rowId));
}

bool SyncPullService::applyRow(db::AppDatabase& db, const SyncRowCodec& codec, const QString& table, const Json& row,
                               bool mayBePending) {
  if (!row.is_object() || !row.contains("id") || row["id"].is_null()) return false;
  if (!SyncTrackingSchema::isSynced(table)) return false;
  const db::TableInfo* info = db::schemaTable(table);
  if (!info) return false;
  const auto local = codec.toLocal(table, row);
  if (local.columns.isEmpty()) return false;
  // A field changed here and not sent yet keeps its value: the push sends it
  // with its time, and the server decides.
  QSet<QString> pending;
  const QString rowId = db::toText(local.values[size_t(std::max<qsizetype>(0, local.columns.indexOf("id")))]);
  try {
    if (mayBePending)
      for (const auto& t : SyncTrackingSchema::fieldTimes(db, table, {rowId})) pending.insert(t.column);
  } catch (const SqlError&) {
    // a database without the synchroniser's bookkeeping has nothing pending
  }
  // The statement for a table's rows with nothing pending is the same for
  // each of them: built once, not once a row of a first sync.
  thread_local QHash<QString, QString> plainStatements;
  // (and the last one kept at hand: the rows of a page share it)
  thread_local QString lastTable, lastSql;
  thread_local QStringList lastColumns;
  QString plainKey;
  bool asLast = false;
  if (pending.isEmpty()) {
    asLast = !lastSql.isEmpty() && table == lastTable && local.columns == lastColumns;
    if (!asLast) plainKey = table + QLatin1Char('|') + local.columns.join(QLatin1Char(','));
    if (plainStatements.size() > 256) plainStatements.clear();
  }
  auto known = pending.isEmpty() && !asLast ? plainStatements.constFind(plainKey) : plainStatements.constEnd();
  QString sql;
  if (asLast) {
    sql = lastSql;
  } else if (known != plainStatements.constEnd()) {
    sql = *known;
  } else {
    QStringList quoted, marks, sets, differs;
    for (const QString& c : local.columns) {
      quoted << QLatin1Char('"') + c + QLatin1Char('"');
      marks << QStringLiteral("?");
      if (c == QLatin1String("id") || pending.contains(c)) continue;
      sets << QLatin1Char('"') + c + QStringLiteral("\" = excluded.\"") + c + '"';
      if (c != QLatin1String("updated_at"))
        differs << QLatin1Char('"') + c + QStringLiteral("\" IS NOT excluded.\"") + c + '"';
    }
    sql = QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\"(") + quoted.join(',') +
          QStringLiteral(") VALUES(") + marks.join(',');
    sql += sets.isEmpty() ? QStringLiteral(") ON CONFLICT(id) DO NOTHING")
                          : QStringLiteral(") ON CONFLICT(id) DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    // A row that comes back with nothing new but its time (our own push of an
    // unchanged row, which the server stamps anew) is left as it is: its time
    // is when it last changed.
    if (!sets.isEmpty() && !differs.isEmpty()) sql += QStringLiteral(" WHERE ") + differs.join(QStringLiteral(" OR "));
    if (pending.isEmpty()) plainStatements.insert(plainKey, sql);
  }
  if (pending.isEmpty() && !asLast) {
    lastTable = table;
    lastColumns = local.columns;
    lastSql = sql;
  }
  const QString id = local.values.empty() ? QString() : db::toText(local.values[size_t(local.columns.indexOf("id"))]);
  try {
    db.execute(sql, local.values);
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
        removed += int(db.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE ") +
                                      conds.join(QStringLiteral(" AND ")) + QStringLiteral(" AND id <> ?"),
                                  args));
      }
      if (removed > 0) {
        ErrorLog::instance().record(QStringLiteral("Sync: lokale Zeile in ") + table +
                                        QStringLiteral(" durch Server-Zeile ") + id + QStringLiteral(" ersetzt"),
                                    QStringLiteral("sync"));
        try {
          db.execute(sql, local.values);
          return true;
        } catch (const SqlError& again) {
          if ((again.code() & 0xff) != SQLITE_CONSTRAINT) throw;
        }
      }
    }
    // Kept, in the transaction that moves the cursor past it: tried again
    // at every pull until it is stored, and never lost with the cursor.
    HeldRows::hold(db, table, id, &row, e.message());
    ErrorLog::instance().record(
        QStringLiteral("Sync: Zeile ") + table + '/' + id + QStringLiteral(" zurückgehalten: ") + e.message(),
        QStringLiteral("sync"));
    return false;
  }
}

}  // namespace kx::sync
