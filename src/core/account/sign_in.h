#pragma once
// Signing in from the login screen: the authentication service's sign-in, then
// the device's known logins and cached logo. It also keeps user-name sign-in
// working across an e-mail change: while the backend waits for the new address
// to be confirmed, the user row keeps the address that still signs in and the
// requested one is remembered here; whichever of the two the backend accepts
// becomes the row's address.
#include <QString>
#include <functional>
#include <optional>

#include "core/auth/auth_service.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/users.h"

namespace kx {
class PreferenceStore;
}

namespace kx::account {

// E-mail changes that wait for confirmation, per user id: a JSON object text.
inline const QString kPendingEmailChangesKey = QStringLiteral("auth.pendingEmailChanges");
std::optional<QString> pendingEmailChange(const PreferenceStore& store, const QString& userId);
void setPendingEmailChange(PreferenceStore& store, const QString& userId, const std::optional<QString>& email);

struct SignInDeps {
  auth::AuthService* auth = nullptr;
  PreferenceStore* prefs = nullptr;
  std::function<std::optional<db::User>(const QString& login)> findUserByLogin;
  std::function<std::optional<db::Organization>(const QString& id)> findOrganization;
  // Writes the user row's e-mail (locally only; the backend already has it).
  std::function<void(const db::User& user, const QString& email)> updateRowEmail;
};

// `unknownUserName`: a user name that no users row of this device knows was
// refused; user names are resolved through the local rows, so the first
// sign-in on a device needs the e-mail address.
enum class SignInOutcome { signedIn, refused, unknownUserName, failed };
struct SignInResult {
  SignInOutcome outcome = SignInOutcome::refused;
  QString failure;  // the raw failure text of `failed`
};

// `login` as typed (trimmed here), `password` as typed.
void signIn(const SignInDeps& deps, const QString& login, const QString& password,
            std::function<void(const SignInResult&)> done);

}  // namespace kx::account
