#pragma once
// The sign-in screen: user name or e-mail and password, the device's known
// logins with their players' avatars, the last organisation's logo, the
// password reset and the way to a personal account.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/account/known_logins.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

class QGridLayout;
class QAction;
class QMenu;

namespace kx::authui {

class OthersWaitingOffer;

class LoginScreen : public QWidget {
  Q_OBJECT
 public:
  explicit LoginScreen(AccountDeps deps, QWidget* parent = nullptr);

  kit::LabeledField* loginField() const { return login_; }
  kit::PasswordField* passwordField() const { return password_; }
  QPushButton* signInButton() const { return signIn_; }
  QPushButton* forgotButton() const { return forgot_; }
  QPushButton* registerButton() const { return register_; }
  // The drop-down button inside the login field's right end.
  QToolButton* knownLoginsButton() const;
  QMenu* knownLoginsMenu() const { return pickerMenu_; }
  QLabel* errorLabel() const { return error_; }
  // Offered after a sign-in refused while another account's changes wait.
  QPushButton* discardOthersButton() const;
  bool busy() const { return busy_; }
  bool wideLayout() const { return wide_; }
  bool showsCachedLogo() const { return !logo_.isNull(); }
  const std::vector<account::KnownLogin>& knownLogins() const { return known_; }
  // What the login field leads with: "avatar" or "icon".
  QString leadingKind() const;

  void submit();
  void forgotPassword();
  // The question before the other account's waiting changes are thrown away.
  void askToDiscardOthers();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void loadKnownLogins();
  void loadCachedLogo();
  void rebuildPicker();
  void updateLeading();
  void setBusy(bool busy);
  void arrange(bool wide);
  bool validate();
  void signInWith(int64_t discardingOthers);

  AccountDeps deps_;
  AppThemeData theme_;
  kit::Page* page_;
  QWidget* content_;
  QGridLayout* grid_;
  QWidget* header_;
  QWidget* logoBlock_;
  QWidget* fields_;
  kit::LabeledField* login_;
  kit::PasswordField* password_;
  QLabel* error_;
  OthersWaitingOffer* others_;
  QPushButton* signIn_;
  QPushButton* forgot_;
  QPushButton* register_;
  kit::SavingNote* saving_;
  QAction* picker_;
  QMenu* pickerMenu_;
  QAction* leading_;
  QString leadingKind_;
  QString leadingFor_;
  std::vector<account::KnownLogin> known_;
  QImage logo_;
  bool busy_ = false;
  bool wide_ = false;
  bool arranged_ = false;
};

}  // namespace kx::authui
