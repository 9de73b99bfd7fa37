#pragma once
// A thin owner of one sqlite3 connection: prepared-statement cache, binding,
// errors as SqlError.
#include <QHash>
#include <QString>

#include "core/db/sql_value.h"
#include "core/db/table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kx::db {

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void open(const QString& path);  // throws SqlError
  void close();
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // A prepared statement, from the cache when the same text is not already in use.
  sqlite3_stmt* acquire(const QString& sql);
  void release(sqlite3_stmt* stmt);
  void bind(sqlite3_stmt* stmt, const SqlArgs& args);
  // Steps once; true while a row is available. Throws SqlError on failure.
  bool step(sqlite3_stmt* stmt);
  void execScript(const QString& sql);  // several statements, no arguments

  [[noreturn]] void fail(int rc, const QString& context) const;

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* db_ = nullptr;
  QHash<QString, Cached> cache_;
  QHash<sqlite3_stmt*, bool> uncached_;
  QHash<sqlite3_stmt*, QString> cachedKey_;
};

// Reads the current row of a stepped statement.
class StatementRow : public RowSource {
 public:
  explicit StatementRow(sqlite3_stmt* s) : stmt_(s) {}
  int columnCount() const override;
  QString columnName(int i) const override;
  SqlValue value(int i) const override;

 private:
  sqlite3_stmt* stmt_;
};

// A materialised result of a custom select.
class QueryResult {
 public:
  class Row : public RowSource {
   public:
    Row(const QueryResult* r, size_t i) : r_(r), i_(i) {}
    int columnCount() const override { return int(r_->columns_.size()); }
    QString columnName(int i) const override { return r_->columns_[size_t(i)]; }
    SqlValue value(int i) const override { return r_->rows_[i_][size_t(i)]; }
    SqlValue operator[](const QString& name) const {
      const int k = r_->indexOf(name);
      return k < 0 ? SqlValue{} : value(k);
    }
    int64_t intValue(const QString& name, int64_t fallback = 0) const { return toInt((*this)[name], fallback); }
    QString textValue(const QString& name) const { return toText((*this)[name]); }
    bool isNullAt(const QString& name) const { return isNull((*this)[name]); }

   private:
    const QueryResult* r_;
    size_t i_;
  };

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  Row operator[](size_t i) const { return Row(this, i); }
  Row at(size_t i) const { return Row(this, i); }
  const std::vector<QString>& columns() const { return columns_; }
  int indexOf(const QString& name) const;
  // The first column of the first row, or NULL.
  SqlValue scalar() const { return rows_.empty() || rows_[0].empty() ? SqlValue{} : rows_[0][0]; }

  std::vector<QString> columns_;
  std::vector<std::vector<SqlValue>> rows_;
};

}  // namespace kx::db
