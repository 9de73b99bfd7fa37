#pragma once
// The hosted backend's client: REST tables, remote procedures, storage and
// functions over QtNetwork, with the authentication and realtime parts in
// AuthClient and RealtimeClient. Every call is asynchronous and answers once
// through its callback, on the thread the client lives on.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "core/util/errors.h"
#include "core/sync/backend/session_store.h"
#include "core/util/json.h"

namespace kx::backend {

class AuthClient;
class RealtimeClient;

struct BackendConfig {
  QUrl url;                // the project's base address; every interface lies below it
  QString publishableKey;  // sent with every request
  int timeoutMs = 30000;
};

// A failure as the backend reported it: the code and message are the
// backend's own, word for word. Network failures have kind Network, the
// status 0 and no code.
class BackendError : public KxError {
 public:
  enum class Kind { Rest, Auth, Storage, Function, Network };
  BackendError(Kind kind, int status, QString code, const QString& message, QString details = {}, QString hint = {})
      : KxError(message),
        kind_(kind),
        status_(status),
        code_(std::move(code)),
        details_(std::move(details)),
        hint_(std::move(hint)) {}
  Kind kind() const { return kind_; }
  int status() const { return status_; }
  const QString& code() const { return code_; }
  const QString& details() const { return details_; }
  const QString& hint() const { return hint_; }
  bool isNetwork() const { return kind_ == Kind::Network; }
  // A server too busy for the request (429, 408, 503): how many seconds it
  // asked to wait first (Retry-After), 0 when it did not say.
  bool isBusy() const { return status_ == 429 || status_ == 408 || status_ == 503; }
  int retryAfterSeconds() const { return retryAfter_; }
  void setRetryAfterSeconds(int s) { retryAfter_ = s; }

 private:
  Kind kind_;
  int status_;
  QString code_, details_, hint_;
  int retryAfter_ = 0;
};

struct BackendResponse {
  int status = 0;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  std::optional<BackendError> error;
  // The JSON body as read once by the client; shared, so copies stay cheap.
  std::shared_ptr<const Json> parsed;

  bool ok() const { return !error.has_value(); }
  // The body as JSON; null for an empty or unreadable body.
  Json json() const;
  // Reads the body as JSON into `parsed`; false when it is no JSON.
  bool parse();
  // A header's value by name in any case; empty when there is none.
  QByteArray header(const QByteArray& name) const;
};

using BackendCallback = std::function<void(const BackendResponse&)>;

class BackendClient;

// A REST request on one table, built like the hosted client's query builder.
class RestQuery {
 public:
  RestQuery(BackendClient* client, QString table);

  RestQuery& select(const QString& columns);
  RestQuery& eq(const QString& column, const QString& value) { return filter(column, QStringLiteral("eq."), value); }
  RestQuery& neq(const QString& column, const QString& value) { return filter(column, QStringLiteral("neq."), value); }
  RestQuery& gt(const QString& column, const QString& value) { return filter(column, QStringLiteral("gt."), value); }
  RestQuery& gte(const QString& column, const QString& value) { return filter(column, QStringLiteral("gte."), value); }
  RestQuery& lt(const QString& column, const QString& value) { return filter(column, QStringLiteral("lt."), value); }
  RestQuery& lte(const QString& column, const QString& value) { return filter(column, QStringLiteral("lte."), value); }
  RestQuery& in(const QString& column, const QStringList& values);
  RestQuery& isNull(const QString& column) { return filter(column, QStringLiteral("is."), QStringLiteral("null")); }
  RestQuery& order(const QString& column, bool ascending = true, std::optional<bool> nullsFirst = std::nullopt);
  RestQuery& limit(qint64 n);
  RestQuery& offset(qint64 n);
  RestQuery& onConflict(const QString& columns);
  RestQuery& returnRows();  // answer written rows (Prefer: return=representation)
  RestQuery& single();      // exactly one row, answered as an object

  void get(BackendCallback done);
  void insert(const Json& rowOrRows, BackendCallback done);
  // Insert, or update on a conflicting primary key (merge-duplicates).
  void upsert(const Json& rowOrRows, BackendCallback done);
  void update(const Json& values, BackendCallback done);
  void remove(BackendCallback done);

  // The query string as sent: for tests and diagnostics.
  QByteArray queryString() const;

 private:
  RestQuery& filter(const QString& column, const QString& op, const QString& value);
  void send(const QByteArray& method, const QByteArray& body, QStringList prefer, BackendCallback done);

  QPointer<BackendClient> client_;
  QString table_;
  QList<QPair<QString, QString>> params_;
  QStringList prefer_;
  bool single_ = false;
};

class BackendClient : public QObject {
  Q_OBJECT
 public:
  // `store` keeps the session between runs; none keeps it in memory only.
  explicit BackendClient(BackendConfig config, std::unique_ptr<SessionStore> store = nullptr,
                         QObject* parent = nullptr);
  ~BackendClient() override;

  const BackendConfig& config() const { return config_; }
  AuthClient& auth() { return *auth_; }
  RealtimeClient& realtime();

  RestQuery from(const QString& table) { return RestQuery(this, table); }
  void rpc(const QString& name, const Json& params, BackendCallback done);
  // The same with the parameters as JSON text already.
  void rpc(const QString& name, const QByteArray& params, BackendCallback done);

  // Storage bucket objects.
  void upload(const QString& bucket, const QString& path, const QByteArray& bytes, const QString& contentType,
              bool upsert, BackendCallback done);
  void download(const QString& bucket, const QString& path, BackendCallback done);
  void removeObjects(const QString& bucket, const QStringList& paths, BackendCallback done);

  // Calls a backend function with a JSON body. A status of 400 or more is an error.
  void invokeFunction(const QString& name, const Json& body, BackendCallback done);

  // The raw request every part uses. `path` lies below the base address.
  enum class ErrorShape { Rest, Auth, Storage, Function };
  void request(const QByteArray& method, const QString& path, const QByteArray& query, const QByteArray& body,
               const QList<QPair<QByteArray, QByteArray>>& headers, ErrorShape shape, BackendCallback done,
               bool withSession = true);

  // The bearer token requests carry: the session's access token, else the key.
  QString bearerToken() const;

  // What an answer is: the one place that tells a whole answer from a
  // failure for every request. A status with a network error after it, a
  // body short of its announced length or a JSON body that does not read is
  // a network failure, which keeps whatever the caller would have settled.
  // A whole JSON body is read into `r.parsed` on the way.
  static std::optional<BackendError> wholeOrError(ErrorShape shape, BackendResponse& r,
                                                  QNetworkReply::NetworkError networkError, const QString& networkText,
                                                  const QVariant& contentLength, bool encoded);

 private:
  BackendConfig config_;
  QNetworkAccessManager network_;
  std::unique_ptr<AuthClient> auth_;
  std::unique_ptr<RealtimeClient> realtime_;
};

// Query-string pieces encoded so that every backend reads them alike ('+'
// and ',' inside values included).
QByteArray encodeQueryValue(const QString& value);

}  // namespace kx::backend
