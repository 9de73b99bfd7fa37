#pragma once
// Joining a club by join code or invitation token (German in every language).
#include <QPlainTextEdit>
#include <QWidget>

#include "core/account/onboarding.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class OnboardingScreen : public QWidget {
  Q_OBJECT
 public:
  // `pauseMs` between the reloads while waiting for the organisation.
  explicit OnboardingScreen(AccountDeps deps, int pauseMs = 400, QWidget* parent = nullptr);

  QLineEdit* codeField() const { return code_; }
  QPlainTextEdit* tokenField() const { return token_; }
  QPushButton* joinButton() const { return join_; }
  QPushButton* acceptButton() const { return accept_; }
  QPushButton* signOutButton() const { return signOut_; }
  QLabel* codeError() const { return codeError_; }
  QLabel* tokenError() const { return tokenError_; }
  account::OnboardingFlow* flow() const { return flow_; }

 private:
  void sync();

  AccountDeps deps_;
  AppThemeData theme_;
  QLineEdit* code_;
  QPlainTextEdit* token_;
  QPushButton* join_;
  kit::SavingNote* saving_;
  QPushButton* accept_;
  QPushButton* signOut_;
  QLabel* codeError_;
  QLabel* tokenError_;
  account::OnboardingFlow* flow_;
};

}  // namespace kx::authui
