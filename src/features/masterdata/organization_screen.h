#pragma once
// The club's own page ("Verein" in the account menu): a column of cards by
// role — the club header, its feature switches and main venue, the logo, the
// join code, invitations and the backup. Changes that go to the hosted
// backend show once sync brings the changed row back.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/organization_invitations.h"
#include "core/db/tables/organizations.h"
#include "core/repositories/organizations_repository.h"
#include "core/util/json.h"
#include "shared/masterdata/masterdata_host.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kx {
class PullToRefresh;
struct ClubRestoreReport;
class BackupRowFault;
}  // namespace kx

namespace kx::masterdata {

// ---- rules the cards follow ----

// The organisation's switches in the order the settings card lists them.
enum class OrgSwitch { email, chat, internalNotifications, weather, helpers, events, challenges, venues };
const std::vector<OrgSwitch>& orgSwitchOrder();
// The row's value, a NULL column read with the switch's default.
bool storedSwitch(const db::Organization& o, OrgSwitch s);

// What the settings card shows: a value chosen on the card until the row holds
// it, else the row's.
struct OrgSettingsDraft {
  QHash<int, bool> pending;
  bool mainVenueChosen = false;
  std::optional<QString> pendingMainVenue;

  bool value(const db::Organization& o, OrgSwitch s) const;
  std::optional<QString> mainVenue(const db::Organization& o) const;
  int activeCount(const db::Organization& o) const;
  // All nine values as one save sends them.
  OrganizationSettings settings(const db::Organization& o) const;
  // Drops the pending values the row now holds.
  void settle(const db::Organization& o);
  void clear() { *this = OrgSettingsDraft(); }
};

// "4 von 8 Funktionen aktiv".
QString activeFeaturesSummary(int active, int total, const AppLocalizations& l);

enum class InvitationStatus { pending, accepted, expired };
// Accepted once accepted (also after its expiry), else expired once past.
InvitationStatus invitationStatus(const db::OrganizationInvitation& inv, const QDateTime& now);

// "<prefix>2025-03-05.<ext>" for the local date.
QString datedFileName(const QString& prefix, const QDate& day, const QString& extension);

inline constexpr qint64 kMaxBackupImportBytes = 104857600;  // 100 MiB
// A picked file checked before a restore: the document, or the refusal's text.
struct BackupFileCheck {
  std::optional<Json> document;
  QString refusal;
};
BackupFileCheck checkBackupFile(const QByteArray& bytes, const QString& organizationId, const AppLocalizations& l);
// What a restore tells: the rows restored, what still waits for the server,
// what it refused, and how the club's own settings fared. `success`: all of
// it reached the server (or there is none).
struct RestoreMessage {
  QString text;
  bool success = false;
};
RestoreMessage restoreReportMessage(const ClubRestoreReport& report, const AppLocalizations& l);
// What a backup row the restore did not take has wrong, and where.
QString backupFaultText(const BackupRowFault& fault, const AppLocalizations& l);

// ---- views ----

// A card that opens and closes: icon, bold title, a summary while closed.
class CollapsibleSection : public QWidget {
  Q_OBJECT
 public:
  CollapsibleSection(char32_t icon, const QString& title, QWidget* parent = nullptr);
  void setSummary(const QString& summary);
  // Replaces the content shown while open.
  void setBody(QWidget* body);
  void setExpanded(bool on);
  bool isExpanded() const { return expanded_; }
  QLabel* summaryLabel() const { return summary_; }
  QWidget* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  QWidget* header_;
  QLabel* chevron_;
  QLabel* summary_;
  QVBoxLayout* bodyBox_;
  QWidget* body_ = nullptr;
  QString summaryText_;
  bool expanded_ = false;
};

class OrganizationTab : public QWidget {
  Q_OBJECT
 public:
  explicit OrganizationTab(MasterdataContext ctx, QWidget* parent = nullptr);
  ~OrganizationTab() override;

  enum class View { loading, noAccess, noClub, error, cards };
  View view() const { return view_; }
  // The cards' object names in their order.
  QStringList cardNames() const;
  CollapsibleSection* card(const QString& objectName) const;
  // The cards' pull to refresh (none without cards).
  PullToRefresh* pullToRefresh() const { return pull_; }
  // Reads the club, its invitations, players and tournaments again.
  void reread();

 signals:
  void rebuilt();

 private:
  void refresh();
  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::optional<db::Organization>> org_;
  QStackedWidget* states_;
  QScrollArea* scroll_ = nullptr;
  PullToRefresh* pull_ = nullptr;
  QWidget* column_ = nullptr;
  // Each card with what brings it a newer row.
  std::vector<std::pair<QWidget*, std::function<void(const db::Organization&)>>> cards_;
  std::optional<int> builtRole_;
  QString builtOrg_;
  View view_ = View::loading;
};

// The page the account menu pushes: "Verein" over the tab.
class OrganizationScreen : public QWidget {
  Q_OBJECT
 public:
  explicit OrganizationScreen(MasterdataContext ctx, QWidget* parent = nullptr);
  OrganizationTab* tab() const { return tab_; }

 private:
  OrganizationTab* tab_;
};

}  // namespace kx::masterdata
