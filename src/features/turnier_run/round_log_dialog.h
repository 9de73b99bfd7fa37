#pragma once
// The round information of a team tournament: per round its draw protocol,
// whether the pairings were set by hand, and its pairings with scores, lanes
// and when each result was recorded and last changed; copied as text or
// exported as a PDF.
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "core/providers/provider_container.h"
#include "core/turnier/turnier_run_rules.h"

namespace kx {
class AppDialog;
}

namespace kx::turnierrun {

class RoundLogDialog : public QWidget {
  Q_OBJECT
 public:
  static void show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId);
  RoundLogDialog(providers::ProviderContainer& c, QString tournamentId, AppDialog* dialog);
  std::vector<TurnierRoundInfo> rounds() const;
  void copyAll();
  void exportPdf();

 private:
  void scheduleRebuild();
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  QPointer<AppDialog> dialog_;
  QWidget* body_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* copy_ = nullptr;
  bool scheduled_ = false;
  std::vector<std::shared_ptr<void>> held_;
};

}  // namespace kx::turnierrun
