#pragma once
// Live standings, team names and rank movement of team tournaments, computed
// from the watched teams, round matches and participants through the engine.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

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

}  // namespace kx::providers
