#pragma once
// The account and settings menu at the right of every main screen's app bar:
// who is signed in and in which role, an offline mark once the banner has
// gone, and the popup menu with profile, club, display, administration, sync,
// rules, dialogs, role switching and sign-out.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "core/settings/on_demand_controllers.h"
#include "core/sync/unsent_at_sign_out.h"
#include "features/menus/account_menu_model.h"
#include "shared/widgets/theme_sourced.h"

class QLabel;
class QMenu;
class QToolButton;

namespace kx::menus {

enum class SyncRefreshResult { done, timedOut, failed };

struct AccountContext {
  providers::ProviderContainer* providers = nullptr;
  // The profile page the profile entry opens; none shows a placeholder.
  std::function<QWidget*()> profileScreen;
  // The club page the club entry opens; none: the registered OrganizationScreen, if any.
  std::function<QWidget*()> organizationScreen;
  // Signs out (only after the question was confirmed).
  std::function<void()> logout;
  // The member's changes not yet sent, which the question deals with first.
  sync::UnsentAtSignOut unsent;
  // Reconnects the sync service and waits until it is connected and idle.
  std::function<void(std::function<void(SyncRefreshResult)> done)> refreshSync;
  std::shared_ptr<AdminToolsController> adminTools;
  // The welcome and what's-new dialogs of the account screens (none: the
  // entries are not offered).
  std::function<void(QWidget* from)> showWelcome;
  std::function<void(QWidget* from)> showWhatsNew;
};

class AccountButton : public QWidget, public ThemeSourced {
  Q_OBJECT
 public:
  explicit AccountButton(AccountContext ctx, QWidget* parent = nullptr);
  ~AccountButton() override;

  // The role's name (also used by other screens).
  static QString roleLabel(int role);

  // The menu's entries as they are now.
  std::vector<MenuEntry> menuEntries();
  // Opens the popup menu (as a tap on the button does).
  QMenu* openMenu();
  // Acts on a menu value.
  void handleSelection(const QString& value);

  // The colours of a host that draws its own theme behind the button (none:
  // the application's); the popup menu keeps the application's.
  void setThemeSource(std::function<AppThemeData()> source) override;

  QLabel* nameLabel() const { return name_; }
  QLabel* roleLine() const { return role_; }
  QToolButton* offlineMark() const { return offline_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private slots:
  void onInputChanged() { scheduleRefresh(); }

 private:
  void refresh();
  void scheduleRefresh();
  QString headerLine(const db::User& user);
  std::optional<db::User> signedIn();
  void showProfileSwitchMenu();
  void showRulesMenu();
  void confirmLogout();
  static QStringList rulesScreens();
  void runSyncNow();

  AppThemeData theme() const;

  AccountContext ctx_;
  std::function<AppThemeData()> themeSource_;
  providers::DerivedPtr<std::optional<db::Organization>> org_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<bool> offlineState_;
  providers::DerivedPtr<QSet<QString>> wards_;
  providers::DerivedPtr<providers::SyncServiceStatus> syncStatus_;
  QToolButton* offline_;
  // The scoreboards' status, while the user steers them and the sync service runs.
  QPointer<QWidget> scoreboardStatus_;
  QWidget* button_;
  QLabel* name_;
  QLabel* role_;
  QLabel* icon_;
  bool refreshScheduled_ = false;
  QPointer<QMenu> menu_;
};

}  // namespace kx::menus
