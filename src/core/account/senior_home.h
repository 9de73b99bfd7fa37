#pragma once
// What the senior home tells a player: the running tournaments and, per
// tournament, whom the player plays next.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/tournaments_repository.h"

namespace kx::account {

// Status 2 among the player's tournaments, by name ignoring case.
// The senior page's text scale: the application's, kept between 1.3 and 1.8.
double seniorTextScale(double appScale);

std::vector<db::Tournament> runningTournamentsOf(const std::vector<db::Tournament>& tournaments,
                                                 const QSet<QString>& playerTournamentIds);
// Pyramid: display names of the valid opponents, sorted ignoring case.
QStringList pyramidOpponents(const std::vector<TournamentWithPlayer>& participants,
                             const std::optional<QString>& playerId);
// Team tournament: the other team of the own team's first open match that is
// no bye ("—" for a team without a name); empty without one.
QStringList nextMatchOpponent(const std::vector<TournamentWithPlayer>& participants,
                              const std::vector<db::TournamentRoundMatch>& roundMatches,
                              const QHash<QString, QString>& teamNames, const std::optional<QString>& playerId);
// Championship: the opponent of every open match, in match order.
QStringList championshipOpponents(const std::vector<db::TournamentMatch>& matches, const QHash<QString, QString>& names,
                                  const std::optional<QString>& playerId);

}  // namespace kx::account
