#pragma once
// The local gateway: /auth/v1, /rest/v1, /realtime/v1, /storage/v1 and
// /functions/v1 over one PostgreSQL database. Each request runs in its own
// transaction as the role of its token, with the token's claims set, so the
// database's row rules decide what it may see and change.
//
// Requests are read on the main thread and answered from a small pool of
// worker threads, each with its own connection (with a statement timeout),
// so one slow request holds up no other. Replies on one connection leave in
// the order of their requests. One account has only a share of the workers
// at once, and its statements a shorter time, so that one member's flood
// keeps no other club waiting.
#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "login_throttle.h"
#include "pg.h"

class QTcpSocket;

namespace kxgw {

class RealtimeHub;

struct GatewayConfig {
  QByteArray conninfo;
  QByteArray jwtSecret;
  QByteArray publishableKey;
  quint16 port = 0;
  int jwtExpirySeconds = 3600;
  int poolSize = 8;                        // worker threads, one connection each
  int statementTimeoutMs = 10000;          // per statement of a request
  int memberStatementTimeoutMs = 0;        // the same for a person's (or anonymous) request; 0: half the above
  int maxRunningPerCaller = 2;             // an account's requests on workers at once
  int maxWaitingPerCaller = 32;            // an account's requests waiting for them; more are refused with 429
  qint64 maxBodyBytes = 32 * 1024 * 1024;  // larger bodies are refused with 413
  int maxJsonDepth = 256;                  // deeper JSON is refused with 400
};

struct HttpReply {
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json; charset=utf-8";
  QList<QPair<QByteArray, QByteArray>> headers;
};

// What a worker needs of a request, copied off the main thread's parser.
struct GatewayRequest {
  QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
  QUrl url;
  QUrlQuery query;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QHostAddress peer;
};

class Gateway : public QAbstractHttpServer {
  Q_OBJECT
 public:
  using Json = nlohmann::ordered_json;

  explicit Gateway(GatewayConfig config, QObject* parent = nullptr);
  ~Gateway() override;

  bool start(QString* error);
  quint16 port() const { return port_; }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  using Request = GatewayRequest;
  struct Caller {
    QByteArray role;  // anon, authenticated, service_role
    Json claims;
    QString uid;
    QString sessionId;
  };
  struct TableInfo {
    QString name;
    QStringList columns;
    QStringList primaryKey;
    bool exists = false;
    // The lookup itself failed (the database stopped, the connection lost):
    // no answer about the table at all.
    std::optional<PgResult> failed;
  };
  enum class AuthStyle { Rest, Auth, Storage };
  // Replies of one connection, written in request order.
  struct Outgoing {
    quint64 next = 0;                                     // sequence number of the next request
    quint64 written = 0;                                  // sequence number of the next reply to write
    std::map<quint64, std::pair<HttpReply, bool>> ready;  // reply, close afterwards
  };

  // Who a request's work is counted for: the account of a valid signed-in
  // token, else nobody.
  QString accountOf(const Request& req);
  // Runs `work` on a worker, or holds it back while the account already has
  // its share of them running; answers false when too much is waiting.
  bool schedule(const QString& account, std::function<void()> work);
  void release(const QString& account);
  HttpReply dispatch(const Request& req);
  std::optional<HttpReply> refuseMalformed(const Request& req) const;
  void finish(const QPointer<QTcpSocket>& socket, quint64 seq, const HttpReply& reply, bool close);
  static void writeReply(QTcpSocket* socket, const HttpReply& reply, bool close);
  std::optional<Caller> callerOf(const Request& req, AuthStyle style, HttpReply* refusal);
  std::optional<Json> claimsOfToken(const QByteArray& token);

  HttpReply handleAuth(const Request& req, const QString& sub);
  HttpReply handleRest(const Request& req, const QString& sub);
  HttpReply handleRpc(const Request& req, const Caller& caller, const QString& name);
  HttpReply handleStorage(const Request& req, const QString& sub);
  HttpReply handleFunction(const Request& req, const QString& name);

  HttpReply select(const Request& req, const Caller& caller, const TableInfo& t);
  HttpReply insert(const Request& req, const Caller& caller, const TableInfo& t);
  HttpReply update(const Request& req, const Caller& caller, const TableInfo& t);
  HttpReply remove(const Request& req, const Caller& caller, const TableInfo& t);

  // Runs `body` inside BEGIN … COMMIT as the caller; a reply of 400 or more
  // rolls back. A signed-in caller whose session has ended is refused.
  HttpReply asCaller(const Caller& caller, const std::function<HttpReply()>& body);
  // None when the database could not be asked.
  std::optional<bool> sessionActive(const Caller& caller, PgResult* failure = nullptr);
  Caller serviceCaller() const;
  HttpReply restError(const PgResult& r, const Caller& caller) const;
  HttpReply authError(const PgResult& r) const;
  Json sessionFor(const Json& user, const QString& refreshToken, const QString& sessionId) const;
  TableInfo table(const QString& name);
  // Drops what is known of the table's columns: read again when next asked.
  void forgetTable(const QString& name);
  HttpReply restOn(const Request& req, const Caller& caller, const TableInfo& t);
  // The calling thread's own connection.
  PgConnection& db();

  GatewayConfig config_;
  QByteArray connectionSetup_;
  RealtimeHub* hub_ = nullptr;
  quint16 port_ = 0;
  QThreadPool pool_;
  QMutex tablesMutex_;
  QHash<QString, TableInfo> tables_;  // tables that exist; unknown names are not kept
  LoginThrottle throttle_;
  QHash<QTcpSocket*, Outgoing> outgoing_;
  // Per account, on the main thread: its requests running and those waiting.
  struct Flow {
    int running = 0;
    std::deque<std::function<void()>> waiting;
  };
  QHash<QString, Flow> flows_;
};

}  // namespace kxgw
