#pragma once
// Live standings, team names and rank movement of team tournaments, computed
// from the watched teams, round matches and participants through the engine.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/championship/player_stats.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/tournaments_repository.h"
#include "core/turnier/turnier_types.h"

namespace kx::providers {

struct TurnierInputs {
  std::vector<db::TournamentTeam> teams;
  std::vector<db::TournamentRoundMatch> matches;
  std::vector<TournamentWithPlayer> participants;
  std::optional<db::Tournament> tournament;
};

std::vector<TeamStats> turnierStandings(const TurnierInputs& in);
std::vector<PlayerStanding> turnierPlayerStandings(const TurnierInputs& in);
QHash<QString, QString> turnierTeamNames(const TurnierInputs& in);
QHash<QString, QStringList> turnierTeamMembers(const TurnierInputs& in);
// Places gained since the previous round, per team (per player in supermêlée).
QHash<QString, int> turnierRankMovement(const TurnierInputs& in);

// Group standings of a club championship's group stage: group number to its
// standings, best first. Groups without participants are left out.
std::map<int64_t, std::vector<PlayerStats>> championshipStandings(
    const std::vector<db::TournamentMatch>& matches, const std::vector<TournamentWithPlayer>& participants,
    const std::optional<db::Tournament>& tournament);
// Player id to display name for every participant.
QHash<QString, QString> championshipPlayerNames(const std::vector<TournamentWithPlayer>& participants);

}  // namespace kx::providers
