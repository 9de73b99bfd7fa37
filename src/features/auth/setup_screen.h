#pragma once
// First-run setup: the first administrator, linked to a chosen or a new player.
#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/account/first_run_setup.h"
#include "core/db/tables/players.h"
#include "core/db/watch.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::authui {

class OthersWaitingOffer;

class SetupScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SetupScreen(AccountDeps deps, QWidget* parent = nullptr);

  QComboBox* playerChoice() const { return choice_; }
  kit::LabeledField* firstNameField() const { return firstName_; }
  kit::LabeledField* lastNameField() const { return lastName_; }
  kit::LabeledField* usernameField() const { return username_; }
  kit::LabeledField* emailField() const { return email_; }
  kit::PasswordField* passwordField() const { return password_; }
  kit::PasswordField* repeatField() const { return repeat_; }
  QPushButton* submitButton() const { return submit_; }
  // Offered when the club got an administrator meanwhile.
  QPushButton* signInButton() const { return signIn_; }
  QLabel* errorLabel() const { return error_; }
  // Offered when the administrator's sign-in is held back by another account's changes.
  QPushButton* discardOthersButton() const;
  QLabel* playerHeading() const { return heading_; }
  kit::Page* page() const { return page_; }
  account::FirstRunSetup* setup() const { return setup_; }

  void submit();
  void setPlayers(const std::vector<db::Player>& players);

 private:
  bool validate();
  void updateNewPlayerFields();
  void keepInView(QWidget* w);

  AccountDeps deps_;
  AppThemeData theme_;
  kit::Page* page_;
  QLabel* heading_;
  QWidget* choiceBox_;
  QComboBox* choice_;
  QWidget* newPlayer_;
  kit::LabeledField* firstName_;
  kit::LabeledField* lastName_;
  kit::LabeledField* username_;
  kit::LabeledField* email_;
  kit::PasswordField* password_;
  kit::PasswordField* repeat_;
  QLabel* error_;
  OthersWaitingOffer* others_;
  QPushButton* submit_;
  kit::SavingNote* saving_;
  QPushButton* signIn_;
  account::FirstRunSetup* setup_ = nullptr;
  std::shared_ptr<db::Watch<std::vector<db::Player>>> watch_;
  // Players that arrived while submitting (the new player of the setup
  // itself): shown only once the submission is over, so nothing pops into
  // the form meanwhile.
  std::optional<std::vector<db::Player>> heldPlayers_;
  // Kept in view while the form settles into a new length.
  QPointer<QWidget> keepInView_;
};

}  // namespace kx::authui
