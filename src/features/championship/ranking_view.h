#pragma once
// The overall ranking of a championship as rank cards: the knock-out results
// first, the group ranks after them, each card with the player's wins, points
// and points for against points conceded over every decided match.
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

namespace kx::championship {

struct OverallRecord {
  int wins = 0, pointsFor = 0, pointsAgainst = 0;
};
QHash<QString, OverallRecord> overallRecords(const Matches& matches);
// The order of the final ranking (knock-out legs only when decided).
QStringList rankingOrder(const Matches& matches, const std::map<int64_t, std::vector<PlayerStats>>& standings);

class ChampionshipRankingView : public WatchingView {
  Q_OBJECT
 public:
  ChampionshipRankingView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  QStringList order() const { return order_; }

 protected:
  void rebuild() override;

 private:
  QString tid_;
  QStringList order_;
};

}  // namespace kx::championship
