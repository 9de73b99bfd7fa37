/*
 * Draws one image at fitScale() * zoom_ with its top left at origin_. The wheel and the pinch both
 * go through zoomBy, a drag shifts origin_ directly, and each change of size, zoom or position
 * passes through clampOrigin. As zoom_ is relative to the fitted size, a resize keeps the zoom
 * while the scale in pixels changes.
 */
#include "shared/widgets/pan_zoom_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/pinch_zoom.h"

namespace kx {

PanZoomImage::PanZoomImage(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
  setCursor(Qt::OpenHandCursor);
  acceptPinchZoom(this);
}

QSize PanZoomImage::sizeHint() const { return image_.size(); }

double PanZoomImage::fitScale() const {
  // Guards the divisions below. An image of 800x400 in a widget of 400x300 gives min(0.5, 0.75) =
  // 0.5, or 0.5 from the width alone when fitted to it.
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1.0;
  if (fitWidth_) return double(width()) / image_.width();
  return std::min(double(width()) / image_.width(), double(height()) / image_.height());
}

void PanZoomImage::setMaxZoom(double z) {
  // Never below 1, as zoomBy clamps between 1 and this limit and needs the bounds in that order.
  maxZoom_ = std::max(1.0, z);
  zoom_ = std::min(zoom_, maxZoom_);
  clampOrigin();
  update();
}

void PanZoomImage::setFitToWidth(bool on) {
  fitWidth_ = on;
  clampOrigin();
  update();
}

void PanZoomImage::clampOrigin() {
  const double s = fitScale() * zoom_;
  const QSizeF shown(image_.width() * s, image_.height() * s);
  auto axis = [](double o, double shownLen, double len) {
    // In a length of 400, a picture 200 long is centred at 100; one 1000 long may start anywhere
    // from -600 to 0, so no gap opens at either end.
    if (shownLen <= len) return (len - shownLen) / 2;
    return std::clamp(o, len - shownLen, 0.0);
  };
  origin_ = {axis(origin_.x(), shown.width(), width()), axis(origin_.y(), shown.height(), height())};
}

void PanZoomImage::zoomBy(double factor, QPointF at) {
  // Written as a negation so that NaN is turned away along with zero and negative factors.
  if (!(factor > 0) || image_.isNull()) return;
  const double before = fitScale() * zoom_;
  zoom_ = std::clamp(zoom_ * factor, 1.0, maxZoom_);
  // The ratio uses the clamped zoom, not `factor`, so at the limit the picture does not drift.
  // With the pointer at 100, origin 0 and a ratio of 2, the origin becomes -100.
  const double after = fitScale() * zoom_;
  // The point under the pointer stays where it is.
  origin_ = at - (at - origin_) * (after / before);
  clampOrigin();
  update();
}

void PanZoomImage::fit() {
  zoom_ = 1.0;
  clampOrigin();
  update();
}

void PanZoomImage::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = fitScale() * zoom_;
  p.drawImage(QRectF(origin_, QSizeF(image_.width() * s, image_.height() * s)), image_);
}

void PanZoomImage::resizeEvent(QResizeEvent*) { clampOrigin(); }

void PanZoomImage::wheelEvent(QWheelEvent* e) {
  // One ordinary wheel notch is 120 units. Finer wheels give fractions, which the power below
  // turns into proportionally smaller steps; two notches zoom by 1.44.
  const double notches = e->angleDelta().y() / 120.0;
  if (notches == 0) return;
  zoomBy(std::pow(1.2, notches), e->position());
  e->accept();
}

void PanZoomImage::mousePressEvent(QMouseEvent* e) {
  dragFrom_ = e->position();
  setCursor(Qt::ClosedHandCursor);
}

void PanZoomImage::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  origin_ += e->position() - dragFrom_;
  // Moved along with the pointer, so that each move adds only the distance since the last one.
  dragFrom_ = e->position();
  clampOrigin();
  update();
}

void PanZoomImage::mouseDoubleClickEvent(QMouseEvent*) { fit(); }

bool PanZoomImage::event(QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) setCursor(Qt::OpenHandCursor);
  if (const auto step = pinchZoomStep(this, e)) {
    zoomBy(step->factor, step->pos);
    return true;
  }
  return QWidget::event(e);
}

}  // namespace kx

#include "moc_pan_zoom_image.cpp"
