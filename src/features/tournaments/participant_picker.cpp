/*
 * Shows players as painted rows and turns clicks and keys on them into one tapped signal with a
 * player id and a zone. The model keeps all players plus the indices of those that pass the
 * filter, and asks a callback for each row's selection state and subtitle whenever it is needed.
 * The delegate paints from the model, and the view works out the zone that was hit from the same
 * geometry. Nothing here changes a selection: the receiver of tapped does that and then has the
 * rows repainted with refreshRows.
 */
#include "features/tournaments/participant_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/photos/player_photo_storage.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kit.h"
#include "shared/masterdata/player_pick_list.h"
#include "features/tournaments/setup_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

using namespace tsetup;

namespace {
// Zone width shared by paint, zoneAt and zoneRect. All three count from the right edge in steps of
// this width, so a change to the layout in one must be made in the others, or clicks land beside
// the icons.
constexpr int kZone = 40;
// Row heights are used by both sizeHint and rowHeight, which must agree for the list to fit its
// rows exactly.
constexpr int kRowPlain = 56;
constexpr int kRowTeam = 68;

// Paints one row straight from the model's player and RowInfo, without widgets per row. Its parent
// is the list view, which the constructor also uses to follow theme changes.
class PickerDelegate : public QStyledItemDelegate {
 public:
  PickerDelegate(PlayerPickerModel* model, const AppThemeData& theme, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), theme_(theme) {
    takeFonts();
    // The rows paint in the theme and text size of the moment.
    if (auto* list = qobject_cast<QWidget*>(parent))
      keepApplied(
          list,
          [this] {
            theme_ = followedTheme(theme_);
            takeFonts();
          },
          "kxPickerDelegate");
  }

  // Keeps the fonts ready so that paint need not build them for each row. They come from theme_,
  // so this has to run again after theme_ changes.
  void takeFonts() {
    title_ = theme_.text.bodyLarge.toFont(theme_.fontFamily);
    small_ = theme_.text.bodySmall.toFont(theme_.fontFamily);
    initials_ = theme_.text.labelLarge.toFont(theme_.fontFamily);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto info = model_->info(index.row());
    return {200, info.teamTournament ? kRowTeam : kRowPlain};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const db::Player& pl = model_->playerAt(index.row());
    const auto info = model_->info(index.row());
    const auto& s = theme_.scheme;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = opt.rect;
    if (opt.state & QStyle::State_MouseOver) p->fillRect(r, withOpacity(s.onSurface, 0.04));
    if (kit::isKeyItemRow(opt, index)) kit::paintKeyItemRow(*p, r, theme_);
    // Avatar: photo when one decodes, else initials.
    const QRectF av(r.left() + Spacing::l, r.center().y() - 20, 40, 40);
    bool drawn = false;
    if (const QImage photo = photos_.imageFor(pl, const_cast<QWidget*>(opt.widget)); !photo.isNull()) {
      QPainterPath clip;
      clip.addEllipse(av);
      p->setClipPath(clip);
      p->drawImage(av, photo);
      // Lifts the round clip again; otherwise everything painted after the photo would be cut to
      // the avatar's circle.
      p->setClipping(false);
      drawn = true;
    }
    if (!drawn) {
      p->setPen(Qt::NoPen);
      p->setBrush(playerInitialsColor(playerInitialsColorIndex(pl.firstName, pl.lastName, pl.nickname)));
      p->drawEllipse(av);
      p->setPen(Qt::white);
      p->setFont(initials_);
      p->drawText(av, Qt::AlignCenter, playerInitials(pl.firstName, pl.lastName, pl.nickname));
    }
    // Trailing zones, from the right: check box, edit, present.
    int right = r.right() - Spacing::s;
    // From here on, right is the last free pixel column and moves left by one zone per icon. With
    // right at 392 the check box spans 353 to 392, edit 313 to 352 and present 273 to 312.
    const QRect box(right - kZone + 1, r.top(), kZone, r.height());
    right -= kZone;
    {
      const QRectF b(box.center().x() - 9, box.center().y() - 9, 18, 18);
      p->setPen(info.selected ? QPen(Qt::NoPen) : QPen(s.onSurfaceVariant, 2));
      p->setBrush(info.selected ? s.primary : QColor(Qt::transparent));
      p->drawRoundedRect(b, 3, 3);
      if (info.selected) {
        p->setPen(s.onPrimary);
        p->setFont(materialIconFont(16));
        p->drawText(b, Qt::AlignCenter, materialIconText(kit::icons::check));
      }
    }
    // The two extra zones exist only on selected rows of team tournaments. On other rows right
    // stays where it is and the title gets their space.
    if (info.teamTournament && info.selected) {
      const QRect edit(right - kZone + 1, r.top(), kZone, r.height());
      right -= kZone;
      p->setFont(materialIconFont(20));
      p->setPen(s.onSurfaceVariant);
      p->drawText(edit, Qt::AlignCenter, materialIconText(kit::icons::editNote));
      const QRect present(right - kZone + 1, r.top(), kZone, r.height());
      right -= kZone;
      p->setPen(info.present ? s.primary : s.outline);
      p->drawText(present, Qt::AlignCenter,
                  materialIconText(info.present ? kit::icons::personCheck : kit::icons::personOutline));
    }
    // Title with its marks, then the subtitle.
    const int x = int(av.right()) + Spacing::l;
    const bool hasSub = !info.subtitle.isEmpty();
    const int titleBase = hasSub ? r.top() + (info.teamTournament ? 14 : 10) : r.top();
    const QRect titleRect(x, titleBase, right - x - Spacing::s, hasSub ? 22 : r.height());
    p->setFont(title_);
    p->setPen(s.onSurface);
    const QFontMetrics fm(title_);
    QString name = db::PlayerDisplayName::listName(pl);
    // Width kept free behind the name for its marks, so that a long name is elided and does not
    // push them out. A guest with a gender mark and two groups needs 20 + 20 + 26 = 66, which
    // leaves 234 of a 300 wide title. These amounts must match the steps by which mx advances
    // below.
    int marks = 0;
    if (pl.gender == QStringLiteral("m") || pl.gender == QStringLiteral("f")) marks += 20;
    if (pl.isGuest.value_or(false)) marks += 20;
    const auto& groups = model_->groupsOf(pl.id);
    marks += int(groups.size()) * 13;
    const QString shown = fm.elidedText(name, Qt::ElideRight, std::max(20, titleRect.width() - marks));
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    int mx = titleRect.left() + fm.horizontalAdvance(shown) + Spacing::xs;
    const int my = titleRect.center().y();
    p->setFont(materialIconFont(16));
    if (pl.gender == QStringLiteral("m") || pl.gender == QStringLiteral("f")) {
      p->setPen(pl.gender == QStringLiteral("m") ? QColor(0xFF1E88E5) : QColor(0xFFD81B60));
      p->drawText(QRect(mx, my - 8, 16, 16), Qt::AlignCenter,
                  materialIconText(pl.gender == QStringLiteral("m") ? kit::icons::man : kit::icons::woman));
      mx += 20;
    }
    if (pl.isGuest.value_or(false)) {
      p->setPen(s.outline);
      p->drawText(QRect(mx, my - 8, 16, 16), Qt::AlignCenter, materialIconText(kit::icons::luggage));
      mx += 20;
    }
    for (const auto& g : groups) {
      p->setPen(Qt::NoPen);
      p->setBrush(groupColor(g.color, theme_));
      p->drawEllipse(QRectF(mx + 1, my - 5, 10, 10));
      mx += 13;
    }
    if (hasSub) {
      p->setFont(small_);
      p->setPen(s.onSurfaceVariant);
      const QRect subRect(x, titleRect.bottom() + 1, right - x - Spacing::s, r.bottom() - titleRect.bottom() - 4);
      const QFontMetrics sm(small_);
      // The subtitle may wrap, so it is elided to about two lines of text: at a width of 250 it
      // gets 2 * 250 - 20 = 480. The 20 is slack for the space that word wrapping leaves at the
      // end of the first line.
      p->drawText(subRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                  sm.elidedText(info.subtitle, Qt::ElideRight, subRect.width() * 2 - 20));
    }
    p->restore();
  }

 private:
  PlayerPickerModel* model_;
  AppThemeData theme_;
  QFont title_, small_, initials_;
  mutable kx::PhotoImageCache photos_;
};

}  // namespace

// The current filter stays in force for the new players. rows_ holds indices into players_, so
// both must change within the same model reset, or playerAt would read through stale indices.
void PlayerPickerModel::setPlayers(std::vector<db::Player> players) {
  beginResetModel();
  players_ = std::move(players);
  rows_.clear();
  for (size_t i = 0; i < players_.size(); ++i)
    if (!keep_ || keep_(players_[i])) rows_.push_back(i);
  endResetModel();
}

// An empty function lets every player through. The reset also makes the view fit its height to the
// new row count.
void PlayerPickerModel::setFilter(std::function<bool(const db::Player&)> keep) {
  keep_ = std::move(keep);
  beginResetModel();
  rows_.clear();
  for (size_t i = 0; i < players_.size(); ++i)
    if (!keep_ || keep_(players_[i])) rows_.push_back(i);
  endResetModel();
}

void PlayerPickerModel::refreshRows() {
  // With no rows there is no last index to name, so the signal is left out.
  if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
  // Makes the view lay its rows out again, as row heights depend on RowInfo and may have changed
  // with it.
  emit layoutChanged();
}

QVariant PlayerPickerModel::data(const QModelIndex& index, int role) const {
  // playerAt does not check its row, so the range is tested before it is called.
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& p = playerAt(index.row());
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return db::PlayerDisplayName::listName(p);
  if (role == Qt::UserRole) return p.id;
  return {};
}

// Searches the shown rows only: a player hidden by the filter gives -1, just like an unknown id.
int PlayerPickerModel::rowOf(const QString& playerId) const {
  for (int i = 0; i < int(rows_.size()); ++i)
    if (players_[rows_[size_t(i)]].id == playerId) return i;
  return -1;
}

const std::vector<db::PlayerGroup>& PlayerPickerModel::groupsOf(const QString& id) const {
  // Static, because the function returns a reference and needs something lasting to refer to for a
  // player without groups.
  static const std::vector<db::PlayerGroup> none;
  auto it = groups_.constFind(id);
  return it == groups_.constEnd() ? none : *it;
}

PlayerPickerView::PlayerPickerView(PlayerPickerModel* model, const AppThemeData& theme, QWidget* parent)
    : QListView(parent), model_(model), theme_(theme) {
  setObjectName(QStringLiteral("playerPicker"));
  followTheme(this, theme_);
  setModel(model_);
  setItemDelegate(new PickerDelegate(model_, theme_, this));
  setUniformItemSizes(false);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Space or Enter ticks the current row as a click on its box does.
  kit::makeKeyItemList(this, [this](int row) {
    if (row >= 0 && row < model_->rowCount()) emit tapped(model_->playerAt(row).id, PickerZone::checkbox);
  });
  // Each reset fits the list with the default limit of 8 rows, also after a call of fitHeight with
  // another limit.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitHeight(); });
}

// The first row speaks for all, which holds as long as the row callback gives the same
// teamTournament for every player.
int PlayerPickerView::rowHeight() const {
  if (model_->rowCount() == 0) return kRowPlain;
  return model_->info(0).teamTournament ? kRowTeam : kRowPlain;
}

void PlayerPickerView::fitHeight(int maxRows) {
  // An empty list keeps the height of one row. With plain rows, 3 players give 3 * 56 + 2 = 170
  // and 20 players stop at 8 * 56 + 2 = 450.
  const int n = std::max(1, std::min(model_->rowCount(), maxRows));
  setFixedHeight(n * rowHeight() + 2);
}

// Tests from the right edge inwards, so each test needs only its left border. With right at 392,
// an x of 353 or more is the check box and 313 to 352 is edit. Without the draft buttons those
// places belong to the row.
PickerZone PlayerPickerView::zoneAt(const QRect& r, const QPoint& pos, bool withDraftButtons) {
  const int right = r.right() - Spacing::s;
  if (pos.x() > right - kZone) return PickerZone::checkbox;
  if (withDraftButtons) {
    if (pos.x() > right - 2 * kZone) return PickerZone::edit;
    if (pos.x() > right - 3 * kZone) return PickerZone::present;
  }
  return PickerZone::row;
}

// Gives the edit and present rectangles even for a row that does not show these buttons at the
// moment. For the row itself it is the left half, away from the zones at the right on a wide
// enough list.
QRect PlayerPickerView::zoneRect(const QString& playerId, PickerZone zone) const {
  const int row = model_->rowOf(playerId);
  if (row < 0) return {};
  const QRect r = visualRect(model_->index(row));
  const int right = r.right() - Spacing::s;
  switch (zone) {
    case PickerZone::checkbox: return QRect(right - kZone + 1, r.top(), kZone, r.height());
    case PickerZone::edit: return QRect(right - 2 * kZone + 1, r.top(), kZone, r.height());
    case PickerZone::present: return QRect(right - 3 * kZone + 1, r.top(), kZone, r.height());
    case PickerZone::row: return QRect(r.left(), r.top(), r.width() / 2, r.height());
  }
  return r;
}

void PlayerPickerView::mouseReleaseEvent(QMouseEvent* e) {
  QListView::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const QModelIndex idx = indexAt(e->pos());
  if (!idx.isValid()) return;
  const auto info = model_->info(idx.row());
  // The button zones count only where paint draws them, so this condition has to stay the same as
  // the one in paint.
  const PickerZone zone = zoneAt(visualRect(idx), e->pos(), info.teamTournament && info.selected);
  emit tapped(model_->playerAt(idx.row()).id, zone);
}

}  // namespace kx

#include "moc_participant_picker.cpp"
