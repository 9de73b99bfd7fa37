#pragma once
// The awards of a pyramid tournament from its participants, statistics and
// games: the leader, five records, the most one-sided and the closest game
// and, with weather recorded, the hottest, coldest and foul-weather game.
#include <vector>

#include "core/pyramid/award.h"
#include "core/repositories/award_games.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/text.h"

namespace kx {

// Remembers the last four computations; equal inputs give the stored list,
// whether the games come as full rows or as the narrower award reads.
std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats,
                                                        const std::vector<GameWithPlayers>& games, Language lang,
                                                        bool weather);
std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats, const std::vector<AwardGame>& games,
                                                        Language lang, bool weather);
// The same for a shared list read once: the list itself is its games' key (a
// profile opened after another), and one read anew is compared game by game
// only with a stored list of equal other inputs; neither is fingerprinted.
std::shared_ptr<const std::vector<Award>> computeAwards(const std::vector<TournamentWithPlayer>& participants,
                                                        const StatsMap& stats, const AwardGameList& games,
                                                        Language lang, bool weather);
// The rules without the memo.
std::vector<Award> computeAwardsUncached(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                                         const std::vector<GameWithPlayers>& games, Language lang, bool weather);
std::vector<Award> computeAwardsUncached(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats,
                                         const std::vector<AwardGame>& games, Language lang, bool weather);
// An award of a kind with its title, subtitle, icon and colour, no winners yet.
Award makeAward(AwardKind kind, const Text& title, const Text& subtitle, Language lang);
void sortByDisplayName(std::vector<db::Player>& players);
// The hottest, coldest and foul-weather game of the (weather text, winner)
// pairs whose weather decodes; appended to `out` (nothing when none decodes).
void weatherAwards(const std::vector<std::pair<std::optional<QString>, const db::Player*>>& pairs, Language lang,
                   std::vector<Award>& out);
// The shown number: the value text, or prefix, value with its decimals and suffix.
QString awardValueText(const Award& a);

}  // namespace kx
