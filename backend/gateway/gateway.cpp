/*
 * Accepts HTTP connections on the loopback address and answers auth, table, procedure, storage and
 * function requests out of a PostgreSQL database. The main thread owns the sockets, connection
 * entries and request queues: it reads with readFrom, numbers each request in submit and hands the
 * work to a thread pool. A worker runs dispatch, whose handlers reach the database mostly through
 * asCaller, one transaction under the caller's role and token claims. The reply returns to the
 * main thread as a queued call, where release frees the worker's place and finish writes replies
 * in the order the requests came. Handlers signal failure by a status of 400 or more, which also
 * makes asCaller roll back. The table cache is shared between workers under a mutex.
 */
#include "gateway.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QSet>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <variant>
#include <QScopeGuard>
#include <QUuid>
#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif
#include <QWebSocket>

#include "json_scan.h"
#include "jwt.h"
#include "realtime_hub.h"

namespace kxgw {

using Json = nlohmann::ordered_json;

namespace {

// Returns the value of the first header that matches, whatever its case. A missing header and one
// with an empty value look the same to the callers.
QByteArray header(const GatewayRequest& req, const char* name) {
  for (const auto& h : req.headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

// Writes compact JSON. With the replace handler a string that is not valid UTF-8 gets replacement
// characters; the default handler would throw and cost the whole reply.
QByteArray dump(const Json& j) {
  return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

HttpReply json(int status, const Json& body) { return HttpReply{status, dump(body)}; }

// An empty text becomes JSON null, so "details" and "hint" are present in each REST error even
// when there is nothing to say.
Json nullable(const QString& s) { return s.isEmpty() ? Json() : Json(s.toStdString()); }

// The error shape of the table and procedure interface. handleRest reads "code" back out of such a
// body to decide on a second try, so the key must keep its name.
HttpReply pgrstError(int status, const char* code, const QString& message, const QString& details = {},
                     const QString& hint = {}) {
  return json(status, Json{{"code", code},
                           {"message", message.toStdString()},
                           {"details", nullable(details)},
                           {"hint", nullable(hint)}});
}

// Here the status is repeated as a string, "404", whereas authFailure repeats it as a number.
HttpReply storageError(int status, const char* error, const QString& message) {
  return json(status,
              Json{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message.toStdString()}});
}

HttpReply authFailure(int status, const char* errorCode, const QString& msg) {
  return json(status, Json{{"code", status}, {"error_code", errorCode}, {"msg", msg.toStdString()}});
}

// A blank body counts as an empty object, so requests without a body need no special case. Nullopt
// means the text is not JSON. Any JSON value passes, a bare 3 as well, so callers that need an
// object or array must test for it themselves.
std::optional<Json> parseBody(const QByteArray& body) {
  if (body.trimmed().isEmpty()) return Json::object();
  try {
    return Json::parse(body.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The decoder works when its result is turned into a QString; the variable is otherwise unused,
// but without that conversion hasError would have nothing to report.
bool isValidUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

// A JSON value as the text PostgreSQL reads for a parameter.
PgParam jsonParam(const Json& v) {
  // JSON null has to become SQL NULL. Written out by dump it would arrive as the four-letter text
  // null.
  if (v.is_null()) return PgParam::null();
  // Strings are bound without their JSON quotes: "abc" arrives as abc. Numbers, arrays and objects
  // fall through to dump and arrive as JSON text, for example [1,2].
  if (v.is_string()) return PgParam::text(QByteArray::fromStdString(v.get<std::string>()));
  if (v.is_boolean()) return PgParam::text(QByteArray(v.get<bool>() ? "true" : "false"));
  return PgParam::text(dump(v));
}

// Gathers the preferences of all Prefer headers into one list. "return=representation,
// resolution=merge-duplicates" yields two tokens; callers compare them whole and with exact case.
QStringList preferTokens(const GatewayRequest& req) {
  QStringList out;
  for (const auto& h : req.headers)
    if (h.first.compare("prefer", Qt::CaseInsensitive) == 0)
      for (const auto& part : QString::fromUtf8(h.second).split(QLatin1Char(','))) out << part.trimmed();
  return out;
}

// in.(a,b,"c,d") → [a, b, c,d]
QStringList parseList(const QString& text, bool* ok) {
  // Only the outer parentheses decide whether parsing succeeds, and ok is set on each path. "()"
  // is a valid list with no items, while text without the parentheses is a failure.
  QStringList out;
  *ok = text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'));
  if (!*ok) return out;
  // One character cannot be both parentheses, so the text is at least two long here and the length
  // cannot turn negative.
  const QString inner = text.mid(1, text.size() - 2);
  if (inner.isEmpty()) return out;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar ch = inner[i];
    if (quoted) {
      // Inside quotes a backslash takes the next character as it is, so "a\"b" gives a"b. Commas
      // in quotes also land in the item, because the separator is looked for only outside them.
      if (ch == QLatin1Char('\\') && i + 1 < inner.size()) cur += inner[++i];
      else if (ch == QLatin1Char('"')) quoted = false;
      else cur += ch;
    } else if (ch == QLatin1Char('"')) {
      quoted = true;
    } else if (ch == QLatin1Char(',')) {
      out << cur;
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last item has no comma behind it and is added here. It may be empty: (a,) gives a and an
  // empty text.
  out << cur;
  return out;
}

// Builds the text form of a PostgreSQL array. Each item is quoted, so commas, braces and the bare
// word NULL inside an item stay plain text. No items give {}, which no value equals in an ANY
// comparison.
QByteArray arrayLiteral(const QStringList& items) {
  QByteArray out = "{";
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    QString v = items[i];
    // Backslashes are doubled before quotes are escaped. The other way round, the backslash just
    // put before a quote would be doubled too, and the quote would end the item early.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out += '"' + v.toUtf8() + '"';
  }
  return out + '}';
}

// Every SQLSTATE class has its status: what the caller sent or may not do
// is a 4xx, a busy or stopped database a 503; only the server's own faults
// (internal errors, a broken procedure) stay 500.
int httpStatusFor(const QByteArray& state, bool authenticated) {
  // Order decides here, with exact codes ahead of the class prefixes that match them as well.
  // 42501 and 42P01 would otherwise end at the 42 rule as 400. A missing privilege is 401 for an
  // anonymous caller, who may still sign in, and 403 for one who has.
  if (state == "42501") return authenticated ? 403 : 401;
  if (state == "23503" || state == "23505") return 409;
  if (state == "P0001") return 400;
  if (state == "P0002" || state.startsWith("02")) return 404;  // no such row
  if (state == "P0003" || state.startsWith("21")) return 409;  // more rows than one
  if (state == "P0004") return 400;                            // a procedure's own check
  if (state == "42883" || state == "42P01") return 404;
  if (state == "25006") return 405;
  // Has to stand before the 57 class below, which would turn a statement that ran out of time into
  // a 503.
  if (state == "57014") return 504;                                  // statement timeout
  if (state.startsWith("40") || state.startsWith("55")) return 409;  // conflict with another write or lock
  if (state.startsWith("08") || state.startsWith("53") || state.startsWith("57")) return 503;
  if (state.startsWith("54")) return 413;
  if (state.startsWith("0L") || state.startsWith("0P") || state.startsWith("28") || state.startsWith("44")) return 403;
  // What remains of these classes once the exact codes above have been taken out: 23502, a missing
  // value, gets 400 here, while 23505 has already left with 409.
  if (state.startsWith("23") || state.startsWith("22") || state.startsWith("42") || state.startsWith("0A") ||
      state.startsWith("2F") || state.startsWith("38") || state.startsWith("39") || state.startsWith("P0"))
    return 400;
  // An empty state or one from a class not listed ends here as well.
  return 500;
}

// The remote procedures the application calls.
const QSet<QString>& exposedProcedures() {
  // handleRpc answers a name missing from this set with the same code as a function that does not
  // exist, so a new procedure must be added here before clients can call it. The set is built on
  // first use and then only read, which lets workers share it without a lock.
  static const QSet<QString> names = {QStringLiteral("has_admin_user"),
                                      QStringLiteral("set_organization_settings"),
                                      QStringLiteral("check_new_user"),
                                      QStringLiteral("set_organization_scoreboard_config"),
                                      QStringLiteral("merge_organization_scoreboard_config"),
                                      QStringLiteral("set_organization_logo"),
                                      QStringLiteral("regenerate_join_code"),
                                      QStringLiteral("set_join_code_active"),
                                      QStringLiteral("join_organization_by_code"),
                                      QStringLiteral("create_invitation"),
                                      QStringLiteral("accept_invitation_by_token"),
                                      QStringLiteral("revoke_invitation"),
                                      QStringLiteral("scoreboard_heartbeat"),
                                      QStringLiteral("server_metrics"),
                                      QStringLiteral("admin_list_organizations"),
                                      QStringLiteral("admin_list_org_users"),
                                      QStringLiteral("admin_org_counts"),
                                      QStringLiteral("admin_org_audit"),
                                      QStringLiteral("admin_org_running_tournaments"),
                                      QStringLiteral("admin_create_org_user"),
                                      QStringLiteral("admin_upsert_organization"),
                                      QStringLiteral("admin_set_user_role"),
                                      QStringLiteral("admin_delete_user"),
                                      QStringLiteral("admin_delete_organization"),
                                      QStringLiteral("submit_feature_request"),
                                      QStringLiteral("cast_feature_vote"),
                                      QStringLiteral("retract_feature_vote"),
                                      QStringLiteral("set_feature_request_status"),
                                      QStringLiteral("push_rows"),
                                      QStringLiteral("sync_horizon")};
  return names;
}

// A refusal in the shape of the interface the path names.
HttpReply refusalOn(const QString& path, int status, const char* code, const QString& message) {
  // The code argument appears in the REST shape alone. The auth and storage shapes derive their
  // error names from the status, and paths outside those two, /functions/v1/ included, get the
  // REST shape.
  if (path.startsWith(QLatin1String("/auth/v1/")))
    return authFailure(status,
                       status == 413   ? "request_too_large"
                       : status == 429 ? "over_request_rate_limit"
                                       : "validation_failed",
                       message);
  if (path.startsWith(QLatin1String("/storage/v1/")))
    return storageError(status, status == 413 ? "Payload too large" : "invalid_request", message);
  return pgrstError(status, code, message);
}

// Query keys that steer a statement and do not filter it. buildWhere skips them, so a column
// bearing one of these names cannot be used as a filter.
const QStringList kReserved = {QStringLiteral("select"), QStringLiteral("order"),       QStringLiteral("limit"),
                               QStringLiteral("offset"), QStringLiteral("on_conflict"), QStringLiteral("columns")};

}  // namespace

Gateway::Gateway(GatewayConfig config, QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      webSockets_(QStringLiteral("kugelix_gateway"), QWebSocketServer::NonSecureMode) {
  // Run on each connection as it is opened. The lower bound of 1 matters because PostgreSQL takes
  // a statement_timeout of 0 as no limit at all.
  connectionSetup_ =
      "SET TIME ZONE 'UTC'; SET statement_timeout = " + QByteArray::number(std::max(config_.statementTimeoutMs, 1));
  pool_.setMaxThreadCount(std::max(config_.poolSize, 1));
  // Idle pool threads are kept for good. A thread that expired would take its thread-local
  // database connection with it, and the next request would have to open another.
  pool_.setExpiryTimeout(-1);
}

Gateway::~Gateway() {
  // Running work holds a pointer to this object, so it has to end first. Replies it has queued for
  // the main thread are dropped together with the object.
  pool_.waitForDone();
  // The sockets go with the server, after the connections' table: they must
  // no longer reach it.
  for (QTcpSocket* socket : connections_.keys()) socket->disconnect(this);
  connections_.clear();
}

// The connection belongs to the calling thread. Code inside an asCaller body that calls this again
// on the same thread gets the same connection and so stays in the open transaction; calling it
// from another thread would leave that transaction.
PgConnection& Gateway::db() {
  // One connection per worker thread (and one for the main thread's hub
  // look-ups), opened on first use and reopened when the server dropped it.
  thread_local PgConnection connection;
  if (!connection.raw()) connection.open(config_.conninfo, nullptr, connectionSetup_);
  return connection;
}

// Checks the settings, tries the database, starts the realtime hub and opens the port last, so no
// client is accepted before what serves it is up. A false return leaves the reason in error, if
// the caller passed a place for it.
bool Gateway::start(QString* error) {
  if (config_.jwtSecret.size() < 32) {
    if (error) *error = QStringLiteral("the JWT secret must have at least 32 characters");
    return false;
  }
  if (config_.publishableKey.isEmpty()) {
    if (error) *error = QStringLiteral("the publishable key is not set");
    return false;
  }
  {
    // A throwaway connection, closed at the end of the block. It turns a wrong connection string
    // into a failed start, where the first request would otherwise be the one to find out.
    PgConnection probe;
    if (!probe.open(config_.conninfo, error, connectionSetup_)) return false;
  }
  hub_ = new RealtimeHub(
      config_.conninfo, config_.publishableKey, config_.maxJsonDepth,
      [this](const QByteArray& token) { return claimsOfToken(token); },
      [this](const QString& uid, const QString& sessionId) -> std::optional<RealtimeHub::Member> {
        // The look-up runs as the service, since the hub asks about a user on the server's own
        // behalf. It also checks the session, so a user whose session has ended counts as no
        // member.
        Caller service = serviceCaller();
        auto r = asCaller(service, [&] {
          auto q = db().exec(
              "SELECT u.organization_id, u.role FROM public.users u "
              "WHERE u.supabase_user_id = $1 AND auth.kx_session_active($1::uuid, $2::uuid) "
              "ORDER BY u.created_at, u.id LIMIT 1",
              {PgParam::text(uid), PgParam::text(sessionId)});
          // asCaller can only return an HttpReply, so the reply serves as a carrier that never
          // reaches a socket: the organization id, a line break, then the role. The parts are
          // split again below, and the 404 stands for no member.
          if (!q.ok || q.rows.empty()) return HttpReply{404, {}};
          return HttpReply{200, q.text(0, 0) + '\n' + q.text(0, 1)};
        });
        if (r.status != 200) return std::nullopt;
        const auto parts = r.body.split('\n');
        return RealtimeHub::Member{QString::fromUtf8(parts.value(0)), parts.value(1).toInt()};
      },
      this);
  if (!hub_->start(error)) return false;
  connect(&webSockets_, &QWebSocketServer::newConnection, this, [this] {
    // One signal may stand for several finished handshakes, hence the loop. Ownership of each
    // socket passes to the hub.
    while (webSockets_.hasPendingConnections())
      hub_->accept(std::unique_ptr<QWebSocket>(webSockets_.nextPendingConnection()));
  });
  connect(&server_, &QTcpServer::newConnection, this, &Gateway::onNewConnection);
  // With a configured port of 0 the system picks a free one, so port_ takes the port really bound
  // and not the configured value.
  if (server_.listen(QHostAddress::LocalHost, config_.port)) port_ = server_.serverPort();
  if (port_ == 0) {
    if (error) *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(config_.port);
    return false;
  }
  return true;
}

namespace {

// The comparison is exact, so "get" is as unknown as an invented word; submit answers Unknown with
// 400.
QHttpServerRequest::Method methodOf(const QByteArray& m) {
  using M = QHttpServerRequest::Method;
  static const QHash<QByteArray, M> methods = {{"GET", M::Get},     {"PUT", M::Put},         {"DELETE", M::Delete},
                                               {"POST", M::Post},   {"HEAD", M::Head},       {"OPTIONS", M::Options},
                                               {"PATCH", M::Patch}, {"CONNECT", M::Connect}, {"TRACE", M::Trace}};
  return methods.value(m, M::Unknown);
}

constexpr qint64 kReadStep = 64 * 1024;  // bytes taken from a socket at a time
constexpr int kMaxUnderWay = 16;         // pipelined requests of one connection at once
// After a last reply, what still arrives (the rest of a body refused) is
// read and let go for a while, so that the client, still sending, reads the
// reply instead of a reset connection.
constexpr qint64 kMaxDrained = 64 * 1024 * 1024;
// Time a client has, once the sending side is shut, to finish or close before onDeadline aborts
// the socket.
constexpr int kDrainMs = 10000;

// Wall-clock milliseconds, so setting the system clock shifts the cache ages and sign-up windows
// measured with it.
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// Sets up an entry per socket that holds its reader, timer and reply queue. The socket's deletion
// removes the entry, so connections_ holds no socket that has already been destroyed.
void Gateway::onNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto c =
        std::make_shared<Connection>(RequestLimits{config_.maxBodyBytes, config_.maxHeadBytes, config_.maxHeaderLines});
    c->socket = socket;
    // What is not read yet stays with the client: the socket buffers no more
    // than a step, so a large body waits in the network, not in memory.
    socket->setReadBufferSize(kReadStep);
    // A websocket's handshake is read again by the websocket server.
    socket->startTransaction();
    c->timer.setSingleShot(true);
    // The handlers capture a plain pointer. The timer is a member of the entry, and a shared
    // pointer in a handler could keep the entry alive after it has left connections_.
    Connection* raw = c.get();
    connect(&c->timer, &QTimer::timeout, this, [this, raw] { onDeadline(raw); });
    connections_.insert(socket, c);
    // The socket is already being destroyed when this runs, so its address serves as a key and is
    // not dereferenced.
    connect(socket, &QObject::destroyed, this, [this, socket] { connections_.remove(socket); });
    // Disconnect leads to deleteLater, that to destroyed, and that to the removal of the entry
    // above. handOverWebSocket has to undo this link separately, as its receiver is the socket and
    // not the gateway.
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QIODevice::readyRead, this, [this, raw] {
#ifdef TCP_QUICKACK
      // A request's bytes are acknowledged as they come: a client that holds
      // its last small piece back until the rest is acknowledged would else
      // wait for the delayed acknowledgement, some 40 ms a request.
      const int on = 1;
      ::setsockopt(int(raw->socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
      readFrom(raw);
    });
    // Replies go out whole and at once; waiting for acknowledgements would
    // hold every small reply back.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    enterPhase(raw, Connection::Phase::Idle);
    // Bytes that came before readyRead was connected raise no signal of their own, and a client
    // that has sent its whole request would wait in vain.
    if (socket->bytesAvailable() > 0) readFrom(raw);
  }
}

// Notes what the connection is waiting for and starts that phase's time anew, even when the phase
// stays the same. readFrom relies on this to extend a body's time with each piece that arrives.
void Gateway::enterPhase(Connection* c, Connection::Phase phase) {
  using P = Connection::Phase;
  c->phase = phase;
  switch (phase) {
    case P::Idle: c->timer.start(std::max(config_.idleTimeoutMs, 1)); break;
    case P::Head: c->timer.start(std::max(config_.headTimeoutMs, 1)); break;
    case P::Body: c->timer.start(std::max(config_.bodyTimeoutMs, 1)); break;
    // While requests are being worked on the client owes nothing, so no deadline runs; finish
    // returns the connection to Idle after the last reply.
    case P::Waiting: c->timer.stop(); break;
  }
}

void Gateway::onDeadline(Connection* c) {
  // Once closing has begun the same timer measures the draining period, so its end cuts the
  // connection whatever the phase says.
  if (c->closing) {
    c->socket->abort();
    return;
  }
  // Nobody is owed a reply on an idle connection, so it is closed without one. refused is set
  // first, since closeAfterReplies calls readFrom, which must then discard input and not parse it.
  if (c->phase == Connection::Phase::Idle) {
    c->refused = true;
    closeAfterReplies(c);
    return;
  }
  if (c->phase == Connection::Phase::Head || c->phase == Connection::Phase::Body)
    refuseConnection(c, 408, "the request did not arrive in time");
}

// Feeds the reader from the socket and acts on each step it reports, until bytes run out, the
// connection is refused or handed over, or too many requests are under way. Several pipelined
// requests may be submitted in a single call.
void Gateway::readFrom(Connection* c) {
  using Step = RequestReader::Step;
  QTcpSocket* socket = c->socket;
  if (c->refused) {
    // After the last reply: what still arrives is let go, up to a bound.
    c->drained += socket->skip(std::max<qint64>(socket->bytesAvailable(), 0));
    if (c->drained > kMaxDrained) socket->abort();
    return;
  }
  // (a reply finished while this reads does not read again itself; the
  // connection's entry may go meanwhile, to the websocket server)
  const std::shared_ptr<Connection> self = connections_.value(socket);
  if (!self) return;
  // Tells finish not to call readFrom again while this loop runs, as submit can finish a refused
  // request on the spot. The guard resets the flag on each way out, and its shared pointer keeps
  // the entry alive until then.
  c->reading = true;
  const auto done = qScopeGuard([self] { self->reading = false; });
  // With 16 requests under way the loop stops and leaves further bytes in the socket, whose small
  // buffer then holds the client back. finish resumes reading when a reply makes room.
  while (!c->refused && c->underWay < kMaxUnderWay) {
    const Step step = c->reader.next();
    if (step == Step::NeedMore) {
      const QByteArray bytes = socket->read(kReadStep);
      if (bytes.isEmpty()) return;
      // Tested before the new bytes are appended: an idle reader means they begin a request, so
      // the time for its head starts now. Later pieces of a head do not restart it, so a client
      // sending byte by byte still runs out of time.
      if (c->reader.idle()) enterPhase(c, Connection::Phase::Head);
      // A body may take its time as long as it keeps coming (a photo over a
      // slow line); a head must be whole within its time.
      else if (c->phase == Connection::Phase::Body) enterPhase(c, Connection::Phase::Body);
      c->reader.append(bytes);
      continue;
    }
    if (step == Step::Refused) {
      refuseConnection(c, c->reader.status(), c->reader.reason());
      return;
    }
    // Once the first request proves to be no websocket, the copy of its bytes kept for a replay is
    // let go. Left open, the transaction would go on keeping all that is read.
    if (c->first && !c->reader.request().upgrade && socket->isTransactionStarted()) socket->commitTransaction();
    if (step == Step::HeadDone) {
      enterPhase(c, Connection::Phase::Body);
      // A client that asked for this holds its body back until it sees the interim answer.
      if (c->reader.request().expectsContinue) socket->write("HTTP/1.1 100 Continue\r\n\r\n");
      continue;
    }
    RawRequest raw = c->reader.takeRequest();
    // Only on the first request does the open transaction still hold the handshake from its first
    // byte. After that the bytes are gone and could not be handed to the websocket server.
    if (raw.upgrade) {
      if (c->first && socket->isTransactionStarted()) {
        handOverWebSocket(c);
        return;
      }
      refuseConnection(c, 400, "a websocket is asked for only as a connection's first request");
      return;
    }
    // Set before submit, because later requests on this connection can no longer turn into a
    // websocket.
    c->first = false;
    submit(c, std::move(raw));
    // submit sets refused when the request asked for the connection to close or was no valid
    // request; neither a new phase nor further parsing may follow.
    if (c->refused) return;
    // The reader may already hold the start of the next request, whose head is then on the clock.
    // Otherwise the connection waits without a deadline while replies are due, or idles when there
    // are none.
    if (!c->reader.idle()) enterPhase(c, Connection::Phase::Head);
    else enterPhase(c, c->underWay > 0 ? Connection::Phase::Waiting : Connection::Phase::Idle);
  }
}

// Passes a connection whose first request asks for a websocket to the websocket server, which
// parses the handshake itself. Gateway signals have to be cut before the socket changes hands, or
// both sides would read it.
void Gateway::handOverWebSocket(Connection* c) {
  QTcpSocket* socket = c->socket;
  // Puts all bytes read since the connection was accepted back into the socket, so the handshake
  // can be read from its start.
  socket->rollbackTransaction();
  socket->disconnect(this);
  disconnect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
  // Zero lifts the limit on the read buffer that onNewConnection set for plain HTTP.
  socket->setReadBufferSize(0);
  // The connection's entry goes; the websocket server owns the socket now.
  const auto keep = connections_.take(socket);
  webSockets_.handleConnection(socket);
  // The handshake is already in the buffer and the network will not announce it again, so the
  // signal is raised by hand.
  emit socket->readyRead();
}

// Refuses input that never became a whole request and ends the connection. The refusal takes a
// sequence number as a request would, so it goes out after the replies to requests pipelined
// before it.
void Gateway::refuseConnection(Connection* c, int status, const QByteArray& reason) {
  if (c->refused) return;
  // Ends the replay copy; otherwise the bytes drained after the refusal would pile up in it.
  if (c->socket->isTransactionStarted()) c->socket->commitTransaction();
  const quint64 seq = c->next++;
  // finish counts one request down for each reply, so the refusal has to be counted up first.
  ++c->underWay;
  c->refused = true;
  c->timer.stop();
  // (the path is known once the head was read)
  const QString path = QUrl::fromEncoded(c->reader.request().target).path();
  HttpReply r = refusalOn(path, status,
                          status == 413   ? "PGRST413"
                          : status == 408 ? "KX408"
                          : status == 431 ? "KX431"
                          : status == 501 ? "KX501"
                                          : "KX400",
                          QString::fromUtf8(reason));
  finish(QPointer<QTcpSocket>(c->socket), seq, r, true);
}

// Lets the pending output leave, then shuts the sending side and drains what the client still
// sends. Callers set refused beforehand; a second call changes nothing.
void Gateway::closeAfterReplies(Connection* c) {
  if (c->closing) return;
  c->closing = true;
  QTcpSocket* socket = c->socket;
  // The client reads the last reply before it learns of the close: a close
  // with its unread bytes still coming would reset the connection and could
  // take the reply with it.
  auto halfClose = [this, socket] {
    auto it = connections_.find(socket);
    // Runs now and again after each bytesWritten signal, and acts only once the output is empty.
    // The entry is looked up each time because it may have gone by then.
    if (it == connections_.end() || socket->bytesToWrite() > 0) return;
#ifdef Q_OS_LINUX
    ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
#else
    socket->disconnectFromHost();
#endif
    (*it)->timer.start(kDrainMs);
  };
  connect(socket, &QIODevice::bytesWritten, this, halfClose);
  c->timer.stop();
  // Output may already be empty, in which case no bytesWritten signal would come to start the
  // shutdown.
  halfClose();
  // refused is set by now, so this call throws away what lies in the read buffer; later input
  // takes the same path through readyRead.
  readFrom(c);
}

// Turns a parsed request into work for the pool or into an immediate refusal. It runs on the main
// thread and uses up one sequence number, so each path has to end in exactly one finish, or the
// replies behind it would wait for good.
void Gateway::submit(Connection* c, RawRequest raw) {
  QTcpSocket* socket = c->socket;
  // Shared because the work is stored in a copyable function and may run long after this call has
  // returned.
  auto req = std::make_shared<Request>();
  req->method = methodOf(raw.method);
  req->url = QUrl::fromEncoded(raw.target);
  req->query = QUrlQuery(req->url);
  req->headers = std::move(raw.headers);
  req->body = std::move(raw.body);
  req->peer = socket->peerAddress();
  const bool close = !raw.keepAlive;
  // Numbers follow the order of arrival. Workers may finish in another order, and finish uses the
  // number to sort their replies.
  const quint64 seq = c->next++;
  ++c->underWay;
  // Becomes null when the socket is deleted while a worker is busy, so a late reply finds no
  // target instead of a stale address.
  const QPointer<QTcpSocket> target(socket);
  if (close) c->refused = true;  // nothing after it is read

  // Refusals that need no database are answered at once.
  if (!req->url.isValid() || req->method == QHttpServerRequest::Method::Unknown) {
    finish(target, seq, pgrstError(400, "KX400", QStringLiteral("not an HTTP request this server answers")), true);
    c->refused = true;
    return;
  }
  if (auto refusal = refuseMalformed(*req)) {
    finish(target, seq, *refusal, close);
    return;
  }
  // Asking also records the attempt, so this may be called just once for a request.
  if (auto wait = addressLimit(*req)) {
    HttpReply r = refusalOn(req->url.path(), 429, "KX429",
                            QStringLiteral("Too many sign-ups from this address; try again later"));
    r.headers << qMakePair(QByteArray("Retry-After"), QByteArray::number(*wait));
    finish(target, seq, r, close);
    return;
  }
  // Worked out here and not in the worker, because clubs_ has no lock and belongs to the main
  // thread.
  const QString share = shareOf(*req);
  // The worker touches nothing but the request and the database. Its result goes back as a queued
  // call, since sockets, connections_ and flows_ may be changed on the main thread alone.
  auto work = [this, req, target, seq, close, share] {
    HttpReply r;
    try {
      r = dispatch(*req);
    } catch (const std::exception& e) {
      r = pgrstError(500, "KX500", QString::fromUtf8(e.what()));
    }
    QMetaObject::invokeMethod(
        this,
        [this, target, seq, r, close, share] {
          // Each work that was started gives its place back exactly once, even when the client has
          // gone and finish has nothing to do.
          release(share);
          finish(target, seq, r, close);
        },
        Qt::QueuedConnection);
  };
  // Repeated wrong passwords wait before they are checked, without holding a worker.
  qint64 wait = 0;
  if (req->method == QHttpServerRequest::Method::Post && req->url.path() == QLatin1String("/auth/v1/token") &&
      req->query.queryItemValue(QStringLiteral("grant_type")) == QLatin1String("password")) {
    auto body = parseBody(req->body);
    // The body is parsed here just for the address the throttle counts by. A broken body or an
    // email that is no string gives an empty one, and handleAuth reports the error later.
    const QString email = body && body->is_object() && (*body)["email"].is_string()
                              ? QString::fromStdString((*body)["email"].get<std::string>())
                              : QString();
    wait = throttle_.delayMs(email, req->peer.toString());
  }
  auto start = [this, work, share, target, seq, close, path = req->url.path()] {
    // A refused schedule has taken no place, so the 429 goes straight to finish without a release.
    if (schedule(share, work)) return;
    HttpReply r = refusalOn(path, 429, "KX429", QStringLiteral("Too many requests at once; try again shortly"));
    r.headers << qMakePair(QByteArray("Retry-After"), QByteArray("1"));
    finish(target, seq, r, close);
  };
  // The delay comes before schedule, so a waiting login takes no place in its share's queue
  // either. Meanwhile its sequence number holds back later replies on the same connection.
  if (wait > 0) QTimer::singleShot(std::chrono::milliseconds(wait), this, start);
  else start();
}

// Names the group a request is counted in: empty for the service, "c:" and a club, "a:" and an
// account without one, or "p:" and the peer address. The prefixes keep a club and an account with
// equal ids apart. Anonymous and unverifiable tokens count by address.
QString Gateway::shareOf(const Request& req) {
  const QByteArray auth = header(req, "authorization");
  if (auth.startsWith("Bearer ") || auth.startsWith("bearer ")) {
    const auto claims = claimsOfToken(auth.mid(7).trimmed());
    // The server's own tools are not shared out.
    if (claims && claims->value("role", "") == "service_role") return {};
    if (claims && claims->value("role", "") == "authenticated") {
      const QString uid = QString::fromStdString(claims->value("sub", ""));
      const QString club = clubOf(uid);
      return club.isEmpty() ? QStringLiteral("a:") + uid : QStringLiteral("c:") + club;
    }
  }
  return QStringLiteral("p:") + req.peer.toString();
}

// Finds the club of an account, from the cache if the entry is fresh. An empty answer means no
// club, or that the look-up failed; the failure is not cached.
QString Gateway::clubOf(const QString& uid) {
  // An account without a club yet is about to join one: asked again soon.
  constexpr qint64 kKeepMs = 60 * 1000, kKeepNoneMs = 2000;
  const qint64 now = nowMs();
  auto it = clubs_.constFind(uid);
  // A known club is trusted for 60 s, "no club" for 2 s. With an entry 5 s old, an account with a
  // club is answered from the cache and one without is looked up again.
  if (it != clubs_.constEnd() && now - it->atMs < (it->id.isEmpty() ? kKeepNoneMs : kKeepMs)) return it->id;
  // A short look-up on the main thread's own connection; one that fails
  // counts the request for the account alone, and is asked again next time.
  Caller service = serviceCaller();
  auto r = asCaller(service, [&] {
    // Replaces the timeout asCaller has just set, for this transaction alone. The main thread
    // waits for the answer, and sockets stand still meanwhile, so half a second is the most the
    // query may take.
    db().exec("SET LOCAL statement_timeout = 500");
    auto q = db().exec(
        "SELECT (SELECT u.organization_id::text FROM public.users u WHERE u.supabase_user_id = $1 "
        "ORDER BY u.created_at, u.id LIMIT 1)",
        {PgParam::text(uid)});
    // The outer SELECT yields one row even when the account is unknown, so a missing row is a
    // failure and not "no club". The 503 keeps it out of the cache.
    if (!q.ok || q.rows.empty()) return HttpReply{503, {}};
    return HttpReply{200, q.text(0, 0)};
  });
  if (r.status != 200) return {};
  // A plain bound on memory: at 10000 accounts the table is emptied and fills again from the
  // database.
  if (clubs_.size() >= 10000) clubs_.clear();
  clubs_.insert(uid, Club{QString::fromUtf8(r.body), now});
  return QString::fromUtf8(r.body);
}

// Sliding one-hour window of sign-ups per address. Returns the seconds to wait when the window is
// full; otherwise it records this attempt, which counts even if the sign-up fails later.
std::optional<int> Gateway::addressLimit(const Request& req) {
  if (req.method != QHttpServerRequest::Method::Post || req.url.path() != QLatin1String("/auth/v1/signup"))
    return std::nullopt;
  constexpr qint64 kHourMs = 3600 * 1000;
  const qint64 now = nowMs();
  const QString address = req.peer.toString();
  // The sweep runs only when a new address meets a table of 10000, and drops addresses whose
  // newest sign-up is at least an hour old. Times are appended in order, so the back is the
  // newest.
  if (!signUps_.contains(address) && signUps_.size() >= 10000)
    signUps_.removeIf([&](const auto& it) { return it->empty() || now - it->back() >= kHourMs; });
  auto& times = signUps_[address];
  while (!times.empty() && now - times.front() >= kHourMs) times.pop_front();
  // A limit of 0 refuses each sign-up, and with no recorded time to count from the wait is a full
  // hour.
  if (qsizetype(times.size()) >= std::max(config_.signUpsPerHourPerAddress, 0)) {
    const qint64 left = times.empty() ? kHourMs : kHourMs - (now - times.front());
    // Rounds up to whole seconds, so that the client does not return too early. If the oldest
    // sign-up was 3000500 ms ago, 599500 ms are left and the answer is 600.
    return int(std::max<qint64>(1, (left + 999) / 1000));
  }
  times.push_back(now);
  return std::nullopt;
}

// Starts work at once or queues it under its share; false means the share's queue is full and the
// work was dropped. Runs on the main thread, as does release, so the counters need no lock.
bool Gateway::schedule(const QString& share, std::function<void()> work) {
  const int pool = std::max(config_.poolSize, 1);
  // The service share is bounded by the pool alone, other shares by their own limit, so that one
  // club cannot take all the workers if that limit is below the pool size.
  const int cap = share.isEmpty() ? pool : std::max(config_.maxRunningPerCaller, 1);
  Flow& flow = flows_[share];
  // Work already waiting in the same share goes first, so a newcomer does not overtake it even
  // when a worker is free.
  if (flow.waiting.empty() && flow.running < cap && running_ < pool) {
    ++flow.running;
    ++running_;
    pool_.start(std::move(work));
    return true;
  }
  if (!share.isEmpty() && qsizetype(flow.waiting.size()) >= config_.maxWaitingPerCaller) {
    // The entry may have been created by the look-up above. With a queue limit of 0 nothing else
    // would remove it.
    if (flow.running == 0 && flow.waiting.empty()) flows_.remove(share);
    return false;
  }
  // A share enters turns_ with its first waiting request. Together with release this keeps it in
  // the list once, and only while it has something waiting, however long its queue is.
  if (flow.waiting.empty()) turns_.push_back(share);
  flow.waiting.push_back(std::move(work));
  return true;
}

// Called once for each work that schedule or this method started. It gives the place back and
// fills free workers from the waiting shares.
void Gateway::release(const QString& share) {
  const int pool = std::max(config_.poolSize, 1);
  --running_;
  if (auto it = flows_.find(share); it != flows_.end()) --it->running;
  // Free workers go to the waiting shares in turn, one request each, each
  // share within its own bound.
  for (bool started = true; started && running_ < pool && !turns_.empty();) {
    started = false;
    // One pass visits each share in the list at its start and takes at most one request from it.
    // With two free workers, three requests waiting in A and one in B, A and B get one each.
    // Passes repeat until one starts nothing, because the shares left are at their limits.
    for (size_t n = turns_.size(); n > 0 && running_ < pool; --n) {
      const QString s = turns_.front();
      turns_.pop_front();
      Flow& flow = flows_[s];
      const int cap = s.isEmpty() ? pool : std::max(config_.maxRunningPerCaller, 1);
      if (!flow.waiting.empty() && flow.running < cap) {
        ++flow.running;
        ++running_;
        pool_.start(std::move(flow.waiting.front()));
        flow.waiting.pop_front();
        started = true;
      }
      // A share with more to do goes to the back, also when it was skipped for being at its limit;
      // dropped from the list, its queue would never be served.
      if (!flow.waiting.empty()) turns_.push_back(s);
    }
  }
  // Removes the entry once nothing runs or waits, or flows_ would grow with each address seen.
  // Checking this one share is enough: the others visited above are either still waiting or have
  // just started something.
  if (auto it = flows_.find(share); it != flows_.end() && it->running <= 0 && it->waiting.empty()) flows_.erase(it);
}

// Takes a finished reply and writes as many as are next in line. HTTP replies have to follow the
// order of the requests, so one that is early stays in ready until those before it have gone.
void Gateway::finish(const QPointer<QTcpSocket>& socket, quint64 seq, const HttpReply& reply, bool close) {
  if (!socket) return;
  auto found = connections_.find(socket.data());
  // A socket that still exists may have lost its entry already, in which case there is nothing to
  // write to.
  if (found == connections_.end()) return;
  const std::shared_ptr<Connection> c = *found;
  c->ready.emplace(seq, std::make_pair(reply, close));
  --c->underWay;
  bool closed = false;
  // written is the number of the reply due next. If 6 is done before 5, it waits; when 5 arrives,
  // both go out in this loop.
  while (!c->ready.empty() && c->ready.begin()->first == c->written) {
    // The pair is copied out before the entry is erased, so the names stay valid for the write
    // below.
    const auto [r, closeAfter] = c->ready.begin()->second;
    c->ready.erase(c->ready.begin());
    ++c->written;
    writeReply(socket.data(), r, closeAfter);
    if (closeAfter) {
      closed = true;
      // Nothing may follow a reply that announced the close, so any later replies stay unsent.
      break;
    }
  }
  if (closed) {
    c->refused = true;
    closeAfterReplies(c.get());
    return;
  }
  // Reading has stopped, but the closing reply is still waiting for an earlier one; that one's
  // finish will bring the loop to it.
  if (c->refused) return;
  // The last reply is out and no part of a new request has come, so the idle deadline starts only
  // now.
  if (c->underWay == 0 && c->reader.idle() && c->phase == Connection::Phase::Waiting)
    enterPhase(c.get(), Connection::Phase::Idle);
  // A connection that had its fill of requests under way reads on.
  if (!c->reading) readFrom(c.get());
}

// Sends one reply. Status codes missing from the table are sent with the word "Status"; a 204
// carries neither a content type nor a body.
void Gateway::writeReply(QTcpSocket* socket, const HttpReply& r, bool close) {
  static const QHash<int, QByteArray> reasons = {{200, "OK"},
                                                 {201, "Created"},
                                                 {204, "No Content"},
                                                 {400, "Bad Request"},
                                                 {401, "Unauthorized"},
                                                 {403, "Forbidden"},
                                                 {404, "Not Found"},
                                                 {405, "Method Not Allowed"},
                                                 {406, "Not Acceptable"},
                                                 {409, "Conflict"},
                                                 {413, "Payload Too Large"},
                                                 {408, "Request Timeout"},
                                                 {415, "Unsupported Media Type"},
                                                 {431, "Request Header Fields Too Large"},
                                                 {501, "Not Implemented"},
                                                 {422, "Unprocessable Entity"},
                                                 {429, "Too Many Requests"},
                                                 {500, "Internal Server Error"},
                                                 {503, "Service Unavailable"},
                                                 {504, "Gateway Timeout"}};
  QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasons.value(r.status, "Status") + "\r\n";
  if (r.status != 204) out += "Content-Type: " + r.contentType + "\r\n";
  for (const auto& h : r.headers) out += h.first + ": " + h.second + "\r\n";
  out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
  if (close) out += "Connection: close\r\n";
  out += "\r\n";
  if (r.status != 204) out += r.body;
  // Head and body go in a single write, which suits the low-delay option: split in two, they could
  // leave as separate small packets.
  socket->write(out);
}

// Bodies too large, too deeply nested or holding NUL characters, and
// addresses with NUL characters or invalid UTF-8, are refused before anything
// reads them.
std::optional<HttpReply> Gateway::refuseMalformed(const Request& req) const {
  // The path is decoded so that refusalOn picks the right error shape even when the client escaped
  // letters in it.
  const QString path = req.url.path(QUrl::FullyDecoded);
  const bool storage = path.startsWith(QLatin1String("/storage/v1/"));
  auto refuse = [&](int status, const char* code, const QString& message) {
    return refusalOn(path, status, code, message);
  };
  if (req.body.size() > config_.maxBodyBytes)
    return refuse(413, "PGRST413",
                  QStringLiteral("the request body is larger than %1 bytes").arg(config_.maxBodyBytes));
  // The check needs bytes, not decoded text: %00 becomes a NUL here, and a wrong byte such as %ff
  // stays visible. Scheme and host are left out; path and query remain.
  const QByteArray address =
      QByteArray::fromPercentEncoding(req.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
  if (address.contains('\0')) return refuse(400, "22P05", QStringLiteral("a text may not contain the NUL character"));
  if (!isValidUtf8(address)) return refuse(400, "22021", QStringLiteral("the address is not valid UTF-8"));
  // Uploaded objects are bytes, not JSON.
  const bool binary = storage && req.method != QHttpServerRequest::Method::Delete;
  if (!binary && !req.body.isEmpty()) {
    // The scan reports depth and NUL characters. Wrong syntax is not among its outcomes; parseBody
    // finds that later.
    switch (scanJson(req.body, config_.maxJsonDepth)) {
      case JsonScan::Ok: break;
      case JsonScan::TooDeep:
        return refuse(400, "PGRST102", QStringLiteral("JSON nested deeper than %1 levels").arg(config_.maxJsonDepth));
      case JsonScan::Nul: return refuse(400, "22P05", QStringLiteral("a text may not contain the NUL character"));
    }
  }
  return std::nullopt;
}

// Entry point on the worker thread. It checks the publishable key, which tells whether the client
// may talk to the gateway at all, and passes the rest of the path on; who the user is gets decided
// by callerOf in the handlers.
HttpReply Gateway::dispatch(const Request& req) {
  const QString path = req.url.path(QUrl::FullyDecoded);
  // Every interface wants the publishable key.
  const QByteArray key = header(req, "apikey");
  if (key.isEmpty())
    return json(401, Json{{"message", "No API key found in request"},
                          {"hint", "No `apikey` request header or url param was found."}});
  // The comparison takes the same time wherever the first difference is, so the answer's timing
  // does not tell how much of a key was right.
  if (!constantTimeEquals(key, config_.publishableKey))
    return json(401, Json{{"message", "Invalid API key"}, {"hint", "Double check your API key."}});

  auto after = [&](const char* prefix) { return path.mid(qsizetype(strlen(prefix))); };
  if (path.startsWith(QLatin1String("/auth/v1/"))) return handleAuth(req, after("/auth/v1/"));
  if (path.startsWith(QLatin1String("/rest/v1/"))) return handleRest(req, after("/rest/v1/"));
  if (path.startsWith(QLatin1String("/storage/v1/"))) return handleStorage(req, after("/storage/v1/"));
  if (path.startsWith(QLatin1String("/functions/v1/"))) return handleFunction(req, after("/functions/v1/"));
  return pgrstError(404, "PGRST125", QStringLiteral("Invalid path specified in request URL"));
}

// Verifies a token for the hub and for shareOf, where the reason of a failure does not matter. It
// does not ask the database, so a token of an ended session still passes; callers that need more
// check the session themselves.
std::optional<Json> Gateway::claimsOfToken(const QByteArray& token) {
  if (constantTimeEquals(token, config_.publishableKey)) return Json{{"role", "anon"}};
  JwtFailure f;
  auto claims = verifyJwt(token, config_.jwtSecret, QDateTime::currentSecsSinceEpoch(), &f);
  if (!claims) return std::nullopt;
  const std::string role = claims->value("role", "");
  if (role != "anon" && role != "authenticated" && role != "service_role") return std::nullopt;
  // An authenticated token must name its user by a UUID, because the subject is later used as one
  // in SQL.
  if (role == "authenticated" && QUuid::fromString(QString::fromStdString(claims->value("sub", ""))).isNull())
    return std::nullopt;
  return claims;
}

// Decides who sends a request. A result means a caller, perhaps the anonymous one; nullopt means
// refusal has been filled in the shape of the interface that asked. Unlike claimsOfToken, it tells
// why a token failed and demands a session.
std::optional<Gateway::Caller> Gateway::callerOf(const Request& req, AuthStyle style, HttpReply* refusal) {
  const QByteArray auth = header(req, "authorization");
  Caller anon{"anon", Json{{"role", "anon"}}, {}, {}};
  // No header at all is an anonymous caller, not an error. A header that is present but wrong is
  // refused and does not fall back to anonymous.
  if (auth.isEmpty()) return anon;
  if (!auth.startsWith("Bearer ") && !auth.startsWith("bearer ")) {
    *refusal = style == AuthStyle::Auth ? authFailure(401, "bad_jwt", QStringLiteral("invalid authorization header"))
                                        : pgrstError(401, "PGRST301", QStringLiteral("Invalid authorization header"));
    return std::nullopt;
  }
  const QByteArray token = auth.mid(7).trimmed();
  // Clients may send the publishable key as their bearer token before anyone has signed in.
  if (constantTimeEquals(token, config_.publishableKey)) return anon;
  JwtFailure failure = JwtFailure::None;
  auto claims = verifyJwt(token, config_.jwtSecret, QDateTime::currentSecsSinceEpoch(), &failure);
  std::string role = claims ? claims->value("role", "") : "";
  // The role is later given to the database as the role to run under, so a correctly signed token
  // naming some other role is turned away here.
  if (claims && role != "anon" && role != "authenticated" && role != "service_role") {
    claims.reset();
    failure = JwtFailure::Malformed;
  }
  QString uid = claims ? QString::fromStdString(claims->value("sub", "")) : QString();
  // A session id that is missing or not a string becomes empty, which the check below then refuses
  // for a signed-in user.
  QString session = claims && (*claims)["session_id"].is_string()
                        ? QString::fromStdString((*claims)["session_id"].get<std::string>())
                        : QString();
  // A signed-in user's token always belongs to a session.
  if (claims && role == "authenticated" && (QUuid::fromString(uid).isNull() || QUuid::fromString(session).isNull())) {
    claims.reset();
    failure = JwtFailure::Malformed;
  }
  if (!claims) {
    const QString what = failure == JwtFailure::Expired        ? QStringLiteral("JWT expired")
                         : failure == JwtFailure::NotYetValid  ? QStringLiteral("JWT not yet valid")
                         : failure == JwtFailure::BadSignature ? QStringLiteral("JWSError JWSInvalidSignature")
                                                               : QStringLiteral("JWT could not be decoded");
    // Each interface has its own status for a bad token: 403 for auth, 400 for storage, 401 for
    // the rest. On the REST side an expired token has its own code, PGRST303, so a client can tell
    // that a refresh would help.
    if (style == AuthStyle::Auth)
      *refusal =
          authFailure(403, "bad_jwt", QStringLiteral("invalid JWT: unable to parse or verify signature, ") + what);
    else if (style == AuthStyle::Storage) *refusal = storageError(400, "Unauthorized", what);
    else *refusal = pgrstError(401, failure == JwtFailure::Expired ? "PGRST303" : "PGRST301", what);
    return std::nullopt;
  }
  // Other roles get an empty session even if the token names one. asCaller and sessionActive take
  // an empty session to mean that there is none to check.
  return Caller{QByteArray::fromStdString(role), *claims, uid, role == "authenticated" ? session : QString()};
}

// The gateway's own identity for work that no user's rights should limit. It has no session, so
// asCaller skips that check, and it gets the full statement time.
Gateway::Caller Gateway::serviceCaller() const { return Caller{"service_role", Json{{"role", "service_role"}}, {}}; }

// Runs body in one transaction with the caller's role, claims and time limit in force. A reply
// below 400 commits; any other status or an exception rolls back, so a body undoes its work simply
// by returning an error. The body must use db() on the same thread, and calls must not be nested,
// since the inner one would try to begin a second transaction on the connection.
HttpReply Gateway::asCaller(const Caller& caller, const std::function<HttpReply()>& body) {
  PgConnection& c = db();
  auto begin = c.execOrResend("BEGIN");
  // A BEGIN that failed has opened nothing, so there is nothing to roll back.
  if (!begin.ok) return restError(begin, caller);
  // The token's session must still be open: signing out ends it, and a
  // deleted account has none.
  // A person's statements have less time than the server's own, so that
  // a slow one ends before it holds a worker for the gateway's whole time.
  const bool signedIn = !caller.sessionId.isEmpty();
  // Without a setting of their own, callers other than the service get half the time. With a limit
  // of 10000 ms and no member value that is 5000; a member value of 20000 is cut back to 10000
  // below.
  const int member =
      config_.memberStatementTimeoutMs > 0 ? config_.memberStatementTimeoutMs : config_.statementTimeoutMs / 2;
  const int timeout =
      caller.role == "service_role" ? config_.statementTimeoutMs : std::min(member, config_.statementTimeoutMs);
  // The third argument true binds the settings to this transaction, so neither role nor claims
  // survive on the connection for the next request. Role, claims and ids travel as parameters, not
  // as SQL text. The session check rides along to save a round trip.
  auto set = c.exec(
      signedIn ? QByteArray("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
                            "set_config('statement_timeout', $3, true), auth.kx_session_active($4::uuid, $5::uuid)")
               : QByteArray("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
                            "set_config('statement_timeout', $3, true)"),
      signedIn ? std::vector<PgParam>{PgParam::text(caller.role), PgParam::text(dump(caller.claims)),
                                      PgParam::text(QByteArray::number(std::max(timeout, 1))),
                                      PgParam::text(caller.uid), PgParam::text(caller.sessionId)}
               : std::vector<PgParam>{PgParam::text(caller.role), PgParam::text(dump(caller.claims)),
                                      PgParam::text(QByteArray::number(std::max(timeout, 1)))});
  if (!set.ok) {
    c.exec("ROLLBACK");
    return restError(set, caller);
  }
  // The database writes a true boolean as "t"; anything else, a null included, counts as an ended
  // session.
  if (signedIn && set.text(0, 3) != "t") {
    c.exec("ROLLBACK");
    return pgrstError(401, "PGRST301", QStringLiteral("JWT session ended"));
  }
  HttpReply reply;
  try {
    reply = body();
  } catch (...) {
    // Without the rollback the thread's connection would stay inside this transaction, and the
    // next request on it would begin there. The exception goes on to submit, which answers 500.
    c.exec("ROLLBACK");
    throw;
  }
  if (reply.status >= 400) {
    c.exec("ROLLBACK");
    return reply;
  }
  // Constraints that are deferred are checked only here, so a commit can still fail; the reply the
  // body prepared is then replaced by the error.
  auto commit = c.exec("COMMIT");
  if (!commit.ok) return restError(commit, caller);
  return reply;
}

// Three answers: true, false, or nullopt when the database could not be asked, with its result
// copied to failure. Keeping the last apart lets handleAuth avoid telling a client that its
// session is gone.
std::optional<bool> Gateway::sessionActive(const Caller& caller, PgResult* failure) {
  // Without a session id there is nothing to look up: an authenticated caller is then inactive,
  // while the other roles have no session that could end.
  if (caller.sessionId.isEmpty()) return caller.role != "authenticated";
  auto r = db().execOrResend("SELECT auth.kx_session_active($1::uuid, $2::uuid)",
                             {PgParam::text(caller.uid), PgParam::text(caller.sessionId)});
  if (!r.ok) {
    if (failure) *failure = r;
    return std::nullopt;
  }
  return !r.rows.empty() && r.text(0, 0) == "t";
}

// Code and message only: the detail and hint of a failure can carry other
// rows' values ("Key (email)=(…) already exists").
HttpReply Gateway::restError(const PgResult& r, const Caller& caller) const {
  // Any role but "anon" counts as signed in, which decides between 401 and 403 for a missing
  // privilege.
  return pgrstError(httpStatusFor(r.sqlState, caller.role != "anon"), r.sqlState.constData(), r.message);
}

// The auth functions raise their error code as the message and the readable
// text as the detail.
HttpReply Gateway::authError(const PgResult& r) const {
  static const QHash<QString, int> statuses = {{QStringLiteral("weak_password"), 422},
                                               {QStringLiteral("user_already_exists"), 422},
                                               {QStringLiteral("email_exists"), 422},
                                               {QStringLiteral("validation_failed"), 400},
                                               {QStringLiteral("user_not_found"), 404}};
  // Only a raised exception whose message is one of the listed names is passed on with its own
  // status. Other failures, an unlisted name included, become a 500.
  if (r.sqlState == "P0001" && statuses.contains(r.message))
    return authFailure(statuses.value(r.message), r.message.toUtf8().constData(), r.detail);
  return authFailure(500, "unexpected_failure", r.message);
}

// Builds the reply to a login or refresh: a newly signed access token, the refresh token and the
// user. It writes nothing to the database; the session must already exist, because its id goes
// into the claims and is checked again with later requests.
Json Gateway::sessionFor(const Json& user, const QString& refreshToken, const QString& sessionId) const {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // Seconds, not milliseconds. At time 1000 with an expiry of 3600 the token ends at 4600, which
  // is also sent as expires_at.
  const qint64 exp = now + config_.jwtExpirySeconds;
  Json claims = {{"aud", "authenticated"},
                 {"exp", exp},
                 {"iat", now},
                 {"iss", "kugelix-gateway/auth/v1"},
                 {"sub", user.value("id", "")},
                 {"email", user.value("email", "")},
                 {"phone", ""},
                 {"app_metadata", user.value("app_metadata", Json::object())},
                 {"user_metadata", user.value("user_metadata", Json::object())},
                 {"role", "authenticated"},
                 {"aal", "aal1"},
                 {"session_id", sessionId.toStdString()},
                 {"is_anonymous", false}};
  return Json{{"access_token", signJwt(claims, config_.jwtSecret).toStdString()},
              {"token_type", "bearer"},
              {"expires_in", config_.jwtExpirySeconds},
              {"expires_at", exp},
              {"refresh_token", refreshToken.toStdString()},
              {"user", user}};
}

// ---- /auth/v1 ---------------------------------------------------------------

HttpReply Gateway::handleAuth(const Request& req, const QString& sub) {
  using M = QHttpServerRequest::Method;
  // Parsed for all auth requests, also those that need no body, as an empty one counts as an
  // object. What is refused here does not reach the token check.
  const auto body = parseBody(req.body);
  if (!body || !body->is_object())
    return authFailure(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
  auto str = [&](const char* k) -> std::optional<QString> {
    // The key has to be tested first, because reading a missing key of a constant JSON object is
    // not allowed. A value of another type is treated like one that was not sent.
    if (!body->contains(k) || !(*body)[k].is_string()) return std::nullopt;
    return QString::fromStdString((*body)[k].get<std::string>());
  };
  const Caller service = serviceCaller();

  // Starts a session for a user JSON and answers it.
  auto openSession = [&](const Json& user) -> HttpReply {
    auto r = db().exec("SELECT auth.kx_issue_refresh_token($1::uuid, NULL)::text",
                       {PgParam::text(QByteArray::fromStdString(user.value("id", "")))});
    if (!r.ok) return authError(r);
    const Json t = Json::parse(r.text(0, 0).toStdString());
    return json(200,
                sessionFor(user, QString::fromStdString(t["refresh_token"]), QString::fromStdString(t["session_id"])));
  };

  if (sub == QLatin1String("signup") && req.method == M::Post) {
    const auto email = str("email"), password = str("password");
    if (!email || !password)
      return authFailure(400, "validation_failed", QStringLiteral("Signup requires a valid password"));
    // Anything but an object under "data" is replaced by an empty object and not refused.
    const Json meta = body->contains("data") && (*body)["data"].is_object() ? (*body)["data"] : Json::object();
    return asCaller(service, [&] {
      auto r = db().exec("SELECT auth.kx_sign_up($1, $2, $3::jsonb)::text",
                         {PgParam::text(*email), PgParam::text(*password), PgParam::text(dump(meta))});
      if (!r.ok) return authError(r);
      return openSession(Json::parse(r.text(0, 0).toStdString()));
    });
  }

  if (sub == QLatin1String("token") && req.method == M::Post) {
    const QString grant = req.query.queryItemValue(QStringLiteral("grant_type"));
    if (grant == QLatin1String("password")) {
      const auto email = str("email"), password = str("password");
      return asCaller(service, [&] {
        auto r = db().exec("SELECT auth.kx_password_grant($1, $2)::text",
                           {PgParam::text(email.value_or(QString())), PgParam::text(password.value_or(QString()))});
        if (!r.ok) return authError(r);
        // SQL NULL is the function's way of saying that the login is wrong; an error result is a
        // real failure and is not counted by the throttle.
        if (r.isNull(0, 0)) {
          // Counted by email and peer address, the same pair submit asks delayMs with, so the next
          // attempt may have to wait.
          throttle_.failed(email.value_or(QString()), req.peer.toString());
          return json(400, Json{{"code", 400},
                                {"error_code", "invalid_credentials"},
                                {"msg", "Invalid login credentials"},
                                {"error", "invalid_grant"},
                                {"error_description", "Invalid login credentials"}});
        }
        throttle_.succeeded(email.value_or(QString()));
        return openSession(Json::parse(r.text(0, 0).toStdString()));
      });
    }
    if (grant == QLatin1String("refresh_token")) {
      const auto token = str("refresh_token");
      return asCaller(service, [&] {
        auto r = db().exec("SELECT auth.kx_refresh($1)::text", {PgParam::text(token.value_or(QString()))});
        if (!r.ok) return authError(r);
        // As with the password, NULL stands for a token that was not accepted, and the 400 rolls
        // the transaction back.
        if (r.isNull(0, 0))
          return json(400, Json{{"code", 400},
                                {"error_code", "refresh_token_not_found"},
                                {"msg", "Invalid Refresh Token: Refresh Token Not Found"},
                                {"error", "invalid_grant"},
                                {"error_description", "Invalid Refresh Token: Refresh Token Not Found"}});
        const Json t = Json::parse(r.text(0, 0).toStdString());
        // The function returns user, new refresh token and session id together, so no second query
        // is needed as in openSession.
        return json(200, sessionFor(t["user"], QString::fromStdString(t["refresh_token"]),
                                    QString::fromStdString(t["session_id"])));
      });
    }
    return authFailure(400, "unsupported_grant_type", QStringLiteral("unsupported_grant_type"));
  }

  if (sub == QLatin1String("recover") && req.method == M::Post) {
    const auto email = str("email");
    if (!email || email->trimmed().isEmpty())
      return authFailure(422, "validation_failed", QStringLiteral("Password recovery requires an email"));
    return asCaller(service, [&] {
      auto r = db().exec("SELECT auth.kx_record_password_reset($1, 'recover')", {PgParam::text(*email)});
      // The reply is an empty object whatever the function returned; only a failed query shows.
      return r.ok ? json(200, Json::object()) : authError(r);
    });
  }

  // The rest needs a signed-in user.
  HttpReply refusal;
  // Paths above work without a token. From here on a request without one gets 401 even if its path
  // does not exist, because the 404 at the end comes after these checks.
  auto caller = callerOf(req, AuthStyle::Auth, &refusal);
  if (!caller) return refusal;
  if (caller->role != "authenticated")
    return authFailure(401, "no_authorization", QStringLiteral("This endpoint requires a Bearer token"));
  // A database that cannot be asked says nothing of the session: the client
  // must not take it for ended.
  PgResult unasked;
  // The session is checked here because the calls below run as the service, for which asCaller
  // makes no such check.
  const auto active = sessionActive(*caller, &unasked);
  if (!active) return authFailure(httpStatusFor(unasked.sqlState, true), "unexpected_failure", unasked.message);
  if (!*active)
    return authFailure(403, "session_not_found", QStringLiteral("Session from session_id claim in JWT does not exist"));

  if (sub == QLatin1String("user") && req.method == M::Get) {
    // Runs with the service's rights, but the user id comes from the verified token, so a caller
    // reaches no account but its own.
    return asCaller(service, [&] {
      auto r = db().exec("SELECT auth.kx_get_user($1::uuid)::text", {PgParam::text(caller->uid)});
      if (!r.ok) return authError(r);
      // The account may be gone although the token still verifies.
      if (r.isNull(0, 0))
        return authFailure(404, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
      return HttpReply{200, r.text(0, 0)};
    });
  }
  if (sub == QLatin1String("user") && req.method == M::Put) {
    const auto email = str("email"), password = str("password");
    const bool hasMeta = body->contains("data") && (*body)["data"].is_object();
    return asCaller(service, [&] {
      // Fields that were not sent are bound as NULL, which differs from an empty string, so the
      // function can tell the two apart.
      auto r = db().exec("SELECT auth.kx_update_user($1::uuid, $2, $3, $4::jsonb)::text",
                         {PgParam::text(caller->uid), email ? PgParam::text(*email) : PgParam::null(),
                          password ? PgParam::text(*password) : PgParam::null(),
                          hasMeta ? PgParam::text(dump((*body)["data"])) : PgParam::null()});
      if (!r.ok) return authError(r);
      return HttpReply{200, r.text(0, 0)};
    });
  }
  if (sub == QLatin1String("logout") && req.method == M::Post) {
    // Only the exact word "local" passes false as the third argument; a missing or different scope
    // passes true.
    const QString scope = req.query.queryItemValue(QStringLiteral("scope"));
    return asCaller(service, [&] {
      auto r = db().exec(
          "SELECT auth.kx_logout($1::uuid, $2::uuid, $3::boolean)",
          {PgParam::text(caller->uid), PgParam::text(QByteArray::fromStdString(caller->claims.value("session_id", ""))),
           PgParam::text(QByteArray(scope == QLatin1String("local") ? "false" : "true"))});
      if (!r.ok) return authError(r);
      return HttpReply{204, {}};
    });
  }
  return authFailure(404, "not_found", QStringLiteral("Not found"));
}

// ---- /rest/v1 ---------------------------------------------------------------

Gateway::TableInfo Gateway::table(const QString& name) {
  {
    // Held for the look-up alone and not during the queries below, so a slow catalogue does not
    // stop workers whose tables are known. Two workers may read the same table at once, and the
    // later one overwrites the entry.
    QMutexLocker lock(&tablesMutex_);
    auto it = tables_.constFind(name);
    if (it != tables_.constEnd()) return *it;
  }
  TableInfo info;
  info.name = name;
  auto cols = db().execOrResend(
      "SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
      "JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = 'public' AND c.relname = $1 AND c.relkind IN ('r', 'p', 'v') "
      "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
      {PgParam::text(name)});
  // A failed query is kept apart from an unknown table and is not cached, so handleRest can report
  // the database's trouble and the next request asks again.
  if (!cols.ok) {
    info.failed = cols;
    return info;
  }
  if (cols.rows.empty()) return info;  // unknown names are not kept
  info.exists = true;
  // Kept in table order. These names are the list against which filters, sort terms and body keys
  // are checked before they enter SQL.
  for (size_t i = 0; i < cols.rows.size(); ++i) info.columns << QString::fromUtf8(cols.text(i, 0));
  // A view has no such index, so its primaryKey is empty; insert then adds a conflict clause only
  // if the request names the columns itself.
  auto pk = db().execOrResend(
      "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
      "JOIN pg_namespace n ON n.oid = c.relnamespace "
      "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
      "WHERE n.nspname = 'public' AND c.relname = $1 AND i.indisprimary ORDER BY a.attnum",
      {PgParam::text(name)});
  for (size_t i = 0; pk.ok && i < pk.rows.size(); ++i) info.primaryKey << QString::fromUtf8(pk.text(i, 0));
  QMutexLocker lock(&tablesMutex_);
  // Only tables that exist are kept, so the schema bounds the cache.
  tables_.insert(name, info);
  return info;
}

// Requests at work are not disturbed, since table hands out copies; the next call of table reads
// the catalogue again.
void Gateway::forgetTable(const QString& name) {
  QMutexLocker lock(&tablesMutex_);
  tables_.remove(name);
}

namespace {

// A condition with its parameters. When error is set, sql and params are incomplete and must not
// be used.
struct Where {
  QByteArray sql;
  std::vector<PgParam> params;
  std::optional<HttpReply> error;
};

// Turns filters such as age=gte.18 into a WHERE clause with bound values. Parameters passed in
// keep the first numbers: update hands over its body as $1, so its first filter value becomes $2.
// The conditions are joined by AND.
Where buildWhere(const QUrlQuery& query, const QStringList& columns, const QString& tableName,
                 std::vector<PgParam> params) {
  Where w;
  w.params = std::move(params);
  QByteArrayList conds;
  for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
    if (kReserved.contains(item.first)) continue;
    // Column names cannot be bound as parameters, so only names known from the catalogue get
    // through, and those are quoted below.
    if (!columns.contains(item.first)) {
      w.error = pgrstError(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(tableName, item.first));
      return w;
    }
    QString v = item.second;
    bool negate = false;
    if (v.startsWith(QLatin1String("not."))) {
      negate = true;
      v = v.mid(4);
    }
    // Only the first dot separates: eq.1.5 is the operator eq with the value 1.5. For not.in.(1,2)
    // the "not." has already been cut off, leaving in and (1,2).
    const qsizetype dot = v.indexOf(QLatin1Char('.'));
    const QString op = dot < 0 ? v : v.left(dot);
    const QString arg = dot < 0 ? QString() : v.mid(dot + 1);
    const QByteArray col = quoteIdent(item.first);
    // Adds a value to the list and returns its placeholder; the number is the new size of the
    // list, as PostgreSQL counts from 1.
    auto bind = [&](const QByteArray& value) {
      w.params.push_back(PgParam::text(value));
      return "$" + QByteArray::number(qsizetype(w.params.size()));
    };
    static const QHash<QString, QByteArray> comparisons = {
        {QStringLiteral("eq"), "="},      {QStringLiteral("neq"), "<>"},     {QStringLiteral("gt"), ">"},
        {QStringLiteral("gte"), ">="},    {QStringLiteral("lt"), "<"},       {QStringLiteral("lte"), "<="},
        {QStringLiteral("like"), "LIKE"}, {QStringLiteral("ilike"), "ILIKE"}};
    QByteArray cond;
    if (comparisons.contains(op)) {
      QString value = arg;
      // For like and ilike the star stands for SQL's percent sign, which would need escaping in a
      // URL: like.Ann* looks for Ann%.
      if (op.endsWith(QLatin1String("like"))) value.replace(QLatin1Char('*'), QLatin1Char('%'));
      cond = col + ' ' + comparisons.value(op) + ' ' + bind(value.toUtf8());
    } else if (op == QLatin1String("in")) {
      bool ok = false;
      const QStringList items = parseList(arg, &ok);
      if (!ok) {
        w.error = pgrstError(400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(item.second));
        return w;
      }
      // The whole list is one array parameter, so the statement's text does not change with its
      // length. An empty list matches no row.
      cond = col + " = ANY (" + bind(arrayLiteral(items)) + ")";
    } else if (op == QLatin1String("is")) {
      static const QHash<QString, QByteArray> is = {{QStringLiteral("null"), "NULL"},
                                                    {QStringLiteral("true"), "TRUE"},
                                                    {QStringLiteral("false"), "FALSE"},
                                                    {QStringLiteral("unknown"), "UNKNOWN"}};
      // IS takes a keyword and no parameter, so the word has to come from this fixed table and
      // never from the request's text.
      if (!is.contains(arg)) {
        w.error = pgrstError(400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(item.second));
        return w;
      }
      cond = col + " IS " + is.value(arg);
    } else {
      w.error = pgrstError(400, "PGRST100", QStringLiteral("failed to parse filter (%1)").arg(item.second));
      return w;
    }
    // For a null column the comparison is null, and so is its negation; such a row is found
    // neither by eq nor by not.eq.
    conds << (negate ? "NOT (" + cond + ")" : cond);
  }
  // Without filters the clause stays empty, and the statement applies to all rows that the
  // database lets the role reach.
  if (!conds.isEmpty()) w.sql = " WHERE " + conds.join(" AND ");
  return w;
}

}  // namespace

// Resolves the caller and the table, then runs the request, at most twice. Procedure calls leave
// early, since their path has a slash and would fail the table name check.
HttpReply Gateway::handleRest(const Request& req, const QString& sub) {
  HttpReply refusal;
  auto caller = callerOf(req, AuthStyle::Rest, &refusal);
  if (!caller) return refusal;
  if (sub.startsWith(QLatin1String("rpc/"))) return handleRpc(req, *caller, sub.mid(4));
  if (sub.isEmpty() || sub.contains(QLatin1Char('/')))
    return pgrstError(404, "PGRST125", QStringLiteral("Invalid path specified in request URL"));
  TableInfo t = table(sub);
  // Not "no such table": the client would take its rows for gone.
  if (t.failed) return restError(*t.failed, *caller);
  if (!t.exists)
    return pgrstError(404, "PGRST205",
                      QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(sub));
  HttpReply reply = restOn(req, *caller, t);
  // A table's columns are read once; one added or dropped since (a migration
  // while the gateway runs) would refuse a right request for good, and a
  // device takes that refusal as final. So an unknown column is looked up
  // again before it is refused; a refused request has written nothing.
  if (reply.status == 400) {
    // Parsed without exceptions: a body that is not JSON gives a value that is no object, and the
    // reply is returned as it stands.
    const Json body = Json::parse(reply.body.toStdString(), nullptr, false);
    const std::string code = body.is_object() ? body.value("code", std::string()) : std::string();
    // The first code comes from insert and update, the second from filters, select lists, sort
    // terms or the database itself.
    if (code == "PGRST204" || code == "42703") {
      forgetTable(sub);
      t = table(sub);
      if (t.failed) return restError(*t.failed, *caller);
      if (!t.exists)
        return pgrstError(404, "PGRST205",
                          QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(sub));
      // There is no third try, so a column that really does not exist costs one more catalogue
      // look-up and is then refused.
      reply = restOn(req, *caller, t);
    }
  }
  return reply;
}

HttpReply Gateway::restOn(const Request& req, const Caller& caller, const TableInfo& t) {
  using M = QHttpServerRequest::Method;
  switch (req.method) {
    case M::Get:
    case M::Head: return select(req, caller, t);
    case M::Post: return insert(req, caller, t);
    case M::Patch: return update(req, caller, t);
    case M::Delete: return remove(req, caller, t);
    default: return pgrstError(405, "PGRST117", QStringLiteral("Unsupported HTTP method"));
  }
}

namespace {

// The columns a request's "select" names, quoted; "*" when it names none.
std::variant<QByteArray, HttpReply> selectedColumns(const QUrlQuery& q, const QStringList& columns,
                                                    const QString& tableName) {
  // Accepts plain column names only. "id, name" gives both names quoted and joined; an alias or
  // nested selection is no column name and is refused as one that does not exist.
  const QString sel = q.queryItemValue(QStringLiteral("select"), QUrl::FullyDecoded).trimmed();
  if (sel.isEmpty() || sel == QLatin1String("*")) return QByteArray("*");
  QByteArrayList list;
  for (const auto& c : sel.split(QLatin1Char(','))) {
    const QString name = c.trimmed();
    if (!columns.contains(name))
      return pgrstError(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(tableName, name));
    list << quoteIdent(name);
  }
  return list.join(", ");
}

}  // namespace

// Checks all parts of the query first and opens the transaction last, so a malformed request costs
// no round trip. The database builds the JSON text, which is passed on unread unless a single
// object was asked for.
HttpReply Gateway::select(const Request& req, const Caller& caller, const TableInfo& t) {
  const QUrlQuery q = req.query;
  const auto selected = selectedColumns(q, t.columns, t.name);
  if (const auto* refusal = std::get_if<HttpReply>(&selected)) return *refusal;
  const QByteArray cols = std::get<QByteArray>(selected);
  Where w = buildWhere(q, t.columns, t.name, {});
  if (w.error) return *w.error;
  QByteArray order;
  const QString ord = q.queryItemValue(QStringLiteral("order"), QUrl::FullyDecoded).trimmed();
  if (!ord.isEmpty()) {
    QByteArrayList terms;
    for (const auto& term : ord.split(QLatin1Char(','))) {
      const QStringList parts = term.trimmed().split(QLatin1Char('.'));
      if (!t.columns.contains(parts.value(0)))
        return pgrstError(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(t.name, parts.value(0)));
      // The name is known to be a column by now. The words after it can only be the four below,
      // each adding fixed text: name.desc.nullslast becomes "name" DESC NULLS LAST.
      QByteArray s = quoteIdent(parts[0]);
      for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i] == QLatin1String("asc")) s += " ASC";
        else if (parts[i] == QLatin1String("desc")) s += " DESC";
        else if (parts[i] == QLatin1String("nullsfirst")) s += " NULLS FIRST";
        else if (parts[i] == QLatin1String("nullslast")) s += " NULLS LAST";
        else return pgrstError(400, "PGRST100", QStringLiteral("failed to parse order (%1)").arg(ord));
      }
      terms << s;
    }
    order = " ORDER BY " + terms.join(", ");
  }
  QByteArray page;
  bool ok = true;
  qint64 offset = 0;
  // Both numbers are bound after the filter values. With one filter, limit=10 and offset=20 give
  // LIMIT $2::bigint OFFSET $3::bigint. An empty value is ignored, a negative one refused.
  for (const char* key : {"limit", "offset"}) {
    const QString v = q.queryItemValue(QString::fromLatin1(key));
    if (v.isEmpty()) continue;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < 0) return pgrstError(400, "PGRST100", QStringLiteral("invalid %1").arg(QString::fromLatin1(key)));
    if (QByteArray(key) == "offset") offset = n;
    w.params.push_back(PgParam::text(QByteArray::number(n)));
    page += ' ' + QByteArray(key).toUpper() + " $" + QByteArray::number(qsizetype(w.params.size())) + "::bigint";
  }
  // The inner query does filtering, sorting and paging, the outer one folds its rows into an array
  // and counts them. The count is therefore the size of this page, not of the table. Without rows
  // json_agg is null, which coalesce turns into [].
  const QByteArray sql = "SELECT coalesce(json_agg(kx_r), '[]'::json)::text, count(*) FROM (SELECT " + cols +
                         " FROM public." + quoteIdent(t.name) + w.sql + order + page + ") kx_r";
  const bool single = header(req, "accept").contains("application/vnd.pgrst.object+json");
  return asCaller(caller, [&] {
    auto r = db().exec(sql, w.params);
    if (!r.ok) return restError(r, caller);
    const qint64 n = r.text(0, 1).toLongLong();
    HttpReply reply{200, r.text(0, 0)};
    if (single) {
      // A client that asks for one object gets an error for none as well as for several, with the
      // number in the details.
      if (n != 1)
        return pgrstError(406, "PGRST116", QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                          QStringLiteral("The result contains %1 rows").arg(n));
      reply.body = dump(Json::parse(reply.body.toStdString())[0]);
    }
    reply.headers << qMakePair(
        QByteArray("Content-Range"),
        n ? QByteArray::number(offset) + '-' + QByteArray::number(offset + n - 1) + "/*" : QByteArray("*/*"));
    return reply;
  });
}

// Inserts one object or an array of them with a single statement, so either all rows go in or
// none. Columns come from the keys of the first row, and the other rows must have exactly the same
// ones.
HttpReply Gateway::insert(const Request& req, const Caller& caller, const TableInfo& t) {
  auto body = parseBody(req.body);
  if (!body || !(body->is_object() || body->is_array()))
    return pgrstError(400, "PGRST102", QStringLiteral("Empty or invalid json"));
  Json rows = body->is_object() ? Json::array({*body}) : *body;
  // An empty array is a success with nothing to do, and no query is made.
  if (rows.empty()) return HttpReply{201, {}};
  QStringList keys;
  // If the first row is no object the key list stays empty, and the loop below refuses the
  // request.
  for (auto it = rows[0].begin(); rows[0].is_object() && it != rows[0].end(); ++it)
    keys << QString::fromStdString(it.key());
  for (const auto& row : rows) {
    // Keys are unique within an object, so equal count plus presence of each key means equal sets;
    // their order may differ.
    if (!row.is_object() || row.size() != size_t(keys.size()))
      return pgrstError(400, "PGRST102", QStringLiteral("All object keys must match"));
    for (const auto& k : keys)
      if (!row.contains(k.toStdString()))
        return pgrstError(400, "PGRST102", QStringLiteral("All object keys must match"));
  }
  QByteArrayList cols;
  for (const auto& k : keys) {
    // This code makes handleRest read the table's columns again and retry once before the client
    // sees the refusal.
    if (!t.columns.contains(k))
      return pgrstError(400, "PGRST204",
                        QStringLiteral("Could not find the '%1' column of '%2' in the schema cache").arg(k, t.name));
    cols << quoteIdent(k);
  }
  const QStringList prefer = preferTokens(req);
  const bool merge = prefer.contains(QStringLiteral("resolution=merge-duplicates"));
  const bool ignore = prefer.contains(QStringLiteral("resolution=ignore-duplicates"));
  const bool representation = prefer.contains(QStringLiteral("return=representation"));
  // Conflicts are judged by the primary key unless on_conflict names other columns.
  QStringList target = t.primaryKey;
  const QString onConflict = req.query.queryItemValue(QStringLiteral("on_conflict"), QUrl::FullyDecoded);
  if (!onConflict.isEmpty()) {
    target = onConflict.split(QLatin1Char(','));
    for (auto& c : target) {
      c = c.trimmed();
      if (!t.columns.contains(c))
        return pgrstError(400, "42703", QStringLiteral("column %1.%2 does not exist").arg(t.name, c));
    }
  }
  const QByteArray colList = cols.join(", ");
  const QByteArray tableName = "public." + quoteIdent(t.name);
  // The rows travel as one JSON parameter and are converted by the table's own column types.
  // Naming just the sent columns leaves the others to their defaults; taken from the populated
  // record, they would be set to null.
  QByteArray sql = "INSERT INTO " + tableName + " (" + colList + ") SELECT " + colList +
                   " FROM json_populate_recordset(NULL::" + tableName + ", $1::json)";
  // Without a preference, or without conflict columns, a duplicate stays an error and comes back
  // as 409.
  if ((merge || ignore) && !target.isEmpty()) {
    QByteArrayList targetCols, sets;
    for (const auto& c : target) targetCols << quoteIdent(c);
    // A row met on another unique key keeps its own id: the devices know it
    // by that id, and a changed one would leave the old row on each of them.
    for (const auto& k : keys)
      if (!target.contains(k) && !t.primaryKey.contains(k)) sets << quoteIdent(k) + " = EXCLUDED." + quoteIdent(k);
    sql += " ON CONFLICT (" + targetCols.join(", ") + ")";
    // If the rows hold nothing but key columns there is nothing to set, and an empty SET would be
    // invalid SQL, so the row is left alone. If both preferences are sent, merging wins.
    sql += (merge && !sets.isEmpty()) ? " DO UPDATE SET " + sets.join(", ") : QByteArray(" DO NOTHING");
  }
  if (representation) {
    const auto selected = selectedColumns(req.query, t.columns, t.name);
    if (const auto* refusal = std::get_if<HttpReply>(&selected)) return *refusal;
    // Only rows really written are returned: one skipped by DO NOTHING is missing from the array.
    sql = "WITH kx_w AS (" + sql + " RETURNING " + std::get<QByteArray>(selected) +
          ") SELECT coalesce(json_agg(kx_w), '[]'::json)::text FROM kx_w";
  }
  return asCaller(caller, [&] {
    auto r = db().exec(sql, {PgParam::text(dump(rows))});
    if (!r.ok) return restError(r, caller);
    return representation ? HttpReply{201, r.text(0, 0)} : HttpReply{201, {}};
  });
}

// Changes the filtered rows to the values in the body. Keys of the body become the columns to set,
// so they are checked against the table before they enter the SQL.
HttpReply Gateway::update(const Request& req, const Caller& caller, const TableInfo& t) {
  auto body = parseBody(req.body);
  if (!body || !body->is_object()) return pgrstError(400, "PGRST102", QStringLiteral("Empty or invalid json"));
  const bool representation = preferTokens(req).contains(QStringLiteral("return=representation"));
  QByteArrayList cols;
  for (auto it = body->begin(); it != body->end(); ++it) {
    const QString k = QString::fromStdString(it.key());
    if (!t.columns.contains(k))
      return pgrstError(400, "PGRST204",
                        QStringLiteral("Could not find the '%1' column of '%2' in the schema cache").arg(k, t.name));
    cols << quoteIdent(k);
  }
  // The body is the first parameter, which the $1 in the statement below relies on.
  Where w = buildWhere(req.query, t.columns, t.name, {PgParam::text(dump(*body))});
  if (w.error) return *w.error;
  // An empty object changes nothing and needs no query, but a wrong filter has already been
  // refused by then.
  if (cols.isEmpty()) return representation ? HttpReply{200, "[]"} : HttpReply{204, {}};
  const QByteArray tableName = "public." + quoteIdent(t.name);
  // For a body with keys a and b this reads SET ("a", "b") = (SELECT "a", "b" FROM …), the record
  // being filled from the JSON with the table's types. A JSON null sets the column to null;
  // columns not sent are untouched.
  QByteArray sql = "UPDATE " + tableName + " SET (" + cols.join(", ") + ") = (SELECT " + cols.join(", ") +
                   " FROM json_populate_record(NULL::" + tableName + ", $1::json))" + w.sql;
  if (representation)
    sql = "WITH kx_w AS (" + sql + " RETURNING *) SELECT coalesce(json_agg(kx_w), '[]'::json)::text FROM kx_w";
  return asCaller(caller, [&] {
    auto r = db().exec(sql, w.params);
    if (!r.ok) return restError(r, caller);
    // No match is still a success: the client sees it only as an empty array, and only if it asked
    // for the rows.
    return representation ? HttpReply{200, r.text(0, 0)} : HttpReply{204, {}};
  });
}

// Deletes the filtered rows and returns them whole if asked to; RETURNING makes that possible in
// one statement, while they can still be read. Deleting nothing is a success as well.
HttpReply Gateway::remove(const Request& req, const Caller& caller, const TableInfo& t) {
  const bool representation = preferTokens(req).contains(QStringLiteral("return=representation"));
  Where w = buildWhere(req.query, t.columns, t.name, {});
  if (w.error) return *w.error;
  QByteArray sql = "DELETE FROM public." + quoteIdent(t.name) + w.sql;
  if (representation)
    sql = "WITH kx_w AS (" + sql + " RETURNING *) SELECT coalesce(json_agg(kx_w), '[]'::json)::text FROM kx_w";
  return asCaller(caller, [&] {
    auto r = db().exec(sql, w.params);
    if (!r.ok) return restError(r, caller);
    return representation ? HttpReply{200, r.text(0, 0)} : HttpReply{204, {}};
  });
}

// Calls a stored function with named arguments. The name must be on the list, then the overload
// fitting the given names is chosen from the catalogue, and its declared types are used as casts.
HttpReply Gateway::handleRpc(const Request& req, const Caller& caller, const QString& name) {
  Json args = Json::object();
  if (req.method == QHttpServerRequest::Method::Get) {
    // Values from a query string are text and get their type by the cast in the call. If a name
    // appears twice, the last value stays.
    for (const auto& item : req.query.queryItems(QUrl::FullyDecoded))
      args[item.first.toStdString()] = item.second.toStdString();
  } else if (req.method == QHttpServerRequest::Method::Post) {
    auto body = parseBody(req.body);
    if (!body || !body->is_object()) return pgrstError(400, "PGRST102", QStringLiteral("Empty or invalid json"));
    args = *body;
  } else {
    return pgrstError(405, "PGRST117", QStringLiteral("Unsupported HTTP method"));
  }
  // Only the application's procedures are callable; helpers, trigger
  // functions and extensions in the schema are not (and are not revealed).
  if (!exposedProcedures().contains(name)) {
    QStringList sorted;
    for (auto it = args.begin(); it != args.end(); ++it) sorted << QString::fromStdString(it.key());
    sorted.sort();
    return pgrstError(404, "PGRST202",
                      QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                          .arg(name, sorted.join(QStringLiteral(", "))));
  }
  // The overloads of the function with their named input arguments.
  auto r = db().exec(
      "SELECT p.oid::text, p.pronargs - p.pronargdefaults, p.prorettype = 'void'::regtype, p.proretset, "
      "coalesce(a.name, ''), coalesce(format_type(a.t, NULL), ''), coalesce(a.i, 0) "
      "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
      "LEFT JOIN LATERAL unnest(p.proargtypes::oid[], (coalesce(p.proargnames, '{}'::text[]))[1:p.pronargs]) "
      "WITH ORDINALITY AS a(t, name, i) ON true "
      "WHERE n.nspname = 'public' AND p.proname = $1 AND p.prokind = 'f' ORDER BY p.oid, a.i",
      {PgParam::text(name)});
  if (!r.ok) return restError(r, caller);
  // One row of the query above describes one argument, so an overload is put together from several
  // rows. required counts the arguments without a default; PostgreSQL puts those first, so they
  // are the first names in the list.
  struct Overload {
    int required = 0;
    bool isVoid = false, isSet = false;
    QStringList names, types;
  };
  QMap<QString, Overload> overloads;
  for (size_t i = 0; i < r.rows.size(); ++i) {
    Overload& o = overloads[QString::fromUtf8(r.text(i, 0))];
    o.required = r.text(i, 1).toInt();
    o.isVoid = r.text(i, 2) == "t";
    o.isSet = r.text(i, 3) == "t";
    // A function without arguments still yields one row through the left join, with position 0,
    // which must not be taken for an argument.
    if (r.text(i, 6).toInt() > 0) {
      o.names << QString::fromUtf8(r.text(i, 4));
      o.types << QString::fromUtf8(r.text(i, 5));
    }
  }
  QStringList given;
  for (auto it = args.begin(); it != args.end(); ++it) given << QString::fromStdString(it.key());
  const Overload* chosen = nullptr;
  for (const auto& o : overloads) {
    // Each given name must exist and each required one must be given. For f(a, b default 1), {a}
    // and {a, b} fit, {b} lacks a, and {a, c} has a name too many. The first overload that fits is
    // taken.
    bool fits = std::all_of(given.begin(), given.end(), [&](const QString& g) { return o.names.contains(g); });
    for (int i = 0; fits && i < o.required; ++i) fits = given.contains(o.names.value(i));
    if (fits) {
      chosen = &o;
      break;
    }
  }
  if (!chosen) {
    QStringList sorted = given;
    sorted.sort();
    return pgrstError(404, "PGRST202",
                      QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                          .arg(name, sorted.join(QStringLiteral(", "))),
                      QStringLiteral("Searched for the function public.%1 with parameters %2")
                          .arg(name, sorted.join(QStringLiteral(", "))));
  }
  std::vector<PgParam> params;
  QByteArrayList named;
  // Follows the declared order and leaves out what was not given, so the database fills in its
  // default. A given argument a of type text becomes "a" => $1::text.
  for (qsizetype i = 0; i < chosen->names.size(); ++i) {
    const std::string key = chosen->names[i].toStdString();
    if (!args.contains(key)) continue;
    params.push_back(jsonParam(args[key]));
    // The type name comes from the catalogue, never from the request.
    named << quoteIdent(chosen->names[i]) + " => $" + QByteArray::number(qsizetype(params.size())) +
                 "::" + chosen->types[i].toUtf8();
  }
  const QByteArray call = "public." + quoteIdent(name) + "(" + named.join(", ") + ")";
  QByteArray sql;
  // A set becomes a JSON array. A void function has no value to convert, so the call is wrapped in
  // a test whose result is ignored; all others are converted as a single value.
  if (chosen->isSet) sql = "SELECT coalesce(json_agg(kx_r), '[]'::json)::text FROM " + call + " kx_r";
  else if (chosen->isVoid) sql = "SELECT " + call + " IS NULL";
  else sql = "SELECT to_json(" + call + ")::text";
  const bool isVoid = chosen->isVoid && !chosen->isSet;
  return asCaller(caller, [&] {
    auto res = db().exec(sql, params);
    if (!res.ok) return restError(res, caller);
    if (isVoid) return HttpReply{204, {}};
    // to_json of a null result is SQL NULL and not JSON, so the word null is written here to keep
    // the body valid.
    return HttpReply{200, res.isNull(0, 0) ? QByteArray("null") : res.text(0, 0)};
  });
}

// ---- /storage/v1 ------------------------------------------------------------

HttpReply Gateway::handleStorage(const Request& req, const QString& sub) {
  using M = QHttpServerRequest::Method;
  HttpReply refusal;
  auto caller = callerOf(req, AuthStyle::Storage, &refusal);
  if (!caller) return refusal;
  if (!sub.startsWith(QLatin1String("object/"))) return storageError(404, "not_found", QStringLiteral("Not found"));
  QString rest = sub.mid(7);
  // Both address forms lead to the same place. From object/authenticated/photos/a/b.jpg the bucket
  // is photos and the name a/b.jpg, as only the first slash separates the two.
  if (rest.startsWith(QLatin1String("authenticated/"))) rest = rest.mid(14);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  const QString bucket = slash < 0 ? rest : rest.left(slash);
  const QString name = slash < 0 ? QString() : rest.mid(slash + 1);
  if (bucket.isEmpty()) return storageError(400, "invalid_bucket", QStringLiteral("Bucket name is required"));
  // Two dots are refused anywhere in the name, so a..b is turned away too.
  if (name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('/')))
    return storageError(400, "invalid_key", QStringLiteral("Invalid key: ") + name);

  // Translates database failures into storage errors with fixed texts; only a state not listed
  // here passes the database's own message on.
  auto storageFailure = [&](const PgResult& r) {
    if (r.sqlState == "42501")
      return storageError(403, "Unauthorized", QStringLiteral("new row violates row-level security policy"));
    if (r.sqlState == "23505") return storageError(409, "Duplicate", QStringLiteral("The resource already exists"));
    if (r.sqlState == "23503") return storageError(404, "not_found", QStringLiteral("Bucket not found"));
    // The object rules' refusals of what is stored: no JPEG, or too large.
    if (r.sqlState == "22023")
      return storageError(415, "invalid_mime_type", QStringLiteral("A player photo is a JPEG image"));
    if (r.sqlState == "54000")
      return storageError(413, "Payload too large", QStringLiteral("The object exceeded the maximum allowed size"));
    return storageError(500, "internal", r.message);
  };

  // Runs under the caller's own role and claims, so the database's rules on the object table
  // decide what may be read, written or deleted.
  return asCaller(*caller, [&]() -> HttpReply {
    // An unknown bucket is reported as such before the object is touched. A bucket the caller may
    // not see gives no row either and looks the same.
    auto b = db().exec("SELECT 1 FROM storage.buckets WHERE id = $1", {PgParam::text(bucket)});
    if (!b.ok) return storageFailure(b);
    if (b.rows.empty()) return storageError(404, "not_found", QStringLiteral("Bucket not found"));
    const QString key = bucket + QLatin1Char('/') + name;
    if (req.method == M::Post || req.method == M::Put) {
      if (name.isEmpty()) return storageError(400, "invalid_key", QStringLiteral("Object name is required"));
      // PUT replaces an existing object, POST does so only with the x-upsert header. Otherwise the
      // unique key is violated and storageFailure answers 409.
      const bool upsert = req.method == M::Put || header(req, "x-upsert").toLower() == "true";
      QByteArray type = header(req, "content-type");
      if (type.isEmpty()) type = "application/octet-stream";
      QByteArray sql =
          "INSERT INTO storage.objects (bucket_id, name, owner, content, content_type) "
          "VALUES ($1, $2, auth.uid(), $3, $4)";
      if (upsert)
        sql +=
            " ON CONFLICT (bucket_id, name) DO UPDATE SET content = EXCLUDED.content, "
            "content_type = EXCLUDED.content_type, owner = EXCLUDED.owner, updated_at = now()";
      auto r =
          db().exec(sql, {PgParam::text(bucket), PgParam::text(name), PgParam::bytes(req.body), PgParam::text(type)});
      if (!r.ok) return storageFailure(r);
      return json(200, Json{{"Key", key.toStdString()}, {"Id", key.toStdString()}});
    }
    if (req.method == M::Get) {
      auto r = db().exec("SELECT content, content_type FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                         {PgParam::text(bucket), PgParam::text(name)});
      if (!r.ok) return storageFailure(r);
      if (r.rows.empty()) return storageError(404, "not_found", QStringLiteral("Object not found"));
      // Binary columns arrive as text, \x followed by two hex digits per byte; the prefix is cut
      // off before decoding.
      QByteArray hex = r.text(0, 0);
      HttpReply reply{200, QByteArray::fromHex(hex.startsWith("\\x") ? hex.mid(2) : hex)};
      // Only pictures are shown inline, and only as what they say they are;
      // everything else (text/html included) is handed over as a download.
      static const QList<QByteArray> inlineTypes = {"image/jpeg", "image/png", "image/gif", "image/webp"};
      // Parameters and case are dropped before the comparison, so "image/PNG; x=1" counts as
      // image/png.
      const QByteArray stored = r.text(0, 1).split(';').value(0).trimmed().toLower();
      if (inlineTypes.contains(stored)) {
        reply.contentType = stored;
      } else {
        reply.contentType = "application/octet-stream";
        // The folder part of the name is cut away. Characters outside printable ASCII, quotes and
        // backslashes then become underscores, because they would end or garble the quoted file
        // name in the header.
        const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        QByteArray ascii;
        for (const QChar ch : file)
          ascii += (ch.unicode() >= 0x20 && ch.unicode() < 0x7f && ch != QLatin1Char('"') && ch != QLatin1Char('\\'))
                       ? char(ch.unicode())
                       : '_';
        reply.headers << qMakePair(QByteArray("Content-Disposition"), "attachment; filename=\"" + ascii + '"');
      }
      // Tells browsers to keep to the declared type and not to guess another from the content.
      reply.headers << qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff"));
      return reply;
    }
    if (req.method == M::Delete) {
      QStringList names;
      // Without a name in the path the body lists what to delete. Despite the key "prefixes" the
      // entries are compared as whole names, and entries that are no strings are skipped.
      if (name.isEmpty()) {
        auto body = parseBody(req.body);
        if (!body || !body->is_object() || !(*body)["prefixes"].is_array())
          return storageError(400, "invalid_request", QStringLiteral("prefixes is required"));
        for (const auto& p : (*body)["prefixes"])
          if (p.is_string()) names << QString::fromStdString(p.get<std::string>());
      } else {
        names << name;
      }
      auto r = db().exec(
          "WITH d AS (DELETE FROM storage.objects WHERE bucket_id = $1 AND name = ANY ($2::text[]) "
          "RETURNING bucket_id, name) SELECT coalesce(json_agg(d), '[]'::json)::text FROM d",
          {PgParam::text(bucket), PgParam::text(arrayLiteral(names))});
      if (!r.ok) return storageFailure(r);
      // One named object that was not there is a 404. For a list the reply simply holds those that
      // were deleted, perhaps none.
      if (!name.isEmpty() && r.text(0, 0) == "[]")
        return storageError(404, "not_found", QStringLiteral("Object not found"));
      return HttpReply{200, r.text(0, 0)};
    }
    return storageError(405, "method_not_allowed", QStringLiteral("Method not allowed"));
  });
}

// ---- /functions/v1 ----------------------------------------------------------

HttpReply Gateway::handleFunction(const Request& req, const QString& name) {
  // The token is checked before the name, so a broken one is refused even for the password reset.
  // A request without a token passes as anonymous.
  HttpReply refusal;
  auto caller = callerOf(req, AuthStyle::Rest, &refusal);
  if (!caller) return refusal;
  if (name == QLatin1String("send-password-reset") && req.method == QHttpServerRequest::Method::Post) {
    auto body = parseBody(req.body);
    if (!body || !body->is_object() || !(*body)["email"].is_string() ||
        QString::fromStdString((*body)["email"].get<std::string>()).trimmed().isEmpty())
      return json(400, Json{{"error", "email is required"}});
    const QString email = QString::fromStdString((*body)["email"].get<std::string>());
    // Nothing is mailed from here: the request is recorded for whoever reads it.
    return asCaller(serviceCaller(), [&] {
      auto r = db().exec("SELECT auth.kx_record_password_reset($1, 'send-password-reset')", {PgParam::text(email)});
      return r.ok ? json(200, Json{{"ok", true}}) : json(500, Json{{"error", r.message.toStdString()}});
    });
  }
  if (name == QLatin1String("notify-challenge") && req.method == QHttpServerRequest::Method::Post) {
    // Of the row-change body only the challenge id counts; the stored row and
    // the caller's own player decide the rest.
    auto body = parseBody(req.body);
    // Points into body, which must therefore stay alive as long as record is used. Null covers a
    // broken body as well as a missing record.
    const Json* record = body && body->is_object() && body->contains("record") ? &(*body)["record"] : nullptr;
    if (!record || !record->is_object() || !record->contains("id") || !(*record)["id"].is_string())
      return json(400, Json{{"error", "record.id is required"}});
    const QString id = QString::fromStdString((*record)["id"].get<std::string>());
    // Uses the caller's identity and not the service's, since the procedure judges by who is
    // asking; its failures are answered as 403.
    return asCaller(*caller, [&] {
      auto r = db().exec("SELECT public.kx_notify_challenge($1)", {PgParam::text(id)});
      if (!r.ok) return json(403, Json{{"error", r.message.toStdString()}});
      // The returned text is sent as one JSON string, in quotes, whatever it contains.
      return json(200, Json(r.text(0, 0).toStdString()));
    });
  }
  return json(404, Json{{"code", "NOT_FOUND"}, {"message", "Requested function was not found"}});
}

}  // namespace kxgw
