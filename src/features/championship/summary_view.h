#pragma once
// The summary stage of a championship: its awards and statistics, and for
// its managers "Turnier beenden", which closes the tournament and sends the
// closing notices.
#include "core/championship/championship_summary.h"
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

namespace kx::championship {

// "13.3": one decimal with a point in every language.
QString averageText(double average);
QString summaryAwardLabel(SummaryAwardKind kind, Language lang);

class TournamentSummaryView : public WatchingView {
  Q_OBJECT
 public:
  TournamentSummaryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  ChampionshipSummary summary() const;
  bool finishOffered() const;
  // Asks, then sets the status to finished.
  void finish();

 protected:
  void rebuild() override;

 private:
  QString tid_;
};

}  // namespace kx::championship
