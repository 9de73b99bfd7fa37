#include "core/sync/backend/auth_client.h"

#include <QDateTime>
#include <algorithm>

#include "core/sync/backend/session_store.h"

namespace kx::backend {

namespace {
qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }
}  // namespace

QString Session::userId() const {
  return user.is_object() && user.contains("id") && user["id"].is_string()
             ? QString::fromStdString(user["id"].get<std::string>())
             : QString();
}

QString Session::email() const {
  return user.is_object() && user.contains("email") && user["email"].is_string()
             ? QString::fromStdString(user["email"].get<std::string>())
             : QString();
}

Json Session::toJson() const {
  return Json{{"access_token", accessToken.toStdString()},
              {"refresh_token", refreshToken.toStdString()},
              {"expires_at", expiresAt},
              {"user", user}};
}

std::optional<Session> Session::fromJson(const Json& j) {
  if (!j.is_object() || !j.contains("access_token") || !j["access_token"].is_string() || !j.contains("refresh_token") ||
      !j["refresh_token"].is_string())
    return std::nullopt;
  Session s;
  s.accessToken = QString::fromStdString(j["access_token"].get<std::string>());
  s.refreshToken = QString::fromStdString(j["refresh_token"].get<std::string>());
  if (j.contains("expires_at") && j["expires_at"].is_number()) {
    s.expiresAt = j["expires_at"].get<qint64>();
  } else if (j.contains("expires_in") && j["expires_in"].is_number()) {
    s.expiresAt = nowSeconds() + j["expires_in"].get<qint64>();
  }
  s.user = j.contains("user") ? j["user"] : Json();
  return s;
}

AuthClient::AuthClient(BackendClient* client, std::unique_ptr<SessionStore> store)
    : QObject(nullptr), client_(client), store_(std::move(store)) {
  refreshTimer_.setSingleShot(true);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] { refreshSession([](auto&&, auto&&) {}); });
}

AuthClient::~AuthClient() = default;

void AuthClient::takeSession(const Session& s, AuthEvent event) {
  session_ = s;
  store_->save(QByteArray::fromStdString(s.toJson().dump()));
  scheduleRefresh();
  emit authStateChanged(event);
}

void AuthClient::dropSession() {
  refreshTimer_.stop();
  const bool had = session_.has_value();
  session_.reset();
  store_->clear();
  if (had) emit authStateChanged(AuthEvent::SignedOut);
}

void AuthClient::scheduleRefresh() {
  if (!session_) return;
  // A minute before expiry, and never sooner than in a second.
  const qint64 in = std::max<qint64>(1, session_->expiresAt - nowSeconds() - 60);
  refreshTimer_.start(int(std::min<qint64>(in, 24 * 3600) * 1000));
}

void AuthClient::sessionRequest(const QByteArray& path, const QByteArray& query, const Json& body, AuthEvent event,
                                SessionCallback done) {
  client_->request(
      "POST", QString::fromLatin1(path), query, QByteArray::fromStdString(body.dump()), {},
      BackendClient::ErrorShape::Auth,
      [this, event, done = std::move(done)](const BackendResponse& r) {
        if (!r.ok()) {
          done(std::nullopt, r.error);
          return;
        }
        auto s = Session::fromJson(r.json());
        if (!s) {
          // A sign-up that waits for confirmation answers the user alone.
          done(std::nullopt, std::nullopt);
          return;
        }
        takeSession(*s, event);
        done(session_, std::nullopt);
      },
      false);
}

void AuthClient::restoreSession(SessionCallback done) {
  store_->load([this, done = std::move(done)](std::optional<QByteArray> text) {
    std::optional<Session> s;
    if (text) {
      try {
        s = Session::fromJson(Json::parse(text->toStdString()));
      } catch (const std::exception&) {
      }
    }
    if (!s) {
      done(std::nullopt, std::nullopt);
      return;
    }
    session_ = s;
    if (!s->isExpired(nowSeconds(), 10)) {
      scheduleRefresh();
      emit authStateChanged(AuthEvent::InitialSession);
      done(session_, std::nullopt);
      return;
    }
    refreshSession([this, done](const std::optional<Session>& fresh, const std::optional<BackendError>& e) {
      if (fresh) emit authStateChanged(AuthEvent::InitialSession);
      done(fresh, e);
    });
  });
}

void AuthClient::signUp(const QString& email, const QString& password, const Json& metadata, SessionCallback done) {
  Json body = {{"email", email.toStdString()}, {"password", password.toStdString()}};
  if (metadata.is_object()) body["data"] = metadata;
  sessionRequest("/auth/v1/signup", {}, body, AuthEvent::SignedIn, std::move(done));
}

void AuthClient::signInWithPassword(const QString& email, const QString& password, SessionCallback done) {
  sessionRequest("/auth/v1/token", "grant_type=password",
                 Json{{"email", email.toStdString()}, {"password", password.toStdString()}}, AuthEvent::SignedIn,
                 std::move(done));
}

void AuthClient::refreshSession(SessionCallback done) {
  if (!session_) {
    done(std::nullopt, BackendError(BackendError::Kind::Auth, 0, QStringLiteral("session_not_found"),
                                    QStringLiteral("Auth session missing!")));
    return;
  }
  sessionRequest(
      "/auth/v1/token", "grant_type=refresh_token", Json{{"refresh_token", session_->refreshToken.toStdString()}},
      AuthEvent::TokenRefreshed,
      [this, done = std::move(done)](const std::optional<Session>& s, const std::optional<BackendError>& e) {
        // A refresh token the backend no longer knows ends the session;
        // a server too busy for the refresh says nothing of it: it is
        // asked again when it said to, or shortly.
        if (e && e->isBusy()) {
          if (session_)
            refreshTimer_.start(1000 * std::clamp(e->retryAfterSeconds() > 0 ? e->retryAfterSeconds() : 5, 1, 300));
        } else if (e && !e->isNetwork() && e->status() >= 400 && e->status() < 500) {
          dropSession();
        }
        done(s, e);
      });
}

void AuthClient::getUser(std::function<void(const BackendResponse&)> done) {
  client_->request("GET", QStringLiteral("/auth/v1/user"), {}, {}, {}, BackendClient::ErrorShape::Auth,
                   std::move(done));
}

void AuthClient::updateUser(const Json& attributes, std::function<void(const BackendResponse&)> done) {
  client_->request("PUT", QStringLiteral("/auth/v1/user"), {}, QByteArray::fromStdString(attributes.dump()), {},
                   BackendClient::ErrorShape::Auth, [this, done = std::move(done)](const BackendResponse& r) {
                     if (r.ok() && session_) {
                       Session s = *session_;
                       s.user = r.json();
                       takeSession(s, AuthEvent::UserUpdated);
                     }
                     done(r);
                   });
}

void AuthClient::signOut(std::function<void(const std::optional<BackendError>&)> done) {
  if (!session_) {
    done(std::nullopt);
    return;
  }
  client_->request("POST", QStringLiteral("/auth/v1/logout"), "scope=global", {}, {}, BackendClient::ErrorShape::Auth,
                   [this, done = std::move(done)](const BackendResponse& r) {
                     dropSession();
                     // An access token that already lapsed has nothing left to end.
                     if (r.error && !r.error->isNetwork() && (r.status == 401 || r.status == 403)) {
                       done(std::nullopt);
                       return;
                     }
                     done(r.error);
                   });
}

void AuthClient::resetPasswordForEmail(const QString& email, std::function<void(const BackendResponse&)> done) {
  client_->request("POST", QStringLiteral("/auth/v1/recover"), {},
                   QByteArray::fromStdString(Json{{"email", email.toStdString()}}.dump()), {},
                   BackendClient::ErrorShape::Auth, std::move(done), false);
}

}  // namespace kx::backend

#include "moc_auth_client.cpp"
