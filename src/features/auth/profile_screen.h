/*
 * Declares the account screen as a QWidget that receives its services in one AccountDeps value and
 * keeps raw pointers to the widgets it works with. Const getters hand those pointers out, while
 * save, exportData and logout can also be called directly, without a button click. The state
 * behind them is an optional user record plus two separate busy flags.
 */
#pragma once
// The signed-in user's own account: user name, sign-in e-mail, password, the
// linked player's photo, the way to the notification settings, the data
// export and signing out.
#include <QCheckBox>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/db/tables/players.h"
#include "core/db/tables/users.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {
// Forward declarations are enough because the class only holds pointers to these types; code that
// calls into them needs their full headers.
class ProgressCircle;
class UnsavedChangesGuard;
class SaveShortcut;
}  // namespace kx

namespace kx::authui {

class ProfileScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ProfileScreen(AccountDeps deps, QWidget* parent = nullptr);

  // The getters return the screen's own widgets, so const protects the pointer held here but not
  // the field behind it. Fields that start as nullptr read as null until they are assigned.
  kit::LabeledField* usernameField() const { return username_; }
  kit::LabeledField* emailField() const { return email_; }
  kit::PasswordField* currentPasswordField() const { return current_; }
  kit::PasswordField* newPasswordField() const { return next_; }
  kit::PasswordField* repeatPasswordField() const { return repeat_; }
  QPushButton* saveButton() const { return saveButton_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* signOutButton() const { return signOut_; }
  QLabel* errorLabel() const { return error_; }
  QWidget* cameraButton() const { return camera_; }
  // Shown over the picture while a photo is stored.
  ProgressCircle* photoSpinner() const { return photoSpinner_; }
  QWidget* playerProfileRow() const { return playerRow_; }
  QWidget* noPlayerHint() const { return noPlayerHint_; }
  // Reports busy_ alone, so it can be false while photoBusy_ is true.
  bool busy() const { return busy_; }
  bool passwordSectionOpen() const;
  QLabel* passwordChevron() const { return passwordChevron_; }
  bool hasUnsavedChanges() const;

  void save();
  void exportData();
  void logout();

 signals:
  void closed();

 private:
  void build();
  void updateSaveAction();
  void setBusy(bool busy);
  // An empty optional and an optional holding an empty byte array are distinct inputs here.
  void applyPhoto(const QString& playerId, const std::optional<QByteArray>& bytes);
  void editPhoto();
  std::optional<db::Player> linkedPlayer() const;
  void close();
  bool hasRealEdits() const;
  void setPasswordSectionOpen(bool open);

  AccountDeps deps_;
  AppThemeData theme_;
  // Can be empty, so check it before reading a user from it.
  std::optional<db::User> user_;
  // page_, guard_ and saveButton_ have no default value, unlike the pointers that start as
  // nullptr. They must be assigned before anything reads them, and a null test cannot tell whether
  // that has happened.
  kit::Page* page_;
  UnsavedChangesGuard* guard_;
  SaveShortcut* shortcut_ = nullptr;
  QPushButton* saveButton_;
  kit::SavingNote* saving_ = nullptr;
  kit::LabeledField* username_ = nullptr;
  kit::LabeledField* email_ = nullptr;
  kit::PasswordField* current_ = nullptr;
  kit::PasswordField* next_ = nullptr;
  kit::PasswordField* repeat_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* signOut_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* camera_ = nullptr;
  ProgressCircle* photoSpinner_ = nullptr;
  kit::SavingNote* photoNote_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* playerRow_ = nullptr;
  QWidget* noPlayerHint_ = nullptr;
  QWidget* passwordBox_ = nullptr;
  QLabel* passwordChevron_ = nullptr;
  bool busy_ = false;
  bool photoBusy_ = false;
};

}  // namespace kx::authui
