/*
 * Runs a join from the submitted code or token to the moment the organisation shows up in the
 * signed-in user. Both submit methods lead through start, which calls the backend, to
 * waitForOrganization, which refreshes the user in rounds, and to end, which reports the result.
 * busy_ is set from start to end and turns away a second submission meanwhile.
 */
#include "core/account/onboarding.h"

#include <QTimer>

#include "core/account/future_util.h"
#include "core/auth/auth_service.h"
#include "core/diagnostics/error_log.h"
#include "l10n/texts/account_texts.h"

namespace kx::account {

// The code may stand anywhere in the failure text, and the first table entry found wins.
QString onboardingErrorText(const QString& failure, Language lang) {
  namespace ax = texts::account;
  static const std::pair<const char*, const Text*> kTable[] = {
      {"invalid_join_code", &ax::joinCodeUnknown}, {"already_in_other_organization", &ax::inOtherClub},
      {"not_authenticated", &ax::notSignedIn},     {"user_row_missing", &ax::profileMissing},
      {"cloud_disabled", &ax::joinNeedsCloud},     {"invalid_token", &ax::invitationUnknown},
  };
  for (const auto& [code, text] : kTable)
    if (failure.contains(QLatin1String(code))) return text->in(lang);
  // The technical text is for the error log, not for the member.
  ErrorLog::instance().record(failure, QStringLiteral("onboarding"));
  return texts::account::joinFailed.in(lang);
}

// "ab-12cd9z" becomes "AB12CD": the hyphen is dropped and the loop stops at the sixth kept
// character. The ASCII ranges also drop letters such as Ä, which a general letter test would let
// through.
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
  // Empty input is answered here without a backend call, so `changed` is emitted but `finished` is
  // not.
  if (c.isEmpty()) {
    codeError_ = texts::account::enterCode.in(deps_.language);
    emit changed();
    return;
  }
  start(Way::code, deps_.joinByCode(c));
}

void OnboardingFlow::submitToken(const QString& token) {
  if (busy_) return;
  const QString t = token.trimmed();
  if (t.isEmpty()) {
    tokenError_ = texts::account::enterToken.in(deps_.language);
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
  // With this object as context, an answer that comes after its destruction is dropped.
  whenFinished<QString>(call, this, [this, way](QFuture<QString> f) {
    if (auto e = failureOf(f)) return end(way, false, failureText(e));
    waitForOrganization(way, 0);
  });
}

void OnboardingFlow::waitForOrganization(Way way, int round) {
  // With 25 rounds and 400 ms, rounds 0 to 24 each refresh and then pause, about 10 seconds of
  // pauses in all; round 25 only checks once more and ends the wait.
  if (round >= deps_.rounds) return end(way, hasOrganization(), {});
  try {
    ++rounds_;
    if (deps_.auth) deps_.auth->refresh();
  } catch (...) {
    return end(way, false, failureText(std::current_exception()));
  }
  if (hasOrganization()) return end(way, true, {});
  // The timer is bound to this object, so destroying the flow also ends the wait.
  QTimer::singleShot(deps_.pauseMs, this, [this, way, round] { waitForOrganization(way, round + 1); });
}

void OnboardingFlow::end(Way way, bool arrived, const QString& failure) {
  // Cleared before the signals, so that their receivers already see the flow idle.
  busy_ = false;
  // A failure becomes the error of the field that was submitted. Running out of rounds is no
  // error, since the backend accepted the join, and gives only the notice.
  if (!failure.isEmpty()) {
    (way == Way::code ? codeError_ : tokenError_) = onboardingErrorText(failure, deps_.language);
  } else if (!arrived) {
    emit joinedPendingSync(way == Way::code ? texts::account::joinedSyncing.in(deps_.language)
                                            : texts::account::invitationSyncing.in(deps_.language));
  }
  emit changed();
  emit finished();
}

}  // namespace kx::account

#include "moc_onboarding.cpp"
