#pragma once
// Motion pieces screens wrap around their content.
#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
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
  // left or until `receiver` is gone; joining again replaces the call. A
  // receiver that is a widget rests while it cannot be seen (hidden, covered,
  // its window minimised) and goes on when it or its window shows or paints.
  static void join(QObject* receiver, std::function<void()> onFrame, int everyMs = kFrameMs);
  static void leave(const QObject* receiver);
  static bool joined(const QObject* receiver);  // resting or not
  static bool resting(const QObject* receiver);
  // The beat's period now (0 while nothing listens).
  static int intervalMs();
};

// A motion that loops without end (a pulse, a sweeping shine, orbiting
// balls, floating names) and costs little by its make: it runs on the
// FrameBeat at the frame rate its look needs, repaints only the part of its
// widget that moves, and rests while the widget is hidden, covered, scrolled
// out of sight or its window minimised, waking on the widget's next paint.
// Its clock runs on while it rests, so it is where it would have been. With
// reduced motion it never runs, and the look stays at its rest, unless the
// motion is what tells that something goes on (a progress circle).
class LoopMotion : public QObject {
  Q_OBJECT
 public:
  enum class Reduced { rests, runs };
  LoopMotion(QWidget* owner, int fps, Reduced reduced = Reduced::rests);
  ~LoopMotion() override;
  // The part of the owner that one frame repaints, in the owner's
  // coordinates (the whole owner unless given). A moving piece answers where
  // it was and where it goes.
  void setArea(std::function<QRegion()> area) { area_ = std::move(area); }
  // Runs on each frame before the repaint.
  void setOnFrame(std::function<void()> f) { onFrame_ = std::move(f); }
  // The loop plays (with reduced motion only if made to run even then).
  bool running() const { return running_; }
  // It is on the beat now: running and its widget seen.
  bool awake() const;
  int frameMs() const { return frameMs_; }
  // Milliseconds since it began; 0 while it does not run.
  qint64 elapsedMs() const { return running_ ? clock_.elapsed() : 0; }
  // How far the loop is into a period of `periodMs`: 0 … 1.
  double phase(int periodMs, qint64 offsetMs = 0) const;
  // Forth and back over the period: 0 → 1 → 0.
  double swing(int periodMs) const;
  // Whether `w` can be seen now: shown, not covered nor scrolled away, its
  // window neither minimised nor unexposed.
  static bool seen(const QWidget* w);
  // Wakes every resting loop of `window` (it shows again).
  static void wakeWithin(const QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wake();
  void frame();
  QPointer<QWidget> owner_;
  int frameMs_;
  bool running_ = false;
  QElapsedTimer clock_;
  QElapsedTimer lookedAt_;  // when it last asked whether its widget shows
  std::function<QRegion()> area_;
  std::function<void()> onFrame_;
};

// A picture drawn once and copied each frame while its key holds: the still
// layer under a looping motion. The key folds in the size and the device
// pixel ratio; the caller adds what else changes the picture (a theme).
class CachedPicture {
 public:
  // An opaque picture (`paint` covers all of it) is copied without blending.
  const QPixmap& get(const QSize& size, qreal dpr, quint64 key, const std::function<void(QPainter&)>& paint,
                     bool opaque = false);
  void clear() { pixmap_ = {}; }

 private:
  QPixmap pixmap_;
  QSize size_;
  qreal dpr_ = 0;
  quint64 key_ = 0;
};

// A picture made once and shared by every caller asking the same key (what
// it shows: its colours, its geometry; the size and the device pixel ratio
// are added), kept while a few dozen megabytes of such frames fit. The frames
// of a loop are made so, each step of it a picture of its own.
QPixmap sharedFrame(const QString& key, const QSize& size, qreal dpr, const std::function<void(QPainter&)>& paint);
// How many shared frames were drawn so far.
int sharedFramesDrawn();

// A glow behind a widget that swells and fades back without end (a rank
// badge's shine): the widget's shape, in a colour, blurred. Each of its
// `steps` levels is a picture made once and shared by every widget of the
// same key, so a frame copies it under the widget's own paint instead of
// blurring anew; the glow's area repaints only when the level steps, at a
// rate its swell needs, and rests while the widget cannot be seen.
class PulsingGlow : public QGraphicsEffect {
  Q_OBJECT
 public:
  struct Look {
    QColor color;         // at full opacity
    double opacity[2];    // at rest, at the full swell
    double blur[2];       // radius in px, at rest and at the full swell
    int periodMs = 3600;  // rest → full → rest
    int steps = 12;       // levels each way
    int fps = 10;
  };
  // `shape` paints the widget's silhouette at its size (any colour: only its
  // cover counts); `key` names it among the frames shared.
  PulsingGlow(QWidget* owner, const Look& look, const QString& key, std::function<void(QPainter&)> shape);
  // 0 at rest … 1 at the full swell; 0 with reduced motion.
  double swell() const;
  int level() const { return level_; }
  bool running() const { return loop_->running(); }
  // The widget shows at `opacity` and `scale` about its centre (an entrance):
  // the glow follows it.
  void setPresence(double opacity, double scale);

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  QPixmap frame(int level, const QSize& size, qreal dpr) const;
  QPointer<QWidget> owner_;
  Look look_;
  QString key_;
  std::function<void(QPainter&)> shape_;
  LoopMotion* loop_;
  int level_ = 0;
  double opacity_ = 1, scale_ = 1;
};

// Runs `paint` once for each rectangle of `region` with the painter clipped to
// it. Under a clip of one rectangle the raster engine copies an unscaled
// picture and fills a plain colour directly; under a clip of several it
// blends row by row and splits a fill taller than about a hundred rows over
// its thread pool, which wakes every thread for each frame of a loop.
void paintEachRect(QPainter& p, const QRegion& region, const std::function<void()>& paint);

// `text` (a glyph, an emoji) in `font` and `color`, drawn once into a
// transparent pixmap at `dpr` and shared by every caller asking the same; a
// colour emoji is costly to lay out and scale anew in every frame.
QPixmap glyphSprite(const QString& text, const QFont& font, const QColor& color, qreal dpr);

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
