#pragma once
// Signing in from the login screen: the authentication service's sign-in, then
// the device's known logins and cached logo. It also keeps user-name sign-in
// working across an e-mail change: while the backend waits for the new address
// to be confirmed, the user row keeps the address that still signs in and the
// requested one is remembered here; whichever of the two the backend accepts
// becomes the row's address. A sign-in held back by another account's unsent
// changes may go ahead by throwing them away, once the member agreed.
#include <QString>
#include <functional>
#include <optional>

#include "core/auth/auth_service.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/users.h"
#include "core/sync/unsent_at_sign_out.h"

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
  // Throws away the unsent changes of another account that held a sign-in
  // back, when exactly `waiting` wait; answers whether it did.
  std::function<bool(int64_t waiting)> discardOthers;
};

// `unknownUserName`: a user name that no users row of this device knows was
// refused; user names are resolved through the local rows, so the first
// sign-in on a device needs the e-mail address. `othersWaiting`: the
// password was right, but another account's unsent changes wait on this
// device (see AuthService::AccountCheck).
// `ambiguousUserName`: the user name is that of several accounts on this
// device; the e-mail address says which.
enum class SignInOutcome { signedIn, refused, unknownUserName, othersWaiting, failed, ambiguousUserName };
struct SignInResult {
  SignInOutcome outcome = SignInOutcome::refused;
  QString failure;      // the raw failure text of `failed` and `othersWaiting`
  int64_t waiting = 0;  // the other account's changes of `othersWaiting`
};

// `discardOthers` over the file's unsent changes, as signing out has them.
std::function<bool(int64_t waiting)> discardOthersOf(sync::UnsentAtSignOut unsent);

// `login` as typed (trimmed here), `password` as typed. `discardingOthers`:
// the other account's changes the member agreed to throw away, as many as an
// `othersWaiting` named (0: none); thrown away once this password signed in
// again and as many wait, and the sign-in goes ahead.
void signIn(const SignInDeps& deps, const QString& login, const QString& password,
            std::function<void(const SignInResult&)> done, int64_t discardingOthers = 0);

}  // namespace kx::account
