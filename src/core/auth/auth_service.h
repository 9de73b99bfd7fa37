#pragma once
// Who is signed in: the backend's password authentication mapped onto the
// application's own user row, kept as currentUser; listeners hear every change.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/db/app_database.h"
#include "core/db/tables/users.h"
#include "core/sync/backend/backend_client.h"

namespace kx::auth {

// What the service needs of the backend's authentication; filled by the
// backend client (BackendAuthAdapter) or a test.
class AuthBackend {
 public:
  virtual ~AuthBackend() = default;
  virtual std::optional<QString> sessionUserId() const = 0;
  // Answers the signed-in user's id (none: the answer had no user), or the failure.
  using SignInDone = std::function<void(const std::optional<QString>& userId, std::exception_ptr failure)>;
  virtual void signInWithPassword(const QString& email, const QString& password, SignInDone done) = 0;
  virtual void signOut(std::function<void()> done) = 0;
  // Every authentication event, with the session's user id after it (none: no session).
  virtual void setListener(std::function<void(const std::optional<QString>& sessionUserId)> listener) = 0;
};

// The user rows the service reads.
class AuthUserLookup {
 public:
  virtual ~AuthUserLookup() = default;
  virtual std::optional<db::User> findBySupabaseUserId(const QString& id) = 0;
  // Trimmed, lower-cased, against the lower-cased user name or e-mail.
  virtual std::optional<db::User> findByLogin(const QString& login) = 0;
  virtual std::optional<db::User> findById(const QString& id) = 0;
};

// The same reads straight on the local database, until the users
// repository offers them.
class DbAuthUserLookup : public AuthUserLookup {
 public:
  explicit DbAuthUserLookup(db::AppDatabase& db) : db_(db) {}
  std::optional<db::User> findBySupabaseUserId(const QString& id) override;
  std::optional<db::User> findByLogin(const QString& login) override;
  std::optional<db::User> findById(const QString& id) override;

 private:
  db::AppDatabase& db_;
};

// The sync service's replica as far as signing in and out touch it.
class SyncServiceLink {
 public:
  virtual ~SyncServiceLink() = default;
  virtual bool isConnected() const = 0;
  virtual void connect() = 0;  // not waited for
  virtual void disconnect(std::function<void()> done) = 0;
};

class AuthService : public QObject {
  Q_OBJECT
 public:
  // `backend` none: no cloud configuration.
  AuthService(AuthUserLookup& users, AuthBackend* backend, SyncServiceLink* syncService = nullptr,
              QObject* parent = nullptr);
  ~AuthService() override;

  const std::optional<db::User>& currentUser() const { return currentUser_; }
  bool isInitialized() const { return initialized_; }
  bool hasSession() const;

  void restoreSession();
  // Answers whether the sign-in succeeded, or a failure other than refused credentials.
  using LoginDone = std::function<void(bool ok, std::exception_ptr failure)>;
  void login(const QString& loginText, const QString& password, LoginDone done);
  void reloadProfile();
  void refresh();
  void logout(std::function<void()> done = {});
  void dispose();
  // Asked before an account's session counts as signed in: answers the
  // changes of another account that still wait on this device. With any
  // waiting the session is ended again and `login` fails with
  // sync::OtherAccountsChanges, so that nothing is sent under this account.
  using AccountCheck = std::function<int64_t(const QString& backendUserId)>;
  void setAccountCheck(AccountCheck check) { accountCheck_ = std::move(check); }

 signals:
  void changed();

 private:
  bool cloudEnabled() const;
  void handleAuthChange(const std::optional<QString>& sessionUserId);

  AuthUserLookup& users_;
  AuthBackend* backend_;
  SyncServiceLink* syncService_;
  std::optional<db::User> currentUser_;
  AccountCheck accountCheck_;
  bool initialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::auth
