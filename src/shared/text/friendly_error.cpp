#include "shared/text/friendly_error.h"

#include <initializer_list>

#include "core/diagnostics/error_log.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"

namespace kx {

namespace {

void recordInErrorLog(const QString& raw) { ErrorLog::instance().record(raw, QStringLiteral("friendlyError")); }

// The error log hears every raw text unless something else was installed.
RawErrorReporter& reporterSlot() {
  static RawErrorReporter r = recordInErrorLog;
  return r;
}

bool containsAny(const QString& t, std::initializer_list<const char*> pieces) {
  for (const char* p : pieces)
    if (t.contains(QLatin1String(p))) return true;
  return false;
}

}  // namespace

void setFriendlyErrorReporter(RawErrorReporter reporter) { reporterSlot() = std::move(reporter); }

void reportFriendlyErrorsToErrorLog() { setFriendlyErrorReporter(recordInErrorLog); }

QString friendlyError(const AppLocalizations& l10n, const QString& failure) {
  if (reporterSlot()) reporterSlot()(failure);
  return friendlyErrorText(l10n, failure);
}

QString friendlyErrorText(const AppLocalizations& l10n, const QString& failure) {
  using namespace texts::shared;
  const QString t = failure.toLower();
  if (containsAny(t, {"socketexception", "failed host lookup", "network", "connection", "timeout", "timed out",
                      "unreachable"}))
    return l10n(errNoConnection);
  if (containsAny(t, {"not_authenticated", "not logged in", "jwt"}) ||
      (t.contains(QLatin1String("session")) && t.contains(QLatin1String("expired"))))
    return l10n(errNotSignedIn);
  if (containsAny(t, {"not_admin", "permission", "row-level security", "row level security", "rls", "forbidden",
                      "42501"}))
    return l10n(errNoPermission);
  if (t.contains(QLatin1String("email")) &&
      containsAny(t, {"exist", "registered", "taken", "vergeben", "duplicate"}))
    return l10n(errEmailTaken);
  if (t.contains(QLatin1String("username")) && containsAny(t, {"exist", "taken", "duplicate"}))
    return l10n(errUsernameTaken);
  return l10n(errGenericPrefix) + failure;
}

QString friendlyError(const AppLocalizations& l10n, const std::exception& failure) {
  return friendlyError(l10n, QString::fromUtf8(failure.what()));
}

}  // namespace kx
