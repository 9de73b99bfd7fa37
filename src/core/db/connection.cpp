/*
 * Runs SQL text on one SQLite handle and turns SQLite's error codes into SqlError. A statement
 * goes through `acquire`, `bind` and repeated `step`, with StatementRow reading the current row
 * between steps, and ends with `release`, which must follow or its cache entry stays marked as
 * running. Prepared statements sit either in `cache_`, with `cachedKey_` leading back from
 * statement to text, or in `uncached_`, and `close` finalizes both kinds before the handle goes.
 */
#include "core/db/connection.h"

#include <sqlite3.h>

#include "core/db/damage.h"

namespace kx::db {

namespace {

constexpr qsizetype kCacheSize = 512;

// Only the first word after white space counts: "  create index ..." matches, a statement that
// opens with a comment does not.
bool startsWithSchemaWord(const QString& sql) {
  const QStringView head = QStringView(sql).trimmed();
  for (const char* word : {"CREATE", "DROP", "ALTER"})
    if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

Connection::~Connection() { close(); }

void Connection::open(const QString& path) {
  // A second call changes nothing, even with another path; `close` has to come first.
  if (db_) return;
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at the
  // same time.
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed.
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    if (db) sqlite3_close(db);
    throw SqlError(QStringLiteral("Cannot open database %1: %2").arg(path, msg), rc);
  }
  sqlite3_extended_result_codes(db, 1);
  // A lock held by another connection is waited for up to 5 seconds before a statement fails as
  // busy.
  sqlite3_busy_timeout(db, 5000);
  // The default page cache (2 MB) is smaller than a club's game history, so
  // every re-run of a watched list read its pages from the file again.
  sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  // Set last, so a failed opening leaves `isOpen` false.
  db_ = db;
}

void Connection::close() {
  if (!db_) return;
  for (auto& c : cache_) sqlite3_finalize(c.stmt);
  cache_.clear();
  cachedKey_.clear();
  for (auto it = uncached_.begin(); it != uncached_.end(); ++it) sqlite3_finalize(it.key());
  uncached_.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// SqlError receives the primary code and the full one: 2067 (unique constraint) gives 2067 & 0xFF
// = 19, the general constraint code.
void Connection::fail(int rc, const QString& context) const {
  if (db_) DamagedFiles::instance().noteFailure(rc, QString::fromUtf8(sqlite3_db_filename(db_, "main")));
  const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
  throw SqlError(msg + (context.isEmpty() ? QString() : QStringLiteral(" (") + context + QLatin1Char(')')), rc & 0xFF,
                 rc);
}

sqlite3_stmt* Connection::acquire(const QString& sql) {
  auto it = cache_.find(sql);
  // When the same text is already running, as in a nested query, a second statement is prepared
  // and kept in `uncached_`, so the outer one keeps its position and bindings.
  if (it != cache_.end() && !it->inUse) {
    it->inUse = true;
    return it->stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) fail(rc, sql);
  if (!stmt) {  // only white space or a comment
    throw SqlError(QStringLiteral("empty statement"), SQLITE_MISUSE);
  }
  // The schema's own statements run once and take no place. A full cache
  // makes room (an entry not running goes): one that only filled up parsed
  // every statement after its first 512 anew, each time it ran.
  const bool once = sqlite3_stmt_readonly(stmt) == 0 && startsWithSchemaWord(sql);
  // With 512 entries one idle entry goes, leaving 511 and room for the new one. If all are running
  // none goes, and the new statement lands in `uncached_`.
  if (it == cache_.end() && !once && cache_.size() >= kCacheSize) {
    // Which one goes matters little: one taken often is back at its next use.
    for (auto old = cache_.begin(); old != cache_.end(); ++old) {
      if (old->inUse) continue;
      cachedKey_.remove(old->stmt);
      sqlite3_finalize(old->stmt);
      cache_.erase(old);
      break;
    }
  }
  if (it == cache_.end() && !once && cache_.size() < kCacheSize) {
    cache_.insert(sql, Cached{stmt, true});
    cachedKey_.insert(stmt, sql);
  } else {
    uncached_.insert(stmt, true);
  }
  return stmt;
}

void Connection::release(sqlite3_stmt* stmt) {
  if (!stmt) return;
  if (uncached_.remove(stmt)) {
    sqlite3_finalize(stmt);
    return;
  }
  // The reset ends the statement's read, which would otherwise hold its lock on the file; clearing
  // the bindings drops the bound texts while the entry waits in the cache.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  auto key = cachedKey_.constFind(stmt);
  if (key == cachedKey_.constEnd()) return;
  auto it = cache_.find(*key);
  if (it != cache_.end() && it->stmt == stmt) it->inUse = false;
}

void Connection::bind(sqlite3_stmt* stmt, const SqlArgs& args) {
  // Checked up front because SQLite silently reads an unbound parameter as NULL.
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != int(args.size())) {
    throw SqlError(QStringLiteral("statement takes %1 arguments, %2 given: %3")
                       .arg(expected)
                       .arg(args.size())
                       .arg(QString::fromUtf8(sqlite3_sql(stmt))),
                   SQLITE_RANGE);
  }
  for (size_t i = 0; i < args.size(); ++i) {
    // SQLite numbers parameters from 1.
    const int idx = int(i) + 1;
    int rc = SQLITE_OK;
    const SqlValue& v = args[i];
    if (auto s = std::get_if<QString>(&v)) {
      const QByteArray u = s->toUtf8();
      // TRANSIENT makes SQLite copy the bytes, since `u` is gone before the statement is stepped.
      rc = sqlite3_bind_text(stmt, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else if (auto n = std::get_if<int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, idx, *n);
    } else if (auto d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, idx, *d);
    } else {
      rc = sqlite3_bind_null(stmt, idx);
    }
    if (rc != SQLITE_OK) fail(rc, QStringLiteral("bind"));
  }
}

bool Connection::step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(rc, QString::fromUtf8(sqlite3_sql(stmt)));
}

void Connection::execScript(const QString& sql) {
  char* err = nullptr;
  // Stops at the first failing statement; those before it stay in effect unless a surrounding
  // transaction is rolled back.
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    const QString msg = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    if (db_) DamagedFiles::instance().noteFailure(rc, QString::fromUtf8(sqlite3_db_filename(db_, "main")));
    throw SqlError(msg, rc & 0xFF, rc);
  }
}

int StatementRow::columnCount() const { return sqlite3_column_count(stmt_); }
QString StatementRow::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
SqlValue StatementRow::value(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return int64_t(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    case SQLITE_NULL: return SqlValue{};
    default: {
      // Text is fetched before its length, so that the byte count is that of the UTF-8 form. Blobs
      // come through here too and are read as UTF-8.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
    }
  }
}

// Matches case exactly; among columns of the same name the first wins.
int QueryResult::indexOf(const QString& name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == name) return int(i);
  return -1;
}

}  // namespace kx::db
