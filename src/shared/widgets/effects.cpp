/*
 * Runs three motion pieces, each driven by its own QVariantAnimation whose value is stored and
 * then painted. A content swap keeps a picture of the old widget beneath the new one while an
 * opacity effect fades the new one in. A container transform pictures both ends, paints the
 * movement on an overlay across the window and shows the live screen once the overlay is gone;
 * closing runs the same path backwards and reports the result. The confetti burst computes each
 * pose from fixed particles and the current value, and a key set shared by the whole process
 * prevents repeats.
 */
#include "shared/widgets/effects.h"

#include "shared/style/appearance_change.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/design/kugelix_colors.h"
#include "core/util/random_source.h"
#include "shared/widgets/platform_layers.h"

namespace kx {

namespace {

// The share of the stretch from `begin` to `end` that `t` has covered: 0.15 within 0 to 0.3 gives
// 0.5. The two ends must differ.
double interval(double t, double begin, double end) { return std::clamp((t - begin) / (end - begin), 0.0, 1.0); }

// A pixmap drawn at the width of `box`, from its top, clipped to it.
void drawFitWidth(QPainter& p, const QPixmap& pm, const QRectF& box) {
  if (pm.isNull()) return;
  const QSizeF src = pm.deviceIndependentSize();
  if (src.width() <= 0) return;
  // The height follows the width, so the proportions hold: a picture 400 wide in a box 200 wide is
  // drawn at half size. The target is in logical units, while the source rectangle below is in the
  // pixmap's own pixels.
  const double scale = box.width() / src.width();
  p.drawPixmap(QRectF(box.left(), box.top(), box.width(), src.height() * scale), pm, QRectF(QPointF(0, 0), pm.size()));
}

}  // namespace

// ---- FadeThrough ----

FadeThrough::FadeThrough(QWidget* child, const QString& key, QWidget* parent) : QWidget(parent) {
  // The animated value is elapsed milliseconds, so that each direction can apply its own curve to
  // it.
  anim_.setStartValue(0);
  anim_.setEndValue(kDurationMs);
  anim_.setDuration(kDurationMs);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    elapsed_ = v.toInt();
    if (child_) {
      if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(child_->graphicsEffect()))
        e->setOpacity(incomingOpacity(elapsed_));
    }
    update();
  });
  connect(&anim_, &QVariantAnimation::finished, this, [this] {
    outgoing_ = QPixmap();
    // Without the effect the settled child paints directly again.
    if (child_) child_->setGraphicsEffect(nullptr);
    update();
  });
  if (child) setChild(child, key);
}

double FadeThrough::incomingOpacity(int elapsedMs) {
  return easeOutCubicCurve().valueForProgress(std::clamp(elapsedMs / double(kDurationMs), 0.0, 1.0));
}

// At 50 ms of 250 this curve is read at 0.8, while the incoming one is read at 0.2.
double FadeThrough::outgoingOpacity(int elapsedMs) {
  // The outgoing content runs the fade backwards, from 1 to 0.
  return easeInCurve().valueForProgress(std::clamp(1.0 - elapsedMs / double(kDurationMs), 0.0, 1.0));
}

void FadeThrough::setChild(QWidget* child, const QString& key) {
  // Without this return, setting the current child again would delete it below.
  if (child == child_) return;
  const bool sameKind = child_ && child && key == key_ &&
                        qstrcmp(child_->metaObject()->className(), child->metaObject()->className()) == 0;
  QWidget* old = child_;
  // The picture must be taken while the old widget still exists, and only a visible change needs
  // one.
  if (old && !sameKind && isVisible() && old->isVisible()) outgoing_ = old->grab();
  child_ = child;
  key_ = key;
  if (child) {
    child->setParent(this);
    place();
    child->show();
  }
  // Deferred, because the call may come from a slot of the old child.
  if (old) old->deleteLater();
  // First content and content of the same kind get no opacity effect, so they appear at full
  // strength.
  if (sameKind || !old) {
    outgoing_ = QPixmap();
    return;
  }
  // With a null child the old picture fades out alone.
  if (child) {
    auto* e = new QGraphicsOpacityEffect(child);
    e->setOpacity(0);
    child->setGraphicsEffect(e);
  }
  // start() does nothing on a running animation, so an interrupted fade has to be stopped to begin
  // again from 0.
  anim_.stop();
  elapsed_ = 0;
  anim_.start();
}

void FadeThrough::place() {
  if (!child_) return;
  child_->setGeometry(rect());
}

QSize FadeThrough::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }

void FadeThrough::resizeEvent(QResizeEvent*) { place(); }

void FadeThrough::paintEvent(QPaintEvent*) {
  if (outgoing_.isNull()) return;
  // Beneath the incoming child, aligned to the top centre.
  QPainter p(this);
  p.setOpacity(outgoingOpacity(elapsed_));
  const QSizeF s = outgoing_.deviceIndependentSize();
  // Keeps the picture's own size: 200 wide in a widget of 300 starts at x = 50.
  p.drawPixmap(QPointF((width() - s.width()) / 2, 0), outgoing_);
}

// ---- ContainerTransform ----

class ContainerTransform::Overlay : public QWidget {
 public:
  // Covers the window, so the frame's window coordinates are also the overlay's own, and lets
  // mouse events through.
  Overlay(ContainerTransform* owner, QWidget* window) : QWidget(window), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    raise();
    show();
  }
  double t = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Frame f = owner_->frameAt(t, owner_->closedRect_, owner_->openRect_);
    // The alpha grows with the transition, from 0 through 69 halfway to 138 when open.
    p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(138 * t))));  // the scrim
    QPainterPath shape;
    shape.addRoundedRect(f.rect, f.radius, f.radius);
    if (f.elevation > 0) {
      // A soft shadow from four stacked outlines, each one unit larger than the last and shifted
      // down by half the elevation. Their overlap is darkest near the card; at elevation 4 each
      // has alpha 8.
      for (int i = 1; i <= 4; ++i) {
        QPainterPath s;
        s.addRoundedRect(f.rect.adjusted(-i, -i + f.elevation / 2, i, i + f.elevation / 2), f.radius + i, f.radius + i);
        p.fillPath(s, QColor(0, 0, 0, int(8 * f.elevation / 4)));
      }
    }
    // The surface is filled before the clip and the opacities are set, so it lies beneath both
    // pictures at its own alpha.
    p.fillPath(shape, f.background);
    p.setClipPath(shape);
    p.setOpacity(f.closedOpacity);
    drawFitWidth(p, owner_->closedPix_, f.rect);
    p.setOpacity(f.openOpacity);
    drawFitWidth(p, owner_->openPix_, f.rect);
  }

 private:
  ContainerTransform* owner_;
};

ContainerTransform::ContainerTransform(std::function<QWidget*(std::function<void()> open)> closedBuilder,
                                       std::function<QWidget*(CloseAction close)> openBuilder, double closedRadius,
                                       const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), openBuilder_(std::move(openBuilder)), radius_(closedRadius), theme_(theme) {
  followTheme(this, theme_);
  closed_ = closedBuilder([this] { open(); });
  closed_->setParent(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(closed_);
  anim_.setDuration(kDurationMs);
  anim_.setEasingCurve(fastOutSlowInCurve());
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    if (auto* o = static_cast<Overlay*>(overlay_.data())) {
      o->t = v.toDouble();
      o->update();
    }
  });
}

// Halfway, a left edge going from 100 to 0 is at 50, the elevation is 2, the closed content is
// gone and the open content has opacity 0.2 / 0.7, about 0.29.
ContainerTransform::Frame ContainerTransform::frameAt(double t, const QRectF& closedRect,
                                                      const QRectF& openRect) const {
  t = std::clamp(t, 0.0, 1.0);
  Frame f;
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  f.rect = QRectF(QPointF(mix(closedRect.left(), openRect.left()), mix(closedRect.top(), openRect.top())),
                  QPointF(mix(closedRect.right(), openRect.right()), mix(closedRect.bottom(), openRect.bottom())));
  f.radius = mix(radius_, 0);
  // Fade-through: the closed content leaves over the first 30 %, the open
  // content comes over the rest; the colour reaches the surface with it.
  const QColor surface = theme_.scheme.surface;
  // Uses the surface's own red, green and blue, so the two ends of the blend differ only in alpha.
  const QColor transparent(surface.red(), surface.green(), surface.blue(), 0);
  f.background = lerpColor(transparent, surface, interval(t, 0.0, 0.3));
  f.closedOpacity = 1.0 - interval(t, 0.0, 0.3);
  f.openOpacity = interval(t, 0.3, 1.0);
  f.elevation = mix(0, 4);
  return f;
}

void ContainerTransform::open() {
  // One screen at a time: a call while one is open or moving is ignored.
  if (opened_ || isAnimating()) return;
  QWidget* win = window();
  // The screen is parented to the window and may outlive this widget; the guarded pointer then
  // turns its close action into a no-op.
  QPointer<ContainerTransform> self(this);
  opened_ = openBuilder_([self](std::optional<QVariant> result) {
    if (self) self->runTransition(false, std::move(result));
  });
  if (!opened_) return;
  opened_->setParent(win);
  opened_->setGeometry(win->rect());
  // Both rectangles are taken once here, and the closing run uses them again.
  closedRect_ = QRectF(mapTo(win, QPoint(0, 0)), size());
  openRect_ = QRectF(win->rect());
  runTransition(true, std::nullopt);
}

void ContainerTransform::runTransition(bool opening, std::optional<QVariant> result) {
  QWidget* win = window();
  if (!opened_) return;
  // Both ends are pictured anew for each direction, since their content may have changed in
  // between.
  closedPix_ = closed_->grab();
  opened_->setGeometry(win->rect());
  // On opening, the screen has not been shown yet, so size, style and layout are settled before it
  // is grabbed.
  opened_->ensurePolished();
  if (auto* l = opened_->layout()) l->activate();
  openPix_ = opened_->grab();
  // The live screen stays hidden during the movement, leaving only its picture visible.
  opened_->hide();
  delete overlay_;
  auto* overlay = new Overlay(this, win);
  overlay->t = opening ? 0 : 1;
  overlay_ = overlay;
  anim_.stop();
  // Drops the previous run's handlers. Their captured direction and result would otherwise act
  // again at the end of this run.
  anim_.disconnect(this);
  anim_.setStartValue(opening ? 0.0 : 1.0);
  anim_.setEndValue(opening ? 1.0 : 0.0);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    if (auto* o = static_cast<Overlay*>(overlay_.data())) {
      o->t = v.toDouble();
      o->update();
    }
  });
  connect(&anim_, &QVariantAnimation::finished, this, [this, opening, result] {
    delete overlay_;
    if (opening) {
      if (opened_) {
        opened_->show();
        opened_->raise();
        opened_->setFocus();
      }
      return;
    }
    if (opened_) opened_->deleteLater();
    // Cleared before the signal, so its receivers already find no opened screen.
    opened_ = nullptr;
    emit closed(result);
  });
  anim_.start();
}

// ---- ConfettiOverlay ----

namespace {
// One set for all overlays in the process, which is why a once-key holds across instances.
QSet<QString>& shownKeys() {
  static QSet<QString> s;
  return s;
}
}  // namespace

class ConfettiOverlay::Layer : public QWidget {
 public:
  explicit Layer(ConfettiOverlay* owner) : QWidget(owner), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_->playing_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QSizeF area(width(), height());
    for (const auto& part : owner_->particles_) {
      const auto pose = poseAt(part, owner_->t_, area);
      if (!pose) continue;
      // Moves the origin to the piece's centre, so that it turns about itself; restoring keeps the
      // transform from adding up over the pieces.
      p.save();
      p.translate(pose->center);
      p.rotate(pose->rotation * 180.0 / M_PI);
      p.setBrush(withOpacity(part.color, pose->opacity));
      if (part.circle) p.drawEllipse(QRectF(-part.size / 2, -part.size / 2, part.size, part.size));
      else p.drawRect(QRectF(-part.size / 2, -0.3 * part.size, part.size, 0.6 * part.size));
      p.restore();
    }
  }

 private:
  ConfettiOverlay* owner_;
};

std::vector<ConfettiParticle> ConfettiOverlay::makeParticles(int count) {
  static const QColor colours[6] = {QColor(0xFFFFC83D), QColor(0xFF2E8B57), QColor(0xFFE5484D),
                                    QColor(0xFF3B82F6), QColor(0xFFF59E0B), QColor(0xFFEC4899)};
  // The fixed seed makes each burst the same, so adding or reordering a draw below changes the
  // pieces that follow.
  RandomSource r(42);
  std::vector<ConfettiParticle> out;
  out.reserve(static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    ConfettiParticle p;
    p.x = r.nextDouble();
    p.delay = 0.45 * r.nextDouble();
    p.speed = 0.9 + 0.7 * r.nextDouble();
    p.swayAmplitude = 0.02 + 0.06 * r.nextDouble();
    p.swayFrequency = 2 + 3 * r.nextDouble();
    p.size = 6 + 7 * r.nextDouble();
    // Drawn in its own statement, because the operands of a product have no fixed order of
    // evaluation and the sequence must stay the same.
    const bool negative = r.nextBool();
    p.spin = (negative ? -1 : 1) * (2 + 4 * r.nextDouble());
    p.color = colours[r.nextInt(6)];
    p.circle = r.nextBool();
    out.push_back(p);
  }
  return out;
}

std::optional<ConfettiPose> ConfettiOverlay::poseAt(const ConfettiParticle& p, double t, const QSizeF& area) {
  const double local = (t - p.delay) * p.speed;
  if (local <= 0 || local >= 1) return std::nullopt;
  double opacity = 1;
  // The last quarter of the flight fades out: at 0.9 the opacity is 0.4.
  if (local > 0.75) opacity = std::clamp(1 - (local - 0.75) / 0.25, 0.0, 1.0);
  const double w = area.width(), h = area.height();
  const double x = p.x * w + std::sin(2 * M_PI * (p.swayFrequency * local + p.delay)) * p.swayAmplitude * w;
  // Runs from 20 above the area to 20 below it, so pieces enter and leave beyond its edges.
  const double y = local * (h + 40) - 20;
  // The turn follows the burst's value, not the piece's own clock: a spin of 2 makes one full turn
  // over the whole burst.
  return ConfettiPose{QPointF(x, y), (p.spin * t + 6 * p.delay) * M_PI, opacity};
}

bool ConfettiOverlay::hasShown(const QString& key) { return shownKeys().contains(key); }
void ConfettiOverlay::resetShownForTests() { shownKeys().clear(); }

ConfettiOverlay::ConfettiOverlay(QWidget* child, int particleCount, int durationMs, std::optional<QString> onceKey,
                                 QWidget* parent)
    : QWidget(parent), child_(child), particles_(makeParticles(particleCount)), onceKey_(std::move(onceKey)) {
  if (child) child->setParent(this);
  layer_ = new Layer(this);
  layer_->hide();
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  // Keeps the duration positive when zero or less is passed.
  anim_.setDuration(std::max(1, durationMs));
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const double t = v.toDouble();
    if (t == t_) return;  // repaint only when the value moves
    t_ = t;
    layer_->update();
  });
  connect(&anim_, &QVariantAnimation::finished, this, [this] {
    playing_ = false;
    layer_->hide();
  });
  // After the first frame.
  QTimer::singleShot(0, this, &ConfettiOverlay::start);
}

void ConfettiOverlay::start() {
  // Returns before the key is recorded, so a burst held back by reduced motion does not count as
  // shown.
  if (MotionPreference::reducedMotion()) return;
  if (onceKey_) {
    if (shownKeys().contains(*onceKey_)) return;
    // Recorded at the start, so a second overlay with the same key stays still even while the
    // first is playing.
    shownKeys().insert(*onceKey_);
  }
  playing_ = true;
  layer_->setGeometry(rect());
  layer_->show();
  layer_->raise();
  anim_.start();
}

QSize ConfettiOverlay::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }

void ConfettiOverlay::resizeEvent(QResizeEvent*) {
  if (child_) child_->setGeometry(rect());
  // Poses are computed from the layer's size, so a burst in flight adapts to the new area at its
  // next paint.
  layer_->setGeometry(rect());
}

}  // namespace kx

#include "moc_effects.cpp"
