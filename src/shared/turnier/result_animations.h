#pragma once
// The two short self-closing animations that play over the whole window: the
// Fanny (a golden 13 squashes a 0, a kiss pops up) and the update pill. Each
// frame is drawn from the elapsed time alone, so a test can read any moment.
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace kx {

inline constexpr int kFannyMs = 4200;
inline constexpr int kUpdateMs = 1900;

// Side of the Fanny's square box: 0.62 × the shorter side, 280 … 560 px.
double fannyBoxSide(QSizeF screen);

// The Fanny at animation value v (0 … 1), in the box's coordinates (0,0 … S,S).
struct FannyFrame {
  double side = 0;
  bool zeroShown = false;
  QRectF zero;  // the "0" after its squash (its box; may lie partly outside)
  bool thirteenShown = false;
  QRectF thirteen;
  double kissScale = 0;  // 0 while hidden
  double kissOpacity = 0;
  bool namesShown = false;
};
FannyFrame fannyFrameAt(double v, double side, const std::optional<QString>& winner,
                        const std::optional<QString>& loser);

// The update pill: scale 0.6 … (overshoot) 1 and opacity at value v.
double updatePillScale(double v);
double updatePillOpacity(double v);

// A layer over the window that paints one animation and removes itself at its end.
class AnimationLayer : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { fanny, update };
  AnimationLayer(QWidget* window, Kind kind, int durationMs, std::optional<QString> winner = {},
                 std::optional<QString> loser = {});
  // Shows the frame at `ms` (tests; the clock goes on from there).
  void setElapsed(int ms);
  int elapsed() const { return elapsed_; }
  std::function<void()> onFinished;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override {}
  void timerEvent(QTimerEvent*) override;

 private:
  void paintFanny(class QPainter& p, double v);
  void paintUpdate(class QPainter& p, double v);
  Kind kind_;
  int duration_;
  int elapsed_ = 0;
  qint64 startedAt_ = 0;
  int timer_ = 0;
  std::optional<QString> winner_, loser_;
};

// Open over `from`'s window; `done` runs once the animation has closed itself.
AnimationLayer* showFannyAnimation(QWidget* from, std::optional<QString> winnerName = {},
                                   std::optional<QString> loserName = {}, std::function<void()> done = {});
AnimationLayer* showUpdateAnimation(QWidget* from, std::function<void()> done = {});

}  // namespace kx
