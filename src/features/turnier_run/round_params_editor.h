#pragma once
// The time limit, ends after the time limit and points to win of one round;
// an entry is stored only where the values differ from the tournament's.
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

namespace kx {
class AppDialog;
}

namespace kx::turnierrun {

void showRoundParamsEditor(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, int roundNo);

class RoundParamsEditor : public QWidget {
  Q_OBJECT
 public:
  RoundParamsEditor(providers::ProviderContainer& c, db::Tournament t, int roundNo, AppDialog* dialog);
  void chooseTimeLimit(std::optional<int> minutes);
  void chooseEndsAfter(int n) { endsAfter_ = n, rebuild(); }
  void choosePointsToWin(int n) { pointsToWin_ = n, rebuild(); }
  void save();
  std::optional<int> timeLimit() const { return timeLimit_; }
  int endsAfter() const { return endsAfter_; }
  int pointsToWin() const { return pointsToWin_; }
  bool endsFieldShown() const;

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  db::Tournament t_;
  int round_;
  QPointer<AppDialog> dialog_;
  std::optional<int> timeLimit_;
  int endsAfter_ = 2;
  int pointsToWin_ = 13;
  bool busy_ = false;
  QWidget* body_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace kx::turnierrun
