#pragma once
// Small rules of the account screens that tests reach without pixels: field
// checks, role lists and labels, the greeting, notification kinds.
#include <QString>
#include <optional>
#include <vector>

#include "l10n/text.h"

namespace kx {
class AppLocalizations;
}

namespace kx::account {

// "Pflichtfeld" when blank after trimming.
std::optional<QString> requiredError(const QString& text, const AppLocalizations& l10n);
// At least 6 characters, counted untrimmed.
std::optional<QString> passwordLengthError(const QString& password, const AppLocalizations& l10n);
// The repetition must equal the password exactly.
std::optional<QString> passwordRepeatError(const QString& password, const QString& repeat,
                                           const AppLocalizations& l10n);

// The password block of the profile: all three empty leave the password alone.
struct PasswordChangeErrors {
  std::optional<QString> current, next, repeat;
  bool any() const { return current || next || repeat; }
};
PasswordChangeErrors passwordChangeErrors(const QString& current, const QString& next, const QString& repeat,
                                          const AppLocalizations& l10n);

// Session roles offered to a user role, in card order (empty: no chooser).
std::vector<int> offeredSessionRoles(int64_t userRole);
// The account menu's label of a session role (4 "Ansehen", 6 "Senior").
const Text& sessionRoleLabel(int role);
const Text& sessionRoleDescription(int role);
// The profile's and export's label: 0, 6 and unknown roles are players.
const Text& profileRoleLabel(int64_t role);

// "Guten Morgen, N!" 5–10, "Hallo, N!" 11–17, else "Guten Abend, N!"; empty
// for an empty name.
QString greeting(const QString& name, int hour, const AppLocalizations& l10n);

// The message kinds offered on the notification screen, in order.
const std::vector<int>& internalNotificationKinds();
const std::vector<int>& emailNotificationKinds();
const Text& notificationKindLabel(int kind);

// Registration failures that mean the e-mail has an account already.
bool looksLikeDuplicateAccount(const QString& failure);

}  // namespace kx::account
