#pragma once
// Every change of a ladder position in one tournament, newest first, with a
// player filter; for a chosen player a small chart of the placement over
// time (the best place on top).
#include <QWidget>
#include <optional>
#include <vector>

#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/position_history_repository.h"

namespace kx::evaluation {

// The player's placements: the first change's position before, then every position after, oldest first.
std::vector<int> positionSeries(const std::vector<db::PositionChange>& changes, const QString& playerId);
// The chart's grid values: lo and hi, and every value between when the span is 6 or less.
std::vector<int> chartGridValues(const std::vector<int>& series);
// The y of a value on a chart of height h (the best place on top).
double chartY(int value, const std::vector<int>& series, double height);

class PositionChart : public QWidget {
  Q_OBJECT
 public:
  PositionChart(std::vector<int> series, QWidget* parent = nullptr);
  const std::vector<int>& series() const { return series_; }
  // The points as painted, for a width and height.
  std::vector<QPointF> points(double w, double h) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<int> series_;
};

class PositionHistoryScreen : public QWidget {
  Q_OBJECT
 public:
  PositionHistoryScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void rebuildNow();
  void selectPlayer(const std::optional<QString>& playerId);
  // The filter's entries after "Alle Spieler": player ids in name order.
  const QStringList& choices() const { return choices_; }
  PositionChart* chart() const { return chart_; }
  int shownCount() const { return shown_; }

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  std::optional<QString> selected_;
  providers::StreamPtr<std::vector<db::PositionChange>> changes_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  PositionChart* chart_ = nullptr;
  QStringList choices_;
  int shown_ = 0;
};

}  // namespace kx::evaluation
