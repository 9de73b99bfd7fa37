#pragma once
// The realtime endpoint: Phoenix channels over websockets, fed by the change
// notices the tables' triggers send on the PostgreSQL channel kx_changes.
#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "pg.h"

class QSocketNotifier;
class QWebSocket;

namespace kxgw {

class RealtimeHub : public QObject {
  Q_OBJECT
 public:
  using Json = nlohmann::ordered_json;
  struct Member {
    QString organizationId;
    int role = -1;
  };
  // The claims of a token (the publishable key gives anon claims), or none.
  using Verifier = std::function<std::optional<Json>(const QByteArray& token)>;
  // The organisation and role of an account whose session is still open,
  // read past the row rules; none for a deleted account or an ended session.
  using MemberLookup = std::function<std::optional<Member>(const QString& uid, const QString& sessionId)>;

  RealtimeHub(QByteArray conninfo, QByteArray publishableKey, int maxJsonDepth, Verifier verifier, MemberLookup lookup,
              QObject* parent = nullptr);
  ~RealtimeHub() override;

  bool start(QString* error);
  void accept(std::unique_ptr<QWebSocket> socket);

 private:
  struct Subscription {
    int id = 0;
    QString event, schema, table, filterColumn, filterValue;
  };
  struct Client {
    QWebSocket* socket = nullptr;
    Json claims;
    QHash<QString, std::vector<Subscription>> channels;  // topic → subscriptions
  };

  void onMessage(Client* c, const QString& text);
  void onNotices();
  void deliver(const Json& notice);
  bool mayReceive(Client* c, const Json& notice);
  void send(QWebSocket* s, const QString& topic, const QString& event, const Json& payload, const Json& ref);
  void reply(QWebSocket* s, const QString& topic, const Json& ref, const QString& status, const Json& response);

  QByteArray conninfo_, publishableKey_;
  Verifier verify_;
  MemberLookup lookup_;
  PgConnection listen_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer reconnect_;
  std::vector<std::unique_ptr<Client>> clients_;
  int maxJsonDepth_;
  QHash<QString, std::optional<Member>> members_;  // by account and session
  int nextSubscriptionId_ = 1;
};

}  // namespace kxgw
