/*
 * Shows players as painted rows in a QListView, so a long list costs no widget per row.
 * makePickList builds the view and gives it a PlayerPickModel and a PlayerPickDelegate. The
 * delegate reads each PickRow straight from the model by row number, while data() hands the title
 * and the player id to code that holds an index. Check marks are not model data: the delegate asks
 * a callback on each paint, so a caller that changes one calls touch() for the row. Photos come
 * from a PhotoImageCache inside the delegate, which may fetch a stored one later and then repaint
 * the view.
 */
#include "shared/masterdata/player_pick_list.h"

#include "shared/widgets/key_list.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPainter>
#include <QStyle>

#include "core/db/display_names.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/style/appearance_change.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

// The reset makes views drop their indexes; references got from row() or rows() are dead after it
// too.
void PlayerPickModel::setRows(std::vector<PickRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// UserRole gives the player's id, so a click handler can get from an index to the player without
// the row struct.
QVariant PlayerPickModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return rows_[size_t(index.row())].title.value_or(
        db::PlayerDisplayName::listName(rows_[size_t(index.row())].player));
  if (role == Qt::UserRole) return rows_[size_t(index.row())].player.id;
  return {};
}

// Names no roles in dataChanged, which Qt takes as everything changed, so the row is painted again
// and the check callback asked anew.
void PlayerPickModel::touch(int row) {
  const QModelIndex i = index(row);
  emit dataChanged(i, i);
}

// Runs during painting, so it must not wait: it answers from the cache, then from inline data, the
// source's own cache or a local file, and for a stored photo starts a load whose result a later
// paint picks up.
QImage PhotoImageCache::imageFor(const db::Player& p, QWidget* repaint) {
  QString key;
  // The first non-empty source names the key, and the prefixes keep the three kinds apart. Inline
  // data is keyed by its hash, so a changed photo gets a new entry, and the id separates two
  // players whose data hash alike.
  if (p.photoData && !p.photoData->isEmpty())
    key = QStringLiteral("d:") + QString::number(qHash(*p.photoData)) + QLatin1Char(':') + p.id;
  else if (p.photoStoragePath && !p.photoStoragePath->isEmpty()) key = QStringLiteral("s:") + *p.photoStoragePath;
  else if (p.photoPath && !p.photoPath->isEmpty()) key = QStringLiteral("f:") + *p.photoPath;
  else return {};
  const auto it = images_->constFind(key);
  if (it != images_->constEnd()) return *it;
  // Painted rows need no more than the avatar's size.
  auto fitted = [](QImage img) {
    // Expanding covers the square and keeps the proportions: a 400x200 photo becomes 192x96.
    return img.isNull() ? img : img.scaled(96, 96, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  };
  QImage img;
  if (source_.decode)
    if (auto b = source_.decode(p.photoData)) img = QImage::fromData(*b);
  if (img.isNull() && p.photoStoragePath && source_.cached)
    if (auto b = source_.cached(*p.photoStoragePath)) img = QImage::fromData(*b);
  if (img.isNull() && p.photoPath && QFileInfo::exists(*p.photoPath)) img = QImage(*p.photoPath);
  // Stored even when null, and before the load starts. The null entry stops later paints from
  // decoding again or asking for the same photo twice, and a load that answers at once can still
  // overwrite it.
  images_->insert(key, fitted(img));
  if (img.isNull() && p.photoStoragePath && !p.photoStoragePath->isEmpty() && source_.load) {
    // The load may outlast the cache and the view. The weak pointer lets the answer be dropped
    // once the cache is gone, and QPointer turns null when the widget is deleted.
    std::weak_ptr<QHash<QString, QImage>> images = images_;
    QPointer<QWidget> target(repaint);
    source_.load(*p.photoStoragePath, [images, key, target, fitted](std::optional<QByteArray> bytes) {
      auto held = images.lock();
      if (!held || !bytes) return;
      const QImage loaded = fitted(QImage::fromData(*bytes));
      if (loaded.isNull()) return;
      held->insert(key, loaded);
      if (target) target->update();
    });
    // Read back from the cache instead of returning img, since the callback may already have run
    // inside load().
    return images_->value(key);
  }
  return fitted(img);
}

PlayerPickDelegate::PlayerPickDelegate(const PlayerPickModel* model, const AppThemeData& theme, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), theme_(theme) {
  // The rows paint in the theme of the moment.
  if (auto* list = qobject_cast<QWidget*>(parent))
    keepApplied(
        list, [this] { theme_ = followedTheme(theme_); }, "kxPickDelegate");
}

// Setting a callback is what switches the rows to check boxes; paint() tests it for the tint, the
// box and the space the text loses.
void PlayerPickDelegate::setCheckable(std::function<bool(const QString&)> isChecked) {
  isChecked_ = std::move(isChecked);
}

// The height is the same for each row, which the view's uniform item sizes depend on. The width of
// 320 stands in while the option has no rectangle yet.
QSize PlayerPickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width() > 0 ? option.rect.width() : 320, kRowHeight};
}

void PlayerPickDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_->rowCount()) return;
  const PickRow& row = model_->row(index.row());
  const auto& sc = theme_.scheme;
  const auto& l = mdL10n();
  const QRect r = option.rect;
  p->save();
  const bool checked = isChecked_ && isChecked_(row.player.id);
  // The fills are translucent and stack: stripe, check tint, hover, then the key mark, so a
  // checked row under the pointer shows both tints. They come before the content, which would
  // otherwise be tinted as well.
  if (isChecked_ && index.row() % 2 == 1) p->fillRect(r, withOpacity(sc.onSurface, 0.03));
  if (checked) p->fillRect(r, withOpacity(sc.primary, 0.10));
  if (option.state & QStyle::State_MouseOver) p->fillRect(r, withOpacity(sc.onSurface, 0.05));
  if (kit::isKeyItemRow(option, index)) kit::paintKeyItemRow(*p, r, theme_);

  const int pad = Spacing::l;
  // QRect's centre rounds down, which the +1 makes up for: a row from y 0 with height 64 has its
  // centre at 31, so the circle starts at 31 - 20 + 1 = 12 and ends at 52, leaving 12 above and
  // below.
  const QRectF circle(r.left() + pad, r.center().y() - kAvatarRadius + 1, 2 * kAvatarRadius, 2 * kAvatarRadius);
  const db::Player& pl = row.player;
  // The option carries a const widget, but the cache needs a mutable one to call update() on when
  // a photo arrives.
  paintPlayerAvatar(*p, circle, photos_.imageFor(pl, const_cast<QWidget*>(option.widget)),
                    playerInitials(pl.firstName, pl.lastName, pl.nickname),
                    playerInitialsColorIndex(pl.firstName, pl.lastName, pl.nickname), theme_);

  int right = r.right() - pad;
  if (isChecked_) {
    // The check box, drawn by the style so it matches the other boxes.
    QStyleOptionButton box;
    const int size = 20;
    box.rect = QRect(right - size, r.center().y() - size / 2, size, size);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, option.widget);
    // Moves the text's right edge before the box, so a long title is elided instead of running
    // under it.
    right -= size + Spacing::m;
  }

  const int textLeft = int(circle.right()) + pad;
  const int textWidth = std::max(0, right - textLeft);
  QFont titleFont = theme_.text.bodyLarge.toFont(theme_.fontFamily);
  const QFontMetrics tfm(titleFont);
  p->setFont(titleFont);
  p->setPen(sc.onSurface);
  const QString title =
      tfm.elidedText(row.title.value_or(db::PlayerDisplayName::listName(pl)), Qt::ElideRight, textWidth);
  // The 20 is the status line's 18 plus the gap of 2, so both lines are centred as one block. With
  // a title 24 high, it starts at (64 - 24 - 20) / 2 = 10, the status line runs from 36 to 54, and
  // 10 stay free below. Without a status line the title starts at 20.
  const int titleTop =
      row.statusLine ? r.top() + (kRowHeight - tfm.height() - 20) / 2 : r.top() + (kRowHeight - tfm.height()) / 2;
  p->drawText(QRect(textLeft, titleTop, textWidth, tfm.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  if (!row.statusLine) {
    // This early exit needs its own restore() to match the save() above.
    p->restore();
    return;
  }

  // The status line: note, gender, pill.
  int x = textLeft;
  const int lineTop = titleTop + tfm.height() + 2;
  const int lineH = 18;
  if (row.note && !row.note->trimmed().isEmpty()) {
    QFont nf = theme_.text.bodySmall.toFont(theme_.fontFamily);
    const QFontMetrics nfm(nf);
    p->setFont(nf);
    p->setPen(onSurfaceVariantOf(theme_));
    // Half the width at most, which leaves the rest to the gender icon and the pill.
    const QString note = nfm.elidedText(row.note->trimmed(), Qt::ElideRight, textWidth / 2);
    const int w = nfm.horizontalAdvance(note);
    p->drawText(QRect(x, lineTop, w + 1, lineH), Qt::AlignLeft | Qt::AlignVCenter, note);
    x += w + Spacing::s;
  }
  const QString g = pl.gender.value_or(QString());
  // Another or no gender draws no icon and takes no space, so the pill moves left.
  if (g == QLatin1String("m") || g == QLatin1String("f")) {
    p->setFont(materialIconFont(16));
    p->setPen(g == QLatin1String("m") ? QColor(0xFF1E88E5) : QColor(0xFFD81B60));
    p->drawText(QRect(x, lineTop, 16, lineH), Qt::AlignCenter,
                materialIconText(g == QLatin1String("m") ? kit::icons::man : kit::icons::woman));
    x += 16;
  }
  x += Spacing::xs;
  const QFont pf = StatusPill::pillFont(theme_);
  const QString pillText = row.active ? l(texts::widgets::active) : l(texts::widgets::passive);
  const QSize ps = StatusPill::measure(pillText, pf);
  StatusPill::paint(*p, QRectF(x, lineTop + (lineH - ps.height()) / 2.0, ps.width(), ps.height()), pillText,
                    row.active ? StatusPill::activeColor(theme_) : sc.outline, pf);
  p->restore();
}

// The view belongs to `parent`, and the model and delegate to the view, so the pointer handed out
// through `model` is valid as long as the view. `model` may be null.
QListView* makePickList(QWidget* parent, const QString& objectName, const AppThemeData& theme, PlayerPickModel** model,
                        std::function<bool(const QString&)> isChecked) {
  auto* list = new QListView(parent);
  list->setObjectName(objectName);
  list->setFrameShape(QFrame::NoFrame);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  list->setUniformItemSizes(true);
  // Without tracking, the hover tint would not follow the pointer while no button is pressed.
  list->setMouseTracking(true);
  // The view's own selection stays off, since the chosen state comes from `isChecked`.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  auto* m = new PlayerPickModel(list);
  list->setModel(m);
  auto* delegate = new PlayerPickDelegate(m, theme, list);
  if (isChecked) delegate->setCheckable(std::move(isChecked));
  list->setItemDelegate(delegate);
  // Keys pick a row as a click does.
  kit::makeKeyItemList(list, [list](int row) {
    // Emits the view's own clicked signal, so one connected slot serves mouse and keys. The range
    // check covers a row number that no longer fits the model.
    if (auto* m = list->model(); m && row >= 0 && row < m->rowCount()) emit list->clicked(m->index(row, 0));
  });
  if (model) *model = m;
  return list;
}

}  // namespace kx

#include "moc_player_pick_list.cpp"
