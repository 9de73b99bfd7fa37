/*
 * Shows the tournaments as a searchable, filterable list with a trash section at its end, and
 * starts creating, opening and status changes from there. Changes in the watched providers are
 * gathered into one deferred rebuild(), which picks the page of the stack, then renews chips,
 * rows, trash widget and floating buttons. The filter handlers change filters_, rebuild at once
 * and then store the choice. Tiles are painted by a delegate and hold no child widgets, so a tap
 * is resolved from its position and must use the same measures as the painting. Status changes end
 * in changeStatus(), which checks the right once more before it writes.
 */
#include "features/tournaments/tournaments_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/status_visuals.h"
#include "core/util/errors.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/shortcut_scope.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "features/tournaments/tournament_create_screen.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/tournament_providers.h"

namespace kx {

namespace tt = texts::tsetupTab;
namespace lt = texts::tsetupLabels;
namespace ct = texts::tsetupCreate;
using namespace tsetup;

namespace {

// The least height of a tile; sizeHint() goes above it when the fonts need more.
constexpr int kTileHeight = 72;
constexpr int kHeaderHeight = 40;
// Below this tab width the floating create buttons stay hidden.
constexpr int kFabMinWidth = 520;
constexpr int kEntranceMs = 300;
// Added under the trash section's own height, which leaves room at the list's end beneath the
// floating buttons.
constexpr int kListBottomSpace = 88;

// One factory for the whole process, shared by every tab. As a function-local static it is built
// on first use, so setting it does not depend on the order of static initialisation. It is empty
// until setEditScreenFactory() fills it.
std::function<QWidget*(providers::ProviderContainer&, const db::Tournament&)>& editFactory() {
  static std::function<QWidget*(providers::ProviderContainer&, const db::Tournament&)> f;
  return f;
}

// Gives the same wording to the filter chips and to the section headers of the list.
QString groupLabel(const AppLocalizations& l, StatusGroup g) {
  switch (g) {
    case StatusGroup::running: return l(tt::chipRunning);
    case StatusGroup::upcoming: return l(tt::chipUpcoming);
    case StatusGroup::finished: return l(tt::chipFinished);
    case StatusGroup::activeOrUpcoming: return l(tt::chipActiveUpcoming);
    case StatusGroup::all: return l(tt::chipAll);
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new group lacks its text.
  return {};
}

// Only types 1 and 2 have a short text; any other type falls back to its full label.
QString shortType(const AppLocalizations& l, int64_t type) {
  if (type == 1) return l(tt::shortChampionship);
  if (type == 2) return l(tt::shortMini);
  return tournamentTypeLabel(l, type);
}

// What a tile paints, beside its tournament.
struct TileState {
  // Looked up while painting and not kept in the row, so a repaint takes the count the provider
  // holds at that moment.
  int64_t players = 0;
  bool startButton = false;
};

// Paints headers and tiles, and reserves the height for the trash row, whose content is a real
// widget. What can change apart from the rows comes through the two callbacks. The parent has to
// be the list view, because sizeHint() asks it for the trash widget.
class TabDelegate : public QStyledItemDelegate {
 public:
  TabDelegate(TournamentsTabModel* model, std::function<TileState(const db::Tournament&)> state,
              std::function<double(int)> entrance, const AppThemeData& theme, QObject* parent)
      : QStyledItemDelegate(parent),
        model_(model),
        state_(std::move(state)),
        entrance_(std::move(entrance)),
        theme_(theme) {
    if (auto* view = qobject_cast<QWidget*>(parent)) followTheme(view, theme_);
  }

  // Tile example: a title height of 22 and a lower line of 16 need 12 + 22 + 2 + 16 + 8 = 60, so
  // 72 holds. With 30 and 24 the sum is 76 and the tile grows to that.
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const auto& row = model_->rows()[size_t(index.row())];
    if (row.kind == TabRow::Kind::header) return {opt.rect.width(), kHeaderHeight};
    if (row.kind == TabRow::Kind::trash) {
      // The trash row is as high as the widget laid over it, so unfolding the trash changes the
      // answer. Until the widget is set, 80 stands in for its height.
      if (auto* v = qobject_cast<QAbstractItemView*>(parent()))
        if (QWidget* w = v->indexWidget(index)) return {opt.rect.width(), w->sizeHint().height() + kListBottomSpace};
      return {opt.rect.width(), 80 + kListBottomSpace};
    }
    // A tile grows with the text size: its name and the line under it whole.
    return {opt.rect.width(), std::max(kTileHeight, 12 + titleHeight() + 2 + QFontMetrics(subFont()).height() + 8)};
  }

  // Shared by sizeHint() and paint(), so that the measured height fits the text that is drawn.
  QFont titleFont() const { return theme_.text.bodyLarge.withWeight(500).toFont(theme_.fontFamily); }
  QFont subFont() const { return theme_.text.bodySmall.toFont(theme_.fontFamily); }
  int titleHeight() const { return std::max(22, QFontMetrics(titleFont()).height()); }

  // Each early return has its own restore() to match the save() here; a missing one would leak
  // font, pen and opacity into the next row.
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const auto& row = model_->rows()[size_t(index.row())];
    const auto& l = l10n();
    const auto& s = theme_.scheme;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QRect r = opt.rect;
    if (row.kind == TabRow::Kind::header) {
      p->setFont(theme_.text.titleSmall.withWeight(700).toFont(theme_.fontFamily));
      p->setPen(s.primary);
      p->drawText(r.adjusted(Spacing::l, 0, -Spacing::l, 0), Qt::AlignLeft | Qt::AlignBottom,
                  groupLabel(l, row.group) + QStringLiteral(" (") + QString::number(row.count) + QLatin1Char(')'));
      p->restore();
      return;
    }
    // The widget set by rebuild() covers this row, so nothing is painted beneath it.
    if (row.kind == TabRow::Kind::trash) {
      p->restore();
      return;
    }
    // Progress runs with the entrance animation: at 0.5 the tile is half opaque and sits int(0.5 *
    // 12) = 6 pixels below its place, at 1.0 it rests there.
    const double t = entrance_(row.tileIndex);
    p->setOpacity(t);
    r.translate(0, int((1.0 - t) * 12));
    const db::Tournament& tour = row.tournament;
    const TileState st = state_(tour);
    if (opt.state & QStyle::State_MouseOver) p->fillRect(r, withOpacity(s.onSurface, 0.04));
    const StatusVisual vis = tournamentStatusVisual(theme_, int(tour.status));
    // The status circle is also the button for the status menu. tileTapped() builds the same 36 by
    // 36 rectangle, so both places must change together.
    const QRectF av(r.left() + Spacing::l, r.center().y() - 18, 36, 36);
    p->setPen(Qt::NoPen);
    p->setBrush(withOpacity(vis.color, 0.14));
    p->drawEllipse(av);
    p->setPen(vis.color);
    p->setFont(materialIconFont(20));
    p->drawText(av, Qt::AlignCenter, materialIconText(vis.icon.codePoint));
    // From here on, right is the edge the texts may reach; the start button moves it inwards.
    int right = r.right() - Spacing::s;
    if (st.startButton) {
      // The glyph box is 40 wide and 4 more keep the text off it. The tap zone in tileTapped()
      // counts with the same 44.
      const QRect b(right - 40, r.center().y() - 20, 40, 40);
      p->setPen(s.primary);
      p->setFont(materialIconFont(26));
      p->drawText(b, Qt::AlignCenter, materialIconText(kit::icons::playCircleOutline));
      right -= 44;
    }
    int x = int(av.right()) + Spacing::l;
    const int titleY = r.top() + 12;
    // An unset isTest counts as a real tournament; only an explicit true leaves the badge out.
    if (tour.isTest != std::optional<bool>(true)) {
      QFont bf = theme_.text.labelSmall.toFont(theme_.fontFamily);
      // The badge box has a fixed height of 16, so its font is set in pixels and does not grow
      // with the text size.
      bf.setPixelSize(10);
      bf.setBold(true);
      const QString badge = l(tt::realBadge);
      // Text width plus 5 pixels of padding on either side.
      const int bw = QFontMetrics(bf).horizontalAdvance(badge) + 10;
      const QRectF br(x, titleY + 3, bw, 16);
      p->setPen(Qt::NoPen);
      p->setBrush(s.error);
      p->drawRoundedRect(br, 4, 4);
      p->setPen(s.onError);
      p->setFont(bf);
      p->drawText(br, Qt::AlignCenter, badge);
      // Only the title moves right for the badge; the lower line starts at subX, beside the
      // circle.
      x += bw + Spacing::s;
    }
    const QFont tf = titleFont();
    p->setFont(tf);
    p->setPen(s.onSurface);
    // The name gets what is left between badge and start button and is elided there, so a long
    // name cannot run under the button.
    const QRect titleRect(x, titleY, right - x - Spacing::s, titleHeight());
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(tf).elidedText(tour.name, Qt::ElideRight, titleRect.width()));
    QString dates = formatDate(u"yMMMd", l.language(), tour.startDate);
    if (tour.endDate) dates += QStringLiteral(" – ") + formatDate(u"yMMMd", l.language(), *tour.endDate);
    const QString sub = shortType(l, tour.type) + QStringLiteral(" · ") + dates + QStringLiteral(" · ") +
                        QString::number(st.players) + l.plural(st.players, tt::playerOne, tt::playerOther);
    p->setFont(subFont());
    p->setPen(onSurfaceVariantOf(theme_));
    const int subX = int(av.right()) + Spacing::l;
    // Takes the rest of the tile under the title, so a long line can wrap when the tile has the
    // height for it.
    const QRect subRect(subX, titleRect.bottom() + 2, right - subX - Spacing::s, r.bottom() - titleRect.bottom() - 6);
    p->drawText(subRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sub);
    // Drawn last, so the keyboard mark lies over the tile's own painting.
    if (kit::isKeyItemRow(opt, index)) kit::paintKeyItemRow(*p, r, theme_);
    p->restore();
  }

 private:
  // Not owned. The tab is the model's parent, and the list that owns this delegate lives inside
  // the tab.
  TournamentsTabModel* model_;
  std::function<TileState(const db::Tournament&)> state_;
  std::function<double(int)> entrance_;
  AppThemeData theme_;
};

// Reports a left tap together with its position, because circle, name and start button of a tile
// are only painted and cannot receive clicks themselves.
class TabListView : public QListView {
 public:
  std::function<void(const QModelIndex&, const QPoint&)> onTap;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base class handles the release first, so its own state is settled before onTap opens a
    // page or a menu.
    QListView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // The position is in viewport coordinates, the same ones visualRect() uses in tileTapped().
    // Below the last row the index is invalid and nothing happens.
    const QModelIndex idx = indexAt(e->pos());
    if (idx.isValid() && onTap) onTap(idx, e->pos());
  }
};

}  // namespace

// ---- model ----

void TournamentsTabModel::setRows(std::vector<TabRow> rows) {
  // A full reset makes the view drop its index widgets, so the trash widget has to be set again
  // after each call. The reset also sets off the row entrance.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Only tiles answer: the name for display and accessibility, the id under UserRole. Headers and
// the trash row return an empty value.
QVariant TournamentsTabModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& r = rows_[size_t(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return r.kind == TabRow::Kind::tile ? QVariant(r.tournament.name) : QVariant();
  if (role == Qt::UserRole) return r.kind == TabRow::Kind::tile ? QVariant(r.tournament.id) : QVariant();
  return {};
}

// Headers and the trash row get neither the enabled nor the selectable flag, so the view does not
// treat them as items to pick.
Qt::ItemFlags TournamentsTabModel::flags(const QModelIndex& index) const {
  if (index.isValid() && index.row() < int(rows_.size()) && rows_[size_t(index.row())].kind != TabRow::Kind::tile)
    return Qt::ItemNeverHasChildren;
  return QAbstractListModel::flags(index);
}

// Searches the shown rows only: a tournament hidden by a filter gives -1, just like an unknown id.
int TournamentsTabModel::rowOf(const QString& tournamentId) const {
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rows_[size_t(i)].kind == TabRow::Kind::tile && rows_[size_t(i)].tournament.id == tournamentId) return i;
  return -1;
}

// ---- the tab ----

void TournamentsTab::setEditScreenFactory(
    std::function<QWidget*(providers::ProviderContainer&, const db::Tournament&)> f) {
  // Takes effect from the next opened tournament on, since openTournament() asks for the factory
  // on each call.
  editFactory() = std::move(f);
}

// Builds the fixed frame once: four pages, search field, list and floating buttons. What depends
// on data, rights or filters is filled in by rebuild(), which therefore has to come last, when the
// members it touches exist.
TournamentsTab::TournamentsTab(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("TournamentsTab"));
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  // The remembered filters, read once.
  auto& lf = c_.listFiltersControllerProvider();
  filters_.status = statusGroupFromName(lf.tournamentsStatus());
  filters_.duration = durationFromName(lf.tournamentsDuration());
  filters_.onlyDirector = lf.tournamentsOnlyDirector();
  // At most one of the two role filters may be on. If both were stored, the director filter wins.
  filters_.onlyMine = lf.tournamentsOnlyMine() && !filters_.onlyDirector;

  // The tab keeps these handles as members, because rebuilds and tile painting read their current
  // values again and again.
  visible_ = tournamentProviders(c_).visibleTournamentsProvider();
  managed_ = tournamentProviders(c_).managedTournamentIdsProvider();
  counts_ = tournamentProviders(c_).tournamentPlayerCountsProvider();
  trashStream_ = tournamentProviders(c_).tournamentTrashProvider();
  // Seven sources can change what the list shows or what the user may do. Each one only asks for a
  // rebuild, so a burst of signals costs one.
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{
           visible_.get(), managed_.get(), counts_.get(), trashStream_.get(), &c_.permissionsProvider(),
           &c_.readOnlyModeProvider(), &c_.authServiceProvider()})
    connect(o, &providers::Observable::changed, this, [this] { scheduleRebuild(); });

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  root->addWidget(stack_);
  loading_ = new QWidget(stack_);
  auto* ll = new QVBoxLayout(loading_);
  ll->addWidget(kit::muted(QStringLiteral("…"), theme, false, loading_), 0, Qt::AlignCenter);
  stack_->addWidget(loading_);
  errorBox_ = new ErrorState(theme, l, stack_);
  stack_->addWidget(errorBox_);
  emptyBox_ = new QWidget(stack_);
  // Stays empty here; its title, message and buttons depend on the user's rights, so rebuild()
  // fills it.
  emptyHost_ = new QVBoxLayout(emptyBox_);
  stack_->addWidget(emptyBox_);

  main_ = new QWidget(stack_);
  auto* col = new QVBoxLayout(main_);
  col->setContentsMargins(0, Spacing::s, 0, 0);
  col->setSpacing(Spacing::xs);
  search_ = new SearchField(
      l(ct::searchHint),
      [this](const QString& q) {
        // The search text lives in filters_ only. Unlike the chips' choices, it is not handed to
        // the stored filters.
        filters_.search = q;
        rebuild();
      },
      theme, l, main_);
  search_->setObjectName(QStringLiteral("tournamentsSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  searchRow->addWidget(search_);
  col->addLayout(searchRow);
  chipStrip_ = new kit::ScrollStrip(main_);
  // The strip stays for the life of the tab; rebuildChips() clears and refills its row.
  chips_ = chipStrip_->line();
  chips_->setObjectName(QStringLiteral("tournamentFilterChips"));
  chips_->setMinimumHeight(44);
  chipStrip_->row()->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  chipStrip_->row()->setSpacing(Spacing::s);
  col->addWidget(chipStrip_);
  model_ = new TournamentsTabModel(this);
  // Kept under its own type as well, since list_ is used as a plain view and onTap exists only on
  // TabListView.
  auto* view = new TabListView;
  view->setParent(main_);
  list_ = view;
  list_->setObjectName(QStringLiteral("tournamentsList"));
  list_->setModel(model_);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  // An unfolded trash row can be taller than the viewport; scrolling by whole items would jump
  // past parts of it.
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Headers, tiles and the trash row differ in height. With uniform sizes the view would use one
  // row's height for the rest.
  list_->setUniformItemSizes(false);
  // Each setRows() resets the model and thereby calls play(); the delegate then reads the progress
  // by tile number.
  auto* rows = new RowEntrance(list_->viewport(), kEntranceMs, QEasingCurve(QEasingCurve::Linear), this);
  connect(model_, &QAbstractItemModel::modelReset, rows, &RowEntrance::play);
  auto entrance = [rows](int index) { return rows->progress(index); };
  // setItemDelegate() does not take ownership, so the list is passed as parent, which both deletes
  // the delegate and lets it find its view.
  list_->setItemDelegate(new TabDelegate(
      model_,
      [this](const db::Tournament& t) {
        TileState s;
        // While the counts have not arrived, or lack this tournament, the tile shows 0 players.
        const auto counts = counts_->value().valueOr({});
        auto it = counts.find(t.id);
        s.players = it == counts.end() ? 0 : it->second;
        s.startButton = showsStartButton(t.id);
        return s;
      },
      entrance, theme, list_));
  view->onTap = [this](const QModelIndex& idx, const QPoint& pos) { tileTapped(idx, pos); };
  // Enter or Space opens the current tile, as a tap on its name does.
  kit::makeKeyItemList(
      list_,
      [this](int row) {
        // The row number comes from outside the model, so it is checked against the present rows;
        // headers and the trash row do nothing.
        if (row < 0 || row >= int(model_->rows().size())) return;
        const TabRow r = model_->rows()[size_t(row)];  // a copy: the rows may be built anew
        if (r.kind == TabRow::Kind::tile) openTournament(r.tournament);
      },
      search_->edit());
  col->addWidget(list_, 1);
  auto* nm = new QWidget(main_);
  auto* nml = new QVBoxLayout(nm);
  // Must remain the first item of this layout: rebuild() fetches it with itemAt(0) and gives it
  // its height.
  nml->addSpacing(0);
  auto* nmt = kit::muted(l(ct::noMatch), theme, false, nm);
  nmt->setObjectName(QStringLiteral("tournamentsNoMatch"));
  nml->addWidget(nmt, 0, Qt::AlignHCenter | Qt::AlignTop);
  nml->addStretch(1);
  noMatch_ = nm;
  col->addWidget(noMatch_, 1);
  stack_->addWidget(main_);

  // The floating buttons are children of the tab, not of the list page. They lie above the stack,
  // take no part in a layout, and need hiding whenever another page shows.
  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, list_, this);
  fab_ = new ScrollAwareFab(
      fabController_, [this] { create(); }, kit::icons::add, ct::title, theme, this);
  fab_->setObjectName(QStringLiteral("newTournamentFab"));
  fab_->hide();
  miniButton_ = kit::makeButton(kit::ButtonKind::tonal, l(lt::typeMini),
                                {.icon = kit::icons::flash, .parent = this, .theme = &theme});
  miniButton_->setObjectName(QStringLiteral("newMiniTournament"));
  connect(miniButton_, &QPushButton::clicked, this, [this] { createMini(); });
  miniButton_->hide();
  // Starts without an action; rebuild() supplies one if the user may create tournaments.
  newShortcut_ = new nav::NewShortcutRegistrar(this, {});
  // Chips and rows are built from the texts and colours of the moment.
  followAppearance(this, [this] { scheduleRebuild(); });
  // Called directly and not scheduled, so the right page is chosen before the tab is first shown.
  rebuild();
}

TournamentsTab::~TournamentsTab() = default;

// Empty while the permissions have not loaded as well as when there is no user.
std::optional<int> TournamentsTab::role() const {
  const auto& p = c_.permissionsProvider().value().data;
  if (!p || !p->user()) return std::nullopt;
  return int(p->user()->role);
}

std::optional<db::User> TournamentsTab::user() const {
  const auto& p = c_.permissionsProvider().value().data;
  return p ? p->user() : std::nullopt;
}

bool TournamentsTab::readOnly() const { return c_.readOnlyModeProvider().value().valueOr(false); }

QSet<QString> TournamentsTab::managedIds() const { return managed_->value().valueOr({}); }

std::optional<QString> TournamentsTab::userId() const {
  const auto u = c_.authServiceProvider().currentUser();
  return u ? std::optional<QString>(u->id) : std::nullopt;
}

// Reads managed ids and role once, then filters the stream in its own order.
std::vector<db::Tournament> TournamentsTab::trashList() const {
  // The trash belongs to those who manage its tournaments.
  const auto managed = managedIds();
  const auto r = role();
  std::vector<db::Tournament> out;
  for (const auto& t : trashStream_->value().valueOr({}))
    if (canManage(r, managed, t.id)) out.push_back(t);
  return out;
}

// Both the painting and the tap handling ask this method, so a button that is not drawn cannot be
// hit.
bool TournamentsTab::showsStartButton(const QString& id) const {
  if (readOnly() || !canManage(role(), managedIds(), id)) return false;
  // The status is taken from the shown row; without such a row there is no button.
  const int row = model_->rowOf(id);
  if (row < 0) return false;
  const int64_t s = model_->rows()[size_t(row)].tournament.status;
  // Only these three statuses offer the start, which sets status 2.
  return s == 0 || s == 1 || s == 6;
}

bool TournamentsTab::statusMenuEnabled(const QString& id) const {
  return !readOnly() && canManage(role(), managedIds(), id);
}

// Folds several requests into one: three signals in the same turn of the event loop start a single
// timer, since scheduled_ stays set until rebuild() runs. Waiting for the next turn also keeps
// widgets from being replaced in the middle of a provider's signal.
void TournamentsTab::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  QPointer<TournamentsTab> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

// Settles the page in order: no data gives the loading or error page, nothing visible to this role
// gives the empty page, anything else the list. The early returns hide the floating buttons
// themselves, as the code at the end is not reached.
void TournamentsTab::rebuild() {
  // Cleared first, so a change that comes in during the rebuild can schedule another one.
  scheduled_ = false;
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  const auto r = role();
  const bool creator = mayCreate(user());
  // Done before the early returns, so the shortcut follows the user's rights on every page. The
  // cast relies on the constructor having stored a NewShortcutRegistrar.
  static_cast<nav::NewShortcutRegistrar*>(newShortcut_)
      ->setAction(creator ? std::function<void()>([this] { create(); }) : std::function<void()>());
  const auto& v = visible_->value();
  if (!v.hasData()) {
    stack_->setCurrentWidget(v.isError() ? errorBox_ : loading_);
    fab_->hide();
    miniButton_->hide();
    return;
  }
  // The role's view is applied before the test for emptiness, the filters only later. So the empty
  // page means there is nothing to see at all, while filters without a hit lead to the no-match
  // text.
  const auto visible = restrictToRole(*v.data, r, managedIds());
  if (visible.empty()) {
    // This branch can run many times; without clearing, each run would stack another empty state
    // below the last.
    kit::clearLayout(emptyHost_);
    // Remains null for users who may not create, which leaves the empty page without buttons.
    QWidget* action = nullptr;
    if (creator) {
      action = new QWidget;
      auto* buttons = new QHBoxLayout(action);
      buttons->setContentsMargins(0, 0, 0, 0);
      buttons->setSpacing(Spacing::s);
      auto* b = kit::makeButton(kit::ButtonKind::filled, l(ct::title),
                                {.icon = kit::icons::add, .parent = action, .theme = &theme});
      b->setObjectName(QStringLiteral("emptyCreate"));
      connect(b, &QPushButton::clicked, this, [this] { create(); });
      auto* mini = kit::makeButton(kit::ButtonKind::outlined, l(lt::typeMini),
                                   {.icon = kit::icons::flash, .parent = action, .theme = &theme});
      mini->setObjectName(QStringLiteral("emptyCreateMini"));
      connect(mini, &QPushButton::clicked, this, [this] { createMini(); });
      buttons->addWidget(b);
      buttons->addWidget(mini);
    }
    auto* e = new EmptyState(kit::icons::trophy, creator ? l(tt::emptyCreateTitle) : l(tt::emptyOtherTitle),
                             creator ? l(tt::emptyCreateMsg) : l(tt::emptyOtherMsg), action, theme, emptyBox_);
    e->setObjectName(QStringLiteral("tournamentsEmpty"));
    emptyHost_->addWidget(e);
    stack_->setCurrentWidget(emptyBox_);
    fab_->hide();
    miniButton_->hide();
    return;
  }
  stack_->setCurrentWidget(main_);
  rebuildChips();
  const auto trash = trashList();
  // The last argument asks for a trash row. The same trash list fills the widget further down, so
  // row and content agree.
  auto rows = buildTabRows(visible, filters_, managedIds(), userId(), l, !trash.empty());
  // The old section is given up before the reset, and the pointer cleared, so that a rebuild
  // without trash leaves no stale one behind.
  if (trash_) {
    trash_->deleteLater();
    trash_ = nullptr;
  }
  // Passed as a copy, because rows is still needed below.
  model_->setRows(rows);
  const bool any = !rows.empty();
  list_->setVisible(any);
  noMatch_->setVisible(!any);
  // Puts the no-match text about a third down: a window 1000 high gives a spacer of 300.
  if (auto* lay = noMatch_->layout()) {
    if (auto* sp = lay->itemAt(0); sp && sp->spacerItem())
      sp->spacerItem()->changeSize(0, int(window()->height() * 0.3), QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Changing a spacer that already sits in a layout is not noticed until the layout is
    // invalidated.
    lay->invalidate();
  }
  // Expects the trash row at the very end. The widget can be set only after setRows(), as the
  // reset would remove it, and the view owns it from then on.
  if (any && rows.back().kind == TabRow::Kind::trash) {
    trash_ = buildTrash(trash, readOnly());
    list_->setIndexWidget(model_->index(int(rows.size()) - 1), trash_);
  }
  fab_->setVisible(creator && width() >= kFabMinWidth);
  // isVisibleTo() tells whether the button would show along with the tab. isVisible() would be
  // false while the tab itself is still hidden, as during construction.
  miniButton_->setVisible(fab_->isVisibleTo(this));
  placeFab();
}

// Builds the three chip groups anew from filters_, so the marked chips match the filter in force.
// Their handlers change the filters, which leads back here through rebuild().
void TournamentsTab::rebuildChips() {
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  chipStrip_->clear();
  QHBoxLayout* row = chipStrip_->row();
  std::vector<ChoiceChips::Chip> status;
  for (StatusGroup g : {StatusGroup::all, StatusGroup::activeOrUpcoming, StatusGroup::running, StatusGroup::upcoming,
                        StatusGroup::finished})
    status.push_back({groupLabel(l, g), statusGroupName(g), {}, 0, {}});
  auto* sc = new ChoiceChips(
      status, std::optional<QVariant>(statusGroupName(filters_.status)), false,
      [this](std::optional<QVariant> v) {
        if (v) chooseStatusGroup(statusGroupFromName(v->toString()));
      },
      theme, ChoiceChips::Layout::singleLine, chips_);
  sc->setObjectName(QStringLiteral("statusChips"));
  row->addWidget(sc);
  auto sep = [&] {
    auto* line = new QFrame(chips_);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(24);
    row->addWidget(line);
  };
  sep();
  // The chip values are made with durationName(), so the handler below gets back only names
  // durationFromName() knows and may dereference the result.
  std::vector<ChoiceChips::Chip> dur{{l(tt::chipSingle), durationName(DurationFilter::single), {}, 0, {}},
                                     {l(tt::chipMulti), durationName(DurationFilter::multi), {}, 0, {}}};
  auto* dc = new ChoiceChips(
      dur, filters_.duration ? std::optional<QVariant>(durationName(*filters_.duration)) : std::nullopt, false,
      [this](std::optional<QVariant> v) {
        if (v) toggleDuration(*durationFromName(v->toString()));
      },
      theme, ChoiceChips::Layout::singleLine, chips_);
  dc->setObjectName(QStringLiteral("durationChips"));
  row->addWidget(dc);
  sep();
  std::vector<ChoiceChips::Chip> roleChips{
      {l(tt::onlyDirector), QStringLiteral("director"), {}, kit::icons::sports, {}},
      {l(tt::onlyMine), QStringLiteral("mine"), {}, kit::icons::personOutline, {}}};
  // Stays empty if neither role filter is on; the filter setters see to it that both are never on
  // together.
  std::optional<QVariant> roleSel;
  if (filters_.onlyDirector) roleSel = QStringLiteral("director");
  else if (filters_.onlyMine) roleSel = QStringLiteral("mine");
  auto* rc = new ChoiceChips(
      roleChips, roleSel, true,
      [this](std::optional<QVariant> v) {
        // No value means the marked chip was switched off, so whichever filter is on gets cleared.
        // With onlyMine set, this calls setOnlyMine(false).
        if (!v) {
          if (filters_.onlyDirector) setOnlyDirector(false);
          else setOnlyMine(false);
        } else if (v->toString() == QLatin1String("director")) {
          setOnlyDirector(true);
        } else {
          setOnlyMine(true);
        }
      },
      theme, ChoiceChips::Layout::singleLine, chips_);
  rc->setObjectName(QStringLiteral("roleChips"));
  row->addWidget(rc);
  row->addStretch(1);
}

// ---- filters ----

void TournamentsTab::chooseStatusGroup(StatusGroup g) {
  // rebuild() reads filters_, so it has to change first. The stored copy is read back only when a
  // tab is constructed.
  filters_.status = g;
  rebuild();
  c_.listFiltersControllerProvider().setTournamentsStatus(statusGroupName(g));
}

void TournamentsTab::toggleDuration(DurationFilter d) {
  // Choosing the active duration again clears it: single followed by single gives no filter,
  // single followed by multi gives multi.
  filters_.duration = filters_.duration == d ? std::nullopt : std::optional<DurationFilter>(d);
  rebuild();
  c_.listFiltersControllerProvider().setTournamentsDuration(
      filters_.duration ? std::optional<QString>(durationName(*filters_.duration)) : std::nullopt);
}

void TournamentsTab::setOnlyDirector(bool on) {
  filters_.onlyDirector = on;
  // Switching one role filter on switches the other off, here and in the stored filters. Switching
  // it off leaves the other as it is.
  if (on) filters_.onlyMine = false;
  rebuild();
  auto& lf = c_.listFiltersControllerProvider();
  lf.setTournamentsOnlyDirector(on);
  if (on) lf.setTournamentsOnlyMine(false);
}

void TournamentsTab::setOnlyMine(bool on) {
  filters_.onlyMine = on;
  // The mirror image of setOnlyDirector(); the two must keep to the same rule.
  if (on) filters_.onlyDirector = false;
  rebuild();
  auto& lf = c_.listFiltersControllerProvider();
  lf.setTournamentsOnlyMine(on);
  if (on) lf.setTournamentsOnlyDirector(false);
}

// ---- tiles ----

void TournamentsTab::tileTapped(const QModelIndex& idx, const QPoint& pos) {
  const auto& row = model_->rows()[size_t(idx.row())];
  if (row.kind != TabRow::Kind::tile) return;
  const QRect r = list_->visualRect(idx);
  // A copy, because row refers into the model and a rebuild set off by the actions below would
  // replace its rows.
  const db::Tournament t = row.tournament;
  const QRect avatar(r.left() + Spacing::l, r.center().y() - 18, 36, 36);
  if (avatar.contains(pos)) {
    // A tap on the circle without the right to change the status does nothing; it does not fall
    // through to opening the tournament.
    if (!statusMenuEnabled(t.id)) return;
    QMenu* menu = buildStatusMenu(t.id);
    if (!menu) return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list_->viewport()->mapToGlobal(avatar.bottomLeft()));
    return;
  }
  // The tap zone covers the button's width over the full height of the tile and runs on to its
  // right edge.
  if (showsStartButton(t.id) && pos.x() > r.right() - Spacing::s - 44) {
    changeStatus(t, 2);
    return;
  }
  openTournament(t);
}

// Only builds the menu and leaves showing it to the caller. Returns null if the tournament is not
// among the shown rows or the user may not change it.
QMenu* TournamentsTab::buildStatusMenu(const QString& id) {
  const int row = model_->rowOf(id);
  if (row < 0 || !statusMenuEnabled(id)) return nullptr;
  const db::Tournament t = model_->rows()[size_t(row)].tournament;
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("statusMenu"));
  // The order of the entries is set by this list and not by the numbers.
  for (int64_t s : {0, 6, 1, 2, 5, 4}) {
    const StatusVisual vis = tournamentStatusVisual(theme, int(s));
    // The present status shows a check mark in place of its own icon, but keeps its colour.
    const bool current = s == t.status;
    auto* a = menu->addAction(glyphIcon(current ? kit::icons::check : vis.icon.codePoint, vis.color, 20),
                              tournamentStatusLabel(l, s));
    a->setData(qint64(s));
    connect(a, &QAction::triggered, this, [this, t, s] {
      if (s == t.status) return;
      QPointer<TournamentsTab> self(this);
      // Put off until the menu has finished closing, since the next step may open a dialog that
      // waits for an answer.
      QTimer::singleShot(0, this, [self, t, s] {
        if (self) self->onStatusSelected(t, s);
      });
    });
  }
  return menu;
}

void TournamentsTab::onStatusSelected(const db::Tournament& t, int64_t status) {
  if (status == t.status) return;
  const auto& l = l10n();
  const bool back = db::TournamentStatus::setsBack(t.status, status);
  // Status 4 asks even when it is no step back; the explaining text, however, appears only for a
  // step back.
  const bool ask = status == 4 || back;
  if (ask) {
    QPointer<TournamentsTab> self(this);
    // Setting a tournament that has begun back says what it does.
    const bool yes =
        kit::confirmNow(this, {l(tt::statusConfirmPre) + tournamentStatusLabel(l, status) + l(tt::statusConfirmPost),
                               back ? l(tt::statusBackText) : QString(), l(lt::cancel), l(tt::confirm), false,
                               QStringLiteral("ConfirmStatusBack")});
    // The dialog waits for its answer, and the tab may have been destroyed meanwhile, so self is
    // tested before any member is used.
    if (!yes || !self) return;
  }
  changeStatus(t, status);
}

void TournamentsTab::changeStatus(const db::Tournament& t, int64_t status) {
  const auto& l = l10n();
  // Writing the status can set off reactions elsewhere, so the messages after it go through a
  // guarded pointer.
  QPointer<QWidget> host(this);
  // The right is checked again as the change runs, not only when the button shows.
  if (!tournamentProviders(c_).canManageTournamentProvider(t.id)->value().valueOr(false) || readOnly()) {
    KugelixSnackBar::show(this, l(ct::noRight), 4000, KugelixSnackBarKind::error);
    return;
  }
  try {
    // A StateError gets the text for a missing draw, which depends on type and system; other
    // failures get the general message. Nothing here refreshes the list: that is left to the
    // providers' signals.
    tournamentProviders(c_).tournamentsRepositoryProvider().setStatus(t.id, status);
  } catch (const StateError&) {
    if (host)
      KugelixSnackBar::show(host, notDrawnText(l, t.type, t.tournamentSystem.value_or(0)), 4000,
                            KugelixSnackBarKind::error);
    return;
  } catch (const std::exception& e) {
    if (host) KugelixSnackBar::show(host, friendlyError(l, e), 4000, KugelixSnackBarKind::error);
    return;
  }
  // Reached only if the write succeeded. Status 2 also makes this the selected tournament.
  if (status == 2) c_.selectedTournamentControllerProvider().select(t.id);
}

void TournamentsTab::create() {
  // Checked here as well, since the buttons and the shortcut reflect the rights as of the last
  // rebuild.
  if (!mayCreate(user())) return;
  auto* screen = new TournamentCreateScreen(c_);
  setupServices().pushPage(this, screen, {});
}

void TournamentsTab::createMini() {
  if (!mayCreate(user())) return;
  setupServices().pushPage(this, new MiniturnierWizardScreen(c_), {});
}

void TournamentsTab::openTournament(const db::Tournament& t) {
  // A missing factory and a factory that returns null end alike, in a placeholder page with the
  // tournament's name.
  QWidget* page = editFactory() ? editFactory()(c_, t) : nullptr;
  if (!page) page = nav::placeholderPage(QStringLiteral("TournamentEditScreen"), t.name);
  setupServices().pushPage(this, page, {});
}

// ---- trash ----

QWidget* TournamentsTab::buildTrash(const std::vector<db::Tournament>& trash, bool ro) {
  // Builds the folded trash section for one rebuild. It has no parent yet; setIndexWidget() hands
  // it to the list. In read-only mode the entries are listed without their buttons.
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("trashSection"));
  auto* outer = new QVBoxLayout(w);
  outer->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, 0);
  auto* body = new QWidget(w);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  // A button without text that carries its own layout, so the whole head line can be clicked to
  // fold and unfold.
  auto* head = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = body, .look = kit::ButtonLook::form});
  head->setObjectName(QStringLiteral("trashHeader"));
  head->setMinimumHeight(56);
  auto* hh = new QHBoxLayout(head);
  hh->setContentsMargins(Spacing::xs, 0, Spacing::xs, 0);
  hh->addWidget(iconLabel(kit::icons::deleteOutline, 22, onSurfaceVariantOf, theme, head));
  auto* ht = new QVBoxLayout;
  ht->setSpacing(0);
  auto* title = kit::text(l(tt::trash) + QStringLiteral(" (") + QString::number(trash.size()) + QLatin1Char(')'),
                          theme.text.titleSmall, theme, &ColorScheme::onSurface, false, head);
  title->setObjectName(QStringLiteral("trashTitle"));
  ht->addWidget(title);
  ht->addWidget(kit::muted(l(tt::trashSubtitle), theme, true, head));
  hh->addLayout(ht, 1);
  hh->addWidget(iconLabel(kit::icons::expandMore, 22, onSurfaceVariantOf, theme, head));
  col->addWidget(head);
  auto* entries = new QWidget(body);
  entries->setObjectName(QStringLiteral("trashEntries"));
  auto* ec = new QVBoxLayout(entries);
  ec->setContentsMargins(0, 0, 0, 0);
  if (!ro) {
    auto* empty = kit::makeButton(
        kit::ButtonKind::text, l(tt::emptyTrash),
        {.icon = kit::icons::cleaning, .parent = entries, .color = &ColorScheme::error, .theme = &theme});
    empty->setObjectName(QStringLiteral("emptyTrash"));
    // Captures the list as it was when the section was built, so exactly the entries shown are the
    // ones to be emptied.
    connect(empty, &QPushButton::clicked, this, [this, trash] { emptyTrash(trash); });
    ec->addWidget(empty, 0, Qt::AlignRight);
  }
  for (const auto& t : trash) {
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = kit::text(t.name, theme.text.bodyMedium, theme, &ColorScheme::onSurface, false, entries);
    name->setObjectName(QStringLiteral("trashName"));
    texts->addWidget(name);
    // An entry without a deletion date shows the date of its last update.
    texts->addWidget(
        kit::muted(l(tt::deletedOn) + formatDate(u"yMMMd", l.language(), t.deletedAt.value_or(t.updatedAt)), theme,
                   false, entries));
    row->addLayout(texts, 1);
    if (!ro) {
      auto* restore = kit::makeIconButton(kit::icons::restore, l(tt::restore), {.parent = entries, .theme = &theme});
      restore->setObjectName(QStringLiteral("trashRestore"));
      connect(restore, &QToolButton::clicked, this, [this, t] { restoreFromTrash(t); });
      row->addWidget(restore);
      auto* del = kit::makeIconButton(kit::icons::deleteForever, l(tt::deleteForGood),
                                      {.parent = entries, .color = &ColorScheme::error, .theme = &theme});
      del->setObjectName(QStringLiteral("trashDelete"));
      connect(del, &QToolButton::clicked, this, [this, t] { purgeForGood(t); });
      row->addWidget(del);
    }
    ec->addLayout(row);
  }
  // The section starts folded, and since each rebuild makes a new one, it folds again then.
  entries->hide();
  col->addWidget(entries);
  connect(head, &QPushButton::clicked, this, [this, entries, w] {
    entries->setVisible(!entries->isVisible());
    w->adjustSize();
    // The list has to ask sizeHint() again after the height has changed. Waiting one turn lets the
    // section's own layouts settle first.
    QTimer::singleShot(0, this, [this] { list_->doItemsLayout(); });
  });
  outer->addWidget(new kit::OutlinedBox(QString(), 0, body, theme));
  // The row is kListBottomSpace higher than this widget asks for; the stretch takes up the surplus
  // and the box keeps its height.
  outer->addStretch(1);
  return w;
}

void TournamentsTab::restoreFromTrash(const db::Tournament& t) {
  // The button may be older than the latest change of rights, so the right is tested at the click.
  if (!canManage(role(), managedIds(), t.id)) return;
  QPointer<QWidget> host(this);
  tournamentProviders(c_).tournamentsRepositoryProvider().restoreFromTrash(t.id);
  if (host) KugelixSnackBar::show(host, l10n()(tt::restored), 4000, KugelixSnackBarKind::success);
}

void TournamentsTab::purgeForGood(const db::Tournament& t) {
  const auto& l = l10n();
  QPointer<TournamentsTab> self(this);
  if (!kit::confirmNow(this, {l(tt::deleteForGood), l(tt::deleteOneQ), l(lt::cancel), l(tt::deleteForGood), true}) ||
      !self)
    return;
  // Tested after the dialog, because rights can change while it waits for the answer.
  if (!canManage(role(), managedIds(), t.id)) return;
  tournamentProviders(c_).tournamentsRepositoryProvider().deleteTournament(t.id);
  if (self) KugelixSnackBar::show(this, l(tt::deleted), 4000, KugelixSnackBarKind::success);
}

void TournamentsTab::emptyTrash(const std::vector<db::Tournament>& list) {
  const auto& l = l10n();
  QPointer<TournamentsTab> self(this);
  const int n = int(list.size());
  // The language's plural rule picks the question; for three entries in English the number 3 is
  // set between the two halves of the text.
  const QString q = l.pluralCategory(n) == PluralCategory::one
                        ? l(tt::emptyOneQ)
                        : l(tt::emptyManyPre) + QString::number(n) + l(tt::emptyManyPost);
  if (!kit::confirmNow(this, {l(tt::emptyTrash), q, l(lt::cancel), l(tt::emptyTrash), true}) || !self) return;
  // Rights are tested for each entry, so one that may no longer be managed is skipped and the
  // others are still deleted.
  for (const auto& t : list)
    if (canManage(role(), managedIds(), t.id))
      tournamentProviders(c_).tournamentsRepositoryProvider().deleteTournament(t.id);
  if (self) KugelixSnackBar::show(this, l(tt::deleted), 4000, KugelixSnackBarKind::success);
}

// ---- layout ----

void TournamentsTab::placeFab() {
  if (!fab_) return;
  // No layout looks after the floating buttons, so size and place are set by hand, measured from
  // the lower right corner.
  const QSize s = fab_->sizeHint();
  fab_->resize(s);
  fab_->move(width() - s.width() - Spacing::l, height() - s.height() - Spacing::l);
  // Keeps the button above the stack, which fills the same area.
  fab_->raise();
  if (miniButton_) {
    const QSize m = miniButton_->sizeHint();
    miniButton_->resize(m);
    // Sits to the left of the main button, centred on it: heights of 56 and 40 give an offset of
    // (56 - 40) / 2 = 8.
    miniButton_->move(fab_->x() - m.width() - Spacing::m, fab_->y() + (s.height() - m.height()) / 2);
    miniButton_->raise();
  }
}

void TournamentsTab::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A resize does not call rebuild(), so the width rule is applied here too. The page test keeps
  // the button hidden on the loading, error and empty pages.
  fab_->setVisible(mayCreate(user()) && width() >= kFabMinWidth && stack_->currentWidget() == main_);
  placeFab();
}

}  // namespace kx

#include "moc_tournaments_tab.cpp"
