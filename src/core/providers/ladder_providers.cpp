#include "core/providers/ladder_providers.h"

#include "core/providers/provider_helpers.h"
#include "core/repositories/kept_game_reads.h"

namespace kx::providers {

LadderProviders& ladderProviders(ProviderContainer& c) { return c.area<LadderProviders>(); }

LadderProviders::LadderProviders(ProviderContainer& c) : c_(c) {
  // A closed profile's or leaderboard's reads stay for the next one while
  // nothing is written: one profile after another of the same ladder, or
  // the leaderboard shown again. Two ladders.
  auto keptGames = std::make_shared<KeptAwardGames>(2);
  awardGames_.setBuilder([this, keptGames](const QString& t) {
    return streamOf(watchAwardGamesForTournament(c_.databaseProvider(), t, keptGames));
  });
  auto keptTotals = std::make_shared<KeptSeasonTotals>(1);
  seasonTotals_ = Single<Stream<SeasonTotalList>>(
      [this, keptTotals] { return streamOf(watchSeasonTotals(c_.databaseProvider(), keptTotals)); });
  gameListSize_.setBuilder([this](const QString& t) { return streamOf(watchGameListSize(c_.databaseProvider(), t)); });
}

}  // namespace kx::providers
