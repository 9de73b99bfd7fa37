#pragma once
// Password authentication against the backend's /auth/v1: sign-up, sign-in,
// token refresh (also on a timer before the access token expires), the user
// read and update, sign-out and the reset request. The session is persisted
// through a SessionStore and announced through authStateChanged.
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/sync/backend/backend_client.h"

namespace kx::backend {

class SessionStore;

struct Session {
  QString accessToken;
  QString refreshToken;
  qint64 expiresAt = 0;  // seconds since the epoch
  Json user;             // the backend's user object

  QString userId() const;
  QString email() const;
  bool isExpired(qint64 nowSeconds, int marginSeconds = 0) const { return expiresAt - marginSeconds <= nowSeconds; }
  Json toJson() const;
  static std::optional<Session> fromJson(const Json& j);
};

enum class AuthEvent { InitialSession, SignedIn, SignedOut, TokenRefreshed, UserUpdated };

using SessionCallback = std::function<void(const std::optional<Session>&, const std::optional<BackendError>&)>;

class AuthClient : public QObject {
  Q_OBJECT
 public:
  AuthClient(BackendClient* client, std::unique_ptr<SessionStore> store);
  ~AuthClient() override;

  const std::optional<Session>& session() const { return session_; }

  // Reads the stored session; an expired one is refreshed first. Emits InitialSession.
  void restoreSession(SessionCallback done);
  // Sign-up; the metadata travels as the account's user data.
  void signUp(const QString& email, const QString& password, const Json& metadata, SessionCallback done);
  void signInWithPassword(const QString& email, const QString& password, SessionCallback done);
  void refreshSession(SessionCallback done);
  void getUser(std::function<void(const BackendResponse&)> done);
  // Changes e-mail, password and/or user data: {"email":…, "password":…, "data":{…}}.
  void updateUser(const Json& attributes, std::function<void(const BackendResponse&)> done);
  // Ends the session here whatever the backend answers.
  void signOut(std::function<void(const std::optional<BackendError>&)> done);
  void resetPasswordForEmail(const QString& email, std::function<void(const BackendResponse&)> done);

 signals:
  void authStateChanged(kx::backend::AuthEvent event);

 private:
  void takeSession(const Session& s, AuthEvent event);
  void dropSession();
  void scheduleRefresh();
  void sessionRequest(const QByteArray& path, const QByteArray& query, const Json& body, AuthEvent event,
                      SessionCallback done);

  BackendClient* client_;
  std::unique_ptr<SessionStore> store_;
  std::optional<Session> session_;
  QTimer refreshTimer_;
};

}  // namespace kx::backend
