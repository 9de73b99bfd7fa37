#pragma once
// The comic clash of a won duel: both avatars rush together, a flash, a
// shake, dust and three comic words, the loser topples, a trophy rises over
// the winner and a panel names the result. Every frame is computed from the
// run's progress alone (ClashFrame) and painted on one overlay.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/db/tables/players.h"
#include "shared/masterdata/player_pick_list.h"

class QLabel;
class QPushButton;

namespace kx::clubchallenges {

inline constexpr int kClashDurationMs = 3300;
inline constexpr double kClashAvatarRadius = 46;
inline constexpr double kClashCrownSize = 26;

// One phase's progress: 0 up to `a`, 1 from `b` on, the curve between.
double clashSegment(double t, double a, double b, double (*curve)(double) = nullptr);
double clashEaseIn(double x);
double clashEaseOut(double x);
double clashEaseOutBack(double x);
double clashElasticOut(double x);

struct ClashFighterFrame {
  QPointF topLeft;        // of the fighter's box, before the fall
  double fallOffset = 0;  // moved down by this
  double turns = 0;       // clockwise quarter turns × fall, in turns (0.25 = a quarter)
  double opacity = 1;
  double crown = 0;  // trophy opacity; above 0 the avatar sits below the trophy
};

struct ClashWordFrame {
  QString word;
  QColor color;
  QPointF topLeft;
  double scale = 0;
  double angle = 0;  // radians, clockwise
};

struct ClashFrame {
  double t = 0;
  double flash = 0;  // opacity of the white layer; 0 = none
  QPointF shake;
  ClashFighterFrame winner, loser;
  bool dust = false;
  QPointF dustCenter;
  double dustGrowth = 0, dustFade = 0;
  std::vector<ClashWordFrame> words;  // empty while hidden
  double panel = 0;                   // the result panel's opacity; 0 = not shown
  double panelDrop = 0;               // moved down by this while it slides in
};

// The frame at progress t (0..1) in an area of `size`.
ClashFrame clashFrameAt(double t, QSizeF size);

// The full-window layer. Closing answers whether the member chose to share.
class DuelClashOverlay : public QWidget {
  Q_OBJECT
 public:
  DuelClashOverlay(const db::Player& winner, int64_t winnerPoints, const db::Player& loser, int64_t loserPoints,
                   bool canShare, QWidget* window);

  double progress() const { return t_; }
  void setProgress(double t);
  // Ends the run at once on the last frame.
  void skip();
  bool done() const { return done_; }
  ClashFrame frame() const { return clashFrameAt(t_, QSizeF(size())); }
  QPushButton* skipButton() const { return skip_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* shareButton() const { return share_; }
  QWidget* panel() const { return panel_; }
  QString winnerLine() const;
  QString scoreLine() const;

  std::function<void(bool)> onClosed;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Fighter {
    db::Player player;
    QString initials;
    int colorIndex = 0;
  };
  void finish(bool share);
  void placeChildren();
  void paintFighter(QPainter& p, const Fighter& f, const ClashFighterFrame& fr, const QColor& ring);
  void renderPuffs();

  Fighter winner_, loser_;
  QString winnerName_;
  int64_t winnerPoints_, loserPoints_;
  double t_ = 0;
  double fade_ = 0;
  bool done_ = false;
  bool closed_ = false;
  QVariantAnimation run_;
  QVariantAnimation fadeIn_;
  QPushButton* skip_ = nullptr;
  QWidget* panel_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* share_ = nullptr;
  QImage puffs_[2];             // the two dust colours, blurred once per size
  kx::PhotoImageCache photos_;  // inline or stored, as every list shows them
  double puffBase_ = 0;
};

// Opens the clash over the window of `from`; `done` hears whether the member
// pressed "Ergebnis teilen" (any other way out answers false). Without
// `canShare` the panel offers only "Schließen".
DuelClashOverlay* showDuelClashAnimation(QWidget* from, const db::Player& winner, int64_t winnerPoints,
                                         const db::Player& loser, int64_t loserPoints, std::function<void(bool)> done,
                                         bool canShare = true);

}  // namespace kx::clubchallenges
