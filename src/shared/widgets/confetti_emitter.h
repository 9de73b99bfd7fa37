#pragma once
// A particle emitter of coloured paper pieces laid over a widget: one or more
// sources (a point, aimed or every way) emit bursts by chance each frame for a
// set time; pieces already in the air keep falling until they leave the
// widget. Seeded, so a play looks the same each time. Nothing plays when
// reduced motion is asked for.
#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/util/random_source.h"

namespace kx {

struct ConfettiSource {
  enum class Direction { aimed, everyWay };
  QPointF origin{0.5, 0.0};  // fraction of the layer's width and height
  Direction direction = Direction::aimed;
  double angle = 1.5707963267948966;  // radians, clockwise from the right (π/2 is down)
  double emissionChance = 0.05;       // per frame
  int particlesPerEmission = 24;
  double minForce = 5, maxForce = 20;  // start speed in px per frame
  double gravity = 0.25;               // px per frame²
  QSizeF minSize{20, 10}, maxSize{30, 15};
  QList<QColor> palette;
};

struct ConfettiPiece {
  QPointF pos;
  QPointF velocity;
  QSizeF size;
  QColor color;
  double rotation;  // radians
  double spin;      // radians per frame
  double flutter;   // phase of the paper's turn about its long axis
  int source;
};

class ConfettiEmitter : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  // Aimed pieces leave within this angle either side of the source's angle.
  static constexpr double kAimSpread = 0.35;
  static constexpr double kDrag = 0.96;  // velocity kept per frame (paper in air)

  // Covers `parent` and follows its size; ignores the pointer.
  explicit ConfettiEmitter(QWidget* parent, uint32_t seed = 42);

  void addSource(const ConfettiSource& source);
  void clearSources();
  const QList<ConfettiSource>& sources() const { return sources_; }

  // Emits for `emitMs`, then lets the pieces fall out. The first frame of a
  // play always emits, so a burst is never empty; later frames by chance.
  // Playing again restarts with the same seed.
  void play(int emitMs);
  void stop();  // clears every piece at once
  // Plays beneath `w` (a sibling) instead of above everything.
  void keepUnder(QWidget* w) { under_ = w; }

  bool isRunning() const { return running_; }
  bool isEmitting() const { return running_ && elapsedMs() < emitMs_; }
  int emitMs() const { return emitMs_; }
  int emissions() const { return emissions_; }
  int frames() const { return frames_; }
  const std::vector<ConfettiPiece>& pieces() const { return pieces_; }

  // One frame of the physics; the timer calls it, tests step with it.
  void advanceFrame();

 signals:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;

 private:
  double elapsedMs() const { return frames_ * kFrameMs; }
  void emitFrom(int index);
  void tick();
  QRect piecesBounds() const;
  void restack();
  uint32_t seed_;
  RandomSource rng_;
  QList<ConfettiSource> sources_;
  std::vector<ConfettiPiece> pieces_;
  QTimer timer_;
  QElapsedTimer clock_;
  double skippedMs_ = 0;
  int emitMs_ = 0;
  int frames_ = 0;
  int emissions_ = 0;
  bool running_ = false;
  QRect lastBounds_;
  QPointer<QWidget> under_;
};

}  // namespace kx
