/*
 * Declares the bridge by which AuthService reaches the backend client's authentication.
 */
#pragma once
// AuthService's view of the backend client's authentication.
#include <QObject>
#include <QPointer>

#include "core/auth/auth_service.h"
#include "core/sync/backend/auth_client.h"

namespace kx::auth {

// Holds one listener at a time: setting another replaces it, and nullptr stops the reports.
class BackendAuthAdapter : public QObject, public AuthBackend {
  Q_OBJECT
 public:
  explicit BackendAuthAdapter(backend::BackendClient& client, QObject* parent = nullptr);
  std::optional<QString> sessionUserId() const override;
  void signInWithPassword(const QString& email, const QString& password, SignInDone done) override;
  void signOut(std::function<void()> done) override;
  void setListener(std::function<void(const std::optional<QString>&)> listener) override;

 private:
  // Does not own the client; the pointer turns null when the client is destroyed, and
  // sessionUserId then answers none.
  QPointer<backend::BackendClient> client_;
  std::function<void(const std::optional<QString>&)> listener_;
};

}  // namespace kx::auth
