#pragma once
// Realtime channels over the backend's websocket (Phoenix protocol):
// postgres_changes bindings per channel, heartbeats every 25 s, rejoining
// after a lost connection, and the new access token after every refresh.
#include <QObject>
#include <QTimer>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <vector>

#include "core/util/json.h"

namespace kx::backend {

class BackendClient;
class RealtimeClient;

class RealtimeChannel : public QObject {
  Q_OBJECT
 public:
  enum class State { Closed, Joining, Joined, Errored };
  // `data`: schema, table, type ("INSERT", "UPDATE", "DELETE"), record, old_record, commit_timestamp.
  using ChangeHandler = std::function<void(const Json& data)>;
  using StatusHandler = std::function<void(State state, const QString& reason)>;

  // event "*", "INSERT", "UPDATE" or "DELETE"; filter like "organization_id=eq.x" or empty.
  RealtimeChannel& onPostgresChanges(const QString& event, const QString& schema, const QString& table,
                                     ChangeHandler handler, const QString& filter = {});
  void subscribe(StatusHandler status = {});
  void unsubscribe();

  const QString& topic() const { return topic_; }
  State state() const { return state_; }

 private:
  friend class RealtimeClient;
  struct Binding {
    QString event, schema, table, filter;
    ChangeHandler handler;
    int serverId = -1;
  };
  RealtimeChannel(RealtimeClient* client, QString topic) : client_(client), topic_(std::move(topic)) {}
  void setState(State s, const QString& reason = {});

  RealtimeClient* client_;
  QString topic_;
  State state_ = State::Closed;
  bool wanted_ = false;  // subscribed by the caller: rejoin after reconnects
  QString joinRef_;
  std::vector<Binding> bindings_;
  StatusHandler status_;
};

class RealtimeClient : public QObject {
  Q_OBJECT
 public:
  explicit RealtimeClient(BackendClient* client);
  ~RealtimeClient() override;

  // The channel of that name (topic "realtime:" + name); owned by the client.
  RealtimeChannel* channel(const QString& name);
  void removeChannel(RealtimeChannel* channel);
  bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

 private:
  friend class RealtimeChannel;
  void ensureConnected();
  void join(RealtimeChannel* c);
  void leave(RealtimeChannel* c);
  QString send(const QString& topic, const QString& event, const Json& payload);
  void onText(const QString& text);
  void pushToken();

  BackendClient* client_;
  QWebSocket socket_;
  QTimer heartbeat_, reconnect_;
  int ref_ = 0;
  int reconnectDelayMs_ = 1000;
  std::vector<std::unique_ptr<RealtimeChannel>> channels_;
};

}  // namespace kx::backend
