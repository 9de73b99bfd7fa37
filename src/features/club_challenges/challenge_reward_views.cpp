/*
 * Draws the rewards of club challenges: artifact cards, a player's badge showcase, a group's
 * achievement pills and trophy medals. The two list widgets watch provider streams, and a change
 * reaches rebuild() through a scheduler, which throws the old body away and builds a new one from
 * the current values. The card and the medal are painted by hand. Where they move, a ticker
 * callback works out the current animation step, stores it in the widget and returns the region to
 * repaint; paintEvent then reads that step and copies ready-made pictures. Picture geometry and
 * repaint regions are computed from the same helpers and constants, so they have to change
 * together.
 */
#include "features/club_challenges/challenge_reward_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "core/challenges/reward_ranks.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "features/club_challenges/challenge_icons.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

QImage renderSvg(const QString& path, int side, double scale) {
  // The same few pictures at the same sizes, drawn once: a board shows many.
  static QHash<QString, QImage> drawn;
  // The key holds every argument, since each of them changes the pixels. A new parameter has to be
  // added here too, or calls that differ in it would get each other's picture.
  const QString key = path + QLatin1Char('|') + QString::number(side) + QLatin1Char('|') + QString::number(scale);
  if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
  // The image has two pixels per logical unit whatever the screen's ratio is, which is why that
  // ratio is not part of the key.
  const qreal dpr = 2;
  QImage img(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addEllipse(QRectF(0, 0, side, side));
  p.setClipPath(clip);
  const double s = side * scale;
  QSvgRenderer svg(path);
  if (svg.isValid()) {
    svg.render(&p, QRectF((side - s) / 2, (side - s) / 2, s, s));
  } else {
    p.setFont(materialIconFont(side));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, materialIconText(kit::icons::shield));
  }
  // Painting ends before the image is stored, so that the cache and the caller share one finished
  // picture.
  p.end();
  drawn.insert(key, img);
  return img;
}

// Works on a copy: writing through scanLine() detaches it, so the picture held in renderSvg's
// cache keeps its colours.
QImage greyed(const QImage& in) {
  QImage out = in;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = line[x];
      const int g = qGray(c);
      // The pixels are premultiplied, so no channel may exceed alpha. The grey is capped for that
      // reason: a grey of 126 at alpha 90 is stored as 90, while at alpha 255 it stays 126.
      line[x] = qRgba(std::min(g, qAlpha(c)), std::min(g, qAlpha(c)), std::min(g, qAlpha(c)), qAlpha(c));
    }
  }
  return out;
}

}  // namespace

// The switch has no default label, so a compiler can warn when a rarity is added. Mythic leaves
// the switch and gets the return below it, as would a value outside the enum; rarityColor works
// the same way.
QString artifactRarityLabel(const AppLocalizations& l, ArtifactRarity rarity) {
  switch (rarity) {
    case ArtifactRarity::rare: return l(tx::rarityRare);
    case ArtifactRarity::epic: return l(tx::rarityEpic);
    case ArtifactRarity::legendary: return l(tx::rarityLegendary);
    case ArtifactRarity::mythic: break;
  }
  return l(tx::rarityMythic);
}

QColor rarityColor(ArtifactRarity rarity) {
  switch (rarity) {
    case ArtifactRarity::rare: return QColor(0x42, 0xA5, 0xF5);
    case ArtifactRarity::epic: return QColor(0xAB, 0x47, 0xBC);
    case ArtifactRarity::legendary: return QColor(0xFF, 0xB3, 0x00);
    case ArtifactRarity::mythic: break;
  }
  return QColor(0xE9, 0x1E, 0x63);
}

// Tiers count from 0 for gold. Any other number, negative ones included, gives white, and the
// medallion's painting treats exactly those tiers as its pale variant.
QColor trophyTierColor(int64_t tier) {
  switch (tier) {
    case 0: return QColor(0xF2, 0xA9, 0x00);
    case 1: return QColor(0x8A, 0x92, 0x99);
    case 2: return QColor(0xA9, 0x71, 0x2F);
    default: return QColor(Qt::white);
  }
}

// ---- artifact card ----

namespace {
// The aura breathes over 3.4 s in twelve steps each way; the band sweeps
// every 2.4 s in 24 steps. Each step is a picture made once.
constexpr int kAuraMs = 3400, kAuraSteps = 12, kBandMs = 2400, kBandFrames = 24;
// The band's step at a phase of its sweep; -1 while it is off the frame (the
// band, turned by half a radian, reaches 0.59 of the frame's side either way
// from its centre).
int bandFrameAt(double phase) {
  // The modulo brings a phase of exactly 1 back to step 0 instead of a step 24 that does not
  // exist.
  const int i = int(phase * kBandFrames) % kBandFrames;
  const double centre = 2.6 * i / kBandFrames - 1 + 0.21;
  // With 24 steps the centre runs from -0.79 in steps of about 0.108. Steps 2 to 21 touch the
  // frame; 0, 1, 22 and 23 give -1. At step 2 the centre is -0.573, and adding 0.59 just passes 0;
  // at step 22 it is 1.593, and subtracting 0.59 stays just above 1.
  return centre + 0.59 > 0 && centre - 0.59 < 1 ? i : -1;
}
// The band of step `band` across a frame of side `s`, before it is turned
// about its centre by half a radian.
QRectF bandRect(int band, int s) {
  // For s = 122 and step 12 the band starts at x = 36.6 and is 51.24 wide. It runs from 36.6 above
  // the frame to 48.8 below it, so that its ends stay outside once it is turned. The 0.21 in
  // bandFrameAt is half of the width factor 0.42 used here.
  const double w = double(band) / kBandFrames;
  return QRectF(s * (2.6 * w - 1), -0.3 * s, 0.42 * s, 1.7 * s);
}
QTransform bandTurn(const QRectF& r) {
  return QTransform()
      .translate(r.center().x(), r.center().y())
      .rotate(0.5 * 180 / M_PI)
      .translate(-r.center().x(), -r.center().y());
}
// What of the frame the band's step lights, strip by strip down the frame:
// the band crosses it slantwise.
QRegion bandArea(int band, int s) {
  const QRectF r = bandRect(band, s);
  const QPolygonF turned = bandTurn(r).map(QPolygonF(r));
  constexpr int kStrips = 4;
  QRegion lit;
  for (int i = 0; i < kStrips; ++i) {
    // Each height is the difference of two rounded edges, so the strips join without gaps when s
    // is not divisible by four: 122 gives edges at 0, 30, 61, 91 and 122.
    const QRect strip(0, s * i / kStrips, s, s * (i + 1) / kStrips - s * i / kStrips);
    const QRectF part = turned.intersected(QPolygonF(QRectF(strip))).boundingRect();
    // One pixel is added on either side for the antialiased edge, then the part is cut to its
    // strip. Four narrow pieces cover far less than the bounding box of the whole slanted band. A
    // step that misses the frame yields an empty region.
    if (!part.isEmpty()) lit += part.toAlignedRect().adjusted(-1, 0, 1, 0) & strip;
  }
  return lit;
}
}  // namespace

ArtifactCard::ArtifactCard(const ArtifactDef& def, bool earned, int size, double pictureScale, QWidget* parent,
                           int glowRoom)
    : QWidget(parent), def_(def), earned_(earned), size_(size), scale_(pictureScale), room_(std::max(3, glowRoom)) {
  setObjectName(QStringLiteral("ArtifactCard"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(def.description);
  setAccessibleName(def.name);
  const auto asset = def.asset();
  // A definition without an asset passes no path and so ends up with renderSvg's shield glyph.
  picture_ = renderSvg(asset ? QStringLiteral(":/") + *asset : QString(), size, pictureScale);
  if (!earned) picture_ = greyed(picture_);
  setFixedSize(sizeHint());
  if (earned) {
    // The aura and the band move; the name and the rarity below stay. The
    // face is opaque within its ring: a step of the aura repaints what lies
    // around the square inside it, a step of the band the strips it leaves
    // and enters. Ten frames a second, on the beat of the board's other loops.
    ticker_ = new LoopMotion(this, 10);
    // When the motion does not run, neither the band areas nor the callback are needed, and the
    // card stays a still picture.
    if (!ticker_->running()) return;
    aura_ = 0;
    band_ = bandFrameAt(0);
    // The index is the band's step, and the areas are moved by room_ from the frame's coordinates
    // into the widget's. Off-frame steps have entries too, so that a step can index the list
    // directly.
    for (int i = 0; i < kBandFrames; ++i) bandAreas_.push_back(bandArea(i, size_ + 10).translated(room_, room_));
    ticker_->setArea([this] {
      const double breath = ticker_->swing(kAuraMs);
      const int aura = int(std::lround(breath * kAuraSteps));
      const int band = bandFrameAt(ticker_->phase(kBandMs));
      const int s = size_ + 10;
      QRegion dirty;
      if (aura != aura_) {
        // A square reaching 0.34 s from the centre has its corners at about 0.48 s, inside the
        // disc's radius of 0.5 s. The opaque face covers the aura there, so that square can be
        // left out. For s = 122 it reaches 41, with corners at about 58 of 61.
        const int inner = int(s * 0.34);
        const QPoint centre(room_ + s / 2, room_ + s / 2);
        dirty = QRegion(0, 0, width(), 2 * room_ + s) -
                QRegion(QRect(centre - QPoint(inner, inner), centre + QPoint(inner, inner)));
      }
      const auto lit = [&](int step) { return step < 0 ? QRegion() : bandAreas_[size_t(step)]; };
      // The old strips are needed to wipe the band where it was, the new ones to show it where it
      // is. Step -1 adds nothing, so entering or leaving the frame repaints one side only.
      if (band != band_) dirty += lit(band_) + lit(band);
      // The steps are stored only after the comparison, as the region depends on the difference
      // between old and new. paintEvent reads them from here and does not ask the ticker itself.
      aura_ = aura;
      band_ = band;
      return dirty;
    });
  }
}

QString ArtifactCard::rarityText() const { return earned_ ? artifactRarityLabel(ccL10n(), def_.rarity) : QString(); }

// Two name lines are reserved even for a short name, so cards of one size and kind have equal
// height. With size 112 and a room of 16 the width is 112 + 10 + 32 = 154. The constructor fixes
// the size from this, after size_, room_ and earned_ are set.
QSize ArtifactCard::sizeHint() const {
  const auto theme = kugelixThemeData();
  const QFontMetrics name(theme.text.bodySmall.withWeight(600).toFont(theme.fontFamily));
  const int h = room_ + size_ + 10 + 6 + 2 * name.height() + (earned_ ? 16 : 0);
  return QSize(size_ + 10 + 2 * room_, h);
}

void ArtifactCard::paintEvent(QPaintEvent* e) {
  const auto theme = kugelixThemeData();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor rc = rarityColor(def_.rarity);
  const int s = size_ + 10;
  const QRectF box(room_, room_, s, s);
  const qreal dpr = devicePixelRatioF();
  if (earned_) {
    // Every layer is a picture made once; a frame copies them unscaled, and
    // a card keeps the step it shows at hand.
    const auto shown = [dpr](Shown& s, int step, const std::function<QPixmap()>& make) -> const QPixmap& {
      if (s.step != step || s.dpr != dpr) s = {step, dpr, make()};
      return s.picture;
    };
    // The aura fades out to nothing within the room around the frame, so the
    // card's edge never cuts it; at rest it stands at 40 %.
    const int step = aura_;
    const QPixmap& aura = shown(auraShown_, step, [&] {
      return sharedFrame(QStringLiteral("kx-artifact-aura|%1|%2|%3|%4").arg(rc.rgba()).arg(s).arg(room_).arg(step),
                         QSize(s + 2 * room_, s + 2 * room_), dpr, [&](QPainter& q) {
                           // A negative step means rest. Otherwise steps 0 to 12 raise the opacity
                           // from 0.35 to 0.70 and widen the glow from 70 % to 100 % of the room.
                           const double a = step < 0 ? 0 : double(step) / kAuraSteps;
                           const double glowOpacity = step < 0 ? 0.4 : 0.35 + 0.35 * a;
                           // With s = 122 and a room of 16 the radius goes from 71.85 to 76.5. The
                           // picture's edge lies 77 from the centre, so even the widest glow ends
                           // half a pixel before it.
                           const double reach = s / 2.0 + (room_ - 0.5) * (0.7 + 0.3 * a);
                           QRadialGradient glow(box.center(), reach);
                           QColor g0 = rc;
                           g0.setAlphaF(glowOpacity);
                           QColor g1 = rc;
                           g1.setAlphaF(0);
                           // The colour is held up to the frame's rim and fades out only beyond
                           // it. As room_ is at least 3, the reach is greater than s / 2 and this
                           // inner stop stays below the last one at 1.
                           glow.setColorAt(s / 2.0 / reach * 0.8, g0);
                           glow.setColorAt(s / 2.0 / reach, g0);
                           glow.setColorAt(1, g1);
                           q.setPen(Qt::NoPen);
                           q.setBrush(glow);
                           q.drawEllipse(box.center(), reach, reach);
                         });
    });
    const QRectF disc(0, 0, s, s);
    // The frame: 12 % fill and the picture inset by 5 inside a 2 px ring in
    // the rarity colour.
    const QPixmap& face = face_.get(QSize(s, s), dpr, theme.scheme.surface.rgba(), [&](QPainter& q) {
      QPainterPath clip;
      clip.addEllipse(disc);
      q.setClipPath(clip);
      QColor fill = rc;
      fill.setAlphaF(0.12);
      // The surface colour goes under the tint so that the face is opaque; otherwise the aura
      // would show through, and the square left out of its repaints would keep an old step. The
      // same colour is the picture's key, so a theme change redraws the face.
      q.fillRect(disc, theme.scheme.surface);
      q.fillRect(disc, fill);
      q.drawImage(disc.adjusted(5, 5, -5, -5), picture_);
      q.setClipping(false);
      q.setPen(QPen(rc, 2));
      // A 2 px pen centred 1 px inside the edge covers the outer 2 px. The picture starts at 5,
      // which leaves 3 px of tint between them, and the band's clip below begins right at the
      // ring's inner edge.
      q.drawEllipse(disc.adjusted(1, 1, -1, -1));
    });
    // The band passes inside the ring.
    const int band = band_;
    const QPixmap& shine = shown(bandShown_, band, [&] {
      if (band < 0) return QPixmap();
      return sharedFrame(QStringLiteral("kx-artifact-band|%1|%2").arg(s).arg(band), QSize(s, s), dpr, [&](QPainter& q) {
        QPainterPath clip;
        clip.addEllipse(disc.adjusted(2, 2, -2, -2));
        q.setClipPath(clip);
        const QRectF r = bandRect(band, s);
        // The clip is set before the turn and stays a circle on the frame. Set afterwards, it
        // would be turned about the band's centre and land off the ring.
        q.setTransform(bandTurn(r), true);
        QLinearGradient lg(r.topLeft(), r.bottomLeft());
        lg.setColorAt(0, QColor(255, 255, 255, 0));
        lg.setColorAt(0.5, QColor(255, 255, 255, 128));
        lg.setColorAt(1, QColor(255, 255, 255, 0));
        q.fillRect(r, lg);
      });
    });
    paintEachRect(p, e->region(), [&] {
      // The order counts: the opaque face hides the middle of the aura, and the translucent band
      // has to lie over the face.
      p.drawPixmap(0, 0, aura);
      p.drawPixmap(room_, room_, face);
      if (!shine.isNull()) p.drawPixmap(room_, room_, shine);
    });
  } else {
    p.setOpacity(0.32);
    p.drawImage(box.adjusted(5, 5, -5, -5), picture_);
    // The name is painted with the same painter and must not inherit the faded picture's opacity.
    p.setOpacity(1);
  }
  // The name and the rarity below the frame, laid out once.
  const int textTop = room_ + s + 6;
  // A band step ends above the text and stops here. With a room of 16 and s = 122 the text starts
  // at 144 and the band's area ends at 137, but the aura's region reaches 153, so an aura step
  // does go on to copy the label.
  if (e->rect().bottom() < textTop) return;
  const QColor textColor = earned_ ? theme.textColor : onSurfaceVariantOf(theme);
  const QString rarity = rarityText();
  // The key gathers what the label is drawn from apart from its size and the pixel ratio, which
  // are passed on their own. A name, colour or rarity text that changes thus gives a new label.
  const quint64 key = qHashMulti(0, textColor.rgba(), rc.rgba(), def_.name, rarity, theme.fontFamily);
  p.drawPixmap(0, textTop, label_.get(QSize(width(), std::max(1, height() - textTop)), dpr, key, [&](QPainter& q) {
    QFont nf = theme.text.bodySmall.withWeight(600).toFont(theme.fontFamily);
    q.setFont(nf);
    q.setPen(textColor);
    const QFontMetrics fm(nf);
    // Two lines at most, the second cut with an ellipsis.
    QStringList lines;
    QString line;
    for (const QString& word : def_.name.split(QLatin1Char(' '))) {
      const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // A word wider than the card is still taken when the line is empty; otherwise an empty line
      // would be pushed before it. Such a word is cut when it is drawn.
      if (fm.horizontalAdvance(next) <= width() || line.isEmpty()) line = next;
      else {
        lines << line;
        line = word;
      }
    }
    if (!line.isEmpty()) lines << line;
    // Everything from the second line on is joined again before it is cut, so lines A, B and C
    // become A and a shortened "B C", and the ellipsis shows that text is missing.
    if (lines.size() > 2)
      lines = {lines[0], fm.elidedText(QStringList(lines.mid(1)).join(QLatin1Char(' ')), Qt::ElideRight, width())};
    for (int i = 0; i < lines.size(); ++i)
      q.drawText(QRect(0, i * fm.height(), width(), fm.height()), Qt::AlignCenter,
                 fm.elidedText(lines[i], Qt::ElideRight, width()));
    if (earned_) {
      QFont rf = nf;
      rf.setPixelSize(10);
      q.setFont(rf);
      q.setPen(rc);
      // The rarity follows the last name line actually used, so under a one-line name it stands
      // one line higher.
      q.drawText(QRect(0, int(lines.size()) * fm.height(), width(), 16), Qt::AlignCenter, rarity);
    }
  }));
}

void ArtifactCard::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  // The release has to happen on the card: dragging off it before letting go opens nothing.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) openDetail();
}

// Opens for cards not yet earned as well, and shows the picture in colour and unclipped, drawn
// afresh instead of taken from picture_. The builder captures local variables by reference, so it
// must run before infoDialog returns.
void ArtifactCard::openDetail() {
  const auto theme = kugelixThemeData();
  const ArtifactDef def = def_;
  infoDialog(this, QStringLiteral("ArtifactDetailDialog"), [&](QWidget* body, QVBoxLayout* col) {
    if (const auto asset = def.asset()) {
      auto* pic = new QLabel(body);
      pic->setAlignment(Qt::AlignCenter);
      QImage img(QSize(96, 96) * 2, QImage::Format_ARGB32_Premultiplied);
      img.fill(Qt::transparent);
      QPainter p(&img);
      QSvgRenderer(QStringLiteral(":/") + *asset).render(&p, QRectF(0, 0, 192, 192));
      p.end();
      // The ratio is set after painting, so the renderer above works in plain pixels, 192 for a
      // logical 96. Set earlier, the same rectangle would cover twice the image's side.
      img.setDevicePixelRatio(2);
      pic->setPixmap(QPixmap::fromImage(img));
      col->addWidget(pic);
    }
    auto* name = styledLabel(def.name, theme.text.titleLarge.withWeight(700), theme, &AppThemeData::textColor, body);
    name->setAlignment(Qt::AlignCenter);
    col->addWidget(name);
    auto* text = styledLabel(def.description, theme.text.bodyMedium, theme, onSurfaceVariantOf, body);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    col->addWidget(text);
  });
}

// ---- badge showcase ----

BadgeShowcase::BadgeShowcase(providers::ProviderContainer& c, const QString& playerId,
                             const std::optional<kit::LiveText>& title, QWidget* parent)
    : QWidget(parent), playerId_(playerId), title_(title) {
  setObjectName(QStringLiteral("BadgeShowcase"));
  auto& area = providers::clubChallengeProviders(c);
  points_ = area.clubChallengePointsProvider();
  artifacts_ = area.clubChallengeArtifactsProvider();
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // A change in either stream leads to the same full rebuild, as does a new magnification below.
  // The scheduler has to exist before that connection can use it.
  rebuilds_->watch({points_.get(), artifacts_.get()});
  magnify_ = &area.trophyMagnifyProvider();
  connect(magnify_, &TrophyMagnifyController::changed, this, [this] { rebuilds_->schedule(); });
  // The first build does not wait for the streams. It shows what they hold already, or hides the
  // widget.
  rebuild();
}

double BadgeShowcase::magnification() const { return magnify_ ? magnify_->value() : TrophyMagnifyController::kDefault; }

// The badge is 130 wide at the default magnification and scales in proportion: one and a half
// times the default gives 195, and 168 for a card, whose base is 112.
int BadgeShowcase::badgeSize() const {
  return int(std::round(magnification() * 130 / TrophyMagnifyController::kDefault));
}

int BadgeShowcase::cardSize() const {
  return int(std::round(magnification() * 112 / TrophyMagnifyController::kDefault));
}

void BadgeShowcase::rebuildNow() { rebuilds_->rebuildNow(); }

bool BadgeShowcase::ready() const { return ready_; }

void BadgeShowcase::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  if (body_) discardLater(body_);
  // Cleared at once because the early return below builds no new body; the next rebuild must not
  // discard the same one twice.
  body_ = nullptr;
  {
    const auto& p = points_->value();
    const auto& a = artifacts_->value();
    // True once both streams have delivered data. The rebuild goes on regardless, so an empty
    // showcase that is not ready may still fill later.
    ready_ = p.isData() && p.data && a.isData() && a.data;
  }
  total_ = kit::listOf(points_).value(playerId_);
  QSet<QString> earned;
  for (const auto& a : kit::listOf(artifacts_))
    if (a.playerId == playerId_) earned.insert(a.artifactKey);
  shown_.clear();
  // Going through the catalogue gives its order instead of the order of earning, shows a key
  // earned twice once and drops keys the catalogue does not know. The card loop below relies on
  // this when it dereferences artifactDef's result.
  for (const auto& def : artifactCatalog())
    if (earned.contains(def.key)) shown_ << def.key;
  const auto rank = RewardRanks::rankForPoints(total_);
  rankText_.clear();
  if (!rank && shown_.isEmpty()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  body_ = new QWidget(this);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  // Only hosts outside the branded area give a title: it takes their colours.
  if (title_) {
    const auto& host = currentAppTheme();
    col->addWidget(
        styledLabel((*title_)(), host.text.titleMedium.withWeight(700), host, &AppThemeData::textColor, body_));
  }
  if (rank) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::m);
    // The entrance plays once; later rebuilds show the badge at rest.
    row->addWidget(new RewardBadgeWidget(*rank, badgeSize(), !animated_, body_));
    // Set only when a badge was shown, so a first rank reached later in the widget's life still
    // gets its entrance.
    animated_ = true;
    auto* info = new QVBoxLayout;
    info->setSpacing(2);
    const QColor rc = rankColor(*rank);
    rankText_ = rewardRankName(l, *rank);
    const int64_t prestige = RewardRanks::prestigeLevel(total_);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    auto* name = styledLabel(rankText_, theme.text.titleMedium.withWeight(700), theme, rc, body_);
    name->setObjectName(QStringLiteral("ShowcaseRank"));
    nameRow->addWidget(name);
    if (prestige > 0) {
      nameRow->addWidget(iconLabel(kit::icons::star, 14, rc, body_));
      nameRow->addWidget(
          styledLabel(QStringLiteral(" %1").arg(prestige), theme.text.titleMedium.withWeight(700), theme, rc, body_));
      // Extended after the name label was made from it: the label shows the bare rank and the star
      // has its own icon, while rankText_ carries the whole line as text.
      rankText_ += QStringLiteral(" ★ %1").arg(prestige);
    }
    nameRow->addStretch(1);
    info->addStretch(1);
    info->addLayout(nameRow);
    auto* pts = styledLabel(l.countPlural(total_, tx::pointSuffixOne, tx::pointsSuffix), theme.text.bodyMedium, theme,
                            onSurfaceVariantOf, body_);
    pts->setObjectName(QStringLiteral("ShowcasePoints"));
    info->addWidget(pts);
    info->addStretch(1);
    row->addLayout(info, 1);
    col->addLayout(row);
  }
  if (!shown_.isEmpty()) {
    auto* flow = new QWidget(body_);
    auto* fl = new FlowLayout(12, 8, flow);
    int i = 0;
    // The cards grow with the magnification as the badge does; their
    // pictures keep the zoom they have at the default size, so a larger
    // factor shows more of each picture, not a crop of its middle.
    for (const QString& key : shown_) {
      auto* card =
          new ArtifactCard(*artifactDef(key), true, cardSize(), TrophyMagnifyController::kDefault, nullptr, 16);
      if (cardsEntered_) {
        card->setParent(flow);
        fl->addWidget(card);
      } else {
        // The index delays each card a little more than the one before. The card was made without
        // a parent, so it is handed over here together with the flow; the other branch sets the
        // parent itself.
        fl->addWidget(FadeSlideIn::staggered(card, i++, flow));
      }
    }
    // Holds for the whole showcase, not per card: an artifact earned after the first showing
    // appears without an entrance.
    cardsEntered_ = true;
    col->addWidget(flow);
  }
  col_->addWidget(body_);
}

// ---- team achievements ----

namespace {
struct TeamKey {
  const char* key;
  Text name, desc;
  QRgb color;
  char32_t icon;
};
// Finds the entry for a stored key, or null when the key is unknown. Callers then fall back to the
// raw key as name, an empty description, the theme's primary colour and the premium icon, so an
// unknown achievement still gets a pill. The table is static, so the pointer stays valid.
const TeamKey* teamKey(const QString& key) {
  static const TeamKey keys[] = {
      {"team_vollzaehlig", tx::teamVollzaehlig, tx::teamVollzaehligDesc, 0x1E88E5, kit::icons::groups},
      {"team_punktewall", tx::teamPunktewall, tx::teamPunktewallDesc, 0x8E24AA, kit::icons::pointsWall},
      {"team_mehrfachsieg", tx::teamMehrfachsieg, tx::teamMehrfachsiegDesc, 0xFB8C00, kit::icons::trophy},
      {"team_teamsieg", tx::teamTeamsieg, tx::teamTeamsiegDesc, 0x00897B, kit::icons::medal}};
  for (const auto& k : keys)
    if (key == QLatin1String(k.key)) return &k;
  return nullptr;
}
}  // namespace

QString teamAchievementName(const AppLocalizations& l, const QString& key) {
  const auto* k = teamKey(key);
  return k ? l(k->name) : key;
}
QString teamAchievementDesc(const AppLocalizations& l, const QString& key) {
  const auto* k = teamKey(key);
  return k ? l(k->desc) : QString();
}
QColor teamAchievementColor(const QString& key, const AppThemeData& theme) {
  const auto* k = teamKey(key);
  // The table's colours have no alpha part; QColor built from a QRgb ignores alpha and is opaque,
  // so they come out solid.
  return k ? QColor(k->color) : theme.scheme.primary;
}

TeamAchievementBadges::TeamAchievementBadges(providers::ProviderContainer& c, const QString& groupId,
                                             std::optional<QMargins> margins, QWidget* parent)
    : QWidget(parent), groupId_(groupId), margins_(margins.value_or(QMargins(16, 0, 16, 10))) {
  setObjectName(QStringLiteral("TeamAchievementBadges"));
  rows_ = providers::clubChallengeProviders(c).clubChallengeTeamAchievementsProvider();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({rows_.get()});
  rebuild();
}

void TeamAchievementBadges::rebuildNow() { rebuilds_->rebuildNow(); }

// Filters the shared stream down to this group and keeps its order, one pill per row. Without a
// row the widget hides itself and has no body, so it takes no space in its host's layout.
void TeamAchievementBadges::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  if (body_) discardLater(body_);
  body_ = nullptr;
  keys_.clear();
  for (const auto& r : kit::listOf(rows_))
    if (r.groupId == groupId_) keys_ << r.achievementKey;
  setVisible(!keys_.isEmpty());
  if (keys_.isEmpty()) return;
  body_ = new QWidget(this);
  auto* flow = new FlowLayout(6, 4, body_);
  flow->setContentsMargins(margins_);
  for (const QString& key : keys_) {
    const QColor kc = teamAchievementColor(key, theme);
    const auto* k = teamKey(key);
    auto* pill = kit::makeButton(kit::ButtonKind::tonal, teamAchievementName(l, key),
                                 {.icon = k ? k->icon : kit::icons::premium,
                                  .parent = body_,
                                  .look = kit::ButtonLook::brandPill,
                                  .color = ThemeColor::fixed(kc),
                                  .theme = &theme,
                                  .radius = 14,
                                  .padding = kit::Padding{4, 10},
                                  .bold = true,
                                  .fontPoints = 12,
                                  .glyphSize = 16});
    pill->setObjectName(QStringLiteral("TeamAchievementPill"));
    // The key is captured by value, since the loop's variable and keys_ do not outlast a later
    // rebuild unchanged.
    connect(pill, &QPushButton::clicked, this, [this, key] { showInfo(this, key); });
    flow->addWidget(pill);
  }
  layout()->addWidget(body_);
}

void TeamAchievementBadges::showInfo(QWidget* from, const QString& key) {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  infoDialog(from, QStringLiteral("TeamAchievementDialog"), [&](QWidget* body, QVBoxLayout* col) {
    const auto* k = teamKey(key);
    col->addWidget(iconLabel(k ? k->icon : kit::icons::premium, 36, teamAchievementColor(key, theme), body));
    col->addWidget(styledLabel(teamAchievementName(l, key), theme.text.titleLarge.withWeight(700), theme,
                               &AppThemeData::textColor, body));
    auto* text = styledLabel(teamAchievementDesc(l, key), theme.text.bodyMedium, theme, onSurfaceVariantOf, body);
    text->setObjectName(QStringLiteral("TeamAchievementText"));
    text->setWordWrap(true);
    col->addWidget(text);
  });
}

// ---- trophy medallion ----

namespace {
// The glint crosses the gold medal every 2.6 s in 26 steps, ten a second.
constexpr int kGlintMs = 2600, kGlintFrames = 26;
// The glint's step at a phase of its sweep; -1 while it is off the medal.
int glintFrameAt(double phase) {
  const int i = int(phase * kGlintFrames) % kGlintFrames;
  const double w = double(i) / kGlintFrames;
  // Of the 26 steps 4 to 24 are shown: 4 / 26 is about 0.154 and 24 / 26 about 0.923. Steps 0 to 3
  // and 25 give -1, a pause between two sweeps.
  return w > 0.12 && w < 0.95 ? i : -1;
}
}  // namespace

TrophyMedallion::TrophyMedallion(int64_t tier, int size, QWidget* parent) : QWidget(parent), tier_(tier), size_(size) {
  setObjectName(QStringLiteral("TrophyMedallion"));
  // Four pixels on each side leave room for the shadow around the medal; the painting and the
  // repaint area below use the same offset of 4.
  setFixedSize(size + 8, size + 8);
  if (tier != 0) return;
  // A slow glint: ten frames a second carry it smoothly enough; a frame
  // repaints the medal only when the glint steps on it.
  ticker_ = new LoopMotion(this, 10);
  ticker_->setArea([this] {
    const int glint = glintFrameAt(ticker_->phase(kGlintMs));
    // During the pause the step stays at -1, so nothing is repainted until the glint comes back.
    const QRegion dirty = glint != glint_ ? QRegion(4, 4, size_, size_) : QRegion();
    glint_ = glint;
    return dirty;
  });
}

void TrophyMedallion::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QColor c = trophyTierColor(tier_);
  const QRectF box(4, 4, size_, size_);
  const qreal dpr = devicePixelRatioF();
  // The medal with its icon is drawn once; the glint's steps are pictures
  // made once for every gold medal of the size, copied over it.
  const QPixmap& medal = base_.get(size(), dpr, 0, [&](QPainter& q) {
    // Soft shadow in the tier colour.
    QRadialGradient shadow(box.center() + QPointF(0, 3), size_ / 2.0 + 4);
    QColor s0 = c;
    s0.setAlphaF(0.45);
    QColor s1 = c;
    s1.setAlphaF(0);
    shadow.setColorAt(0.8, s0);
    shadow.setColorAt(1, s1);
    q.setPen(Qt::NoPen);
    q.setBrush(shadow);
    q.drawEllipse(box.center() + QPointF(0, 3), size_ / 2.0 + 4, size_ / 2.0 + 4);
    QRadialGradient shade(box.topLeft() + QPointF(size_ * 0.3, size_ * 0.3), size_ * 0.9);
    shade.setColorAt(0, c.lighter(150));
    // The pale medal of the other tiers is darkened less at its edge, and its icon is grey, as a
    // white one would hardly show on it.
    shade.setColorAt(1, tier_ > 2 || tier_ < 0 ? c.darker(115) : c.darker(125));
    q.setBrush(shade);
    q.setPen(QPen(c.lighter(140), 1.5));
    q.drawEllipse(box);
    // The icon is white on the three medals, so the glint leaves it as it is.
    const QPixmap icon = glyphSprite(materialIconText(kit::icons::trophy), materialIconFont(int(size_ * 0.56)),
                                     tier_ > 2 || tier_ < 0 ? QColor(0x5A, 0x5A, 0x5A) : QColor(Qt::white), dpr);
    // The sprite's size is in device pixels; divided by its ratio it is in the logical units in
    // which the icon is centred.
    const QSizeF is = QSizeF(icon.size()) / icon.devicePixelRatio();
    q.drawPixmap(QPointF(box.center().x() - is.width() / 2, box.center().y() - is.height() / 2), icon);
  });
  // Without a running motion the stored step is ignored, so a glint cannot stand still across the
  // medal.
  const int glint = ticker_ && ticker_->running() ? glint_ : -1;
  const QPixmap band =
      glint < 0
          ? QPixmap()
          : sharedFrame(QStringLiteral("kx-medal-glint|%1|%2").arg(size_).arg(glint), size(), dpr, [&](QPainter& q) {
              QPainterPath clip;
              clip.addEllipse(box);
              q.setClipPath(clip);
              // For size 100 the top left corner starts at -36, and each step moves it about 6.9,
              // so step 13 puts it at 54. The bottom edge lies 30 further left, which gives the
              // slant, and the circle clips whatever sticks out.
              const double x = box.left() - size_ * 0.4 + double(glint) / kGlintFrames * size_ * 1.8;
              QPolygonF shape({QPointF(x, box.top()), QPointF(x + size_ * 0.18, box.top()),
                               QPointF(x + size_ * 0.18 - size_ * 0.3, box.bottom()),
                               QPointF(x - size_ * 0.3, box.bottom())});
              q.setPen(Qt::NoPen);
              q.setBrush(QColor(255, 255, 255, 90));
              q.drawPolygon(shape);
            });
  paintEachRect(p, e->region(), [&] {
    p.drawPixmap(0, 0, medal);
    if (!band.isNull()) p.drawPixmap(0, 0, band);
  });
}

}  // namespace kx::clubchallenges

#include "moc_challenge_reward_views.cpp"
