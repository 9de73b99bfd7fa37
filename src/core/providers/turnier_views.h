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

// The same from the current order (the live standings' ids, best first). The
// order before the latest round is worked out again only when what it is made
// of (the ids, the earlier rounds' results, the scoring) differs from the last
// call's: a result in the latest round leaves it as it was.
class RankMovement {
 public:
  QHash<QString, int> operator()(const TurnierInputs& in, const QStringList& current);

 private:
  struct Earlier {
    bool players = false;
    QStringList ids;
    std::vector<PlayedMatch> teamResults;
    std::vector<PlayerMatch> playerResults;
    int pointsWin = 1, ownScoring = 0, tieBreak = 0;
    bool swiss = false;
    bool operator==(const Earlier&) const = default;
  };
  std::optional<Earlier> earlier_;
  QStringList before_;
};

// Group standings of a club championship's group stage: group number to its
// standings, best first. Groups without participants are left out.
std::map<int64_t, std::vector<PlayerStats>> championshipStandings(const std::vector<db::TournamentMatch>& matches,
                                                                  const std::vector<TournamentWithPlayer>& participants,
                                                                  const std::optional<db::Tournament>& tournament);
// Player id to the name shown for every participant, namesakes told apart.
QHash<QString, QString> championshipPlayerNames(const std::vector<TournamentWithPlayer>& participants);

}  // namespace kx::providers
