#pragma once
// A thin layer over one libpq connection: parameters and results as text.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace kxgw {

struct PgParam {
  std::optional<QByteArray> value;  // none: SQL NULL
  bool binary = false;
  static PgParam null() { return {}; }
  static PgParam text(const QByteArray& v) { return {v, false}; }
  static PgParam text(const QString& v) { return {v.toUtf8(), false}; }
  static PgParam bytes(const QByteArray& v) { return {v, true}; }
};

struct PgResult {
  bool ok = false;
  QByteArray sqlState;
  QString message, detail, hint;
  std::vector<std::vector<std::optional<QByteArray>>> rows;
  qint64 affected = 0;

  const std::optional<QByteArray>& at(size_t row, size_t col) const { return rows.at(row).at(col); }
  QByteArray text(size_t row, size_t col) const { return rows.at(row).at(col).value_or(QByteArray()); }
  bool isNull(size_t row, size_t col) const { return !rows.at(row).at(col).has_value(); }
};

class PgConnection {
 public:
  PgConnection() = default;
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Opens and runs `setup` (session settings), again after every reconnect.
  bool open(const QByteArray& conninfo, QString* error, const QByteArray& setup = "SET TIME ZONE 'UTC'");
  // Reconnects when the server closed the connection, also when it did so
  // while the connection lay idle and libpq has not noticed yet.
  bool ensureOpen();
  PgResult exec(const QByteArray& sql, const std::vector<PgParam>& params = {});
  // For a statement whose effect ends with the connection (BEGIN, a read
  // outside a transaction): when the connection was found lost under it,
  // reconnects and runs it once more.
  PgResult execOrResend(const QByteArray& sql, const std::vector<PgParam>& params = {});
  // The connection is gone (or never opened).
  bool lost() const;
  PGconn* raw() const { return conn_; }

 private:
  PgResult run(const QByteArray& sql, const std::vector<PgParam>& params);
  bool reset();
  bool closedByServer() const;
  PGconn* conn_ = nullptr;
  QByteArray setup_;
  bool inTransaction_ = false;    // after the last statement
  bool transactionLost_ = false;  // the connection went while a transaction was open
};

QByteArray quoteIdent(const QString& name);

}  // namespace kxgw
