/*
 * Paints the farewell screen as a function of elapsed milliseconds, so no animation state is kept
 * between frames. setNames() and resizeEvent() drop the cached layout, and layout() measures it
 * again on the next use. paintEvent(), movingArea() and maxScroll() all read that layout and
 * repeat its spacing (20k, 28k, 22k, 14k), so a changed gap has to change in each of them. Wheel
 * and drag input both end in scrollTo(), which moves one vertical offset shared by painting and
 * the moving area.
 */
#include "features/turnier_results/closing_ceremony.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::turnierresults {

using kit::l10n;
using kit::theme;

namespace {}  // namespace

// The factor k by which the layout multiplies its lengths and font sizes: 450 px gives 0.5, 300 px
// stops at 0.45, and from 900 px on it stays 1.
double closingScale(double w) { return std::clamp(w / 900.0, 0.45, 1.0); }

// Name i starts at 0.1 + 0.6 * i / n and takes 0.08 of the reveal to appear. With n = 4, name 2
// starts at 0.4 and is half there at 0.44, which is 1540 ms of the 3500. The last name starts
// before 0.7, so all are complete before the reveal ends.
double closingNameAppear(int i, int n, double reveal) {
  if (n <= 0) return 0;
  const double b = 0.1 + 0.6 * i / n;
  return std::clamp((reveal - b) / 0.08, 0.0, 1.0);
}

// Ranks count from 1. Any rank outside 1 to 3 keeps the struct's size 22 and weight 500 and is
// drawn in white at about 70 % opacity.
ClosingNameStyle closingNameStyle(int rank) {
  ClosingNameStyle s;
  if (rank >= 1 && rank <= 3) {
    static const QRgb colours[3] = {0xFFFFC107, 0xFFCFD8DC, 0xFFCD7F32};
    s.color = QColor::fromRgba(colours[rank - 1]);
    s.baseSize = rank == 1 ? 42 : 32;
    s.weight = 800;
    s.trophy = true;
  } else {
    s.color = QColor(255, 255, 255, 179);
  }
  return s;
}

ClosingCeremonyView::ClosingCeremonyView(QStringList names, QString title, std::function<void()> onExit,
                                         QWidget* parent)
    : QWidget(parent), names_(std::move(names)), title_(std::move(title)) {
  setObjectName(QStringLiteral("ClosingCeremonyView"));
  // Qt no longer clears the background before a paint, so paintEvent() must fill every exposed
  // pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  tap_ = new KioskExitTap(
      new KugelixLogo(40, themeOf(this)), std::move(onExit), {}, [](QWidget* w) { return confirmKioskExit(w, l10n()); },
      this);
  tap_->setGeometry(12, 12, 40, 40);
  // The reveal counts from construction, not from the moment the widget is shown.
  clock_.start();
  // Hands that wave and names that float slowly: 25 frames a second, drawn
  // from pictures of each glyph and name made once.
  motion_ = new LoopMotion(this, 25);
  // Handed over as a function because the area shifts with the scroll offset, the width and the
  // names.
  motion_->setArea([this] { return movingArea(); });
}

void ClosingCeremonyView::setNames(const QStringList& names) {
  names_ = names;
  // layout() compares only the width, so new names must drop the cache here. The clock runs on,
  // and a scroll offset now too large is clamped at the next paint.
  layout_.reset();
  update();
}

void ClosingCeremonyView::resizeEvent(QResizeEvent*) {
  tap_->setGeometry(12, 12, 40, 40);
  layout_.reset();
}

// The reference points into the cache and is valid only until the next reset or rebuild. Height is
// left out of the cache: callers centre with the current height() themselves.
const ClosingCeremonyView::Layout& ClosingCeremonyView::layout() const {
  if (layout_ && layoutWidth_ == width()) return *layout_;
  layoutWidth_ = width();
  // Assigned, not emplaced: clang cannot yet see the nested struct's defaults as a constructor there.
  layout_ = Layout{};
  Layout& L = *layout_;
  L.k = closingScale(width());
  const double k = L.k;
  const auto& th = themeOf(this);
  L.pad = 16 + 16 * k;
  // Hands, 20k, title, 28k, names in wrapping centred lines.
  L.hand.setFamily(QStringLiteral("Noto Color Emoji"));
  L.hand.setPixelSize(std::max(1, int(std::lround(64 * k))));
  const QFontMetricsF hm(L.hand);
  // Includes a 12k gap, so five of these widths make up the row of hands.
  L.handW = hm.horizontalAdvance(QStringLiteral("👋")) + 12 * k;
  L.handH = hm.height();
  L.title = th.text.bodyLarge.toFont(th.fontFamily);
  L.title.setPixelSize(std::max(1, int(std::lround(44 * k))));
  L.title.setWeight(QFont::ExtraBold);
  L.titleH = QFontMetricsF(L.title).height();
  const double maxW = std::min(1000.0, width() - 2 * L.pad);
  // Starting with one empty line keeps back() valid for the first name and lines.size() - 1 from
  // wrapping below zero.
  L.lines.resize(1);
  double lineW = 0;
  for (int i = 0; i < names_.size(); ++i) {
    Item it{i + 1, names_[i], L.title, closingNameStyle(i + 1), 0, 0};
    it.font.setPixelSize(std::max(1, int(std::lround(it.style.baseSize * k))));
    it.font.setWeight(it.style.weight >= 800 ? QFont::ExtraBold : QFont::Medium);
    const QFontMetricsF fm(it.font);
    // A trophy takes 0.8 of the font size plus a 6k gap: 39.6 px for the winner at k = 1.
    // paintEvent() places cup and text by the same numbers.
    it.w = fm.horizontalAdvance(it.name) + (it.style.trophy ? 0.8 * it.font.pixelSize() + 6 * k : 0);
    it.h = fm.height();
    // Greedy wrapping: with a limit of 1000 and k = 1, a line of 700 cannot take a name of 290,
    // since 700 + 22 + 290 = 1012. A name wider than the limit still gets a line of its own,
    // because an empty line never wraps.
    if (!L.lines.back().empty() && lineW + 22 * k + it.w > maxW) {
      L.lines.emplace_back();
      lineW = 0;
    }
    lineW += (L.lines.back().empty() ? 0 : 22 * k) + it.w;
    L.lines.back().push_back(it);
  }
  double namesH = 0;
  for (const auto& l : L.lines) {
    double h = 0;
    for (const auto& it : l) h = std::max(h, it.h);
    namesH += h;
  }
  namesH += std::max<size_t>(0, L.lines.size() - 1) * 14 * k;
  L.total = L.handH + 20 * k + L.titleH + 28 * k + namesH;
  return L;
}

// Has to enclose whatever paintEvent() moves; a pixel outside would keep its old picture until the
// next full repaint. The top offset is therefore computed by the same formula as there.
QRegion ClosingCeremonyView::movingArea() const {
  const Layout& L = layout();
  const double k = L.k;
  const double top = std::max(L.pad, (height() - L.total) / 2) - scroll_;
  QRegion r;
  // The hands' row, with room for a hand turned 0.4 rad about its foot.
  const double handsW = 5 * L.handW + L.handH;
  r += QRectF((width() - handsW) / 2, top - 0.4 * L.handH, handsW, 1.4 * L.handH).toAlignedRect();
  double y = top + L.handH + 20 * k + L.titleH + 28 * k;
  for (const auto& l : L.lines) {
    double w = 0, h = 0;
    for (const auto& it : l) w += it.w, h = std::max(h, it.h);
    w += (l.size() - 1) * 22 * k;
    // Floating 8 px aside, 6 px up and down (12 more while it appears) and
    // 6 % larger at most.
    r += QRectF((width() - w) / 2 - 10 * k - 0.04 * w, y - 8 * k - 0.04 * h, w + 20 * k + 0.08 * w,
                h + 28 * k + 0.08 * h)
             .toAlignedRect();
    y += h + 14 * k;
  }
  return r & rect();
}

// With a total of 1000, a pad of 32 and a height of 800 this gives 264. It is 0 exactly while the
// content and both pads fit.
int ClosingCeremonyView::maxScroll() const {
  const Layout L = layout();
  return std::max(0, int(std::ceil(L.total + 2 * L.pad)) - height());
}

void ClosingCeremonyView::scrollTo(int y) {
  const int next = std::clamp(y, 0, maxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  // The whole widget is repainted because the title scrolls too, although it stands still during
  // the loop.
  update();
}

void ClosingCeremonyView::wheelEvent(QWheelEvent* e) {
  // A usual wheel notch reports 120, so it scrolls 60 px; turning the wheel away from the user
  // moves back to the top.
  scrollTo(scroll_ - e->angleDelta().y() / 2);
  e->accept();
}

// Stores the grabbed point in content coordinates: a press at 500 with offset 100 keeps 600, and
// dragging to 450 then scrolls to 150.
void ClosingCeremonyView::mousePressEvent(QMouseEvent* e) { dragFrom_ = int(e->position().y()) + scroll_; }

void ClosingCeremonyView::mouseMoveEvent(QMouseEvent* e) {
  if (dragFrom_) scrollTo(*dragFrom_ - int(e->position().y()));
}

void ClosingCeremonyView::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

void ClosingCeremonyView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const Layout& L = layout();
  const qreal dpr = devicePixelRatioF();
  const double k = L.k, pad = L.pad, handW = L.handW;
  // Read once, so hands, names and reveal in one frame share the same moment.
  const qint64 ms = now();
  const double wave = double(ms % kWaveMs) / kWaveMs;
  const double reveal = std::clamp(double(ms) / kNamesRevealMs, 0.0, 1.0);
  // Wave and phi enter the sines only as whole multiples of a full turn per period, so nothing
  // jumps when the modulo wraps.
  const double phi = double(ms % kFloatMs) / kFloatMs * 2 * M_PI;
  // Whole device pixels: a picture lands as a copy, not a resampling.
  const auto snap = [dpr](double v) { return std::round(v * dpr) / dpr; };
  // Centred while it fits; taller than the screen it scrolls.
  scroll_ = std::clamp(scroll_, 0, std::max(0, int(std::ceil(L.total + 2 * pad)) - height()));
  const double top = std::max(pad, (height() - L.total) / 2) - scroll_;

  // Each hand turned about the bottom centre of its glyph, in steps of a
  // fortieth of its swing, each step a picture made once.
  constexpr int kHandSteps = 20;
  const QPixmap hand = glyphSprite(QStringLiteral("👋"), L.hand, Qt::white, dpr);
  const QSizeF handSize = QSizeF(hand.size()) / dpr;
  // The distance from the pivot to the farthest glyph corner plus 2 px, so a square of twice this
  // side holds the hand at any angle.
  const double reach = std::ceil((std::hypot(handSize.width() / 2, L.handH) + 2) * dpr) / dpr;
  struct Piece {
    QPointF at;
    QPixmap picture;
    double opacity = 1;
  };
  // Gathered before drawing, since the drawing function below may run for several rectangles and
  // should not build the pictures again.
  std::vector<Piece> pieces;
  double x = (width() - 5 * handW) / 2;
  for (int i = 0; i < 5; ++i) {
    const double angle = 0.4 * std::sin(0.7 * i + 4 * M_PI * wave);
    // Runs from -20 to 20, so at most 41 pictures per hand size. An angle of 0.2 rad gives step
    // 10, which is drawn at about 11.5 degrees.
    const int step = int(std::lround(angle / 0.4 * kHandSteps));
    const QPixmap turned =
        sharedFrame(QStringLiteral("kx-farewell-hand|%1|%2").arg(L.hand.pixelSize()).arg(step),
                    QSize(int(2 * reach), int(2 * reach)), dpr, [&](QPainter& q) {
                      q.translate(reach, reach);
                      q.rotate(0.4 * step / kHandSteps * 180 / M_PI);
                      q.drawPixmap(QPointF(-handSize.width() / 2, -L.handH + (L.handH - handSize.height()) / 2), hand);
                    });
    pieces.push_back({QPointF(snap(x + handW / 2) - reach, snap(top + L.handH) - reach), turned});
    x += handW;
  }
  const double titleTop = top + L.handH + 20 * k;
  double y = titleTop + L.titleH + 28 * k;

  // Each name floats and breathes in steps of 0.75 % of its size.
  constexpr int kScaleSteps = 8;
  // Counts across lines, so the names appear in ranking order whatever the wrapping.
  int index = 0;
  for (const auto& l : L.lines) {
    double w = 0, h = 0;
    for (const auto& it : l) w += it.w, h = std::max(h, it.h);
    w += (l.size() - 1) * 22 * k;
    double lx = (width() - w) / 2;
    for (const auto& it : l) {
      const double appear = closingNameAppear(index, int(names_.size()), reveal);
      const double drift = index * 1.7;
      if (appear > 0) {
        const double dx = 8 * k * std::sin(phi + drift);
        // A name starts up to 12k below its place and rises as it fades in.
        const double dy = 6 * k * std::sin(2 * phi + drift) + 12 * k * (1 - appear);
        // Seventeen steps from -8 to 8 limit the pictures per name; step 4 gives a scale of 1.03.
        const int step = int(std::lround(std::sin(phi + drift + 1) * kScaleSteps));
        const double sc = 1 + 0.06 * step / kScaleSteps;
        const QSize size(int(std::ceil(it.w * sc)) + 2, int(std::ceil(it.h * sc)) + 2);
        // The key carries what changes the picture: font, colour, step and trophy. The name is
        // appended after the arg() calls, so a "%1" inside it is not taken for a placeholder.
        const QPixmap name = sharedFrame(
            QStringLiteral("kx-farewell-name|%1|%2|%3|%4|")
                    .arg(it.font.key())
                    .arg(it.style.color.rgba())
                    .arg(step)
                    .arg(it.style.trophy) +
                it.name,
            size, dpr, [&](QPainter& q) {
              q.translate(size.width() / 2.0, size.height() / 2.0);
              q.scale(sc, sc);
              q.translate(-it.w / 2, -it.h / 2);
              double tx = 0;
              if (it.style.trophy) {
                const double side = 0.8 * it.font.pixelSize();
                const QPixmap cup = glyphSprite(materialIconText(kit::icons::trophy),
                                                materialIconFont(std::max(1, int(side))), it.style.color, dpr);
                const QSizeF cs = QSizeF(cup.size()) / dpr;
                q.drawPixmap(QPointF((side - cs.width()) / 2, (it.h - cs.height()) / 2), cup);
                tx = side + 6 * k;
              }
              const QPixmap text = glyphSprite(it.name, it.font, it.style.color, dpr);
              q.drawPixmap(QPointF(tx, (it.h - QSizeF(text.size()).height() / dpr) / 2), text);
            });
        const QPointF c(lx + it.w / 2 + dx, y + h / 2 + dy);
        pieces.push_back({QPointF(snap(c.x() - size.width() / 2.0), snap(c.y() - size.height() / 2.0)), name, appear});
      }
      // Advances for names still hidden as well, so those already visible keep their places.
      lx += it.w + 22 * k;
      ++index;
    }
    y += h + 14 * k;
  }

  const QRectF titleBox(pad, titleTop, width() - 2 * pad, L.titleH);
  paintEachRect(p, e->region(), [&] {
    p.fillRect(p.clipBoundingRect(), QColor(0x14, 0x10, 0x1F));
    for (const Piece& piece : pieces) {
      p.setOpacity(piece.opacity);
      p.drawPixmap(piece.at, piece.picture);
    }
    // Needed for the title and also for the next rectangle, whose background fill would otherwise
    // be translucent.
    p.setOpacity(1);
    // The title stands still; a frame of the loop does not reach it.
    if (p.clipBoundingRect().intersects(titleBox)) {
      p.setFont(L.title);
      p.setPen(Qt::white);
      p.drawText(titleBox, Qt::AlignCenter, title_);
    }
  });
}

}  // namespace kx::turnierresults

#include "moc_closing_ceremony.cpp"
