#pragma once
// The award ceremony of the presentation: the first three places revealed one
// after another (third first) with fireworks and a confetti rain, and its
// preview with sample teams. The painters regenerate every particle from a
// fixed seed, so one progress value always gives the same picture.
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "features/turnier_results/turnier_ranking.h"

class QPainter;

namespace kx {
class LoopMotion;
}

namespace kx::turnierresults {

class ResultsWatch;

inline constexpr int kRevealMs[3] = {700, 3000, 5300};
inline constexpr int kConfettiMs = 3000;
inline constexpr int kPreviewMs = 14000;

double fireworksIntensity(int revealed);    // 0.45, 0.7, 1.0
int fireworksDurationMs(double intensity);  // 1470, 1620, 1800
int fireworksBursts(double intensity);
int fireworksSparksPerBurst(double intensity);

struct Spark {
  QPointF centre;
  double radius = 0;
  QColor color;
  double opacity = 0;
};
// Every spark drawn at progress t (0 … 1) on an area of w × h.
std::vector<Spark> fireworksSparks(double t, double intensity, double w, double h);

struct ConfettiPiece {
  QPointF centre;
  QSizeF size;
  double angle = 0;  // radians
  QColor color;
};
std::vector<ConfettiPiece> confettiPieces(double p, double w, double h);

void paintFireworks(QPainter& p, double t, double intensity, QSizeF area);
void paintConfetti(QPainter& p, double progress, QSizeF area);

// The reveal of up to three places with its layers; runs once per instance.
class AwardsReveal : public QWidget {
  Q_OBJECT
 public:
  AwardsReveal(std::vector<TurnierRankEntry> podium, QHash<QString, db::Player> players, bool fireworks,
               QWidget* parent = nullptr);
  // New entries keep the reveal where it is.
  void setPodium(std::vector<TurnierRankEntry> podium, QHash<QString, db::Player> players, bool fireworks);
  int revealed() const { return revealed_; }
  bool confettiRunning() const { return confettiOn_; }
  int shownRows() const;
  // Tests: the state `ms` after the start (reveals, fireworks and confetti progress).
  void setElapsedForTest(qint64 ms);
  double fireworksProgress() const;
  double confettiProgress() const;
  // The box of a row (0 the winner); the rows shrink together where the widget is too short.
  QRectF rowRect(int index) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void reveal(int k);
  void rebuildRows();
  void placeRows();
  qint64 now() const;
  std::vector<TurnierRankEntry> podium_;
  QHash<QString, db::Player> players_;
  bool fireworks_;
  int revealed_ = 0;
  bool confettiOn_ = false;
  qint64 revealAt_ = 0;    // when the current burst began
  qint64 confettiAt_ = 0;  // when the rain began
  QElapsedTimer clock_;
  std::optional<qint64> forced_;
  std::vector<QTimer*> pending_;
  QTimer frame_;
  LoopMotion* rain_ = nullptr;
  QRegion rainDrawn_;
  struct Row {
    int place = 0;
    QString name;
    QPixmap avatar;
  };
  double rowsFit() const;
  std::vector<Row> rowsData_;
  QString rowsKey_;
};

// The presentation's ceremony page: trophy, heading and the reveal of the final ranking.
class TurnierAwardsPage : public QWidget {
  Q_OBJECT
 public:
  TurnierAwardsPage(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  AwardsReveal* reveal() const { return reveal_; }

 private:
  void refresh();
  providers::ProviderContainer& c_;
  ResultsWatch* watch_;
  AwardsReveal* reveal_;
  std::shared_ptr<void> players_, config_;
};

// The ceremony with "Team Alpha", "Team Bravo" and "Team Charlie" over the
// whole window; closes on a tap, on "Beenden" or after 14 s.
QWidget* showAwardsCeremonyPreview(QWidget* from, std::function<void()> done = {});

}  // namespace kx::turnierresults
