#pragma once
// The local gateway: /auth/v1, /rest/v1, /realtime/v1, /storage/v1 and
// /functions/v1 over one PostgreSQL database. Each request runs in its own
// transaction as the role of its token, with the token's claims set, so the
// database's row rules decide what it may see and change.
#include <QAbstractHttpServer>
#include <QHash>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "pg.h"

namespace kxgw {

class RealtimeHub;

struct GatewayConfig {
  QByteArray conninfo;
  QByteArray jwtSecret;
  QByteArray publishableKey;
  quint16 port = 0;
  int jwtExpirySeconds = 3600;
};

struct HttpReply {
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json; charset=utf-8";
  QList<QPair<QByteArray, QByteArray>> headers;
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
  struct Caller {
    QByteArray role;  // anon, authenticated, service_role
    Json claims;
    QString uid;
  };
  struct TableInfo {
    QString name;
    QStringList columns;
    QStringList primaryKey;
    bool exists = false;
  };
  enum class AuthStyle { Rest, Auth, Storage };

  HttpReply dispatch(const QHttpServerRequest& req);
  std::optional<Caller> callerOf(const QHttpServerRequest& req, AuthStyle style, HttpReply* refusal);
  std::optional<Json> claimsOfToken(const QByteArray& token);

  HttpReply handleAuth(const QHttpServerRequest& req, const QString& sub);
  HttpReply handleRest(const QHttpServerRequest& req, const QString& sub);
  HttpReply handleRpc(const QHttpServerRequest& req, const Caller& caller, const QString& name);
  HttpReply handleStorage(const QHttpServerRequest& req, const QString& sub);
  HttpReply handleFunction(const QHttpServerRequest& req, const QString& name);

  HttpReply select(const QHttpServerRequest& req, const Caller& caller, const TableInfo& t);
  HttpReply insert(const QHttpServerRequest& req, const Caller& caller, const TableInfo& t);
  HttpReply update(const QHttpServerRequest& req, const Caller& caller, const TableInfo& t);
  HttpReply remove(const QHttpServerRequest& req, const Caller& caller, const TableInfo& t);

  // Runs `body` inside BEGIN … COMMIT as the caller; a reply of 400 or more rolls back.
  HttpReply asCaller(const Caller& caller, const std::function<HttpReply()>& body);
  Caller serviceCaller() const;
  HttpReply restError(const PgResult& r, const Caller& caller) const;
  HttpReply authError(const PgResult& r) const;
  Json sessionFor(const Json& user, const QString& refreshToken, const QString& sessionId) const;
  const TableInfo& table(const QString& name);

  GatewayConfig config_;
  PgConnection db_;
  RealtimeHub* hub_ = nullptr;
  quint16 port_ = 0;
  QHash<QString, TableInfo> tables_;
};

}  // namespace kxgw
