/*
 * Translates the backend client's sessions, errors and events into the plain ids and exceptions
 * that AuthService works with.
 */
#include "core/auth/backend_auth_adapter.h"

namespace kx::auth {

BackendAuthAdapter::BackendAuthAdapter(backend::BackendClient& client, QObject* parent)
    : QObject(parent), client_(&client) {
  connect(&client.auth(), &backend::AuthClient::authStateChanged, this, [this](backend::AuthEvent) {
    // The kind of event is dropped; the session is read afresh, so the listener gets the state
    // after the event.
    if (listener_) listener_(sessionUserId());
  });
}

std::optional<QString> BackendAuthAdapter::sessionUserId() const {
  if (!client_ || !client_->auth().session()) return std::nullopt;
  return client_->auth().session()->userId();
}

void BackendAuthAdapter::signInWithPassword(const QString& email, const QString& password, SignInDone done) {
  client_->auth().signInWithPassword(
      email, password, [done](const std::optional<backend::Session>& s, const std::optional<backend::BackendError>& e) {
        // Wrapped with its own type, which AuthService::login needs to tell refused credentials
        // from other failures.
        if (e) return done(std::nullopt, std::make_exception_ptr(*e));
        if (!s || s->userId().isEmpty()) return done(std::nullopt, nullptr);
        done(s->userId(), nullptr);
      });
}

void BackendAuthAdapter::signOut(std::function<void()> done) {
  // A failed sign-out still calls `done`, so that logout can finish. `done` must not be empty, as
  // it is called unchecked.
  client_->auth().signOut([done](const std::optional<backend::BackendError>&) { done(); });
}

void BackendAuthAdapter::setListener(std::function<void(const std::optional<QString>&)> listener) {
  listener_ = std::move(listener);
}

}  // namespace kx::auth

#include "moc_backend_auth_adapter.cpp"
