#include "core/providers/ladder_providers.h"

#include "core/providers/provider_helpers.h"

namespace kx::providers {

LadderProviders& ladderProviders(ProviderContainer& c) { return c.area<LadderProviders>(); }

LadderProviders::LadderProviders(ProviderContainer& c) : c_(c) {
  awardGames_.setBuilder([this](const QString& t) {
    return streamOf(watchAwardGamesForTournament(c_.databaseProvider(), t));
  });
  seasonTotals_.setBuilder([this](const QString& organizationId) {
    return streamOf(watchSeasonTotals(c_.databaseProvider(), organizationId));
  });
  gameListSize_.setBuilder([this](const QString& t) {
    return streamOf(watchGameListSize(c_.databaseProvider(), t));
  });
}

}  // namespace kx::providers
