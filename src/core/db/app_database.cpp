#include "core/db/app_database.h"

#include <atomic>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstring>

#include "core/db/damage.h"
#include "core/db/migrations.h"
#include "core/db/raw_row.h"
#include "core/db/read_only_guard.h"
#include "core/db/tables/organizations.h"
#include "core/util/clock.h"

namespace kx::db {

namespace {

// A file that is no database, or a damaged one, is found out read-only: a
// read-write connection closing on such a file deletes its write-ahead log,
// which may hold the last changes. Damage past the first page shows only in
// the pages themselves: the quick check reads every page once, without the
// slow cross-checks of the full one.
void probeReadOnly(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h, "PRAGMA user_version", nullptr, nullptr, nullptr);
  QString message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
  QString check = QStringLiteral("PRAGMA user_version");
  if (rc == SQLITE_OK) {
    check = QStringLiteral("PRAGMA quick_check");
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(h, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const QString found = QString::fromUtf8(first ? first : "");
        rc = found == QLatin1String("ok") ? SQLITE_OK : SQLITE_CORRUPT;
        message = QStringLiteral("database disk image is malformed: ") + found;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      } else {
        message = QString::fromUtf8(sqlite3_errmsg(h));
      }
    } else {
      message = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(h);
  if (DamagedFiles::isDamage(rc))
    throw SqlError(message + QStringLiteral(" (") + check + QLatin1Char(')'), rc & 0xFF, rc);
}

}  // namespace

const QString AppDatabase::kDefaultOrganizationId = QStringLiteral("00000000-0000-0000-0000-000000000001");
const QString AppDatabase::kLocalFileName = QStringLiteral("kugelix.sqlite");
const QString AppDatabase::kDirectSyncFileName = QStringLiteral("kugelix_supabase.sqlite");
const QString AppDatabase::kSyncServiceFileName = QStringLiteral("kugelix_powersync.sqlite");

QString AppDatabase::documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

AppDatabase::Options AppDatabase::localOnly(const QString& folder) {
  const QString dir = folder.isEmpty() ? documentsFolder() : folder;
  return Options{QDir(dir).filePath(kLocalFileName), false, true, false};
}

AppDatabase::Options AppDatabase::directSync(const QString& folder) {
  const QString dir = folder.isEmpty() ? documentsFolder() : folder;
  return Options{QDir(dir).filePath(kDirectSyncFileName), false, false, true};
}

AppDatabase::Options AppDatabase::syncService(const QString& path) { return Options{path, true, true, true}; }

AppDatabase::AppDatabase(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {}

AppDatabase::~AppDatabase() { close(); }

void AppDatabase::close() { conn_.close(); }

void AppDatabase::open() { ensureOpen(); }

void AppDatabase::ensureOpen() {
  if (openError_) std::rethrow_exception(openError_);
  if (conn_.isOpen() || opening_) return;
  opening_ = true;
  try {
    if (options_.path != QLatin1String(":memory:")) {
      const QFileInfo fi(options_.path);
      if (!QDir().mkpath(fi.absolutePath())) {
        throw SqlError(QStringLiteral("Cannot create folder %1").arg(fi.absolutePath()), SQLITE_CANTOPEN);
      }
    }
    if (options_.path != QLatin1String(":memory:")) {
      // The sync service keeps its own file, in whatever mode it chooses.
      if (!options_.syncServiceMode) refuseForeignJournal(options_.path);
      probeReadOnly(options_.path);
    }
    conn_.open(options_.path);
    static std::atomic<uint64_t> openings{0};
    openGeneration_ = ++openings;
    sqlite3* h = conn_.handle();
    sqlite3_set_authorizer(h, &AppDatabase::authorizer, this);
    sqlite3_update_hook(h, &AppDatabase::updateHook, this);
    sqlite3_rollback_hook(h, &AppDatabase::rollbackHook, this);
    settleSchema();
  } catch (...) {
    openError_ = std::current_exception();
    try {
      throw;
    } catch (const SqlError& e) {
      DamagedFiles::instance().noteFailure(e.code(), options_.path);
    } catch (...) {
    }
    conn_.close();
    opening_ = false;
    throw;
  }
  opening_ = false;
}

void AppDatabase::settleSchema() {
  UnguardedScope unguarded(*this);
  const int stored = userVersion();
  if (stored > kSchemaVersion && !options_.syncServiceMode) {
    // A newer program wrote this file; stamping it older would damage it.
    throw StateError(QStringLiteral("database_too_new"));
  }
  if (stored != kSchemaVersion) {
    // Create or upgrade in one transaction, so a failure leaves the file as it was.
    transaction([&] {
      if (!options_.syncServiceMode) {
        if (stored == 0) {
          createSchema();
        } else {
          runUpgradeSteps(*this, stored, kSchemaVersion);
        }
      }
      execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    });
  } else if (!options_.syncServiceMode && !schemaMatchesDefinitions(*this)) {
    // A definition changed without a step of its own (a column added, say):
    // the file follows the definitions, or every write naming the column fails.
    transaction([&] { settleToDefinitions(*this); });
  }
  if (!options_.syncServiceMode && options_.enforceForeignKeys) execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void AppDatabase::createSchema() {
  for (const TableInfo* t : schemaTables()) execute(t->createTableSql());
  for (const IndexDef& i : schemaIndexes()) execute(i.sql);
  const Timestamp now = Clock::instance().nowUtc();
  OrganizationsCompanion org;
  org.id = kDefaultOrganizationId;
  org.name = QStringLiteral("Velmora");
  org.createdAt = now;
  org.updatedAt = now;
  insert(org);
}

int AppDatabase::userVersion() { return int(toInt(select(QStringLiteral("PRAGMA user_version")).scalar())); }

QStringList AppDatabase::tableNames() {
  QStringList out;
  auto r = select(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
  for (size_t i = 0; i < r.size(); ++i) out << r[i].textValue(QStringLiteral("name"));
  return out;
}

sqlite3_stmt* AppDatabase::prepare(const QString& sql) {
  ensureOpen();
  if (recording_) {
    auto it = readsBySql_.constFind(sql);
    if (it == readsBySql_.constEnd()) {
      if (readsBySql_.size() >= 4096) readsBySql_.clear();  // texts built per call; cheap to learn again
      it = readsBySql_.insert(sql, tablesReadBy(sql));
    }
    recording_->unite(*it);
  }
  sqlite3_stmt* stmt = conn_.acquire(sql);
  // SQLite does not report the rows a REPLACE deletes: writes of such a
  // statement count as unlisted, so watches of those tables read whole.
  // Searched in the statement's own bytes, once for a text rather than once
  // a row: a write of many rows runs this for each, and the case-blind
  // search of a long text cost a tenth of a first sync.
  thread_local QString searchedSql;
  thread_local bool replaces = false;
  if (sql != searchedSql) {
    replaces = strcasestr(sqlite3_sql(stmt), "REPLACE") != nullptr;
    searchedSql = sql;
  }
  unlistedRows_ = !sqlite3_stmt_readonly(stmt) && replaces;
  try {
    guard(stmt);
  } catch (...) {
    conn_.release(stmt);
    throw;
  }
  return stmt;
}

void AppDatabase::guard(sqlite3_stmt* stmt) {
  // A damaged file is kept as it was found, for whoever looks at it later.
  if (DamagedFiles::any() && !sqlite3_stmt_readonly(stmt) && DamagedFiles::instance().isDamaged(options_.path))
    throw SqlError(QStringLiteral("database disk image is malformed (no more writes)"), SQLITE_CORRUPT);
  // Checked per execution, not per prepare, so cached statements obey a flag
  // that changed since. SQLite itself decides what writes: this also catches
  // writes behind WITH, comments and file-changing pragmas.
  if (!options_.guarded || unguarded_ > 0 || !readOnlyModeActive()) return;
  if (!sqlite3_stmt_readonly(stmt)) throw ReadOnlyModeException();
}

int64_t AppDatabase::execute(const QString& sql, const SqlArgs& args) {
  sqlite3_stmt* stmt = prepare(sql);
  int64_t changes = 0;
  try {
    conn_.bind(stmt, args);
    while (conn_.step(stmt)) {
    }
    changes = sqlite3_changes64(conn_.handle());
  } catch (...) {
    conn_.release(stmt);
    afterStatement();
    throw;
  }
  conn_.release(stmt);
  afterStatement();
  return changes;
}

void AppDatabase::forEach(const QString& sql, const SqlArgs& args, const std::function<void(const RowSource&)>& fn) {
  sqlite3_stmt* stmt = prepare(sql);
  try {
    conn_.bind(stmt, args);
    RawRow row(stmt);
    while (conn_.step(stmt)) fn(row);
  } catch (...) {
    conn_.release(stmt);
    afterStatement();
    throw;
  }
  conn_.release(stmt);
  afterStatement();
}

QueryResult AppDatabase::select(const QString& sql, const SqlArgs& args) {
  QueryResult result;
  bool named = false;
  forEach(sql, args, [&](const RowSource& src) {
    if (!named) {
      for (int i = 0; i < src.columnCount(); ++i) result.columns_.push_back(src.columnName(i));
      named = true;
    }
    std::vector<SqlValue> row;
    row.reserve(size_t(src.columnCount()));
    for (int i = 0; i < src.columnCount(); ++i) row.push_back(src.value(i));
    result.rows_.push_back(std::move(row));
  });
  return result;
}

void AppDatabase::executeBatch(const std::vector<std::pair<QString, SqlArgs>>& statements) {
  ensureOpen();
  if (options_.guarded && unguarded_ == 0 && readOnlyModeActive()) throw ReadOnlyModeException();
  transaction([&] {
    for (const auto& [sql, args] : statements) execute(sql, args);
  });
}

void AppDatabase::beginTx() {
  if (depth_ == 0) {
    execute(QStringLiteral("BEGIN"));
  } else {
    execute(QStringLiteral("SAVEPOINT kx_sp_%1").arg(depth_));
  }
  ++depth_;
}

void AppDatabase::commitTx() {
  const int level = depth_ - 1;
  if (level == 0) {
    execute(QStringLiteral("COMMIT"));  // on failure the caller's rollback runs
    depth_ = 0;
  } else {
    execute(QStringLiteral("RELEASE kx_sp_%1").arg(level));
    depth_ = level;
  }
}

void AppDatabase::rollbackTx() {
  if (depth_ <= 0) return;
  const int level = depth_ - 1;
  depth_ = level;
  try {
    if (level == 0) {
      if (!sqlite3_get_autocommit(conn_.handle())) execute(QStringLiteral("ROLLBACK"));
      clearPending();
    } else {
      execute(QStringLiteral("ROLLBACK TO kx_sp_%1").arg(level));
      execute(QStringLiteral("RELEASE kx_sp_%1").arg(level));
    }
  } catch (...) {
    // The original error matters more than a failed rollback.
  }
}

void AppDatabase::afterStatement() {
  if (pending_.isEmpty() || !conn_.isOpen() || !sqlite3_get_autocommit(conn_.handle())) return;
  const ChangeSet rows = std::exchange(pending_, {});
  hookChanges_ = nullptr;
  hookTable_.clear();
  QSet<QString> changed;
  for (auto it = rows.begin(); it != rows.end(); ++it) changed.insert(it.key());
  constexpr size_t kKnownCommits = 64;
  recentCommits_.push_back(rows);
  if (recentCommits_.size() > kKnownCommits) recentCommits_.pop_front();
  ++commits_;
  // Gone watches leave in one pass; then by index, since a watch scheduled
  // here may register another one and move the vector.
  std::erase_if(watches_, [](const QPointer<WatchBase>& w) { return w.isNull(); });
  for (size_t i = 0; i < watches_.size(); ++i) {
    const QPointer<WatchBase> w = watches_[i];
    if (w.isNull()) continue;
    w->takeReadInTransaction();  // what it read was committed
    if (w->reads(changed)) w->schedule(rows);
  }
  QMetaObject::invokeMethod(
      this, [this, changed] { emit tablesChanged(changed); }, Qt::QueuedConnection);
}

std::optional<ChangeSet> AppDatabase::changesSince(uint64_t commit) const {
  if (commit > commits_ || commits_ - commit > recentCommits_.size()) return std::nullopt;
  ChangeSet out;
  for (auto it = recentCommits_.end() - qsizetype(commits_ - commit); it != recentCommits_.end(); ++it)
    for (auto t = it->cbegin(); t != it->cend(); ++t) out[t.key()].merge(t.value());
  return out;
}

QSet<QString> AppDatabase::recordReads(const std::function<void()>& read) {
  QSet<QString> mine;
  QSet<QString>* outer = std::exchange(recording_, &mine);
  const auto restore = [&] {
    recording_ = outer;
    if (outer) outer->unite(mine);
  };
  try {
    read();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return mine;
}

void AppDatabase::registerWatch(WatchBase* w) {
  w->setTransactionProbe([this] { return conn_.isOpen() && !sqlite3_get_autocommit(conn_.handle()); });
  w->setReadRecorder([this](const std::function<void()>& read) { return recordReads(read); });
  watches_.emplace_back(w);
  w->schedule();
}

QSet<QString> AppDatabase::tablesReadBy(const QString& sql) {
  ensureOpen();
  collected_.clear();
  collectReads_ = true;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(conn_.handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
  collectReads_ = false;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) conn_.fail(rc, sql);
  return std::exchange(collected_, {});
}

int AppDatabase::authorizer(void* self, int action, const char* a, const char*, const char*, const char*) {
  auto* db = static_cast<AppDatabase*>(self);
  if (action == SQLITE_READ && db->collectReads_ && a && std::strncmp(a, "sqlite_", 7) != 0) {
    db->collected_.insert(QString::fromUtf8(a));
  }
  if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE) {
    db->droppingTable_ = QString::fromUtf8(a ? a : "");
    return SQLITE_OK;
  }
  // Deleting row by row (instead of the truncate shortcut) lets the update hook
  // see every delete, so watches of a cleared table re-run too. DROP TABLE asks
  // the same question for its table, and an ignore there would skip the drop.
  if (action == SQLITE_DELETE && a && std::strncmp(a, "sqlite_", 7) != 0) {
    if (!db->droppingTable_.isEmpty() && db->droppingTable_ == QString::fromUtf8(a)) {
      db->droppingTable_.clear();
      return SQLITE_OK;
    }
    return SQLITE_IGNORE;
  }
  return SQLITE_OK;
}

void AppDatabase::updateHook(void* self, int, const char*, const char* table, long long rowid) {
  // Rows mostly come in runs of one table: look the table up only when it changes.
  auto* db = static_cast<AppDatabase*>(self);
  if (!db->hookChanges_ || db->hookTable_ != table) {
    db->hookTable_ = table;
    db->hookChanges_ = &db->pending_[QString::fromUtf8(table)];
  }
  RowChanges& c = *db->hookChanges_;
  if (c.all) return;
  if (db->unlistedRows_) {
    c.all = true;
    c.rowids.clear();
    return;
  }
  // Past this many a watch reads everything again anyway.
  if (c.rowids.size() >= kMaxListedRows) {
    c.all = true;
    c.rowids.clear();
    return;
  }
  c.rowids.insert(rowid);
}

void AppDatabase::clearPending() {
  // A watch that read during the transaction (a first synchronous read, a
  // run from a nested event loop) saw its writes: it reads again whole, now
  // that they are gone.
  if (!pending_.isEmpty()) {
    QSet<QString> changed;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) changed.insert(it.key());
    for (const auto& w : watches_)
      if (w && w->takeReadInTransaction() && w->reads(changed)) w->schedule();
  }
  pending_.clear();
  hookChanges_ = nullptr;
  hookTable_.clear();
}

void AppDatabase::rollbackHook(void* self) { static_cast<AppDatabase*>(self)->clearPending(); }

namespace {
// Which statement text a write needs: the table, the kind and the written columns.
QByteArray statementKey(const TableInfo& t, int kind, const std::vector<int>& cols) {
  QByteArray key;
  key.reserve(qsizetype(sizeof(void*) + 2 + cols.size() * 2));
  const auto addr = reinterpret_cast<quintptr>(&t);
  key.append(reinterpret_cast<const char*>(&addr), sizeof addr);
  key.append(char(kind));
  for (int c : cols) {
    key.append(char(c & 0xFF));
    key.append(char(c >> 8));
  }
  return key;
}
}  // namespace

QString AppDatabase::insertSql(const TableInfo& t, const std::vector<int>& cols, InsertMode mode) {
  static QHash<QByteArray, QString> cache;
  const QByteArray key = statementKey(t, int(mode), cols);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QString sql = mode == InsertMode::InsertOrReplace  ? QStringLiteral("INSERT OR REPLACE INTO \"")
                : mode == InsertMode::InsertOrIgnore ? QStringLiteral("INSERT OR IGNORE INTO \"")
                                                     : QStringLiteral("INSERT INTO \"");
  sql += t.sqlName + QStringLiteral("\" (");
  QString marks;
  for (size_t i = 0; i < cols.size(); ++i) {
    if (i) {
      sql += QStringLiteral(", ");
      marks += QStringLiteral(", ");
    }
    sql += QLatin1Char('"') + t.columns[size_t(cols[i])].sqlName + QLatin1Char('"');
    marks += QLatin1Char('?');
  }
  if (cols.empty()) {
    sql = sql.left(sql.size() - 2) + QStringLiteral(" DEFAULT VALUES");
  } else {
    sql += QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
  }
  cache.insert(key, sql);
  return sql;
}

QString AppDatabase::upsertSql(const TableInfo& t, const std::vector<int>& cols) {
  static QHash<QByteArray, QString> cache;
  const QByteArray key = statementKey(t, 99, cols);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QString sql = insertSql(t, cols, InsertMode::Insert) + QStringLiteral(" ON CONFLICT (\"id\") DO ");
  QStringList sets;
  for (int c : cols) {
    const QString& name = t.columns[size_t(c)].sqlName;
    if (name == QLatin1String("id")) continue;
    sets << QLatin1Char('"') + name + QStringLiteral("\" = excluded.\"") + name + QLatin1Char('"');
  }
  sql += sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", "));
  cache.insert(key, sql);
  return sql;
}

QString AppDatabase::updateSql(const TableInfo& t, const std::vector<int>& cols, const QString& where) {
  QString sql = QStringLiteral("UPDATE \"") + t.sqlName + QStringLiteral("\" SET ");
  for (size_t i = 0; i < cols.size(); ++i) {
    if (i) sql += QStringLiteral(", ");
    sql += QLatin1Char('"') + t.columns[size_t(cols[i])].sqlName + QStringLiteral("\" = ?");
  }
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  return sql;
}

}  // namespace kx::db

// ---- damaged files ----

namespace kx::db {

ForeignJournalError::ForeignJournalError(const QString& journal)
    : SqlError(QStringLiteral("foreign write-ahead log beside the database: ") + journal, SQLITE_CORRUPT),
      journal_(journal) {}

void refuseForeignJournal(const QString& path) {
  const QString wal = path + QStringLiteral("-wal");
  if (!QFileInfo::exists(wal)) return;
  // A file in WAL mode (another program switched it) owns its log.
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray head = file.read(20);
    if (head.size() == 20 && head.startsWith(QByteArray("SQLite format 3\0", 16)) && head[18] == 2 && head[19] == 2)
      return;
  }
  throw ForeignJournalError(wal);
}

DamagedFiles& DamagedFiles::instance() {
  static DamagedFiles files;
  return files;
}

bool DamagedFiles::isDamage(int resultCode) {
  return (resultCode & 0xFF) == SQLITE_CORRUPT || (resultCode & 0xFF) == SQLITE_NOTADB;
}

QString DamagedFiles::key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

void DamagedFiles::noteFailure(int resultCode, const QString& path) {
  if (!isDamage(resultCode) || path.isEmpty() || path == QLatin1String(":memory:")) return;
  const QString k = key(path);
  {
    QMutexLocker lock(&mutex_);
    if (paths_.contains(k)) return;
    paths_.insert(k);
    any_ = true;
  }
  QMetaObject::invokeMethod(
      this, [this, k] { emit found(k); }, Qt::QueuedConnection);
}

bool DamagedFiles::isDamaged(const QString& path) const {
  if (!any()) return false;
  QMutexLocker lock(&mutex_);
  return paths_.contains(key(path));
}

void DamagedFiles::forget(const QString& path) {
  QMutexLocker lock(&mutex_);
  paths_.remove(key(path));
  any_ = !paths_.isEmpty();
}

}  // namespace kx::db

#include "moc_app_database.cpp"
