/*
 * Draws a tournament's awards as a scrolling column of cards, led by an animated champion card.
 * TrophiesView watches its providers and turns each rebuild into one page of its base class:
 * loading or error, no participants, or the award list. The base remembers the list it last showed
 * and skips the work when it gets the same one again. In the champion card, the loop's area
 * callback settles halo level and band position, and paintEvent reads those stored values, so the
 * repainted region and the picture agree.
 */
#include "shared/ladder/trophies_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/ladder_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/award_rules.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/celebration.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"

namespace kx {

namespace ex = texts::evaluation;
namespace lx = texts::ladder;
using Look = ChampionCardLook;

namespace {

// A rounded box with a lock and a short text.
QWidget* hintCard(const QString& text, QWidget* parent) {
  const auto& theme = themeOf(parent);
  auto* box = new QFrame(parent);
  // The name serves twice: the style rule selects by it, which keeps the box style off the labels
  // inside (a QLabel is a QFrame too), and cardKinds() recognises the card by it.
  box->setObjectName(QStringLiteral("HintCard"));
  const QColor fill =
      theme.scheme.surfaceContainerHighest.isValid() ? theme.scheme.surfaceContainerHighest : theme.scheme.surface;
  box->setStyleSheet(QStringLiteral("QFrame#HintCard { background: %1; border-radius: 14px; }").arg(fill.name()));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  row->setSpacing(10);
  auto* icon = new QLabel(materialIconText(kit::icons::lock), box);
  icon->setFont(materialIconFont(20));
  icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.scheme.outline.name()));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* label = new QLabel(text, box);
  label->setWordWrap(true);
  label->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.scheme.onSurfaceVariant.name()));
  row->addWidget(label, 1);
  return box;
}
}  // namespace

double trophyShineOffset(double progress, double width) {
  const double t = std::clamp(progress / Look::shineTravel, 0.0, 1.0);
  const double band = Look::shineBand * width;
  return -2 * band + t * (width + 2 * band);
}

// ---- champion card ----------------------------------------------------------------

ChampionCard::ChampionCard(db::Player champion, QWidget* parent) : QWidget(parent), champion_(std::move(champion)) {
  setObjectName(QStringLiteral("ChampionCard"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The loop has to exist before the next two lines, because shine() and haloLevel() read it.
  // Their values are what the first frame compares with.
  motion_ = new LoopMotion(this, 24);
  shine_ = shine();
  halo_ = haloLevel();
  // A frame repaints the halo when it steps to its next level and, while the
  // band crosses, the strips it leaves and enters; the rest of the card stays.
  motion_->setArea([this] {
    // Besides collecting the region, this moves halo_ and shine_ on; after construction nothing
    // else changes them.
    QRegion r;
    if (const int level = haloLevel(); level != halo_) {
      halo_ = level;
      r += haloRect().toAlignedRect();
    }
    const double now = shine();
    // The old strip needs repainting too, or the light would stay behind there. If both are equal,
    // for example both empty outside the card, no strip is added.
    const QRect was = bandRect(shine_), is = bandRect(now);
    shine_ = now;
    if (was != is) r += QRegion(was) + is;
    return r;
  });
}

ChampionCard::~ChampionCard() = default;

double ChampionCard::shine() const { return motion_->phase(Look::shineMs); }
double ChampionCard::glow() const { return motion_->swing(2 * Look::glowMs); }
bool ChampionCard::animating() const { return motion_->running(); }
int ChampionCard::haloLevel() const { return int(std::lround(glow() * kHaloSteps)); }

// Leaves 4 at each side, 2 above and 16 below. A widget of 420 by 290 gets a card at (4, 2) of 412
// by 272. A margin changed here also has to reach the sums in sizeHint().
QRectF ChampionCard::cardRect() const { return QRectF(4, 2, width() - 8, height() - 18); }

int ChampionCard::bandLeft(double shine) const {
  // The picture is an upright box around the slanted band. With a negative skew the band's lower
  // end leans out to the left, so the box starts that much earlier; with a positive skew the start
  // stays.
  const QRectF card = cardRect();
  return int(std::lround(card.left() + trophyShineOffset(shine, card.width()) +
                         std::min(0.0, Look::shineSkew * card.height())));
}

// The lean over the card's whole height is added whatever the sign of the skew.
QSize ChampionCard::bandSize() const {
  const QRectF card = cardRect();
  const double sheared = std::abs(Look::shineSkew) * card.height();
  return {int(std::ceil(Look::shineBand * card.width() + sheared)) + 1, int(card.height())};
}

QRect ChampionCard::bandRect(double shine) const {
  return QRect(QPoint(bandLeft(shine), int(cardRect().top())), bandSize()) & cardRect().toAlignedRect();
}

QRectF ChampionCard::haloRect() const {
  const QRectF card = cardRect();
  // Same centre as in paintEvent. The reach fits the halo at glow 1: the disc's radius, trophy / 2
  // + 6, then a spread of 1 + 2 = 3 and a blur of 8 + 10 = 18. If those numbers grow there, this
  // has to follow, or the glow is cut off.
  const QPointF centre(card.center().x(), card.top() + 22 + Look::trophy / 2.0 + 6);
  const double reach = Look::trophy / 2.0 + 6 + 3 + 18;
  return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
}

void ChampionCard::setTexts(const QString& title, const QString& subtitle) {
  title_ = title;
  subtitle_ = subtitle;
  // Both texts are drawn into the upper layer only, so the lower one can stay.
  over_.clear();
  update();
}

QString ChampionCard::label() const { return (title_.isEmpty() ? kit::l10n()(lx::awardChampion) : title_).toUpper(); }

QSize ChampionCard::sizeHint() const {
  // Tall enough for its texts in larger sizes (the projector's frame).
  const auto& theme = themeOf(this);
  // The fonts have to match those paintEvent uses for label, name and subtitle, or the texts could
  // outgrow the card.
  QFont lf = theme.text.labelMedium.toFont(theme.fontFamily);
  lf.setWeight(QFont::ExtraBold);
  QFont nf = theme.text.headlineSmall.toFont(theme.fontFamily);
  nf.setWeight(QFont::Bold);
  const double texts = QFontMetricsF(lf).height() + QFontMetricsF(nf).height() +
                       QFontMetricsF(theme.text.bodyMedium.toFont(theme.fontFamily)).height();
  // Top, trophy, label gap, ring, name gap as painted; then the card's foot and its shadow.
  const double drawn = 2 + 22 + Look::trophy + 12 + 10 + 14 + 2 * Look::avatarRadius + 12 + 4 + texts;
  // A drawn height of 240 makes 274 and is raised to 290; 270.2 makes 304.2 and is rounded up to
  // 305. The vertical policy is Fixed, so a layout takes this height as it is.
  return {420, std::max(290, int(std::ceil(drawn + 16 + 18)))};
}

void ChampionCard::paintEvent(QPaintEvent* e) {
  const auto& theme = themeOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor gold = Look::gold();
  // The card leaves room below for its shadow.
  const QRectF card = cardRect();
  QPainterPath shape;
  shape.addRoundedRect(card, Look::radius, Look::radius);
  const auto stops = Look::gradient();
  const qreal dpr = devicePixelRatioF();
  // What stays is drawn once into two pictures, below and above the halo;
  // a frame of the loop copies them with the halo and the band between.
  const quint64 key =
      qHash(title_) ^ (qHash(subtitle_) << 1) ^ (quint64(theme.isDark()) << 2) ^ qHash(theme.fontFamily);
  // The key can stay 0, because this layer uses no text of the card and no value of the theme.
  const QPixmap& under = under_.get(size(), dpr, 0, [&](QPainter& q) {
    for (int i = 6; i >= 1; --i) {
      QColor sh = gold;
      sh.setAlphaF(0.28 / 6);
      q.fillPath(shape.translated(0, 8 * i / 6.0), sh);
    }
    QLinearGradient bg(card.topLeft(), card.bottomRight());
    bg.setColorAt(0, stops[0]);
    bg.setColorAt(0.5, stops[1]);
    bg.setColorAt(1, stops[2]);
    q.fillPath(shape, bg);
    // Clipping starts after the shadow, which lies outside the shape and would be cut away.
    q.setClipPath(shape);
    // Watermark, cut by the corner.
    q.setFont(materialIconFont(Look::watermark));
    q.setPen(withOpacity(Qt::white, 0.05));
    q.drawText(QRectF(card.right() - Look::watermark + 20, card.top() - 12, Look::watermark, Look::watermark),
               Qt::AlignCenter, materialIconText(kit::icons::trophy));
  });
  const QPointF centre(card.center().x(), card.top() + 22 + Look::trophy / 2.0 + 6);
  const double r = Look::trophy / 2.0 + 6;
  // The glowing trophy at each level of its swell is a picture made once.
  const QRectF haloBox = haloRect();
  // The picture lands on whole pixels and the leftover fraction moves into inHalo. A widget width
  // of 421 puts the centre at 210.5; as inHalo is part of the picture's name, cards with different
  // fractions do not share one.
  const QPoint haloAt(int(std::floor(haloBox.left())), int(std::floor(haloBox.top())));
  const QPointF inHalo = centre - QPointF(haloAt);
  const QPixmap halo =
      sharedFrame(QStringLiteral("kx-champion-halo|%1|%2|%3").arg(halo_).arg(inHalo.x()).arg(inHalo.y()),
                  haloBox.size().toSize() + QSize(1, 1), dpr, [&](QPainter& q) {
                    const double g = double(halo_) / kHaloSteps;
                    const double blur = 8 + 10 * g, spread = 1 + 2 * g;
                    QRadialGradient glowing(inHalo, r + spread + blur);
                    QColor h = gold;
                    h.setAlphaF(0.3 + 0.4 * g);
                    glowing.setColorAt(r / (r + spread + blur), h);
                    h.setAlphaF(0);
                    glowing.setColorAt(1, h);
                    q.setPen(Qt::NoPen);
                    q.setBrush(glowing);
                    q.drawEllipse(inHalo, r + spread + blur, r + spread + blur);
                    q.setBrush(withOpacity(stops[1], 0.9));
                    q.drawEllipse(inHalo, r, r);
                    const QPixmap cup =
                        glyphSprite(materialIconText(kit::icons::trophy), materialIconFont(Look::trophy), gold, dpr);
                    // The sprite's size is in device pixels, the painter's units are logical: 88
                    // pixels at a ratio of 2 are 44 units, so the cup moves up and left by 22.
                    q.drawPixmap(inHalo - QPointF(cup.width(), cup.height()) / (2 * dpr), cup);
                  });
  // The shift in the key keeps an equal title and subtitle from cancelling out in the XOR. The
  // champion is not part of it, because a card keeps its player for life.
  const QPixmap& over = over_.get(size(), dpr, key, [&](QPainter& q) {
    // Each block is placed at y, which then moves on by its height and gap. A gap changed here has
    // to change in sizeHint() too.
    double y = centre.y() + r + 10;
    // Label.
    QFont lf = theme.text.labelMedium.toFont(theme.fontFamily);
    lf.setWeight(QFont::ExtraBold);
    lf.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
    q.setFont(lf);
    q.setPen(gold);
    const QFontMetricsF lm(lf);
    q.drawText(QRectF(card.left(), y, card.width(), lm.height()), Qt::AlignHCenter | Qt::AlignTop, label());
    y += lm.height() + 14;
    // Avatar in its gold ring.
    const double ar = Look::avatarRadius;
    const QPointF ac(card.center().x(), y + ar);
    QRadialGradient ring(ac, ar + 12);
    QColor rg = gold;
    rg.setAlphaF(0.45);
    ring.setColorAt(ar / (ar + 12), rg);
    rg.setAlphaF(0);
    ring.setColorAt(1, rg);
    q.setPen(Qt::NoPen);
    q.setBrush(ring);
    q.drawEllipse(ac, ar + 12, ar + 12);
    paintPlayerAvatar(q, QRectF(ac.x() - ar, ac.y() - ar, 2 * ar, 2 * ar), QImage(),
                      playerInitials(champion_.firstName, champion_.lastName, champion_.nickname),
                      playerInitialsColorIndex(champion_.firstName, champion_.lastName, champion_.nickname), theme);
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(gold, 2.5));
    q.drawEllipse(ac, ar, ar);
    y += 2 * ar + 12;
    // Name and subtitle.
    QFont nf = theme.text.headlineSmall.toFont(theme.fontFamily);
    nf.setWeight(QFont::Bold);
    q.setFont(nf);
    q.setPen(Qt::white);
    const QFontMetricsF nm(nf);
    q.drawText(QRectF(card.left() + 12, y, card.width() - 24, nm.height()), Qt::AlignHCenter | Qt::AlignTop,
               nm.elidedText(db::PlayerDisplayName::displayName(champion_), Qt::ElideRight, card.width() - 24));
    y += nm.height() + 4;
    QFont sf = theme.text.bodyMedium.toFont(theme.fontFamily);
    q.setFont(sf);
    q.setPen(withOpacity(Qt::white, 0.72));
    q.drawText(QRectF(card.left() + 12, y, card.width() - 24, QFontMetricsF(sf).height()),
               Qt::AlignHCenter | Qt::AlignTop, subtitle_.isEmpty() ? kit::l10n()(ex::championSubtitle) : subtitle_);
  });
  // Each layer is copied a rectangle at a time, the quick way.
  paintEachRect(p, e->region(), [&] {
    p.drawPixmap(0, 0, under);
    p.drawPixmap(haloAt, halo);
    p.drawPixmap(0, 0, over);
  });
  // The light band, a picture made once, follows the rounding of the corners
  // and is copied straight elsewhere.
  const QRect band = bandRect(shine_);
  if (band.isEmpty()) return;
  const QPixmap light =
      sharedFrame(QStringLiteral("kx-champion-band|%1").arg(card.width()), bandSize(), dpr, [&](QPainter& q) {
        const double width = Look::shineBand * card.width();
        // Undoes the term bandLeft() adds, which brings a band leaning left back into the picture.
        // The shear is combined in front of this shift, so it acts first and moves a point at
        // height y by shineSkew * y.
        q.translate(-std::min(0.0, Look::shineSkew * card.height()), 0);
        q.setTransform(QTransform(1, 0, Look::shineSkew, 1, 0, 0), true);
        QLinearGradient sg(0, 0, width, 0);
        sg.setColorAt(0, QColor(255, 255, 255, 0x00));
        sg.setColorAt(0.5, QColor(255, 255, 255, 0x40));
        sg.setColorAt(1, QColor(255, 255, 255, 0x00));
        q.fillRect(QRectF(0, -card.height(), width, 3 * card.height()), sg);
      });
  const QPoint bandAt(bandLeft(shine_), int(card.top()));
  const QRect c = card.toAlignedRect();
  const int k = Look::radius;
  // QRect::right() is the last column inside, hence the + 1: with a last column of 415 and a
  // radius of 20, the square starts at 396 and covers 396 to 415.
  const QRegion corners = QRegion(c.left(), c.top(), k, k) + QRegion(c.right() - k + 1, c.top(), k, k) +
                          QRegion(c.left(), c.bottom() - k + 1, k, k) +
                          QRegion(c.right() - k + 1, c.bottom() - k + 1, k, k);
  const QRegion lit = e->region() & band;
  // The light is translucent, so painting a pixel twice would brighten it; the corner squares are
  // left out here and drawn in the next step.
  paintEachRect(p, lit - corners, [&] { p.drawPixmap(bandAt, light); });
  if (const QRegion round = lit & corners; !round.isEmpty()) {
    // Region first, then the path intersected with it: light falls only on repainted corner pixels
    // inside the rounding.
    p.setClipRegion(round);
    p.setClipPath(shape, Qt::IntersectClip);
    p.drawPixmap(bandAt, light);
  }
}

// ---- awards board ----------------------------------------------------------------

AwardsBoard::AwardsBoard(int bottomMargin, bool awardTexts, QWidget* parent)
    : QWidget(parent), bottomMargin_(bottomMargin), awardTexts_(awardTexts) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  fade_ = new FadeThrough(nullptr, {}, this);
  col->addWidget(fade_);
}

void AwardsBoard::forget() {
  // With column_ null, the next showAwards() builds its page even for the same list, and
  // cardKinds() reports nothing meanwhile.
  shownAwards_.reset();
  column_ = nullptr;
  champion_ = nullptr;
  indexes_.clear();
}

void AwardsBoard::showLoading(bool error) {
  forget();
  if (error) {
    fade_->setChild(new ErrorState(themeOf(this), kit::l10n()), QStringLiteral("error"));
  } else {
    auto* w = new QWidget;
    (new ProgressCircle(28, 3, std::nullopt, w))->centreOnParent();
    fade_->setChild(w, QStringLiteral("loading"));
  }
}

void AwardsBoard::showNoParticipants() {
  forget();
  auto* e = new EmptyState(kit::icons::trophy, kit::l10n()(ex::noParticipantsForAwards), std::nullopt, nullptr,
                           themeOf(this));
  e->setObjectName(QStringLiteral("NoParticipants"));
  fade_->setChild(e, QStringLiteral("empty"));
}

void AwardsBoard::showAwards(std::shared_ptr<const std::vector<Award>> awards, bool hint) {
  // Compares pointers, not contents. Holding shownAwards_ keeps the old list alive, so a new list
  // cannot get its address and pass for it. The list itself must not be null, as the loops below
  // dereference it.
  if (column_ && awards == shownAwards_ && hint == shownHint_) return;
  const auto& theme = themeOf(this);
  shownAwards_ = awards;
  shownHint_ = hint;
  indexes_.clear();
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("TrophiesList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, bottomMargin_);
  col->setSpacing(Spacing::m);
  champion_ = nullptr;
  int k = 0;
  for (const auto& a : *awards) {
    // Only the first champion award gets a card; the second loop skips them all.
    if (a.kind != AwardKind::champion) continue;
    champion_ = new ChampionCard(a.winner(), content);
    if (awardTexts_) champion_->setTexts(a.title, a.subtitle);
    col->addWidget(FadeSlideIn::staggered(champion_, 0, content));
    indexes_.push_back(0);
    break;
  }
  for (const auto& a : *awards) {
    if (a.kind == AwardKind::champion) continue;
    // Counts from 1 with or without a champion, whose index is 0. A champion, two more awards and
    // the hint give 0, 1, 2, -1; the -1 marks a card added without a staggered entry.
    ++k;
    col->addWidget(FadeSlideIn::staggered(new kx::AwardCard(a, theme), k, content));
    indexes_.push_back(k);
  }
  if (hint) {
    col->addWidget(hintCard(kit::l10n()(ex::moreTrophiesHint), content));
    indexes_.push_back(-1);
  }
  col->addStretch(1);
  scroll->setWidget(content);
  column_ = col;
  fade_->setChild(scroll, QStringLiteral("awards"));
}

QStringList AwardsBoard::cardKinds() const {
  QStringList out;
  if (!column_) return out;
  for (int i = 0; i < column_->count(); ++i) {
    // The closing stretch is an item without a widget. Champion and award cards sit inside the
    // wrapper from FadeSlideIn::staggered, so they are searched as children, while the hint is the
    // item itself.
    QWidget* w = column_->itemAt(i)->widget();
    if (!w) continue;
    if (w->objectName() == QLatin1String("HintCard")) out << QStringLiteral("HintCard");
    else if (w->findChild<ChampionCard*>()) out << QStringLiteral("ChampionCard");
    else if (w->findChild<kx::AwardCard*>()) out << QStringLiteral("AwardCard");
  }
  return out;
}

// ---- trophies view ---------------------------------------------------------------

TrophiesView::TrophiesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : AwardsBoard(Spacing::l, false, parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("TrophiesView"));
  auto& tp = providers::tournamentProviders(c);
  // Reads the member, as the parameter has been moved from.
  participants_ = tp.participantsStreamProvider(tournamentId_);
  stats_ = tp.statsStreamProvider(tournamentId_);
  games_ = providers::ladderProviders(c).awardGamesProvider(tournamentId_);
  weather_ = providers::featureProviders(c).weatherFeatureEnabledProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({participants_.get(), stats_.get(), games_.get(), weather_.get()});
  rebuild();
}

void TrophiesView::rebuildNow() { rebuilds_->rebuildNow(); }

void TrophiesView::rebuild() {
  const auto& pv = participants_->value();
  // Only the participants choose the page. Present data wins over an error.
  if (!pv.hasData()) return showLoading(pv.isError());
  if (pv.data->empty()) return showNoParticipants();
  // Static, so that the references below can bind without a copy. Statistics and games that are
  // loading or failed count as empty, and missing games also turn the hint on.
  static const StatsMap noStats;
  static const AwardGameList noGames;
  const auto& sv = stats_->value();
  const auto& gv = games_->value();
  const StatsMap& stats = sv.hasData() ? *sv.data : noStats;
  const AwardGameList& games = gv.hasData() ? *gv.data : noGames;
  const bool weather = weather_->value().dataOr(true);
  // The memo gives the same list for the same inputs: nothing to rebuild.
  showAwards(computeAwards(*pv.data, stats, games, kit::l10n().language(), weather), games.empty());
}

}  // namespace kx

#include "moc_trophies_view.cpp"
