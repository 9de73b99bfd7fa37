#pragma once
// A club championship's trophies: the champion of a decided final on the
// animated champion card, then the other awards of its matches. The
// presentation's third page and the evaluation screen's trophies tab.
#include "core/db/tables/tournament_matches.h"
#include "shared/ladder/trophies_view.h"

namespace kx::championship {

class ChampionshipTrophiesView : public kx::AwardsBoard {
  Q_OBJECT
 public:
  ChampionshipTrophiesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void rebuildNow();

 private:
  void rebuild();
  QString tid_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<std::vector<db::TournamentMatch>> matches_;
  providers::DerivedPtr<bool> weather_;
  kit::RebuildScheduler* rebuilds_;
};

}  // namespace kx::championship
