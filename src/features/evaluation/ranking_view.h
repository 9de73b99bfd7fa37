#pragma once
// The ranking tab of a ladder tournament: every participant in ladder order
// with games, wins, losses, points and difference; a table with each
// column's best value marked on wide windows, a compact list on narrow ones.
// A row opens the player's profile.
#include <QPointer>
#include <array>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/ranking_repository.h"

#include <QTableWidget>

#include "shared/widgets/compact_standings.h"

namespace kx {
class FadeThrough;
}

namespace kx::evaluation {

// One participant's line: the six figures after the name.
struct RankingLine {
  const TournamentWithPlayer* participant = nullptr;
  int64_t position = 0;
  std::array<int64_t, 6> values{};  // games, wins, losses, points for, points against, difference
};
std::vector<RankingLine> rankingLines(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats);
// The best value of a column: none for no values or when all are equal.
std::optional<int64_t> bestOf(const std::vector<int64_t>& values, bool higherIsBetter);
// Whether higher is better in column i (losses and points against: lower).
bool higherIsBetter(int column);

class RankingView : public QWidget {
  Q_OBJECT
 public:
  RankingView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void rebuildNow();
  QTableWidget* table() const { return table_; }
  CompactStandingsList* list() const { return list_; }
  // Opens the profile of the participant in row `row`.
  void openRow(int row);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  bool narrow() const;
  providers::ProviderContainer& c_;
  QString tournamentId_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<StatsMap> stats_;
  FadeThrough* fade_;
  QPointer<QTableWidget> table_;
  QPointer<CompactStandingsList> list_;
  std::vector<QString> rowIds_;
  bool builtNarrow_ = false;
  bool scheduled_ = false;
};

}  // namespace kx::evaluation
