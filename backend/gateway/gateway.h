#pragma once
// The local gateway: /auth/v1, /rest/v1, /realtime/v1, /storage/v1 and
// /functions/v1 over one PostgreSQL database. Each request runs in its own
// transaction as the role of its token, with the token's claims set, so the
// database's row rules decide what it may see and change.
//
// Requests are read on the main thread and answered from a small pool of
// worker threads, each with its own connection (with a statement timeout),
// so one slow request holds up no other. Replies on one connection leave in
// the order of their requests. Each request is bounded before it costs (its
// head, its body, its time). One club (or, without an account, one client
// address) has only a share of the workers at once, the waiting requests go
// out in turn by club, and a person's statements have a shorter time, so
// that no club's flood keeps another club waiting.
#include <QHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QWebSocketServer>
#include <QUrlQuery>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "login_throttle.h"
#include "pg.h"
#include "request_reader.h"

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
  int maxHeadBytes = 32 * 1024;            // request line and headers; more is refused with 431
  int maxHeaderLines = 100;
  int headTimeoutMs = 10000;          // from a request's first byte to the end of its head; then 408
  int bodyTimeoutMs = 60000;          // longest a body may wait for its next bytes; then 408
  int idleTimeoutMs = 120000;         // a connection with nothing under way is closed after this
  int signUpsPerHourPerAddress = 30;  // more are refused with 429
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

class Gateway : public QObject {
  Q_OBJECT
 public:
  using Json = nlohmann::ordered_json;

  explicit Gateway(GatewayConfig config, QObject* parent = nullptr);
  ~Gateway() override;

  bool start(QString* error);
  quint16 port() const { return port_; }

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
  // One client connection: its requests as they are read, and its replies,
  // written in request order.
  struct Connection {
    explicit Connection(const RequestLimits& limits) : reader(limits) {}
    QTcpSocket* socket = nullptr;
    RequestReader reader;
    quint64 next = 0;                                     // sequence number of the next request
    quint64 written = 0;                                  // sequence number of the next reply to write
    std::map<quint64, std::pair<HttpReply, bool>> ready;  // reply, close afterwards
    int underWay = 0;                                     // requests read and not yet answered
    bool first = true;                                    // nothing read yet but this request (a websocket's)
    bool refused = false;                                 // a refusal ends the connection: nothing more is read
    bool closing = false;
    bool reading = false;
    qint64 drained = 0;  // what arrived after the last reply, let go
    enum class Phase { Idle, Head, Body, Waiting } phase = Phase::Idle;
    QTimer timer;  // the current phase's deadline
  };

  void onNewConnection();
  // Reads and hands on what the connection's requests sent, as far as it may.
  void readFrom(Connection* c);
  void enterPhase(Connection* c, Connection::Phase phase);
  void onDeadline(Connection* c);
  // Answers a request that cannot be read, then closes.
  void refuseConnection(Connection* c, int status, const QByteArray& reason);
  void submit(Connection* c, RawRequest raw);
  void handOverWebSocket(Connection* c);
  // Writes what is left to write, says no more, and lets go what still arrives.
  void closeAfterReplies(Connection* c);
  // Whose share a request's work counts against: the club of a signed-in
  // account (or the account, when it has none), else the client's address.
  QString shareOf(const Request& req);
  QString clubOf(const QString& uid);
  // Runs `work` on a worker, or holds it back while its share is used;
  // answers false when too much of that share is waiting.
  bool schedule(const QString& share, std::function<void()> work);
  void release(const QString& share);
  // A request without an account that its address may not make now: the
  // seconds to wait, else none.
  std::optional<int> addressLimit(const Request& req);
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
  QTcpServer server_;
  QWebSocketServer webSockets_;
  QHash<QTcpSocket*, std::shared_ptr<Connection>> connections_;
  // Per share, on the main thread: its requests running and those waiting.
  struct Flow {
    int running = 0;
    std::deque<std::function<void()>> waiting;
  };
  QHash<QString, Flow> flows_;
  // Shares with requests waiting, in the turn they are served.
  std::deque<QString> turns_;
  int running_ = 0;  // requests on workers, of every share
  struct Club {
    QString id;
    qint64 atMs = 0;
  };
  QHash<QString, Club> clubs_;  // by account; looked up again after a while
  // Sign-ups by address in the current hour.
  QHash<QString, std::deque<qint64>> signUps_;
};

}  // namespace kxgw
