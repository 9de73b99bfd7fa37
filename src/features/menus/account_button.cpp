/*
 * Shows the signed-in user's name and role in a small button and opens the account menu from it.
 * Changes in the watched providers, the language and the look lead back to refresh(), which
 * rewrites the labels and hides the whole widget while nobody is signed in. Opening the menu
 * collects a snapshot of the current settings, turns it into entries and lays them out as custom
 * rows that must fit the window. A chosen entry's string value travels through a zero-delay timer
 * to handleSelection(), which opens the matching screen, dialog or further menu. The entry values
 * thus tie the menu builder, the availability check and the dispatch together and have to be
 * spelled alike in all three.
 */
#include "features/menus/account_button.h"

#include "core/providers/scoreboard_providers.h"
#include "shared/presentation/presentation_support.h"
#include "shared/presentation/scoreboard_status_indicator.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/util/clock.h"
#include "features/menus/admin_menu.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/widgets/sign_out_question.h"
#include "shared/navigation/screen_host.h"
#include "features/menus/settings_dialogs.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/style_sheet.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/app_info_dialog.h"
#include "shared/widgets/refused_changes_view.h"
#include "core/design/kugelix_colors.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::menus {

namespace tx = texts::home;

namespace {
using kit::l10n;

// Pixels the name may take before it is cut with an ellipsis; the button's maximum width is built
// on it too.
constexpr int kNameMaxWidth = 160;

// One line of the popup menu: icon, label, optional subtitle, chevron.
class MenuRow : public QWidget {
 public:
  // Takes what it needs from the entry and the current theme while it is built and keeps no
  // reference to either. A change of theme or entry therefore needs a new row, which openMenu()
  // makes at each opening.
  MenuRow(const MenuEntry& e, QWidget* parent) : QWidget(parent) {
    const auto& theme = currentAppTheme();
    const auto& sc = theme.scheme;
    setObjectName(QStringLiteral("AccountMenuRow"));
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    row->setSpacing(Spacing::m);
    // Zero means no icon: nothing is reserved for it, and the text then starts at the left margin.
    if (e.icon) {
      auto* icon = new QLabel(materialIconText(e.icon), this);
      icon->setFont(materialIconFont(20));
      icon->setFixedSize(22, 22);
      icon->setAlignment(Qt::AlignCenter);
      icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    auto* label = new QLabel(e.label, this);
    label->setFont((e.header ? theme.text.titleSmall : theme.text.bodyLarge).toFont(theme.fontFamily));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(e.header ? sc.onSurfaceVariant : sc.onSurface)));
    col->addWidget(label);
    if (!e.subtitle.isEmpty()) {
      auto* sub = new QLabel(e.subtitle, this);
      sub_ = sub;
      sub->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
      sub->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      col->addWidget(sub);
    }
    row->addLayout(col, 1);
    if (e.chevron) {
      auto* chev = new QLabel(materialIconText(kit::icons::chevronRight), this);
      chev->setFont(materialIconFont(20));
      chev->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      row->addWidget(chev, 0, Qt::AlignVCenter);
    }
    setMinimumWidth(260);
    rowLayout_ = row;
    setToolTip(e.tooltip);
    // Has to follow the creation of the labels, since findChildren() reaches only those that exist
    // by now; their earlier colours are replaced. A header is left out because it keeps its own
    // muted heading colour even when it cannot be chosen.
    if (!e.enabled && !e.header) {
      // Not available yet: shown muted; the tooltip says why.
      for (QLabel* l : findChildren<QLabel*>())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(withOpacity(sc.onSurface, 0.38))));
    }
    // A thin veil of the text colour, 8 % opaque, so the labels stay readable over it.
    hover_ = sc.onSurface;
    hover_.setAlphaF(0.08);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Highlighted under the pointer, and as the menu's current entry when
    // the arrow keys move through it.
    auto* menu = qobject_cast<QMenu*>(parentWidget());
    // The row does not know its own action, so it recognises itself by place: the menu lays a row
    // exactly over the rectangle of its action. This needs the menu as the direct parent; under
    // another parent just the pointer highlights.
    const bool current = menu && menu->activeAction() && menu->actionGeometry(menu->activeAction()) == geometry();
    if (!(underMouse() || current) || !isEnabled()) return;
    QPainter p(this);
    p.fillRect(rect(), hover_);
  }

 public:
  // Less air above and below, for a menu that would not fit its window;
  // `closer` also leaves out the second line (the entry's state, not its name).
  void setCompact(bool closer) {
    // The side margins stay, so icons and labels keep their columns. To count in the menu's
    // measured height this has to run before the row's action is added to the menu.
    const QMargins m = rowLayout_->contentsMargins();
    rowLayout_->setContentsMargins(m.left(), Spacing::xxs, m.right(), Spacing::xxs);
    if (closer && sub_) sub_->hide();
  }

 private:
  QColor hover_;
  QHBoxLayout* rowLayout_ = nullptr;
  // Null for an entry without a subtitle.
  QLabel* sub_ = nullptr;
};
}  // namespace

// Builds the widgets first, then subscribes, then fills them: refresh() writes to the labels and
// reads offlineState_, so both must exist before it runs.
AccountButton::AccountButton(AccountContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("AccountButton"));
  auto& c = *ctx_.providers;
  // Later code dereferences adminTools without a check, so a context that brings none gets a
  // controller here, backed by the same store as the seen games.
  if (!ctx_.adminTools)
    ctx_.adminTools = std::make_shared<AdminToolsController>(c.gamesSeenControllerProvider().storePtr());
  org_ = c.currentOrganizationProvider();
  players_ = masterDataProviders(c).playersStreamProvider();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xs);
  offline_ = kit::makeIconButton(kit::icons::cloudOff, QString(),
                                 {.parent = this, .size = 20, .look = kit::IconButtonLook::text});
  offline_->setObjectName(QStringLiteral("OfflineMark"));
  // A click shows the tooltip as well, so the reason can be read where there is no pointer to
  // hover with.
  connect(offline_, &QToolButton::clicked, this, [this] {
    QToolTip::showText(offline_->mapToGlobal(offline_->rect().bottomLeft()), offline_->toolTip(), offline_);
  });
  row->addWidget(offline_);

  button_ = new QWidget(this);
  button_->setObjectName(QStringLiteral("AccountMenuButton"));
  button_->setCursor(Qt::PointingHandCursor);
  // Reached by Tab; Enter, Space or Down opens the menu. The ring is its style sheet's.
  button_->setFocusPolicy(Qt::TabFocus);
  button_->setAttribute(Qt::WA_StyledBackground, true);
  // A plain QWidget does nothing with key presses, so they are caught in eventFilter(). Mouse
  // releases need no filter; they rise to this widget by themselves.
  button_->installEventFilter(this);
  auto* brow = new QHBoxLayout(button_);
  brow->setContentsMargins(Spacing::s, Spacing::xs, Spacing::xs, Spacing::xs);
  brow->setSpacing(Spacing::s);
  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  name_ = new QLabel(button_);
  role_ = new QLabel(button_);
  names->addWidget(name_, 0, Qt::AlignRight);
  names->addWidget(role_, 0, Qt::AlignRight);
  brow->addLayout(names);
  icon_ = new QLabel(materialIconText(kit::icons::accountCircle), button_);
  icon_->setFont(materialIconFont(28));
  brow->addWidget(icon_);
  row->addWidget(button_);

  // Whatever the button or its menu depends on. The sources share no common type beyond QObject,
  // hence the list of bare pointers; the derived ones are held by members, which keeps them
  // reachable for reading their values later.
  std::vector<QObject*> watched{&c.authServiceProvider(),
                                &c.permissionsProvider(),
                                &c.themeModeControllerProvider(),
                                &c.localeControllerProvider(),
                                &c.uiStyleControllerProvider(),
                                &c.ocrEngineControllerProvider(),
                                &c.ttsVoiceControllerProvider(),
                                &c.appFontScaleControllerProvider(),
                                ctx_.adminTools.get(),
                                org_.get(),
                                players_.get(),
                                &c.offlineBannerMinimizedProvider(),
                                &c.sessionRoleOverrideProvider(),
                                &c.activePlayerOverrideProvider()};
  offlineState_ = c.offlineProvider();
  wards_ = masterDataProviders(c).myWardIdsProvider();
  syncStatus_ = c.syncStatusProvider();
  for (QObject* o : std::initializer_list<QObject*>{offlineState_.get(), wards_.get(), syncStatus_.get()})
    watched.push_back(o);
  // Signal and slot are matched by name at run time, because QObject itself declares no changed().
  // A new source without a parameterless changed() signal would still compile, print a warning and
  // simply not update the button.
  for (QObject* o : watched) connect(o, SIGNAL(changed()), this, SLOT(onInputChanged()));
  // Names and role are set in the theme of the moment, after the switch has settled.
  followAppearance(this, [this] { scheduleRefresh(); });
  refresh();
}

AccountButton::~AccountButton() = default;

// The qualifier is needed: inside the class the member's name hides the free function of the same
// name.
QString AccountButton::roleLabel(int role) { return menus::roleLabel(l10n(), role); }

// Asked anew at each use instead of being stored, so a sign-out shows at the next call.
std::optional<db::User> AccountButton::signedIn() { return ctx_.providers->authServiceProvider().currentUser(); }

// Bundles a burst of changes: three calls before the event loop turns again lead to one refresh().
// The flag is cleared before refresh() runs, so a change raised during it is not lost but
// schedules another round. With this widget as the timer's context, nothing fires after its
// destruction.
void AccountButton::scheduleRefresh() {
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshScheduled_ = false;
    refresh();
  });
}

// Applies at once rather than through scheduleRefresh(). An empty function returns the button to
// the current app theme. The popup menu is not affected, as openMenu() and its rows read the app
// theme themselves.
void AccountButton::setThemeSource(std::function<AppThemeData()> source) {
  themeSource_ = std::move(source);
  refresh();
}

AppThemeData AccountButton::theme() const { return themeSource_ ? themeSource_() : currentAppTheme(); }

// Can be repeated at will: it sets each property from the current state and adds nothing twice.
// Signed out, it hides the widget, drops the scoreboard indicator and leaves the labels as they
// were.
void AccountButton::refresh() {
  const auto& l = l10n();
  const auto theme = this->theme();
  const auto& sc = theme.scheme;
  const auto user = signedIn();
  setVisible(user.has_value());
  {
    auto& c = *ctx_.providers;
    const auto& perms = c.permissionsProvider().value().data;
    // Permissions that have not loaded yet count as none, so the indicator appears with a later
    // refresh once they arrive.
    const bool want = user && perms && perms->canControlScoreboard() && c.powerSyncDatabaseProvider() != nullptr;
    // Built when first wanted and then kept, so the many refreshes do not restart it. This block
    // stands before the return for signed-out users on purpose: without a user `want` is false,
    // and the indicator is removed in that case too.
    if (want && !scoreboardStatus_) {
      presentation::ScoreboardStatusIndicator::Options o;
      o.hideWhenOffline = true;
      o.refreshMs = 15000;
      o.stacked = true;
      QPointer<AccountButton> self(this);
      o.onTap = [self] {
        if (self) presentation::openScoreboardControl(self, *self->ctx_.providers);
      };
      scoreboardStatus_ = new presentation::ScoreboardStatusIndicator(
          providers::scoreboardProviders(c).scoreboardStatusRepositoryProvider(), o, this);
      // Index 0 puts it left of the offline mark. The cast relies on the row layout set in the
      // constructor.
      static_cast<QHBoxLayout*>(layout())->insertWidget(0, scoreboardStatus_);
    } else if (!want && scoreboardStatus_) {
      delete scoreboardStatus_.data();
    }
  }
  if (!user) return;
  const QString display = db::UserDisplayName::displayUsername(*user);
  // The role on display depends on the stored role and on the one chosen for this session; 0
  // stands for no role line at all.
  const int hr = headerRole(int(user->role), ctx_.providers->sessionRoleOverrideProvider().get());
  // Measured in the same font the label gets below; with another one the ellipsis would fall in
  // the wrong place.
  const QFontMetrics fm(theme.text.labelLarge.toFont(theme.fontFamily));
  // The font after the style sheet: a label's first style sheet puts back
  // the font it inherits, and the role line would stand at the body's size.
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurface)));
  name_->setFont(theme.text.labelLarge.toFont(theme.fontFamily));
  name_->setText(fm.elidedText(display, Qt::ElideRight, kNameMaxWidth));
  role_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
  role_->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
  role_->setText(roleLabel(hr));
  role_->setVisible(hr != 0);
  icon_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
  // Tooltip and accessible name carry the full name, as the visible one may be cut short.
  button_->setToolTip(l(tx::signedInAs) + display);
  button_->setAccessibleName(l(tx::signedInAs) + display);
  button_->setStyleSheet(
      QStringLiteral("QWidget#AccountMenuButton { border: 2px solid transparent; border-radius: 8px; }"
                     " QWidget#AccountMenuButton:focus { border-color: %1; }")
          .arg(cssColor(sc.primary)));
  // The widest name, the 28 of the icon's font and an allowance for margins and gap.
  button_->setMaximumWidth(kNameMaxWidth + 28 + Spacing::xl);
  // An unknown connection state counts as online. Even offline the mark stays hidden until the
  // banner has been minimized.
  const bool offline = offlineState_->value().dataOr(false);
  offline_->setVisible(offline && ctx_.providers->offlineBannerMinimizedProvider().get());
  offline_->setToolTip(l(tx::bannerOffline));
  offline_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(cssColor(sc.error)));
}

// With a linked player the result is the formal name followed by the user name in brackets, such
// as " (anna)" for the user anna. Without a player id, with an id that finds nobody, or when the
// lookup throws, it is the user name alone.
QString AccountButton::headerLine(const db::User& user) {
  const QString display = db::UserDisplayName::displayUsername(user);
  if (!user.playerId || user.playerId->isEmpty()) return display;
  try {
    if (const auto p = masterDataProviders(*ctx_.providers).playersRepositoryProvider().findById(*user.playerId))
      return db::PlayerDisplayName::formalName(*p) + QStringLiteral(" (") + display + QStringLiteral(")");
  } catch (...) {
    // The header stays on the user name.
  }
  return display;
}

// Gathers the state of the moment, lets accountMenuEntries() decide which entries there are, then
// disables those that have nothing to open. Empty when nobody is signed in. The entries do not
// follow later changes; openMenu() asks again each time.
std::vector<MenuEntry> AccountButton::menuEntries() {
  const auto user = signedIn();
  if (!user) return {};
  auto& c = *ctx_.providers;
  AccountMenuInputs in;
  in.storedRole = int(user->role);
  const auto& perms = c.permissionsProvider().value().data;
  // Permissions may report another role than the account stores. Until they have loaded, the
  // stored role stands in for it.
  in.effectiveRole = perms && perms->user() ? int(perms->user()->role) : int(user->role);
  in.headerLine = headerLine(*user);
  const QSet<QString> wards = wards_->value().dataOr({});
  in.hasWards = !wards.isEmpty();
  // The name stays unset when the player is not in the list, for instance while the players are
  // still loading.
  if (const auto& acting = c.activePlayerOverrideProvider().get())
    for (const auto& p : players_->value().valueOr({}))
      if (p.id == *acting) in.actingForName = db::PlayerDisplayName::displayName(p);
  in.canControlScoreboard = perms && perms->canControlScoreboard();
  // In use while the sync service is the backend, even before its first status.
  in.syncServiceInUse = c.powerSyncDatabaseProvider() != nullptr;
  if (const auto& status = syncStatus_->value().data) in.lastSynced = status->lastSyncedAt;
  in.refusedChanges = int64_t(sync::RefusedChanges::list(c.databaseProvider()).size());
  in.now = Clock::instance().nowLocal();
  in.appearance = c.themeModeControllerProvider().appearance();
  in.fontSize = c.appFontScaleControllerProvider().size();
  in.languageCode = c.localeControllerProvider().languageCode();
  in.style = c.uiStyleControllerProvider().style();
  in.voiceName = c.ttsVoiceControllerProvider().voiceName();
  auto entries = accountMenuEntries(in, l10n());
  // Entries whose screens are not registered say so instead of opening.
  const QHash<QString, QStringList> screensOf{{QStringLiteral("organization"), {QStringLiteral("OrganizationScreen")}},
                                              {QStringLiteral("settings"), {QStringLiteral("ScoreboardControlDialog")}},
                                              {QStringLiteral("roadmap"), {QStringLiteral("FeatureVotingScreen")}},
                                              {QStringLiteral("rules_menu"), rulesScreens()}};
  for (auto& e : entries) {
    bool missing = false;
    if (screensOf.contains(e.value)) {
      const QStringList names = screensOf.value(e.value);
      // One registered screen is enough. With just RulebookListScreen present, "rules_menu" stays
      // enabled, and showRulesMenu() greys out the other three; the entry itself is disabled when
      // all four are absent.
      missing = std::none_of(names.begin(), names.end(), [](const QString& n) { return nav::hasScreen(n); });
    }
    if (e.value == QLatin1String("welcome")) missing = !ctx_.showWelcome;
    if (e.value == QLatin1String("whats_new")) missing = !ctx_.showWhatsNew;
    // Must come after the table's check, whose result it overrides: a screen supplied by the
    // context needs no registration.
    if (e.value == QLatin1String("organization") && ctx_.organizationScreen) missing = false;
    if (!missing) continue;
    e.enabled = false;
    e.tooltip = nav::notAvailableTooltip(e.label);
  }
  return entries;
}

// The order is part of the contract, since showRulesMenu() pairs labels and icons with these names
// by index.
QStringList AccountButton::rulesScreens() {
  return {QStringLiteral("RulebookListScreen"), QStringLiteral("TournamentSystemsScreen"),
          QStringLiteral("LearningListScreen"), QStringLiteral("TournamentAdvisorScreen")};
}

// Shows the menu without waiting for a choice. The menu deletes itself on closing, so the returned
// pointer must not be kept beyond that.
QMenu* AccountButton::openMenu() {
  const auto& theme = currentAppTheme();
  if (menu_) menu_->close();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("AccountMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // A border sets the menu apart from the bar of the same colour below it;
  // square corners, as a window without a compositor cannot round its own.
  auto sheet = [&](int padding, int separatorMargin) {
    // Values go in by the number of the placeholder, lowest first, not by where it stands in the
    // text; that is why the padding, %4, is passed after the three colours.
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; padding: %4px 0; } "
               "QMenu::separator { height: 1px; background: %3; margin: %5px 0; }")
        .arg(cssColor(theme.scheme.surfaceContainer))
        .arg(cssColor(theme.scheme.outline))
        .arg(cssColor(theme.scheme.outlineVariant))
        .arg(padding)
        .arg(separatorMargin);
  };
  // The menu stays inside the window: a large text size makes it taller than
  // the room below the button, and a menu hanging past the window's edge is cut
  // off on a small screen. It moves up as far as needed and, where even the
  // whole window is too low, its lines close up. Each try fills it anew: a menu
  // keeps the heights of the lines it measured first.
  const QRect area = window()->geometry();  // global: the window's client area
  const auto entries = menuEntries();
  // Up to three passes: 0 with normal spacing, 1 with flatter rows, 2 also without subtitles and
  // with tighter padding and separators. The first that fits is used; if none does, the last one
  // stays.
  for (int closeUp = 0; closeUp <= 2; ++closeUp) {
    // The actions belong to the menu and are deleted here, and their rows go with them, so a
    // further pass starts empty.
    menu->clear();
    menu->setStyleSheet(closeUp == 2 ? sheet(2, 1) : sheet(6, 4));
    for (const auto& e : entries) {
      if (e.divider) {
        menu->addSeparator();
        continue;
      }
      auto* action = new QWidgetAction(menu);
      auto* row = new MenuRow(e, menu);
      if (closeUp > 0) row->setCompact(closeUp == 2);
      // The action takes over ownership of the row. Compacting comes before this, so the menu
      // measures the row in its final height.
      action->setDefaultWidget(row);
      action->setEnabled(e.enabled);
      action->setData(e.value);
      action->setText(e.label);
      // A copy for the lambda: the entry lives in a local list that is gone by the time something
      // is chosen.
      const QString value = e.value;
      if (e.enabled)
        connect(action, &QAction::triggered, this, [this, value] {
          // Act once the menu has closed, as the chosen entry's dialog opens over the screen.
          QTimer::singleShot(0, this, [this, value] { handleSelection(value); });
        });
      menu->addAction(action);
    }
    // Compared with the full window height, not the room below the button, because the menu may
    // still move up.
    if (menu->sizeHint().height() <= area.height()) break;
  }
  menu_ = menu;
  const QSize size = menu->sizeHint();
  // Right edges line up, with the menu just below the button. The vertical limit then keeps it
  // inside: in a window from 0 to 599 with the button ending at 50, a menu 580 high starts at
  // min(50, 599 + 1 - 580) = 20. One 620 high would get -20 and is held at 0, so its top stays
  // visible. The + 1 is there because QRect::bottom() is the last row inside.
  QPoint at = mapToGlobal(QPoint(width(), height())) - QPoint(size.width(), 0);
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
  menu->popup(at);
  return menu;
}

// Labels and plain widgets leave mouse events unhandled, so a release over name, role or icon
// arrives here in this widget's coordinates. The test keeps releases beside the button from
// opening the menu.
void AccountButton::mouseReleaseEvent(QMouseEvent* e) {
  if (button_->geometry().contains(e->position().toPoint())) openMenu();
  QWidget::mouseReleaseEvent(e);
}

// Return and the keypad's Enter are separate keys, hence both. Returning true ends the handling of
// these keys; others pass on, so Tab still moves the focus.
bool AccountButton::eventFilter(QObject* watched, QEvent* e) {
  if (watched == button_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Down) {
      openMenu();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// Texts and colours were written into the labels as fixed values, so a new language or look needs
// them set again. It is deferred because these events arrive in the middle of the switch, and the
// base class still gets each event.
bool AccountButton::event(QEvent* e) {
  if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange ||
      e->type() == appearanceChangeEvent())
    scheduleRefresh();
  return QWidget::event(e);
}

// Runs after the menu has closed. A value without a branch here does nothing, so a new entry needs
// one, and also a line in menuEntries() if its screen can be absent.
void AccountButton::handleSelection(const QString& value) {
  auto& c = *ctx_.providers;
  auto pushRegistered = [this](const QString& name) {
    if (QWidget* screen = nav::makeScreen(name)) nav::screenHost().pushScreen(this, screen, {});
  };
  if (value == QLatin1String("profile")) {
    // Unlike the other screens this entry is not disabled when the context supplies none; a
    // placeholder page opens instead.
    if (ctx_.profileScreen) nav::screenHost().pushScreen(this, ctx_.profileScreen(), {});
    else
      nav::screenHost().pushScreen(this, nav::placeholderPage(QStringLiteral("ProfileScreen"), l10n()(tx::menuProfile)),
                                   {});
  } else if (value == QLatin1String("organization")) {
    if (ctx_.organizationScreen) nav::screenHost().pushScreen(this, ctx_.organizationScreen(), {});
    else pushRegistered(QStringLiteral("OrganizationScreen"));
  } else if (value == QLatin1String("roadmap")) {
    pushRegistered(QStringLiteral("FeatureVotingScreen"));
  } else if (value == QLatin1String("settings")) {
    // The registry returns a plain widget that belongs to this branch until the host takes it.
    // Anything that is not a dialog is deleted, and deleting null is harmless.
    QWidget* w = nav::makeScreen(QStringLiteral("ScoreboardControlDialog"));
    if (auto* d = qobject_cast<QDialog*>(w)) nav::screenHost().showDialog(this, d, {});
    else delete w;
  } else if (value == QLatin1String("welcome")) {
    if (ctx_.showWelcome) ctx_.showWelcome(this);
  } else if (value == QLatin1String("whats_new")) {
    if (ctx_.showWhatsNew) ctx_.showWhatsNew(this);
  } else if (value == QLatin1String("about")) {
    showAppInfoDialog(this, currentAppTheme(), l10n());
  } else if (value == QLatin1String("displaySettings")) {
    showDisplaySettingsMenu(this, c.themeModeControllerProvider(), c.appFontScaleControllerProvider(),
                            c.localeControllerProvider());
  } else if (value == QLatin1String("style")) {
    showStyleMenu(this, c.uiStyleControllerProvider());
  } else if (value == QLatin1String("ttsVoice")) {
    showTtsVoiceMenu(this, c.ttsVoiceControllerProvider());
  } else if (value == QLatin1String("admin_menu")) {
    const auto& perms = c.permissionsProvider().value().data;
    // Unloaded permissions give role 0 here, which grants nothing, whereas menuEntries() falls
    // back to the stored role.
    const int role = perms && perms->user() ? int(perms->user()->role) : 0;
    // The value is doubly optional: not loaded yet, or loaded without an organization. Both are
    // flattened to "none".
    const bool partner = isPartnerClubAdmin(role, org_->value().data.value_or(std::nullopt));
    showAdminMenu(this, c, *ctx_.adminTools, c.ocrEngineControllerProvider(), partner, role == 3,
                  adminToolsVisible(partner, ctx_.adminTools->enabled()));
  } else if (value == QLatin1String("switch_profile")) {
    showProfileSwitchMenu();
  } else if (value == QLatin1String("rules_menu")) {
    showRulesMenu();
  } else if (value == QLatin1String("sync_now")) {
    runSyncNow();
  } else if (value == QLatin1String("refused_changes")) {
    showRefusedChangesDialog(this, c.databaseProvider());
  } else if (value == QLatin1String("switch_role")) {
    // Pushed screens are closed first, so none of them is still open when the role changes beneath
    // it. Then both the role and the note that one was chosen are cleared.
    nav::screenHost().popToFirst(this);
    c.sessionRoleOverrideProvider().set(std::nullopt);
    c.sessionRoleChosenProvider().set(false);
  } else if (value == QLatin1String("logout")) {
    confirmLogout();
  }
}

// The answer may come after the button is gone, hence the guarded pointer. Without a sync function
// nothing happens, and results other than the two below pass without a message.
void AccountButton::runSyncNow() {
  if (!ctx_.refreshSync) return;
  QPointer<AccountButton> self(this);
  ctx_.refreshSync([self](SyncRefreshResult r) {
    if (!self) return;
    // Running out of time means the service is not connected, not success.
    if (r == SyncRefreshResult::done) nav::screenHost().snack(self, l10n()(tx::syncDone), true);
    if (r == SyncRefreshResult::timedOut) nav::screenHost().snack(self, l10n()(tx::syncNotConnected), false);
  });
}

void AccountButton::confirmLogout() {
  // The question about unsent changes comes first. If it returns true, the sign-out is left to the
  // callback given to it and no second dialog appears. That callback holds its own copy of the
  // logout function and so does not depend on this button.
  if (askAboutUnsentBeforeSignOut(this, ctx_.unsent, [logout = ctx_.logout] {
        if (logout) logout();
      }))
    return;
  const auto& l = l10n();
  auto* dlg = new AppDialog;
  dlg->setObjectName(QStringLiteral("LogoutDialog"));
  dlg->setTitle(l(tx::logoutQuestion));
  dlg->addButton(l(tx::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("CancelButton"));
  // Enter confirms; Escape cancels.
  dlg->addButton(l(tx::menuLogout), AppDialog::Button::primary)->setObjectName(QStringLiteral("ConfirmButton"));
  QPointer<AccountButton> self(this);
  // Cancelling, closing the dialog or losing the button in the meantime leaves the user signed in.
  nav::screenHost().showDialog(this, dlg, [self](int result) {
    if (self && result == QDialog::Accepted && self->ctx_.logout) self->ctx_.logout();
  });
}

void AccountButton::showProfileSwitchMenu() {
  const auto& l = l10n();
  auto& c = *ctx_.providers;
  const QSet<QString> wardSet = wards_->value().dataOr({});
  // A QSet has no stable order; sorting keeps the rows in place between openings. The order is by
  // id, not by name.
  QStringList wards(wardSet.begin(), wardSet.end());
  wards.sort();
  QHash<QString, db::Player> byId;
  for (const auto& p : players_->value().valueOr({})) byId.insert(p.id, p);
  const std::optional<QString> current = c.activePlayerOverrideProvider().get();
  std::vector<MenuEntry> opts;
  MenuEntry self;
  // Stands for "no override" in a list whose other values are player ids. The leading control
  // character keeps it from being mistaken for one.
  self.value = QStringLiteral("\x01self");
  self.label = l(tx::myself);
  self.icon = kit::icons::person;
  self.checked = !current;
  opts.push_back(self);
  opts.push_back(MenuEntry::line());
  for (const auto& id : wards) {
    MenuEntry e;
    e.value = id;
    // A ward absent from the loaded players shows a dash but can still be chosen, as the id is all
    // the override needs.
    e.label = byId.contains(id) ? db::PlayerDisplayName::listName(byId.value(id)) : QStringLiteral("—");
    e.icon = kit::icons::person;
    e.checked = current == id;
    opts.push_back(e);
  }
  QPointer<AccountButton> guard(this);
  runChoice(this, new ChoiceDialog(l(tx::menuSwitchProfile), optionsOf(opts)),
            [guard, byId, current](std::optional<QString> v) {
              if (!v || !guard) return;
              // Translates the marker back to an unset override. From an unset one, picking
              // "myself" compares equal and ends silently; from player A, picking B stores B and
              // names it, and picking "myself" clears the override and says so.
              const std::optional<QString> chosen =
                  *v == QLatin1String("\x01self") ? std::nullopt : std::optional<QString>(*v);
              if (chosen == current) return;
              guard->ctx_.providers->activePlayerOverrideProvider().set(chosen);
              if (!chosen) {
                nav::screenHost().snack(guard, l10n()(tx::backToMe), false);
              } else {
                // Looked up among the players read when the dialog opened; an unknown one leaves
                // the name blank.
                const QString name =
                    byId.contains(*chosen) ? db::PlayerDisplayName::displayName(byId.value(*chosen)) : QString();
                nav::screenHost().snack(guard, l10n()(tx::switchedProfile) + name, true);
              }
            });
}

void AccountButton::showRulesMenu() {
  const auto& l = l10n();
  // The value doubles as the registered screen name, so the choice can be passed straight to
  // makeScreen() below.
  auto option = [](const QString& value, QString label, char32_t icon) {
    MenuEntry e;
    e.value = value;
    e.label = std::move(label);
    e.icon = icon;
    if (!nav::hasScreen(value)) {
      e.enabled = false;
      e.tooltip = nav::notAvailableTooltip(e.label);
    }
    return e;
  };
  const QStringList names = rulesScreens();
  std::vector<MenuEntry> opts{option(names[0], l(tx::menuRules), kit::icons::book),
                              option(names[1], l(tx::rulesSystems), kit::icons::viewList),
                              option(names[2], l(tx::rulesLearning), kit::icons::school),
                              option(names[3], l(tx::rulesAdvisor), kit::icons::tipsAndUpdates)};
  QPointer<AccountButton> guard(this);
  runChoice(this, new ChoiceDialog(l(tx::menuRules), optionsOf(opts)), [guard](std::optional<QString> v) {
    // Signing out hides the button, so a choice made after that opens nothing.
    if (!v || !guard || !guard->isVisible()) return;
    if (QWidget* screen = nav::makeScreen(*v)) nav::screenHost().pushScreen(guard, screen, {});
  });
}

}  // namespace kx::menus

#include "moc_account_button.cpp"
