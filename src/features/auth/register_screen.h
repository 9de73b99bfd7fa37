#pragma once
// Creating a personal account of role 0 without an organisation; afterwards
// the new account signs in and the gate shows the onboarding.
#include <QWidget>

#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class RegisterScreen : public QWidget {
  Q_OBJECT
 public:
  explicit RegisterScreen(AccountDeps deps, QWidget* parent = nullptr);

  kit::LabeledField* usernameField() const { return username_; }
  kit::LabeledField* emailField() const { return email_; }
  kit::PasswordField* passwordField() const { return password_; }
  kit::PasswordField* repeatField() const { return repeat_; }
  QPushButton* submitButton() const { return submit_; }
  QLabel* errorLabel() const { return error_; }
  bool busy() const { return busy_; }

  void submit();

 signals:
  void closed();

 private:
  bool validate();
  void setBusy(bool busy);
  void showError(const QString& text);

  AccountDeps deps_;
  AppThemeData theme_;
  kit::LabeledField* username_;
  kit::LabeledField* email_;
  kit::PasswordField* password_;
  kit::PasswordField* repeat_;
  QLabel* error_;
  QPushButton* submit_;
  kit::SavingNote* saving_;
  bool busy_ = false;
};

}  // namespace kx::authui
