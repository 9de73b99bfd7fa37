#pragma once
// Small display effects of the standings and score views: a counting score,
// the rank movement arrow, the leader's pulsing glow and the banner that
// announces a new leader. Every look is a function of elapsed time, so tests
// read any moment without waiting.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class QPainter;

namespace kx::turnierresults {

inline constexpr int kScoreCountMs = 650;
inline constexpr int kGlowMs = 1400;
inline constexpr int kLeaderFlashMs = 2800;

// The number shown `elapsedMs` into a count from `from` to `to` (ease-out cubic).
int animatedScoreAt(int from, int to, qint64 elapsedMs, int durationMs = kScoreCountMs);

// A number that counts up to its score, and from the shown value to a new one.
class AnimatedScore : public QWidget {
  Q_OBJECT
 public:
  AnimatedScore(int score, QFont font, QColor color, bool animate, QWidget* parent = nullptr);
  void setScore(int score);
  int score() const { return to_; }
  int shown() const;
  // Tests: the count as if `ms` had passed since it started.
  void setElapsedForTest(qint64 ms) {
    forcedMs_ = ms;
    update();
  }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  qint64 elapsed() const;
  int from_ = 0, to_ = 0;
  QFont font_;
  QColor color_;
  bool animate_;
  QElapsedTimer clock_;
  QTimer tick_;
  std::optional<qint64> forcedMs_;
};

// An up or down triangle with the number of places from 2 on; nothing for 0.
class RankMovement : public QWidget {
  Q_OBJECT
 public:
  RankMovement(int delta, QColor up, QColor down, QWidget* parent = nullptr);
  QString text() const;  // "▲", "▼3", "" (what is drawn)
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int delta_;
  QColor up_, down_;
};

// The glow level g (0 … 1) of the leader's name at `elapsedMs` (up and down in 1.4 s each).
double leaderGlowAt(qint64 elapsedMs, bool reducedMotion);
// The glow drawn in steps: `g` to the step it is shown at (0 … kGlowSteps).
inline constexpr int kGlowSteps = 32;
int leaderGlowStep(double g);

// Paints the leader's name in `r`, elided, with a gold shadow as strong as `g`
// (rounded to its step). The glow repaints many times a second: each step's
// look is drawn once for the name, font, size and colours at hand, only as
// wide as the name, and then copied.
class LeaderGlowPainter {
 public:
  void paint(QPainter& p, const QRect& r, const QString& name, const QFont& font, const QColor& text,
             const QColor& gold, double g);
  // How many steps' looks were drawn since the painter was made (tests).
  int drawn() const { return drawn_; }

 private:
  QString name_, shown_;
  QFont font_;
  QSize size_;
  QRgb text_ = 0, gold_ = 0;
  qreal dpr_ = 0;
  int textWidth_ = 0;
  std::array<QPixmap, kGlowSteps + 1> steps_;
  int drawn_ = 0;
};

class GlowingLeaderName : public QWidget {
  Q_OBJECT
 public:
  GlowingLeaderName(QString name, QFont font, QColor text, QColor gold, QWidget* parent = nullptr);
  void setElapsedForTest(qint64 ms) {
    forcedMs_ = ms;
    update();
  }
  double glow() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString name_;
  QFont font_;
  QColor text_, gold_;
  QElapsedTimer clock_;
  std::optional<qint64> forcedMs_;
  LeaderGlowPainter glow_;
};

// When a new leader banner is due: keys are compared with the last present one.
class LeaderChangeTracker {
 public:
  explicit LeaderChangeTracker(std::optional<QString> first) : last_(std::move(first)) {}
  // True when a banner should (re)start for this leader.
  bool update(bool enabled, const std::optional<QString>& key);
  std::optional<QString> last() const { return last_; }

 private:
  std::optional<QString> last_;
};

// The banner at value v (0 … 1 over 2.8 s): opacity and how far above its place.
struct LeaderBannerLook {
  bool visible = false;
  double opacity = 0;
  double lift = 0;
};
LeaderBannerLook leaderBannerAt(double v);

// The banner over the top of a standings view; touches pass through.
class LeaderChangeFlash : public QWidget {
  Q_OBJECT
 public:
  LeaderChangeFlash(QWidget* host, std::optional<QString> leaderKey, QColor gold);
  void setLeader(bool enabled, const std::optional<QString>& key, const QString& name);
  std::optional<QString> flashName() const { return flashName_; }
  bool running() const;
  void setElapsedForTest(qint64 ms) {
    forcedMs_ = ms;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject*, QEvent*) override;

 private:
  void place();
  double value() const;
  LeaderChangeTracker tracker_;
  std::optional<QString> flashName_;
  QColor gold_;
  QElapsedTimer clock_;
  QTimer tick_;
  std::optional<qint64> forcedMs_;
};

}  // namespace kx::turnierresults
