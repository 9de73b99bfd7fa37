#pragma once
// The reads of a tournament's games that the award rules need, narrower
// than the full game lists: a long ladder's full rows cost far more to read
// than the awards use.
#include <QString>
#include <vector>

#include "core/repositories/games_repository.h"

namespace kx {

// The games in the order of GamesRepository::getForTournament, with id,
// players, scores, winner and weather and both players' rows; every other
// field is left at its default. Games whose player row is missing are left
// out, as in the full list.
std::vector<GameWithPlayers> awardGamesForTournament(db::AppDatabase& db, const QString& tournamentId);
int64_t countGamesForTournament(db::AppDatabase& db, const QString& tournamentId);

}  // namespace kx
