#pragma once
// A picture fitted into the widget that the wheel, a pinch or a touchpad zooms
// (about the pointer) and a drag pans; a double-click fits it again.
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace kx {

class PanZoomImage : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMaxZoom = 4.0;  // times the fitted size, unless set otherwise

  explicit PanZoomImage(QImage image, QWidget* parent = nullptr);
  // 1 when fitted, up to maxZoom().
  double zoom() const { return zoom_; }
  double maxZoom() const { return maxZoom_; }
  void setMaxZoom(double z);
  // Fitted to the width (scrolling up and down) instead of wholly inside.
  void setFitToWidth(bool on);
  // Where the picture's top left lies in the widget.
  QPointF origin() const { return origin_; }
  void zoomBy(double factor, QPointF at);
  void fit();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  bool event(QEvent* e) override;

 private:
  double fitScale() const;
  // Keeps the picture covering the widget where it is larger, centred where smaller.
  void clampOrigin();

  QImage image_;
  double zoom_ = 1.0;
  double maxZoom_ = kMaxZoom;
  bool fitWidth_ = false;
  QPointF origin_;
  QPointF dragFrom_;
};

}  // namespace kx
