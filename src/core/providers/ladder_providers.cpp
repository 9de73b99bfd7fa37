#include "core/providers/ladder_providers.h"

#include "core/providers/provider_helpers.h"

namespace kx::providers {

LadderProviders& ladderProviders(ProviderContainer& c) { return c.area<LadderProviders>(); }

LadderProviders::LadderProviders(ProviderContainer& c)
    : c_(c), seasonGames_([this] { return streamOf(watchSeasonGames(c_.databaseProvider())); }) {
  awardGames_.setBuilder([this](const QString& t) {
    return streamOf(watchAwardGamesForTournament(c_.databaseProvider(), t));
  });
  gameKeys_.setBuilder([this](const QString& t) {
    return streamOf(watchGameKeysForTournament(c_.databaseProvider(), t));
  });
}

}  // namespace kx::providers
