/*
 * Shows user accounts as a searchable list that is rebuilt as a whole on each change. Accounts and
 * permissions arrive through a provider watch, which asks RefreshWhenShown to run refresh(); the
 * search field and the role chips store query_ or role_ and call refresh() directly. refresh()
 * picks one page of the stack and, when there are accounts, makes new chips, the count line and
 * painted rows from the filtered list. The constructor has to create the widgets before its
 * closing refresh(), which uses them without null checks. Rows and buttons lead on to open() or
 * openQuickAdd().
 */
#include "features/masterdata/users_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "features/masterdata/quick_add_users_dialog.h"
#include "features/masterdata/user_edit_screen.h"
#include "core/auth/role_label.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/refresh_when_shown.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;
namespace mtx = texts::masterdata;

namespace {

// Highest row index that still comes in animated. refresh() compares with <=, so rows 0 to 10,
// eleven in all, are staggered.
constexpr int kEnteringRows = 10;

// One account: the role avatar, name and e-mail with the player, the role
// badge. The avatar and the badge's pill are painted: a style sheet per row
// made a club's 300 accounts slow to show.
class UserRow : public QWidget {
 public:
  static constexpr int kAvatar = 40;
  UserRow(const UserWithPlayer& u, bool self, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)), icon_(roleIcon(int(u.user.role))) {
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    setObjectName(QStringLiteral("UserRow"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
    row->setSpacing(Spacing::m);
    // The avatar is painted, not a child widget, so the layout keeps its 40 px free here.
    // paintEvent() draws it at the same left and top margins; change the margins in both places or
    // text and avatar overlap.
    row->addSpacing(kAvatar);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QString title = db::UserDisplayName::displayUsername(u.user);
    if (self) title += QStringLiteral(" (") + l(cax::you) + QLatin1Char(')');
    auto* t = styledLabel(title, theme.text.bodyLarge, theme, &ColorScheme::onSurface, this);
    t->setObjectName(QStringLiteral("UserTitle"));
    col->addWidget(t);
    const QString player = u.player ? db::PlayerDisplayName::formalName(*u.player) : l(cax::noPlayer);
    auto* sub =
        styledLabel(u.user.email + QLatin1Char('\n') + player, theme.text.bodyMedium, theme, onSurfaceVariantOf, this);
    sub->setObjectName(QStringLiteral("UserSubtitle"));
    col->addWidget(sub);
    row->addLayout(col, 1);
    badge_ = styledLabel(roleLabel(kit::l10n(), int(u.user.role)), theme.text.labelSmall, theme,
                         &ColorScheme::onSecondaryContainer, this);
    badge_->setObjectName(QStringLiteral("RoleBadge"));
    QFont f = badge_->font();
    f.setWeight(QFont::DemiBold);
    badge_->setFont(f);
    // These margins are the padding of the pill: paintEvent() fills the label's whole geometry,
    // and the text sits inside it.
    badge_->setContentsMargins(Spacing::s, 2, Spacing::s, 2);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A tap counts on release and only while the pointer is still over the row, so dragging off
    // the row before letting go cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.scheme.secondaryContainer);
    // The badge is a direct child, so its geometry is already in row coordinates. Children paint
    // after their parent, which puts the badge text on top of this pill.
    p.drawRoundedRect(QRectF(badge_->geometry()), Radii::chip, Radii::chip);
    const QRectF avatar(Spacing::l, Spacing::s, kAvatar, kAvatar);
    p.setBrush(theme.scheme.primaryContainer);
    p.drawEllipse(avatar);
    p.setFont(materialIconFont(22));
    p.setPen(theme.scheme.onPrimaryContainer);
    p.drawText(avatar, Qt::AlignCenter, materialIconText(icon_));
    // Smoothing is switched off for the last step so that the one-pixel divider stays sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(theme.scheme.outlineVariant);
    p.drawLine(Spacing::l, height() - 1, width() - Spacing::l, height() - 1);
  }

 private:
  std::function<void()> onTap_;
  char32_t icon_;
  QLabel* badge_;
};

}  // namespace

const std::vector<int>& roleOrder() {
  // roleCounts() walks this list, so a role number missing here would get neither a count nor a
  // chip.
  static const std::vector<int> order{0, 6, 2, 1, 3, 4, 5};
  return order;
}

// Role and query must both hold; no role or a blank query lets everything through. The query is
// trimmed and lower-cased once, so " Max " is looked up as "max", and the linked player is asked
// only when user name and e-mail have not matched. An account without a player simply fails that
// last test.
bool userMatches(const UserWithPlayer& u, const QString& query, std::optional<int> role) {
  if (role && u.user.role != *role) return false;
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return true;
  if (u.user.username.toLower().contains(q) || u.user.email.toLower().contains(q)) return true;
  return u.player && db::PlayerDisplayName::matchesQuery(*u.player, q);
}

// Chooses the short form whenever nothing is filtered out, even if a filter is set that happens to
// match everyone. With 12 accounts, listed 12 gives the plain total and listed 3 gives the "3 of
// 12" form; a total of 1 has its own singular text.
QString usersCountLine(int listed, int all, const AppLocalizations& l) {
  if (listed == all) return all == 1 ? l(cax::oneUser) : QString::number(all) + l(cax::usersSuffix);
  return QString::number(listed) + l(cax::usersOf) + QString::number(all) + l(cax::usersOfSuffix);
}

// Goes through the users once per role, so the result follows roleOrder() and not the order of the
// users. Roles nobody has are left out: three users with roles 2, 0 and 2 give (0, 1), (2, 2).
std::vector<std::pair<int, int>> roleCounts(const std::vector<UserWithPlayer>& users) {
  std::vector<std::pair<int, int>> out;
  for (int role : roleOrder()) {
    int n = 0;
    for (const auto& u : users) n += u.user.role == role ? 1 : 0;
    if (n > 0) out.emplace_back(role, n);
  }
  return out;
}

char32_t roleIcon(int role) {
  switch (role) {
    case 1: return kit::icons::adminPanel;
    case 2: return kit::icons::assignment;
    case 3: return kit::icons::verifiedUser;
    case 4: return kit::icons::visibility;
    case 5: return kit::icons::tv;
    // Roles 0 and 6 land here, as does any number without an icon of its own.
    default: return kit::icons::person;
  }
}

UsersTab::UsersTab(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("UsersTab"));
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // The role filter is read back from the provider that setRoleFilter() writes to, so it outlives
  // this widget. The search text is not kept there and starts empty.
  role_ = c.listFiltersControllerProvider().usersRole();
  // Hidden behind another tab or screen, the list waits until shown again.
  auto* whenShown = new RefreshWhenShown(this, [this] { refresh(); });
  watch_ = new ProviderWatch(this, [whenShown] { whenShown->request(); });
  users_ = watch_->hold(masterDataProviders(c).currentOrgUsersProvider());
  // Permissions are watched as well because refresh() takes the signed-in user from them to mark
  // that person's own row.
  watch_->listen(&c.permissionsProvider());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  states_ = new QStackedWidget(this);
  outer->addWidget(states_);
  auto* loading = new QLabel(QStringLiteral("…"), states_);
  loading->setAlignment(Qt::AlignCenter);
  // The order of the pages matters: refresh() selects loading by index 0 and error by index 1. The
  // empty state is added later, behind the content page, and so does not shift them.
  states_->addWidget(loading);
  states_->addWidget(new ErrorState(theme, l, states_));

  content_ = new QWidget(states_);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* searchBox = new QWidget(content_);
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::xs);
  search_ = new SearchField(
      l(mtx::searchByName), [this](const QString& t) { setQuery(t); }, theme, l, searchBox);
  searchRow->addWidget(search_);
  col->addWidget(searchBox);

  auto* chipStrip = new kit::ScrollStrip(content_);
  chipBox_ = chipStrip->line();
  chipBox_->setObjectName(QStringLiteral("RoleChips"));
  chipBox_->setMinimumHeight(48);
  chipRow_ = chipStrip->row();
  chipRow_->setContentsMargins(Spacing::m, 0, Spacing::m, 0);
  chipRow_->setSpacing(Spacing::s);
  col->addWidget(chipStrip);

  auto* bar = new QWidget(content_);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
  auto* quick = kit::makeButton(kit::ButtonKind::outlined, l(mtx::quickAddTitle),
                                {.parent = bar, .look = kit::ButtonLook::toolkit, .pointer = false});
  quick->setObjectName(QStringLiteral("QuickAddUsers"));
  connect(quick, &QPushButton::clicked, this, &UsersTab::openQuickAdd);
  barRow->addWidget(quick);
  barRow->addStretch(1);
  count_ = styledLabel(QString(), theme.text.labelSmall, theme, onSurfaceVariantOf, bar);
  count_->setObjectName(QStringLiteral("UsersCount"));
  barRow->addWidget(count_);
  col->addWidget(bar);

  scroll_ = new QScrollArea(content_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  col->addWidget(scroll_, 1);
  noMatches_ = new QLabel(l(mtx::noMatches), content_);
  noMatches_->setObjectName(QStringLiteral("NoMatches"));
  noMatches_->setAlignment(Qt::AlignCenter);
  // The hint and the scroll area have the same stretch in this column; refresh() shows exactly one
  // of them, which then takes the free height.
  noMatches_->hide();
  col->addWidget(noMatches_, 1);
  states_->addWidget(content_);

  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, scroll_, this);
  fab_ = new ScrollAwareFab(
      fabController_, [this] { open(std::nullopt); }, kit::icons::personAdd, cax::newUser, theme, this);
  fab_->setObjectName(QStringLiteral("NewUserFab"));
  newShortcut_ = new nav::NewShortcutRegistrar(this, [this] { open(std::nullopt); });
  // Chips, count and rows are built from the texts and colours of the moment.
  followAppearance(this, [whenShown] { whenShown->request(); });
  refresh();
}

UsersTab::~UsersTab() = default;

void UsersTab::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeFab();
}

void UsersTab::placeFab() {
  // The button floats outside any layout, so it has to be sized before its width and height are
  // used to place it in the lower right corner, and raised to stay above the pages.
  fab_->adjustSize();
  fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
  fab_->raise();
}

// Gives null for an index outside the list. The pointer is good only until the next rebuild, which
// deletes the old rows.
QWidget* UsersTab::row(int i) const { return i >= 0 && i < int(rows_.size()) ? rows_[size_t(i)] : nullptr; }

void UsersTab::setQuery(const QString& q) {
  query_ = q;
  // The comparison ends the loop between field and query: if setText() reports back through the
  // search callback, the texts are equal by then and nothing is set again.
  if (search_->text() != q) search_->setText(q);
  refresh();
}

void UsersTab::setRoleFilter(std::optional<int> role) {
  role_ = role;
  // Stored before the rebuild, so a tab created later starts with the same filter.
  ctx_.c().listFiltersControllerProvider().setUsersRole(role);
  refresh();
}

void UsersTab::open(const std::optional<UserWithPlayer>& user) { pushUserEditor(this, ctx_, user, {}); }

void UsersTab::openQuickAdd() { showQuickAddUsersDialog(this, ctx_.c()); }

// Rebuilds what the tab shows from the present values and can be called at any time after
// construction. Each way out emits rebuilt(), so a listener hears of the loading, error and empty
// pages too.
void UsersTab::refresh() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const auto& value = users_->value();
  placeFab();
  fab_->show();
  if (!value.hasData()) {
    view_ = value.isError() ? View::error : View::loading;
    states_->setCurrentIndex(view_ == View::error ? 1 : 0);
    emit rebuilt();
    return;
  }
  const auto& all = *value.data;
  if (all.empty()) {
    view_ = View::empty;
    // Made on first need and kept; later visits to the empty page only switch to it.
    if (!emptyState_) {
      auto* actions = new QWidget;
      auto* acol = new QVBoxLayout(actions);
      acol->setContentsMargins(0, 0, 0, 0);
      auto* create = kit::makeButton(kit::ButtonKind::save, l(cax::newUser),
                                     {.parent = actions, .look = kit::ButtonLook::form, .pointer = false});
      create->setObjectName(QStringLiteral("EmptyNewUser"));
      connect(create, &QPushButton::clicked, this, [this] { open(std::nullopt); });
      auto* quick = kit::makeButton(kit::ButtonKind::text, l(mtx::quickAddTitle),
                                    {.parent = actions, .look = kit::ButtonLook::toolkit, .pointer = false});
      quick->setObjectName(QStringLiteral("EmptyQuickAdd"));
      connect(quick, &QPushButton::clicked, this, &UsersTab::openQuickAdd);
      acol->addWidget(create, 0, Qt::AlignHCenter);
      acol->addWidget(quick, 0, Qt::AlignHCenter);
      emptyState_ = new EmptyState(kit::icons::person, l(cax::noUsersYet), std::nullopt, actions, theme, states_);
      emptyState_->setObjectName(QStringLiteral("UsersEmptyState"));
      states_->addWidget(emptyState_);
    }
    states_->setCurrentWidget(emptyState_);
    emit rebuilt();
    return;
  }
  view_ = View::content;
  states_->setCurrentWidget(content_);

  // Chips count the whole list, whatever the search and the filter.
  for (auto* chip : chips_) chip->deleteLater();
  chips_.clear();
  auto addChip = [&](const QString& text, std::optional<int> role) {
    // The chip for all roles is on when no role is set, the others when theirs is the set one, so
    // exactly one test applies to each chip.
    const bool on = role ? role_ == role : !role_;
    auto* b = kit::makeChip(text, on, {.parent = chipBox_, .look = kit::ChipLook::toolkit});
    b->setObjectName(role ? QStringLiteral("RoleChip_%1").arg(*role) : QStringLiteral("RoleChip_all"));
    connect(b, &QPushButton::clicked, this, [this, role] { setRoleFilter(role); });
    // New chips go in at 0, 1, 2 and so on, ahead of the stretch and of old chips still waiting
    // for deletion.
    chipRow_->insertWidget(int(chips_.size()), b);
    chips_.push_back(b);
  };
  addChip(l(mtx::selectAll), std::nullopt);
  for (const auto& [role, n] : roleCounts(all))
    addChip(roleLabel(kit::l10n(), role) + QStringLiteral(" (%1)").arg(n), role);
  // Adds the stretch on the first fill only. Four chips in an empty row make both numbers 4; on
  // the next pass the row still holds the stretch, so its count is higher and no second one
  // follows.
  if (chipRow_->count() == int(chips_.size())) chipRow_->addStretch(1);

  listed_.clear();
  for (const auto& u : all)
    if (userMatches(u, query_, role_)) listed_.push_back(u);
  count_->setText(usersCountLine(int(listed_.size()), int(all.size()), l));

  const auto self = ctx_.c().permissionsProvider().value().valueOr(auth::Permissions()).user();
  // Taken before the new rows replace the old ones, so a refresh does not throw the reader back to
  // the top.
  const int scroll = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
  rows_.clear();
  rowsBox_ = new QWidget;
  auto* rcol = new QVBoxLayout(rowsBox_);
  rcol->setContentsMargins(0, 0, 0, 96);  // room for the floating button
  rcol->setSpacing(0);
  for (const auto& u : listed_) {
    // The account is copied into the tap handler, because listed_ and the provider's list may both
    // have changed by the time of the click.
    auto* r = new UserRow(
        u, self && self->id == u.user.id, [this, u] { open(u); }, rowsBox_);
    // The first screenful comes in staggered when the list first shows; the
    // rows below are in place before anyone scrolls to them.
    const int index = int(rows_.size());
    rcol->addWidget(
        !entered_ && index <= kEnteringRows ? static_cast<QWidget*>(FadeSlideIn::staggered(r, index, rowsBox_)) : r);
    // The row itself is kept, not the animation wrapper around it, so row() gives the same kind of
    // widget either way.
    rows_.push_back(r);
  }
  // Set only once there are rows: a first list filtered down to nothing does not use up the
  // entrance.
  if (!rows_.empty()) entered_ = true;
  rcol->addStretch(1);
  // The scroll area owns its widget and deletes the previous box here, together with the rows that
  // rows_ pointed to before it was cleared.
  scroll_->setWidget(rowsBox_);
  scroll_->verticalScrollBar()->setValue(scroll);
  scroll_->setVisible(!listed_.empty());
  noMatches_->setVisible(listed_.empty());
  emit rebuilt();
}

}  // namespace kx::masterdata

#include "moc_users_tab.cpp"
