/*
 * Draws the moving parts of the standings displays from elapsed time. Each animated widget keeps a
 * clock, while a timer or the shared frame beat merely asks for repaints; painting turns the time
 * into a look through functions without state, such as animatedScoreAt(), leaderGlowAt() and
 * leaderBannerAt(). A late tick therefore drops a frame but shifts nothing. A forced time, once
 * set, takes the clock's place. LeaderChangeFlash lies over its host and lets a
 * LeaderChangeTracker decide when the banner starts.
 */
#include "features/turnier_results/scoreboard_effects.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;

namespace {
constexpr int kFrameMs = 16;
// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
int roundAway(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }
}  // namespace

// Past the end it returns `to` itself, so no rounding can leave the count one short; a duration of
// 0 or less jumps there at once. Counting down works the same way: from 13 to 5 at an eased
// progress of 0.5 gives 13 - 8 * 0.5 = 9.
int animatedScoreAt(int from, int to, qint64 elapsedMs, int durationMs) {
  if (durationMs <= 0 || elapsedMs >= durationMs) return to;
  const double t = std::clamp(double(elapsedMs) / durationMs, 0.0, 1.0);
  const double e = easeOutCubicCurve().valueForProgress(t);
  return roundAway(from + (to - from) * e);
}

// The first count starts at 0. Reduced motion is read once, here: a widget built under it shows
// each score at once for its whole life.
AnimatedScore::AnimatedScore(int score, QFont font, QColor color, bool animate, QWidget* parent)
    : QWidget(parent),
      from_(0),
      to_(score),
      font_(std::move(font)),
      color_(std::move(color)),
      animate_(animate && !MotionPreference::reducedMotion()) {
  setObjectName(QStringLiteral("animatedScore"));
  clock_.start();
  connect(&tick_, &QTimer::timeout, this, [this] {
    update();
    // The repaint was requested just above, so the tick that finds the time over still gets the
    // final score painted before the timer rests.
    if (elapsed() >= kScoreCountMs) tick_.stop();
  });
  if (animate_) tick_.start(kFrameMs);
}

qint64 AnimatedScore::elapsed() const { return forcedMs_ ? *forcedMs_ : clock_.elapsed(); }

int AnimatedScore::shown() const { return animate_ ? animatedScoreAt(from_, to_, elapsed()) : to_; }

void AnimatedScore::setScore(int score) {
  // Setting the same score again must not restart a count that is under way.
  if (score == to_) return;
  // Has to come before to_ and the clock change, since shown() reads both. If 10 is the goal and 7
  // is on display when 12 arrives, the count goes on from 7.
  from_ = shown();
  to_ = score;
  forcedMs_.reset();
  clock_.restart();
  if (animate_) tick_.start(kFrameMs);
  update();
}

QSize AnimatedScore::sizeHint() const {
  const QFontMetrics fm(font_);
  return {fm.horizontalAdvance(QStringLiteral("00")) + 4, fm.height()};
}

void AnimatedScore::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font_);
  p.setPen(color_);
  p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, QString::number(shown()));
}

RankMovement::RankMovement(int delta, QColor up, QColor down, QWidget* parent)
    : QWidget(parent), delta_(delta), up_(std::move(up)), down_(std::move(down)) {
  setObjectName(QStringLiteral("rankMovement"));
  // With a delta of 0 the size is 0 by 0, so an unchanged rank takes up no width of its own.
  setFixedSize(sizeHint());
}

QString RankMovement::text() const {
  if (delta_ == 0) return {};
  QString s = delta_ > 0 ? QStringLiteral("▲") : QStringLiteral("▼");
  if (std::abs(delta_) >= 2) s += QString::number(std::abs(delta_));
  return s;
}

QSize RankMovement::sizeHint() const {
  if (delta_ == 0) return {0, 0};
  // The triangle has 20 px; from two places on, a gap of 4 and 16 for the number make it 40.
  return {std::abs(delta_) >= 2 ? 20 + 4 + 16 : 20, 20};
}

void RankMovement::paintEvent(QPaintEvent*) {
  if (delta_ == 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = delta_ > 0 ? up_ : down_;
  QPainterPath tri;
  if (delta_ > 0) {
    // The y axis points down, so the tip at y 5 is the top and the base lies at y 15.
    tri.moveTo(10, 5), tri.lineTo(17, 15), tri.lineTo(3, 15);
  } else {
    tri.moveTo(3, 5), tri.lineTo(17, 5), tri.lineTo(10, 15);
  }
  tri.closeSubpath();
  p.fillPath(tri, c);
  if (std::abs(delta_) >= 2) {
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRect(22, 0, width() - 22, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::number(std::abs(delta_)));
  }
}

// A triangle wave of 2800 ms, then eased. At 700 ms x is 0.5 on the way up, at 1400 ms it is 1,
// and at 2100 ms it is 0.5 again on the way down. With reduced motion the glow stands at full
// strength.
double leaderGlowAt(qint64 ms, bool reduced) {
  if (reduced) return 1.0;
  const qint64 phase = ms % (2 * kGlowMs);
  const double x = phase < kGlowMs ? double(phase) / kGlowMs : 1.0 - double(phase - kGlowMs) / kGlowMs;
  static const QEasingCurve curve = cubicBezierCurve(0.42, 0, 0.58, 1);
  return curve.valueForProgress(x);
}

GlowingLeaderName::GlowingLeaderName(QString name, QFont font, QColor text, QColor gold, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), font_(std::move(font)), text_(std::move(text)), gold_(std::move(gold)) {
  setObjectName(QStringLiteral("leaderGlow"));
  // Made bold before anything is measured, so sizeHint() and the painter work with the same
  // widths.
  font_.setBold(true);
  clock_.start();
  // Repaints only when the glow reaches its next step.
  if (!MotionPreference::reducedMotion())
    FrameBeat::join(this, [this, last = -1]() mutable {
      // `last` begins at -1, which is no step, so the first beat repaints. Under reduced motion no
      // beat is joined, as the level does not move.
      const int step = leaderGlowStep(glow());
      if (step != last) update();
      last = step;
    });
  setMinimumWidth(40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

double GlowingLeaderName::glow() const {
  return leaderGlowAt(forcedMs_ ? *forcedMs_ : clock_.elapsed(), MotionPreference::reducedMotion());
}

QSize GlowingLeaderName::sizeHint() const {
  const QFontMetrics fm(font_);
  return {fm.horizontalAdvance(name_) + 24, fm.height() + 8};
}

// The clamp keeps the result a valid index into the 33 pixmaps of LeaderGlowPainter; a level of
// 0.5 gives step 16.
int leaderGlowStep(double g) { return int(std::lround(std::clamp(g, 0.0, 1.0) * kGlowSteps)); }

void LeaderGlowPainter::paint(QPainter& p, const QRect& r, const QString& name, const QFont& font, const QColor& text,
                              const QColor& gold, double level) {
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // Everything a cached pixmap depends on except the level, which picks the slot. A difference
  // empties all slots. The position of `r` is left out, because a copy can be drawn anywhere.
  if (name != name_ || font != font_ || r.size() != size_ || text.rgba() != text_ || gold.rgba() != gold_ ||
      dpr != dpr_) {
    name_ = name, font_ = font, size_ = r.size(), text_ = text.rgba(), gold_ = gold.rgba(), dpr_ = dpr;
    const QFontMetrics fm(font);
    shown_ = fm.elidedText(name, Qt::ElideRight, r.width());
    // The name's ink may reach a little past its advance.
    textWidth_ = std::min(r.width(), std::max(fm.horizontalAdvance(shown_), fm.boundingRect(shown_).right() + 1) + 2);
    for (auto& pm : steps_) pm = QPixmap();
  }
  const int step = leaderGlowStep(level);
  // Taken back from the step and not from `level`, so a slot looks the same whichever level filled
  // it first.
  const double g = double(step) / kGlowSteps;
  const double blur = 6 + 12 * g;
  // The farthest ring lies blur / 2 from the text. At full glow the blur is 18, so the shadow
  // reaches 9 px and the margin is 10.
  const int margin = int(std::ceil(blur / 2.0)) + 1;
  QPixmap& pm = steps_[size_t(step)];
  if (pm.isNull()) {
    const double opacity = 0.35 + 0.45 * g;
    const QSize logical(textWidth_ + 2 * margin, r.height() + 2 * margin);
    // Sized in device pixels but painted in logical ones: at a ratio of 2, a width of 100 gets 200
    // pixels and the text stays sharp.
    pm = QPixmap((QSizeF(logical) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter q(&pm);
    q.setRenderHint(QPainter::Antialiasing);
    q.setFont(font);
    const QRect at(margin, margin, r.width(), r.height());
    // A soft shadow: the text drawn a few times around itself in translucent gold.
    QColor glow = gold;
    const int rings = 6;
    // Six rings of eight copies each, the widest first. A copy carries a sixth of the opacity,
    // about 0.13 at full glow, and the overlap near the letters makes the gold denser there.
    for (int i = rings; i >= 1; --i) {
      const double rad = blur * i / rings / 2.0;
      glow.setAlphaF(float(opacity / rings));
      q.setPen(glow);
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        q.drawText(at.translated(int(std::round(std::cos(a) * rad)), int(std::round(std::sin(a) * rad))),
                   Qt::AlignVCenter | Qt::AlignLeft, shown_);
      }
    }
    q.setPen(text);
    q.drawText(at, Qt::AlignVCenter | Qt::AlignLeft, shown_);
    q.end();
    ++drawn_;
  }
  // Moved back by the margin, so the text itself starts at the left of `r` and just the shadow
  // spills over.
  p.drawPixmap(r.topLeft() - QPoint(margin, margin), pm);
}

void GlowingLeaderName::paintEvent(QPaintEvent*) {
  QPainter p(this);
  glow_.paint(p, rect().adjusted(4, 0, -4, 0), name_, font_, text_, gold_, glow());
}

// While disabled the key is still taken over, so switching on does not announce whoever leads
// already. While enabled a missing key leaves the last one in place: A, none, B starts a banner at
// B, and A, none, A starts none.
bool LeaderChangeTracker::update(bool enabled, const std::optional<QString>& key) {
  if (!enabled) {
    last_ = key;
    return false;
  }
  const bool change = key && last_ && *key != *last_;
  if (key) last_ = key;
  return change;
}

// Fades and slides in over the first 12 % and fades out over the last 18 %. At v 0.06 the opacity
// is 0.5 and the lift 8; at v 0.91 the opacity is 0.5 again with no lift. Both ends, 0 and 1, are
// invisible.
LeaderBannerLook leaderBannerAt(double v) {
  LeaderBannerLook l;
  if (v <= 0 || v >= 1) return l;
  l.visible = true;
  const double a = std::min(v / 0.12, 1.0);
  double o = 1;
  if (v < 0.12) o = v / 0.12;
  else if (v > 0.82) o = (1 - v) / 0.18;
  l.opacity = std::clamp(o, 0.0, 1.0);
  l.lift = 16 * (1 - a);
  return l;
}

LeaderChangeFlash::LeaderChangeFlash(QWidget* host, std::optional<QString> leaderKey, QColor gold)
    : QWidget(host), tracker_(std::move(leaderKey)), gold_(std::move(gold)) {
  setObjectName(QStringLiteral("leaderFlash"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  host->installEventFilter(this);
  connect(&tick_, &QTimer::timeout, this, [this] {
    update();
    if (!running()) {
      tick_.stop();
      hide();
    }
  });
  place();
  hide();
}

// Has to hear of each leader, also while disabled, because the tracker learns the last key here. A
// further change during a banner restarts it with the new name.
void LeaderChangeFlash::setLeader(bool enabled, const std::optional<QString>& key, const QString& name) {
  if (!tracker_.update(enabled, key)) return;
  flashName_ = name;
  forcedMs_.reset();
  clock_.restart();
  tick_.start(kFrameMs);
  place();
  show();
  raise();
}

double LeaderChangeFlash::value() const {
  // Before the first banner the clock has not started, and the value stays 0.
  if (!clock_.isValid() && !forcedMs_) return 0;
  const qint64 ms = forcedMs_ ? *forcedMs_ : clock_.elapsed();
  return std::clamp(double(ms) / kLeaderFlashMs, 0.0, 1.0);
}

bool LeaderChangeFlash::running() const {
  const double v = value();
  return flashName_ && v > 0 && v < 1;
}

bool LeaderChangeFlash::eventFilter(QObject* o, QEvent* e) {
  if (o == parent() && e->type() == QEvent::Resize) place();
  // The host still gets its own resize event.
  return false;
}

void LeaderChangeFlash::place() {
  auto* host = parentWidget();
  if (!host) return;
  // Starts 16 px above the banner's resting place at y 10 of the host. In these coordinates the
  // pill slides from y 0 down to y 16.
  setGeometry(0, 10 - 16, host->width(), 90);
}

void LeaderChangeFlash::paintEvent(QPaintEvent*) {
  const LeaderBannerLook look = leaderBannerAt(value());
  if (!look.visible || !flashName_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(look.opacity);
  QFont top = font();
  top.setPixelSize(13);
  top.setBold(true);
  top.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  QFont name = font();
  name.setPixelSize(18);
  name.setBold(true);
  const QString title = kit::l10n()(px::newLeader);
  const int textW =
      std::max(QFontMetrics(top).horizontalAdvance(title), QFontMetrics(name).horizontalAdvance(*flashName_));
  // Padding, icon, gap, text and padding. On a narrow host the width is capped, and the name is
  // elided to what remains.
  const int w = std::min(width() - 16, 18 + 22 + 10 + textW + 18);
  const int h = 10 + QFontMetrics(top).height() + QFontMetrics(name).height() + 10;
  const QRectF pill((width() - w) / 2.0, 16 - look.lift, w, h);
  QColor glow = gold_;
  // Four stacked shapes, each 2.5 px wider on every side than the next, so the glow thins out over
  // 10 px.
  for (int i = 4; i >= 1; --i) {
    glow.setAlphaF(0.5f / 6);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(pill.adjusted(-i * 2.5, -i * 2.5, i * 2.5, i * 2.5), h / 2.0 + i * 2.5, h / 2.0 + i * 2.5);
  }
  p.setBrush(QColor(0, 0, 0, 209));
  p.setPen(QPen(gold_, 1.5));
  p.drawRoundedRect(pill, h / 2.0, h / 2.0);
  p.setFont(materialIconFont(22));
  p.setPen(gold_);
  p.drawText(QRectF(pill.left() + 18, pill.top(), 22, pill.height()), Qt::AlignCenter,
             materialIconText(kit::icons::trophy));
  const double x = pill.left() + 18 + 22 + 10;
  const double tw = pill.right() - 18 - x;
  p.setFont(top);
  p.drawText(QRectF(x, pill.top() + 10, tw, QFontMetrics(top).height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(x, pill.top() + 10 + QFontMetrics(top).height(), tw, QFontMetrics(name).height()),
             Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(name).elidedText(*flashName_, Qt::ElideRight, int(tw)));
}

}  // namespace kx::turnierresults

#include "moc_scoreboard_effects.cpp"
