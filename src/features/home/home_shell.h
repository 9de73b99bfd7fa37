#pragma once
// The tabbed main screen of signed-in members: status banners on top, every
// shown tab kept alive below them (built when first shown), and the bottom
// navigation bar.
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QStackedWidget>
#include <QTimer>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "core/db/tables/messages.h"
#include "core/providers/provider_container.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/db/tables/players.h"
#include "core/providers/session_rules.h"
#include "core/sync/home_refresh.h"
#include "features/home/home_tabs.h"
#include "features/home/unread_popup.h"

namespace kx {
class RefreshWhenShown;
}

namespace kx::home {

class NavigationBar;
class StatusBanner;

// What the shell does that belongs to other screens. Every hook has a default
// that keeps the shell usable on its own.
struct HomeShellHooks {
  // The screen of a tab (start-up makes every tab's); without one the tab
  // holds an empty widget named after its screen.
  std::function<QWidget*(ShellTab tab, QWidget* parent)> tabScreen;
  // Makes the named providers recompute (full and table refresh).
  std::function<void(const QStringList& providers)> invalidate;
  // The sync service database's change notifications; none on the direct path.
  sync::TableChangeFeed* changeFeed = nullptr;
  // Shows the unread messages; calls `closed` once the popup has gone (none:
  // no popup).
  std::function<void(QWidget* shell, const std::vector<db::Message>&, std::function<void()> closed)> showMessagesPopup;
  // The message ids already popped up in this run of the application (none:
  // the shell's own set).
  std::shared_ptr<QSet<QString>> shownMessageIds;
  // Welcome and what's-new dialogs; call `done` when closed.
  std::function<void(QWidget* shell, std::function<void()> done)> showWelcome;
  std::function<void(QWidget* shell, std::function<void()> done)> showWhatsNew;
  int64_t latestReleaseBuild = 0;
  // Pushes the organisations console over the shell (superadmins).
  std::function<void(QWidget* shell)> pushOrganizationsAdmin;
  // Removes expired demo organisations; answers how many.
  std::function<int()> cleanupDemoData;
};

class HomeShell : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kOfflineMinimizeMs = 2000;

  explicit HomeShell(providers::ProviderContainer& providers, HomeShellHooks hooks = {}, QWidget* parent = nullptr);
  ~HomeShell() override;

  // ---- for tests and the shortcuts ----
  const std::vector<ShellTab>& tabs() const { return tabs_; }
  // The selected tab, kept while it is hidden; its place in the bar, -1 while hidden.
  ShellTab selectedTab() const { return selected_; }
  int selectedIndex() const;
  int shownIndex() const;
  std::optional<ShellTab> shownTab() const;
  // The screen of tab `t`, built now if the tab was not shown yet.
  QWidget* tabScreen(ShellTab t);
  // Whether the screen of tab `t` is built (tabs build when first shown).
  bool tabScreenBuilt(ShellTab t) const;
  // The tab area's page of `t` (its active-screen scope).
  QWidget* tabScope(ShellTab t) const;
  NavigationBar* navigationBar() const { return bar_; }
  StatusBanner* suspendedBanner() const { return suspended_; }
  StatusBanner* offlineBanner() const { return offline_; }
  StatusBanner* actingBanner() const { return acting_; }
  bool offlineTimerRunning() const { return offlineTimer_.isActive(); }
  UnreadPopupQueue& popupQueue() { return *popup_; }
  // Selecting a destination of the bar, as a tap does.
  void selectDestination(int index);
  // Runs the full refresh (the start chores that delete data end with it).
  void fullRefresh();
  void tableRefresh(const QStringList& tables);

 signals:
  // After each rebuild (tests wait for it).
  void rebuilt();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void scheduleRebuild();
  void queueRebuild();
  void rebuild();
  TabConditions conditionsNow();
  void onOfflineChanged();
  void onPendingTab();
  void onUnreadChanged();
  void offerPopup();
  void startChores();
  void afterFirstFrame();
  int effectiveRole();
  bool isOffline() const;
  static QWidget* makeTabScope();
  void buildTabScreen(ShellTab t, QWidget* scope);

  providers::ProviderContainer& c_;
  HomeShellHooks hooks_;

  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  providers::DerivedPtr<int> newGames_;
  providers::DerivedPtr<providers::FeatureVisibility> features_;
  providers::DerivedPtr<bool> chatEnabled_;
  providers::DerivedPtr<std::optional<db::Organization>> org_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<bool> offlineState_;
  providers::DerivedPtr<std::vector<db::Message>> unread_;
  providers::DerivedPtr<int> openChallenges_;
  providers::DerivedPtr<int> unreadChat_;

  std::vector<ShellTab> tabs_;
  std::map<ShellTab, QWidget*> scopes_;
  ShellTab selected_ = ShellTab::games;
  // The active tournament as last loaded.
  std::optional<db::Tournament> lastActive_;
  // A tab asked for, taken at the next rebuild wherever it then stands.
  std::optional<ShellTab> wanted_;
  bool rebuildScheduled_ = false;
  bool shownOnce_ = false;
  RefreshWhenShown* whenShown_ = nullptr;
  bool firstFrameHooked_ = false;
  bool lastOffline_ = false;

  StatusBanner* suspended_;
  StatusBanner* offline_;
  StatusBanner* acting_;
  QStackedWidget* stack_;
  NavigationBar* bar_;
  QTimer offlineTimer_;
  UnreadPopupQueue* popup_;
  std::function<void()> cancelFeed_;
};

}  // namespace kx::home
