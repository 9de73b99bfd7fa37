/*
 * Works out standings, names, members and rank movement from plain input records, without touching
 * providers or the database. Helpers first reduce the rows to decided matches and member lists,
 * then the ranking logic orders them. The functions keep no state, except `RankMovement`, which
 * remembers the order before the latest round together with the inputs it came from.
 */
#include "core/providers/turnier_views.h"

#include <algorithm>

#include "core/db/display_names.h"
#include "core/turnier/system_table.h"
#include "core/championship/championship_logic.h"
#include "core/turnier/draw_structure.h"
#include "core/turnier/team_ranking.h"
#include "core/turnier/turnier_logic.h"

namespace kx::providers {
namespace {

// Text of spaces only counts as not set.
bool isSet(const std::optional<QString>& s) { return s && !s->trimmed().isEmpty(); }

// The default of 1 applies only when the tournament or its value is missing; a stored 0 stays 0.
int pointsWinOf(const TurnierInputs& in) {
  return in.tournament && in.tournament->pointsWin ? int(*in.tournament->pointsWin) : 1;
}
int tieBreakOf(const TurnierInputs& in) {
  return in.tournament && in.tournament->tieBreak ? int(*in.tournament->tieBreak) : 0;
}
int systemOf(const TurnierInputs& in) {
  return in.tournament && in.tournament->tournamentSystem ? int(*in.tournament->tournamentSystem) : 0;
}
// Decided by the flag in the system table, so a system's scoring is changed there and not here.
bool isFormule4(const TurnierInputs& in) { return systemRow(systemOf(in)).ownScoring; }

QStringList teamIds(const TurnierInputs& in) {
  QStringList ids;
  for (const auto& t : in.teams) ids << t.id;
  return ids;
}

// Only decided matches with a side A and both scores count. Side B may be missing and is handed on
// as an empty optional.
std::vector<PlayedMatch> teamResults(const std::vector<db::TournamentRoundMatch>& matches) {
  std::vector<PlayedMatch> out;
  for (const auto& m : matches) {
    if (!m.winnerTeamId || !m.teamAId || !m.scoreA || !m.scoreB) continue;
    out.push_back({*m.teamAId, m.teamBId, int(*m.scoreA), int(*m.scoreB), m.winnerTeamId});
  }
  return out;
}

QStringList membersOf(const db::TournamentTeam& t) {
  // Without this test, splitting an empty text would give one member with an empty id.
  if (!isSet(t.memberIds)) return {};
  return t.memberIds->split(QLatin1Char(','));
}

// Keeps the same matches as `teamResults`, but replaces each team by its members. A missing side
// B, or a team id that is not in the list, gives a side without players.
std::vector<PlayerMatch> playerResults(const TurnierInputs& in, const std::vector<db::TournamentRoundMatch>& matches) {
  QHash<QString, QStringList> members;
  for (const auto& t : in.teams) members.insert(t.id, membersOf(t));
  std::vector<PlayerMatch> out;
  for (const auto& m : matches) {
    if (!m.winnerTeamId || !m.teamAId || !m.scoreA || !m.scoreB) continue;
    PlayerMatch pm;
    pm.scoreA = int(*m.scoreA);
    pm.scoreB = int(*m.scoreB);
    pm.teamA = members.value(*m.teamAId);
    pm.teamAWon = *m.winnerTeamId == *m.teamAId;
    if (m.teamBId) pm.teamB = members.value(*m.teamBId);
    out.push_back(std::move(pm));
  }
  return out;
}

QStringList participantIds(const TurnierInputs& in) {
  QStringList ids;
  for (const auto& p : in.participants) ids << p.participant.playerId;
  return ids;
}

struct NameMaps {
  QHash<QString, QString> names;
  QHash<QString, QStringList> byTeam;
};

NameMaps nameMaps(const TurnierInputs& in) {
  NameMaps m;
  m.names = championshipPlayerNames(in.participants);
  for (const auto& p : in.participants) {
    const QString name = m.names.value(p.participant.playerId);
    // Collected from the participants' own team ids, as the fallback for teams that store no
    // member list.
    if (p.participant.teamId) m.byTeam[*p.participant.teamId] << name;
  }
  return m;
}

QStringList namedMembers(const db::TournamentTeam& t, const NameMaps& maps) {
  QStringList out;
  // An id without a known name becomes "?", so the list keeps its length and order.
  for (const QString& id : membersOf(t)) out << maps.names.value(id, QStringLiteral("?"));
  return out;
}

// Positive means moved up. From A, B, C to C, A, B: C gets 2 - 0 = 2, A gets 0 - 1 = -1 and B gets
// 1 - 2 = -1. An id absent from the earlier order gets 0.
QHash<QString, int> movement(const QStringList& current, const QStringList& previous) {
  QHash<QString, int> place;
  place.reserve(previous.size());
  for (int i = 0; i < previous.size(); ++i) place.insert(previous[i], i);
  QHash<QString, int> out;
  out.reserve(current.size());
  for (int i = 0; i < current.size(); ++i) {
    const auto it = place.constFind(current[i]);
    out.insert(current[i], it == place.constEnd() ? 0 : *it - i);
  }
  return out;
}

}  // namespace

std::vector<TeamStats> turnierStandings(const TurnierInputs& in) {
  return rankTeams(in.tournament, in.teams, in.matches);
}

std::vector<PlayerStanding> turnierPlayerStandings(const TurnierInputs& in) {
  return TurnierLogic::playerStandings(participantIds(in), playerResults(in, in.matches), pointsWinOf(in),
                                       isFormule4(in) ? 1 : 0);
}

QHash<QString, QString> turnierTeamNames(const TurnierInputs& in) {
  const NameMaps maps = nameMaps(in);
  QHash<QString, QString> out;
  const QString sep = QStringLiteral(" / ");
  // The first source that is set wins: own name, stored member list, participants assigned to the
  // team, and last the number, as in "Team 3".
  for (const auto& t : in.teams) {
    if (isSet(t.name)) {
      out.insert(t.id, t.name->trimmed());
    } else if (isSet(t.memberIds)) {
      out.insert(t.id, namedMembers(t, maps).join(sep));
    } else if (maps.byTeam.contains(t.id)) {
      out.insert(t.id, maps.byTeam.value(t.id).join(sep));
    } else {
      out.insert(t.id, QStringLiteral("Team ") + QString::number(t.teamNo));
    }
  }
  return out;
}

QHash<QString, QStringList> turnierTeamMembers(const TurnierInputs& in) {
  const NameMaps maps = nameMaps(in);
  QHash<QString, QStringList> out;
  // The team's own name plays no part here. With neither a stored list nor assigned participants
  // the entry is an empty list.
  for (const auto& t : in.teams) out.insert(t.id, isSet(t.memberIds) ? namedMembers(t, maps) : maps.byTeam.value(t.id));
  return out;
}

QHash<QString, int> turnierRankMovement(const TurnierInputs& in) {
  QStringList current;
  if (in.tournament && in.tournament->variant.value_or(0) == 1) {
    for (const auto& st : turnierPlayerStandings(in)) current << st.id;
  } else {
    for (const auto& st : turnierStandings(in)) current << st.id;
  }
  // A fresh object for a single call, so nothing is cached; repeated callers should keep a
  // `RankMovement`.
  return RankMovement{}(in, current);
}

// `current` must hold player ids for variant 1 and team ids otherwise, or no id is found in the
// earlier order and every movement is 0.
QHash<QString, int> RankMovement::operator()(const TurnierInputs& in, const QStringList& current) {
  if (!in.tournament) return {};
  int64_t latest = 0;
  // Only rounds with a winner count. With rounds 1 and 2 played and round 3 merely paired,
  // `latest` is 2 and the comparison is with the order after round 1. Below 2 there is no earlier
  // round to compare with.
  for (const auto& m : in.matches)
    if (m.winnerTeamId) latest = std::max(latest, int64_t(m.roundNo));
  if (latest < 2) return {};
  std::vector<db::TournamentRoundMatch> previous;
  for (const auto& m : in.matches)
    if (m.roundNo < latest) previous.push_back(m);

  // Holds everything the earlier order depends on and serves as the cache key. A new ranking input
  // has to be added here and to its comparison, or a stale order would be reused.
  Earlier e;
  e.players = in.tournament->variant.value_or(0) == 1;
  e.pointsWin = pointsWinOf(in);
  e.ownScoring = isFormule4(in) ? 1 : 0;
  if (e.players) {
    e.ids = participantIds(in);
    e.playerResults = playerResults(in, previous);
  } else {
    e.ids = teamIds(in);
    e.teamResults = teamResults(previous);
    e.swiss = systemRow(systemOf(in)).engine().pairsByRecord();
    e.tieBreak = tieBreakOf(in);
  }
  if (!earlier_ || !(*earlier_ == e)) {
    before_.clear();
    if (e.players) {
      for (const auto& st : TurnierLogic::playerStandings(e.ids, e.playerResults, e.pointsWin, e.ownScoring))
        before_ << st.id;
    } else {
      auto stats = TurnierLogic::standings(e.ids, e.teamResults, e.pointsWin, e.ownScoring);
      // Must run before the sort, which is told through `e.swiss` to rank such a tournament
      // accordingly.
      if (e.swiss) TurnierLogic::applyBuchholz(stats, e.teamResults);
      for (const auto& st : TurnierLogic::sortStandings(stats, e.teamResults, e.swiss, e.tieBreak)) before_ << st.id;
    }
    // Moved only now, because the calculation above still reads `e`.
    earlier_ = std::move(e);
  }
  return movement(current, before_);
}

std::map<int64_t, std::vector<PlayerStats>> championshipStandings(const std::vector<db::TournamentMatch>& matches,
                                                                  const std::vector<TournamentWithPlayer>& participants,
                                                                  const std::optional<db::Tournament>& tournament) {
  std::map<int64_t, QStringList> players;
  for (const auto& p : participants)
    if (p.participant.groupNo) players[*p.participant.groupNo] << p.participant.playerId;
  std::map<int64_t, std::vector<GroupMatchResult>> results;
  for (const auto& m : matches) {
    // Only decided matches of phase 0 with both players, both scores and a group enter the table.
    if (m.phase != 0 || !m.winnerId || !m.playerAId || !m.playerBId || !m.scoreA || !m.scoreB || !m.groupNo) continue;
    results[*m.groupNo].push_back({*m.playerAId, *m.playerBId, int(*m.scoreA), int(*m.scoreB)});
  }
  const int tieBreak = tournament ? int(tournament->tieBreak.value_or(0)) : 0;
  std::map<int64_t, std::vector<PlayerStats>> out;
  // Driven by the participants' groups: a group without results still gets its standings, while
  // results of a group without participants are left out.
  for (const auto& [group, ids] : players) {
    const auto it = results.find(group);
    out[group] =
        ChampionshipLogic::standings(ids, it == results.end() ? std::vector<GroupMatchResult>{} : it->second, tieBreak);
  }
  return out;
}

QHash<QString, QString> championshipPlayerNames(const std::vector<TournamentWithPlayer>& participants) {
  std::vector<const db::Player*> players;
  players.reserve(participants.size());
  // These pointers refer into `participants`, which must stay unchanged until the names are made.
  for (const auto& p : participants) players.push_back(&p.player);
  QHash<QString, QString> names = db::PlayerDisplayName::distinctNames(players);
  // Keyed by the participant's player id, as the matches name them.
  QHash<QString, QString> out;
  for (const auto& p : participants) out.insert(p.participant.playerId, names.value(p.player.id));
  return out;
}

}  // namespace kx::providers
