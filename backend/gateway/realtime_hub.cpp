/*
 * Passes database change notices on to websocket clients, each seeing only what its claims and
 * membership allow. start() opens the listening connection and onNotices() drains it; every change
 * notice goes to deliver(), which matches it against the clients' subscriptions and asks
 * mayReceive() before sending. From the other side, accept() registers a socket and onMessage()
 * changes that client's claims and channels, which deliver() reads later. members_ caches lookups
 * across notices, so notices that can change a membership clear it before anything else is
 * delivered.
 */
#include "realtime_hub.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QUrlQuery>
#include <QWebSocket>
#include <libpq-fe.h>

#include "json_scan.h"
#include "jwt.h"

namespace kxgw {

namespace {
constexpr qint64 kMaxMessageBytes = 1024 * 1024;

}  // namespace

RealtimeHub::RealtimeHub(QByteArray conninfo, QByteArray publishableKey, int maxJsonDepth, Verifier verifier,
                         MemberLookup lookup, QObject* parent)
    : QObject(parent),
      conninfo_(std::move(conninfo)),
      publishableKey_(std::move(publishableKey)),
      verify_(std::move(verifier)),
      lookup_(std::move(lookup)),
      maxJsonDepth_(maxJsonDepth) {
  reconnect_.setInterval(1000);
  // Runs only after onNotices() has found the connection gone; a first start() that fails is
  // reported to its caller and not retried here. Each tick is a whole new start(), so a failed
  // attempt leaves the timer running.
  connect(&reconnect_, &QTimer::timeout, this, [this] {
    QString err;
    if (start(&err)) reconnect_.stop();
  });
}

RealtimeHub::~RealtimeHub() {
  for (auto& c : clients_) {
    // The connections to this hub are cut first, so that a socket closing later cannot call the
    // lambdas that use clients_.
    c->socket->disconnect(this);
    c->socket->deleteLater();
  }
}

bool RealtimeHub::start(QString* error) {
  // The notifier watches the descriptor of the old connection, which open() closes, so it has to
  // go before open() runs.
  delete notifier_;
  notifier_ = nullptr;
  if (!listen_.open(conninfo_, error)) return false;
  auto r = listen_.exec("LISTEN kx_changes");
  if (!r.ok) {
    if (error) *error = r.message;
    return false;
  }
  // Built anew on each start because a new connection has its own socket.
  notifier_ = new QSocketNotifier(PQsocket(listen_.raw()), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &RealtimeHub::onNotices);
  return true;
}

void RealtimeHub::onNotices() {
  PGconn* conn = listen_.raw();
  // PQconsumeInput must run on every activation: it takes the bytes off the socket, without which
  // the notifier would keep firing, and PQnotifies below only looks at what has already been read.
  if (!PQconsumeInput(conn) || PQstatus(conn) != CONNECTION_OK) {
    // The server went away: listen again once it is back.
    notifier_->setEnabled(false);
    reconnect_.start();
    return;
  }
  // One activation can bring several notices, so the queue is emptied here; a notice left in it
  // would wait until the socket is readable again.
  while (PGnotify* n = PQnotifies(conn)) {
    Json notice;
    try {
      notice = Json::parse(n->extra);
    } catch (const std::exception&) {
      // A payload that is not JSON costs only that notice. It is freed on this path too, as the
      // continue skips the call below.
      PQfreemem(n);
      continue;
    }
    PQfreemem(n);
    // Sessions ended or accounts deleted: everybody is looked up again.
    if (notice.value("kind", "") == "auth") {
      members_.clear();
      continue;
    }
    // A changed account row may mean another organisation or role. The cache is emptied before
    // deliver(), so this very notice is already judged by fresh lookups.
    if (notice.value("table", "") == "users") members_.clear();
    deliver(notice);
  }
}

// Decides for the whole client, not for a channel: first by role and token expiry, then by the
// cached membership, last by the notice's organisation and rule. Changes to claims take effect
// with the next notice, since nothing of the decision is kept but the member lookup.
bool RealtimeHub::mayReceive(Client* c, const Json& notice) {
  const std::string role = c->claims.value("role", "");
  if (role == "service_role") return true;
  if (role != "authenticated") return false;  // anon reads no synced table
  // Checked for each notice, so a socket that stays open stops receiving once its token runs out.
  // With exp 1000 the last second that passes is 999.
  if (c->claims.contains("exp") && c->claims["exp"].is_number() &&
      c->claims["exp"].get<double>() <= double(QDateTime::currentSecsSinceEpoch()))
    return false;
  const QString uid = QString::fromStdString(c->claims.value("sub", ""));
  const QString session = QString::fromStdString(c->claims.value("session_id", ""));
  const QString key = uid + QLatin1Char('/') + session;
  // A lookup that finds nobody is stored as well, so an ended session does not cause a new lookup
  // for each notice.
  if (!members_.contains(key)) members_.insert(key, lookup_(uid, session));
  const auto& member = members_.value(key);
  if (!member) return false;
  const Json& org = notice["organization_id"];
  // Accounts get changes to their own row even without an organisation, which is why this stands
  // before the organisation test.
  if (notice.value("table", "") == "users" && notice["record"].is_object() &&
      notice["record"].value("supabase_user_id", Json()) == Json(uid.toStdString()))
    return true;
  if (!member || member->organizationId.isEmpty() || !org.is_string()) return false;
  if (QString::fromStdString(org.get<std::string>()) != member->organizationId) return false;
  if (notice.value("rule", "") == "admin") return member->role == 1 || member->role == 3;
  return true;
}

void RealtimeHub::deliver(const Json& notice) {
  const QString schema = QString::fromStdString(notice.value("schema", ""));
  const QString table = QString::fromStdString(notice.value("table", ""));
  const QString type = QString::fromStdString(notice.value("type", ""));
  for (auto& c : clients_) {
    // The permission is worked out at most once per client and notice, and only after a
    // subscription has matched, so clients with no interest in the table cost no lookup.
    bool checked = false, allowed = false;
    for (auto it = c->channels.begin(); it != c->channels.end(); ++it) {
      Json ids = Json::array();
      for (const auto& s : it.value()) {
        if (s.event != QLatin1String("*") && s.event.compare(type, Qt::CaseInsensitive) != 0) continue;
        if (s.schema != QLatin1String("*") && s.schema != schema) continue;
        if (!s.table.isEmpty() && s.table != QLatin1String("*") && s.table != table) continue;
        // An empty record, or one that is not an object, makes the filter look at old_record
        // instead. Values are compared as text: the number 5 becomes "5" and matches a filter
        // value of "5", while null and a missing column both become the empty string.
        if (!s.filterColumn.isEmpty()) {
          const Json& rec =
              notice["record"].is_object() && !notice["record"].empty() ? notice["record"] : notice["old_record"];
          const Json v = rec.is_object() ? rec.value(s.filterColumn.toStdString(), Json()) : Json();
          const std::string text = v.is_string() ? v.get<std::string>() : (v.is_null() ? std::string() : v.dump());
          if (QString::fromStdString(text) != s.filterValue) continue;
        }
        // Matching subscriptions of one channel are gathered, so the channel gets a single message
        // listing all their ids.
        ids.push_back(s.id);
      }
      if (ids.empty()) continue;
      if (!checked) {
        allowed = mayReceive(c.get(), notice);
        checked = true;
      }
      // The answer holds for the client as a whole, so its other channels need no look.
      if (!allowed) break;
      Json data = {{"schema", notice["schema"]},
                   {"table", notice["table"]},
                   {"commit_timestamp", notice["commit_timestamp"]},
                   {"type", notice["type"]},
                   {"eventType", notice["type"]},
                   {"columns", Json::array()},
                   {"record", notice["record"]},
                   {"old_record", notice["old_record"]},
                   {"errors", nullptr}};
      send(c->socket, it.key(), QStringLiteral("postgres_changes"), Json{{"ids", ids}, {"data", data}}, nullptr);
    }
  }
}

void RealtimeHub::accept(std::unique_ptr<QWebSocket> owned) {
  // From here the hub is the Qt parent of the socket; Client holds only a plain pointer to it.
  QWebSocket* socket = owned.release();
  socket->setParent(this);
  const QUrl url = socket->requestUrl();
  const QByteArray key = QUrlQuery(url).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8();
  // A refused socket never enters clients_, and none of its messages are connected to onMessage().
  if (url.path() != QLatin1String("/realtime/v1/websocket") || !constantTimeEquals(key, publishableKey_)) {
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Invalid API key"));
    socket->deleteLater();
    return;
  }
  // Messages are small: a subscription, a heartbeat, a token.
  socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
  socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
  auto client = std::make_unique<Client>();
  client->socket = socket;
  client->claims = Json{{"role", "anon"}};
  // The lambdas may keep this pointer: clients_ holds unique_ptrs, so growing or erasing in the
  // vector moves the pointers and not the Client itself.
  Client* c = client.get();
  clients_.push_back(std::move(client));
  connect(socket, &QWebSocket::textMessageReceived, this, [this, c](const QString& text) { onMessage(c, text); });
  connect(socket, &QWebSocket::disconnected, this, [this, c] {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
      if (it->get() == c) {
        // The socket is still emitting its signal here, so it is deleted later from the event loop
        // and not at once.
        c->socket->deleteLater();
        clients_.erase(it);
        break;
      }
    }
  });
}

void RealtimeHub::send(QWebSocket* s, const QString& topic, const QString& event, const Json& payload,
                       const Json& ref) {
  Json m = {{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload}, {"ref", ref}};
  s->sendTextMessage(QString::fromStdString(m.dump()));
}

void RealtimeHub::reply(QWebSocket* s, const QString& topic, const Json& ref, const QString& status,
                        const Json& response) {
  send(s, topic, QStringLiteral("phx_reply"), Json{{"status", status.toStdString()}, {"response", response}}, ref);
}

void RealtimeHub::onMessage(Client* c, const QString& text) {
  Json m;
  const QByteArray bytes = text.toUtf8();
  // The depth is scanned before parsing, so deeply nested input never reaches the parser.
  if (scanJson(bytes, maxJsonDepth_) == JsonScan::TooDeep) return;
  try {
    m = Json::parse(bytes.toStdString());
  } catch (const std::exception&) {
    return;
  }
  if (!m.is_object()) return;
  const QString topic = QString::fromStdString(m.value("topic", ""));
  const QString event = QString::fromStdString(m.value("event", ""));
  const Json ref = m.contains("ref") ? m["ref"] : Json();
  const Json payload = m.contains("payload") && m["payload"].is_object() ? m["payload"] : Json::object();

  // True also when no token came along: the claims then stay as they are. False means a token was
  // given and rejected.
  auto takeToken = [&](const Json& p) -> bool {
    if (!p.contains("access_token") || !p["access_token"].is_string()) return true;
    auto claims = verify_(QByteArray::fromStdString(p["access_token"].get<std::string>()));
    if (!claims) {
      // A bad token takes the earlier identity away, it does not keep it.
      c->claims = Json{{"role", "anon"}};
      return false;
    }
    c->claims = *claims;
    return true;
  };

  if (event == QLatin1String("heartbeat")) {
    reply(c->socket, topic, ref, QStringLiteral("ok"), Json::object());
  } else if (event == QLatin1String("phx_join")) {
    if (!takeToken(payload)) {
      reply(c->socket, topic, ref, QStringLiteral("error"), Json{{"reason", "Invalid JWT"}});
      return;
    }
    std::vector<Subscription> subs;
    Json answered = Json::array();
    const Json config = payload.value("config", Json::object());
    const Json changes = config.is_object() ? config.value("postgres_changes", Json::array()) : Json::array();
    for (const auto& ch : changes) {
      if (!ch.is_object()) continue;
      Subscription s;
      // The counter is shared by all clients and channels. The client learns the id from the join
      // reply and finds it again in the "ids" of each change.
      s.id = nextSubscriptionId_++;
      s.event = QString::fromStdString(ch.value("event", "*"));
      s.schema = QString::fromStdString(ch.value("schema", "public"));
      s.table = QString::fromStdString(ch.value("table", "*"));
      const QString filter = QString::fromStdString(ch.value("filter", ""));
      const int eq = filter.indexOf(QLatin1String("=eq."));
      // "org=eq.7" gives the column "org" and the value "7"; the position must be above zero so
      // that the column is not empty.
      if (eq > 0) {
        s.filterColumn = filter.left(eq);
        s.filterValue = filter.mid(eq + 4);
      }
      Json a = ch;
      a["id"] = s.id;
      answered.push_back(a);
      subs.push_back(s);
    }
    // Joining a topic again replaces its earlier subscriptions; they do not add up.
    c->channels.insert(topic, std::move(subs));
    reply(c->socket, topic, ref, QStringLiteral("ok"), Json{{"postgres_changes", answered}});
    if (!answered.empty()) {
      // The channel is the topic after its first colon: "realtime:room" gives "room". Without a
      // colon indexOf() is -1, so mid(0) gives the whole topic.
      send(c->socket, topic, QStringLiteral("system"),
           Json{{"channel", topic.mid(topic.indexOf(QLatin1Char(':')) + 1).toStdString()},
                {"extension", "postgres_changes"},
                {"message", "Subscribed to PostgreSQL"},
                {"status", "ok"}},
           nullptr);
    }
  } else if (event == QLatin1String("access_token")) {
    // A token that is accepted gets no answer; only a rejected one is reported.
    if (!takeToken(payload))
      send(c->socket, topic, QStringLiteral("system"), Json{{"message", "Invalid JWT"}, {"status", "error"}}, nullptr);
  } else if (event == QLatin1String("phx_leave")) {
    c->channels.remove(topic);
    reply(c->socket, topic, ref, QStringLiteral("ok"), Json::object());
    send(c->socket, topic, QStringLiteral("phx_close"), Json::object(), ref);
  } else if (!topic.isEmpty()) {
    reply(c->socket, topic, ref, QStringLiteral("error"), Json{{"reason", "unsupported event"}});
  }
}

}  // namespace kxgw
