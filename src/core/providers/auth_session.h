#pragma once
// The authentication service as the provider graph's session: the service's
// current user and change signal, and the service itself for the screens
// that sign in and out.
#include <memory>
#include <optional>

#include "core/auth/auth_service.h"
#include "core/providers/observable.h"

namespace kx {
class UsersRepository;
}

namespace kx::providers {

// Who is signed in, as every session provider reads it.
class SessionSource : public Observable {
  Q_OBJECT
 public:
  using Observable::Observable;
  virtual std::optional<db::User> currentUser() const = 0;
  // The authentication service behind this session; none for a fixed one.
  virtual auth::AuthService* service() { return nullptr; }
};

// A session that holds whatever user it is given (none by default).
class FixedSession : public SessionSource {
  Q_OBJECT
 public:
  std::optional<db::User> currentUser() const override { return user_; }
  void setUser(std::optional<db::User> u) {
    user_ = std::move(u);
    emit changed();
  }

 private:
  std::optional<db::User> user_;
};

// The user rows the authentication service reads, from the users repository.
class UsersAuthLookup : public auth::AuthUserLookup {
 public:
  explicit UsersAuthLookup(UsersRepository& users) : users_(users) {}
  std::optional<db::User> findBySupabaseUserId(const QString& id) override;
  std::optional<db::User> findByLogin(const QString& login) override;
  std::optional<db::User> findById(const QString& id) override;

 private:
  UsersRepository& users_;
};

// A session over an authentication service it owns together with what the
// service was built over.
class AuthServiceSession : public SessionSource {
  Q_OBJECT
 public:
  AuthServiceSession(std::unique_ptr<auth::AuthUserLookup> users, std::unique_ptr<auth::AuthBackend> backend,
                     std::unique_ptr<auth::SyncServiceLink> syncService);
  ~AuthServiceSession() override;
  std::optional<db::User> currentUser() const override { return service_->currentUser(); }
  auth::AuthService* service() override { return service_.get(); }

 private:
  std::unique_ptr<auth::AuthUserLookup> users_;
  std::unique_ptr<auth::AuthBackend> backend_;
  std::unique_ptr<auth::SyncServiceLink> syncService_;
  std::unique_ptr<auth::AuthService> service_;
};

}  // namespace kx::providers
