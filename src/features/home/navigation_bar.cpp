/*
 * Draws the bottom bar by hand and turns taps and arrow keys into destinationSelected. Painting,
 * hit testing and label fitting all take their cells from destinationRect, so they agree on where
 * a tab stands. The bar does not move its own selection: it emits an index, and the highlight
 * follows once setSelectedIndex is called. The window's width decides whether labels show, and
 * with that the height from sizeHint and the texts from placedLabels.
 */
#include "features/home/navigation_bar.h"

#include <QEvent>
#include <algorithm>
#include <utility>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "core/design/tokens.h"
#include "shared/style/app_style.h"

namespace kx::home {

namespace {
constexpr int kBarHeightIconsOnly = 64;
constexpr int kIndicatorW = 64;
constexpr int kIndicatorH = 32;
constexpr int kIconSize = 24;
constexpr int kIndicatorTop = 12;
constexpr int kLabelGap = 4;
constexpr int kLabelBottom = 12;

// The label font of the current theme: it follows the text size.
QFont labelFontOf(bool selected) {
  const auto& theme = currentAppTheme();
  QFont f = theme.text.labelMedium.toFont(theme.fontFamily);
  if (selected) f.setWeight(QFont::Bold);
  return f;
}
// The taller of the regular and the bold font, so the bar keeps its height when the selection
// moves.
int labelHeight() {
  return std::max(QFontMetrics(labelFontOf(false)).height(), QFontMetrics(labelFontOf(true)).height());
}
}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HomeNavigationBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
  // Reached by Tab (a click does not take the focus from a field); the arrow
  // keys then move between the tabs as on a tab bar.
  setFocusPolicy(Qt::TabFocus);
}

// The selected index stays as it was, so set it too when the tabs shift; an index past the new end
// highlights nothing. The width hint counts the destinations, hence updateGeometry.
void NavigationBar::setDestinations(std::vector<Destination> d) {
  dest_ = std::move(d);
  updateGeometry();
  update();
}

// Takes the index unchecked and emits nothing, so a caller may answer destinationSelected with it
// without a loop.
void NavigationBar::setSelectedIndex(int i) {
  selected_ = i;
  update();
}

// Measures the whole window, not the bar, so a bar that has not been laid out yet still answers by
// the window it sits in.
bool NavigationBar::labelsShown() const {
  const QWidget* w = window();
  return (w ? w->width() : width()) >= kLabelMinWidth;
}

QSize NavigationBar::sizeHint() const {
  // With labels the bar grows with the text size, so descenders keep their room.
  const int withLabels = kIndicatorTop + kIndicatorH + kLabelGap + labelHeight() + kLabelBottom;
  // Three destinations ask for 3 * 64 = 192 pixels; an empty list counts as one, so the hint does
  // not drop to zero width.
  return {kIndicatorW * int(std::max<size_t>(dest_.size(), 1)), labelsShown() ? withLabels : kBarHeightIconsOnly};
}

// Empty while labels are hidden, so check labelsShown or the size before indexing the result.
std::vector<kit::PlacedLabel> NavigationBar::placedLabels() const {
  std::vector<kit::PlacedLabel> out;
  if (!labelsShown()) return out;
  for (int i = 0; i < int(dest_.size()); ++i) {
    const auto& d = dest_[size_t(i)];
    // The selected label is bold: each place has room for it in bold.
    out.push_back({d.label, d.shortLabel, QString(), labelFontOf(true), labelRect(i).width()});
  }
  // The fit is worked out over the complete list and then applied to each place, which is why the
  // texts are filled in by a second loop.
  const kit::LabelFit fit = kit::fitLabels(out);
  for (auto& place : out) place.shown = kit::shownLabel(place, fit);
  return out;
}

// An index out of range and hidden labels both give an empty string.
QString NavigationBar::shownLabel(int i) const {
  const auto places = placedLabels();
  return i >= 0 && i < int(places.size()) ? places[size_t(i)].shown : QString();
}

QRect NavigationBar::labelRect(int i) const {
  const QRect cell = destinationRect(i);
  if (cell.isEmpty() || !labelsShown()) return {};
  // Two pixels stay free on each side, so neighbouring labels do not touch: a cell 100 wide leaves
  // 96 for the text.
  return QRect(cell.left() + 2, kIndicatorTop + kIndicatorH + kLabelGap, cell.width() - 4, labelHeight());
}

bool NavigationBar::event(QEvent* e) {
  // Both changes can alter the label height, which sizeHint includes.
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) updateGeometry();
  if (e->type() == QEvent::ToolTip) {
    // A destination whose label does not show under its icon names itself here.
    auto* help = static_cast<QHelpEvent*>(e);
    const int i = destinationAt(help->pos());
    // Hidden labels give an empty shown text, which differs from the full label, so the tooltip
    // also appears on a narrow window.
    if (i >= 0 && shownLabel(i) != dest_[size_t(i)].label)
      QToolTip::showText(help->globalPos(), dest_[size_t(i)].label, this);
    else QToolTip::hideText();
    // Handled here in every case; the base class would otherwise look for the widget's own
    // tooltip.
    return true;
  }
  return QWidget::event(e);
}

QRect NavigationBar::destinationRect(int i) const {
  if (dest_.empty() || i < 0 || i >= int(dest_.size())) return {};
  const double w = double(width()) / double(dest_.size());
  // Both edges are rounded down from the same product, so cells meet without gaps or overlap and
  // the remainder is spread. Width 100 with three destinations gives cells at 0, 33 and 66 with
  // widths 33, 33 and 34.
  return QRect(int(i * w), 0, int((i + 1) * w) - int(i * w), height());
}

// Centres and radii are fractions of the box width, so the icon scales with a square box. The
// painter's state is saved and restored, so the caller's pen, brush and hints survive.
void paintBouleBallsIcon(QPainter& p, const QRectF& box, const QColor& color, bool filled) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = box.width();
  // Two boules side by side with a gap, the jack above between them.
  const double r = s * 0.21;
  const QPointF a(box.left() + s * 0.26, box.top() + s * 0.66);
  const QPointF b(box.left() + s * 0.74, box.top() + s * 0.66);
  const QPointF jack(box.left() + s * 0.50, box.top() + s * 0.24);
  // At 24 pixels the outline is 24 / 14, about 1.7 wide; below 21 pixels the floor of 1.5 takes
  // over.
  QPen pen(color, std::max(1.5, s / 14.0));
  p.setPen(pen);
  p.setBrush(filled ? QBrush(color) : Qt::NoBrush);
  p.drawEllipse(a, r, r);
  p.drawEllipse(b, r, r);
  // The jack is filled in both states; `filled` changes the boules alone.
  p.setBrush(color);
  p.drawEllipse(jack, s * 0.08, s * 0.08);
  p.restore();
}

void NavigationBar::paintEvent(QPaintEvent*) {
  const auto& theme = currentAppTheme();
  const auto& sc = theme.scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A scheme without a container colour falls back to its plain surface.
  p.fillRect(rect(), sc.surfaceContainer.isValid() ? sc.surfaceContainer : sc.surface);
  const bool labels = labelsShown();
  const auto places = placedLabels();
  const QFont iconFont = materialIconFont(kIconSize);
  QFont badgeFont = theme.text.labelSmall.toFont(theme.fontFamily);
  for (int i = 0; i < int(dest_.size()); ++i) {
    const auto& d = dest_[i];
    const QRect cell = destinationRect(i);
    const bool sel = i == selected_;
    // Without labels the indicator is centred in the height: (64 - 32) / 2 = 16 at the bar's
    // icon-only height.
    const int top = labels ? kIndicatorTop : (cell.height() - kIndicatorH) / 2;
    // QRect::center() names a whole pixel; the added half moves to the middle of that pixel.
    const QRectF ind(cell.center().x() - kIndicatorW / 2.0 + 0.5, top, kIndicatorW, kIndicatorH);
    if (sel) {
      p.setPen(Qt::NoPen);
      p.setBrush(sc.secondaryContainer);
      p.drawRoundedRect(ind, kIndicatorH / 2.0, kIndicatorH / 2.0);
      // The focus ring lies 3 pixels outside the selected indicator, so with no valid selection
      // keyboard focus has no mark.
      if (hasFocus()) {
        const QRectF ring = ind.adjusted(-3, -3, 3, 3);
        p.setPen(QPen(sc.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
      }
    }
    const QColor iconColor = sel ? sc.onSecondaryContainer : sc.onSurfaceVariant;
    const QRectF iconBox(ind.center().x() - kIconSize / 2.0, ind.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
    if (d.tab == ShellTab::games) {
      paintBouleBallsIcon(p, iconBox, iconColor, sel);
    } else {
      p.setPen(iconColor);
      p.setFont(iconFont);
      p.drawText(iconBox, Qt::AlignCenter, materialIconText(tabIcon(d.tab, sel)));
    }
    if (d.badge > 0) {
      const QString t = d.badge > 999 ? QStringLiteral("999+") : QString::number(d.badge);
      p.setFont(badgeFont);
      const int tw = QFontMetrics(badgeFont).horizontalAdvance(t);
      const double h = 16;
      // At least as wide as high, so a single digit sits in a circle; a text 20 wide gives 28.
      const double w = std::max(h, tw + 8.0);
      // The left edge is fixed to the icon's upper right corner, so longer numbers grow to the
      // right, away from the icon.
      const QRectF br(iconBox.right() - 6, iconBox.top() - 4, w, h);
      p.setPen(Qt::NoPen);
      p.setBrush(sc.error);
      p.drawRoundedRect(br, h / 2, h / 2);
      p.setPen(sc.onError);
      p.drawText(br, Qt::AlignCenter, t);
    }
    if (labels) {
      const QFont f = labelFontOf(sel);
      p.setFont(f);
      p.setPen(sel ? sc.onSurface : sc.onSurfaceVariant);
      const QRectF lr(labelRect(i));
      // The index is valid because `labels` and `places` come from the same labelsShown answer
      // within this paint.
      p.drawText(lr, Qt::AlignHCenter | Qt::AlignTop, places[size_t(i)].shown);
    }
  }
}

int NavigationBar::destinationAt(const QPoint& pos) const {
  for (int i = 0; i < int(dest_.size()); ++i)
    if (destinationRect(i).contains(pos)) return i;
  return -1;
}

void NavigationBar::mousePressEvent(QMouseEvent* e) {
  const int i = destinationAt(e->position().toPoint());
  // Remembers the tab itself, not its index, as indices may shift before the release; a press
  // outside the cells clears it.
  pressed_ = i < 0 ? std::nullopt : std::optional<ShellTab>(dest_[size_t(i)].tab);
}

void NavigationBar::mouseReleaseEvent(QMouseEvent* e) {
  // A tap selects the tab it began on: when the tabs change under the
  // pointer between press and release, the one now standing there is not meant.
  const auto pressed = std::exchange(pressed_, std::nullopt);
  const int i = destinationAt(e->position().toPoint());
  // An empty pressed_ equals no tab, so a release without a matching press emits nothing.
  if (i >= 0 && pressed == dest_[size_t(i)].tab) emit destinationSelected(i);
}

// Movement stops at the ends instead of wrapping: with four tabs, Right on index 3 gives 4, which
// is past the last, and nothing is emitted. With no tabs `last` is -1 and no target passes the
// check.
void NavigationBar::keyPressEvent(QKeyEvent* e) {
  const int last = int(dest_.size()) - 1;
  int to = -1;
  switch (e->key()) {
    case Qt::Key_Left: to = selected_ - 1; break;
    case Qt::Key_Right: to = selected_ + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    default: return QWidget::keyPressEvent(e);
  }
  // Taken even when the selection cannot move, so an arrow at the end of the bar does not go on to
  // the parent.
  e->accept();
  if (to >= 0 && to <= last && to != selected_) emit destinationSelected(to);
}

// The ring in paintEvent depends on hasFocus, so gaining and losing focus both ask for a repaint.
void NavigationBar::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void NavigationBar::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

}  // namespace kx::home

#include "moc_navigation_bar.cpp"
