#pragma once
// The organisation editor's cards: the first administrator, the users with
// their row actions, the change log and the running tournaments; and the
// counter badges of the editor and its delete dialog.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/providers/admin_providers.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kx {
class SearchField;
}

namespace kx::admin {

// Reports a finished backend call on `host`: a state error in an error snack
// bar; any other failure goes on to the error boundary. True on success.
bool reportCall(QWidget* host, std::exception_ptr failure);

// "Aktive Spieler: 4" … for one organisation; nothing when the counts fail.
// `compact` shows the delete dialog's three (users, players, tournaments).
class OrgCountsBadges : public QWidget {
  Q_OBJECT
 public:
  OrgCountsBadges(providers::ProviderContainer& c, const QString& orgId, bool compact, QWidget* parent = nullptr);

 private:
  void rebuild();
  std::shared_ptr<providers::FutureValue<OrgCounts>> counts_;
  bool compact_;
};

class AdminSection : public QWidget {
  Q_OBJECT
 public:
  AdminSection(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void setOrgId(const std::optional<QString>& id);
  // The editor's current contact texts; fields not typed in yet follow them.
  void setContact(const QString& name, const QString& email);
  void create();

  QLineEdit* usernameField() const { return username_; }
  QLineEdit* emailField() const { return email_; }
  QPushButton* createButton() const { return create_; }

 private:
  void updateEnabled();
  providers::ProviderContainer& c_;
  std::optional<QString> orgId_;
  QLabel* hint_;
  QLineEdit* username_;
  QLineEdit* email_;
  QPushButton* create_;
  kit::SavingNote* spinner_;
  bool usernameEdited_ = false, emailEdited_ = false, busy_ = false;
};

class UsersSection : public QWidget {
  Q_OBJECT
 public:
  UsersSection(providers::ProviderContainer& c, const QString& orgId, QWidget* parent = nullptr);
  SearchField* searchField() const { return search_; }
  QWidget* rows() const { return rows_; }

 private:
  void watch();
  void rebuild();
  providers::ProviderContainer& c_;
  QString orgId_;
  QString query_;
  std::shared_ptr<providers::FutureValue<std::vector<OrgUserView>>> users_;
  SearchField* search_;
  QWidget* rows_;
};

class AuditSection : public QWidget {
  Q_OBJECT
 public:
  AuditSection(providers::ProviderContainer& c, const QString& orgId, QWidget* parent = nullptr);

 private:
  void rebuild();
  std::shared_ptr<providers::FutureValue<std::vector<OrgAuditEntry>>> audit_;
  QWidget* body_;
};

class RunningTournamentsSection : public QWidget {
  Q_OBJECT
 public:
  RunningTournamentsSection(providers::ProviderContainer& c, const QString& orgId, QWidget* parent = nullptr);

 private:
  void rebuild();
  std::shared_ptr<providers::FutureValue<std::vector<OrgRunningTournament>>> running_;
  QWidget* body_;
};

}  // namespace kx::admin
