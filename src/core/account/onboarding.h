#pragma once
// Joining an organisation by join code or invitation token, then waiting for
// the organisation to reach the local user row. Its texts are German in every
// language, as the onboarding screen is.
#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>

#include "l10n/text.h"

namespace kx::auth {
class AuthService;
}

namespace kx::account {

// The refusal texts, searched in order; anything else "Beitritt fehlgeschlagen." (the failure goes to the error log),
// in the member's language.
QString onboardingErrorText(const QString& failure, Language lang = Language::de);
// Upper-case, A–Z and 0–9 only, at most 6 characters.
QString filterJoinCode(const QString& input);

struct OnboardingDeps {
  std::function<QFuture<QString>(const QString& code)> joinByCode;
  std::function<QFuture<QString>(const QString& token)> acceptByToken;
  auth::AuthService* auth = nullptr;
  int rounds = 25;
  int pauseMs = 400;
  Language language = Language::de;  // of what the flow says
};

class OnboardingFlow : public QObject {
  Q_OBJECT
 public:
  explicit OnboardingFlow(OnboardingDeps deps, QObject* parent = nullptr);

  bool busy() const { return busy_; }
  const QString& codeError() const { return codeError_; }
  const QString& tokenError() const { return tokenError_; }
  int refreshRounds() const { return rounds_; }  // reloads made by the last wait

  void submitCode(const QString& code);
  void submitToken(const QString& token);

 signals:
  void changed();
  // The organisation did not arrive within the wait: a success notice.
  void joinedPendingSync(const QString& message);
  void finished();

 private:
  enum class Way { code, token };
  void start(Way way, QFuture<QString> call);
  void waitForOrganization(Way way, int round);
  void end(Way way, bool arrived, const QString& failure);
  bool hasOrganization() const;

  OnboardingDeps deps_;
  bool busy_ = false;
  QString codeError_, tokenError_;
  int rounds_ = 0;
};

}  // namespace kx::account
