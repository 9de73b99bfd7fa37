/*
 * Runs the main window of a signed-in member: a column of status banners, a stack of tab screens
 * and the navigation bar. Nearly all state comes from providers, whose change signals are gathered
 * into one deferred rebuild() that recomputes the visible tabs, badges and banners. Tab clicks and
 * pending tab requests rebuild at once instead. Beside this the shell starts its chores at
 * construction and, once the event loop runs, the chain of start dialogs.
 */
#include "features/home/home_shell.h"

#include <algorithm>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/settings/preference_classes.h"
#include "features/home/navigation_bar.h"
#include "shared/navigation/shortcut_scope.h"
#include "features/home/status_banner.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/refresh_when_shown.h"

namespace kx::home {

namespace tx = texts::home;

namespace {
using kit::l10n;
QColor orElse(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }
}  // namespace

HomeShell::HomeShell(providers::ProviderContainer& providers, HomeShellHooks hooks, QWidget* parent)
    : QWidget(parent), c_(providers), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("HomeShell"));
  // The second half of scheduleRebuild(): a request made there comes back here once the shell is
  // to act on it, and queueRebuild() then merges several into one.
  whenShown_ = new RefreshWhenShown(this, [this] { queueRebuild(); });
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  suspended_ = new StatusBanner(kit::icons::block, this);
  suspended_->setObjectName(QStringLiteral("SuspendedBanner"));
  offline_ = new StatusBanner(kit::icons::cloudOff, this);
  offline_->setObjectName(QStringLiteral("OfflineBanner"));
  acting_ = new StatusBanner(kit::icons::supervisorAccount, this);
  acting_->setObjectName(QStringLiteral("ActingBanner"));
  connect(acting_->setAction(l10n()(tx::backToMe)), &QPushButton::clicked, this,
          [this] { c_.activePlayerOverrideProvider().set(std::nullopt); });
  for (auto* b : {suspended_, offline_, acting_}) {
    b->hide();
    col->addWidget(b);
  }
  stack_ = new QStackedWidget(this);
  col->addWidget(stack_, 1);
  bar_ = new NavigationBar(this);
  col->addWidget(bar_);
  connect(bar_, &NavigationBar::destinationSelected, this, &HomeShell::selectDestination);

  offlineTimer_.setSingleShot(true);
  offlineTimer_.setInterval(kOfflineMinimizeMs);
  // Setting the flag is enough: its provider is among the watched ones below, so the rebuild that
  // follows hides the banner.
  connect(&offlineTimer_, &QTimer::timeout, this, [this] { c_.offlineBannerMinimizedProvider().set(true); });

  popup_ = new UnreadPopupQueue(
      [this](const std::vector<db::Message>& messages, std::function<void()> closed) {
        // The queue is told that the popup closed by this callback, so without a hook it is called
        // at once. A hook has to call it too.
        if (hooks_.showMessagesPopup) hooks_.showMessagesPopup(this, messages, std::move(closed));
        else closed();
      },
      hooks_.shownMessageIds, this);

  active_ = tournamentProviders(c_).activeTournamentProvider();
  newGames_ = tournamentProviders(c_).newGamesCountProvider();
  features_ = featureProviders(c_).featureVisibilityProvider();
  chatEnabled_ = featureProviders(c_).chatFeatureEnabledProvider();
  org_ = c_.currentOrganizationProvider();
  players_ = masterDataProviders(c_).playersStreamProvider();
  offlineState_ = c_.offlineProvider();
  unread_ = clubLifeProviders(c_).unreadMessagesProvider();
  openChallenges_ = tournamentProviders(c_).openChallengeCountProvider();
  unreadChat_ = clubLifeProviders(c_).unreadChatCountProvider();
  const auto watchers = std::vector<QObject*>{&c_.permissionsProvider(),
                                              active_.get(),
                                              newGames_.get(),
                                              features_.get(),
                                              chatEnabled_.get(),
                                              org_.get(),
                                              players_.get(),
                                              &c_.orgSuspendedProvider(),
                                              &c_.offlineBannerMinimizedProvider(),
                                              &c_.activePlayerOverrideProvider(),
                                              offlineState_.get(),
                                              openChallenges_.get(),
                                              unreadChat_.get(),
                                              unread_.get()};
  // The cast from QObject is unchecked, so an entry in the list has to be an Observable. A
  // provider that rebuild() reads but that is missing here would leave the shell stale until
  // something else changes.
  for (QObject* o : watchers)
    connect(static_cast<providers::Observable*>(o), &providers::Observable::changed, this, &HomeShell::scheduleRebuild);
  connect(offlineState_.get(), &providers::Observable::changed, this, &HomeShell::onOfflineChanged);
  connect(&c_.pendingTabProvider(), &providers::Observable::changed, this, &HomeShell::onPendingTab);
  connect(unread_.get(), &providers::Observable::changed, this, &HomeShell::onUnreadChanged);
  // What arrives while the chat is open is read there: it raises no badge.
  // Marked once per new count: a message dated ahead of this clock stays unread
  // after the mark and must not mark again and again.
  connect(unreadChat_.get(), &providers::Observable::changed, this, [this, marked = -1]() mutable {
    const int n = unreadChat_->value().dataOr(0);
    if (shownTab() != ShellTab::chat || n == 0 || n == marked) return;
    marked = n;
    c_.chatSeenControllerProvider().markSeen();
  });
  // The starting point for onOfflineChanged(), which acts on transitions. A shell that starts
  // offline sees none, and its countdown is started by rebuild().
  lastOffline_ = isOffline();

  rebuild();
  startChores();
  // A request made before the shell existed sends no change signal any more, so it is picked up
  // here, after the constructor has returned.
  if (c_.pendingTabProvider().get()) QTimer::singleShot(0, this, &HomeShell::onPendingTab);
}

bool HomeShell::isOffline() const { return offlineState_->value().dataOr(false); }

HomeShell::~HomeShell() {
  offlineTimer_.stop();
  if (cancelFeed_) cancelFeed_();
}

void HomeShell::scheduleRebuild() {
  // Covered by a sub-screen, the shell waits: back on it, it rebuilds once
  // when something changed meanwhile, and not at all when nothing did.
  whenShown_->request();
}

// Any number of calls within one turn of the event loop end in a single rebuild. The flag is
// cleared before rebuild() runs, so a change raised during it queues another one instead of being
// lost.
void HomeShell::queueRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    rebuildScheduled_ = false;
    rebuild();
  });
}

// Gives 0 while there are no permissions or no user in them, so the role checks in the chores and
// start dialogs treat that case as none of their roles.
int HomeShell::effectiveRole() {
  const auto& perms = c_.permissionsProvider().value().data;
  if (!perms || !perms->user()) return 0;
  return int(perms->user()->role);
}

// Collects what decides on the tabs. Missing values fall back to the defaults of TabInputs, except
// for the chat, which counts as enabled until its provider says otherwise. Not a pure query: it
// also updates lastActive_.
TabConditions HomeShell::conditionsNow() {
  TabInputs in;
  const auto features = features_->value().data;
  if (features) {
    in.helpersEnabled = features->helpersEnabled;
    in.eventsTabVisible = features->eventsTabVisible;
    in.challengesTabVisible = features->challengesTabVisible;
  }
  in.chatEnabled = chatEnabled_->value().valueOr(true);
  if (const auto& p = c_.permissionsProvider().value().data) in.permissions = *p;
  // When it failed there is none. While it loads again the last one holds:
  // a refresh must not take the chat tab away and bring it back under the pointer.
  const auto& active = active_->value();
  // A loaded result without a tournament clears lastActive_ as well; only the loading state leaves
  // it alone.
  if (active.isData()) lastActive_ = active.data.value_or(std::nullopt);
  else if (active.isError()) lastActive_.reset();
  in.activeTournament = lastActive_;
  in.organization = org_->value().data.value_or(std::nullopt);
  return tabConditions(in);
}

// Gives -1 while the selected tab is hidden. shownIndex() turns that into 0, so with the third tab
// selected and then hidden the first one is shown, while selected_ keeps its value for the tab's
// return.
int HomeShell::selectedIndex() const {
  const auto it = std::find(tabs_.begin(), tabs_.end(), selected_);
  return it == tabs_.end() ? -1 : int(it - tabs_.begin());
}

int HomeShell::shownIndex() const { return std::max(0, selectedIndex()); }

std::optional<ShellTab> HomeShell::shownTab() const {
  if (tabs_.empty()) return std::nullopt;
  return tabs_[shownIndex()];
}

QWidget* HomeShell::tabScope(ShellTab t) const {
  const auto it = scopes_.find(t);
  return it == scopes_.end() ? nullptr : it->second;
}

bool HomeShell::tabScreenBuilt(ShellTab t) const {
  QWidget* scope = tabScope(t);
  return scope && scope->layout() && scope->layout()->count() > 0;
}

// Builds the screen on demand, even for a tab that was never shown. Null means that the tab is not
// among the visible ones now.
QWidget* HomeShell::tabScreen(ShellTab t) {
  QWidget* scope = tabScope(t);
  if (!scope) return nullptr;
  if (!tabScreenBuilt(t)) buildTabScreen(t, scope);
  return scope->layout()->itemAt(0)->widget();
}

QWidget* HomeShell::makeTabScope() {
  // The scope page tells its screen whether it is the visible tab.
  auto* scope = new QWidget;
  scope->setObjectName(QStringLiteral("ActiveScreenScope"));
  auto* lay = new QVBoxLayout(scope);
  lay->setContentsMargins(0, 0, 0, 0);
  return scope;
}

void HomeShell::buildTabScreen(ShellTab t, QWidget* scope) {
  QWidget* screen = hooks_.tabScreen ? hooks_.tabScreen(t, scope) : nullptr;
  if (!screen) {
    screen = new QWidget(scope);
    screen->setObjectName(tabScreenName(t));
  }
  scope->layout()->addWidget(screen);
}

// Brings the whole shell in line with the providers and may run at any time and repeatedly. The
// order matters: old scopes go, new ones come, the selection is settled, and only then are the
// screen, bar and banners set. visibleTabs() has to give at least one tab, since the shown one is
// read by index.
void HomeShell::rebuild() {
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  const auto& sc = theme.scheme;
  const TabConditions cond = conditionsNow();
  const std::vector<ShellTab> next = visibleTabs(cond);

  // Tabs whose condition turned false go together with their state.
  for (auto it = scopes_.begin(); it != scopes_.end();) {
    if (std::find(next.begin(), next.end(), it->first) == next.end()) {
      // Taken out of the stack before it is deleted; the screen inside is a child of the scope and
      // goes with it. erase() returns the next valid iterator, so the loop advances just in the
      // other branch.
      stack_->removeWidget(it->second);
      delete it->second;
      it = scopes_.erase(it);
    } else {
      ++it;
    }
  }
  // A tab's screen is built when the tab is first shown (or asked for): a
  // start builds one screen, not nine.
  for (ShellTab t : next)
    if (!scopes_.count(t)) {
      QWidget* scope = makeTabScope();
      scopes_[t] = scope;
      // New scopes go to the end of the stack, so its order is that of arrival and not that of the
      // bar. The current page is therefore set by widget further down, not by index.
      stack_->addWidget(scope);
    }
  // The selection is a tab, not a place in the bar: the member stays on his
  // tab when tabs come or go before it (a tournament starting brings the
  // helpers and chat tabs), and while it is hidden the games tab stands in
  // for it until it comes back, never a tab that moved into its place.
  tabs_ = next;
  // A requested tab is honoured in this one rebuild. If it is not visible now the request is
  // dropped, so it can't pull the member away later.
  if (wanted_ && std::find(tabs_.begin(), tabs_.end(), *wanted_) != tabs_.end()) selected_ = *wanted_;
  wanted_.reset();

  const int shown = shownIndex();
  for (int i = 0; i < int(tabs_.size()); ++i) {
    QWidget* scope = scopes_[tabs_[i]];
    const bool active = i == shown;
    // Set before the missing screen is built below, so a new screen finds its scope already marked
    // as the visible tab.
    nav::ActiveScreenScope::set(scope, active);
  }
  if (!tabScreenBuilt(tabs_[shown])) buildTabScreen(tabs_[shown], scopes_[tabs_[shown]]);
  stack_->setCurrentWidget(scopes_[tabs_[shown]]);

  // A width of 0 counts as wide, so a shell without a size yet starts with the long labels.
  const bool narrow = width() < kLabelMinWidth && width() > 0;
  std::vector<Destination> dest;
  const auto unread = unread_->value().data;
  for (ShellTab t : tabs_) {
    Destination d{t, l(tabLabel(t, narrow)), 0, l(tabShortLabel(t))};
    switch (t) {
      case ShellTab::games: d.badge = newGames_->value().valueOr(0); break;
      case ShellTab::challenges: d.badge = openChallenges_->value().dataOr(0); break;
      case ShellTab::chat: d.badge = unreadChat_->value().dataOr(0); break;
      case ShellTab::messages: d.badge = unread ? int(unread->size()) : 0; break;
      default: break;
    }
    dest.push_back(d);
  }
  bar_->setDestinations(std::move(dest));
  bar_->setSelectedIndex(shown);

  // Banners.
  const bool suspended = c_.orgSuspendedProvider().value().valueOr(false);
  suspended_->setColors(orElse(sc.errorContainer, sc.error), orElse(sc.onErrorContainer, sc.onError));
  suspended_->setText(l(tx::bannerSuspended));
  suspended_->setVisible(suspended);

  const bool offline = isOffline();
  const bool minimized = c_.offlineBannerMinimizedProvider().get();
  offline_->setColors(orElse(sc.surfaceContainerHighest, sc.surface), orElse(sc.onSurfaceVariant, sc.onSurface));
  offline_->setText(l(tx::bannerOffline));
  offline_->setVisible(offline && !minimized);
  // Rebuilds come often while offline, and starting a running timer would begin its countdown
  // again, so the banner might never shrink.
  if (offline && !minimized && !offlineTimer_.isActive()) offlineTimer_.start();

  // Stays empty when the override names a player who is not in the loaded list, and the banner is
  // then hidden although the override is set.
  std::optional<QString> actingName;
  if (const auto& id = c_.activePlayerOverrideProvider().get())
    for (const auto& p : players_->value().valueOr({}))
      if (p.id == *id) actingName = db::PlayerDisplayName::displayName(p);
  acting_->setColors(sc.primaryContainer, sc.onPrimaryContainer);
  // The text carries markup for the bold name, so label and name are escaped first: a name such as
  // A<B becomes A&lt;B and is shown as typed.
  if (actingName)
    acting_->setText(l(tx::bannerActingAs).toHtmlEscaped() + QStringLiteral("<span style=\"font-weight:600\">") +
                         actingName->toHtmlEscaped() + QStringLiteral("</span>"),
                     true);
  acting_->setAction(l(tx::backToMe));
  acting_->setVisible(actingName.has_value());

  // Hooked once per shell, however many rebuilds follow. The zero timer lets the constructor
  // finish before a dialog can open.
  if (!firstFrameHooked_) {
    firstFrameHooked_ = true;
    QTimer::singleShot(0, this, &HomeShell::afterFirstFrame);
  }
  emit rebuilt();
}

void HomeShell::selectDestination(int index) {
  if (index < 0 || index >= int(tabs_.size())) return;
  const ShellTab tab = tabs_[size_t(index)];
  if (tab == ShellTab::games) c_.gamesSeenControllerProvider().markSeen();
  // Leaving the chat counts what was read in it as seen, as entering does.
  if (tab == ShellTab::chat || shownTab() == ShellTab::chat) c_.chatSeenControllerProvider().markSeen();
  // Changed only after the seen marks, because shownTab() above must still give the tab being
  // left.
  selected_ = tab;
  rebuild();
}

// Starts the countdown on going offline and clears the minimized flag on coming back, so the next
// outage shows the full banner again. A change signal while already offline leaves the countdown
// running.
void HomeShell::onOfflineChanged() {
  const bool now = isOffline();
  if (now && !lastOffline_) {
    offlineTimer_.start();  // restarts a running one
  } else if (!now) {
    offlineTimer_.stop();
    c_.offlineBannerMinimizedProvider().set(false);
  }
  lastOffline_ = now;
}

void HomeShell::onPendingTab() {
  const auto requested = c_.pendingTabProvider().get();
  if (!requested) return;
  const auto cond = conditionsNow();
  const auto pos = tabRequestPosition(*requested, cond);
  // Cleared before acting, so a request is served once. Clearing can signal a change and enter
  // this method again, which then returns at the empty check.
  c_.pendingTabProvider().set(std::nullopt);
  if (pos) {
    // The position counts within the tabs of this same cond, so the list must be made from it and
    // not from newly read conditions.
    wanted_ = visibleTabs(cond)[size_t(*pos)];
    rebuild();
  }
}

void HomeShell::onUnreadChanged() { offerPopup(); }

// Called on each change of the unread messages and once more when the start dialogs are done. An
// organization that is not loaded counts as having notices switched on.
void HomeShell::offerPopup() {
  const auto& v = unread_->value();
  if (!v.data || v.data->empty()) return;
  const auto org = org_->value().data.value_or(std::nullopt);
  const bool noticesOff = org && !db::OrganizationSwitches::internalNotifications(*org);
  popup_->offer(*v.data, noticesOff);
}

void HomeShell::fullRefresh() {
  if (hooks_.invalidate) hooks_.invalidate(sync::fullRefreshProviders());
}

void HomeShell::tableRefresh(const QStringList& tables) {
  if (hooks_.invalidate) hooks_.invalidate(sync::tableRefreshProviders(tables));
}

// Runs once, from the constructor. The change feed is subscribed in read-only mode too, while the
// chores after it write data and are skipped then.
void HomeShell::startChores() {
  if (hooks_.changeFeed) {
    QPointer<HomeShell> self(this);
    cancelFeed_ =
        hooks_.changeFeed->subscribe(sync::watchedTables(), sync::kChangeThrottleMs, [self](const QStringList& tables) {
          if (self) self->tableRefresh(tables);
        });
  }
  if (c_.readOnlyModeProvider().value().valueOr(false)) return;
  // The shell is the context object of the timer, so the purge is dropped if the shell is gone
  // before the event loop gets to it.
  QTimer::singleShot(0, this, [this] {
    try {
      if (tournamentProviders(c_).tournamentsRepositoryProvider().purgeExpiredTrash() > 0) fullRefresh();
    } catch (...) {
      // Nothing to show: the trash is purged again on the next start.
    }
  });
  const int role = effectiveRole();
  if (role == 1 || role == 2 || role == 3) {
    QTimer::singleShot(0, this, [this] {
      try {
        auto* watcher = new QFutureWatcher<int>(this);
        // Connected before setFuture() so that a future which has already finished is not missed.
        // The watcher belongs to the shell, and its result arrives through the shell's event loop.
        connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher] {
          watcher->deleteLater();
          // result() throws again what the migration threw, so it needs its own guard; the outer
          // one covers only the starting of the migration.
          try {
            if (watcher->future().result() > 0 && hooks_.invalidate)
              hooks_.invalidate({QStringLiteral("playersStreamProvider")});
          } catch (...) {
          }
        });
        watcher->setFuture(masterDataProviders(c_).playersRepositoryProvider().migratePhotosToStorage());
      } catch (...) {
      }
    });
  }
}

// Builds the dialog chain from back to front, each step taking the next as its callback. The steps
// hold the shell by a guarded pointer, since a dialog may close after the shell is gone. A hook
// that never calls its callback leaves the unread messages held.
void HomeShell::afterFirstFrame() {
  const int role = effectiveRole();
  QPointer<HomeShell> self(this);
  auto store = c_.gamesSeenControllerProvider().storePtr();
  // One dialog after the other: the welcome, what's new, then the unread
  // messages, which wait meanwhile.
  popup_->setHeld(true);
  auto messages = [self] {
    if (!self) return;
    self->popup_->setHeld(false);
    self->offerPopup();
  };
  auto whatsNew = [self, store, messages] {
    if (!self) return;
    // The launch is registered before the hook is tested, so it counts even when there is no
    // dialog to show.
    if (store && WhatsNewState::registerLaunchAndShouldShow(self->hooks_.latestReleaseBuild, *store) &&
        self->hooks_.showWhatsNew)
      self->hooks_.showWhatsNew(self, messages);
    else messages();
  };
  // For role 3 the check stops before the welcome's launch is registered, and the chain begins
  // with what's new.
  if (role != 3 && store && WelcomeOnboarding::registerLaunchAndShouldShow(*store) && hooks_.showWelcome)
    hooks_.showWelcome(this, whatsNew);
  else whatsNew();
  if (role == 3) {
    if (hooks_.pushOrganizationsAdmin) hooks_.pushOrganizationsAdmin(this);
    try {
      if (hooks_.cleanupDemoData && hooks_.cleanupDemoData() > 0 && self) fullRefresh();
    } catch (...) {
    }
  }
}

void HomeShell::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The constructor's rebuild may have run before the shell had its real width, so the first show
  // repeats it at once; later shows don't.
  if (!std::exchange(shownOnce_, true)) rebuild();
}

void HomeShell::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const bool narrow = width() < kLabelMinWidth;
  // The bar's property remembers the last side of the limit, so a rebuild is asked for only when
  // the width crosses it. Unset it reads as false, which matches a wide start.
  if (narrow != bar_->property("narrow").toBool()) {
    bar_->setProperty("narrow", narrow);
    bar_->updateGeometry();
    scheduleRebuild();
  }
}

bool HomeShell::event(QEvent* e) {
  // Texts and colours are set in rebuild(), so a new language or look needs nothing more than
  // that. The event still goes on to the base class.
  if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange ||
      e->type() == appearanceChangeEvent())
    scheduleRebuild();
  return QWidget::event(e);
}

}  // namespace kx::home

#include "moc_home_shell.cpp"
