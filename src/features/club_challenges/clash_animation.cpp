/*
 * Computes the clash scene from one progress value and plays it on an overlay widget. clashFrameAt
 * turns progress and area size into a ClashFrame and keeps nothing between calls. The running
 * animation feeds setProgress, which stores the value, places the buttons and panel and asks for a
 * repaint; paintEvent then works out the same frame again and draws it. Skipping, reduced motion
 * and a run played to its end all rest at progress 1. The panel's buttons and the Escape or Back
 * key leave through finish, which reports once through onClosed and schedules the overlay's
 * deletion.
 */
#include "features/club_challenges/clash_animation.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_widgets.h"
#include "features/club_challenges/duel_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/duel_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;
namespace tx = texts::clubChallenges;

namespace {

const QColor kCrownColor(0xFF, 0xD5, 0x4F);

// Builds a cubic curve from its two inner control points, as CSS does; the ends are fixed at (0,
// 0) and (1, 1).
QEasingCurve bezier(double x1, double y1, double x2, double y2) {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return c;
}

// dx and dy lead from the clash centre to the top left of the word's box, not to its middle; angle
// is in radians, clockwise.
struct Word {
  const char* text;
  QColor color;
  double dx, dy, angle;
};
const Word kWords[] = {{"POW!", QColor(0xFF, 0xC1, 0x07), -70, -70, -0.2},
                       {"BANG!", QColor(0xFF, 0x52, 0x52), 8, -96, 0.18},
                       {"KRACH!", QColor(0x40, 0xC4, 0xFF), -26, 8, 0.05}};

QFont wordFont() {
  QFont f = kugelixThemeData().text.titleLarge.toFont(kugelixThemeData().fontFamily);
  f.setPixelSize(24);
  f.setItalic(true);
  f.setWeight(QFont::Black);
  return f;
}

// A blurred disc of radius r (Gaussian edge of `sigma`) as a sprite.
QImage blurredDisc(double r, double sigma, const QColor& color) {
  // Three sigmas beyond the radius the alpha rounds to 0, so the blur is not cut off at the image
  // border. A radius of 100 with sigma 12 gives half = 136 and a 272 pixel square.
  const int half = int(std::ceil(r + 3 * sigma));
  QImage img(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
  const double k = 1.0 / (sigma * std::sqrt(2.0));
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const double d = std::hypot(x + 0.5 - half, y + 0.5 - half);
      // Coverage of a straight edge after a Gaussian blur: about 1 deep inside, exactly one half
      // at distance r, about 0 outside. No blur pass over the image is needed.
      const double a = 0.5 * std::erfc((d - r) * k);
      const int ai = int(std::lround(255 * a));
      // The image format stores premultiplied colour, so a plain qRgba value would show too bright
      // along the soft edge.
      line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), ai));
    }
  }
  return img;
}

// Twelve spikes from 24 points, 15 degrees apart and starting at the top; even points lie outside,
// odd ones at 62 % of that radius. The star reaches past its box: for 100 x 50 it extends 72 to
// each side and 50.4 up and down.
QPainterPath starburst(const QSizeF& box) {
  const double m = std::max(box.width(), box.height());
  QPainterPath path;
  for (int k = 0; k < 24; ++k) {
    const double th = (k * 15.0 - 90.0) * M_PI / 180.0;
    const double radius = (k % 2 == 0 ? 0.72 : 0.72 * 0.62) * m;
    const QPointF pt(box.width() / 2 + std::cos(th) * radius, box.height() / 2 + 0.7 * std::sin(th) * radius);
    if (k == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

// ---- the frame model ----

double clashEaseIn(double x) {
  static const QEasingCurve c = bezier(0.42, 0, 1, 1);
  return c.valueForProgress(x);
}
double clashEaseOut(double x) {
  static const QEasingCurve c = bezier(0, 0, 0.58, 1);
  return c.valueForProgress(x);
}
// The second control point lies above 1, so the result overshoots 1 before settling; values
// derived from it briefly pass their final position.
double clashEaseOutBack(double x) {
  static const QEasingCurve c = bezier(0.175, 0.885, 0.32, 1.275);
  return c.valueForProgress(x);
}
// Swings around 1 before it settles, so a word using it as scale pops up larger than its final
// size and springs back.
double clashElasticOut(double x) {
  static const QEasingCurve c = [] {
    QEasingCurve e(QEasingCurve::OutElastic);
    e.setAmplitude(1.0);
    e.setPeriod(0.4);
    return e;
  }();
  return c.valueForProgress(x);
}

// Both ends return exact values without asking the curve, so tests such as "greater than 0" switch
// precisely at `a`. Between them the curve receives the local share: t = 0.48 in 0.36..0.60 gives
// 0.5.
double clashSegment(double t, double a, double b, double (*curve)(double)) {
  if (t <= a) return 0;
  if (t >= b) return 1;
  const double x = (t - a) / (b - a);
  return curve ? curve(x) : x;
}

ClashFrame clashFrameAt(double t, QSizeF size) {
  t = std::clamp(t, 0.0, 1.0);
  const double W = size.width(), H = size.height();
  const double cx = W / 2, cy = 0.42 * H;
  ClashFrame f;
  f.t = t;
  // The phases overlap on purpose of the timeline: approach until 0.36, then flash, shake, words
  // and dust start together or nearly so, the fall begins at 0.60 and trophy and panel at 0.86.
  // With a run of 3300 ms the impact comes after 1188 ms.
  const double p = clashSegment(t, 0, 0.36, clashEaseIn);
  const bool impact = t >= 0.36;
  const double flash = impact ? 1 - clashSegment(t, 0.36, 0.46) : 0;
  const double s = clashSegment(t, 0.36, 0.60);
  const double c = clashSegment(t, 0.37, 0.52, clashElasticOut);
  const double g = clashSegment(t, 0.36, 0.56, clashEaseOut);
  const double k = clashSegment(t, 0.60, 0.90, clashEaseOutBack);
  const double d = clashSegment(t, 0.64, 0.92, clashEaseIn);
  const double r = clashSegment(t, 0.86, 1.0);

  f.flash = flash > 0 ? 0.5 * flash : 0;
  if (impact) {
    // The sine starts at 0 on impact, so the fighters do not jump, and (1 - s) lets the swing die
    // out by 0.60. In those 0.24 of progress it completes about 2.6 swings of at most 16 pixels.
    const double o = (1 - s) * 16 * std::sin((t - 0.36) * 22 * M_PI);
    f.shake = QPointF(o, 0.4 * o);
  }
  // The winner starts one avatar width (92) left of the area and the loser at its right edge. In a
  // width of 400 they end at x = 148 and x = 160, so the avatars overlap almost fully.
  f.winner.topLeft = QPointF(-92 + (cx - 52 + 92) * p, cy - 46 - 6 * k);
  f.winner.crown = r;
  f.loser.topLeft = QPointF(W + (cx - 40 - W) * p, cy - 46);
  f.loser.fallOffset = 0.08 * H * k;
  f.loser.turns = 0.25 * k;
  f.loser.opacity = 1 - 0.45 * k;
  // The strict tests keep the dust out of the frame at the moment of impact and drop it once it
  // has faded at 0.92.
  f.dust = g > 0 && d < 1;
  f.dustCenter = QPointF(cx, cy);
  f.dustGrowth = g;
  f.dustFade = d;
  // c is exactly 0 up to 0.37, which keeps the words away until then; they go when the dust has
  // faded by 90 %, without a fade of their own.
  if (c > 0 && d < 0.9)
    for (const auto& w : kWords)
      f.words.push_back({QString::fromUtf8(w.text), w.color, QPointF(cx + w.dx, cy + w.dy), c, w.angle});
  f.panel = r;
  f.panelDrop = (1 - r) * 24;
  return f;
}

// ---- the overlay ----

DuelClashOverlay::DuelClashOverlay(const db::Player& winner, int64_t winnerPoints, const db::Player& loser,
                                   int64_t loserPoints, bool canShare, QWidget* window)
    : QWidget(window),
      winnerName_(db::PlayerDisplayName::displayName(winner)),
      winnerPoints_(winnerPoints),
      loserPoints_(loserPoints) {
  setObjectName(QStringLiteral("DuelClashOverlay"));
  setAccessibleName(QStringLiteral("duel"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFocusPolicy(Qt::StrongFocus);
  // Initials and their colour are worked out once here, since painting needs them on every frame.
  auto fighter = [](const db::Player& p) {
    Fighter f;
    f.player = p;
    f.initials = playerInitials(p.firstName, p.lastName, p.nickname);
    f.colorIndex = playerInitialsColorIndex(p.firstName, p.lastName, p.nickname);
    return f;
  };
  winner_ = fighter(winner);
  loser_ = fighter(loser);
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();

  skip_ = kit::makeButton(kit::ButtonKind::text, l(dx::skip),
                          {.parent = this,
                           .look = kit::ButtonLook::brandPill,
                           .color = ThemeColor::fixed(QColor(255, 255, 255, 179)),
                           .padding = kit::Padding{8, 12},
                           .bold = true});
  skip_->setObjectName(QStringLiteral("ClashSkipButton"));
  connect(skip_, &QPushButton::clicked, this, &DuelClashOverlay::skip);

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("ClashResultPanel"));
  // The selector names the panel itself, so its labels and buttons do not inherit the border and
  // background.
  panel_->setStyleSheet(
      QStringLiteral("#ClashResultPanel { background: %1; border: 1.4px solid %2; border-radius: 18px; }")
          .arg(theme.scheme.surface.name(), theme.scheme.primary.name()));
  auto* col = new QVBoxLayout(panel_);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(0);
  auto* title = styledLabel(winnerLine(), theme.text.titleLarge.withWeight(900), theme, &ColorScheme::primary, panel_);
  title->setObjectName(QStringLiteral("ClashWinnerLine"));
  // The line contains a player's name; plain text shows markup characters in it literally.
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  col->addWidget(title);
  col->addSpacing(4);
  auto* score =
      styledLabel(scoreLine(), theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor, panel_);
  score->setObjectName(QStringLiteral("ClashScoreLine"));
  score->setAlignment(Qt::AlignCenter);
  col->addWidget(score);
  col->addSpacing(14);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  close_ = duelButton(l(tx::close), kit::icons::close, DuelButtonKind::outlined, panel_);
  close_->setObjectName(QStringLiteral("ClashCloseButton"));
  connect(close_, &QPushButton::clicked, this, [this] { finish(false); });
  row->addWidget(close_, 1);
  if (canShare) {
    share_ = duelButton(l(dx::shareResult), kit::icons::volumeUp, DuelButtonKind::filled, panel_);
    share_->setObjectName(QStringLiteral("ClashShareButton"));
    connect(share_, &QPushButton::clicked, this, [this] { finish(true); });
    row->addWidget(share_, 1);
  }
  col->addLayout(row);
  // The panel takes ownership of the effect. placeChildren casts it back to this type without a
  // check, so no other kind of effect may be set on the panel.
  auto* effect = new QGraphicsOpacityEffect(panel_);
  effect->setOpacity(0);
  panel_->setGraphicsEffect(effect);
  panel_->hide();

  run_.setStartValue(0.0);
  run_.setEndValue(1.0);
  run_.setDuration(kClashDurationMs);
  connect(&run_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toDouble()); });
  connect(&run_, &QVariantAnimation::finished, this, [this] {
    done_ = true;
    skip_->hide();
  });
  coverWindow(this, window, fadeIn_, 200, &fade_);
  placeChildren();
  // Without motion neither animation starts: skip puts the overlay on its last frame before it is
  // first shown.
  if (MotionPreference::reducedMotion()) {
    fade_ = 1;
    skip();
  } else {
    fadeIn_.start();
    run_.start();
  }
}

QString DuelClashOverlay::winnerLine() const { return ccL10n()(dx::wins).arg(winnerName_); }

QString DuelClashOverlay::scoreLine() const {
  return ccL10n()(dx::scoreLine).arg(QString::number(winnerPoints_), QString::number(loserPoints_));
}

void DuelClashOverlay::setProgress(double t) {
  t_ = std::clamp(t, 0.0, 1.0);
  placeChildren();
  update();
}

// Stopping a run before its end does not emit finished, so done_ and the skip button are handled
// here as well. fade_ must be 1, because every layer is painted with it and a skip during the
// fade-in would otherwise leave the last frame translucent.
void DuelClashOverlay::skip() {
  run_.stop();
  fadeIn_.stop();
  fade_ = 1;
  setProgress(1);
  done_ = true;
  skip_->hide();
}

void DuelClashOverlay::finish(bool share) {
  // Deletion is deferred, so a second click or key press can still arrive; the flag keeps the
  // answer to a single one.
  if (closed_) return;
  closed_ = true;
  run_.stop();
  hide();
  // The callback is moved out first, so it runs from a local copy that does not depend on the
  // overlay's lifetime.
  auto cb = std::move(onClosed);
  deleteLater();
  if (cb) cb(share);
}

// Runs on each progress step and each resize, since the frame depends on both.
void DuelClashOverlay::placeChildren() {
  const ClashFrame f = frame();
  const QSize hint = skip_->sizeHint();
  skip_->setGeometry(width() - 4 - hint.width(), 4, hint.width(), hint.height());
  if (f.panel > 0) {
    const int w = std::max(0, width() - 48);
    const int h = panel_->sizeHint().height();
    // The panel keeps 24 pixels at the sides and 28 below. With a height of 800 and a panel of 180
    // it slides from y = 616 to 592.
    panel_->setGeometry(24, int(std::lround(height() - 28 - h + f.panelDrop)), w, h);
    static_cast<QGraphicsOpacityEffect*>(panel_->graphicsEffect())->setOpacity(f.panel);
    panel_->show();
    panel_->raise();
  } else {
    panel_->hide();
  }
}

void DuelClashOverlay::renderPuffs() {
  const double S = std::min(width(), height());
  const double base = 0.82 * 0.42 * S;  // the largest puff of the full cloud
  // Blurring is costly, so the sprites are made again only when the shorter side changes. An empty
  // area leaves them as they are; paintEvent skips null sprites, which also avoids dividing by a
  // puffBase_ of 0.
  if (base == puffBase_ || base <= 0) return;
  puffBase_ = base;
  puffs_[0] = blurredDisc(base, 12, QColor(0xCF, 0xD8, 0xDC));
  puffs_[1] = blurredDisc(base, 12, QColor(0xB0, 0xBE, 0xC5));
}

void DuelClashOverlay::resizeEvent(QResizeEvent*) { placeChildren(); }

bool DuelClashOverlay::eventFilter(QObject* watched, QEvent* event) {
  // Follows the parent's size; the geometry change leads to resizeEvent and so places the children
  // anew. The event itself still reaches the parent.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// The backdrop neither closes the layer nor skips the run.
void DuelClashOverlay::mousePressEvent(QMouseEvent* e) { e->accept(); }
// An accepted event ends here, while an ignored one would travel on to the parent widget.
void DuelClashOverlay::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

void DuelClashOverlay::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
    finish(false);
    return;
  }
  // Other keys are consumed too, so they do not reach the window below while the clash is open.
  e->accept();
}

void DuelClashOverlay::paintFighter(QPainter& p, const Fighter& f, const ClashFighterFrame& fr, const QColor& ring) {
  const double side = 2 * kClashAvatarRadius;
  const double crownSpace = fr.crown > 0 ? kClashCrownSize : 0;
  p.save();
  // Multiplies with the painter's current opacity instead of replacing it, so the overlay's
  // fade-in still applies.
  p.setOpacity(p.opacity() * fr.opacity);
  QPointF tl = fr.topLeft + QPointF(0, fr.fallOffset);
  // The turn is around the avatar's centre, so the space of the trophy has to be counted in. The
  // fall offset is already part of tl, so the loser drops straight down while turning.
  const QPointF centre = tl + QPointF(side / 2, crownSpace + side / 2);
  p.translate(centre);
  p.rotate(360.0 * fr.turns);
  p.translate(-centre);
  if (fr.crown > 0) {
    p.save();
    p.setOpacity(p.opacity() * fr.crown);
    p.setPen(kCrownColor);
    p.setFont(materialIconFont(int(kClashCrownSize)));
    p.drawText(QRectF(tl.x(), tl.y(), side, kClashCrownSize), Qt::AlignCenter, materialIconText(kit::icons::trophy));
    p.restore();
  }
  const QRectF circle(tl.x(), tl.y() + crownSpace, side, side);
  // The glow: the ring colour at 60 %, blurred.
  QRadialGradient glow(circle.center(), kClashAvatarRadius + 17);
  QColor g = ring;
  g.setAlphaF(0.6f);
  // The colour holds up to the avatar's edge, 46 of 63 pixels, and fades to nothing over the outer
  // 17. The surface disc drawn next covers the inner part.
  glow.setColorAt(kClashAvatarRadius / (kClashAvatarRadius + 17), g);
  g.setAlphaF(0);
  glow.setColorAt(1, g);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(circle.center(), kClashAvatarRadius + 17, kClashAvatarRadius + 17);
  p.setBrush(kugelixThemeData().scheme.surface);
  p.drawEllipse(circle);
  paintPlayerAvatar(p, circle.adjusted(3, 3, -3, -3), photos_.imageFor(f.player, this), f.initials, f.colorIndex,
                    kugelixThemeData());
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ring, 3));
  // Inset by half the pen width, the ring fills exactly the 3 pixels left free around the avatar.
  p.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
  p.restore();
}

void DuelClashOverlay::paintEvent(QPaintEvent*) {
  const auto theme = kugelixThemeData();
  const ClashFrame f = frame();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(fade_);
  p.fillRect(rect(), QColor(0, 0, 0, 235));  // 92 %
  if (f.flash > 0) {
    p.save();
    p.setOpacity(fade_ * f.flash);
    p.fillRect(rect(), Qt::white);
    p.restore();
  }
  p.save();
  p.translate(f.shake);
  // The loser comes first so that the winner lies on top where they overlap. The shake moves only
  // the two fighters; dust and words stay still.
  paintFighter(p, loser_, f.loser, theme.scheme.error);
  paintFighter(p, winner_, f.winner, theme.scheme.primary);
  p.restore();
  if (f.dust) {
    renderPuffs();
    const double S = std::min(width(), height());
    const double R = 0.42 * S * f.dustGrowth;
    p.save();
    p.setOpacity(fade_ * 0.5 * std::clamp(1 - f.dustFade, 0.0, 1.0));
    for (int i = 0; i < 16; ++i) {
      const double th = i * 22.5 * M_PI / 180.0;
      // Distance and size come from the index, not from random numbers, so the cloud keeps its
      // shape from frame to frame. Puff 3 lies at 0.79 R with a radius of about 0.78 R.
      const double dist = (0.4 + 0.13 * (i % 5)) * R;
      const QPointF c(f.dustCenter.x() + std::cos(th) * dist,
                      f.dustCenter.y() + 0.7 * std::sin(th) * dist - 0.5 * f.dustFade * R);
      const double radius = (0.42 + 0.4 * ((7 * i) % 11) / 11.0) * R;
      const QImage& img = puffs_[i % 2];
      if (img.isNull() || radius <= 0) continue;
      // The sprites are made for a factor of 0.82, slightly above the largest puff, so they are
      // only ever scaled down. The width includes the blurred margin.
      const double scale = radius / puffBase_;
      const double w = img.width() * scale;
      p.drawImage(QRectF(c.x() - w / 2, c.y() - w / 2, w, w), img);
    }
    p.restore();
  }
  if (!f.words.empty()) {
    const QFont font = wordFont();
    const QFontMetricsF fm(font);
    for (const auto& w : f.words) {
      const QSizeF box(fm.horizontalAdvance(w.word) + 32, fm.height() + 24);
      p.save();
      // Moves to the box's centre, turns and scales there, then moves back, so the word grows from
      // its middle and not from its corner.
      p.translate(w.topLeft + QPointF(box.width() / 2, box.height() / 2));
      p.rotate(w.angle * 180.0 / M_PI);
      p.scale(w.scale, w.scale);
      p.translate(-box.width() / 2, -box.height() / 2);
      const QPainterPath star = starburst(box);
      p.setPen(Qt::NoPen);
      p.setBrush(w.color);
      p.drawPath(star);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(0, 0, 0, 217), 2.5));
      p.drawPath(star);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(QPointF(0, 0), box), Qt::AlignCenter, w.word);
      p.restore();
    }
  }
}

DuelClashOverlay* showDuelClashAnimation(QWidget* from, const db::Player& winner, int64_t winnerPoints,
                                         const db::Player& loser, int64_t loserPoints, std::function<void(bool)> done,
                                         bool canShare) {
  QWidget* window = from ? from->window() : nullptr;
  auto* overlay = new DuelClashOverlay(winner, winnerPoints, loser, loserPoints, canShare, window);
  // Set after construction, which is early enough: finish runs only from button clicks and key
  // presses.
  overlay->onClosed = std::move(done);
  overlay->show();
  overlay->raise();
  // Without the focus, Escape and Back would not reach keyPressEvent. The overlay deletes itself
  // after closing, so a caller must not use the returned pointer beyond `done`.
  overlay->setFocus();
  return overlay;
}

}  // namespace kx::clubchallenges

#include "moc_clash_animation.cpp"
