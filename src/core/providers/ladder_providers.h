#pragma once
// The narrow game reads of the ladder screens: what the award rules need of
// a tournament's games, the length of the list on which the games tab reads its history again, and
// what the season leaderboard sums up of every game.
// A long ladder's full game rows cost far more to read and to copy than
// these screens use.
#include "core/providers/provider_container.h"
#include "core/repositories/award_games.h"
#include "core/repositories/game_history_reads.h"
#include "core/repositories/season_games.h"

namespace kx::providers {

class LadderProviders {
 public:
  explicit LadderProviders(ProviderContainer& c);

  // The tournament's games as the award rules read them.
  StreamPtr<AwardGameList> awardGamesProvider(const QString& tournamentId) { return awardGames_.get(tournamentId); }
  // The length of the tournament's list of games; the games tab, its banner
  // and the badge read their rows again whenever it emits.
  StreamPtr<GameListSize> gameListSizeProvider(const QString& tournamentId) { return gameListSize_.get(tournamentId); }
  // What the season leaderboard counts, summed per player and year, of
  // every recorded game.
  StreamPtr<SeasonTotalList> seasonTotalsProvider() { return seasonTotals_.get(); }

 private:
  ProviderContainer& c_;
  Family<QString, Stream<AwardGameList>> awardGames_;
  Family<QString, Stream<GameListSize>> gameListSize_;
  Single<Stream<SeasonTotalList>> seasonTotals_;
};

LadderProviders& ladderProviders(ProviderContainer& c);

}  // namespace kx::providers
