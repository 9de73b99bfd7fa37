#pragma once
// Saving the profile's account changes: the current password checked before a
// new one is set, then the user name and sign-in e-mail.
#include <QString>
#include <functional>
#include <optional>

#include "core/db/tables/users.h"

namespace kx {
class PreferenceStore;
class UsersRepository;
namespace auth {
class AuthService;
}
namespace backend {
class BackendClient;
}
}  // namespace kx

namespace kx::account {

// What the save needs of the backend's authentication beyond the repository.
class AccountBackend {
 public:
  virtual ~AccountBackend() = default;
  virtual bool isCloudEnabled() const = 0;
  // A password sign-in that leaves the application's session alone; `accepted`
  // false with no failure: the backend refused the credentials.
  using CheckDone = std::function<void(bool accepted, std::exception_ptr failure)>;
  virtual void verifyPassword(const QString& email, const QString& password, CheckDone done) = 0;
  // Asks for a new sign-in address; answers the address that signs in now
  // (the old one while the backend waits for confirmation).
  using EmailDone = std::function<void(const std::optional<QString>& signInEmail, std::exception_ptr failure)>;
  virtual void changeSignInEmail(const QString& email, EmailDone done) = 0;
};

// The backend client's authentication.
class BackendAccountAccess : public AccountBackend {
 public:
  explicit BackendAccountAccess(backend::BackendClient* client) : client_(client) {}
  bool isCloudEnabled() const override;
  void verifyPassword(const QString& email, const QString& password, CheckDone done) override;
  void changeSignInEmail(const QString& email, EmailDone done) override;

 private:
  backend::BackendClient* client_;
};

struct ProfileSaveDeps {
  UsersRepository* users = nullptr;
  auth::AuthService* auth = nullptr;
  AccountBackend* backend = nullptr;
  PreferenceStore* prefs = nullptr;  // the pending e-mail change
};

struct ProfileEdits {
  QString username;
  QString email;
  QString currentPassword;
  QString newPassword;  // empty: the password stays
};

enum class ProfileSaveOutcome { saved, wrongCurrentPassword, failed };
struct ProfileSaveResult {
  ProfileSaveOutcome outcome = ProfileSaveOutcome::saved;
  QString failure;  // raw text of `failed`, for friendlyError
};

// `user` is the signed-in user's row as stored. Fields are validated before.
void saveProfile(const ProfileSaveDeps& deps, const db::User& user, const ProfileEdits& edits,
                 std::function<void(const ProfileSaveResult&)> done);

}  // namespace kx::account
