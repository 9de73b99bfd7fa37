#include "shared/navigation/cross_fade_switcher.h"

#include <QEasingCurve>
#include <QPainter>
#include <algorithm>

#include "shared/navigation/navigator.h"
#include "shared/navigation/transitions.h"

namespace kx::nav {

// Lies over the incoming screen, which keeps drawing itself below (its own
// entrance animation runs on), and covers it with the outgoing screen's
// picture taken when the fade began, both at their opacities. Nothing is
// grabbed or allocated per frame.
class FadeLayer : public QWidget {
 public:
  explicit FadeLayer(CrossFadeSwitcher* owner) : QWidget(owner), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  double progress = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    owner_->paintCover(p, progress);
  }

 private:
  CrossFadeSwitcher* owner_;
};

CrossFadeSwitcher::CrossFadeSwitcher(QWidget* parent) : QWidget(parent), layer_(new FadeLayer(this)) {
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  anim_.setDuration(kCrossFadeMs);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    layer_->progress = v.toDouble();
    layer_->update();
    catchUp();
  });
  connect(&anim_, &QVariantAnimation::finished, this, [this] { finish(); });
}

double CrossFadeSwitcher::incomingOpacity(double t) {
  static const QEasingCurve c(QEasingCurve::OutCubic);
  return c.valueForProgress(t);
}
double CrossFadeSwitcher::outgoingOpacity(double t) { return 1.0 - t; }

// Over the incoming screen (In) the cover paints the window colour (bg) and
// then the outgoing picture (Out), so that the result is
//   i·In + (1 − i)·(o·Out + (1 − o)·bg)
// with i and o the incoming and outgoing opacities: Out at a2 = (1 − i)·o,
// and below it bg at a1 with (1 − a2)·a1 = (1 − i)·(1 − o).
void CrossFadeSwitcher::paintCover(QPainter& p, double t) const {
  const double in = current_ ? incomingOpacity(t) : 0.0;
  const double out = outgoingPicture_.isNull() ? 0.0 : outgoingOpacity(t);
  const double a2 = (1 - in) * out;
  const double a1 = a2 < 1 ? (1 - in) * (1 - out) / (1 - a2) : 0.0;
  if (a1 > 0) {
    p.setOpacity(a1);
    p.fillRect(rect(), palette().color(QPalette::Window));
  }
  if (a2 > 0) {
    p.setOpacity(a2);
    p.drawPixmap(0, 0, outgoingPicture_);
  }
}

QPixmap CrossFadeSwitcher::fadeFrame(double t) {
  QPixmap frame = pictureOf(current_);
  QPainter p(&frame);
  paintCover(p, t);
  return frame;
}

// A screen as it stands on the window colour (its transparent parts show
// what the fade shows there); the window colour alone for none.
QPixmap CrossFadeSwitcher::pictureOf(QWidget* w) const {
  const qreal dpr = devicePixelRatioF();
  QPixmap picture(size() * dpr);
  picture.setDevicePixelRatio(dpr);
  picture.fill(palette().color(QPalette::Window));
  if (w) w->render(&picture, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return picture;
}

void CrossFadeSwitcher::setScreen(QWidget* screen) {
  if (screen == current_) return;
  setScreen([screen] { return screen; });
}

void CrossFadeSwitcher::setScreen(const std::function<QWidget*()>& build) {
  if (anim_.state() == QAbstractAnimation::Running) {
    anim_.stop();
    finish();
  }
  const bool fade = current_ && Navigator::transitionsEnabled() && isVisible();
  if (fade) {
    // The fade starts from the old screen's picture before the new screen is
    // built: what building it sets off on the event loop (its first reads)
    // then runs while the fade does, not before it.
    outgoingPicture_ = pictureOf(current_);
    current_->hide();
    layer_->progress = 0;
    layer_->setGeometry(rect());
    layer_->raise();
    layer_->show();
    anim_.start();
    sinceStart_.start();
  }
  // No new screen after all: the old one stays as it was.
  auto keepOld = [this, fade] {
    if (!fade) return;
    anim_.stop();
    layer_->hide();
    outgoingPicture_ = QPixmap();
    if (current_) current_->show();
  };
  QWidget* screen = nullptr;
  try {
    screen = build();
  } catch (...) {
    keepOld();
    throw;
  }
  if (screen == current_) {
    keepOld();
    return;
  }
  outgoing_ = current_;
  current_ = screen;
  if (!screen) {
    anim_.stop();
    finish();
    return;
  }
  screen->setParent(this);
  screen->setGeometry(rect());
  screen->show();
  screen->raise();
  if (!fade) {
    finish();
    return;
  }
  layer_->raise();
}

// The toolkit starts an animation's clock two turns of the event loop after
// start(), behind all that building the new screen queued (its first reads,
// its first paint). The fade counts its 400 ms from the start instead: its
// first frame shows the moment it has reached, as any frame that comes late.
void CrossFadeSwitcher::catchUp() {
  if (!sinceStart_.isValid() || anim_.currentTime() == 0) return;
  const qint64 behind = sinceStart_.elapsed() - anim_.currentTime();
  sinceStart_.invalidate();
  if (behind > 0) anim_.setCurrentTime(int(std::min<qint64>(anim_.duration(), anim_.currentTime() + behind)));
}

void CrossFadeSwitcher::finish() {
  layer_->hide();
  outgoingPicture_ = QPixmap();
  if (outgoing_) {
    outgoing_->hide();
    outgoing_->deleteLater();
    outgoing_ = nullptr;
  }
}

QSize CrossFadeSwitcher::sizeHint() const { return current_ ? current_->sizeHint() : QWidget::sizeHint(); }

void CrossFadeSwitcher::resizeEvent(QResizeEvent*) {
  if (current_) current_->setGeometry(rect());
  if (outgoing_) outgoing_->setGeometry(rect());
  layer_->setGeometry(rect());
}

}  // namespace kx::nav

#include "moc_cross_fade_switcher.cpp"
