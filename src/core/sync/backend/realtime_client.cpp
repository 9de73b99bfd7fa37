/*
 * Keeps the named channels on one websocket and turns the server's messages back into handler
 * calls. A channel only records its bindings and whether it is wanted; the client opens the socket
 * when a channel has to join, joins the wanted ones once it is connected, and joins them afresh
 * after a lost connection. A join reply is matched by the reference send() gave the join, a row
 * change by the ids the server answered for the bindings. Bindings therefore have to be added
 * before the join that carries them.
 */
#include "core/sync/backend/realtime_client.h"

#include <QUrlQuery>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/backend_client.h"

namespace kx::backend {

RealtimeChannel& RealtimeChannel::onPostgresChanges(const QString& event, const QString& schema, const QString& table,
                                                    ChangeHandler handler, const QString& filter) {
  // The id stays -1 until a join reply supplies one, so a binding added to a channel already
  // joined takes part only from its next join on.
  bindings_.push_back(Binding{event, schema, table, filter, std::move(handler), -1});
  return *this;
}

void RealtimeChannel::subscribe(StatusHandler status) {
  status_ = std::move(status);
  // Has to be set before the socket connects: the connected handler joins only wanted channels.
  wanted_ = true;
  client_->join(this);
}

void RealtimeChannel::unsubscribe() {
  wanted_ = false;
  client_->leave(this);
  // leave() has already closed the state without telling anyone; this call is what reaches the
  // status handler.
  setState(State::Closed);
}

void RealtimeChannel::setState(State s, const QString& reason) {
  state_ = s;
  if (status_) status_(s, reason);
}

RealtimeClient::RealtimeClient(BackendClient* client) : client_(client) {
  heartbeat_.setInterval(25000);
  connect(&heartbeat_, &QTimer::timeout, this,
          [this] { send(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object()); });
  reconnect_.setSingleShot(true);
  connect(&reconnect_, &QTimer::timeout, this, &RealtimeClient::ensureConnected);
  connect(&socket_, &QWebSocket::connected, this, [this] {
    // A new connection knows nothing of earlier joins, so each wanted channel joins again, and the
    // reconnect delay starts over.
    reconnectDelayMs_ = 1000;
    heartbeat_.start();
    for (auto& c : channels_)
      if (c->wanted_) join(c.get());
  });
  connect(&socket_, &QWebSocket::disconnected, this, [this] {
    heartbeat_.stop();
    bool any = false;
    for (auto& c : channels_) {
      // Channels already closed stay closed and hear no error.
      if (c->state_ != RealtimeChannel::State::Closed)
        c->setState(RealtimeChannel::State::Errored, QStringLiteral("connection lost"));
      any = any || c->wanted_;
    }
    if (any) {
      reconnect_.start(reconnectDelayMs_);
      // The waits grow as 1, 2, 4, 8 and 16 s and then stay at 30 s, since the next doubling,
      // 32000, is capped.
      reconnectDelayMs_ = std::min(reconnectDelayMs_ * 2, 30000);
    }
  });
  connect(&socket_, &QWebSocket::textMessageReceived, this, &RealtimeClient::onText);
  connect(&client_->auth(), &AuthClient::authStateChanged, this, [this](AuthEvent e) {
    if (e == AuthEvent::TokenRefreshed || e == AuthEvent::SignedIn) pushToken();
  });
}

RealtimeClient::~RealtimeClient() {
  // Cut off first, so that abort() cannot run the disconnected handler, which would call status
  // handlers and start the reconnect timer during destruction.
  socket_.disconnect(this);
  socket_.abort();
}

RealtimeChannel* RealtimeClient::channel(const QString& name) {
  const QString topic = QStringLiteral("realtime:") + name;
  for (auto& c : channels_)
    if (c->topic_ == topic) return c.get();
  channels_.push_back(std::unique_ptr<RealtimeChannel>(new RealtimeChannel(this, topic)));
  return channels_.back().get();
}

// The erase destroys the channel, so the caller's pointer is dead afterwards. Unlike
// unsubscribe(), this does not call the status handler.
void RealtimeClient::removeChannel(RealtimeChannel* channel) {
  for (auto it = channels_.begin(); it != channels_.end(); ++it) {
    if (it->get() != channel) continue;
    channel->wanted_ = false;
    leave(channel);
    channels_.erase(it);
    break;
  }
  bool any = false;
  for (auto& c : channels_) any = any || c->wanted_;
  // The close leads to the disconnected handler, which finds no wanted channel and so leaves the
  // reconnect timer stopped.
  if (!any) {
    reconnect_.stop();
    socket_.close();
  }
}

void RealtimeClient::ensureConnected() {
  // Several channels may ask while one connection is still being made; only the first request
  // opens the socket.
  if (socket_.state() != QAbstractSocket::UnconnectedState) return;
  QUrl url = client_->config().url;
  url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
  // Trailing slashes go first, so a base path of "/base/" gives "/base/realtime/v1/websocket"
  // without a double slash.
  QString base = url.path();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + QStringLiteral("/realtime/v1/websocket"));
  url.setQuery(QStringLiteral("apikey=") +
               QString::fromLatin1(QUrl::toPercentEncoding(client_->config().publishableKey)) +
               QStringLiteral("&vsn=1.0.0"));
  socket_.open(url);
}

QString RealtimeClient::send(const QString& topic, const QString& event, const Json& payload) {
  const QString ref = QString::number(++ref_);
  // Nothing is queued: without a connection the message is dropped, though its number is used up.
  if (!isConnected()) return ref;
  Json m = {
      {"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", payload}, {"ref", ref.toStdString()}};
  socket_.sendTextMessage(QString::fromStdString(m.dump()));
  return ref;
}

void RealtimeClient::join(RealtimeChannel* c) {
  if (!isConnected()) {
    // The join itself is put off: the connected handler calls join() again if the channel is still
    // wanted by then.
    c->setState(RealtimeChannel::State::Joining);
    ensureConnected();
    return;
  }
  Json changes = Json::array();
  // The order matters, as the reply gives the server's ids by position in this list.
  for (const auto& b : c->bindings_) {
    Json ch = {{"event", b.event.toStdString()}, {"schema", b.schema.toStdString()}, {"table", b.table.toStdString()}};
    if (!b.filter.isEmpty()) ch["filter"] = b.filter.toStdString();
    changes.push_back(ch);
  }
  Json payload = {{"config",
                   {{"broadcast", {{"ack", false}, {"self", false}}},
                    {"presence", {{"key", ""}}},
                    {"postgres_changes", changes},
                    {"private", false}}},
                  {"access_token", client_->bearerToken().toStdString()}};
  c->state_ = RealtimeChannel::State::Joining;
  // A rejoin overwrites the reference, so a late reply to an earlier join no longer matches and is
  // ignored.
  c->joinRef_ = send(c->topic_, QStringLiteral("phx_join"), payload);
}

void RealtimeClient::leave(RealtimeChannel* c) {
  if (isConnected() && c->state_ != RealtimeChannel::State::Closed)
    send(c->topic_, QStringLiteral("phx_leave"), Json::object());
  c->state_ = RealtimeChannel::State::Closed;
}

// Only joined channels are told; one that joins later reads the current token in join().
void RealtimeClient::pushToken() {
  for (auto& c : channels_)
    if (c->state_ == RealtimeChannel::State::Joined)
      send(c->topic_, QStringLiteral("access_token"), Json{{"access_token", client_->bearerToken().toStdString()}});
}

void RealtimeClient::onText(const QString& text) {
  Json m;
  try {
    m = Json::parse(text.toStdString());
  } catch (const std::exception&) {
    return;
  }
  if (!m.is_object()) return;
  const QString topic = QString::fromStdString(m.value("topic", ""));
  const QString event = QString::fromStdString(m.value("event", ""));
  const Json payload = m.contains("payload") ? m["payload"] : Json::object();
  RealtimeChannel* c = nullptr;
  for (auto& ch : channels_)
    if (ch->topic_ == topic) c = ch.get();
  // Messages for no known channel end here, among them the replies to heartbeats, whose topic is
  // "phoenix".
  if (!c) return;
  const QString ref =
      m.contains("ref") && m["ref"].is_string() ? QString::fromStdString(m["ref"].get<std::string>()) : QString();
  if (event == QLatin1String("phx_reply") && ref == c->joinRef_) {
    if (payload.value("status", "") == "ok") {
      const Json answered = payload.contains("response") && payload["response"].is_object()
                                ? payload["response"].value("postgres_changes", Json::array())
                                : Json::array();
      // If three bindings are answered with the ids 11, 12 and 13, a later change listing 12 runs
      // the second handler alone. A shorter answer leaves the remaining bindings as they were.
      for (size_t i = 0; i < answered.size() && i < c->bindings_.size(); ++i)
        c->bindings_[i].serverId = answered[i].value("id", -1);
      c->setState(RealtimeChannel::State::Joined);
    } else {
      const Json resp = payload.value("response", Json::object());
      c->setState(RealtimeChannel::State::Errored,
                  QString::fromStdString(resp.is_object() ? resp.value("reason", "") : ""));
    }
  } else if (event == QLatin1String("postgres_changes")) {
    const Json ids = payload.value("ids", Json::array());
    const Json data = payload.value("data", Json::object());
    for (auto& b : c->bindings_) {
      bool hit = false;
      for (const auto& id : ids) hit = hit || (id.is_number() && id.get<int>() == b.serverId);
      if (hit && b.handler) b.handler(data);
    }
  } else if (event == QLatin1String("phx_error")) {
    c->setState(RealtimeChannel::State::Errored, QStringLiteral("channel error"));
  }
}

}  // namespace kx::backend

#include "moc_realtime_client.cpp"
