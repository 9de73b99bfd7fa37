/*
 * Shows the players as a scrolling list of section headers and painted rows. The model holds two
 * lists: the row contents, and the items in display order, where a non-header item points into the
 * rows by index. The delegate computes a row's geometry in one place and uses it for painting and
 * tooltips, and the view uses it again to tell a click on the mail icon from a click on the row.
 * The view adds a pinned header with the section at the top edge and free scroll room below the
 * last row. Its signals carry the index into the row contents, not the item's position in the
 * list.
 */
#include "features/masterdata/players_list_view.h"

#include "shared/style/appearance_change.h"

#include <QApplication>
#include <QEasingCurve>
#include <algorithm>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "shared/masterdata/masterdata_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/key_list.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {
// Marker colours fixed by their meaning, not by the theme.
const QColor kTrophyGold(0xFF, 0xC8, 0x3D);
const QColor kMaleBlue(0x1E, 0x88, 0xE5);
const QColor kFemalePink(0xD8, 0x1B, 0x60);
constexpr int kMarkerBox = 18;
constexpr int kMarkerGap = 6;
constexpr int kEndRoom = 88;     // below the last row, for the floating button
// A struck marker takes two places in the icon list, this value and then its icon, so the icon
// list can be longer than the marker list.
constexpr char32_t kStruck = 0;  // marker drawn struck through (its icon follows)
}  // namespace

// Replaces both lists inside one model reset, so that views never see items pointing into old
// rows. The row index of each non-header item must lie within the rows given here, since it is
// used unchecked later.
void PlayersListModel::setItems(std::vector<PlayerRowView> rows, std::vector<PlayerListItem> items) {
  beginResetModel();
  rows_ = std::move(rows);
  items_ = std::move(items);
  // For every item, the position of the header it stands under, worked out once so that scrolling
  // needs no search. A header belongs to itself; items before the first header keep -1. Header,
  // row, row, header, row gives 0, 0, 0, 3, 3.
  sectionOfItem_.assign(items_.size(), -1);
  int current = -1;
  for (int i = 0; i < int(items_.size()); ++i) {
    if (items_[size_t(i)].header) current = i;
    sectionOfItem_[size_t(i)] = current;
  }
  endResetModel();
}

QVariant PlayersListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  const auto& it = items_[size_t(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return it.header ? it.title : rows_[size_t(it.row)].title;
  // The player's id; a header answers with an empty string.
  if (role == Qt::UserRole) return it.header ? QString() : rows_[size_t(it.row)].player.id;
  return {};
}

// A header gets neither the enabled nor the selectable flag, so Qt does not treat it as a row one
// can choose.
Qt::ItemFlags PlayersListModel::flags(const QModelIndex& index) const {
  if (index.isValid() && index.row() < int(items_.size()) && items_[size_t(index.row())].header)
    return Qt::ItemNeverHasChildren;
  return QAbstractListModel::flags(index);
}

// Empty for a position outside the list and for rows without a header above them, which is how an
// unsectioned list ends up without a pinned header.
QString PlayersListModel::sectionAt(int i) const {
  if (i < 0 || i >= int(items_.size())) return {};
  const int h = sectionOfItem_[size_t(i)];
  return h < 0 ? QString() : items_[size_t(h)].title;
}

// Announces a change of all items without a reset, for when their look changes but not the items
// themselves; the scroll position stays. An empty list has no valid first and last index, hence
// the check.
void PlayersListModel::touchAll() {
  if (!items_.empty()) emit dataChanged(index(0), index(int(items_.size()) - 1));
}

PlayersListDelegate::PlayersListDelegate(const PlayersListModel* model, const AppThemeData& theme, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
  setTheme(theme);
  // The rows take the colours and text size of a switch.
  if (auto* owner = qobject_cast<QWidget*>(parent)) keepApplied(owner, [this] { setTheme(followedTheme(theme_)); });
}

// Fonts and the metrics taken from them are kept here because sizing and painting ask for them for
// many rows. The title widths in the map were measured with the former title font, so they go with
// it.
void PlayersListDelegate::setTheme(const AppThemeData& theme) {
  theme_ = theme;
  titleFont_ = theme.text.bodyLarge.toFont(theme.fontFamily);
  badgeFont_ = theme.text.labelLarge.withWeight(700).toFont(theme.fontFamily);
  subtitleFont_ = theme.text.bodyMedium.toFont(theme.fontFamily);
  headerFont_ = theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily);
  classFont_ = theme.text.labelSmall.withWeight(700).toFont(theme.fontFamily);
  titleLineSpacing_ = QFontMetrics(titleFont_).lineSpacing();
  subtitleHeight_ = QFontMetrics(subtitleFont_).height();
  titleWidths_.clear();
}

// One line if the title fits the width, else two; an exact fit still counts as one. Measuring text
// is slow, so the width is looked up first in the row itself, where a negative value means not yet
// measured, then in the map by title, and is measured only if both miss. The map lets rows rebuilt
// with the same name skip the measuring.
int PlayersListDelegate::titleLines(const PlayerRowView& v, int width) const {
  if (v.titleWidth < 0) {
    auto it = titleWidths_.constFind(v.title);
    if (it == titleWidths_.cend()) {
      if (titleWidths_.size() > 50000) titleWidths_.clear();  // names come and go over a long session
      it = titleWidths_.insert(v.title, QFontMetrics(titleFont_).horizontalAdvance(v.title));
    }
    v.titleWidth = *it;
  }
  return v.titleWidth > width ? 2 : 1;
}

// Places all parts of a row within the given rectangle, from the outer edges inwards: avatar on
// the left, mail icon on the right, text in between. Painting, tooltips and clicks all call this,
// and must pass the row without its divider pixel, or the hit areas would drift from what is
// drawn. Parts that are absent keep a null rectangle, which callers test before use.
PlayersListDelegate::RowLayout PlayersListDelegate::layoutRow(const QRect& r, const PlayerRowView& v) const {
  const auto& l = mdL10n();
  RowLayout out;
  const int pad = Spacing::l;
  out.lead = QRect(r.left() + pad, r.center().y() - int(kAvatarRadius), int(2 * kAvatarRadius), int(2 * kAvatarRadius));
  int right = r.right() - pad;
  // Without the mail icon its rectangle stays null and the text gets the room.
  if (!mode_.selection && mode_.manager) {
    out.mail = QRect(right - 40, r.center().y() - 20, 40, 40);
    right = out.mail.left() - Spacing::xs;
  }
  const int left = out.lead.right() + pad;
  const int width = std::max(0, right - left);
  const QFontMetrics tfm(titleFont_);
  int x = left;
  if (v.player.playerNumber) {
    const QFontMetrics bfm(badgeFont_);
    const QString n = QString::number(*v.player.playerNumber);
    // The top is a placeholder: it is set further down, once the height of the whole text block is
    // known.
    out.badge = QRect(x, 0, bfm.horizontalAdvance(n) + 2 * Spacing::sm, bfm.height() + 2);
    // A QRect's right edge is its last pixel inside, hence the extra 1 before the gap.
    x = out.badge.right() + 1 + Spacing::s;
  }
  const int lines = titleLines(v, right - x);
  const int titleH = tfm.lineSpacing() * lines;
  const QFontMetrics sfm(subtitleFont_);
  // The marker line takes 18 px and 2 px above it, so 20; a subtitle adds a gap of 3, so 23 before
  // the subtitle's own height.
  const int markersH = kMarkerBox + 2 + (v.subtitle.isEmpty() ? 0 : 3);
  const int subH = v.subtitle.isEmpty() ? 0 : sfm.height();
  const int total = titleH + markersH + subH;
  // Title, markers and subtitle are centred as one block in the row.
  int y = r.top() + (r.height() - total) / 2;
  out.title = QRect(x, y, right - x, titleH);
  // Centred on the first title line, also when the title takes two.
  if (!out.badge.isNull()) out.badge.moveTop(y + (tfm.lineSpacing() - out.badge.height()) / 2);
  y += titleH + 2;
  // Markers, in their order; each is an icon with a tooltip except the class badge.
  int mx = left;
  // Markers and colours grow by one per call, icons by two when struck. A man without an email
  // address but with a phone number gives two markers and two colours but three icons: the struck
  // sign, the mail icon and the man icon.
  auto addIcon = [&](char32_t icon, QColor color, const QString& tip, bool struck) {
    out.markers.push_back({QRect(mx, y, kMarkerBox, kMarkerBox), tip});
    out.icons.push_back(struck ? kStruck : icon);
    if (struck) out.icons.push_back(icon);
    out.colors.push_back(color);
    mx += kMarkerBox + kMarkerGap;
  };
  const auto& sc = theme_.scheme;
  // An address or number of blanks alone counts as missing.
  const QString email = v.player.email.value_or(QString()).trimmed();
  const QString phone = v.player.phone.value_or(QString()).trimmed();
  if (email.isEmpty()) addIcon(kit::icons::email, sc.outline, l(tx::noEmail), true);
  if (phone.isEmpty()) addIcon(kit::icons::phone, sc.outline, l(tx::noPhone), true);
  if (v.trophy) addIcon(kit::icons::star, kTrophyGold, l(tx::trophies), false);
  // Any other stored value, or none, gets no icon.
  const QString g = v.player.gender.value_or(QString());
  if (g == QLatin1String("m")) addIcon(kit::icons::man, kMaleBlue, l(tx::male), false);
  if (g == QLatin1String("f")) addIcon(kit::icons::woman, kFemalePink, l(tx::female), false);
  if (v.classLabel) {
    const QFontMetrics cfm(classFont_);
    // Width: padding, a 14 px icon, a small gap, the label, padding. Painting uses the same
    // offsets, so a change here must be made there too. The badge stands outside the marker list
    // and so has no tooltip.
    out.classBadge =
        QRect(mx, y + (kMarkerBox - cfm.height() - 2) / 2,
              14 + Spacing::xxs + cfm.horizontalAdvance(*v.classLabel) + 2 * Spacing::sm, cfm.height() + 2);
    mx = out.classBadge.right() + 1 + kMarkerGap;
  }
  if (v.player.isGuest.value_or(false)) addIcon(kit::icons::luggage, sc.outline, l(tx::guestPlayer), false);
  if (v.player.isTrainer.value_or(false)) addIcon(kit::icons::sports, sc.primary, l(tx::trainer), false);
  if (!v.player.active) addIcon(kit::icons::personOff, sc.error, l(tx::inactive), false);
  if (v.passive)
    addIcon(kit::icons::history, sc.outline, l(tx::passive) + QStringLiteral(" · ") + l(tx::passiveSince), false);
  y += kMarkerBox + (v.subtitle.isEmpty() ? 0 : 3);
  // Starts below the number badge, not beside it, and so is wider than the title when there is a
  // badge.
  if (!v.subtitle.isEmpty()) out.subtitle = QRect(left, y, width, sfm.height());
  return out;
}

QSize PlayersListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Before the list has been laid out the option may carry no width; 600 stands in until the rows
  // are measured again.
  const int w = option.rect.width() > 0 ? option.rect.width() : 600;
  if (!index.isValid() || index.row() >= model_->rowCount()) return {w, kRowMinHeight};
  const auto& it = model_->item(index.row());
  if (it.header) return {w, kHeaderHeight};
  const auto& v = model_->rowView(it.row);
  const int avail = w - 2 * Spacing::l - int(2 * kAvatarRadius) - Spacing::l - (mode_.manager ? 44 : 0);
  const int lines = titleLines(v, avail);
  // The same parts and gaps as in the row layout, plus a margin above and below; a change to one
  // must be made in the other.
  const int h =
      titleLineSpacing_ * lines + kMarkerBox + 2 + (v.subtitle.isEmpty() ? 0 : 3 + subtitleHeight_) + 2 * Spacing::m;
  return {w, std::max(kRowMinHeight, h) + 1};  // 1 for the divider
}

// Serves the headers in the list and the pinned one, so both look alike. The fill is opaque, which
// keeps rows scrolling beneath the pinned header from showing through.
void PlayersListDelegate::paintHeader(QPainter& p, const QRect& r, const QString& title) const {
  p.fillRect(r, theme_.scheme.surface);
  p.setFont(headerFont_);
  p.setPen(theme_.scheme.primary);
  const QRect tr = r.adjusted(Spacing::l, 0, -Spacing::l, 0);
  p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(headerFont_).elidedText(title, Qt::ElideRight, tr.width()));
}

void PlayersListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_->rowCount()) return;
  const auto& it = model_->item(index.row());
  p->save();
  // While the rows enter, each fades in and rises by 14 px after its delay.
  if (const double k = entranceValue(index.row()); k < 1) {
    // Halfway through, at 0.5, the row is drawn at half opacity and 7 px below its place.
    p->setOpacity(p->opacity() * k);
    p->translate(0, (1 - k) * 14);
  }
  if (it.header) {
    paintHeader(*p, option.rect, it.title);
    p->restore();
    return;
  }
  const auto& sc = theme_.scheme;
  const PlayerRowView& v = model_->rowView(it.row);
  // Leaves out the lowest pixel, which belongs to the divider.
  QRect r = option.rect.adjusted(0, 0, 0, -1);
  // The selection is kept outside the view and asked for through a callback, which may be unset;
  // then no row counts as selected.
  const bool selected = mode_.selection && mode_.isSelected && mode_.isSelected(v.player.id);
  if (selected) p->fillRect(r, withOpacity(sc.primary, 0.12));
  if (option.state & QStyle::State_MouseOver) p->fillRect(r, withOpacity(sc.onSurface, 0.04));
  // Divider under the row.
  p->fillRect(QRect(r.left(), r.bottom() + 1, r.width(), 1),
              theme_.divider.isValid() ? theme_.divider : sc.outlineVariant);

  const RowLayout lay = layoutRow(r, v);
  p->setRenderHint(QPainter::Antialiasing);
  // While choosing, a 20 px tick box takes the avatar's place, centred on the same spot.
  if (mode_.selection) {
    QStyleOptionButton box;
    box.rect = QRect(lay.lead.center().x() - 10, lay.lead.center().y() - 10, 20, 20);
    box.state = QStyle::State_Enabled | (selected ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, option.widget);
  } else {
    const db::Player& pl = v.player;
    paintPlayerAvatar(*p, QRectF(lay.lead), photos_.imageFor(pl, const_cast<QWidget*>(option.widget)),
                      playerInitials(pl.firstName, pl.lastName, pl.nickname),
                      playerInitialsColorIndex(pl.firstName, pl.lastName, pl.nickname), theme_);
  }
  if (!lay.badge.isNull()) {
    p->setPen(Qt::NoPen);
    p->setBrush(sc.secondaryContainer);
    p->drawRoundedRect(QRectF(lay.badge), Radii::chip, Radii::chip);
    p->setFont(badgeFont_);
    p->setPen(sc.onSecondaryContainer);
    p->drawText(lay.badge, Qt::AlignCenter, QString::number(*v.player.playerNumber));
  }
  p->setFont(titleFont_);
  p->setPen(sc.onSurface);
  {
    const QFontMetrics fm(titleFont_);
    // The layout has already decided on one or two lines; the title's height tells which.
    if (lay.title.height() > fm.lineSpacing()) {
      // Two lines at most, the second cut with an ellipsis.
      QString rest = v.title;
      // Finds the longest beginning that fits, then steps back to the last blank in it so that no
      // word is split. If 15 characters of "Jo · Johanna Berg" fit, that is "Jo · Johanna Be"; the
      // last blank is at 12, so the lines read "Jo · Johanna" and "Berg". Without a blank the word
      // itself is cut.
      int cut = rest.size();
      while (cut > 0 && fm.horizontalAdvance(rest.left(cut)) > lay.title.width()) --cut;
      const int space = rest.left(cut).lastIndexOf(QLatin1Char(' '));
      if (space > 0 && cut < rest.size()) cut = space;
      p->drawText(QRect(lay.title.left(), lay.title.top(), lay.title.width(), fm.lineSpacing()),
                  Qt::AlignLeft | Qt::AlignVCenter, rest.left(cut));
      p->drawText(QRect(lay.title.left(), lay.title.top() + fm.lineSpacing(), lay.title.width(), fm.lineSpacing()),
                  Qt::AlignLeft | Qt::AlignVCenter,
                  fm.elidedText(rest.mid(cut).trimmed(), Qt::ElideRight, lay.title.width()));
    } else {
      p->drawText(lay.title, Qt::AlignLeft | Qt::AlignVCenter, v.title);
    }
  }
  // Markers.
  size_t icon = 0;
  // Markers and colours share an index, while the icons need their own, as a struck marker uses up
  // two entries.
  for (size_t m = 0; m < lay.markers.size(); ++m) {
    const QRect& mr = lay.markers[m].rect;
    const QColor color = lay.colors[m];
    bool struck = lay.icons[icon] == kStruck;
    if (struck) ++icon;
    p->setFont(materialIconFont(16));
    p->setPen(color);
    p->drawText(mr, Qt::AlignCenter, materialIconText(lay.icons[icon++]));
    if (struck) {
      p->save();
      // The stroke is a flat bar turned by 45 degrees about the marker's centre, rising to the
      // right. The inner save and restore keep the turn from reaching the next markers.
      p->translate(QRectF(mr).center());
      p->rotate(-45);
      p->fillRect(QRectF(-10, -0.7, 20, 1.4), color);
      p->restore();
    }
  }
  if (!lay.classBadge.isNull()) {
    p->setPen(Qt::NoPen);
    p->setBrush(sc.tertiaryContainer);
    p->drawRoundedRect(QRectF(lay.classBadge), Radii::chip, Radii::chip);
    p->setPen(sc.onTertiaryContainer);
    p->setFont(materialIconFont(14));
    const QRect ir(lay.classBadge.left() + Spacing::sm, lay.classBadge.top(), 14, lay.classBadge.height());
    p->drawText(ir, Qt::AlignCenter, materialIconText(kit::icons::groups));
    p->setFont(classFont_);
    p->drawText(lay.classBadge.adjusted(Spacing::sm + 14 + Spacing::xxs, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                *v.classLabel);
  }
  if (!lay.subtitle.isNull()) {
    p->setFont(subtitleFont_);
    p->setPen(onSurfaceVariantOf(theme_));
    p->drawText(lay.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(subtitleFont_).elidedText(v.subtitle, Qt::ElideRight, lay.subtitle.width()));
  }
  if (!lay.mail.isNull()) {
    p->setFont(materialIconFont(22));
    p->setPen(onSurfaceVariantOf(theme_));
    p->drawText(lay.mail, Qt::AlignCenter, materialIconText(kit::icons::mailOutline));
  }
  // Drawn after the row's content, so that no fill or text covers it.
  if (kit::isKeyItemRow(option, index)) kit::paintKeyItemRow(*p, r, theme_);
  p->restore();
}

// Finds the part under the mouse by laying the row out again. Headers and other help events go to
// the base class.
bool PlayersListDelegate::helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (e->type() == QEvent::ToolTip && index.isValid() && !model_->item(index.row()).header) {
    const auto& v = model_->rowView(model_->item(index.row()).row);
    const RowLayout lay = layoutRow(option.rect.adjusted(0, 0, 0, -1), v);
    for (const auto& m : lay.markers)
      if (m.rect.contains(e->pos())) {
        QToolTip::showText(e->globalPos(), m.tooltip, view);
        return true;
      }
    if (lay.mail.contains(e->pos())) {
      QToolTip::showText(e->globalPos(), mdL10n()(tx::sendMessage), view);
      return true;
    }
    // Over the rest of the row, a tooltip left from a marker must disappear; the event still
    // counts as handled.
    QToolTip::hideText();
    return true;
  }
  return QStyledItemDelegate::helpEvent(e, view, option, index);
}

namespace {
// Lies over the top of the list and lets the mouse through, so that clicks and scrolling there
// still reach the list.
class PinnedHeader : public QWidget {
 public:
  PinnedHeader(PlayersListView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    view_->delegate()->paintHeader(p, rect(), view_->pinnedTitle());
  }

 private:
  PlayersListView* view_;
};
}  // namespace

PlayersListView::PlayersListView(PlayersListModel* model, PlayersListDelegate* delegate, QWidget* parent)
    : QListView(parent), model_(model), delegate_(delegate) {
  setObjectName(QStringLiteral("PlayersList"));
  setModel(model);
  setItemDelegate(delegate);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  // The room below the last row is added to the scroll range in pixels, which fits only if the bar
  // counts pixels and not rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A row's height depends on the width (a long name takes two lines): the
  // rows are measured again when the list gets its width.
  setResizeMode(QListView::Adjust);
  pinned_ = new PinnedHeader(this, viewport());
  pinned_->hide();
  // Connected after the model was set, so the view has handled the reset itself before the top row
  // is looked up.
  connect(model, &QAbstractItemModel::modelReset, this, [this] { updatePinned(); });
  entrance_ = new RowEntrance(viewport(), PlayersListDelegate::kEntranceMs, easeOutCubicCurve(), this);
  delegate_->setEntrance(entrance_);
  // Enter or Space opens the current row (or ticks it while choosing) as a click does.
  kit::makeKeyItemList(this, [this](int i) {
    // Headers are passed over, and the signal carries the row index as a click does.
    if (i >= 0 && i < model_->rowCount() && !model_->item(i).header) emit rowActivated(model_->item(i).row);
  });
}

void PlayersListView::setSearchField(QLineEdit* field) { kit::setKeyItemField(this, field); }

void PlayersListView::updateGeometries() {
  QListView::updateGeometries();
  // An empty end below the last row, scrolled like the rows, so that the
  // floating button covers none at the end and the rows have all the room
  // above it.
  const int content = contentsSize().height();
  // The base class has just set the range for the rows alone, so this must come after it. With
  // 1000 px of rows in a 600 px viewport the end is 1000 + 88 - 600 = 488 instead of 400. Rows of
  // 550 px would fit, yet give 38 and scroll; at 500 px the result is -12 and nothing is added.
  const int end = content + kEndRoom - viewport()->height();
  // Whether the end room scrolls depends on the rows and the height alone; the
  // bar stays on while it does, since a bar shown and hidden with every range
  // set here would lay the list out again without end.
  const bool scrolls = content > 0 && end > 0;
  const auto policy = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  // Raises the range only when it is too short.
  if (scrolls && verticalScrollBar()->maximum() < end) verticalScrollBar()->setRange(0, end);
}

void PlayersListView::playEntrance() {
  if (MotionPreference::reducedMotion()) return;
  entrance_->play();
}

// Empty while the header is hidden, which includes the time when the list itself is not on screen.
QString PlayersListView::pinnedTitle() const { return pinned_->isVisible() ? pinnedTitle_ : QString(); }

// Takes the section of the item at the top edge of the viewport. When that item is a header, the
// pinned one shows the same title over it, so the change is not noticeable. An empty title hides
// it.
void PlayersListView::updatePinned() {
  const QModelIndex top = indexAt(QPoint(Spacing::l, 1));
  const QString title = top.isValid() ? model_->sectionAt(top.row()) : QString();
  pinnedTitle_ = title;
  pinned_->setGeometry(0, 0, viewport()->width(), PlayersListDelegate::kHeaderHeight);
  pinned_->setVisible(!title.isEmpty());
  pinned_->raise();
  // The title can change while place and size stay the same, which alone would cause no repaint.
  pinned_->update();
}

void PlayersListView::resizeEvent(QResizeEvent* e) {
  QListView::resizeEvent(e);
  updatePinned();
}

// Scrolling the viewport moves its child widgets along, so the pinned header has to be put back at
// the top each time, besides getting its new title.
void PlayersListView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  updatePinned();
}

void PlayersListView::mouseReleaseEvent(QMouseEvent* e) {
  QListView::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const QModelIndex i = indexAt(e->position().toPoint());
  if (!i.isValid() || model_->item(i.row()).header) return;
  const int row = model_->item(i.row()).row;
  // The same rectangle as for painting, without the divider pixel, so the mail area matches the
  // drawn icon.
  const auto lay = delegate_->layoutRow(visualRect(i).adjusted(0, 0, 0, -1), model_->rowView(row));
  // The mail icon takes the click for itself; the row is not opened as well. Where there is no
  // icon, a click there opens the row like any other.
  if (!lay.mail.isNull() && lay.mail.contains(e->position().toPoint())) {
    emit mailClicked(row);
    return;
  }
  emit rowActivated(row);
}

}  // namespace kx::masterdata

#include "moc_players_list_view.cpp"
