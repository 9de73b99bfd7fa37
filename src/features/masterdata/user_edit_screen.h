#pragma once
// Creating or editing one user account: the link to a player record, the
// sign-in details, the role with its description, the per-module overrides
// and the account's dates; the reset link and the deletion. Every write goes
// through the users repository. A superadmin's account is shown read-only to
// everyone but a superadmin.
#include <QHash>
#include <QWidget>
#include <optional>

#include "core/providers/masterdata_providers.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/kit_fwd.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class FormSection;
class PickerField;
class SaveShortcut;
class UnsavedChangesGuard;
}  // namespace kx

namespace kx::masterdata {

// A user's stored module overrides, and the text to store for a map (none
// for an empty one).
QHash<QString, int> moduleOverridesOf(const std::optional<QString>& text);
std::optional<QString> encodeModuleOverrides(const QHash<QString, int>& overrides);

// The shield and "Admin – Vollzugriff": what admins have instead of module rights.
QWidget* adminFullAccessLine(QWidget* parent);

// The message for a failed save: the failure's text tested, in lower case,
// for known fragments, the first matching row winning.
// The message for a failed save; an existing user's edit did not fail to be created.
QString userFriendlyError(const QString& failureText, const AppLocalizations& l, bool editing = false);
QString roleDescription(int role, const AppLocalizations& l);
// The roles the field offers a signed-in user of `effectiveRole`: role 3 only to a superadmin.
std::vector<int> offeredRoles(std::optional<int> effectiveRole);
// "Mindestens 6 Zeichen." for fewer than six characters (blanks count).
std::optional<QString> passwordError(const QString& password, const AppLocalizations& l);

class UserEditScreen : public QWidget {
  Q_OBJECT
 public:
  UserEditScreen(MasterdataContext ctx, std::optional<UserWithPlayer> user, QWidget* parent = nullptr);
  ~UserEditScreen() override;

  bool isEditMode() const { return user_.has_value(); }
  bool isOwnAccount() const;
  // Another's superadmin account seen by a non-superadmin: nothing to change.
  bool isReadOnly() const { return readOnly_; }
  bool hasUnsavedChanges() const;
  std::function<void()> onClose;

  // ---- parts, for tests ----
  QLineEdit* usernameField() const;
  QLineEdit* emailField() const;
  QLineEdit* passwordField() const;
  QLineEdit* repeatField() const;
  QString fieldError(const QString& name) const;  // username, email, password, repeat, player
  QCheckBox* inviteSwitch() const { return invite_; }
  QComboBox* roleBox() const { return role_; }
  QLabel* roleNote() const { return roleNote_; }
  PickerField* playerField() const { return playerField_; }
  QWidget* moduleSection() const { return modules_; }
  QWidget* accountSection() const { return account_; }
  QPushButton* saveButton() const { return save_; }
  QToolButton* deleteButton() const { return delete_; }
  QPushButton* resetButton() const { return reset_; }
  QLabel* errorLabel() const { return error_; }
  int chosenRole() const { return chosenRole_; }
  const QHash<QString, int>& moduleOverrides() const { return overrides_; }
  std::optional<QString> linkedPlayerId() const { return playerId_; }

  // ---- actions ----
  void save();
  void sendPasswordReset();
  void confirmDelete();
  void pickPlayer();
  void setLinkedPlayer(std::optional<QString> id);
  void chooseRole(int role);
  void setModuleLevel(const QString& area, int level);
  void back();

 private:
  void buildForm();
  void rebuildPlayerField();
  void rebuildRoleParts();
  void setError(const std::optional<QString>& text);
  bool validate();
  void close();
  std::vector<UserWithPlayer> allUsers() const;

  MasterdataContext ctx_;
  std::optional<UserWithPlayer> user_;
  ProviderWatch* watch_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::StreamPtr<std::vector<UserWithPlayer>> users_;
  providers::DerivedPtr<std::vector<UserWithPlayer>> clubUsers_;
  UnsavedChangesGuard* guard_;
  SaveShortcut* saveShortcut_;

  int chosenRole_ = 0;
  std::optional<QString> playerId_;
  QHash<QString, int> overrides_;
  bool readOnly_ = false;
  bool saving_ = false;
  kit::SavingNote* savingNote_ = nullptr;
  bool sendingReset_ = false;
  bool closed_ = false;
  bool playerTouched_ = false;

  kit::Page* page_ = nullptr;
  QVBoxLayout* playerBox_ = nullptr;
  PickerField* playerField_ = nullptr;
  QLabel* playerError_ = nullptr;
  kit::LabeledField* username_ = nullptr;
  kit::LabeledField* email_ = nullptr;
  QCheckBox* invite_ = nullptr;
  QWidget* passwords_ = nullptr;
  kit::PasswordField* password_ = nullptr;
  kit::PasswordField* repeat_ = nullptr;
  QComboBox* role_ = nullptr;
  QLabel* roleNote_ = nullptr;
  QWidget* modules_ = nullptr;
  QVBoxLayout* modulesBody_ = nullptr;
  QWidget* account_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* save_ = nullptr;
  QToolButton* delete_ = nullptr;
  QPushButton* reset_ = nullptr;
};

// Pushes the editor over `from`; `closed` runs when it is gone.
void pushUserEditor(QWidget* from, const MasterdataContext& ctx, const std::optional<UserWithPlayer>& user,
                    std::function<void()> closed);

}  // namespace kx::masterdata
