#pragma once
// A widget that grows from nothing to its size (a pop): drawn scaled about its
// centre by a graphics effect while the animation runs, live throughout, and
// left without the effect once it stands. With reduced motion it just stands.
#include <QEasingCurve>
#include <QGraphicsEffect>

class QVariantAnimation;
class QWidget;

namespace kx {

class ScaleEffect : public QGraphicsEffect {
  Q_OBJECT
 public:
  // `room`: how far beyond 1 the scale may overshoot.
  explicit ScaleEffect(double room = 0.3, QObject* parent = nullptr);
  void setScale(double s);
  double scale() const { return scale_; }

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  double scale_ = 1;
  double room_;
};

// Starts the pop on `w` from the scale `from` (after `delayMs`); the running animation, owned by `w`,
// deleted once it ends; none with reduced motion or when `w` already wears
// another effect.
QVariantAnimation* popIn(QWidget* w, int durationMs, const QEasingCurve& curve, int delayMs = 0, double from = 0);
// Whether `w` is popping now (its delay included).
bool isPopping(const QWidget* w);

}  // namespace kx
