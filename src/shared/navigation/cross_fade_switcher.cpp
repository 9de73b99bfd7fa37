#include "shared/navigation/cross_fade_switcher.h"

#include <QEasingCurve>
#include <QPainter>

#include "shared/navigation/navigator.h"
#include "shared/navigation/transitions.h"

namespace kx::nav {

// Paints the fade over the switcher: the outgoing screen's picture taken
// when the fade began, and the incoming screen as it is now (its own entrance
// animation keeps running below), each at its opacity.
class FadeLayer : public QWidget {
 public:
  explicit FadeLayer(CrossFadeSwitcher* owner) : QWidget(owner), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each frame covers the switcher whole: what lies below (the incoming
    // screen, drawn into the frame anyway) is not painted a second time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
  }
  double progress = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, owner_->fadeFrame(progress));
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
  });
  connect(&anim_, &QVariantAnimation::finished, this, [this] { finish(); });
}

double CrossFadeSwitcher::incomingOpacity(double t) {
  static const QEasingCurve c(QEasingCurve::OutCubic);
  return c.valueForProgress(t);
}
double CrossFadeSwitcher::outgoingOpacity(double t) { return 1.0 - t; }

QPixmap CrossFadeSwitcher::fadeFrame(double t) {
  const qreal dpr = devicePixelRatioF();
  QPixmap frame(size() * dpr);
  frame.setDevicePixelRatio(dpr);
  frame.fill(palette().color(QPalette::Window));
  QPainter p(&frame);
  if (!outgoingPicture_.isNull()) {
    p.setOpacity(outgoingOpacity(t));
    p.drawPixmap(0, 0, outgoingPicture_);
  }
  if (current_) {
    p.setOpacity(incomingOpacity(t));
    p.drawPixmap(0, 0, current_->grab());
  }
  return frame;
}

void CrossFadeSwitcher::setScreen(QWidget* screen) {
  if (screen == current_) return;
  if (anim_.state() == QAbstractAnimation::Running) {
    anim_.stop();
    finish();
  }
  outgoing_ = current_;
  current_ = screen;
  if (!screen) {
    finish();
    return;
  }
  const bool fade = outgoing_ && Navigator::transitionsEnabled() && isVisible();
  if (fade) outgoingPicture_ = outgoing_->grab();
  screen->setParent(this);
  screen->setGeometry(rect());
  screen->show();
  screen->raise();
  if (!fade) {
    finish();
    return;
  }
  outgoing_->hide();
  layer_->progress = 0;
  layer_->setGeometry(rect());
  layer_->raise();
  layer_->show();
  anim_.start();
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
