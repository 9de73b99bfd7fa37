#pragma once
// The superadmin's editor of one organisation (or a new one): name, logo,
// main contact, feature switches, suspension and onboarding, the counters and
// join code, deleting after typing the name, and the sections below: first
// administrator, users, change log and running tournaments.
#include <QPointer>
#include <memory>
#include <optional>

#include "core/providers/admin_providers.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kit_fwd.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx::admin {

class AdminSection;
class UsersSection;
class AuditSection;
class RunningTournamentsSection;
class OrgCountsBadges;
class LogoEditor;

class OrgAdminEditScreen : public kit::Page {
  Q_OBJECT
 public:
  OrgAdminEditScreen(providers::ProviderContainer& c, std::optional<OrgAdminView> org, QWidget* parent = nullptr);

  // The created id, else the id of the organisation the screen opened with.
  std::optional<QString> orgId() const;
  bool busy() const { return busy_; }

  void save();
  void pickLogo();
  void removeLogo();
  void deleteOrg();

  // ---- for tests ----
  QLineEdit* nameField() const { return name_; }
  QLineEdit* contactNameField() const { return responsibleName_; }
  QLineEdit* contactEmailField() const { return responsibleEmail_; }
  QLabel* nameError() const { return nameError_; }
  QLabel* emailError() const { return emailError_; }
  QPushButton* saveButton() const { return save_; }
  QToolButton* deleteButton() const { return delete_; }
  QCheckBox* switchOf(const QString& objectName) const;
  QComboBox* defaultRoleBox() const { return defaultRole_; }
  const std::optional<QString>& logo() const { return logo_; }
  bool logoChanged() const { return logoChanged_; }
  AdminSection* adminSection() const { return adminSection_; }
  UsersSection* usersSection() const { return users_; }

 private:
  void buildIdParts();
  void updateEnabled();
  bool validate();

  providers::ProviderContainer& c_;
  std::optional<OrgAdminView> org_;
  std::optional<QString> createdId_;
  std::optional<QString> logo_;
  bool logoChanged_ = false, logoLoading_ = false, busy_ = false;
  kit::SavingNote* saving_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* responsibleName_ = nullptr;
  QLineEdit* responsibleEmail_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* emailError_ = nullptr;
  QPushButton* save_ = nullptr;
  QToolButton* delete_ = nullptr;
  QComboBox* defaultRole_ = nullptr;
  LogoEditor* logoEditor_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* countsSlot_ = nullptr;
  AdminSection* adminSection_ = nullptr;
  QWidget* idSections_ = nullptr;
  UsersSection* users_ = nullptr;
};

// The delete dialog's answer: true for "Löschen", false otherwise.
void showDeleteOrgDialog(QWidget* from, providers::ProviderContainer& c, const QString& orgId, const QString& name,
                         std::function<void(bool)> done);

}  // namespace kx::admin
