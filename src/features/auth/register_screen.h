#pragma once
// Creating a personal account of role 0 without an organisation; afterwards
// the new account signs in and the gate shows the onboarding.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>

#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class OthersWaitingOffer;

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
  // Offered when the new account's sign-in is held back by another account's changes.
  QPushButton* discardOthersButton() const;
  bool busy() const { return busy_; }

  void submit();

 signals:
  void closed();

 private:
  bool validate();
  void setBusy(bool busy);
  void showError(const QString& text);
  // The account made by the last submit signs in.
  void signInCreated(int64_t discardingOthers);

  AccountDeps deps_;
  AppThemeData theme_;
  kit::LabeledField* username_;
  kit::LabeledField* email_;
  kit::PasswordField* password_;
  kit::PasswordField* repeat_;
  QLabel* error_;
  OthersWaitingOffer* others_;
  kit::Page* page_ = nullptr;
  QPushButton* submit_;
  kit::SavingNote* saving_;
  bool busy_ = false;
  // The e-mail address and password of the account the last submit made.
  std::optional<std::pair<QString, QString>> created_;
};

}  // namespace kx::authui
