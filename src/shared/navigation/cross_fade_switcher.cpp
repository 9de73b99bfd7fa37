#include "shared/navigation/cross_fade_switcher.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>

#include "shared/navigation/navigator.h"
#include "shared/navigation/transitions.h"

namespace kx::nav {

namespace {
void setOpacity(QWidget* w, double o) {
  if (!w) return;
  if (o >= 1.0) {
    w->setGraphicsEffect(nullptr);
    return;
  }
  auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
  if (!e) {
    e = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(e);
  }
  e->setOpacity(o);
}
}  // namespace

CrossFadeSwitcher::CrossFadeSwitcher(QWidget* parent) : QWidget(parent) {
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  anim_.setDuration(kCrossFadeMs);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(v.toDouble()); });
  connect(&anim_, &QVariantAnimation::finished, this, [this] { finish(); });
}

double CrossFadeSwitcher::incomingOpacity(double t) {
  static const QEasingCurve c(QEasingCurve::OutCubic);
  return c.valueForProgress(t);
}
double CrossFadeSwitcher::outgoingOpacity(double t) { return 1.0 - t; }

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
  screen->setParent(this);
  screen->setGeometry(rect());
  screen->show();
  screen->raise();
  if (!outgoing_ || !Navigator::transitionsEnabled() || !isVisible()) {
    finish();
    return;
  }
  apply(0.0);
  anim_.start();
}

void CrossFadeSwitcher::apply(double t) {
  setOpacity(current_, incomingOpacity(t));
  setOpacity(outgoing_, outgoingOpacity(t));
}

void CrossFadeSwitcher::finish() {
  if (outgoing_) {
    outgoing_->hide();
    outgoing_->deleteLater();
    outgoing_ = nullptr;
  }
  setOpacity(current_, 1.0);
}

QSize CrossFadeSwitcher::sizeHint() const { return current_ ? current_->sizeHint() : QWidget::sizeHint(); }

void CrossFadeSwitcher::resizeEvent(QResizeEvent*) {
  if (current_) current_->setGeometry(rect());
  if (outgoing_) outgoing_->setGeometry(rect());
}

}  // namespace kx::nav
