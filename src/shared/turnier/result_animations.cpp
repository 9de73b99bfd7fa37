/*
 * Plays two short animations over a window, one for a 13 : 0 win and one for an update, and calls
 * back at the end. An AnimationLayer covers the window and derives its elapsed time from the clock
 * on each timer tick; painting turns that into a progress from 0 to 1. The geometry comes from
 * functions of this progress alone, such as fannyFrameAt and updatePillScale, so a given moment
 * always looks the same. The layer deletes itself when its time is up.
 */
#include "shared/turnier/result_animations.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

// The animations' own colours, the same in every theme.
const QColor kGold(0xFF, 0xC8, 0x3D), kPink(0xEC, 0x48, 0x99), kPillBg(0x0A, 0x0E, 0x14), kPillGreen(0x00, 0xE6, 0x76);

// Progress within the stretch from a to b, held at 0 before it and at 1 after it: phase(0.33, 0.2,
// 0.46) is 0.5. The two ends must differ.
double phase(double v, double a, double b) { return std::clamp((v - a) / (b - a), 0.0, 1.0); }
const QEasingCurve& easeInQuart() {
  static const QEasingCurve c = cubicBezierCurve(0.895, 0.03, 0.685, 0.22);
  return c;
}
// The control value 1.275 lies above 1, so the curve overshoots its end before settling there;
// users that need at most 1 must clamp.
const QEasingCurve& easeOutBack() {
  static const QEasingCurve c = cubicBezierCurve(0.175, 0.885, 0.32, 1.275);
  return c;
}
// Top of a child of extent `h` aligned at `a` (−1 … 1) in a box of extent `H`.
double aligned(double H, double h, double a) { return (H - h) * (a + 1) / 2; }

// A name of blanks alone counts as missing.
bool present(const std::optional<QString>& s) { return s && !s->trimmed().isEmpty(); }

QFont heavy(double px, int weight = 900) {
  QFont f;
  // Qt accepts only pixel sizes above 0, so a tiny box still gets a font of size 1.
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setWeight(QFont::Weight(weight));
  return f;
}

QFont emoji(double px) {
  QFont f(QStringLiteral("Noto Color Emoji"));
  f.setPixelSize(std::max(1, int(std::lround(px))));
  return f;
}

}  // namespace

double fannyBoxSide(QSizeF screen) {
  // 62 % of the shorter side within fixed limits: 800 × 600 gives 372, while 1920 × 1080 would
  // give 669.6 and is held at 560.
  return std::clamp(0.62 * std::min(screen.width(), screen.height()), 280.0, 560.0);
}

FannyFrame fannyFrameAt(double v, double S, const std::optional<QString>& winner, const std::optional<QString>& loser) {
  FannyFrame f;
  f.side = S;
  const double fall = easeInQuart().valueForProgress(phase(v, 0, 0.2));
  const double squash = phase(v, 0.2, 0.46);
  // Exactly 0 up to 0.58, which leaves the scale and opacity of the kiss unset further down.
  const double kiss = phase(v, 0.58, 0.9) > 0 ? easeOutBack().valueForProgress(phase(v, 0.58, 0.9)) : 0.0;
  // Six full swings whose width shrinks from 7 % of S to nothing, so the shaking ends without a
  // jump.
  const double shake = (squash > 0 && squash < 1) ? std::sin(squash * 12 * M_PI) * (1 - squash) * 0.07 * S : 0.0;
  // Rises from 0 to 1 and back over the squash, with its peak at v = 0.33; the zero has its normal
  // shape again at the end.
  const double bulge = std::sin(M_PI * squash);
  f.zeroShown = v < 0.66;
  {
    const double h = 0.34 * S, w = 0.62 * h;
    // The zero sinks while it is squashed and stays down: its top goes from 0.429 S to 0.609 S.
    const double top = aligned(S, h, 0.3) + 0.18 * S * squash;
    const double sx = 1 + 0.3 * bulge, sy = 1 - 0.45 * bulge;
    const double cx = S / 2 + shake, bottom = top + h;
    // The height shrinks towards the bottom edge, so the zero is pressed flat from above; at the
    // peak it is 1.3 times as wide and 0.55 times as high.
    f.zero = QRectF(cx - w * sx / 2, bottom - h * sy, w * sx, h * sy);
  }
  f.thirteenShown = v < 0.6;
  {
    const double h = 0.32 * S, w = 1.2 * h;
    // The alignment runs from -1.9 to 0.02, which takes the top from -0.306 S to about 0.347 S.
    // With a height of 0.32 S the 13 starts almost wholly above the box, where the painter's clip
    // hides it.
    const double top = aligned(S, h, 1.92 * fall - 1.9);
    f.thirteen = QRectF(S / 2 + shake - w / 2, top, w, h);
  }
  if (kiss > 0) {
    f.kissScale = 0.5 + 0.5 * kiss;
    // The overshoot of the curve may enlarge the kiss for a moment, but an opacity must not exceed
    // 1.
    f.kissOpacity = std::clamp(kiss, 0.0, 1.0);
  }
  f.namesShown = present(winner) && present(loser);
  return f;
}

double updatePillScale(double v) { return 0.6 + 0.4 * easeOutBack().valueForProgress(std::clamp(v / 0.18, 0.0, 1.0)); }
// Full until 0.82, then fading to 0 at the end: 0.91 gives 0.5.
double updatePillOpacity(double v) { return 1 - std::clamp((v - 0.82) / 0.18, 0.0, 1.0); }

AnimationLayer::AnimationLayer(QWidget* window, Kind kind, int durationMs, std::optional<QString> winner,
                               std::optional<QString> loser)
    : QWidget(window), kind_(kind), duration_(durationMs), winner_(std::move(winner)), loser_(std::move(loser)) {
  setObjectName(kind == Kind::fanny ? QStringLiteral("FannyAnimation") : QStringLiteral("UpdateAnimation"));
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  if (window) setGeometry(window->rect());
  startedAt_ = QDateTime::currentMSecsSinceEpoch();
  timer_ = startTimer(16, Qt::PreciseTimer);
  show();
  raise();
}

void AnimationLayer::setElapsed(int ms) {
  elapsed_ = std::clamp(ms, 0, duration_);
  // The start is moved back to fit, so the next tick carries on from `ms` instead of jumping back
  // to the real running time.
  startedAt_ = QDateTime::currentMSecsSinceEpoch() - elapsed_;
  update();
}

void AnimationLayer::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_) return;
  // The layer is in no layout, so it follows a resized window here, on the next tick.
  if (parentWidget() && geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
  // Read from the clock and not counted in ticks, so late or lost ticks do not lengthen the run.
  elapsed_ = int(std::min<qint64>(duration_, QDateTime::currentMSecsSinceEpoch() - startedAt_));
  update();
  if (elapsed_ < duration_) return;
  killTimer(timer_);
  timer_ = 0;
  hide();
  // The callback is moved out and the timer stopped first, so it can run only once. It is called
  // with the layer already hidden but not yet deleted. If the window is destroyed earlier, the
  // layer goes with it and the callback is not called.
  auto done = std::move(onFinished);
  deleteLater();
  if (done) done();
}

void AnimationLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A run without length counts as finished, which also avoids dividing by 0.
  const double v = duration_ > 0 ? double(elapsed_) / duration_ : 1.0;
  if (kind_ == Kind::fanny) paintFanny(p, v);
  else paintUpdate(p, v);
}

void AnimationLayer::paintFanny(QPainter& p, double v) {
  p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(0.87 * 255))));
  const double S = fannyBoxSide(size());
  const FannyFrame f = fannyFrameAt(v, S, winner_, loser_);
  p.save();
  p.translate((width() - S) / 2, (height() - S) / 2);
  p.setClipRect(QRectF(0, 0, S, S));
  // The ground.
  const double groundW = 0.85 * S;
  p.fillRect(QRectF((S - groundW) / 2, aligned(S, 4, 0.52), groundW, 4), QColor(255, 255, 255, int(0.24 * 255)));
  auto glyph = [&p](const QString& text, const QFont& font, const QColor& color, const QRectF& box) {
    // Drawn into the box, stretched to it (the squash), bottom aligned.
    QFontMetricsF fm(font);
    const QRectF natural(0, 0, fm.horizontalAdvance(text), font.pixelSize());
    p.save();
    p.translate(box.center().x(), box.bottom());
    // 0.62 of the font size per character is the same proportion fannyFrameAt gives the zero, so
    // the scale is about 1 at rest and follows the squash otherwise.
    p.scale(box.width() / (0.62 * font.pixelSize() * text.size()), box.height() / font.pixelSize());
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(-natural.width() / 2, -natural.height(), natural.width(), natural.height()),
               Qt::AlignHCenter | Qt::AlignBottom, text);
    p.restore();
  };
  if (f.zeroShown) glyph(QStringLiteral("0"), heavy(0.34 * S), QColor(Qt::white), f.zero);
  if (f.thirteenShown) {
    QFont ft = heavy(0.32 * S);
    p.setFont(ft);
    p.setPen(kGold);
    // The box is widened equally on both sides, which keeps the centre and stops wide digits from
    // being cut off.
    p.drawText(f.thirteen.adjusted(-S, 0, S, 0), Qt::AlignCenter, QStringLiteral("13"));
  }
  if (f.kissScale > 0) {
    p.save();
    p.setOpacity(f.kissOpacity);
    p.translate(S / 2, S / 2);
    p.scale(f.kissScale, f.kissScale);
    const double kissH = 0.26 * S, gap = 0.02 * S, wordH = 0.12 * S;
    // Kiss, gap and word add up to 0.4 S, so the group starts 0.2 S above the centre.
    const double top = -(kissH + gap + wordH) / 2;
    p.setFont(emoji(kissH * 0.85));
    p.setPen(QColor(Qt::white));
    p.drawText(QRectF(-S / 2, top, S, kissH), Qt::AlignCenter, QStringLiteral("💋"));
    p.setFont(heavy(wordH));
    p.setPen(kPink);
    p.drawText(QRectF(-S / 2, top + kissH + gap, S, wordH * 1.6), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Fanny!"));
    p.restore();
  }
  // The names may be dereferenced below because this flag is set only when both are present.
  if (f.namesShown) {
    const double rowW = 0.94 * S, size = 0.075 * S, h = size * 1.3;
    const double top = aligned(S, h, 0.94), left = (S - rowW) / 2;
    QFont mid = heavy(size);
    const QString score = QStringLiteral("13 : 0");
    const double midW = QFontMetricsF(mid).horizontalAdvance(score) + 2 * 0.03 * S;
    // The names share equally what the score leaves over, so the score stays in the middle
    // whatever their lengths; longer names are cut with an ellipsis.
    const double side = (rowW - midW) / 2;
    QFont win = heavy(size);
    QFont lose = heavy(size, 700);
    p.setFont(win);
    p.setPen(kGold);
    p.drawText(QRectF(left, top, side, h), Qt::AlignRight | Qt::AlignVCenter,
               QFontMetricsF(win).elidedText(winner_->trimmed(), Qt::ElideRight, side));
    p.setFont(mid);
    p.setPen(QColor(Qt::white));
    p.drawText(QRectF(left + side, top, midW, h), Qt::AlignCenter, score);
    p.setFont(lose);
    p.setPen(QColor(255, 255, 255, int(0.7 * 255)));
    p.drawText(QRectF(left + side + midW, top, side, h), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(lose).elidedText(loser_->trimmed(), Qt::ElideRight, side));
  }
  p.restore();
}

void AnimationLayer::paintUpdate(QPainter& p, double v) {
  QFont word(QStringLiteral("monospace"));
  word.setStyleHint(QFont::Monospace);
  word.setPixelSize(18);
  word.setWeight(QFont::DemiBold);
  word.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  const QString text = QStringLiteral("UPDATE");
  const double textW = QFontMetricsF(word).horizontalAdvance(text);
  // Margin, icon, gap, text and margin across; 50 pixels high. The same numbers place the icon and
  // the word below, so they must change together.
  const QSizeF pill(22 + 26 + 12 + textW + 22, 12 + 26 + 12);
  const QPointF at((width() - pill.width()) / 2, aligned(height(), pill.height(), 0.7));
  p.save();
  p.setOpacity(updatePillOpacity(v));
  // The origin moves to the middle of the pill so that scaling grows it from there.
  p.translate(at.x() + pill.width() / 2, at.y() + pill.height() / 2);
  const double s = updatePillScale(v);
  p.scale(s, s);
  const QRectF box(-pill.width() / 2, -pill.height() / 2, pill.width(), pill.height());
  // A soft shadow: a few widening rounded rectangles, black at 40 % in all.
  for (int i = 6; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    // Each of the six layers has alpha 17, and they add up towards the pill, where all of them
    // overlap. The widest reaches 18 pixels out, and all are shifted 4 down.
    p.setBrush(QColor(0, 0, 0, int(0.4 * 255 / 6)));
    p.drawRoundedRect(box.adjusted(-i * 3, -i * 3 + 4, i * 3, i * 3 + 4), 40 + i * 3, 40 + i * 3);
  }
  p.setBrush(kPillBg);
  p.setPen(QPen(QColor(255, 255, 255, int(0.24 * 255)), 1));
  p.drawRoundedRect(box, 40, 40);
  // The sync symbol turns twice over the run.
  p.save();
  // The origin sits in the middle of the 26-pixel icon, so it turns on the spot.
  p.translate(box.left() + 22 + 13, 0);
  p.rotate(720.0 * v);
  QFont icons(QStringLiteral("Material Icons"));
  icons.setPixelSize(26);
  p.setFont(icons);
  p.setPen(kPillGreen);
  p.drawText(QRectF(-13, -13, 26, 26), Qt::AlignCenter, QString::fromUcs4(&kit::icons::sync, 1));
  p.restore();
  p.setFont(word);
  p.setPen(kPillGreen);
  p.drawText(QRectF(box.left() + 22 + 26 + 12, box.top(), textW + 4, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
             text);
  p.restore();
}

// Without a window `done` runs at once, before the return, and the result is null. Otherwise the
// pointer is good only until the run ends, as the layer then deletes itself.
AnimationLayer* showFannyAnimation(QWidget* from, std::optional<QString> winner, std::optional<QString> loser,
                                   std::function<void()> done) {
  QWidget* host = from ? from->window() : nullptr;
  if (!host) {
    if (done) done();
    return nullptr;
  }
  auto* layer = new AnimationLayer(host, AnimationLayer::Kind::fanny, kFannyMs, std::move(winner), std::move(loser));
  // Setting this after the constructor is early enough: the timer can only fire once control is
  // back in the event loop.
  layer->onFinished = std::move(done);
  return layer;
}

AnimationLayer* showUpdateAnimation(QWidget* from, std::function<void()> done) {
  QWidget* host = from ? from->window() : nullptr;
  if (!host) {
    if (done) done();
    return nullptr;
  }
  auto* layer = new AnimationLayer(host, AnimationLayer::Kind::update, kUpdateMs);
  layer->onFinished = std::move(done);
  return layer;
}

}  // namespace kx

#include "moc_result_animations.cpp"
