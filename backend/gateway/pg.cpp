#include "pg.h"

#include <libpq-fe.h>
#include <poll.h>

namespace kxgw {

PgConnection::~PgConnection() {
  if (conn_) PQfinish(conn_);
}

bool PgConnection::open(const QByteArray& conninfo, QString* error, const QByteArray& setup) {
  if (conn_) PQfinish(conn_);
  setup_ = setup;
  conn_ = PQconnectdb(conninfo.constData());
  if (PQstatus(conn_) != CONNECTION_OK) {
    if (error) *error = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    return false;
  }
  PQclear(PQexec(conn_, setup_.constData()));
  return true;
}

bool PgConnection::reset() {
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK) return false;
  PQclear(PQexec(conn_, setup_.constData()));
  return true;
}

bool PgConnection::closedByServer() const {
  // Between requests the server sends nothing unasked but the news that it
  // ends the connection (a shutdown, a restart, an administrator): anything
  // readable on an idle connection means it is gone or going.
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) return false;
  pollfd p{PQsocket(conn_), POLLIN, 0};
  if (p.fd < 0) return true;
  return ::poll(&p, 1, 0) != 0;
}

bool PgConnection::ensureOpen() {
  if (!conn_) return false;
  if (PQstatus(conn_) == CONNECTION_OK && !closedByServer()) return true;
  return reset();
}

bool PgConnection::lost() const { return !conn_ || PQstatus(conn_) != CONNECTION_OK; }

PgResult PgConnection::execOrResend(const QByteArray& sql, const std::vector<PgParam>& params) {
  PgResult out = run(sql, params);
  // Sent again only where it cannot have changed anything: outside a
  // transaction, on a connection found lost under it.
  if (out.ok || transactionLost_ || !lost() || !reset()) return out;
  return run(sql, params);
}

PgResult PgConnection::exec(const QByteArray& sql, const std::vector<PgParam>& params) { return run(sql, params); }

namespace {
PgResult lostResult() {
  PgResult out;
  out.sqlState = "08006";
  out.message = QStringLiteral("database connection lost");
  return out;
}
}  // namespace

PgResult PgConnection::run(const QByteArray& sql, const std::vector<PgParam>& params) {
  // A transaction whose connection was lost is over: its later statements
  // must not run on a fresh connection, each on its own, until it is ended.
  const bool ends = sql == "COMMIT" || sql == "ROLLBACK";
  if (inTransaction_ && lost()) transactionLost_ = true;
  if (transactionLost_) {
    if (!ends && sql != "BEGIN") return lostResult();
    transactionLost_ = inTransaction_ = false;
    // Rolled back it is; a commit of it did not happen.
    if (sql == "ROLLBACK") {
      PgResult done;
      done.ok = true;
      return done;
    }
    if (sql == "COMMIT") return lostResult();
  }
  PgResult out;
  if (!ensureOpen()) return lostResult();
  std::vector<const char*> values(params.size());
  std::vector<int> lengths(params.size()), formats(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    values[i] = params[i].value ? params[i].value->constData() : nullptr;
    lengths[i] = params[i].value ? int(params[i].value->size()) : 0;
    formats[i] = params[i].binary ? 1 : 0;
  }
  PGresult* r = PQexecParams(conn_, sql.constData(), int(params.size()), nullptr, values.data(), lengths.data(),
                             formats.data(), 0);
  const ExecStatusType st = PQresultStatus(r);
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
    out.ok = true;
    const int n = PQntuples(r), m = PQnfields(r);
    out.rows.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
      auto& row = out.rows[size_t(i)];
      row.reserve(size_t(m));
      for (int j = 0; j < m; ++j) {
        if (PQgetisnull(r, i, j)) row.emplace_back(std::nullopt);
        else row.emplace_back(QByteArray(PQgetvalue(r, i, j), PQgetlength(r, i, j)));
      }
    }
    const char* tuples = PQcmdTuples(r);
    out.affected = (tuples && *tuples) ? QByteArray(tuples).toLongLong() : n;
  } else {
    auto field = [&](int code) {
      const char* v = PQresultErrorField(r, code);
      return v ? QByteArray(v) : QByteArray();
    };
    out.sqlState = field(PG_DIAG_SQLSTATE);
    out.message = QString::fromUtf8(field(PG_DIAG_MESSAGE_PRIMARY));
    if (out.message.isEmpty()) out.message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    out.detail = QString::fromUtf8(field(PG_DIAG_MESSAGE_DETAIL));
    out.hint = QString::fromUtf8(field(PG_DIAG_MESSAGE_HINT));
    if (out.sqlState.isEmpty()) out.sqlState = "08006";
  }
  PQclear(r);
  if (lost()) {
    // (a commit or rollback lost on its way ends the transaction all the same)
    if (inTransaction_ && !ends) transactionLost_ = true;
    inTransaction_ = false;
  } else {
    inTransaction_ = PQtransactionStatus(conn_) != PQTRANS_IDLE;
  }
  return out;
}

QByteArray quoteIdent(const QString& name) {
  QString s = name;
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return '"' + s.toUtf8() + '"';
}

}  // namespace kxgw
