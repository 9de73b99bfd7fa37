/*
 * Shows an organisation's player groups as a scrolling list and lets users with the needed rights
 * create, edit, delete and fill them. The list page rebuilds its rows from provider data; a tapped
 * row pushes the member page, while editing runs in a dialog that hands back a draft. Nothing is
 * stored by the dialog itself: the list page turns the draft into a repository write. The member
 * page works on its own copy of the member ids until save writes the list back. Dialog callbacks
 * run later, so they hold guarded pointers, and group writes check the rights again.
 */
#include "features/masterdata/player_groups_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/account/future_util.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "shared/widgets/kit.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/player_edit_screen.h"
#include "shared/masterdata/player_pick_list.h"
#include "features/masterdata/players_list_rules.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "features/masterdata/team_achievement_badges.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx::masterdata {

// What a dialog's surface adds around its content and keeps free of the window's edges.
constexpr int kGroupsDialogChrome = 96;

namespace tx = texts::masterdata;

namespace {
constexpr int kLogoSize = 56;
// Diameter of the coloured circle alone; ColorSwatch adds 6 px around it, 3 on each side, for the
// ring drawn when it is chosen.
constexpr int kSwatchSize = 36;
constexpr int kGroupAvatar = 40;

// Missing, empty and undecodable data end alike in a null QImage, so callers need just one
// isNull() test to choose between logo and placeholder.
QImage decodeLogo(const std::optional<QString>& data) {
  if (!data || data->isEmpty()) return {};
  if (auto bytes = decodePlayerPhoto(data)) return QImage::fromData(*bytes);
  return {};
}

// A circle with the group's logo, else its colour with a groups icon.
class GroupAvatar : public QWidget {
 public:
  // The logo is decoded and both colours are settled here, once, so paintEvent does no decoding.
  // The avatar does not follow later changes to the group; the list page makes a new one at its
  // next rebuild.
  GroupAvatar(const db::PlayerGroup& g, int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    logo_ = decodeLogo(g.logoData);
    color_ = groupColor(g.color, currentAppTheme());
    icon_ = QColor::fromRgba(QRgb(db::groupIconColor(int64_t(color_.rgba()))));
  }
  bool showsLogo() const { return !logo_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    if (!logo_.isNull()) {
      QPainterPath clip;
      clip.addEllipse(r);
      p.setClipPath(clip);
      // Expanding makes the image cover the whole circle, and the clip cuts off what sticks out. A
      // 200x100 logo in a 40 px avatar scales to 80x40 and is drawn from x = 20 - 40 = -20, so 20
      // px are lost on the left and on the right and the middle stays.
      const QSizeF s = QSizeF(logo_.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
      p.drawImage(QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height()),
                  logo_);
      return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(r);
    p.setFont(materialIconFont(int(r.width() * 0.55)));
    p.setPen(icon_);
    p.drawText(r, Qt::AlignCenter, materialIconText(kit::icons::groups));
  }

 private:
  QImage logo_;
  QColor color_;
  QColor icon_;
};

// Acts on release, not on press, and just for the left button inside the row, so a user can still
// cancel by dragging off before letting go. The callback is the last thing run, and no member is
// touched after it.
class GroupTapRow : public QWidget {
 public:
  explicit GroupTapRow(std::function<void()> onTap, QWidget* parent = nullptr)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Blank text fails toLongLong and so gives nullopt, which is how an empty size field comes to mean
// "no limit" in the draft. " 12 " gives 12, while "12a" gives nullopt because the whole text must
// be a number.
std::optional<int64_t> parseInt(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<int64_t>(v) : std::nullopt;
}

}  // namespace

QString groupTypeLabel(const AppLocalizations& l10n, std::optional<int64_t> type) {
  return l10n(db::groupTypeInfo(type).label);
}

// Builds the second line of a row from the parts that apply, joined by a middle dot. The member
// count is there in every case; type, target range and leader are left out when unset. A missing
// type counts as 0, and 0 adds no part. A leader id that is not found in players adds nothing
// either, so the line still works while the players are loading.
QString groupSubtitle(const PlayerGroupWithMembers& g, const std::vector<db::Player>& players,
                      const AppLocalizations& l10n) {
  QStringList parts;
  if (g.group.groupType.value_or(0) != 0) parts << groupTypeLabel(l10n, g.group.groupType);
  parts << groupMemberCountText(l10n, int(g.memberIds.size()));
  if (const auto range = rangeLabel(g.group.minSize, g.group.maxSize)) parts << l10n(tx::targetPrefix) + *range;
  if (g.group.leaderPlayerId)
    for (const auto& p : players)
      if (p.id == *g.group.leaderPlayerId) {
        parts << l10n(tx::leaderPrefix) + db::PlayerDisplayName::listName(p);
        break;
      }
  return parts.join(QStringLiteral(" · "));
}

// The member page uses this one name both as the sort key, in lower case, and as the text of the
// row, so the order matches what the user reads.
QString memberName(const db::Player& p) { return playerTitle(p); }

// Needs the role and the write permission together. It is asked at each rebuild and again just
// before a group is written, because either may change while a page or dialog is open.
bool isGroupEditor(providers::ProviderContainer& c) { return isManagerRole(effectiveRole(c)) && canWriteMasterdata(c); }

// ---- PlayerGroupsScreen ----

PlayerGroupsScreen::PlayerGroupsScreen(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("PlayerGroupsScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto& c = ctx_.c();
  // The callback rebuilds the whole list, and rebuild() uses page_, fab_ and newShortcut_. That is
  // why the first explicit rebuild() stands at the very end of the constructor, after these exist.
  watch_ = new ProviderWatch(this, [this] { rebuild(); });
  groups_ = watch_->hold(masterDataProviders(c).playerGroupsStreamProvider());
  players_ = watch_->hold(masterDataProviders(c).currentOrgPlayersProvider());
  // Permissions are listened to as well as the data, so that the button, the row menus and the
  // shortcut follow a change of rights.
  watch_->listen(&c.permissionsProvider());
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 900, .theme = &theme},
                            [this] { masterdataPlatform().popPage(this); });
  page_->showBackButton();
  page_->setTitle(l(tx::playerGroups));
  auto* controller = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(controller, page_->scrollArea(), this);
  fab_ = new ScrollAwareFab(
      controller, [this] { editGroup(std::nullopt); }, kit::icons::groupAdd, tx::createGroup, theme, this);
  fab_->setObjectName(QStringLiteral("CreateGroupFab"));
  // Starts without an action; rebuild() sets or clears it according to the user's rights.
  newShortcut_ = new nav::NewShortcutRegistrar(this, {});
  rebuild();
}

// Gives nullptr for an index outside the rows, which includes index 0 while the list is loading,
// failed or empty. The pointer is good until the next rebuild(), which deletes the row.
QWidget* PlayerGroupsScreen::groupRow(int i) const {
  return i >= 0 && i < int(rows_.size()) ? rows_[size_t(i)] : nullptr;
}
int PlayerGroupsScreen::groupRowCount() const { return int(rows_.size()); }

void PlayerGroupsScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeFab();
}

// adjustSize() has to come first because the position is worked out from the button's own width
// and height. raise() keeps the button above the page, which fills the same parent.
void PlayerGroupsScreen::placeFab() {
  fab_->adjustSize();
  fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
  fab_->raise();
}

// Throws away the old list widget with its rows and menus and builds a new one. It ends in one of
// three states: no data yet or an error, no groups, or the rows. Each path sets the button's
// visibility and emits rebuilt(), so listeners hear of the early exits too.
void PlayerGroupsScreen::rebuild() {
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const bool editor = isGroupEditor(c);
  // Deleting list_ takes its child widgets with it, among them the rows and the empty state.
  // empty_ and rows_ point into it, so they are cleared along with it and must not be used across
  // a rebuild.
  delete list_;
  list_ = nullptr;
  empty_ = nullptr;
  rows_.clear();
  list_ = new QWidget(page_->columnWidget());
  auto* col = new QVBoxLayout(list_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  page_->column()->addWidget(list_);
  const auto& value = groups_->value();
  // Set before the early returns, so the shortcut follows the rights even when there are no rows
  // to show. An empty function takes the action away from users who may not edit.
  newShortcut_->setAction(editor ? std::function<void()>([this] { editGroup(std::nullopt); })
                                 : std::function<void()>());
  if (!value.hasData()) {
    fab_->hide();
    // Loading and failure both arrive here without data, but just the error puts a widget on the
    // page; while loading, the column stays blank.
    if (value.isError()) col->addWidget(new ErrorState(theme, l, list_));
    emit rebuilt();
    return;
  }
  const auto& groups = *value.data;
  if (groups.empty()) {
    fab_->hide();
    QWidget* action = nullptr;
    if (editor) {
      auto* b =
          kit::makeButton(kit::ButtonKind::save, l(tx::createGroup), {.look = kit::ButtonLook::form, .pointer = false});
      b->setObjectName(QStringLiteral("EmptyCreateGroup"));
      connect(b, &QPushButton::clicked, this, [this] { editGroup(std::nullopt); });
      action = b;
    }
    empty_ = new EmptyState(kit::icons::groups, l(tx::noGroupsYet), l(tx::noGroupsText), action, theme, list_);
    empty_->setObjectName(QStringLiteral("GroupsEmptyState"));
    col->addWidget(empty_);
    emit rebuilt();
    return;
  }
  // Players without data read as an empty list. The groups are then shown at once, with subtitles
  // that lack the leader's name, rather than waiting for the second source.
  const auto players = players_->value().valueOr({});
  for (const auto& g : groups) {
    auto* box = new QWidget(list_);
    auto* bcol = new QVBoxLayout(box);
    bcol->setContentsMargins(0, 0, 0, 0);
    bcol->setSpacing(0);
    // The lambdas below run long after this loop, so they capture a copy of the group and not a
    // reference into the provider's value.
    const db::PlayerGroup group = g.group;
    auto* row = new GroupTapRow([this, group] { manageMembers(group); }, box);
    row->setObjectName(QStringLiteral("GroupRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(Spacing::l, Spacing::s, Spacing::s, Spacing::s);
    h->setSpacing(Spacing::l);
    h->addWidget(new GroupAvatar(g.group, kGroupAvatar, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = styledLabel(g.group.name, theme.text.bodyLarge, theme, &ColorScheme::onSurface, row);
    name->setObjectName(QStringLiteral("GroupName"));
    texts->addWidget(name);
    auto* subRow = new QHBoxLayout;
    subRow->setSpacing(Spacing::xs);
    auto* sub = styledLabel(groupSubtitle(g, players, l), theme.text.bodyMedium, theme, onSurfaceVariantOf, row);
    sub->setObjectName(QStringLiteral("GroupSubtitle"));
    subRow->addWidget(sub);
    if (g.outOfRange()) {
      auto* warn = iconLabel(kit::icons::warning, 16, &ColorScheme::error, theme, row);
      warn->setObjectName(QStringLiteral("OutOfRange"));
      // The icon appears just for a count outside the range, so when it is not below the minimum
      // it must be above the maximum.
      warn->setToolTip(g.belowMin() ? l(tx::belowMin) : l(tx::aboveMax));
      subRow->addWidget(warn);
    }
    subRow->addStretch(1);
    texts->addLayout(subRow);
    h->addLayout(texts, 1);
    if (editor) {
      // The menu button takes the place of the chevron for editors. It is a child of the row but
      // handles its own clicks, so opening the menu does not also open the member page.
      auto* more = kit::makeIconButton(kit::icons::moreVert, QString(),
                                       {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
      more->setObjectName(QStringLiteral("GroupMenu"));
      more->setPopupMode(QToolButton::InstantPopup);
      auto* menu = new QMenu(more);
      menu->addAction(l(tx::manageMembers), this, [this, group] { manageMembers(group); });
      menu->addAction(l(tx::editGroup), this, [this, group] { editGroup(group); });
      QAction* del = menu->addAction(l(tx::deleteGroup), this, [this, group] { deleteGroup(group); });
      del->setObjectName(QStringLiteral("DeleteGroupAction"));
      more->setMenu(menu);
      h->addWidget(more);
    } else {
      h->addWidget(iconLabel(kit::icons::chevronRight, 22, onSurfaceVariantOf, theme, row));
    }
    bcol->addWidget(row);
    // The badges are placed in box, beside the tap row and not inside it, so a click on them does
    // not reach the row's callback.
    bcol->addWidget(new TeamAchievementBadges(c, g.group.id, QMargins(Spacing::l, 0, Spacing::l, 10), box));
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
    bcol->addWidget(line);
    col->addWidget(box);
    rows_.push_back(row);
  }
  col->addSpacing(Spacing::xxl * 3);  // the floating button covers no row
  fab_->setVisible(editor);
  placeFab();
  emit rebuilt();
}

// Opens the editor for an existing group, or for a new one when group is nullopt. Only the id and
// the organisation are kept for the write, so a new group goes to the organisation that was
// current when the dialog opened, even if another is current by the time it closes.
void PlayerGroupsScreen::editGroup(const std::optional<db::PlayerGroup>& group) {
  auto& c = ctx_.c();
  const auto org = currentOrgId(c);
  if (!org || !isGroupEditor(c)) return;
  QPointer<PlayerGroupsScreen> self(this);
  QPointer<QWidget> messenger(this);
  const std::optional<QString> id = group ? std::optional<QString>(group->id) : std::nullopt;
  const QString orgId = *org;
  showGroupEditor(this, c, group, [self, messenger, id, orgId](std::optional<GroupDraft> d) {
    // An absent draft means the dialog ended without a result; nothing is written then. The page
    // may also have been closed meanwhile, which self shows.
    if (!self || !d) return;
    guarded(messenger, [&] {
      // The rights were checked before the dialog opened, but they can be lost while it is open,
      // so they are read again right before the write.
      if (!isGroupEditor(self->ctx_.c())) return;
      auto& repo = masterDataProviders(self->ctx_.c()).playerGroupsRepositoryProvider();
      // The values are matched by position, so this order must follow the fields of GroupValues.
      // Neighbours such as the two sizes are alike enough that a swap could go unnoticed by the
      // compiler.
      GroupValues v{d->name, d->minSize, d->maxSize, d->color, d->logoData, d->leaderPlayerId, d->groupType};
      if (id) repo.updateGroup(*id, v);
      else repo.createGroup(orgId, v);
    });
  });
}

void PlayerGroupsScreen::deleteGroup(const db::PlayerGroup& group) {
  if (!isGroupEditor(ctx_.c())) return;
  const auto& l = mdL10n();
  QPointer<PlayerGroupsScreen> self(this);
  QPointer<QWidget> messenger(this);
  // group refers to the copy held by the menu action's lambda, and that copy dies with its row at
  // the next rebuild. The answer to the question comes later, so the id is copied out now.
  const QString id = group.id;
  confirm(this, QStringLiteral("DeleteGroupDialog"), l(tx::deleteGroup), l(tx::deleteGroupText).arg(group.name),
          l(tx::deleteButton), true, [self, messenger, id](bool yes) {
            if (!yes || !self) return;
            guarded(messenger, [&] {
              if (isGroupEditor(self->ctx_.c()))
                masterDataProviders(self->ctx_.c()).playerGroupsRepositoryProvider().deleteGroup(id);
            });
          });
}

// Has no rights check of its own, since users without editing rights may open the page too; the
// member page limits what they can do there.
void PlayerGroupsScreen::manageMembers(const db::PlayerGroup& group) {
  masterdataPlatform().pushPage(this, new GroupMembersScreen(ctx_, group), {});
}

// ---- GroupEditorDialog ----

namespace {

class LogoPreview : public QWidget {
 public:
  explicit LogoPreview(QWidget* parent) : QWidget(parent) { setFixedSize(kLogoSize, kLogoSize); }
  // Passing nullopt brings the placeholder back, because it decodes to a null image.
  void setLogo(const std::optional<QString>& logo) {
    image_ = decodeLogo(logo);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the widget: for 56 px the path runs from
    // 0.5 to 55.5 and the pen covers 0 to 56.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!image_.isNull()) {
      QPainterPath clip;
      clip.addEllipse(r);
      p.setClipPath(clip);
      const QSizeF s = QSizeF(image_.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
      p.drawImage(QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height()),
                  image_);
      return;
    }
    p.setPen(QPen(theme.scheme.outlineVariant, 1));
    p.setBrush(theme.scheme.surface);
    p.drawEllipse(r);
    p.setFont(materialIconFont(26));
    p.setPen(onSurfaceVariantOf(theme));
    p.drawText(r, Qt::AlignCenter, materialIconText(kit::icons::groups));
  }

 private:
  QImage image_;
};

// A checkable button whose mark is set by the dialog from the chosen colour. The click toggles the
// check state first, then the dialog's handler sets it again, so clicking the chosen swatch a
// second time leaves it marked.
class ColorSwatch : public QPushButton {
 public:
  ColorSwatch(const QColor& c, QWidget* parent) : QPushButton(parent), color_(c) {
    setFixedSize(kSwatchSize + 6, kSwatchSize + 6);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(r);
    if (isChecked()) {
      p.setPen(QPen(theme.scheme.onSurface, 3));
      p.setBrush(Qt::NoBrush);
      // The ring fills the margin exactly. In the 42 px widget the circle spans 3 to 39, the
      // ring's path 1.5 to 40.5, and its 3 px pen reaches from the circle's edge out to the
      // widget's edge.
      p.drawEllipse(r.adjusted(-1.5, -1.5, 1.5, 1.5));
      p.setFont(materialIconFont(20));
      p.setPen(QColor::fromRgba(QRgb(db::groupIconColor(int64_t(color_.rgba())))));
      p.drawText(r, Qt::AlignCenter, materialIconText(kit::icons::check));
    }
  }

 private:
  QColor color_;
};

}  // namespace

GroupEditorDialog::GroupEditorDialog(AppDialog& dialog, providers::ProviderContainer& c,
                                     const std::optional<db::PlayerGroup>& group)
    : dialog_(dialog), c_(c) {
  setObjectName(QStringLiteral("GroupEditorDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // Colour, logo and leader have no field that holds them, so they live in members, while name,
  // sizes and type are read back from their widgets by draft().
  if (group) {
    color_ = group->color;
    logo_ = group->logoData;
    leaderId_ = group->leaderPlayerId;
  }
  setFixedWidth(440);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(group ? l(tx::editGroup) : l(tx::createGroup), this);
  title->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  outer->addWidget(title);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, Spacing::s, 0);
  col->setSpacing(Spacing::s);
  auto label = [&](const Text& t) {
    col->addWidget(styledLabel(l(t), theme.text.bodySmall, theme, onSurfaceVariantOf, body));
  };
  label(tx::groupName);
  name_ = new QLineEdit(group ? group->name : QString(), body);
  name_->setObjectName(QStringLiteral("GroupNameField"));
  kit::boundText(name_, "player_groups", "name");
  connect(name_, &QLineEdit::returnPressed, this, &GroupEditorDialog::submit);
  col->addWidget(name_);
  auto* sizes = new QGridLayout;
  sizes->addWidget(styledLabel(l(tx::minSize), theme.text.bodySmall, theme, onSurfaceVariantOf, body), 0, 0);
  sizes->addWidget(styledLabel(l(tx::maxSize), theme.text.bodySmall, theme, onSurfaceVariantOf, body), 0, 1);
  min_ = new QLineEdit(group && group->minSize ? QString::number(*group->minSize) : QString(), body);
  max_ = new QLineEdit(group && group->maxSize ? QString::number(*group->maxSize) : QString(), body);
  min_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  max_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  sizes->addWidget(min_, 1, 0);
  sizes->addWidget(max_, 1, 1);
  col->addLayout(sizes);
  label(tx::groupType);
  type_ = new QComboBox(body);
  type_->setObjectName(QStringLiteral("GroupTypeBox"));
  // The code is stored as qlonglong, the same type findData() is given below and draft() reads
  // back, so the comparison is between equal types.
  for (int64_t code : db::kGroupTypeEditorOrder) type_->addItem(groupTypeLabel(l, code), qlonglong(code));
  const int64_t current = db::groupTypeInfo(group ? group->groupType : std::nullopt).code;
  type_->setCurrentIndex(type_->findData(qlonglong(current)));
  col->addWidget(type_);
  label(tx::colour);
  auto* swatchBox = new QWidget(body);
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, swatchBox);
  // swatches_ gets the same order as kGroupColors, and refresh() relies on it by comparing index
  // with index. A stored colour that is not in the palette marks no swatch but stays in color_ and
  // is handed back unchanged.
  for (int64_t argb : db::kGroupColors) {
    auto* s = new ColorSwatch(QColor::fromRgba(QRgb(argb)), swatchBox);
    connect(s, &QPushButton::clicked, this, [this, argb] {
      color_ = argb;
      refresh();
    });
    flow->addWidget(s);
    swatches_.push_back(s);
  }
  col->addWidget(swatchBox);
  label(tx::logo);
  auto* logoRow = new QHBoxLayout;
  auto* preview = new LogoPreview(body);
  logoPreview_ = preview;
  logoRow->addWidget(preview);
  chooseImage_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::chooseImage),
                                 {.parent = body, .look = kit::ButtonLook::toolkit, .pointer = false});
  chooseImage_->setObjectName(QStringLiteral("ChooseImage"));
  connect(chooseImage_, &QPushButton::clicked, this, [this] {
    if (busy_) return;
    const auto bytes = masterdataPlatform().pickImage(this);
    // No bytes or empty bytes leave the present logo as it is.
    if (bytes && !bytes->isEmpty()) applyLogoBytes(*bytes);
  });
  logoRow->addWidget(chooseImage_);
  removeLogo_ = kit::makeButton(kit::ButtonKind::text, l(tx::remove),
                                {.parent = body, .look = kit::ButtonLook::toolkit, .pointer = false});
  removeLogo_->setObjectName(QStringLiteral("RemoveLogo"));
  removeLogo_->setToolTip(l(tx::remove));
  connect(removeLogo_, &QPushButton::clicked, this, [this] {
    logo_.reset();
    refresh();
  });
  logoRow->addWidget(removeLogo_);
  logoRow->addStretch(1);
  col->addLayout(logoRow);
  leader_ = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = body, .look = kit::ButtonLook::entry});
  leader_->setObjectName(QStringLiteral("LeaderButton"));
  connect(leader_, &QPushButton::clicked, this, &GroupEditorDialog::pickLeader);
  col->addWidget(leader_);
  // The scroll area gets the body after its layout has been filled; Qt asks for the layout to be
  // set before setWidget().
  scroll->setWidget(body);
  scroll->setMinimumHeight(240);
  scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  outer->addWidget(scroll, 1);
  addCancelButton(dialog_);
  dialog_.addButton(l(tx::save), AppDialog::Button::primary, [this] { submit(); })
      ->setObjectName(QStringLiteral("SaveButton"));
  dialog_.placeButtonRow(outer);
  // Needs the widgets created above, and gives the swatches, the preview and the leader button
  // their first state.
  refresh();
}

// Gives the index in palette order, or -1 when no colour is set or the stored one is not in the
// palette.
int GroupEditorDialog::markedSwatch() const {
  for (int i = 0; i < int(swatches_.size()); ++i)
    if (swatches_[size_t(i)]->isChecked()) return i;
  return -1;
}

// Brings the widgets in line with color_, logo_, leaderId_ and busy_, so handlers change a member
// and then call this. The text fields are not touched, which keeps what the user has typed.
// setChecked() does not emit clicked, so the swatch handlers are not entered again.
void GroupEditorDialog::refresh() {
  const auto& l = mdL10n();
  for (size_t i = 0; i < swatches_.size(); ++i) swatches_[i]->setChecked(color_ && *color_ == db::kGroupColors[i]);
  // The cast holds because the constructor stores a LogoPreview in this pointer, and that type is
  // known in this source file alone.
  static_cast<LogoPreview*>(logoPreview_)->setLogo(logo_);
  chooseImage_->setEnabled(!busy_);
  removeLogo_->setVisible(logo_ && !logo_->isEmpty());
  removeLogo_->setEnabled(!busy_);
  std::optional<QString> leaderName;
  if (leaderId_)
    for (const auto& p : masterDataProviders(c_).playersStreamProvider()->value().valueOr({}))
      if (p.id == *leaderId_) leaderName = db::PlayerDisplayName::listName(p);
  leader_->setText(l(tx::groupLeader) + QStringLiteral("\n") + leaderName.value_or(l(tx::selectNone)));
  leader_->setEnabled(!busy_);
}

// Gives nullopt when the name is blank after trimming, the one condition checked here. "  Red "
// becomes "Red", and "   " gives no draft.
std::optional<GroupDraft> GroupEditorDialog::draft() const {
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) return std::nullopt;
  GroupDraft d;
  d.name = name;
  d.minSize = parseInt(min_->text());
  d.maxSize = parseInt(max_->text());
  d.color = color_;
  d.logoData = logo_;
  d.leaderPlayerId = leaderId_;
  d.groupType = type_->currentData().toLongLong();
  return d;
}

void GroupEditorDialog::submit() {
  const auto d = draft();
  // Without a valid draft the dialog simply stays open with its input. Return in the name field
  // and the save button both come through here.
  if (!d) return;
  // The variant must hold a GroupDraft, since that is the result type showGroupEditor() asks for.
  dialog_.finish(QVariant::fromValue(*d));
}

void GroupEditorDialog::setLeader(const std::optional<QString>& id) {
  leaderId_ = id;
  refresh();
}

void GroupEditorDialog::pickLeader() {
  if (busy_) return;
  const auto& l = mdL10n();
  auto players = currentOrgPlayers(c_);
  sortByLowerListName(players);
  QPointer<GroupEditorDialog> self(this);
  // The first lambda takes locals by reference and so depends on running before this method
  // returns. The second runs when the user has chosen, by which time the editor may be gone; it
  // therefore holds just the guarded pointer.
  showAppDialogAsync<QString>(
      this,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("LeaderPicker"));
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(l(tx::groupLeader), box);
        title->setFont(currentAppTheme().text.headlineSmall.toFont(currentAppTheme().fontFamily));
        col->addWidget(title);
        auto* scroll = new QScrollArea(box);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* icol = new QVBoxLayout(inner);
        AppDialog* dp = &d;
        auto add = [&](const QString& text, const QString& value) {
          auto* b = kit::makeButton(kit::ButtonKind::text, text, {.parent = inner, .look = kit::ButtonLook::entry});
          b->setObjectName(QStringLiteral("Leader_") + value);
          // dp is also the context object, so the connection ends with the dialog. It is copied as
          // a pointer because the builder's parameter d is out of scope when the click comes.
          QObject::connect(b, &QPushButton::clicked, dp, [dp, value] { dp->finish(value); });
          icol->addWidget(b);
        };
        // A marker is needed to tell "no leader" from closing the picker. The marker clears the
        // leader, while an absent result leaves it as it was. This holds as long as no player has
        // the marker as its id.
        add(l(tx::selectNone), QStringLiteral("__none__"));
        for (const auto& p : players) add(db::PlayerDisplayName::listName(p), p.id);
        icol->addStretch(1);
        scroll->setWidget(inner);
        scroll->setMinimumSize(320, 360);
        col->addWidget(scroll);
        return box;
      },
      [self](std::optional<QString> v) {
        if (!self || !v) return;
        self->setLeader(*v == QLatin1String("__none__") ? std::nullopt : std::optional<QString>(*v));
      });
}

// Encodes the image on a worker thread so the dialog keeps responding. busy_ disables the image
// and leader buttons meanwhile, which also keeps a second encoding from starting. The worker gets
// its own QByteArray and touches no widget; the result is applied in the callback.
void GroupEditorDialog::applyLogoBytes(const QByteArray& bytes) {
  busy_ = true;
  refresh();
  QPointer<GroupEditorDialog> self(this);
  QPointer<QWidget> messenger(dialog_.parentWidget());
  account::whenFinished<std::optional<QString>>(QtConcurrent::run([bytes] { return encodePlayerPhotoBytes(bytes); }),
                                                this, [self, messenger](QFuture<std::optional<QString>> f) {
                                                  if (!self) return;
                                                  // Dropped before result() is read, because result()
                                                  // rethrows an exception from the worker and the flag
                                                  // must not stay set in that case.
                                                  self->busy_ = false;
                                                  guarded(messenger, [&] {
                                                    // An empty result means the bytes gave no usable
                                                    // image, and the earlier logo is kept.
                                                    if (auto encoded = f.result()) self->logo_ = *encoded;
                                                  });
                                                  self->refresh();
                                                });
}

// The editor keeps references to the dialog and to the container, so both have to outlive it. done
// receives nullopt when the dialog ends without a draft.
void showGroupEditor(QWidget* from, providers::ProviderContainer& c, const std::optional<db::PlayerGroup>& group,
                     std::function<void(std::optional<GroupDraft>)> done) {
  showAppDialogAsync<GroupDraft>(
      from,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("GroupEditorDialogWindow"));
        auto* content = new GroupEditorDialog(d, c, group);
        // The form scrolls on low windows; the dialog's padding stays.
        content->setMaximumHeight(windowSizeOf(from).height() - kGroupsDialogChrome);
        return content;
      },
      std::move(done));
}

// ---- GroupMembersScreen ----

GroupMembersScreen::GroupMembersScreen(MasterdataContext ctx, db::PlayerGroup group, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), group_(std::move(group)) {
  // Two sources feed the page, the players to choose from and the stored member ids, and both lead
  // to refresh(). The group itself is a copy taken on opening, so the title keeps that name.
  setObjectName(QStringLiteral("GroupMembersScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto& c = ctx_.c();
  watch_ = new ProviderWatch(this, [this] { refresh(); });
  players_ = watch_->hold(masterDataProviders(c).currentOrgPlayersProvider());
  watch_->listen(&c.permissionsProvider());
  members_ = masterDataProviders(c).playerGroupsRepositoryProvider().watchMembers(group_.id);
  connect(members_.get(), &db::WatchBase::updated, this, [this] { refresh(); });

  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 900, .theme = &theme},
                            [this] { masterdataPlatform().popPage(this); });
  page_->showBackButton();
  page_->setTitle(group_.name);
  save_ = kit::makeButton(kit::ButtonKind::save, l(tx::save),
                          {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  save_->setObjectName(QStringLiteral("SaveButton"));
  connect(save_, &QPushButton::clicked, this, &GroupMembersScreen::save);
  page_->addAction(save_);
  auto* col = page_->column();
  search_ = new SearchField(
      l(tx::searchByName),
      [this](const QString& t) {
        query_ = t;
        refresh();
      },
      theme, l, this);
  col->addWidget(search_);
  auto* buttons = new QHBoxLayout;
  newPlayer_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::newPlayer),
                               {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  newPlayer_->setObjectName(QStringLiteral("NewPlayerButton"));
  connect(newPlayer_, &QPushButton::clicked, this, &GroupMembersScreen::createNewPlayer);
  quickAdd_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::quickAddTitle),
                              {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  quickAdd_->setObjectName(QStringLiteral("QuickAddButton"));
  connect(quickAdd_, &QPushButton::clicked, this, &GroupMembersScreen::quickAddPlayers);
  buttons->addWidget(newPlayer_);
  buttons->addWidget(quickAdd_);
  buttons->addStretch(1);
  col->addLayout(buttons);
  count_ = styledLabel(QString(), theme.text.labelLarge, theme, onSurfaceVariantOf, this);
  count_->setObjectName(QStringLiteral("MemberCount"));
  col->addWidget(count_);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("MembersList"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setUniformItemSizes(true);
  // Qt's own selection is switched off because the ticks come from selection_, which the delegate
  // asks by player id. A tick therefore survives a search that hides its row.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setMinimumHeight(420);
  model_ = new PlayerPickModel(list_);
  list_->setModel(model_);
  auto* delegate = new PlayerPickDelegate(model_, theme, list_);
  delegate->setCheckable([this](const QString& id) { return selection_ && selection_->contains(id); });
  list_->setItemDelegate(delegate);
  // The row number is looked up in shown_, which refresh() fills in the same order as the model.
  // The range check covers an index that no longer fits.
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) {
    if (i.row() >= 0 && i.row() < int(shown_.size())) toggle(shown_[size_t(i.row())].id);
  });
  col->addWidget(list_, 1);
  emptyText_ = new QLabel(l(tx::noMatches), this);
  emptyText_->setObjectName(QStringLiteral("NoMatches"));
  emptyText_->setAlignment(Qt::AlignCenter);
  col->addWidget(emptyText_);
  refresh();
}

// Recomputes the controls, the count and the filtered list from the page's state. selection_ is
// taken from the store while it is still unset; later updates of the stored members leave it
// alone, as they would otherwise wipe out ticks not yet saved.
void GroupMembersScreen::refresh() {
  const auto& l = mdL10n();
  auto& c = ctx_.c();
  // The working copy is taken from the stored members once.
  if (!selection_ && members_->hasValue()) {
    const auto stored = members_->value();
    selection_ = QStringList(stored.begin(), stored.end());
    std::sort(selection_->begin(), selection_->end());
  }
  const bool editor = isGroupEditor(c);
  newPlayer_->setVisible(editor);
  quickAdd_->setVisible(editor);
  save_->setEnabled(!busy_ && canWriteMasterdata(c));
  // The list needs a loaded selection and the write permission but not the editor role, which
  // governs the two buttons for adding players.
  list_->setEnabled(selection_.has_value() && canWriteMasterdata(c));
  // Counts the ticked ids and not the visible rows, so the number does not change while searching.
  count_->setText(groupMemberCountText(l, selection_ ? int(selection_->size()) : 0));
  // The lower-case name is made once per player instead of at every comparison. The stable sort
  // leaves players with equal names in the provider's order, so rows do not swap places between
  // refreshes.
  std::vector<std::pair<QString, db::Player>> keyed;
  for (const auto& p : players_->value().valueOr({}))
    if (db::PlayerDisplayName::matchesQuery(p, query_)) keyed.emplace_back(memberName(p).toLower(), p);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  shown_.clear();
  std::vector<PickRow> rows;
  for (auto& k : keyed) {
    // The row copies the player and reads its name first; the next line moves the player into
    // shown_, so the two must not change places.
    rows.push_back(PickRow{k.second, false, std::nullopt, memberName(k.second), false});
    shown_.push_back(std::move(k.second));
  }
  model_->setRows(std::move(rows));
  list_->setVisible(!shown_.empty());
  emptyText_->setVisible(shown_.empty());
  emit refreshed();
}

// Does nothing until the stored members have arrived. playerId may refer to an entry of shown_,
// which refresh() clears, so it must not be used after that call.
void GroupMembersScreen::toggle(const QString& playerId) {
  if (!selection_) return;
  QStringList next = *selection_;
  if (next.contains(playerId)) next.removeAll(playerId);
  else next << playerId;
  selection_ = next;
  refresh();
}

// Ticks ids that are not ticked yet and leaves the others alone: with A and B ticked, adding B and
// C gives A, B, C. The search is cleared so that a filter does not hide the new players. This
// changes the working copy; the membership is written by save().
void GroupMembersScreen::selectNew(const QStringList& ids) {
  QStringList next = selection_.value_or(QStringList());
  for (const auto& id : ids)
    if (!next.contains(id)) next << id;
  selection_ = next;
  query_.clear();
  search_->setText(QString());
  refresh();
}

void GroupMembersScreen::quickAddPlayers() {
  if (!isGroupEditor(ctx_.c())) return;
  QPointer<GroupMembersScreen> self(this);
  showQuickAddPlayersDialog(this, ctx_.c(), [self](std::optional<QStringList> ids) {
    // An absent or empty list is ignored, so leaving the dialog without new players does not reset
    // the search.
    if (self && ids && !ids->isEmpty()) self->selectNew(*ids);
  });
}

void GroupMembersScreen::createNewPlayer() {
  if (!isGroupEditor(ctx_.c())) return;
  QPointer<GroupMembersScreen> self(this);
  pushPlayerEditor(this, ctx_, std::nullopt, [self](std::optional<QString> id) {
    if (self && id) self->selectNew({*id});
  });
}

// With no organisation or no loaded selection there is nothing to write, and the page just closes.
// Missing write permission or a write in progress leaves it open instead.
void GroupMembersScreen::save() {
  auto& c = ctx_.c();
  const auto org = currentOrgId(c);
  if (!org || !selection_) {
    masterdataPlatform().popPage(this);
    return;
  }
  if (!canWriteMasterdata(c) || busy_) return;
  // Set before the write because refresh() also decides whether the save button is enabled; a
  // refresh during the write would otherwise switch it on again. After success it stays set, since
  // the page is being left.
  busy_ = true;
  save_->setEnabled(false);
  try {
    // Passes the full working list rather than the changes, including ticked players that the
    // current search hides.
    masterDataProviders(c).playerGroupsRepositoryProvider().setMembers(group_.id, *org, *selection_);
  } catch (const std::exception& e) {
    // The write rolled back; "Speichern" may be pressed again.
    busy_ = false;
    save_->setEnabled(true);
    reportFailure(this, e);
    return;
  }
  masterdataPlatform().popPage(this);
}

}  // namespace kx::masterdata

#include "moc_player_groups_screen.cpp"
