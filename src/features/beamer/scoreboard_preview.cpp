/*
 * Draws a miniature scoreboard from a configuration and the fixed sample rows. previewLayout turns
 * configuration and width into rectangles, and paintEvent computes that layout afresh on each
 * paint, then draws from back to front: background, title, progress, banner, standings, ticker.
 * Parts that are switched off stay empty optionals, take no room and are skipped. Since no layout
 * is kept, setConfig only has to store the configuration and ask for a repaint. One factor, the
 * layout's scale, sizes the fonts and most distances, so layout and painting must use the same
 * multiples of it.
 */
#include "features/beamer/scoreboard_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::beamer {

namespace {
// One sample row. The movement is +1 for up, -1 for down and 0 for no arrow, and kRows has one of
// each so that both arrows can be seen. previewLayout and paintEvent both index kRows by row
// number and count on exactly three entries.
struct Sample {
  const char* name;
  int points;
  int movement;
};
constexpr Sample kRows[] = {{"Anna", 24, 0}, {"Ben", 21, 1}, {"Cara", 18, -1}};

QFont px(double size, bool bold = false) {
  QFont f = QFont(currentAppTheme().fontFamily);
  // QFont accepts only pixel sizes above zero, so a very small scale still ends at 1.
  f.setPixelSize(std::max(1, int(std::lround(size))));
  if (bold) f.setWeight(QFont::Bold);
  return f;
}
}  // namespace

QString previewTickerText(const QString& sponsorText) {
  const auto& l = kit::l10n();
  for (const QString& piece : sponsorText.split(QLatin1Char('\n'))) {
    const QString t = piece.trimmed();
    // The first line with visible text wins, trimmed: an empty line followed by " A " shows A.
    // Later lines are ignored.
    if (!t.isEmpty()) return l(texts::scoreboardControl::previewLeads) + QStringLiteral("★ ") + t;
  }
  return l(texts::scoreboardControl::previewLeads) + l(texts::scoreboardControl::previewLast);
}

PreviewLayout previewLayout(const ScoreboardConfig& cfg, double width) {
  PreviewLayout L;
  // A wider preview doesn't enlarge the contents, a narrower one shrinks them: at font scale 1,
  // width 420 gives 1 and width 140 gives 0.5.
  const double s = cfg.fontScale * std::min(1.0, width / PreviewLayout::kLeastWidth);
  L.scale = s;
  L.frame = QSizeF(width, width / PreviewLayout::kAspect);
  L.margin = 8 * s;
  L.titleFont = 11 * s;
  const double left = L.margin, innerW = std::max(0.0, width - 2 * L.margin);
  const double bottom = L.frame.height() - L.margin;
  // From here y runs down from the top, and each part that is shown pushes the next one lower. At
  // width 280, scale 1 and everything on, the title ends at 24, the progress bar at 31 and the
  // banner at 54, and the standings start at 59.
  double y = L.margin;
  const double titleH = 16 * s;
  L.title = QRectF(left, y, innerW, titleH);
  y += titleH;
  if (cfg.roundProgress) {
    y += 4 * s;
    L.progress = QRectF(left, y, innerW, 3 * s);
    y += 3 * s;
  }
  if (cfg.featuredMatch) {
    y += 5 * s;
    L.banner = QRectF(left, y, innerW, 18 * s);
    y += 18 * s;
  }
  y += 5 * s;
  // The ticker is placed from the bottom edge upwards, and the standings get what is left between.
  // In the same example the frame is 157.5 high, the ticker takes 134.5 to 149.5 and the standings
  // end at 131.5.
  double standingsBottom = bottom;
  if (cfg.ticker) {
    const double h = 15 * s;
    L.ticker = QRectF(left, bottom - h, innerW, h);
    standingsBottom = bottom - h - 3 * s;
  }
  // At large scales the parts above and below can use up the whole height; the standings then get
  // height 0 instead of a negative one.
  L.standings = QRectF(left, y, innerW, std::max(0.0, standingsBottom - y));
  const double rowH = 11 * s * 1.3 + 3 * s;
  // Centres the three rows. If they are taller than the area, the offset turns negative and they
  // stick out equally above and below: at width 280 and scale 2 without progress, banner and
  // ticker, 103.8 of rows meet 83.5 of room. paintEvent clips the excess.
  double ry = L.standings.top() + (L.standings.height() - 3 * rowH) / 2;
  for (int i = 0; i < 3; ++i) {
    PreviewLayout::Row r;
    r.rect = QRectF(left, ry + i * rowH, innerW, rowH);
    r.movement = cfg.tableMovement ? kRows[i].movement : 0;
    r.leader = i == 0 && cfg.leaderGlow;
    // 16 for the rank, and 14 more only in rows with an arrow, so names move left when there is
    // none. paintEvent draws rank and arrow in columns of these same widths.
    r.nameX = left + 16 * s + (r.movement != 0 ? 14 * s : 0);
    L.rows.push_back(r);
  }
  L.tickerText = previewTickerText(cfg.sponsorText);
  return L;
}

ScoreboardPreview::ScoreboardPreview(ScoreboardConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("ScoreboardPreview"));
  // The height follows from the width by the fixed aspect, so width 420 asks for 236. The
  // configuration has no part in it, which is why setConfig needs no new layout pass.
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void ScoreboardPreview::setConfig(const ScoreboardConfig& config) {
  config_ = config;
  update();
}

int ScoreboardPreview::heightForWidth(int w) const { return int(std::lround(w / PreviewLayout::kAspect)); }
QSize ScoreboardPreview::sizeHint() const { return {420, heightForWidth(420)}; }

void ScoreboardPreview::paintEvent(QPaintEvent*) {
  const PreviewLayout L = layoutNow();
  const auto& theme = currentAppTheme();
  const KugelixColors colors = kugelixColorsOf(theme);
  const QColor gold = colors.gold, green = colors.success, white(Qt::white);
  const double s = L.scale;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QPainterPath clip;
  const QRectF frame(QPointF(0, 0), L.frame);
  clip.addRoundedRect(frame, PreviewLayout::kRadius, PreviewLayout::kRadius);
  // Everything drawn later is cut to the rounded frame, so the fills needn't care about the
  // corners.
  p.setClipPath(clip);
  if (config_.stageBackground) {
    QLinearGradient g(frame.topLeft(), frame.bottomRight());
    g.setColorAt(0, QColor(0x0B, 0x25, 0x45));
    g.setColorAt(0.5, QColor(0x13, 0x31, 0x5C));
    g.setColorAt(1, QColor(0x0B, 0x1B, 0x2B));
    p.fillRect(frame, g);
  } else {
    p.fillRect(frame, QColor(0x15, 0x19, 0x1D));
  }
  // Title row.
  p.setPen(gold);
  p.setFont(materialIconFont(std::max(1, int(std::lround(14 * s)))));
  const QRectF icon(L.title.left(), L.title.top(), 14 * s, L.title.height());
  p.drawText(icon, Qt::AlignVCenter | Qt::AlignLeft, materialIconText(kit::icons::ball));
  p.setPen(white);
  p.setFont(px(L.titleFont, true));
  // Starts after the icon's 14 and a gap of 4, both scaled; a change of the icon's size has to be
  // made here too.
  p.drawText(L.title.adjusted(14 * s + 4 * s, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Demo-Cup"));
  if (config_.showClock) {
    p.setFont(px(11 * s));
    p.drawText(L.title, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("14:30"));
  }
  if (L.progress) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(white, 0.24));
    p.drawRoundedRect(*L.progress, 4, 4);
    p.setBrush(gold);
    // The filled part is a fixed sample of 60 percent, drawn over the pale full bar.
    p.drawRoundedRect(QRectF(L.progress->topLeft(), QSizeF(L.progress->width() * 0.6, L.progress->height())), 4, 4);
  }
  if (L.banner) {
    QLinearGradient g(L.banner->topLeft(), L.banner->topRight());
    g.setColorAt(0, withOpacity(gold, 0.85));
    g.setColorAt(1, withOpacity(gold, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(*L.banner, 6, 6);
    const QColor ink(0, 0, 0, 222);
    p.setPen(ink);
    p.setFont(materialIconFont(std::max(1, int(std::lround(12 * s)))));
    const QRectF inner = L.banner->adjusted(4 * s, 0, -4 * s, 0);
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, materialIconText(kit::icons::science));
    p.setFont(px(10 * s, true));
    const QRectF text = inner.adjusted(12 * s + 4 * s, 0, 0, 0);
    // The font must be set before this, since the text is shortened by the painter's current
    // metrics.
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(QStringLiteral("Anna vs. Ben · 11:9"), Qt::ElideRight, int(text.width())));
  }
  p.save();
  // Intersecting keeps the rounded frame in force while rows that are too tall are cut at the
  // standings' edges. The restore after the loop lifts this clip again; without it the ticker,
  // which lies below the standings, would be cut away.
  p.setClipRect(L.standings, Qt::IntersectClip);
  for (int i = 0; i < 3; ++i) {
    const auto& r = L.rows[size_t(i)];
    const QRectF row = r.rect.adjusted(0, 1.5 * s, 0, -1.5 * s);
    p.setPen(withOpacity(white, 0.6));
    p.setFont(px(10 * s));
    p.drawText(QRectF(row.left(), row.top(), 16 * s, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::number(i + 1));
    if (r.movement != 0) {
      p.setPen(r.movement > 0 ? green : QColor(0xFF, 0x52, 0x52));
      p.setFont(materialIconFont(std::max(1, int(std::lround(14 * s)))));
      p.drawText(QRectF(row.left() + 16 * s, row.top(), 14 * s, row.height()), Qt::AlignCenter,
                 materialIconText(r.movement > 0 ? kit::icons::arrowUpward : kit::icons::arrowDownward));
    }
    p.setFont(px(11 * s, true));
    const QString points = QString::number(kRows[i].points);
    // Measured while the bold points font is still set, because the name's room ends 4 scaled
    // pixels before the points.
    const double pointsW = p.fontMetrics().horizontalAdvance(points);
    p.setPen(white);
    p.drawText(row, Qt::AlignVCenter | Qt::AlignRight, points);
    // The width is held at 0 or more for large scales, where points and name leave no room for
    // each other.
    const QRectF name(r.nameX, row.top(), std::max(0.0, row.right() - pointsW - 4 * s - r.nameX), row.height());
    p.setFont(px(11 * s, r.leader));
    const QString shown =
        p.fontMetrics().elidedText(QString::fromUtf8(kRows[i].name), Qt::ElideRight, int(name.width()));
    if (r.leader) {
      // The glow: a soft gold light behind the name.
      const double w = p.fontMetrics().horizontalAdvance(shown);
      const QRectF halo(name.left() - 10, name.center().y() - row.height() * 0.6, w + 20, row.height() * 1.2);
      QRadialGradient g(halo.center(), halo.width() / 2);
      g.setColorAt(0, withOpacity(gold, 0.45));
      g.setColorAt(1, withOpacity(gold, 0.0));
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.translate(halo.center());
      p.scale(1.0, halo.height() / halo.width());
      p.drawEllipse(QPointF(0, 0), halo.width() / 2, halo.width() / 2);
      p.restore();
      // The restore has brought back the white pen, so the leader's gold is set only now.
      p.setPen(gold);
    } else {
      p.setPen(white);
    }
    p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft, shown);
  }
  p.restore();
  if (L.ticker) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 89));
    p.drawRoundedRect(*L.ticker, 4, 4);
    const QRectF inner = L.ticker->adjusted(4 * s, 0, -4 * s, 0);
    p.setPen(gold);
    p.setFont(materialIconFont(std::max(1, int(std::lround(11 * s)))));
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, materialIconText(kit::icons::trophy));
    p.setPen(withOpacity(white, 0.7));
    p.setFont(px(9 * s));
    const QRectF text = inner.adjusted(11 * s + 4 * s, 0, 0, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(L.tickerText, Qt::ElideRight, int(text.width())));
  }
}

ScoreboardPreviewCard::ScoreboardPreviewCard(ScoreboardConfig config, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ScoreboardPreviewCard"));
  // Maximum lets the card become lower than its size hint but not higher, so spare height in a
  // layout goes elsewhere.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  const auto& theme = currentAppTheme();
  const auto& l = kit::l10n();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(6);
  auto* head = new QHBoxLayout();
  head->setSpacing(6);
  head->addWidget(iconLabel(kit::icons::preview, 18, &ColorScheme::primary, theme, this));
  head->addWidget(
      styledLabel(l(texts::scoreboardControl::preview), theme.text.labelLarge, theme, &ColorScheme::primary, this));
  head->addStretch(1);
  col->addLayout(head);
  preview_ = new ScoreboardPreview(std::move(config), this);
  // At this width or more the factor in previewLayout is the font scale alone, so the card's
  // preview isn't shrunk for lack of width.
  preview_->setMinimumWidth(int(PreviewLayout::kLeastWidth));
  col->addWidget(preview_);
}

void ScoreboardPreviewCard::setConfig(const ScoreboardConfig& config) { preview_->setConfig(config); }

}  // namespace kx::beamer

#include "moc_scoreboard_preview.cpp"
