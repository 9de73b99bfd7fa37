#include "core/sync/backend/backend_client.h"

#include <QNetworkReply>
#include <algorithm>
#include <QNetworkRequest>
#include <QTimer>

#include "core/sync/backend/auth_client.h"
#include "core/sync/backend/realtime_client.h"
#include "core/sync/backend/session_store.h"

namespace kx::backend {

Json BackendResponse::json() const {
  if (parsed) return *parsed;
  if (body.trimmed().isEmpty()) return Json();
  try {
    return Json::parse(body.toStdString());
  } catch (const std::exception&) {
    return Json();
  }
}

bool BackendResponse::parse() {
  if (parsed) return true;
  if (body.trimmed().isEmpty()) {
    parsed = std::make_shared<const Json>();
    return true;
  }
  try {
    parsed = std::make_shared<const Json>(Json::parse(body.constData(), body.constData() + body.size()));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

QByteArray BackendResponse::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QByteArray encodeQueryValue(const QString& value) { return QUrl::toPercentEncoding(value); }

namespace {

QString str(const Json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return {};
  const Json& v = j[key];
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

// The error a failed answer carries, in the shape of the interface it came from.
BackendError errorOf(BackendClient::ErrorShape shape, int status, const QByteArray& body) {
  Json j;
  try {
    j = Json::parse(body.toStdString());
  } catch (const std::exception&) {
  }
  using S = BackendClient::ErrorShape;
  using K = BackendError::Kind;
  const QString fallback = QStringLiteral("HTTP %1").arg(status);
  switch (shape) {
    case S::Rest: {
      QString message = str(j, "message");
      return BackendError(K::Rest, status, str(j, "code"), message.isEmpty() ? fallback : message, str(j, "details"),
                          str(j, "hint"));
    }
    case S::Auth: {
      QString code = str(j, "error_code");
      if (code.isEmpty()) code = str(j, "error");
      QString message = str(j, "msg");
      if (message.isEmpty()) message = str(j, "error_description");
      if (message.isEmpty()) message = str(j, "message");
      return BackendError(K::Auth, status, code, message.isEmpty() ? fallback : message);
    }
    case S::Storage: {
      QString message = str(j, "message");
      return BackendError(K::Storage, status, str(j, "error"), message.isEmpty() ? fallback : message);
    }
    case S::Function: {
      QString message = str(j, "message");
      if (message.isEmpty()) message = str(j, "error");
      return BackendError(K::Function, status, str(j, "code"), message.isEmpty() ? fallback : message);
    }
  }
  return BackendError(K::Rest, status, {}, fallback);
}

QString quoteListItem(const QString& v) {
  static const QString special = QStringLiteral(",()\" \\");
  bool needs = v.isEmpty();
  for (const QChar c : v) needs = needs || special.contains(c);
  if (!needs) return v;
  QString e = v;
  e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + e + QLatin1Char('"');
}

}  // namespace

// ---- RestQuery ----------------------------------------------------------------

RestQuery::RestQuery(BackendClient* client, QString table) : client_(client), table_(std::move(table)) {}

RestQuery& RestQuery::filter(const QString& column, const QString& op, const QString& value) {
  params_.append({column, op + value});
  return *this;
}

RestQuery& RestQuery::select(const QString& columns) {
  params_.append({QStringLiteral("select"), columns});
  return *this;
}

RestQuery& RestQuery::in(const QString& column, const QStringList& values) {
  QStringList quoted;
  for (const auto& v : values) quoted << quoteListItem(v);
  return filter(column, QStringLiteral("in."), QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')'));
}

RestQuery& RestQuery::order(const QString& column, bool ascending, std::optional<bool> nullsFirst) {
  QString term = column + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
  if (nullsFirst) term += *nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
  for (auto& p : params_)
    if (p.first == QLatin1String("order")) {
      p.second += QLatin1Char(',') + term;
      return *this;
    }
  params_.append({QStringLiteral("order"), term});
  return *this;
}

RestQuery& RestQuery::limit(qint64 n) {
  params_.append({QStringLiteral("limit"), QString::number(n)});
  return *this;
}

RestQuery& RestQuery::offset(qint64 n) {
  params_.append({QStringLiteral("offset"), QString::number(n)});
  return *this;
}

RestQuery& RestQuery::onConflict(const QString& columns) {
  params_.append({QStringLiteral("on_conflict"), columns});
  return *this;
}

RestQuery& RestQuery::returnRows() {
  prefer_ << QStringLiteral("return=representation");
  return *this;
}

RestQuery& RestQuery::single() {
  single_ = true;
  return *this;
}

QByteArray RestQuery::queryString() const {
  QByteArrayList parts;
  for (const auto& p : params_) parts << encodeQueryValue(p.first) + '=' + encodeQueryValue(p.second);
  return parts.join('&');
}

void RestQuery::send(const QByteArray& method, const QByteArray& body, QStringList prefer, BackendCallback done) {
  if (!client_) {
    done(BackendResponse{0, {}, {}, BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("client gone"))});
    return;
  }
  prefer << prefer_;
  QList<QPair<QByteArray, QByteArray>> headers;
  if (!prefer.isEmpty()) headers.append(qMakePair(QByteArray("Prefer"), prefer.join(QLatin1Char(',')).toUtf8()));
  if (single_) headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/vnd.pgrst.object+json")));
  client_->request(method, QStringLiteral("/rest/v1/") + table_, queryString(), body, headers,
                   BackendClient::ErrorShape::Rest, std::move(done));
}

void RestQuery::get(BackendCallback done) { send("GET", {}, {}, std::move(done)); }

void RestQuery::insert(const Json& rowOrRows, BackendCallback done) {
  send("POST", QByteArray::fromStdString(rowOrRows.dump()), {}, std::move(done));
}

void RestQuery::upsert(const Json& rowOrRows, BackendCallback done) {
  send("POST", QByteArray::fromStdString(rowOrRows.dump()), {QStringLiteral("resolution=merge-duplicates")},
       std::move(done));
}

void RestQuery::update(const Json& values, BackendCallback done) {
  send("PATCH", QByteArray::fromStdString((values.is_null() ? Json::object() : values).dump()), {}, std::move(done));
}

void RestQuery::remove(BackendCallback done) { send("DELETE", {}, {}, std::move(done)); }

// ---- BackendClient --------------------------------------------------------------

BackendClient::BackendClient(BackendConfig config, std::unique_ptr<SessionStore> store, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  if (!store) store = std::make_unique<MemorySessionStore>();
  auth_ = std::make_unique<AuthClient>(this, std::move(store));
}

BackendClient::~BackendClient() {
  realtime_.reset();
  auth_.reset();
}

RealtimeClient& BackendClient::realtime() {
  if (!realtime_) realtime_ = std::make_unique<RealtimeClient>(this);
  return *realtime_;
}

QString BackendClient::bearerToken() const {
  if (auth_ && auth_->session()) return auth_->session()->accessToken;
  return config_.publishableKey;
}

void BackendClient::request(const QByteArray& method, const QString& path, const QByteArray& query,
                            const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers,
                            ErrorShape shape, BackendCallback done, bool withSession) {
  QUrl url = config_.url;
  QString base = url.path();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  if (!query.isEmpty()) url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  QNetworkRequest req(url);
  req.setRawHeader("apikey", config_.publishableKey.toUtf8());
  req.setRawHeader("Authorization", "Bearer " + (withSession ? bearerToken() : config_.publishableKey).toUtf8());
  bool hasType = false;
  for (const auto& h : headers) {
    req.setRawHeader(h.first, h.second);
    hasType = hasType || h.first.compare("content-type", Qt::CaseInsensitive) == 0;
  }
  if (!hasType) req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
  req.setTransferTimeout(config_.timeoutMs);
  QNetworkReply* reply = network_.sendCustomRequest(req, method, body);
  connect(reply, &QNetworkReply::finished, this, [reply, shape, done = std::move(done)] {
    reply->deleteLater();
    BackendResponse r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // (an aborted reply is closed: nothing more to read)
    if (reply->isOpen()) r.body = reply->readAll();
    for (const auto& h : reply->rawHeaderPairs()) r.headers.append(h);
    r.error =
        wholeOrError(shape, r, reply->error(), reply->errorString(),
                     reply->header(QNetworkRequest::ContentLengthHeader), reply->hasRawHeader("Content-Encoding"));
    if (r.error && r.error->isBusy())
      r.error->setRetryAfterSeconds(std::clamp(r.header("retry-after").toInt(), 0, 3600));
    done(r);
  });
}

std::optional<BackendError> BackendClient::wholeOrError(ErrorShape shape, BackendResponse& r,
                                                        QNetworkReply::NetworkError networkError,
                                                        const QString& networkText, const QVariant& contentLength,
                                                        bool encoded) {
  const auto cut = [&](const QString& why) { return BackendError(BackendError::Kind::Network, 0, {}, why); };
  if (r.status == 0) return cut(networkText.isEmpty() ? QStringLiteral("no answer") : networkText);
  // A refusal is the server's whole word even when the body is short of it.
  if (r.status >= 400) return errorOf(shape, r.status, r.body);
  // A status with a body cut off, stalled or reset after it is no answer: the
  // network error is what happened, the status only how it began.
  if (networkError != QNetworkReply::NoError)
    return cut(networkText.isEmpty() ? QStringLiteral("answer cut short") : networkText);
  // The length the server announced, where the body arrives as it was sent.
  if (!encoded && contentLength.isValid() && contentLength.toLongLong() != r.body.size())
    return cut(QStringLiteral("answer cut short (%1 of %2 bytes)").arg(r.body.size()).arg(contentLength.toLongLong()));
  // A JSON body that does not read as JSON was cut or garbled on the way.
  if (r.header("content-type").contains("json") && !r.parse()) return cut(QStringLiteral("answer unreadable"));
  return std::nullopt;
}

void BackendClient::rpc(const QString& name, const Json& params, BackendCallback done) {
  rpc(name, QByteArray::fromStdString((params.is_null() ? Json::object() : params).dump()), std::move(done));
}

void BackendClient::rpc(const QString& name, const QByteArray& params, BackendCallback done) {
  request("POST", QStringLiteral("/rest/v1/rpc/") + name, {}, params, {}, ErrorShape::Rest, std::move(done));
}

static QString objectPath(const QString& bucket, const QString& path) {
  QStringList parts;
  for (const auto& seg : path.split(QLatin1Char('/'))) parts << QString::fromLatin1(QUrl::toPercentEncoding(seg));
  return QStringLiteral("/storage/v1/object/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket)) +
         QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

void BackendClient::upload(const QString& bucket, const QString& path, const QByteArray& bytes,
                           const QString& contentType, bool upsert, BackendCallback done) {
  request("POST", objectPath(bucket, path), {}, bytes,
          {{"Content-Type", contentType.toUtf8()}, {"x-upsert", upsert ? "true" : "false"}}, ErrorShape::Storage,
          std::move(done));
}

void BackendClient::download(const QString& bucket, const QString& path, BackendCallback done) {
  request("GET", objectPath(bucket, path), {}, {}, {}, ErrorShape::Storage, std::move(done));
}

void BackendClient::removeObjects(const QString& bucket, const QStringList& paths, BackendCallback done) {
  Json prefixes = Json::array();
  for (const auto& p : paths) prefixes.push_back(p.toStdString());
  request("DELETE", QStringLiteral("/storage/v1/object/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket)), {},
          QByteArray::fromStdString(Json{{"prefixes", prefixes}}.dump()), {}, ErrorShape::Storage, std::move(done));
}

void BackendClient::invokeFunction(const QString& name, const Json& body, BackendCallback done) {
  request("POST", QStringLiteral("/functions/v1/") + name, {},
          QByteArray::fromStdString((body.is_null() ? Json::object() : body).dump()), {}, ErrorShape::Function,
          std::move(done));
}

}  // namespace kx::backend

#include "moc_backend_client.cpp"
