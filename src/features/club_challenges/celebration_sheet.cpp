/*
 * Celebrates rewards with a dimmed layer over the window that carries a card, confetti and
 * buttons. celebrateRewards() looks up the names, showVictoryCelebration() picks the headline
 * reward and completes the context, and rewardVisualFor() turns both into what the card and its
 * share images show. The layer starts once control is back in the event loop, animates a snapshot
 * of the card and lets settlePop() put the real card in its place. It ends in close(), which hides
 * it, schedules its deletion and calls onClosed.
 */
#include "features/club_challenges/celebration_sheet.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/challenges/reward_assets.h"
#include "core/db/display_names.h"
#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/duel_actions.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/duel_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/confetti_emitter.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;

namespace {

const QColor kGold(0xF2, 0xA9, 0x00);
const QColor kSilver(0x8A, 0x92, 0x99);
const QColor kBronze(0xA9, 0x71, 0x2F);
constexpr int kCardMaxWidth = 340;
constexpr int kPopMs = 650;

// The picture square: an SVG filling it, else the icon centred.
class RewardPicture : public QWidget {
 public:
  RewardPicture(const RewardVisual& v, int side, QWidget* parent)
      : QWidget(parent), asset_(v.asset), icon_(v.icon), iconSize_(v.iconSize), color_(v.iconColor) {
    setObjectName(QStringLiteral("RewardPicture"));
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A missing asset or an invalid SVG falls through to the icon glyph below.
    if (asset_) {
      QSvgRenderer svg(QStringLiteral(":/") + *asset_);
      if (svg.isValid()) {
        svg.render(&p, QRectF(rect()));
        return;
      }
    }
    p.setPen(color_);
    p.setFont(materialIconFont(iconSize_));
    p.drawText(rect(), Qt::AlignCenter, materialIconText(icon_));
  }

 private:
  std::optional<QString> asset_;
  char32_t icon_;
  int iconSize_;
  QColor color_;
};

}  // namespace

// ---- what the card shows ----

RewardVisual rewardVisualFor(const ChallengeReward& reward, const CelebrationContext& context) {
  // Every kind sets accent, title, subtitle and icon; only trophies and artifacts also fill the
  // two share cards and the share text.
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  RewardVisual v;
  switch (reward.kind) {
    case RewardKind::rankUp:
      v.accent = theme.scheme.primary;
      // A rank-up that carries no rank is shown as the starter rank.
      v.title = rewardRankName(l, reward.rank.value_or(RewardRank::starter));
      v.subtitle = l(dx::newRank);
      v.icon = kit::icons::trendingUp;
      break;
    case RewardKind::legend:
      v.accent = kGold;
      v.title = l(dx::legend);
      v.subtitle = l(dx::legendReached);
      v.icon = kit::icons::premium;
      v.iconSize = 96;
      break;
    case RewardKind::trophy: {
      // Tier 0 is gold and tier 1 silver; whatever else comes in is shown as bronze.
      v.accent = reward.tier == 0 ? kGold : reward.tier == 1 ? kSilver : kBronze;
      v.title = context.awardTitle.value_or(l(dx::trophyWon));
      v.subtitle = l(dx::trophyWon);
      v.icon = kit::icons::trophy;
      v.card = trophyShareCard(v.title, context.challengeTitle, context.playerName, context.dateLabel, reward.tier,
                               context.clubName, false);
      v.storyCard = trophyShareCard(v.title, context.challengeTitle, context.playerName, context.dateLabel, reward.tier,
                                    context.clubName, true);
      v.shareText = trophyShareText(context.playerName, context.challengeTitle);
      break;
    }
    case RewardKind::artifact: {
      // When no definition is found for the key, the reward still appears, in gold with the
      // general wording and the shield.
      const ArtifactDef* def = artifactDef(reward.artifactKey.value_or(QString()));
      v.accent = def ? rarityColor(def->rarity) : kGold;
      v.title = def ? def->name : l(dx::artifactUnlocked);
      v.subtitle = l(dx::artifactUnlocked);
      QString kind = l(dx::artifactKind);
      if (def) {
        v.subtitle += QStringLiteral(" · ") + artifactRarityLabel(l, def->rarity);
        kind += QStringLiteral(" · ") + artifactRarityLabel(l, def->rarity);
        v.asset = def->asset();
      }
      v.icon = kit::icons::shield;
      AchievementShareCard card;
      if (v.asset) {
        card.iconAsset = *v.asset;
        card.iconSize = 70;
      } else {
        card.iconGlyph = kit::icons::shield;
        card.iconColor = v.accent;
        card.iconSize = 58;
      }
      card.accent = v.accent;
      card.kindLabel = kind;
      card.title = v.title;
      card.subtitle = context.challengeTitle;
      card.playerName = context.playerName;
      card.dateLabel = context.dateLabel;
      card.clubName = context.clubName;
      // Copied before the story flag is set, so the two cards differ only in that flag. A change
      // meant for both belongs above this line.
      v.card = card;
      card.story = true;
      v.storyCard = card;
      v.shareText = l(dx::artifactShareText).arg(context.playerName, v.title);
      break;
    }
  }
  // Stands after the switch because it takes over the accent that the case has chosen.
  v.iconColor = v.accent;
  return v;
}

// The steps widen with the intensity: 10 more from 1 to 2, 30 more from 4 to 5. A value outside 1
// to 5 gets 30, which lies between levels 2 and 3.
int celebrationParticles(int intensity) {
  switch (intensity) {
    case 1: return 12;
    case 2: return 22;
    case 3: return 40;
    case 4: return 65;
    case 5: return 95;
    default: return 30;
  }
}

// Milliseconds for which confetti is emitted: 1300 at intensity 1, 3300 at 5.
int celebrationEmitMs(int intensity) { return 800 + 500 * intensity; }
// The picture's side grows from 106 at intensity 1 to 146 at 5.
int celebrationPictureSide(int intensity) { return 96 + 10 * intensity; }

HapticImpulse celebrationImpulse(int intensity) {
  if (intensity >= 4) return HapticImpulse::heavy;
  return intensity == 3 ? HapticImpulse::medium : HapticImpulse::light;
}

// Up to intensity 3 there is one source at the top. From 4 on, gold tones and white are put in
// front of the palette and a second source joins in the middle.
std::vector<ConfettiSource> celebrationConfetti(int intensity) {
  QList<QColor> palette{QColor(0xFF, 0x52, 0x52), QColor(0x44, 0x8A, 0xFF), QColor(0x69, 0xF0, 0xAE),
                        QColor(0xE0, 0x40, 0xFB), QColor(0xFF, 0xAB, 0x40)};
  if (intensity >= 4) palette = QList<QColor>{kGold, QColor(0xFF, 0xC1, 0x07), Qt::white} + palette;
  ConfettiSource top;
  top.origin = QPointF(0.5, 0.0);
  top.direction = ConfettiSource::Direction::aimed;
  top.angle = M_PI / 2;
  top.emissionChance = 0.05;
  top.particlesPerEmission = celebrationParticles(intensity);
  top.minForce = 6;
  // The upper limit rises with the intensity, from 22 at 1 to 46 at 5, while the lower one stays,
  // so stronger celebrations also scatter more.
  top.maxForce = 16 + 6 * intensity;
  top.gravity = 0.28;
  top.minSize = QSizeF(20, 10);
  top.maxSize = QSizeF(30, 15);
  top.palette = palette;
  std::vector<ConfettiSource> out{top};
  if (intensity >= 4) {
    // Starts as a copy, so particle count, upper force, sizes and palette stay those of the top
    // source and only the differences are set.
    ConfettiSource centre = top;
    centre.origin = QPointF(0.5, 0.5);
    centre.direction = ConfettiSource::Direction::everyWay;
    centre.emissionChance = 0.02;
    centre.minForce = 8;
    centre.gravity = 0.2;
    out.push_back(centre);
  }
  return out;
}

// ---- the layer ----

VictoryCelebration::VictoryCelebration(providers::ProviderContainer& c, const ChallengeReward& headline,
                                       int rewardCount, CelebrationContext context, QWidget* window)
    : QWidget(window), c_(c), headline_(headline), context_(std::move(context)) {
  setObjectName(QStringLiteral("VictoryCelebration"));
  setAccessibleName(QStringLiteral("victory"));
  // The layer itself must be able to hold the focus, otherwise keyPressEvent() would get no keys
  // before a button is focused.
  setFocusPolicy(Qt::StrongFocus);
  visual_ = rewardVisualFor(headline_, context_);
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  const int i = intensity();

  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("VictoryCard"));
  // The corner radius of 24 appears again in paintEvent(), where the glow follows the card's
  // outline; change both together.
  card_->setStyleSheet(QStringLiteral("#VictoryCard { background: %1; border: 2px solid %2; border-radius: 24px; }")
                           .arg(theme.scheme.surface.name(), withOpacity(visual_.accent, 0.5).name(QColor::HexArgb)));
  card_->setMaximumWidth(kCardMaxWidth);
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(24, 28, 24, 18);
  col->setSpacing(0);
  auto* hello =
      styledLabel(l(dx::congratulations), theme.text.titleMedium.withWeight(800), theme, visual_.accent, card_);
  QFont hf = hello->font();
  hf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  hello->setFont(hf);
  hello->setAlignment(Qt::AlignCenter);
  col->addWidget(hello);
  col->addSpacing(14);
  picture_ = new RewardPicture(visual_, celebrationPictureSide(i), card_);
  col->addWidget(picture_, 0, Qt::AlignHCenter);
  col->addSpacing(14);
  auto* title =
      styledLabel(visual_.title, theme.text.headlineSmall.withWeight(800), theme, &AppThemeData::textColor, card_);
  title->setObjectName(QStringLiteral("VictoryTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  col->addWidget(title);
  col->addSpacing(4);
  auto* sub = styledLabel(visual_.subtitle, theme.text.bodyMedium, theme, onSurfaceVariantOf, card_);
  sub->setObjectName(QStringLiteral("VictorySubtitle"));
  sub->setAlignment(Qt::AlignCenter);
  sub->setWordWrap(true);
  col->addWidget(sub);
  // The headline is already on the card, so only the others are counted: 3 rewards announce 2
  // more.
  if (rewardCount > 1) {
    col->addSpacing(8);
    more_ = new QLabel(l.plural(rewardCount - 1, dx::moreRewardsOne, dx::moreRewards).arg(rewardCount - 1), card_);
    more_->setObjectName(QStringLiteral("VictoryMore"));
    more_->setFont(theme.text.labelLarge.toFont(theme.fontFamily));
    more_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 12px; }")
                             .arg(theme.scheme.secondaryContainer.name(), theme.scheme.onSecondaryContainer.name()));
    col->addWidget(more_, 0, Qt::AlignHCenter);
  }
  col->addSpacing(20);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  // The click handler dereferences visual_.card without another check, so it depends on shares()
  // being true only when a card is set.
  if (visual_.shares()) {
    share_ = duelButton(l(dx::shareSuccess), kit::icons::rocket, DuelButtonKind::filled, card_);
    share_->setObjectName(QStringLiteral("VictoryShareButton"));
    connect(share_, &QPushButton::clicked, this, [this] {
      runGuarded(QStringLiteral("VictoryCelebration share"), [&] {
        showShareImageDialog(this, c_, *visual_.card, QStringLiteral("kugelix-erfolg.png"), visual_.shareText,
                             visual_.storyCard);
      });
    });
    buttons->addWidget(share_);
  }
  continue_ = duelButton(l(dx::continueLabel), 0, DuelButtonKind::text, card_);
  continue_->setObjectName(QStringLiteral("VictoryContinueButton"));
  connect(continue_, &QPushButton::clicked, this, &VictoryCelebration::close);
  buttons->addWidget(continue_);
  buttons->addStretch(1);
  col->addLayout(buttons);

  confetti_ = new ConfettiEmitter(this);
  confetti_->setObjectName(QStringLiteral("VictoryConfetti"));
  for (const auto& s : celebrationConfetti(i)) confetti_->addSource(s);

  pop_.setStartValue(0.0);
  pop_.setEndValue(1.0);
  pop_.setDuration(kPopMs);
  // This curve overshoots its end value, so scale_ rises above 1 for a moment before the card
  // comes to rest.
  QEasingCurve elastic(QEasingCurve::OutElastic);
  elastic.setAmplitude(1.0);
  elastic.setPeriod(0.4);
  pop_.setEasingCurve(elastic);
  connect(&pop_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    scale_ = v.toDouble();
    update();
  });
  connect(&pop_, &QVariantAnimation::finished, this, &VictoryCelebration::settlePop);
  // Over a sheet the focus could go back to its fields: it stays with the layer.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Acts only on a widget of the same window that lies outside the layer. Focus in another
    // window, or on the card's own buttons, is left alone.
    if (isVisible() && now && now != this && !isAncestorOf(now) && now->window() == this->window()) setFocus();
  });
  coverWindow(this, window, fadeIn_, 250, &fade_);
  placeCard();
  // The real card stays hidden until settlePop(); during the pop only its snapshot is drawn.
  card_->hide();
  // Queued, so that showVictoryCelebration() can set onClosed and show the layer before anything
  // moves.
  QTimer::singleShot(0, this, &VictoryCelebration::start);
}

void VictoryCelebration::start() {
  // The layer can already have been closed by the time the queued call arrives.
  if (closed_) return;
  // Desktop: no haptic feedback (celebrationImpulse names the impulse).
  if (MotionPreference::reducedMotion()) {
    // With reduced motion the card goes straight to its settled state, without confetti, fade or
    // pop.
    fade_ = 1;
    settlePop();
    return;
  }
  confetti_->play(celebrationEmitMs(intensity()));
  // The snapshot takes the card at its current size, so placing comes first. A picture is needed
  // because the layer's painter can scale what it draws itself, but not a child widget. Showing
  // and hiding happen within one call, so the card does not flash up before the pop.
  placeCard();
  card_->show();
  popPixmap_ = card_->grab();
  card_->hide();
  fadeIn_.start();
  pop_.start();
}

// The common end state, reached when the pop finishes or directly when motion is reduced. It sets
// fade and scale to their final values itself, since the animations may not have run, and drops
// the snapshot so that paintEvent() stops drawing it beneath the real card.
void VictoryCelebration::settlePop() {
  pop_.stop();
  fadeIn_.stop();
  fade_ = 1;
  scale_ = 1;
  popPixmap_ = QPixmap();
  placeCard();
  card_->show();
  update();
}

// closed_ lets this run once: another click or key before the deferred deletion returns at the
// top, so onClosed is called at most once.
void VictoryCelebration::close() {
  if (closed_) return;
  closed_ = true;
  pop_.stop();
  confetti_->stop();
  hide();
  // Moved into a local variable and called at the very end, after which no member is touched. The
  // deletion is deferred because close() runs inside the layer's own event handlers and its
  // button's click.
  auto cb = std::move(onClosed);
  deleteLater();
  if (cb) cb();
}

// Keeps 28 free on both sides up to the greatest width: a layer 360 wide gives a card of 304, one
// 1000 wide gives 340.
void VictoryCelebration::placeCard() {
  const int w = std::min(kCardMaxWidth, std::max(0, width() - 2 * 28));
  card_->setFixedWidth(w);
  // Title and subtitle wrap, so the height depends on the width and is asked for only after the
  // width is fixed. A result that is not positive means there is no such dependence, and the size
  // hint is used.
  const int h = card_->heightForWidth(w) > 0 ? card_->heightForWidth(w) : card_->sizeHint().height();
  // Centred, but starting no higher than 28: with a layer 500 high and a card of 480, centring
  // would give 10, so 28 is used.
  card_->setGeometry((width() - w) / 2, std::max(28, (height() - h) / 2), w, h);
  card_->raise();
  // Raised after the card, so the confetti falls in front of it.
  confetti_->raise();
}

void VictoryCelebration::resizeEvent(QResizeEvent*) { placeCard(); }

bool VictoryCelebration::eventFilter(QObject* watched, QEvent* event) {
  // No layout manages the layer, so it copies its parent's size itself. The new geometry leads to
  // resizeEvent(), which places the card again.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// The whole layer behind the card closes it.
void VictoryCelebration::mousePressEvent(QMouseEvent* e) {
  // Accepted so that the press does not travel on to the window underneath.
  e->accept();
  // Presses on the card's bare surface also arrive here, because a plain frame passes them to its
  // parent; hence the test of the position.
  if (!card_->geometry().contains(e->position().toPoint())) close();
}

void VictoryCelebration::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) return close();
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // Enter presses the focused button only if it is on the card and is not the continue button.
    // In the remaining cases, such as focus on the layer itself, it closes.
    if (focused && card_->isAncestorOf(focused) && focused != continue_) focused->click();
    else close();
    return;
  }
  // Other keys end here instead of passing on to the parent.
  e->accept();
}

// Qt sends ShortcutOverride before it matches a key against shortcuts. Accepting it makes the key
// come in as an ordinary key press, which keyPressEvent() can then handle.
bool VictoryCelebration::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // The keys are the layer's while it shows: the sheet's Enter would save behind it.
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

// Paints the dimming, the glow and, during the pop, the snapshot. The settled card is a child
// widget and draws itself on top.
void VictoryCelebration::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(138 * fade_))));  // 54 %
  const QRectF r = card_->geometry();
  p.save();
  // Moving the origin to the card's centre and back makes the scaling grow from there instead of
  // from the layer's corner.
  p.translate(r.center());
  p.scale(scale_, scale_);
  p.translate(-r.center());
  // The glow of the accent (35 %, blur 40, spread 4) around the card.
  for (int k = 0; k < 10; ++k) {
    // Ten overlapping fills stand in for a blur. They reach from 4 to 40 beyond the card, and each
    // has 0.62 times the alpha of the one before, starting at 0.175 when fully faded in. Where
    // they overlap they add up, so the glow is strongest next to the card.
    const double grow = 4 + 4.0 * k;
    QColor g = visual_.accent;
    g.setAlphaF(float(0.35 * fade_ * std::pow(0.62, k) * 0.5));
    QPainterPath path;
    path.addRoundedRect(r.adjusted(-grow, -grow, grow, grow), 24 + grow, 24 + grow);
    p.fillPath(path, g);
  }
  if (!popPixmap_.isNull()) p.drawPixmap(r.topLeft(), popPixmap_);
  p.restore();
}

VictoryCelebration* showVictoryCelebration(QWidget* from, providers::ProviderContainer& c,
                                           const QString& challengeTitle, const std::optional<QString>& clubName,
                                           const QString& playerName, const std::vector<ChallengeReward>& rewards,
                                           std::function<void()> done) {
  const auto headline = headlineReward(rewards);
  // With nothing to show, done is called at once, so a caller that waits for it still goes on;
  // otherwise it runs when the layer closes.
  if (!headline || !from) {
    if (done) done();
    return nullptr;
  }
  CelebrationContext ctx;
  ctx.challengeTitle = challengeTitle;
  ctx.clubName = clubName;
  ctx.playerName = playerName;
  ctx.dateLabel = formatDate(u"yMMMd", ccL10n().language(), Clock::instance().nowUtc().toLocal());
  // The stored title is used only if the award is found and belongs to the session's organization.
  // Otherwise awardTitle stays unset and rewardVisualFor() falls back to the general wording.
  if (headline->kind == RewardKind::trophy && headline->awardId) {
    ChallengeSession s(c);
    const auto award = s.store().database().byId<db::ClubChallengeAward>(*headline->awardId);
    if (award && award->organizationId == s.organizationIdOrDefault()) ctx.awardTitle = award->title;
  }
  auto* layer = new VictoryCelebration(c, *headline, int(rewards.size()), ctx, from->window());
  layer->onClosed = std::move(done);
  layer->show();
  layer->raise();
  // With the focus on the layer and not on a button, a first Enter closes the celebration instead
  // of sharing.
  layer->setFocus();
  return layer;
}

void celebrateRewards(QWidget* from, providers::ProviderContainer& c, const QString& playerId,
                      const QString& challengeTitle, const std::vector<ChallengeReward>& rewards) {
  // Without rewards or a widget nothing happens, and the database is not asked.
  if (rewards.empty() || !from) return;
  ChallengeSession s(c);
  QString name;
  // A player who is not found leaves the name empty; the celebration still appears.
  if (const auto p = s.store().database().byId<db::Player>(playerId)) name = db::PlayerDisplayName::displayName(*p);
  std::optional<QString> club;
  // The club stays unset without an organization, without its row, or when its name is blank after
  // trimming.
  if (const auto org = s.organizationId())
    if (const auto row = s.store().database().byId<db::Organization>(*org); row && !row->name.trimmed().isEmpty())
      club = row->name;
  showVictoryCelebration(from, c, challengeTitle, club, name, rewards);
}

}  // namespace kx::clubchallenges

#include "moc_celebration_sheet.cpp"
