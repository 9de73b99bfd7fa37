#pragma once
// The awards of a pyramid tournament from its participants, statistics and
// games: the leader, five records, the most one-sided and the closest game
// and, with weather recorded, the hottest, coldest and foul-weather game.
#include <vector>

#include "core/pyramid/award.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/text.h"

namespace kx {

// Remembers the last four computations; equal inputs give the stored list.
std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats, const std::vector<GameWithPlayers>& games,
                                                        Language lang, bool weather);
// The rules without the memo.
std::vector<Award> computeAwardsUncached(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                                         const std::vector<GameWithPlayers>& games, Language lang, bool weather);
// The shown number: the value text, or prefix, value with its decimals and suffix.
QString awardValueText(const Award& a);

}  // namespace kx
