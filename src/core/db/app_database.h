#pragma once
// The one local database: schema, opening, transactions, typed reads and
// writes over the table definitions, watched queries and the read-only guard.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/connection.h"
#include "core/db/sql_value.h"
#include "core/db/table.h"
#include "core/db/watch.h"

namespace kx::db {

enum class InsertMode { Insert, InsertOrReplace, InsertOrIgnore };

struct IndexDef {
  QString name;
  QString table;
  QString sql;
};

// The 49 tables in their fixed order, and the 24 indexes after them.
const std::vector<const TableInfo*>& schemaTables();
const std::vector<IndexDef>& schemaIndexes();
const TableInfo* schemaTable(const QString& sqlName);

class AppDatabase : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSchemaVersion = 120;
  // A commit that writes more rows of one table than this tells its watches
  // "all changed", and they read whole.
  static constexpr int kMaxListedRows = 4096;
  static const QString kDefaultOrganizationId;
  static const QString kLocalFileName;        // no cloud configuration
  static const QString kDirectSyncFileName;   // hosted backend, direct synchroniser
  static const QString kSyncServiceFileName;  // hosted backend, sync service

  struct Options {
    QString path;                    // file path, or ":memory:"
    bool syncServiceMode = false;    // the sync service owns the schema
    bool enforceForeignKeys = true;  // PRAGMA foreign_keys = ON at open
    bool guarded = false;            // refuse writes while read-only mode is on
  };
  // The three configurations, with their files in `folder` (the documents folder by default).
  static Options localOnly(const QString& folder = {});
  static Options directSync(const QString& folder = {});
  static Options syncService(const QString& path);
  static QString documentsFolder();

  explicit AppDatabase(Options options, QObject* parent = nullptr);
  ~AppDatabase() override;
  const Options& options() const { return options_; }
  // Opens and settles the schema now (otherwise the first statement does it).
  void open();
  void close();
  bool isOpen() const { return conn_.isOpen(); }
  // Unique in this process for each opening of a connection: readings kept
  // from one connection never pass for another's, even at the same address.
  uint64_t openGeneration() const { return openGeneration_; }
  // This connection's commits that changed rows, counted; the rows of the
  // last few stay known, so that a read kept from before them can catch up
  // on those rows instead of reading everything again.
  uint64_t commitCount() const { return commits_; }
  // The rows changed since the count was `commit`, merged; none when they are
  // no longer known.
  std::optional<ChangeSet> changesSince(uint64_t commit) const;

  // Custom SQL, always with bound arguments. `execute` returns the rows changed.
  int64_t execute(const QString& sql, const SqlArgs& args = {});
  QueryResult select(const QString& sql, const SqlArgs& args = {});
  void forEach(const QString& sql, const SqlArgs& args, const std::function<void(const RowSource&)>& fn);
  // Several statements; in read-only mode the whole batch is refused.
  void executeBatch(const std::vector<std::pair<QString, SqlArgs>>& statements);

  // Runs `f` in a transaction; nested calls become savepoints. An exception
  // rolls back (to the savepoint) and propagates.
  template <class F>
  auto transaction(F&& f) -> decltype(f());
  bool inTransaction() const { return depth_ > 0; }

  // ---- typed operations ----
  template <class C>
  void insert(const C& values, InsertMode mode = InsertMode::Insert);
  // Writes only the fields of `row` that hold a value.
  template <class R>
  void insertRow(const R& row, InsertMode mode = InsertMode::Insert);
  // Insert, or update the written columns when `id` exists.
  template <class R>
  void upsertRow(const R& row);
  template <class C>
  int64_t update(const C& values, const QString& where, const SqlArgs& args = {});
  template <class R>
  int64_t deleteWhere(const QString& where, const SqlArgs& args = {});
  template <class R>
  std::vector<R> selectRows(const QString& where = {}, const SqlArgs& args = {}, const QString& orderBy = {});
  template <class R>
  std::optional<R> selectFirst(const QString& where = {}, const SqlArgs& args = {}, const QString& orderBy = {});
  template <class R>
  std::optional<R> byId(const QString& id) {
    return selectFirst<R>(QStringLiteral("\"id\" = ?"), {id});
  }
  // Custom select read into rows of one table (columns by name, optional prefix).
  template <class R>
  std::vector<R> selectAs(const QString& sql, const SqlArgs& args = {}, const QString& prefix = {});

  // ---- watched queries ----
  template <class T>
  std::shared_ptr<Watch<T>> watch(QSet<QString> tables, std::function<T()> query, typename Watch<T>::Delta delta = {});
  template <class R>
  std::shared_ptr<Watch<std::vector<R>>> watchRows(const QString& where = {}, const SqlArgs& args = {},
                                                   const QString& orderBy = {});
  // The tables a statement reads, as SQLite's authorizer reports them.
  QSet<QString> tablesReadBy(const QString& sql);
  // Runs `read` and returns the tables its statements read.
  QSet<QString> recordReads(const std::function<void()>& read);

  // The synchroniser applies pulled rows inside this scope: the read-only guard
  // lets those writes through (repository writes stay guarded).
  class UnguardedScope {
   public:
    explicit UnguardedScope(AppDatabase& db) : db_(db) { ++db_.unguarded_; }
    ~UnguardedScope() { --db_.unguarded_; }

   private:
    AppDatabase& db_;
  };

  int userVersion();
  // SQL of the schema catalogue, for comparisons.
  QStringList tableNames();

 signals:
  // After each committed write, with the tables it changed (on the event loop).
  void tablesChanged(const QSet<QString>& tables);

 private:
  friend class TxScope;
  void ensureOpen();
  void settleSchema();
  void createSchema();
  sqlite3_stmt* prepare(const QString& sql);
  void guard(sqlite3_stmt* stmt);
  void afterStatement();
  void clearPending();
  void registerWatch(WatchBase* w);
  void beginTx();
  void commitTx();
  void rollbackTx();
  static QString insertSql(const TableInfo& t, const std::vector<int>& cols, InsertMode mode);
  static QString upsertSql(const TableInfo& t, const std::vector<int>& cols);
  static QString updateSql(const TableInfo& t, const std::vector<int>& cols, const QString& where);

  static int authorizer(void* self, int action, const char* a, const char* b, const char* db, const char* trigger);
  static void updateHook(void* self, int op, const char* db, const char* table, long long rowid);
  static void rollbackHook(void* self);

  Options options_;
  Connection conn_;
  bool opening_ = false;
  uint64_t openGeneration_ = 0;
  std::exception_ptr openError_;
  int depth_ = 0;
  int unguarded_ = 0;
  bool collectReads_ = false;
  QSet<QString> collected_;
  QSet<QString>* recording_ = nullptr;  // the tables a watch's read reads
  QHash<QString, QSet<QString>> readsBySql_;
  QString droppingTable_;
  ChangeSet pending_;  // per changed table, since the last commit
  QByteArray hookTable_;
  RowChanges* hookChanges_ = nullptr;
  bool unlistedRows_ = false;  // the running statement may delete rows unreported
  std::vector<QPointer<WatchBase>> watches_;
  uint64_t commits_ = 0;
  std::deque<ChangeSet> recentCommits_;  // the newest last
};

// ---- template implementations ----

template <class F>
auto AppDatabase::transaction(F&& f) -> decltype(f()) {
  ensureOpen();
  beginTx();
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      commitTx();
    } else {
      auto result = f();
      commitTx();
      return result;
    }
  } catch (...) {
    rollbackTx();
    throw;
  }
}

template <class C>
void AppDatabase::insert(const C& values, InsertMode mode) {
  using R = typename C::Row;
  const auto& t = R::table();
  std::vector<int> cols;
  SqlArgs vals;
  t.companionValues(values, cols, vals);
  t.checkIntegrity(cols, vals, true, [&] { return values.toString(); });
  execute(insertSql(t, cols, mode), vals);
}

template <class R>
void AppDatabase::insertRow(const R& row, InsertMode mode) {
  const auto& t = R::table();
  std::vector<int> cols;
  SqlArgs vals;
  t.rowValues(row, cols, vals);
  t.checkIntegrity(cols, vals, true, [&] { return row.toCompanion(true).toString(); });
  execute(insertSql(t, cols, mode), vals);
}

template <class R>
void AppDatabase::upsertRow(const R& row) {
  const auto& t = R::table();
  std::vector<int> cols;
  SqlArgs vals;
  t.rowValues(row, cols, vals);
  t.checkIntegrity(cols, vals, true, [&] { return row.toCompanion(true).toString(); });
  execute(upsertSql(t, cols), vals);
}

template <class C>
int64_t AppDatabase::update(const C& values, const QString& where, const SqlArgs& args) {
  using R = typename C::Row;
  const auto& t = R::table();
  std::vector<int> cols;
  SqlArgs vals;
  t.companionValues(values, cols, vals);
  t.checkIntegrity(cols, vals, false, [&] { return values.toString(); });
  if (cols.empty()) return 0;
  vals.insert(vals.end(), args.begin(), args.end());
  return execute(updateSql(t, cols, where), vals);
}

template <class R>
int64_t AppDatabase::deleteWhere(const QString& where, const SqlArgs& args) {
  const auto& t = R::table();
  QString sql = QStringLiteral("DELETE FROM \"") + t.sqlName + QLatin1Char('"');
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  return execute(sql, args);
}

template <class R>
std::vector<R> AppDatabase::selectAs(const QString& sql, const SqlArgs& args, const QString& prefix) {
  const auto& t = R::table();
  std::vector<R> out;
  std::vector<int> map;
  bool mapped = false;
  forEach(sql, args, [&](const RowSource& src) {
    if (!mapped) {
      map = t.mapColumns(src, prefix);
      mapped = true;
    }
    out.push_back(t.readRow(src, map));
  });
  return out;
}

template <class R>
std::vector<R> AppDatabase::selectRows(const QString& where, const SqlArgs& args, const QString& orderBy) {
  QString sql = QStringLiteral("SELECT * FROM \"") + R::table().sqlName + QLatin1Char('"');
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
  return selectAs<R>(sql, args);
}

template <class R>
std::optional<R> AppDatabase::selectFirst(const QString& where, const SqlArgs& args, const QString& orderBy) {
  QString sql = QStringLiteral("SELECT * FROM \"") + R::table().sqlName + QLatin1Char('"');
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
  sql += QStringLiteral(" LIMIT 1");
  auto rows = selectAs<R>(sql, args);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

template <class T>
std::shared_ptr<Watch<T>> AppDatabase::watch(QSet<QString> tables, std::function<T()> query,
                                             typename Watch<T>::Delta delta) {
  auto w = std::make_shared<Watch<T>>(std::move(tables), std::move(query), std::move(delta));
  registerWatch(w.get());
  return w;
}

template <class R>
std::shared_ptr<Watch<std::vector<R>>> AppDatabase::watchRows(const QString& where, const SqlArgs& args,
                                                              const QString& orderBy) {
  return watch<std::vector<R>>({R::table().sqlName},
                               [this, where, args, orderBy] { return selectRows<R>(where, args, orderBy); });
}

}  // namespace kx::db
