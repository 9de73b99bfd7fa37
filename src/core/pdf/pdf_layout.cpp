/*
 * Lays out a tree of nodes in points and paints it into PDF pages, recording the drawn boxes when
 * a report is given. In layout a parent hands a Constraints range down to a child, which stores
 * and returns its chosen size; paint only reads those stored sizes and offsets, so layout has to
 * run first on the same node. Document::render drives this over its page sets and runs two passes
 * when a furniture footer needs the page total. In flowing sets, Splittable nodes are cut into
 * pieces at the page's foot, while other nodes move whole. The font family list is shared between
 * threads behind a mutex; the measuring device and line metrics are kept per thread.
 */
#include "core/pdf/pdf_layout.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "core/util/errors.h"

namespace kx::pdfl {

namespace {

// Slack in points for the tests whether something still fits, so that rounding in a sum of sizes
// does not force a new page or a new run.
constexpr double kEps = 0.01;

// A static inside a function is created at first use, and C++ makes that creation thread-safe, so
// the mutex exists before anyone can lock it.
QMutex& familiesMutex() {
  static QMutex m;
  return m;
}

// The reference gives no protection of its own: hold familiesMutex() for as long as the list is
// read or written through it.
QStringList& familiesSlot() {
  static QStringList f{QStringLiteral("Noto Sans")};
  return f;
}

// Texts are measured against a 72 dpi device, so one font pixel is one point,
// the unit the writer draws in.
QPaintDevice* metricsDevice() {
  // The lambda runs once per thread. With one image for each thread no lock is needed, and the
  // returned pointer stays valid while that thread runs.
  thread_local QImage device = [] {
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);  // 72.009 dpi
    img.setDotsPerMeterY(2835);
    return img;
  }();
  return &device;
}

struct LineMetrics {
  double ascent;
  double height;
};

// Line boxes follow the base face alone: a symbol from a fallback face must
// not make its line taller than its neighbours.
LineMetrics lineMetrics(double size, bool bold) {
  // Kept per thread, so lookups need no lock.
  thread_local std::map<std::pair<int, bool>, LineMetrics> cache;
  // Sizes are keyed in hundredths of a point, because raw doubles compare badly: 9.5 becomes 950,
  // and 10.0 and 10.001 share the entry 1000.
  const auto key = std::make_pair(int(std::lround(size * 100)), bold);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Only the first family counts here; value(0) yields an empty name instead of failing when the
  // list is empty.
  QFont f(fontFamilies().value(0));
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(f, metricsDevice());
  // The height is ascent plus descent without the font's leading, so lines are stacked with no
  // extra gap between them.
  LineMetrics m{fm.ascent(), fm.ascent() + fm.descent()};
  cache.emplace(key, m);
  return m;
}

QPainterPath shapePath(const QRectF& r, const Decoration& d) {
  QPainterPath path;
  if (d.circle) {
    path.addEllipse(r);
  } else if (d.radius > 0) {
    // The radius is capped at half the shorter side: a radius of 10 on a 30 x 8 box becomes 4,
    // which turns the short ends into half circles instead of overlapping corners.
    const double rad = std::min({d.radius, r.width() / 2, r.height() / 2});
    path.addRoundedRect(r, rad, rad);
  } else {
    path.addRect(r);
  }
  return path;
}

void paintDecoration(Canvas& c, const QRectF& r, const Decoration& d, const QString& tag) {
  QPainter& p = c.p();
  const bool hasFill = d.color.has_value() || d.gradient.has_value();
  // A box with nothing to draw still goes into the report if it has a tag, so an invisible box can
  // be located by its tag.
  if (!hasFill && d.borderWidth <= 0) {
    if (!tag.isEmpty()) c.record(QStringLiteral("box"), r, {}, {}, tag);
    return;
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (hasFill) {
    const QPainterPath path = shapePath(r, d);
    // A gradient takes precedence over a plain colour. Its end points are fractions of the box, so
    // from (0,0) to (1,1) runs from the top left to the bottom right corner at whatever size the
    // box has.
    if (d.gradient) {
      QLinearGradient g(r.topLeft() + QPointF(d.gradient->from.x() * r.width(), d.gradient->from.y() * r.height()),
                        r.topLeft() + QPointF(d.gradient->to.x() * r.width(), d.gradient->to.y() * r.height()));
      g.setStops(d.gradient->stops);
      p.fillPath(path, g);
    } else {
      p.fillPath(path, *d.color);
    }
  }
  if (d.borderWidth > 0) {
    QPen pen(d.borderColor, d.borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (d.bottomBorderOnly) {
      // A pen is centred on its path, so the line is moved up by half its width to stay inside the
      // box.
      const double y = r.bottom() - d.borderWidth / 2;
      p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    } else {
      // The outline is drawn half a border width further in, and its radius shrinks by the same
      // amount. With a border of 2 and a radius of 5 the path has radius 4, and the outer edge of
      // the stroke again has radius 5 on the box's own rim.
      const double h = d.borderWidth / 2;
      Decoration inner = d;
      inner.radius = std::max(0.0, d.radius - h);
      p.drawPath(shapePath(r.adjusted(h, h, -h, -h), inner));
    }
  }
  p.restore();
  // The report holds a single colour. A box with only a gradient is reported by its first stop,
  // and one with only a border gets an invalid QColor.
  QColor fill;
  if (d.color) fill = *d.color;
  else if (d.gradient && !d.gradient->stops.isEmpty()) fill = d.gradient->stops.first().second;
  c.record(QStringLiteral("box"), r, {}, fill, tag);
}

}  // namespace

// ---- fonts ------------------------------------------------------------------------

void setFontFamilies(const QStringList& families) {
  QMutexLocker lock(&familiesMutex());
  familiesSlot() = families;
}

QStringList fontFamilies() {
  // The list is copied under the lock, so the caller can go on using its copy while another thread
  // sets new families.
  QMutexLocker lock(&familiesMutex());
  return familiesSlot();
}

QFont fontFor(const TextStyle& st) {
  QFont f;
  f.setFamilies(fontFamilies());
  f.setPointSizeF(st.size);
  f.setBold(st.bold);
  f.setItalic(st.italic);
  // Hinting would fit glyph widths to the coarse 72 dpi pixel grid, and the measured widths would
  // no longer scale evenly with the font size.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  // Any letter spacing turns the shaper's ligatures off, so "fi" stays two
  // letters that search and copy find; 100.02 % changes no width visibly.
  if (st.letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, st.letterSpacing);
  else f.setLetterSpacing(QFont::PercentageSpacing, 100.02);
  return f;
}

// ---- constraints and canvas ----------------------------------------------------------

Constraints Constraints::deflate(const Insets& i) const {
  // An unlimited side must stay at kInf after padding is taken off, because the layouts test for
  // it with ">= kInf". Finite sides stop at zero: 10 points less 16 of padding gives 0, not -6.
  auto sub = [](double v, double d) { return v >= kInf ? kInf : std::max(0.0, v - d); };
  return {std::max(0.0, minW - i.horizontal()), sub(maxW, i.horizontal()), std::max(0.0, minH - i.vertical()),
          sub(maxH, i.vertical())};
}

// std::clamp is undefined when the lower bound exceeds the upper, so the upper bound is raised to
// the minimum first. The minimum therefore wins: minW 50 with maxW 30 gives 50.
double Constraints::clampW(double w) const { return std::clamp(w, minW, std::max(minW, maxW)); }
double Constraints::clampH(double h) const { return std::clamp(h, minH, std::max(minH, maxH)); }

void Canvas::record(const QString& kind, const QRectF& rect, const QString& text, const QColor& fill,
                    const QString& tag) const {
  if (!report_) return;
  // The rectangle goes through the painter's current transform, so that a box drawn inside a
  // ScaleDown is reported at its place and size on the page, not in the child's own coordinates.
  report_->boxes.push_back({page, painter_->transform().mapRect(rect), kind, text, fill, tag});
}

// ---- text -----------------------------------------------------------------------

Paragraph::Paragraph(std::vector<Span> spans, Align align, int maxLines, bool clip)
    : spans_(std::move(spans)), align_(align), maxLines_(maxLines), clip_(clip) {
  // The largest span sets the line height for the whole paragraph. Among spans of equal size the
  // first decides whether the bold face is measured, because the comparison is strict.
  double size = 0;
  bool bold = false;
  for (const auto& s : spans_) {
    if (s.style.size > size) {
      size = s.style.size;
      bold = s.style.bold;
    }
  }
  // Without spans, or without a positive size, a height is still needed for the one empty line
  // that build() reports.
  if (size <= 0) size = 10;
  const LineMetrics m = lineMetrics(size, bold);
  lineHeight_ = m.height;
  ascent_ = m.ascent;
}

Paragraph::~Paragraph() = default;

QString Paragraph::plainText() const {
  QString s;
  for (const auto& sp : spans_) s += sp.text;
  return s;
}

// Breaks the text into lines for one width and stores the result in tl_, lines_ and boxWidth_.
// Alignment plays no part here; paintPieces shifts the lines sideways later.
void Paragraph::build(double width) {
  // lines_ is at least 1 after a build, so a positive value marks a finished one. The shortcut
  // pays off in tables, where a cell is laid out a second time at the same width to fill its row.
  if (lines_ > 0 && std::abs(builtWidth_ - width) < 1e-6) return;
  builtWidth_ = width;
  // An empty cell (a player without phone) needs no layout: one empty line.
  if (std::all_of(spans_.begin(), spans_.end(), [](const Span& sp) { return sp.text.isEmpty(); })) {
    // Also reached with no spans at all, as all_of is true for an empty range. The null tl_ is
    // what tells paintPieces that there is nothing to draw.
    tl_.reset();
    lines_ = 1;
    boxWidth_ = 0;
    return;
  }
  QString all;
  QList<QTextLayout::FormatRange> formats;
  for (const auto& sp : spans_) {
    QString part = sp.text;
    // QTextLayout breaks a line at a line separator, not at '\n'. One character replaces one, so
    // the start and length of the format ranges still match the text.
    part.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout::FormatRange fr;
    fr.start = int(all.size());
    fr.length = int(part.size());
    fr.format.setFont(fontFor(sp.style));
    fr.format.setForeground(sp.style.color);
    formats.append(fr);
    all += part;
  }
  const bool oneLine = clip_ || maxLines_ == 1;
  auto make = [&](const QString& content, const QList<QTextLayout::FormatRange>& fmts) {
    auto tl = std::make_unique<QTextLayout>(content, fontFor(spans_.empty() ? TextStyle{} : spans_.front().style),
                                            metricsDevice());
    QTextOption opt;
    opt.setUseDesignMetrics(true);
    // Clipped text stays unwrapped and is cut by the painter's clip. Other text wraps between
    // words, and inside a word only if the word is too long for a line.
    opt.setWrapMode(oneLine && clip_ ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl->setTextOption(opt);
    // One span is drawn in the layout's own font with the pen of its colour;
    // formats cost a format lookup for every text of a long table.
    if (spans_.size() > 1) tl->setFormats(fmts);
    tl->beginLayout();
    int n = 0;
    for (;;) {
      QTextLine line = tl->createLine();
      if (!line.isValid()) break;
      // The line needs a finite width; 1e7 points is so wide that in practice only explicit
      // separators end a line.
      line.setLineWidth(width >= kInf ? 1e7 : width);
      // Puts the baseline at n * lineHeight_ + ascent_, whatever ascent the line itself has. With
      // a line height of 14 and an ascent of 11, a second line whose own ascent is 13 is placed at
      // 12, so its baseline is at 25, the same as for a line with ascent 11 placed at 14.
      line.setPosition(QPointF(0, n * lineHeight_ + (ascent_ - line.ascent())));
      ++n;
    }
    tl->endLayout();
    return std::make_pair(std::move(tl), n);
  };
  auto [tl, n] = make(all, formats);
  if (maxLines_ > 0 && n > maxLines_ && !clip_) {
    // Cut after the last allowed line and end it with an ellipsis.
    const QTextLine last = tl->lineAt(maxLines_ - 1);
    // This is where the last allowed line starts. The text before it is kept as it is; the text
    // from here to the end is what gets elided.
    const int keepEnd = last.textStart();
    QString rest = all.mid(keepEnd);
    // Finds the span that the last line starts in, so the ellipsis is measured in that span's
    // font. The ranges are ordered by start: with starts 0, 5 and 12 and a cut at 8, the backward
    // search stops at index 1.
    const int fmtIndex = [&] {
      for (int i = int(formats.size()) - 1; i >= 0; --i)
        if (formats[i].start <= keepEnd) return i;
      return 0;
    }();
    const QFontMetricsF fm(formats.isEmpty() ? fontFor(TextStyle{}) : formats[fmtIndex].format.font(), metricsDevice());
    // The remainder must end up on one line, so its own breaks become spaces before it is
    // measured.
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    // Only 98 % of the width is used, for example 196 of 200 points. This leaves room for small
    // differences between this measure in a single font and the final layout, which could
    // otherwise wrap the line once more.
    const QString elided = fm.elidedText(rest, Qt::ElideRight, width >= kInf ? 1e7 : width * 0.98);
    QString cut = all.left(keepEnd);
    // A break made by wrapping is not part of the text. Without an explicit separator the
    // shortened last line could be pulled up into the line before it.
    if (!cut.isEmpty() && !cut.endsWith(QChar::LineSeparator)) cut += QChar::LineSeparator;
    const QString content = cut + elided;
    QList<QTextLayout::FormatRange> fmts;
    for (auto fr : formats) {
      // The ranges are in order of their start, so the first one beyond the shortened text ends
      // the loop.
      if (fr.start >= content.size()) break;
      fr.length = std::min<int>(fr.length, int(content.size()) - fr.start);
      fmts.append(fr);
    }
    // The last range is stretched to the end of the text, so that the added separator and the
    // ellipsis are drawn in that span's format too.
    if (!fmts.isEmpty()) fmts.last().length = int(content.size()) - fmts.last().start;
    auto again = make(content, fmts);
    tl = std::move(again.first);
    n = std::min(again.second, maxLines_);
  }
  // Clipped text counts as one line even if it contains explicit breaks.
  if (clip_) n = std::min(n, 1);
  tl_ = std::move(tl);
  lines_ = std::max(1, n);
  // boxWidth_ is the widest line among those that will be shown, not the width that was offered.
  double w = 0;
  for (int i = 0; i < std::min(n, tl_->lineCount()); ++i) w = std::max(w, tl_->lineAt(i).naturalTextWidth());
  boxWidth_ = w;
}

double Paragraph::naturalWidth() {
  // natural_ is negative until the first call. The measuring is done on a separate clipped copy at
  // unlimited width, so this paragraph's own line breaks and built width are left untouched.
  if (natural_ < 0) {
    Paragraph probe(spans_, align_, 0, true);
    probe.build(kInf);
    // Rounded up to a hundredth and given half a point to spare, so the text does not wrap in a
    // column of exactly this width: 41.237 becomes 41.24, then 41.74.
    natural_ = std::ceil(probe.boxWidth_ * 100) / 100 + 0.5;
  }
  return natural_;
}

QSizeF Paragraph::layout(const Constraints& c) {
  build(c.maxW);
  // The tiny surplus keeps rounding from making the box narrower than its text, while the limit
  // from the parent still holds.
  const double w = c.clampW(std::min(boxWidth_ + 0.01, c.maxW));
  size_ = QSizeF(w, c.clampH(lines_ * lineHeight_));
  return size_;
}

// A piece is one line, so a page break can fall between lines but not through one.
int Paragraph::pieceCount() const { return lines_; }
double Paragraph::pieceHeight(int) const { return lineHeight_; }

void Paragraph::paint(Canvas& c, QPointF at) const { paintPieces(c, at, 0, lines_, false); }

// Draws the lines from "from" up to but not including "to", with the first of them at the top of
// "at". The unnamed flag tells whether this continues an earlier page, which makes no difference
// to plain lines.
void Paragraph::paintPieces(Canvas& c, QPointF at, int from, int to, bool) const {
  const QRectF rect(at.x(), at.y(), size_.width(), (to - from) * lineHeight_);
  if (!tl_) {
    // An empty paragraph is still reported, with empty text, so that its place can be found.
    if (lines_ > 0 && c.recording()) c.record(QStringLiteral("text"), rect, QString(), {}, tag);
    return;
  }
  QPainter& p = c.p();
  const double top = from * lineHeight_;
  const bool plain = spans_.size() == 1;
  const QPen pen = p.pen();
  // With a single span build() sets no formats, so the colour has to come from the pen. The former
  // pen is put back at the end.
  if (plain) p.setPen(spans_.front().style.color);
  if (clip_) {
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
  }
  QString shown;
  for (int i = from; i < to && i < tl_->lineCount(); ++i) {
    QTextLine line = tl_->lineAt(i);
    double dx = 0;
    if (align_ != Align::start) {
      // The free space is measured against the laid out width, which is larger than the text when
      // a parent forces a width, as a table column does.
      const double free = size_.width() - line.naturalTextWidth();
      dx = align_ == Align::center ? free / 2 : free;
    }
    line.draw(&p, QPointF(at.x() + dx, at.y() - top));
    if (!shown.isEmpty()) shown += QLatin1Char('\n');
    shown += tl_->text().mid(line.textStart(), line.textLength()).replace(QChar::LineSeparator, QString());
  }
  if (clip_) p.restore();
  if (plain) p.setPen(pen);
  if (c.recording()) {
    // A whole text is reported as one box with its full text; pieces of a
    // split text carry their own lines.
    const QString text =
        (from == 0 && to >= lines_) ? tl_->text().replace(QChar::LineSeparator, QLatin1Char('\n')) : shown;
    c.record(QStringLiteral("text"), rect, text, {}, tag);
  }
}

// ---- box ------------------------------------------------------------------------

double Box::naturalWidth() {
  // A set width already includes the padding but not the margin, and the child is not asked at
  // all.
  if (width) return *width + margin.horizontal();
  const double inner = child_ ? child_->naturalWidth() : 0;
  return inner + padding.horizontal() + margin.horizontal();
}

// The margin comes off first, then a set width or height applies, then the padding comes off for
// the child. With width 100, padding 10 and margin 5 on both sides, the child gets 80 and the
// stored size is 110 wide.
QSizeF Box::layout(const Constraints& c0) {
  Constraints c = c0.deflate(margin);
  if (width) {
    // A set width still gives way to the parent's limits, and making both bounds equal forces it
    // on the child as well.
    const double w = c.clampW(*width);
    c.minW = c.maxW = w;
  } else if (expandWidth && c.maxW < kInf) {
    c.minW = c.maxW;
  }
  if (height) {
    const double h = c.clampH(*height);
    c.minH = c.maxH = h;
  } else if (minHeight > 0) {
    c.minH = std::min(std::max(c.minH, minHeight), c.maxH);
  }
  Constraints inner = c.deflate(padding);
  QSizeF childSize(0, 0);
  if (child_) {
    Constraints cc = inner;
    // Alignment needs a child that may be smaller than the box; with the minimum still in force
    // the child would fill it and leave no room to move in.
    if (alignment) cc = inner.loosened();
    childSize = child_->layout(cc);
  }
  const double w = c.clampW(childSize.width() + padding.horizontal());
  const double h = c.clampH(childSize.height() + padding.vertical());
  childOffset_ = QPointF(padding.left, padding.top);
  if (alignment && child_) {
    const double freeW = w - padding.horizontal() - childSize.width();
    const double freeH = h - padding.vertical() - childSize.height();
    auto off = [](Align a, double free) { return a == Align::start ? 0.0 : a == Align::center ? free / 2 : free; };
    childOffset_ += QPointF(off(alignment->first, freeW), off(alignment->second, freeH));
  }
  size_ = QSizeF(w + margin.horizontal(), h + margin.vertical());
  return size_;
}

void Box::paint(Canvas& c, QPointF at) const {
  QPainter& p = c.p();
  // size_ includes the margin, so it is removed again to get the area that is decorated and
  // clipped.
  const QRectF r(at.x() + margin.left, at.y() + margin.top, size_.width() - margin.horizontal(),
                 size_.height() - margin.vertical());
  const double prevOpacity = p.opacity();
  // Opacity multiplies with that of the surroundings: a box at 0.5 inside another at 0.5 is drawn
  // at 0.25.
  if (opacity < 1.0) p.setOpacity(prevOpacity * opacity);
  paintDecoration(c, r, deco, tag);
  if (child_) {
    if (clip) {
      p.save();
      // The clip is set after the decoration is painted, so it affects only the child, and
      // intersecting it keeps the clips of outer nodes in force.
      p.setClipPath(shapePath(r, deco), Qt::IntersectClip);
    }
    child_->paint(c, r.topLeft() + childOffset_);
    if (clip) p.restore();
  }
  if (opacity < 1.0) p.setOpacity(prevOpacity);
}

// ---- rows and columns -------------------------------------------------------------

double Flex::naturalWidth() {
  double w = 0;
  for (auto& ch : children_) {
    const double cw = ch->naturalWidth();
    w = horizontal_ ? w + cw : std::max(w, cw);
  }
  return w;
}

// Lays out children without flex first, each in the room its predecessors left, then divides what
// remains by flex. In a row 300 wide with one fixed child of 100 and two with flex 1 and 3, those
// two get 50 and 150.
QSizeF Flex::layout(const Constraints& c) {
  const double maxMain = horizontal_ ? c.maxW : c.maxH;
  const double maxCross = horizontal_ ? c.maxH : c.maxW;
  const double minCross = horizontal_ ? c.minH : c.minW;
  auto childConstraints = [&](double mainMin, double mainMax) {
    double crossMin = 0, crossMax = maxCross;
    // Stretching needs a known limit; when the cross axis is unlimited the children keep their own
    // size.
    if (cross == Cross::stretch && maxCross < kInf) crossMin = maxCross;
    return horizontal_ ? Constraints{mainMin, mainMax, crossMin, crossMax}
                       : Constraints{crossMin, crossMax, mainMin, mainMax};
  };
  auto mainOf = [&](const QSizeF& s) { return horizontal_ ? s.width() : s.height(); };
  auto crossOf = [&](const QSizeF& s) { return horizontal_ ? s.height() : s.width(); };

  std::vector<QSizeF> sizes(children_.size());
  double used = 0, totalFlex = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    auto& ch = children_[i];
    if (ch->flex > 0) {
      totalFlex += ch->flex;
      continue;
    }
    const double room = maxMain >= kInf ? kInf : std::max(0.0, maxMain - used);
    sizes[i] = ch->layout(childConstraints(0, room));
    used += mainOf(sizes[i]);
  }
  if (totalFlex > 0) {
    // The free space is fixed before the loop starts, so a share does not depend on how much of
    // theirs the earlier flex children used.
    const double free = maxMain >= kInf ? 0 : std::max(0.0, maxMain - used);
    for (size_t i = 0; i < children_.size(); ++i) {
      auto& ch = children_[i];
      if (ch->flex <= 0) continue;
      // Along an unlimited axis there is nothing to divide, so flex children take the size they
      // want. Otherwise a loose child may stay below its share, while the others have to fill it
      // exactly.
      const double share = maxMain >= kInf ? kInf : free * ch->flex / totalFlex;
      if (share >= kInf) sizes[i] = ch->layout(childConstraints(0, kInf));
      else sizes[i] = ch->layout(childConstraints(ch->looseFlex ? 0 : share, share));
      used += mainOf(sizes[i]);
    }
  }
  double crossSize = 0;
  for (const auto& s : sizes) crossSize = std::max(crossSize, crossOf(s));
  if (cross == Cross::stretch && maxCross < kInf) crossSize = maxCross;
  crossSize = std::clamp(crossSize, minCross, std::max(minCross, maxCross));
  const double minMain = horizontal_ ? c.minW : c.minH;
  // Takes the whole main axis only if asked to or if a flex child is present, and only when a
  // limit is known; otherwise it is as long as its children.
  double mainSize = (mainMax || totalFlex > 0) && maxMain < kInf ? maxMain : used;
  mainSize = std::clamp(mainSize, minMain, std::max(minMain, maxMain));

  // Stays at zero when the children are too long, so they start at the beginning and run over the
  // far end.
  const double leftover = std::max(0.0, mainSize - used);
  double pos = 0, between = 0;
  const size_t n = children_.size();
  switch (main) {
    case Main::start: break;
    case Main::center: pos = leftover / 2; break;
    case Main::end: pos = leftover; break;
    // A single child has no gap to widen, so it stays at the start and the division by zero is
    // avoided.
    case Main::spaceBetween: between = n > 1 ? leftover / double(n - 1) : 0; break;
    case Main::spaceEvenly:
      // The same space goes before, between and after the children: 60 points left over with 2
      // children makes three gaps of 20.
      between = leftover / double(n + 1);
      pos = between;
      break;
  }
  offsets_.assign(n, QPointF());
  for (size_t i = 0; i < n; ++i) {
    const double cs = crossOf(sizes[i]);
    double crossPos = 0;
    if (cross == Cross::center) crossPos = (crossSize - cs) / 2;
    else if (cross == Cross::end) crossPos = crossSize - cs;
    offsets_[i] = horizontal_ ? QPointF(pos, crossPos) : QPointF(crossPos, pos);
    pos += mainOf(sizes[i]) + between;
  }
  size_ = horizontal_ ? QSizeF(mainSize, crossSize) : QSizeF(crossSize, mainSize);
  return size_;
}

void Flex::paint(Canvas& c, QPointF at) const {
  if (!tag.isEmpty()) c.record(QStringLiteral("box"), QRectF(at, size_), {}, {}, tag);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->paint(c, at + offsets_[i]);
}

// ---- wrap -----------------------------------------------------------------------

double Wrap::naturalWidth() {
  double w = 0;
  for (size_t i = 0; i < children_.size(); ++i) w += children_[i]->naturalWidth() + (i ? spacing : 0);
  return w;
}

QSizeF Wrap::layout(const Constraints& c) {
  // One line of children, holding the indices from first up to but not including last.
  struct Run {
    size_t first = 0, last = 0;
    double width = 0, height = 0;
  };
  std::vector<QSizeF> sizes;
  for (auto& ch : children_) sizes.push_back(ch->layout(Constraints::loose(c.maxW)));
  std::vector<Run> runs;
  Run cur;
  for (size_t i = 0; i < children_.size(); ++i) {
    const double w = sizes[i].width();
    // A run is closed only when it already holds a child, so no empty run can arise, even for a
    // child as wide as the limit. With a limit of 100, spacing 5 and widths 40, 50 and 30, the
    // first two take 95 and the third starts a new run.
    if (i > cur.first && cur.width + spacing + w > c.maxW + kEps) {
      runs.push_back(cur);
      cur = Run{i, i, 0, 0};
    }
    cur.width += (i > cur.first ? spacing : 0) + w;
    cur.height = std::max(cur.height, sizes[i].height());
    cur.last = i + 1;
  }
  if (!children_.empty()) runs.push_back(cur);
  double width = 0, height = 0;
  for (const auto& r : runs) width = std::max(width, r.width);
  width = c.clampW(width);
  offsets_.assign(children_.size(), QPointF());
  for (size_t ri = 0; ri < runs.size(); ++ri) {
    const Run& r = runs[ri];
    if (ri) height += runSpacing;
    // Runs are aligned one by one within the common width, so a short last run is centred or moved
    // to the end by itself.
    double x = align == Align::start ? 0 : align == Align::center ? (width - r.width) / 2 : width - r.width;
    for (size_t i = r.first; i < r.last; ++i) {
      offsets_[i] = QPointF(x, height);
      x += sizes[i].width() + spacing;
    }
    height += r.height;
  }
  size_ = QSizeF(width, c.clampH(height));
  return size_;
}

void Wrap::paint(Canvas& c, QPointF at) const {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->paint(c, at + offsets_[i]);
}

// ---- gaps, images, custom drawing ------------------------------------------------------

QSizeF Gap::layout(const Constraints& c) {
  // kInf as a size means all the room there is. If the room is unlimited as well, the two lines
  // below turn it into zero, so that no unlimited size gets into a parent's sums.
  size_ = QSizeF(c.clampW(w_ >= kInf ? c.maxW : w_), c.clampH(h_ >= kInf ? c.maxH : h_));
  if (size_.width() >= kInf) size_.setWidth(0);
  if (size_.height() >= kInf) size_.setHeight(0);
  return size_;
}

Image::Image(QImage image, double w, double h, Fit fit, bool circle)
    : image_(prepared(std::move(image), w, h, fit)), w_(w), h_(h), fit_(fit), circle_(circle) {}

// Shrinks and cuts the picture once, at construction, for the size it is meant to be drawn at;
// paint relies on that cut having been made.
QImage Image::prepared(QImage image, double w, double h, Fit fit) {
  if (image.isNull()) return image;
  // About 300 dpi is plenty on paper and keeps the file small.
  const int limit = std::max(8, int(std::ceil(std::max(w, h) * 300.0 / 72.0)));
  // Scaling starts only above twice the limit. For a longest side of 72 points the limit is 300
  // pixels, so a picture of up to 600 pixels is kept as it is.
  if (std::max(image.width(), image.height()) > limit * 2) {
    // The same picture scaled the same way (a logo in every page head) is
    // handed out as one image, which the writer then stores once.
    static QMutex memoMutex;
    static std::vector<std::pair<std::tuple<qint64, int, Fit>, QImage>> memo;
    // QImage changes its cacheKey when its pixels are modified, so an altered picture gets an
    // entry of its own.
    const auto key = std::make_tuple(image.cacheKey(), limit, fit);
    QMutexLocker lock(&memoMutex);
    auto hit = std::find_if(memo.begin(), memo.end(), [&](const auto& e) { return e.first == key; });
    if (hit != memo.end()) {
      image = hit->second;
    } else {
      image = (fit == Fit::cover ? image.scaled(limit, limit, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                 : image.scaled(limit, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      // At most eight pictures are held, and the one that was added first makes room for a new
      // one.
      if (memo.size() >= 8) memo.erase(memo.begin());
      memo.emplace_back(key, image);
    }
  }
  if (fit == Fit::cover && w > 0 && h > 0) {
    // Cut here, not at each drawing: the writer would store every cut anew.
    // A cut of a pixel or less is left out, so preparing twice changes nothing.
    const double aspect = w / h;
    int cw = image.width(), ch = image.height();
    // Trims whichever side is too long for the target shape. A 400 x 300 picture for a square
    // keeps its height, is cut to 300 wide and loses 50 pixels at the left and at the right.
    if (double(cw) / ch > aspect) cw = std::max(1, int(std::lround(ch * aspect)));
    else ch = std::max(1, int(std::lround(cw / aspect)));
    if (image.width() - cw > 1 || image.height() - ch > 1)
      image = image.copy((image.width() - cw) / 2, (image.height() - ch) / 2, cw, ch);
  }
  return image;
}

QSizeF Image::layout(const Constraints& c) {
  size_ = QSizeF(c.clampW(w_), c.clampH(h_));
  return size_;
}

void Image::paint(Canvas& c, QPointF at) const {
  const QRectF box(at, size_);
  // Recorded before the check for a null image, so the report shows the reserved place even if no
  // picture was supplied.
  c.record(QStringLiteral("image"), box, {}, {}, tag);
  if (image_.isNull()) return;
  QPainter& p = c.p();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (opacity < 1.0) p.setOpacity(p.opacity() * opacity);
  if (circle_) {
    QPainterPath path;
    path.addEllipse(box);
    p.setClipPath(path, Qt::IntersectClip);
  }
  const QSizeF img(image_.width(), image_.height());
  if (fit_ == Fit::cover && size_ == QSizeF(w_, h_)) {
    p.drawImage(box, image_);  // cut to this shape already
  } else if (fit_ == Fit::cover) {
    // The parent forced another size than the one the picture was cut for, so a middle part is
    // chosen now. A 300 x 300 picture in a 100 x 50 box is scaled by a third and shows its middle
    // 300 x 150 pixels.
    const double scale = std::max(box.width() / img.width(), box.height() / img.height());
    const QSizeF src(box.width() / scale, box.height() / scale);
    const QRectF source((img.width() - src.width()) / 2, (img.height() - src.height()) / 2, src.width(), src.height());
    p.drawImage(box, image_, source);
  } else {
    // Here the whole picture stays visible; it is centred, and the rest of the box is left
    // unpainted.
    const QSizeF s = img.scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2, s.width(),
                       s.height()),
                image_);
  }
  p.restore();
}

QSizeF Custom::layout(const Constraints& c) {
  // kInf asks for the full width on offer, and collapses to zero if that is unlimited too.
  const double w = w_ >= kInf ? (c.maxW >= kInf ? 0 : c.maxW) : w_;
  size_ = QSizeF(c.clampW(w), c.clampH(h_));
  return size_;
}

void Custom::paint(Canvas& c, QPointF at) const {
  const QRectF r(at, size_);
  QPainter& p = c.p();
  // The drawing function may change the pen, brush or clip at will; saving and restoring around it
  // keeps this from leaking into the nodes painted next.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  painter_(p, r);
  p.restore();
  c.record(kind_, r, {}, {}, tag);
}

// ---- stacks and scaling ------------------------------------------------------------

void Stack::add(NodeP child, QPointF at, std::optional<double> width) {
  items_.push_back({std::move(child), at, width});
}

// The items do not influence the stack's own size, which comes from w_ and h_ alone. They may take
// any height and can reach beyond the stack unless clip is set.
QSizeF Stack::layout(const Constraints& c) {
  for (auto& it : items_) {
    if (it.width) it.node->layout(Constraints{*it.width, *it.width, 0, kInf});
    else it.node->layout(Constraints::loose(kInf));
  }
  size_ = QSizeF(c.clampW(w_), c.clampH(h_));
  return size_;
}

void Stack::paint(Canvas& c, QPointF at) const {
  QPainter& p = c.p();
  if (!tag.isEmpty()) c.record(QStringLiteral("box"), QRectF(at, size_), {}, {}, tag);
  if (clip) {
    p.save();
    p.setClipRect(QRectF(at, size_), Qt::IntersectClip);
  }
  // Painted in the order they were added, so later items lie on top.
  for (const auto& it : items_) it.node->paint(c, at + it.at);
  if (clip) p.restore();
}

QSizeF Layered::layout(const Constraints& c) {
  // The content alone decides the size. The background is laid out without limits and cut to the
  // rounded frame when painted.
  size_ = content_->layout(c);
  background_->layout(Constraints::loose(kInf));
  return size_;
}

void Layered::paint(Canvas& c, QPointF at) const {
  QPainter& p = c.p();
  const QRectF r(at, size_);
  paintDecoration(c, r, deco, tag);
  QPainterPath clipPath;
  clipPath.addRoundedRect(r, deco.radius, deco.radius);
  // The background hangs from the top right corner, and at_ shifts it from there. With the right
  // edge at 300, a width of 50 and a shift of 10 it starts at 260, and the 10 points beyond the
  // edge are clipped off.
  const QPointF bgAt(r.right() - background_->size().width() + at_.x(), r.top() + at_.y());
  p.save();
  p.setClipPath(clipPath, Qt::IntersectClip);
  background_->paint(c, bgAt);
  p.restore();
  content_->paint(c, at);
}

QSizeF ScaleDown::layout(const Constraints& c) {
  // Laid out at its natural size, then shrunk to fit both ways.
  const QSizeF natural = child_->layout(Constraints::loose(kInf, kInf));
  // The scale only ever shrinks, and the tighter side decides: 200 x 100 in a space of 100 x 80
  // gives 0.8 for the height and 0.5 for the width, so 0.5 is used and the result is 100 x 50.
  scale_ = 1.0;
  if (c.maxH < kInf && natural.height() > c.maxH) scale_ = c.maxH / natural.height();
  if (c.maxW < kInf && natural.width() > c.maxW) scale_ = std::min(scale_, c.maxW / natural.width());
  size_ = QSizeF(c.clampW(natural.width() * scale_), c.clampH(natural.height() * scale_));
  return size_;
}

void ScaleDown::paint(Canvas& c, QPointF at) const {
  QPainter& p = c.p();
  if (scale_ >= 1.0) {
    child_->paint(c, at);
    return;
  }
  // If a minimum width made the box wider than the shrunk child, the child is centred across it,
  // but it stays at the top.
  const double dx = (size_.width() - child_->size().width() * scale_) / 2;
  p.save();
  // The move has to come before the scaling, so that the position is not scaled along with the
  // child, which is then painted from the origin.
  p.translate(at.x() + std::max(0.0, dx), at.y());
  p.scale(scale_, scale_);
  child_->paint(c, QPointF(0, 0));
  p.restore();
}

// ---- tables ---------------------------------------------------------------------

Table::Table(std::vector<ColumnWidth> columns, std::vector<TableRow> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

double Table::naturalWidth() {
  double w = 0;
  for (size_t ci = 0; ci < columns_.size(); ++ci) {
    if (columns_[ci].kind == ColumnWidth::fixed) {
      w += columns_[ci].value;
      continue;
    }
    double m = 0;
    for (auto& r : rows_)
      if (ci < r.cells.size() && r.cells[ci]) m = std::max(m, r.cells[ci]->naturalWidth());
    w += m;
  }
  return w;
}

// Settles the column widths first and then lays out the cells row by row, since a cell's height
// depends on its width. With no width limit the table is as wide as its content asks.
QSizeF Table::layout(const Constraints& c) {
  const size_t n = columns_.size();
  const double total = c.maxW < kInf ? c.maxW : naturalWidth();
  widths_.assign(n, 0);
  double fixedSum = 0, flexSum = 0, naturalSum = 0;
  std::vector<double> natural(n, 0);
  for (size_t ci = 0; ci < n; ++ci) {
    const auto& col = columns_[ci];
    if (col.kind == ColumnWidth::fixed) {
      widths_[ci] = col.value;
      fixedSum += col.value;
    } else if (col.kind == ColumnWidth::flex) {
      flexSum += col.value;
    } else {
      for (auto& r : rows_)
        if (ci < r.cells.size() && r.cells[ci]) natural[ci] = std::max(natural[ci], r.cells[ci]->naturalWidth());
      naturalSum += natural[ci];
    }
  }
  // Fixed columns get their full width even in a narrow table; the other kinds share what is left,
  // which may be nothing.
  const double rest = std::max(0.0, total - fixedSum);
  if (flexSum > 0) {
    // Beside flex columns, intrinsic ones get their natural width and shrink together only if that
    // is too much. With 300 left, naturals of 80 and 120 and flex 1 and 3, the flex columns get 25
    // and 75. With 150 left, the naturals shrink to 60 and 90 and the flex columns get 0.
    const double naturalShare = std::min(naturalSum, rest);
    const double scale = naturalSum > 0 ? naturalShare / naturalSum : 0;
    for (size_t ci = 0; ci < n; ++ci)
      if (columns_[ci].kind == ColumnWidth::intrinsic) widths_[ci] = natural[ci] * scale;
    const double flexRoom = rest - naturalShare;
    for (size_t ci = 0; ci < n; ++ci)
      if (columns_[ci].kind == ColumnWidth::flex) widths_[ci] = flexRoom * columns_[ci].value / flexSum;
  } else if (naturalSum > 0) {
    // Columns share the width in proportion to their content.
    for (size_t ci = 0; ci < n; ++ci)
      if (columns_[ci].kind == ColumnWidth::intrinsic) widths_[ci] = rest * natural[ci] / naturalSum;
  }
  heights_.assign(rows_.size(), 0);
  for (size_t ri = 0; ri < rows_.size(); ++ri) {
    auto& r = rows_[ri];
    double h = r.minHeight;
    for (size_t ci = 0; ci < n && ci < r.cells.size(); ++ci) {
      // A row may have fewer cells than there are columns, and a cell may be null; both leave the
      // place empty.
      if (!r.cells[ci]) continue;
      const QSizeF s = r.cells[ci]->layout(Constraints{widths_[ci], widths_[ci], 0, kInf});
      h = std::max(h, s.height());
    }
    heights_[ri] = h;
    // Cells fill their row, so shading and alignment reach its full height.
    for (size_t ci = 0; ci < n && ci < r.cells.size(); ++ci)
      if (r.cells[ci] && r.cells[ci]->size().height() < h - 1e-6)
        r.cells[ci]->layout(Constraints{widths_[ci], widths_[ci], h, h});
  }
  double width = 0;
  for (double w : widths_) width += w;
  double height = 0;
  for (double h : heights_) height += h;
  size_ = QSizeF(width, height);
  return size_;
}

int Table::pieceCount() const {
  // The pieces are the body rows. There is at least one, so a table that has only header rows
  // still gets painted.
  const int body = int(rows_.size()) - headerRows;
  return std::max(1, body);
}

double Table::pieceHeight(int i) const {
  // The header travels with the first body row, never alone at a page's foot.
  double h = 0;
  if (i == 0)
    for (int r = 0; r < headerRows && r < int(heights_.size()); ++r) h += heights_[size_t(r)];
  // Pieces do not count the header: with one header row, piece 3 is row 4.
  const int row = headerRows + i;
  if (row < int(heights_.size())) h += heights_[size_t(row)];
  return h;
}

// The page loop sets this height aside on a continued page, so it must equal what paintPieces
// draws there as the repeated header.
double Table::repeatHeight() const {
  if (!repeatHeader) return 0;
  double h = 0;
  for (int r = 0; r < headerRows && r < int(heights_.size()); ++r) h += heights_[size_t(r)];
  return h;
}

void Table::paint(Canvas& c, QPointF at) const { paintPieces(c, at, 0, pieceCount(), false); }

void Table::paintPieces(Canvas& c, QPointF at, int from, int to, bool continued) const {
  std::vector<int> rows;
  // The header goes with the first body row, and again at the top of a continued part if it is to
  // be repeated.
  if (from == 0 || (continued && repeatHeader))
    for (int r = 0; r < headerRows && r < int(rows_.size()); ++r) rows.push_back(r);
  for (int i = from; i < to; ++i) {
    const int r = headerRows + i;
    // The check matters for a table without body rows, where piece 0 stands for the header alone.
    if (r < int(rows_.size())) rows.push_back(r);
  }
  paintRows(c, at, rows);
}

// Paints the fills and cells first and the grid last, because a fill drawn later would cover half
// of the line it touches.
void Table::paintRows(Canvas& c, QPointF at, const std::vector<int>& rows) const {
  QPainter& p = c.p();
  double y = at.y();
  std::vector<double> tops;
  for (int r : rows) {
    const auto& row = rows_[size_t(r)];
    const double h = heights_[size_t(r)];
    tops.push_back(y);
    if (row.fill) {
      p.fillRect(QRectF(at.x(), y, size_.width(), h), *row.fill);
      c.record(QStringLiteral("row"), QRectF(at.x(), y, size_.width(), h), {}, *row.fill);
    }
    double x = at.x();
    for (size_t ci = 0; ci < widths_.size(); ++ci) {
      if (ci < row.cells.size() && row.cells[ci]) {
        const auto& cell = row.cells[ci];
        const double dy = verticalCenter ? (h - cell->size().height()) / 2 : 0;
        cell->paint(c, QPointF(x, y + dy));
      }
      x += widths_[ci];
    }
    y += h;
  }
  const QRectF frame(at.x(), at.y(), size_.width(), y - at.y());
  if (borderWidth > 0 && !rows.empty()) {
    p.save();
    QPen pen(borderColor, borderWidth);
    // Square caps lengthen the lines by half their width, so they meet the frame without a notch.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    // Starts at the second row, as the frame already has the line above the first; the loop for
    // the columns leaves out the right edge for the same reason.
    for (size_t i = 1; i < tops.size(); ++i)
      p.drawLine(QPointF(frame.left(), tops[i]), QPointF(frame.right(), tops[i]));
    double x = at.x();
    for (size_t ci = 0; ci + 1 < widths_.size(); ++ci) {
      x += widths_[ci];
      p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }
    p.restore();
  }
  // A table split over pages is reported as one box for each part, with the part's own height.
  c.record(QStringLiteral("table"), frame, {}, {}, tag);
}

// ---- helpers ----------------------------------------------------------------------

NodeP text(const QString& s, const TextStyle& st, Align align, int maxLines) {
  return std::make_shared<pdfl::Paragraph>(std::vector<Span>{{s, st}}, align, maxLines);
}

NodeP rich(std::vector<Span> spans, Align align, int maxLines) {
  return std::make_shared<pdfl::Paragraph>(std::move(spans), align, maxLines);
}

NodeP gap(double h) { return std::make_shared<Gap>(0, h); }
NodeP hgap(double w) { return std::make_shared<Gap>(w, 0); }

NodeP spacer(double flex) {
  auto g = std::make_shared<Gap>(0, 0);
  g->flex = flex;
  return g;
}

NodeP column(std::vector<NodeP> children, Cross cross) {
  auto f = std::make_shared<Flex>(false, std::move(children));
  f->cross = cross;
  return f;
}

NodeP row(std::vector<NodeP> children, Cross cross, Main main) {
  auto f = std::make_shared<Flex>(true, std::move(children));
  f->cross = cross;
  f->main = main;
  // Without this the row would be only as long as its children, and there would be no leftover
  // space for the alignment to distribute.
  f->mainMax = main != Main::start;
  return f;
}

// Sets the flex on the node itself and hands the same node back, so a node used in two places
// carries it in both.
NodeP expanded(NodeP child, double flex) {
  child->flex = flex;
  child->looseFlex = false;
  return child;
}

NodeP flexible(NodeP child, double flex) {
  child->flex = flex;
  child->looseFlex = true;
  return child;
}

std::shared_ptr<Box> box(NodeP child) { return std::make_shared<Box>(std::move(child)); }

NodeP padded(NodeP child, Insets padding) {
  auto b = box(std::move(child));
  b->padding = padding;
  return b;
}

NodeP sized(NodeP child, std::optional<double> w, std::optional<double> h) {
  auto b = box(std::move(child));
  b->width = w;
  b->height = h;
  return b;
}

NodeP centered(NodeP child) { return aligned(std::move(child), Align::center, Align::center); }

NodeP aligned(NodeP child, Align h, Align v) {
  auto b = box(std::move(child));
  b->alignment = std::make_pair(h, v);
  // A box as narrow as its child would leave nothing to align in, hence the full width. Vertical
  // alignment shows only if the parent imposes a larger height, as a table row does.
  b->expandWidth = true;
  return b;
}

NodeP rule(double thickness, const QColor& color) {
  auto b = box();
  b->height = thickness;
  b->expandWidth = true;
  b->deco.color = color;
  return b;
}

// Marks the given node itself, without a wrapper. On a breakable Flex the tag has a side effect:
// flatten() no longer takes it apart, so it stays in one piece across page breaks.
NodeP tagged(NodeP n, const QString& tag) {
  n->tag = tag;
  return n;
}

NodeP keepTogether(NodeP child) { return std::make_shared<KeepTogether>(std::move(child)); }

NodeP bullet(NodeP content) {
  // Converts millimetres to points, 72 points to an inch of 25.4 mm, so the 2 mm dot is about 5.67
  // points wide.
  constexpr double mm = 72.0 / 25.4;
  auto dot = std::make_shared<Custom>(2 * mm, 2 * mm, [](QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(r);
  });
  auto dotBox = box(dot);
  dotBox->margin = Insets::only(5 * mm, 1.5 * mm, 2 * mm, 0);
  // The content gets the width left beside the dot and wraps within it, so further lines do not
  // run under the dot; the start alignment keeps the dot near the first line.
  auto line = row({dotBox, expanded(std::move(content))}, Cross::start);
  auto b = box(line);
  b->margin = Insets::only(0, 0, 0, 2 * mm);
  return b;
}

// ---- documents ---------------------------------------------------------------------

void Document::addFixed(PageFormat format, NodeP content) {
  PageSet s;
  s.format = format;
  s.fixed = true;
  s.content.push_back(std::move(content));
  sets_.push_back(std::move(s));
}

void Document::addFlowing(PageFormat format, std::vector<NodeP> content, NodeP footer, double footerGap) {
  PageSet s;
  s.format = format;
  s.content = std::move(content);
  s.footer = std::move(footer);
  s.footerGap = footerGap;
  sets_.push_back(std::move(s));
}

// The furniture's footer is a function of page number and page count, and its presence is what
// makes render() run the counting pass.
void Document::addFlowing(PageFormat format, std::vector<NodeP> content, PageFurniture furniture) {
  PageSet s;
  s.format = format;
  s.content = std::move(content);
  s.furniture = std::move(furniture);
  sets_.push_back(std::move(s));
}

namespace {

QPageLayout pageLayoutFor(const PageFormat& f) {
  // The page itself has no margins, so the origin is the paper's corner; renderPass applies the
  // margins of the format when it places content.
  return QPageLayout(QPageSize(QPageSize::A4), f.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

struct FlowItem {
  NodeP node;
  Cross cross;
};

// Takes breakable columns apart, nested ones too, so that a page break can fall between their
// children. A child keeps the cross alignment of the Flex it came from. A tagged Flex stays whole,
// because its own paint has to report its box.
void flatten(const NodeP& n, Cross cross, std::vector<FlowItem>& out) {
  if (auto* f = dynamic_cast<Flex*>(n.get()); f && f->breakable && f->tag.isEmpty()) {
    for (const auto& ch : f->children()) flatten(ch, f->cross, out);
    return;
  }
  out.push_back({n, cross});
}

}  // namespace

QByteArray Document::render(PdfLayoutReport* report, int* pageCount) {
  // renderPass takes the first page layout from the first set, so an empty document has to be
  // refused here.
  if (sets_.empty()) throw ArgumentError(QStringLiteral("a document needs at least one page"), QStringLiteral("pages"));
  const bool numbered =
      std::any_of(sets_.begin(), sets_.end(), [](const PageSet& s) { return bool(s.furniture.footer); });
  QByteArray bytes;
  int pages = 0;
  // "n/N" needs the count before the first footer is drawn: a first pass
  // counts the pages, the second writes them.
  if (numbered) {
    QByteArray draft;
    // The draft is thrown away, and it gets no report, as the boxes would otherwise be recorded
    // twice.
    pages = renderPass(draft, nullptr, 0);
  }
  pages = renderPass(bytes, report, pages);
  if (pageCount) *pageCount = pages;
  return bytes;
}

int Document::renderPass(QByteArray& bytes, PdfLayoutReport* report, int totalPages) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  int pages = 0;
  {
    // Lives in an inner block, so the writer is gone before the buffer it writes to and before the
    // caller uses the bytes.
    QPdfWriter writer(&buffer);
    // At 72 dpi one painter unit is one point, which matches the device the texts are measured
    // against.
    writer.setResolution(72);
    writer.setCreator(QString());
    writer.setTitle(title);
    // Has to be set before the painter begins, because begin() opens the first page with it. For
    // that reason newPage() is called only from the second page on.
    writer.setPageLayout(pageLayoutFor(sets_.front().format));
    QPainter painter;
    if (!painter.begin(&writer)) throw StateError(QStringLiteral("pdf_writer_failed"));
    Canvas canvas(&painter, report);
    bool first = true;
    auto newPage = [&](const PageFormat& f) {
      if (!first) {
        // The layout applies to the page opened next, so it is set before newPage(); a portrait
        // set can be followed by a landscape one.
        writer.setPageLayout(pageLayoutFor(f));
        writer.newPage();
      }
      first = false;
      // The page index starts at zero and runs on across page sets.
      canvas.page = pages++;
      if (report) report->pageSizes.push_back(f.size());
    };
    for (auto& set : sets_) {
      const QSizeF page = set.format.size();
      const Insets m = set.format.insets();
      const double cw = page.width() - m.horizontal();
      const double ch = page.height() - m.vertical();
      if (set.fixed) {
        newPage(set.format);
        auto& content = set.content.front();
        // A fixed page gets the exact width and at most the height between the margins; what still
        // sticks out is cut off by the clip.
        content->layout(Constraints{cw, cw, 0, ch});
        painter.save();
        painter.setClipRect(QRectF(m.left, m.top, cw, ch));
        content->paint(canvas, QPointF(m.left, m.top));
        painter.restore();
        continue;
      }
      const PageFurniture& fur = set.furniture;
      double footerH = 0;
      if (set.footer) footerH = set.footer->layout(Constraints{cw, cw, 0, ch}).height() + set.footerGap;
      // The furniture footer is measured once, as page 1, and the same space is kept free on each
      // page of the set, so its height should not vary with the page number.
      if (fur.footer)
        footerH = fur.footer(1, std::max(totalPages, 1))->layout(Constraints{cw, cw, 0, ch}).height() + fur.footerGap;
      double headerH = 0;
      if (fur.header) headerH = fur.header->layout(Constraints{cw, cw, 0, ch}).height() + fur.headerGap;
      double top = m.top;
      // The lowest y content may reach: on a page 842 high with a bottom margin of 40, a footer of
      // 20 and a gap of 10 it is 772.
      const double bottom = page.height() - m.bottom - footerH;
      std::vector<FlowItem> items;
      for (const auto& n : set.content) flatten(n, Cross::stretch, items);
      double y = top;
      auto startPage = [&] {
        newPage(set.format);
        // The document's first page carries no header.
        top = m.top;
        // The index counts through the whole document, so the first page of a later set does carry
        // its header.
        if (fur.header && canvas.page > 0) {
          fur.header->paint(canvas, QPointF(m.left, m.top));
          top += headerH;
        }
        y = top;
      };
      auto finishPage = [&] {
        if (set.footer)
          set.footer->paint(canvas, QPointF(m.left, page.height() - m.bottom - set.footer->size().height()));
        if (fur.footer) {
          // The footer is built anew for each page because its numbers change, so it needs its own
          // layout before it is painted. The index starts at zero, hence the + 1.
          NodeP f = fur.footer(canvas.page + 1, totalPages);
          const QSizeF fs = f->layout(Constraints{cw, cw, 0, ch});
          f->paint(canvas, QPointF(m.left, page.height() - m.bottom - fs.height()));
        }
      };
      startPage();
      for (const auto& item : items) {
        // Stretched items are forced to the full width; others take what they need and are shifted
        // sideways below.
        const Constraints cc = item.cross == Cross::stretch ? Constraints{cw, cw, 0, kInf} : Constraints::loose(cw);
        const QSizeF s = item.node->layout(cc);
        double x = m.left;
        if (item.cross == Cross::center) x += (cw - s.width()) / 2;
        else if (item.cross == Cross::end) x += cw - s.width();
        if (y + s.height() <= bottom + kEps) {
          item.node->paint(canvas, QPointF(x, y));
          y += s.height();
          continue;
        }
        auto* split = dynamic_cast<Splittable*>(item.node.get());
        if (!split || dynamic_cast<KeepTogether*>(item.node.get())) {
          // An item that cannot be split moves to a new page, unless it is already at the top of
          // one. An item taller than the page is then painted past the foot, since another page
          // would not help; y ends up below the limit, and the next item with a height starts a
          // new page.
          if (y > top + kEps) {
            finishPage();
            startPage();
          }
          item.node->paint(canvas, QPointF(x, y));
          y += s.height();
          continue;
        }
        int next = 0;
        const int count = split->pieceCount();
        bool continued = false;
        while (next < count) {
          const double head = continued ? split->repeatHeight() : 0;
          double used = head;
          int end = next;
          while (end < count && y + used + split->pieceHeight(end) <= bottom + kEps) {
            used += split->pieceHeight(end);
            ++end;
          }
          if (end == next) {
            // Not even one piece fits here, so it is tried again on a fresh page. "continued" is
            // set only if an earlier piece was painted, as a table that starts there brings its
            // header with its first row.
            if (y > top + kEps) {
              finishPage();
              startPage();
              continued = next > 0;
              continue;
            }
            // At the top of a page one piece is taken in any case; otherwise the loop would open
            // new pages forever.
            used += split->pieceHeight(end);
            ++end;  // taller than a whole page: it is cut at the page's foot
          }
          split->paintPieces(canvas, QPointF(x, y), next, end, continued);
          y += used;
          next = end;
          if (next < count) {
            finishPage();
            startPage();
            continued = true;
          }
        }
      }
      finishPage();
    }
    // Ending the painter completes the PDF, which must happen while the writer still exists.
    painter.end();
  }
  return pages;
}

}  // namespace kx::pdfl
