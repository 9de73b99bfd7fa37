#include "core/account/account_rules.h"

#include "core/auth/permissions.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"

namespace kx::account {

namespace t = texts::account;

std::optional<QString> requiredError(const QString& text, const AppLocalizations& l10n) {
  if (text.trimmed().isEmpty()) return l10n(texts::shared::required);
  return std::nullopt;
}

std::optional<QString> passwordLengthError(const QString& password, const AppLocalizations& l10n) {
  if (password.size() < 6) return l10n(t::passwordMin6);
  return std::nullopt;
}

std::optional<QString> passwordRepeatError(const QString& password, const QString& repeat,
                                           const AppLocalizations& l10n) {
  if (password != repeat) return l10n(t::passwordsDiffer);
  return std::nullopt;
}

PasswordChangeErrors passwordChangeErrors(const QString& current, const QString& next, const QString& repeat,
                                          const AppLocalizations& l10n) {
  PasswordChangeErrors e;
  if ((!next.isEmpty() || !repeat.isEmpty()) && current.trimmed().isEmpty()) e.current = l10n(texts::shared::required);
  if (!next.isEmpty() && next.size() < 6) e.next = l10n(t::passwordMin6);
  if (repeat != next) e.repeat = l10n(t::passwordsDiffer);
  return e;
}

std::vector<int> offeredSessionRoles(int64_t userRole) { return auth::sessionRolesFor(int(userRole)); }

const Text& sessionRoleLabel(int role) {
  switch (role) {
    case 1: return t::roleAdmin;
    case 2: return t::roleDirector;
    case 3: return t::roleSuperadmin;
    case 4: return t::roleViewer;
    case 5: return t::roleScoreboard;
    case 6: return t::roleSenior;
    default: return t::rolePlayer;
  }
}

const Text& sessionRoleDescription(int role) {
  switch (role) {
    case 1: return t::descAdmin;
    case 2: return t::descDirector;
    case 3: return t::descSuperadmin;
    case 4: return t::descViewer;
    case 5: return t::descScoreboard;
    case 6: return t::descSenior;
    default: return t::descPlayer;
  }
}

const Text& profileRoleLabel(int64_t role) {
  switch (role) {
    case 1: return t::roleAdmin;
    case 2: return t::roleDirector;
    case 3: return t::roleSuperadmin;
    case 4: return t::roleViewer;
    case 5: return t::roleScoreboard;
    default: return t::rolePlayer;
  }
}

QString greeting(const QString& name, int hour, const AppLocalizations& l10n) {
  if (name.isEmpty()) return {};
  const Text& start = (hour >= 5 && hour <= 10)    ? t::greetMorning
                      : (hour >= 11 && hour <= 17) ? t::greetDay
                                                   : t::greetEvening;
  return l10n(start) + name + QLatin1Char('!');
}

const std::vector<int>& internalNotificationKinds() {
  static const std::vector<int> kinds{0, 1, 4, 5, 8, 9, 11, 12, 13, 14, 10};
  return kinds;
}

const std::vector<int>& emailNotificationKinds() {
  static const std::vector<int> kinds{0, 1};
  return kinds;
}

const Text& notificationKindLabel(int kind) {
  switch (kind) {
    case 0: return t::kind0;
    case 1: return t::kind1;
    case 4: return t::kind4;
    case 5: return t::kind5;
    case 8: return t::kind8;
    case 9: return t::kind9;
    case 10: return t::kind10;
    case 11: return t::kind11;
    case 12: return t::kind12;
    case 13: return t::kind13;
    case 14: return t::kind14;
    default: return t::kindOther;
  }
}

bool looksLikeDuplicateAccount(const QString& failure) {
  const QString s = failure.toLower();
  // "email_taken": the users store's own refusal of a taken address.
  for (const char* w : {"already", "registered", "exists", "vergeben", "email_taken"})
    if (s.contains(QLatin1String(w))) return true;
  return false;
}

}  // namespace kx::account
