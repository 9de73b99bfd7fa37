/*
 * Shows standings as a list whose rows are painted by a delegate instead of being widgets. The
 * list owns the standings and the theme, and the delegate reads both from it on each call, so a
 * theme change needs only new row heights and a new layout. Item row, standing index and stripe
 * index are the same number. Clicks pass through tapRow() to the standing's own action.
 */
#include "shared/widgets/compact_standings.h"

#include "shared/style/appearance_change.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "shared/style/theme_scope.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

// Two pairs such as "Pts" 12 and "W" 4 become "Pts 12  ·  W 4". No stats give an empty string.
QString compactStandingSubtitle(const std::vector<CompactStat>& stats) {
  QStringList parts;
  for (const auto& s : stats) parts << s.label + QLatin1Char(' ') + s.value;
  return parts.join(QStringLiteral("  ·  "));
}

// Medal colours need a shown rank from 1 to 3 and the medal flag; otherwise the badge is plain. A
// rank of 4 still shows its number, while a hidden rank shows a dash.
RankBadgeLook rankBadgeLook(const CompactStanding& s, const AppThemeData& theme) {
  RankBadgeLook look;
  look.label = s.showRank ? QString::number(s.rank) : QStringLiteral("–");
  if (s.showRank && s.medal && s.rank >= 1 && s.rank <= 3) {
    const KugelixColors c = theme.kugelixColors.value_or(KugelixColors::of(theme.brightness()));
    // The range check above keeps this index between 0 and 2: rank 2 reads entry 1.
    look.fill = c.podium()[static_cast<size_t>(s.rank - 1)];
    // Black at 87 percent, an alpha of 222, in either brightness, as it stands on the medal colour
    // and not on the theme's surface.
    look.text = QColor(0, 0, 0, int(std::lround(0.87 * 255)));
  } else {
    look.fill = surfaceHighestOf(theme);
    look.text = onSurfaceVariantOf(theme);
  }
  return look;
}

// The highlight wins over the stripe. Stripes fall on the odd indexes, so the second, fourth and
// sixth rows are tinted.
QColor compactRowBackground(const CompactStanding& s, int index, const AppThemeData& theme) {
  if (s.highlight) return withOpacity(theme.scheme.primaryContainer, 0.40);
  if (index % 2 == 1) return withOpacity(surfaceHighestOf(theme), 0.40);
  return {};
}

namespace {

// The name's and the stats' lines; 52 pixels a row at the theme's own sizes.
int nameLine(const AppThemeData& t) { return int(std::lround(t.text.bodyLarge.lineHeight)) - 2; }
int statsLine(const AppThemeData& t) { return int(std::lround(t.text.bodySmall.lineHeight)) + 2; }
// The 12 is 6 pixels above the name and 6 below the stats, matching the offset in paint(). Line
// heights of 24 and 16 give 12 + 22 + 18 = 52.
int rowHeight(const AppThemeData& t) { return 12 + nameLine(t) + statsLine(t); }

class RowDelegate : public QStyledItemDelegate {
 public:
  // Owned by the list, as a view does not own the delegate it is given.
  explicit RowDelegate(CompactStandingsList* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {200, rowHeight(list_->theme())};
  }
  // Draws the whole row without calling the base class, so the item's own text and any selection
  // or focus look stay unpainted.
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    const AppThemeData& theme_ = list_->theme();
    const int i = index.row();
    const CompactStanding& s = list_->standings()[static_cast<size_t>(i)];
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = opt.rect;
    if (const QColor bg = compactRowBackground(s, i, theme_); bg.isValid()) p->fillRect(r, bg);
    if (i + 1 < static_cast<int>(list_->standings().size())) {  // the divider below every row but the last
      // The bottom of a QRect is its last pixel line, so the divider lies inside this row and the
      // next row does not paint over it.
      p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1),
                  theme_.divider.isValid() ? theme_.divider : theme_.scheme.outlineVariant);
    }
    // Badge: a circle of radius 15, 16 in from the start.
    const RankBadgeLook look = rankBadgeLook(s, theme_);
    // In a row from 0 to 51 the integer centre is 25, which puts the circle between 10.5 and 40.5.
    const QRectF badge(r.left() + 16, r.center().y() - 15 + 0.5, 30, 30);
    p->setPen(Qt::NoPen);
    p->setBrush(look.fill);
    p->drawEllipse(badge);
    QFont bf = theme_.text.labelMedium.withWeight(700).toFont(theme_.fontFamily);
    p->setFont(bf);
    p->setPen(look.text);
    p->drawText(badge, Qt::AlignCenter, look.label);
    const int x = r.left() + 16 + 30 + 16;
    // The text ends 16 before the right edge. A row 360 wide starting at 0 has x = 62 and w = 359
    // - 16 - 62 = 281, and longer text is elided to that.
    const int w = r.right() - 16 - x;
    QFont tf = theme_.text.bodyLarge.withWeight(600).toFont(theme_.fontFamily);
    p->setFont(tf);
    p->setPen(s.highlight ? theme_.scheme.primary : theme_.scheme.onSurface);
    p->drawText(QRect(x, r.top() + 6, w, nameLine(theme_)), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(tf).elidedText(s.name, Qt::ElideRight, w));
    QFont sf = theme_.text.bodySmall.toFont(theme_.fontFamily);
    p->setFont(sf);
    p->setPen(onSurfaceVariantOf(theme_));
    p->drawText(QRect(x, r.top() + 6 + nameLine(theme_), w, statsLine(theme_)), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(sf).elidedText(compactStandingSubtitle(s.stats), Qt::ElideRight, w));
    p->restore();
  }

 private:
  const CompactStandingsList* list_;
};

}  // namespace

CompactStandingsList::CompactStandingsList(std::vector<CompactStanding> standings, const AppThemeData& theme,
                                           QWidget* parent)
    : QListWidget(parent), standings_(std::move(standings)), theme_(theme) {
  followTheme(this, theme_);
  setItemDelegate(new RowDelegate(this));
  setFrameShape(QFrame::NoFrame);
  // Clicks are still reported with selection switched off, so rows can be tapped without staying
  // marked.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setViewportMargins(0, 4, 0, 4);
  setSpacing(0);
  setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
  // One item per standing, in the same order: paint() and tapRow() use the item's row as an index
  // into standings_.
  for (size_t i = 0; i < standings_.size(); ++i) {
    auto* item = new QListWidgetItem(standings_[i].name, this);
    item->setSizeHint(QSize(200, rowHeight(theme_)));
  }
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { tapRow(row(item)); });
}

bool CompactStandingsList::event(QEvent* e) {
  if (e->type() == ThemeScope::changedEvent()) {
    // The frame around it has a new text size: rows grow or shrink with it.
    theme_ = themeOf(this);
    // Must follow the new theme_, because rowHeight() measures by it. The event still goes on to
    // the base class afterwards.
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(200, rowHeight(theme_)));
    doItemsLayout();
  }
  return QListWidget::event(e);
}

void CompactStandingsList::tapRow(int index) {
  // Also covers the -1 that row() gives for an item not in the list. A standing without an action
  // ignores the tap.
  if (index < 0 || index >= static_cast<int>(standings_.size())) return;
  if (standings_[static_cast<size_t>(index)].onTap) standings_[static_cast<size_t>(index)].onTap();
}

}  // namespace kx

#include "moc_compact_standings.cpp"
