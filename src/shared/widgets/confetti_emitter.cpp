/*
 * Simulates and paints falling paper pieces on a transparent layer over the parent widget. play()
 * resets the state, runs the first frame at once and starts a timer; tick() turns the real time
 * passed into whole frames, and advanceFrame() emits, moves and removes pieces and requests the
 * repaint. Time inside a play is the frame count, not the clock, so stepping by hand gives the
 * same result as the timer. The play ends when the emission time is over and no piece is left.
 */
#include "shared/widgets/confetti_emitter.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/platform_layers.h"

namespace kx {

ConfettiEmitter::ConfettiEmitter(QWidget* parent, uint32_t seed) : QWidget(parent), seed_(seed), rng_(seed) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  // Slightly shorter than a frame of 16.67 ms. tick() works out how many frames are due, so a tick
  // that comes early simply runs none.
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, &ConfettiEmitter::tick);
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
  hide();
}

void ConfettiEmitter::addSource(const ConfettiSource& source) { sources_ << source; }

void ConfettiEmitter::clearSources() { sources_.clear(); }

void ConfettiEmitter::play(int emitMs) {
  // Clears an earlier play first, which emits finished() for it if it was still running. The
  // checks below come after, so a play that is refused still ends the previous one.
  stop();
  if (MotionPreference::reducedMotion() || sources_.isEmpty() || emitMs <= 0) return;
  // Starting the generator again from the seed is what makes each play repeat the same sequence.
  rng_ = RandomSource(seed_);
  emitMs_ = emitMs;
  running_ = true;
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  restack();
  skippedMs_ = 0;
  clock_.start();
  timer_.start();
  advanceFrame();
}

void ConfettiEmitter::stop() {
  timer_.stop();
  // Remembered because finished() must be sent only if a play was cut short, and only after the
  // state is cleared.
  const bool was = running_;
  running_ = false;
  pieces_.clear();
  frames_ = 0;
  emissions_ = 0;
  lastBounds_ = {};
  hide();
  if (was) emit finished();
}

void ConfettiEmitter::emitFrom(int index) {
  const auto& s = sources_[index];
  if (s.particlesPerEmission <= 0) return;
  ++emissions_;
  // The origin is a fraction of the layer: (0.5, 0) on a width of 400 starts at (200, 0).
  const QPointF at(s.origin.x() * width(), s.origin.y() * height());
  pieces_.reserve(pieces_.size() + size_t(s.particlesPerEmission));
  for (int i = 0; i < s.particlesPerEmission; ++i) {
    ConfettiPiece p;
    const double a = s.direction == ConfettiSource::Direction::aimed
                         ? s.angle + (rng_.nextDouble() * 2 - 1) * kAimSpread
                         : rng_.nextDouble() * 2 * M_PI;
    // A maximum below the minimum counts as no spread, so the speed is then exactly minForce.
    const double force = s.minForce + rng_.nextDouble() * std::max(0.0, s.maxForce - s.minForce);
    p.pos = at;
    p.velocity = QPointF(std::cos(a) * force, std::sin(a) * force);
    // One draw scales both sides, so the proportions follow the source's limits: halfway between
    // 20 by 10 and 30 by 15 is 25 by 12.5.
    const double t = rng_.nextDouble();
    p.size = QSizeF(s.minSize.width() + t * (s.maxSize.width() - s.minSize.width()),
                    s.minSize.height() + t * (s.maxSize.height() - s.minSize.height()));
    p.color = s.palette.isEmpty() ? QColor(Qt::white) : s.palette[int(rng_.nextInt(s.palette.size()))];
    p.rotation = rng_.nextDouble() * 2 * M_PI;
    p.spin = (rng_.nextDouble() * 2 - 1) * 0.2;
    p.flutter = rng_.nextDouble() * 2 * M_PI;
    // The piece keeps the index and not the source. advanceFrame() looks up gravity by it, so the
    // entries must keep their places while pieces are in the air.
    p.source = index;
    pieces_.push_back(p);
  }
}

void ConfettiEmitter::advanceFrame() {
  if (!running_) return;
  // Emission is decided at the start of the frame: the first always emits.
  if (elapsedMs() < emitMs_) {
    for (int i = 0; i < sources_.size(); ++i)
      if (frames_ == 0 || rng_.nextDouble() < sources_[i].emissionChance) emitFrom(i);
  }
  ++frames_;
  const double w = width(), h = height();
  for (auto& p : pieces_) {
    // Gravity comes before drag, which limits the fall: with a gravity of 0.25 the speed settles
    // at 6 px per frame, as (6 + 0.25) * 0.96 = 6.
    p.velocity.setY(p.velocity.y() + sources_[p.source].gravity);
    p.velocity *= kDrag;
    // A full turn of the paper takes about 42 frames, or 0.7 seconds.
    p.flutter += 0.15;
    // Paper sways a little as it turns.
    p.velocity.setX(p.velocity.x() + std::sin(p.flutter) * 0.08);
    p.pos += p.velocity;
    p.rotation += p.spin;
  }
  // A piece is gone once it is below the bottom or so far to a side that the
  // dying sideways speed cannot bring it back.
  pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(),
                               [&](const ConfettiPiece& p) {
                                 const double r = std::max(p.size.width(), p.size.height());
                                 // In a layer 600 high, a piece of 30 by 15 goes once its centre
                                 // is below 650. There is no test for the top, since gravity
                                 // brings those pieces back.
                                 return p.pos.y() - r > h + 20 || p.pos.x() + r < -40 || p.pos.x() - r > w + 40;
                               }),
                pieces_.end());
  // Both conditions are needed: while emission lasts, the layer may be empty for some frames
  // between bursts.
  if (elapsedMs() >= emitMs_ && pieces_.empty()) {
    timer_.stop();
    running_ = false;
    lastBounds_ = {};
    hide();
    emit finished();
    return;
  }
  // Repaint only where pieces were and are.
  const QRect now = piecesBounds();
  update(now.united(lastBounds_));
  lastBounds_ = now;
}

void ConfettiEmitter::tick() {
  if (!running_) return;
  // Catch up at most four frames per tick: a stalled window skips time rather
  // than jumping the pieces across it.
  int steps = int(std::floor((clock_.elapsed() - skippedMs_) / kFrameMs)) - frames_;
  if (steps > 4) {
    // If 510 ms have passed and 18 frames are done, 12 are due. Eight of them, about 133 ms, are
    // written off here and four run, so the next tick starts from frame 22 without a backlog.
    skippedMs_ += (steps - 4) * kFrameMs;
    steps = 4;
  }
  while (steps-- > 0 && running_) advanceFrame();
}

void ConfettiEmitter::restack() {
  // stackUnder() works only between siblings, and the guarded pointer is null once that widget is
  // gone. In both cases the layer goes on top instead.
  if (under_ && under_->parentWidget() == parentWidget()) stackUnder(under_);
  else raise();
}

QRect ConfettiEmitter::piecesBounds() const {
  if (pieces_.empty()) return {};
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const auto& p : pieces_) {
    const double r = std::max(p.size.width(), p.size.height());
    x0 = std::min(x0, p.pos.x() - r);
    y0 = std::min(y0, p.pos.y() - r);
    x1 = std::max(x1, p.pos.x() + r);
    y1 = std::max(y1, p.pos.y() + r);
  }
  // Reaching out by the longer side covers a piece at any rotation, and the extra 2 pixels take in
  // the smoothed edges.
  return QRectF(QPointF(x0, y0), QPointF(x1, y1)).toAlignedRect().adjusted(-2, -2, 2, 2);
}

bool ConfettiEmitter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    // Only watches the parent and passes the event on, so the parent still handles its own resize.
    setGeometry(parentWidget()->rect());
    if (running_) restack();
  }
  return QWidget::eventFilter(watched, event);
}

void ConfettiEmitter::paintEvent(QPaintEvent* e) {
  if (pieces_.empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF clip = e->rect();
  for (const auto& c : pieces_) {
    const double r = std::max(c.size.width(), c.size.height());
    if (!clip.intersects(QRectF(c.pos.x() - r, c.pos.y() - r, 2 * r, 2 * r))) continue;
    // The paper turns about its long axis: its short side shrinks and grows,
    // and its back shows a shade darker.
    const double turn = std::cos(c.flutter);
    p.save();
    p.translate(c.pos);
    p.rotate(c.rotation * 180.0 / M_PI);
    // The scale acts after the rotation, on the paper's own short side. The floor of 0.15 keeps a
    // piece visible as a thin strip when it is edge-on.
    p.scale(1.0, std::max(0.15, std::abs(turn)));
    p.setBrush(turn < 0 ? c.color.darker(125) : c.color);
    p.drawRect(QRectF(-c.size.width() / 2, -c.size.height() / 2, c.size.width(), c.size.height()));
    p.restore();
  }
}

}  // namespace kx

#include "moc_confetti_emitter.cpp"
