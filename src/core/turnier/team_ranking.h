#pragma once
// The one ranking of a team tournament's teams: the table, the final ranking
// and what a member is told of his place all read it. Pure: the tournament
// row, its teams and its round matches in, no database.
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/turnier_types.h"

namespace kx {

// Withdrawn after the draw: a fixed team on the waiting list with matches.
bool isWithdrawnTeam(const db::TournamentTeam& team, const std::vector<db::TournamentRoundMatch>& matches);
QSet<QString> withdrawnTeamIds(const std::vector<db::TournamentTeam>& teams,
                               const std::vector<db::TournamentRoundMatch>& matches);

// A decided match (winner, team A and both scores set) as the standings
// count it: a walkover against one of `withdrawn` as its winner's bye.
PlayedMatch countedAs(const db::TournamentRoundMatch& m, const QSet<QString>& withdrawn);

// One row per team (in the given order before sorting), ranked by the system
// row's rules: the counted matches (a split system's qualifying rounds only),
// Buchholz with the row's default, the tie-break, then the places of a
// knock-out stage. A withdrawn team ranks below every team that reached as far.
// `matches` in round order, then creation order.
std::vector<TeamStats> rankTeams(const std::optional<db::Tournament>& t, const std::vector<db::TournamentTeam>& teams,
                                 const std::vector<db::TournamentRoundMatch>& matches);

}  // namespace kx
