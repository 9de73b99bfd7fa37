/*
 * Lays out and paints a knockout bracket, with an optional column of groups to its left.
 * bracketGeometry turns the match counts per round into card rectangles and connector lines, and
 * contentSize and paintContent both call it, so the size asked for and the drawing agree. Nothing
 * is cached: metrics are looked up again at each use, because they depend on the width of the
 * window. In a narrow window the content can also be dragged and zoomed, which changes only
 * offset_ and scale_.
 */
#include "shared/widgets/tournament_bracket.h"

#include "shared/style/appearance_change.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {
constexpr double kBracketMargin = 12;
constexpr int kNarrow = 520;

QString nameOr(const std::optional<QString>& s) { return (!s || s->isEmpty()) ? QStringLiteral("—") : *s; }
}  // namespace

// The values are filled in by position, so their order must match the fields of BracketMetrics.
BracketMetrics BracketMetrics::of(bool compact) {
  return compact ? BracketMetrics{150, 28, 34, 56, 12, 11.5} : BracketMetrics{190, 44, 34, 68, 13.5, 12.5};
}

// Each round spreads its matches evenly over the same height, which puts a match midway between
// its two feeders. With counts 4, 2, 1 and s = 50 the height is 400: the first round's centres lie
// at 50, 150, 250 and 350 below the heading, the second's at 100 and 300, the last at 200.
BracketGeometry bracketGeometry(const std::vector<int>& counts, const BracketMetrics& m, double cardHeight) {
  BracketGeometry g;
  int n = 1;
  // The fullest round sets the height, whichever it is. Starting at 1 keeps the height above zero
  // without matches.
  for (int c : counts) n = std::max(n, c);
  const double H = 2 * m.s * n;
  g.matchAreaHeight = H;
  g.width = double(counts.size()) * (m.w + m.g);
  g.height = H + m.h;
  for (size_t r = 0; r < counts.size(); ++r) {
    std::vector<QRectF> col;
    const double X = double(r) * (m.w + m.g);
    for (int k = 0; k < counts[r]; ++k) {
      const double cy = m.h + (k + 0.5) * H / counts[r];
      // Half of the gap lies on either side of a card, so two neighbouring columns leave one full
      // gap for the connectors.
      col.emplace_back(X + m.g / 2, cy - cardHeight / 2, m.w, cardHeight);
    }
    g.cards.push_back(std::move(col));
  }
  // Written as r + 1 < size because size - 1 would wrap around for an empty list.
  for (size_t r = 0; r + 1 < counts.size(); ++r) {
    const double X = double(r) * (m.w + m.g);
    // R is the right edge of this round's cards, M the middle of the gap and L the left edge of
    // the next round's cards.
    const double R = X + m.g / 2 + m.w, M = X + m.w + m.g, L = M + m.g / 2;
    const int nr = counts[r], next = counts[r + 1];
    for (int j = 0; j < next; ++j) {
      const double y = m.h + (j + 0.5) * H / next;
      // Both ends start at the target's own height, so a missing feeder leaves its end there. With
      // rounds of 3 and 2 over a height of 300, the second target at 225 has one feeder at 250,
      // and the upright runs from 225 to 250.
      double ends[2] = {y, y};
      for (int f = 0; f < 2; ++f) {
        const int k = 2 * j + f;
        if (k < nr) {
          const double yk = m.h + (k + 0.5) * H / nr;
          g.connectors.emplace_back(R, yk, M, yk);
          ends[f] = yk;
        }
      }
      // A single feeder level with its target needs no upright, and this skips the line of zero
      // length.
      if (ends[0] != ends[1]) g.connectors.emplace_back(M, ends[0], M, ends[1]);
      g.connectors.emplace_back(M, y, L, y);
    }
  }
  return g;
}

// The localizations are kept as a pointer to the caller's object, which must outlive the widget.
TournamentBracket::TournamentBracket(std::vector<BracketRound> rounds, std::optional<BracketGroupColumn> groupColumn,
                                     bool compact, const AppThemeData& theme, const AppLocalizations& l10n,
                                     QWidget* parent)
    : QWidget(parent),
      rounds_(std::move(rounds)),
      groups_(std::move(groupColumn)),
      compactFlag_(compact),
      theme_(theme),
      l10n_(&l10n) {
  followTheme(this, theme_);
  setToolTip({});
}

// Measures the top-level window, not this widget, so the layout does not depend on the size it
// asks for itself.
bool TournamentBracket::isCompact() const {
  const QWidget* w = window();
  return compactFlag_ || (w && w->width() < kNarrow);
}
// Ignores the compact flag: a compact bracket in a wide window is drawn small but cannot be
// dragged or zoomed.
bool TournamentBracket::isInteractive() const {
  const QWidget* w = window();
  return w && w->width() < kNarrow;
}

double TournamentBracket::cardHeight() const {
  const BracketMetrics m = BracketMetrics::of(isCompact());
  QFont f = theme_.text.bodyMedium.toFont(theme_.fontFamily);
  f.setPixelSize(int(std::lround(m.matchText)));
  const double line = QFontMetricsF(f).height();
  const double pad = isCompact() ? 4 : 6;
  // Two rows of text with padding and a 1 px divider: a line of 16 in compact form gives 2 * (16 +
  // 8) + 1 = 49. paintMatch splits the card by the same rule and uses the same font, so they must
  // change together.
  return 2 * (line + 2 * pad) + 1;
}

double TournamentBracket::groupColumnWidth() const {
  if (!groups_) return 0;
  const BracketMetrics m = BracketMetrics::of(isCompact());
  return m.w + m.g;
}

QSizeF TournamentBracket::contentSize() const {
  std::vector<int> counts;
  for (const auto& r : rounds_) counts.push_back(int(r.matches.size()));
  const BracketGeometry g = bracketGeometry(counts, BracketMetrics::of(isCompact()), cardHeight());
  double h = g.height;
  if (groups_) {
    const BracketMetrics m = BracketMetrics::of(isCompact());
    double gh = m.h;
    // Counts 24 px for a heading and for each entry, plus the space below the card: a group of
    // four in the wide form adds 24 + 96 + 12 = 132.
    for (const auto& grp : groups_->groups) gh += 24 + 24.0 * double(grp.entries.size()) + (isCompact() ? 8 : 12);
    h = std::max(h, gh);
  }
  // The size at scale 1, margins included; mouseMoveEvent multiplies it by the current scale.
  return {groupColumnWidth() + g.width + 2 * kBracketMargin, h + 2 * kBracketMargin};
}

// Without a match in any round the widget asks for no space, and paintEvent draws nothing then,
// even if there are groups.
QSize TournamentBracket::sizeHint() const {
  bool empty = true;
  for (const auto& r : rounds_) empty = empty && r.matches.empty();
  if (empty) return {0, 0};
  return contentSize().toSize();
}

void TournamentBracket::toggleZoom() {
  // The margin above 1 absorbs rounding left by wheel steps up and down. A view zoomed out below 1
  // goes to 1.8, not back to 1.
  if (scale_ > 1.05) {
    resetView();
    return;
  }
  scale_ = 1.8;
  offset_ = {};
  update();
}

void TournamentBracket::resetView() {
  scale_ = 1;
  offset_ = {};
  update();
}

// In widget coordinates, so the button stays in its corner while the content moves. Painting and
// the press test share this rectangle.
QRectF TournamentBracket::fitButtonRect() const { return QRectF(width() - 8 - 40, height() - 8 - 40, 40, 40); }

void TournamentBracket::mouseDoubleClickEvent(QMouseEvent*) {
  if (isInteractive()) toggleZoom();
}
void TournamentBracket::mousePressEvent(QMouseEvent* e) {
  if (isInteractive() && fitButtonRect().contains(e->position())) {
    resetView();
    return;
  }
  // Keeps the pointer position less the offset, so that a move only has to subtract it: pressed at
  // 100 with offset 30 stores 70, and moving to 110 gives offset 40.
  dragStart_ = e->position() - offset_;
}
void TournamentBracket::mouseMoveEvent(QMouseEvent* e) {
  if (!isInteractive()) return;
  const QSizeF c = contentSize() * scale_;
  QPointF o = e->position() - dragStart_;
  // Lets the content go 240 px past either edge. Content 1000 wide in a widget of 400 may move
  // from -840 to 240, and content that fits from -240 to 240, so the lower limit never exceeds the
  // upper.
  o.setX(std::clamp(o.x(), std::min(0.0, width() - c.width()) - 240, 240.0));
  o.setY(std::clamp(o.y(), std::min(0.0, height() - c.height()) - 240, 240.0));
  offset_ = o;
  update();
}
void TournamentBracket::wheelEvent(QWheelEvent* e) {
  if (!isInteractive()) return QWidget::wheelEvent(e);
  // The two factors are inverses, so a step up and a step down cancel out. The offset stays, so
  // the zoom grows from the content's top left corner, not from the pointer.
  scale_ = std::clamp(scale_ * (e->angleDelta().y() > 0 ? 1.1 : 1 / 1.1), 0.3, 3.0);
  update();
}
// The size hint depends on the window's width, so the layout has to ask for it again.
void TournamentBracket::resizeEvent(QResizeEvent*) { updateGeometry(); }

void TournamentBracket::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  bool empty = true;
  for (const auto& r : rounds_) empty = empty && r.matches.empty();
  if (empty) return;
  p.save();
  if (isInteractive()) {
    // Moved before scaling, so the offset counts in screen pixels at any zoom. The margin comes
    // after the scale and grows with the content, as contentSize() times the scale assumes.
    p.translate(offset_);
    p.scale(scale_, scale_);
  }
  p.translate(kBracketMargin, kBracketMargin);
  paintContent(p);
  p.restore();
  if (isInteractive()) {
    const QRectF b = fitButtonRect();
    p.setPen(Qt::NoPen);
    p.setBrush(theme_.scheme.secondaryContainer);
    p.drawRoundedRect(b, 12, 12);
    p.setPen(theme_.scheme.onSecondaryContainer);
    p.setFont(materialIconFont(22));
    p.drawText(b, Qt::AlignCenter, materialIconText(kit::icons::fullscreen));
  }
}

void TournamentBracket::paintContent(QPainter& p) {
  const BracketMetrics m = BracketMetrics::of(isCompact());
  if (groups_) paintGroups(p);
  // The groups are painted at the origin before this shift. It is not undone here: the caller's
  // save and restore do that.
  p.translate(groupColumnWidth(), 0);
  std::vector<int> counts;
  for (const auto& r : rounds_) counts.push_back(int(r.matches.size()));
  const BracketGeometry g = bracketGeometry(counts, m, cardHeight());
  QPen line(theme_.scheme.outlineVariant);
  line.setWidthF(1.5);
  p.setPen(line);
  for (const QLineF& l : g.connectors) p.drawLine(l);
  QFont head = theme_.text.titleSmall.toFont(theme_.fontFamily);
  head.setWeight(QFont::Bold);
  for (size_t r = 0; r < rounds_.size(); ++r) {
    p.setFont(head);
    p.setPen(theme_.scheme.primary);
    p.drawText(QRectF(double(r) * (m.w + m.g), 0, m.w + m.g, m.h), Qt::AlignCenter, rounds_[r].title);
    // The geometry was built from the same match counts, so r and k are valid in both lists.
    for (size_t k = 0; k < rounds_[r].matches.size(); ++k) paintMatch(p, g.cards[r][k], rounds_[r].matches[k]);
  }
}

void TournamentBracket::paintMatch(QPainter& p, const QRectF& r, const BracketMatch& m) {
  const bool compact = isCompact();
  const BracketMetrics bm = BracketMetrics::of(compact);
  p.setPen(QPen(theme_.scheme.outlineVariant, 1));
  p.setBrush(theme_.scheme.surfaceContainerLow);
  // The inset of half a pixel keeps the 1 px outline inside the card.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  const double half = (r.height() - 1) / 2;
  p.setPen(QPen(theme_.scheme.outlineVariant, 1));
  p.drawLine(QPointF(r.left() + 1, r.top() + half + 0.5), QPointF(r.right() - 1, r.top() + half + 0.5));
  // Paints one half of the card. A bye shows a dash and no score even if a competitor is set, and
  // an unset winner counts as not won.
  auto row = [&](const std::optional<BracketCompetitor>& c, bool byeRow, double top) {
    const QRectF rr(r.left() + 8, top, r.width() - 16, half);
    const bool win = c && !byeRow && c->isWinner.value_or(false);
    QFont f = theme_.text.bodyMedium.toFont(theme_.fontFamily);
    f.setPixelSize(int(std::lround(bm.matchText)));
    f.setWeight(win ? QFont::Bold : QFont::Normal);
    p.setFont(f);
    QString scoreText;
    if (c && !byeRow && c->score) scoreText = QString::number(*c->score);
    const QFontMetricsF fm(f);
    // The score's width and a gap of 6 px are taken from the name's space, so a long name is cut
    // short before it reaches the score.
    const double scoreW = scoreText.isEmpty() ? 0 : fm.horizontalAdvance(scoreText) + 6;
    const QString name = byeRow || !c ? QStringLiteral("—") : nameOr(c->name);
    p.setPen(win ? theme_.scheme.onSurface : theme_.scheme.onSurfaceVariant);
    p.drawText(QRectF(rr.left(), rr.top(), rr.width() - scoreW, rr.height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(name, Qt::ElideRight, rr.width() - scoreW));
    if (!scoreText.isEmpty()) {
      p.setPen(win ? theme_.scheme.primary : theme_.scheme.onSurfaceVariant);
      p.drawText(rr, Qt::AlignVCenter | Qt::AlignRight, scoreText);
    }
  };
  row(m.a, false, r.top());
  // Starts 1 px lower than half, below the divider.
  row(m.b, m.isBye, r.top() + half + 1);
}

void TournamentBracket::paintGroups(QPainter& p) {
  const bool compact = isCompact();
  const BracketMetrics m = BracketMetrics::of(compact);
  QFont head = theme_.text.titleSmall.toFont(theme_.fontFamily);
  head.setWeight(QFont::Bold);
  p.setFont(head);
  p.setPen(theme_.scheme.primary);
  p.drawText(QRectF(0, 0, m.w + m.g, m.h), Qt::AlignCenter, groups_->title);
  double y = m.h;
  QFont tf = head;
  tf.setPixelSize(int(std::lround(m.groupText)));
  const QFontMetricsF fm(tf);
  const double padH = compact ? 3 : 5, padE = compact ? 3 : 4;
  for (const BracketGroup& g : groups_->groups) {
    const double headH = fm.height() + 2 * padH, rowH = fm.height() + 2 * padE;
    // The heading and one row per entry: with a line height of 15 in the wide form, four entries
    // give 25 + 4 * 23 = 117.
    const QRectF card(0, y, m.w, headH + rowH * double(g.entries.size()));
    p.setPen(QPen(theme_.scheme.outlineVariant, 1));
    p.setBrush(theme_.scheme.surfaceContainerLow);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(theme_.scheme.primaryContainer);
    p.save();
    // The whole rounded card is filled in the heading's colour but clipped to the heading, which
    // gives round corners at the top and a straight edge below. The restore removes the clip, or
    // the entries would not show.
    p.setClipRect(QRectF(card.left(), card.top(), card.width(), headH));
    p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 8, 8);
    p.restore();
    p.setFont(tf);
    p.setPen(theme_.scheme.onPrimaryContainer);
    p.drawText(QRectF(8, y, m.w - 16, headH), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(g.title, Qt::ElideRight, m.w - 16));
    double ry = y + headH;
    for (size_t i = 0; i < g.entries.size(); ++i) {
      const BracketGroupEntry& e = g.entries[i];
      p.setPen(QPen(theme_.scheme.outlineVariant, 1));
      // Drawn above each entry, so the first line also parts the heading from the list.
      p.drawLine(QPointF(1, ry), QPointF(m.w - 1, ry));
      QFont pf = tf;
      pf.setPixelSize(int(std::lround(m.groupText - 1)));
      pf.setWeight(e.advanced ? QFont::DemiBold : QFont::Normal);
      p.setFont(pf);
      p.setPen(theme_.scheme.onSurfaceVariant);
      // The rank is the position in the list, so the entries must arrive already sorted.
      p.drawText(QRectF(8, ry, 16, rowH), Qt::AlignVCenter | Qt::AlignLeft, QString::number(i + 1));
      QFont nf = tf;
      nf.setWeight(e.advanced ? QFont::Bold : QFont::Normal);
      p.setFont(nf);
      p.setPen(e.advanced ? theme_.scheme.onSurface : theme_.scheme.onSurfaceVariant);
      // The name runs from 24 to 8 px before the card's edge. An advanced entry gives up 18 more
      // for the 14 px arrow and a gap of 4: with w = 190 the name ends at 164 and the arrow starts
      // at 168.
      const double nameW = m.w - 16 - 16 - (e.advanced ? 18 : 0);
      p.drawText(QRectF(24, ry, nameW, rowH), Qt::AlignVCenter | Qt::AlignLeft,
                 QFontMetricsF(nf).elidedText(e.name.isEmpty() ? QStringLiteral("—") : e.name, Qt::ElideRight, nameW));
      if (e.advanced) {
        p.setFont(materialIconFont(14));
        p.setPen(theme_.scheme.primary);
        p.drawText(QRectF(m.w - 8 - 14, ry, 14, rowH), Qt::AlignCenter, materialIconText(kit::icons::forward));
      }
      ry += rowH;
    }
    y = ry + (compact ? 8 : 12);
  }
}

}  // namespace kx

#include "moc_tournament_bracket.cpp"
