#pragma once
// The whole knock-out tree of a championship on the shared bracket: a round
// per phase from the round of 16 to the final (the third-place match is not
// part of it), each tie with both players' aggregates and the advancing
// player, led by the group column marking who reached the knock-out stage.
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"
#include "shared/widgets/tournament_bracket.h"

namespace kx::championship {

std::vector<BracketRound> bracketRounds(const Matches& matches, const QHash<QString, QString>& names, Language lang);
std::optional<BracketGroupColumn> bracketGroups(const Matches& matches,
                                                const std::map<int64_t, std::vector<PlayerStats>>& standings,
                                                const QHash<QString, QString>& names, Language lang);

class ChampionshipBracketView : public WatchingView {
  Q_OBJECT
 public:
  ChampionshipBracketView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);

 protected:
  void rebuild() override;

 private:
  QString tid_;
};

}  // namespace kx::championship
