/*
 * Runs a tabbed screen whose tabs depend on the user's permissions and on the venues switch.
 * Provider changes, a new appearance and a crossed width limit all end in rebuild(), which works
 * out the tab list, drops the pages of vanished tabs and refills the tab bar around the old
 * selection. Pages are made on first showing by ensurePage(), from a registered factory or a
 * built-in class, and stay in pages_ until their tab goes. rebuilding_ mutes the tab bar's signal
 * during the refill, and scheduled_ folds several requests into one rebuild.
 */
#include "features/masterdata/masterdata_screen.h"

#include <QPointer>

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "features/masterdata/permission_matrix_screen.h"
#include "features/masterdata/players_tab.h"
#include "features/masterdata/users_tab.h"
#include "features/masterdata/venues_screens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "shared/widgets/kit_page.h"
#include "shared/style/appearance_change.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation elsewhere already finds a working map.
std::map<MasterdataTab, MasterdataPageFactory>& registry() {
  static std::map<MasterdataTab, MasterdataPageFactory> r;
  return r;
}

}  // namespace

// The list is never empty, which rebuild() needs when it indexes it. Venues take both the switch
// and the permission. With role 1 and venues off the result is tournaments, players, users,
// permissions.
std::vector<MasterdataTab> masterdataTabs(const MasterdataTabInputs& in) {
  std::vector<MasterdataTab> out{MasterdataTab::tournaments, MasterdataTab::players};
  if (in.venuesEnabled && in.permissions.canAccess(auth::area::venues)) out.push_back(MasterdataTab::venues);
  const auto& u = in.permissions.user();
  if (u && (u->role == 1 || u->role == 3)) {
    out.push_back(MasterdataTab::users);
    out.push_back(MasterdataTab::permissions);
  }
  return out;
}

const Text& masterdataTabLabel(MasterdataTab t) {
  switch (t) {
    case MasterdataTab::tournaments: return tx::tabTournaments;
    case MasterdataTab::players: return tx::tabPlayers;
    case MasterdataTab::venues: return tx::tabVenues;
    case MasterdataTab::users: return tx::tabUsers;
    case MasterdataTab::permissions: break;
  }
  return tx::tabPermissions;
}

char32_t masterdataTabIcon(MasterdataTab t) {
  switch (t) {
    case MasterdataTab::tournaments: return kit::icons::celebration;
    case MasterdataTab::players: return kit::icons::peopleOutline;
    case MasterdataTab::venues: return kit::icons::place;
    case MasterdataTab::users: return kit::icons::manageAccounts;
    case MasterdataTab::permissions: break;
  }
  return kit::icons::adminPanel;
}

QString masterdataTabPageName(MasterdataTab t) {
  switch (t) {
    case MasterdataTab::tournaments: return QStringLiteral("TournamentsTab");
    case MasterdataTab::players: return QStringLiteral("PlayersTab");
    case MasterdataTab::venues: return QStringLiteral("VenuesTab");
    case MasterdataTab::users: return QStringLiteral("UsersTab");
    case MasterdataTab::permissions: break;
  }
  return QStringLiteral("PermissionMatrixScreen");
}

void registerMasterdataPage(MasterdataTab tab, MasterdataPageFactory factory) {
  if (factory) registry()[tab] = std::move(factory);
  else registry().erase(tab);
}

// Hands out a copy, so a factory in use stays valid even if its entry is replaced or erased
// meanwhile.
MasterdataPageFactory masterdataPageFactory(MasterdataTab tab) {
  const auto it = registry().find(tab);
  return it == registry().end() ? MasterdataPageFactory{} : it->second;
}

MasterdataScreen::MasterdataScreen(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("MasterdataScreen"));
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { scheduleRebuild(); });
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  watch_ = new ProviderWatch(this, [this] { rebuild(); });
  watch_->listen(&c.permissionsProvider());
  active_ = watch_->hold(tournamentProviders(c).activeTournamentProvider());
  venuesEnabled_ = watch_->hold(featureProviders(c).venuesFeatureEnabledProvider());
  switchable_ = watch_->hold(tournamentProviders(c).visibleHeaderTournamentsProvider());

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  const kit::TabScreenBar top = kit::addTabScreenBar(
      this, column_,
      new AppBarTitle(new SupabaseSyncButton(c.supabaseDirectSyncProvider(), theme, l), std::nullopt, theme, l),
      QStringLiteral("MasterdataTabBar"));
  appBar_ = top.bar;
  tabBar_ = top.tabs;
  tabBar_->setExpanding(true);
  if (ctx_.accountButton)
    if (QWidget* account = ctx_.accountButton(appBar_)) top.actions->addWidget(account, 0, Qt::AlignVCenter);

  title_ = std::make_unique<kit::TournamentTitlePlacement>(this, column_, appBar_, tabBar_);
  stack_ = new QStackedWidget(this);
  column_->addWidget(stack_, 1);
  // Emptying and refilling the bar also emits currentChanged, with indexes that do not fit tabs_
  // yet. Without the guard, pages would be built for tabs that are merely passed through. An empty
  // bar reports -1.
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    if (rebuilding_ || i < 0 || i >= int(tabs_.size())) return;
    stack_->setCurrentWidget(ensurePage(tabs_[size_t(i)]));
  });
  // Comes last because rebuild() uses tabBar_, stack_ and title_.
  rebuild();
}

MasterdataScreen::~MasterdataScreen() = default;

QWidget* MasterdataScreen::page(MasterdataTab t) const {
  // Null for a tab that is not offered now. For an offered one the page is built if needed,
  // despite the const.
  if (std::find(tabs_.begin(), tabs_.end(), t) == tabs_.end()) return nullptr;
  return const_cast<MasterdataScreen*>(this)->ensurePage(t);
}

QWidget* MasterdataScreen::ensurePage(MasterdataTab t) {
  // A tab not shown yet costs nothing: the opening pays for the shown one only.
  if (const auto it = pages_.find(t); it != pages_.end()) return it->second;
  QWidget* p = makePage(t);
  pages_[t] = p;
  stack_->addWidget(p);
  return p;
}

QWidget* MasterdataScreen::currentPage() const { return stack_->currentWidget(); }

void MasterdataScreen::selectTab(MasterdataTab t) {
  // Moving the bar's index emits currentChanged, and that handler builds and shows the page. A tab
  // that is not offered leaves the selection alone.
  for (int i = 0; i < int(tabs_.size()); ++i)
    if (tabs_[size_t(i)] == t) tabBar_->setCurrentIndex(i);
}

QWidget* MasterdataScreen::makePage(MasterdataTab t) {
  // A registered factory goes before the built-in classes; one that returns null falls through to
  // them.
  if (auto f = masterdataPageFactory(t))
    if (QWidget* w = f(ctx_, stack_)) return w;
  if (t == MasterdataTab::players) return new PlayersTab(ctx_, stack_);
  if (t == MasterdataTab::users) return new UsersTab(ctx_, stack_);
  if (t == MasterdataTab::venues) return new VenuesTab(ctx_, stack_);
  if (t == MasterdataTab::permissions) return new PermissionMatrixScreen(ctx_, stack_);
  // A tab of another area's page that is not registered (tests): empty.
  auto* page = new QWidget(stack_);
  page->setObjectName(masterdataTabPageName(t));
  return page;
}

void MasterdataScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const bool narrow = width() < kNarrowWidth;
  // narrow_ is left for rebuild() to set from the width it finds then, so a window dragged across
  // the limit and back settles on its final width.
  if (narrow != narrow_) {
    scheduleRebuild();
  }
  title_->fit();
}

void MasterdataScreen::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  // With this as context, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    rebuild();
  });
}

void MasterdataScreen::rebuild() {
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  rebuilding_ = true;
  narrow_ = width() > 0 && width() < kNarrowWidth;

  MasterdataTabInputs in;
  in.permissions = c.permissionsProvider().value().valueOr(auth::Permissions());
  in.venuesEnabled = venuesEnabled_->value().valueOr(false);
  const auto next = masterdataTabs(in);
  std::optional<MasterdataTab> selected;
  // The selection is remembered as a tab, not an index, and read before tabs_ is replaced. If
  // venues vanish, users moves from index 3 to 2 and is still the one selected.
  if (tabBar_->currentIndex() >= 0 && tabBar_->currentIndex() < int(tabs_.size()))
    selected = tabs_[size_t(tabBar_->currentIndex())];

  // Pages of tabs that went away go with their state.
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (std::find(next.begin(), next.end(), it->first) == next.end()) {
      stack_->removeWidget(it->second);
      // Deferred, so that a handler of this page which led here can still finish.
      it->second->deleteLater();
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
  tabs_ = next;

  while (tabBar_->count() > 0) tabBar_->removeTab(0);
  int selectIndex = 0;
  for (int i = 0; i < int(tabs_.size()); ++i) {
    const MasterdataTab t = tabs_[size_t(i)];
    const QString label = l(masterdataTabLabel(t));
    if (narrow_) {
      // Icons as pictures: a style sheet keeps the tab bar's first font, so
      // glyphs in the icon font would stay boxes or labels would turn to boxes.
      tabBar_->addTab(glyphIcon(masterdataTabIcon(t), currentAppTheme().textColor, 22), QString());
      tabBar_->setTabToolTip(i, label);
    } else {
      tabBar_->addTab(label);
      tabBar_->setTabToolTip(i, QString());
    }
    // If the selected tab is gone, selectIndex stays 0 and the first tab is shown.
    if (selected && *selected == t) selectIndex = i;
  }
  tabBar_->setIconSize(QSize(22, 22));
  tabBar_->setCurrentIndex(selectIndex);
  // The bar's signal is muted here, so the page has to be set by hand.
  stack_->setCurrentWidget(ensurePage(tabs_[size_t(selectIndex)]));
  rebuilding_ = false;
  rebuildTitle();
  emit rebuilt();
}

void MasterdataScreen::rebuildTitle() {
  auto& c = ctx_.c();
  const auto active = active_->value().valueOr(std::nullopt);
  if (!active) return title_->clear();
  title_->place(c, *active, switchable_->value().valueOr({}), narrow_);
}

}  // namespace kx::masterdata

#include "moc_masterdata_screen.cpp"
