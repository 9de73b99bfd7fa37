#pragma once
// The awards of a club championship from its matches: the champion of a
// decided final, five records of the players, the most one-sided and the
// closest match and, with weather recorded, the weather awards. An award
// shared by more than three players is left out.
#include <memory>
#include <vector>

#include "core/db/tables/tournament_matches.h"
#include "core/pyramid/award.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/text.h"

namespace kx {

// Remembers the last four computations: the same inputs give the same list object.
std::shared_ptr<const std::vector<Award>> computeChampionshipAwards(
    const std::vector<TournamentWithPlayer>& participants, const std::vector<db::TournamentMatch>& matches,
    Language lang, bool weather);
// The rules without the memo.
std::vector<Award> computeChampionshipAwardsUncached(const std::vector<TournamentWithPlayer>& participants,
                                                     const std::vector<db::TournamentMatch>& matches, Language lang,
                                                     bool weather);

}  // namespace kx
