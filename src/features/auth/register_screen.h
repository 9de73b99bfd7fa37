#pragma once
// Creating a personal account of role 0 without an organisation; afterwards
// the new account signs in and the gate shows the onboarding.
#include <QWidget>

#include "features/auth/account_deps.h"
#include "features/auth/auth_widgets.h"

namespace kx::authui {

class RegisterScreen : public QWidget {
  Q_OBJECT
 public:
  explicit RegisterScreen(AccountDeps deps, QWidget* parent = nullptr);

  LabeledField* usernameField() const { return username_; }
  LabeledField* emailField() const { return email_; }
  PasswordField* passwordField() const { return password_; }
  PasswordField* repeatField() const { return repeat_; }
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
  LabeledField* username_;
  LabeledField* email_;
  PasswordField* password_;
  PasswordField* repeat_;
  QLabel* error_;
  QPushButton* submit_;
  bool busy_ = false;
};

}  // namespace kx::authui
