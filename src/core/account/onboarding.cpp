#include "core/account/onboarding.h"

#include <QTimer>

#include "core/account/future_util.h"
#include "core/auth/auth_service.h"
#include "core/diagnostics/error_log.h"

namespace kx::account {

QString onboardingErrorText(const QString& failure) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"invalid_join_code", "Code unbekannt oder abgelaufen."},
      {"already_in_other_organization", "Du bist bereits einem anderen Verein zugeordnet."},
      {"not_authenticated", "Du bist nicht eingeloggt."},
      {"user_row_missing", "Profil noch nicht angelegt — bitte einen Moment warten und erneut versuchen."},
      {"cloud_disabled", "Die App läuft im lokalen Modus — Beitritt erfordert Cloud-Anbindung."},
      {"invalid_token", "Einladung unbekannt oder abgelaufen."},
  };
  for (const auto& [code, text] : kTable)
    if (failure.contains(QLatin1String(code))) return QString::fromUtf8(text);
  // The technical text is for the error log, not for the member.
  ErrorLog::instance().record(failure, QStringLiteral("onboarding"));
  return QString::fromUtf8("Beitritt fehlgeschlagen. Die Einzelheiten stehen im Fehlerprotokoll.");
}

QString filterJoinCode(const QString& input) {
  QString out;
  for (const QChar c : input.toUpper()) {
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) out += c;
    if (out.size() == 6) break;
  }
  return out;
}

OnboardingFlow::OnboardingFlow(OnboardingDeps deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {}

bool OnboardingFlow::hasOrganization() const {
  const auto& u = deps_.auth ? deps_.auth->currentUser() : std::nullopt;
  return u && u->organizationId && !u->organizationId->isEmpty();
}

void OnboardingFlow::submitCode(const QString& code) {
  if (busy_) return;
  const QString c = code.trimmed().toUpper();
  if (c.isEmpty()) {
    codeError_ = QStringLiteral("Bitte einen Code eingeben.");
    emit changed();
    return;
  }
  start(Way::code, deps_.joinByCode(c));
}

void OnboardingFlow::submitToken(const QString& token) {
  if (busy_) return;
  const QString t = token.trimmed();
  if (t.isEmpty()) {
    tokenError_ = QStringLiteral("Bitte den Einladungstoken eingeben.");
    emit changed();
    return;
  }
  start(Way::token, deps_.acceptByToken(t));
}

void OnboardingFlow::start(Way way, QFuture<QString> call) {
  busy_ = true;
  codeError_.clear();
  tokenError_.clear();
  rounds_ = 0;
  emit changed();
  whenFinished<QString>(call, this, [this, way](QFuture<QString> f) {
    if (auto e = failureOf(f)) return end(way, false, failureText(e));
    waitForOrganization(way, 0);
  });
}

void OnboardingFlow::waitForOrganization(Way way, int round) {
  if (round >= deps_.rounds) return end(way, hasOrganization(), {});
  try {
    ++rounds_;
    if (deps_.auth) deps_.auth->refresh();
  } catch (...) {
    return end(way, false, failureText(std::current_exception()));
  }
  if (hasOrganization()) return end(way, true, {});
  QTimer::singleShot(deps_.pauseMs, this, [this, way, round] { waitForOrganization(way, round + 1); });
}

void OnboardingFlow::end(Way way, bool arrived, const QString& failure) {
  busy_ = false;
  if (!failure.isEmpty()) {
    (way == Way::code ? codeError_ : tokenError_) = onboardingErrorText(failure);
  } else if (!arrived) {
    emit joinedPendingSync(way == Way::code ? QStringLiteral("Beigetreten — wird synchronisiert…")
                                            : QStringLiteral("Einladung angenommen — wird synchronisiert…"));
  }
  emit changed();
  emit finished();
}

}  // namespace kx::account

#include "moc_onboarding.cpp"
