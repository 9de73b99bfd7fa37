#pragma once
// Motion pieces screens wrap around their content.
#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

namespace kx {

// Elastic out with the given period (amplitude 1):
// 2^(−10t)·sin((t − p/4)·2π/p) + 1.
QEasingCurve elasticOutCurve(double period = 0.4);
double elasticOutFormula(double t, double period = 0.4);

// Cubic Bézier easing from (0,0) to (1,1) with the two control points.
QEasingCurve cubicBezierCurve(double x1, double y1, double x2, double y2);
QEasingCurve easeOutCubicCurve();   // 0.215, 0.61, 0.355, 1
QEasingCurve easeInCurve();         // 0.42, 0, 1, 1
QEasingCurve fastOutSlowInCurve();  // 0.4, 0, 0.2, 1

// One beat for the animations that run as long as a display is left on (a
// ticker, a pulsing glow, a drifting background): their frames fall on the
// same turn of the event loop, so the window wakes and repaints once a frame
// for all of them.
class FrameBeat {
 public:
  static constexpr int kFrameMs = 33;
  // Calls `onFrame` every `everyMs` (on the beat of the quickest member) until
  // left or until `receiver` is gone; joining again replaces the call.
  static void join(QObject* receiver, std::function<void()> onFrame, int everyMs = kFrameMs);
  static void leave(const QObject* receiver);
  static bool joined(const QObject* receiver);
  // The beat's period now (0 while nothing listens).
  static int intervalMs();
};

// The delay of FadeSlideIn::staggered: 40 ms × index clamped to 0..10.
int staggeredDelayMs(int index);

// The staggered entrance of the rows a list paints itself: row i starts after
// staggeredDelayMs(i) and takes `durationMs` on `curve`. It runs on the
// animation timer, so the list repaints once a frame while rows move and not
// after.
class RowEntrance : public QObject {
  Q_OBJECT
 public:
  RowEntrance(QWidget* viewport, int durationMs, QEasingCurve curve, QObject* parent = nullptr);
  void play();  // from the start
  // How far row `row` has come: 0 hidden, 1 at rest.
  double progress(int row) const;
  bool running() const { return anim_.state() == QAbstractAnimation::Running; }

 private:
  QPointer<QWidget> viewport_;
  int durationMs_;
  QEasingCurve curve_;
  QVariantAnimation anim_;
};

// Fades its child in while it rises by `distance` px, after `delayMs`; the
// whole lasts delay + 250 ms on ease-out-cubic over [delay/total, 1].
class FadeSlideIn : public QWidget {
  Q_OBJECT
 public:
  FadeSlideIn(QWidget* child, int delayMs = 0, double distance = 14, QWidget* parent = nullptr);
  static FadeSlideIn* staggered(QWidget* child, int index, QWidget* parent = nullptr);
  // Animation value at `elapsedMs` after creation (0..1).
  double valueAt(int elapsedMs) const;
  double currentValue() const { return value_; }
  int totalMs() const { return delayMs_ + 250; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void apply(double v);
  QPointer<QWidget> child_;
  int delayMs_;
  double distance_;
  double value_ = 0;
  QVariantAnimation anim_;
};

}  // namespace kx
