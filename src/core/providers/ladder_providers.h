#pragma once
// The narrow game reads of the ladder screens: what the award rules need of
// a tournament's games. A long ladder's full game rows cost far more to read
// and to copy than these screens use.
#include "core/providers/provider_container.h"
#include "core/repositories/award_games.h"

namespace kx::providers {

class LadderProviders {
 public:
  explicit LadderProviders(ProviderContainer& c);

  // The tournament's games as the award rules read them.
  StreamPtr<std::vector<AwardGame>> awardGamesProvider(const QString& tournamentId) {
    return awardGames_.get(tournamentId);
  }

 private:
  ProviderContainer& c_;
  Family<QString, Stream<std::vector<AwardGame>>> awardGames_;
};

LadderProviders& ladderProviders(ProviderContainer& c);

}  // namespace kx::providers
