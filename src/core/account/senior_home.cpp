/*
 * Selects what concerns one player from rows the caller has loaded: the running tournaments and
 * the names of opponents in pyramid, team and championship play. The functions keep no state and
 * write nothing. In the three opponent functions a missing player id gives an empty list, as does
 * having no suitable opponent.
 */
#include "core/account/senior_home.h"

#include <algorithm>

#include "core/util/name_order.h"
#include "core/db/display_names.h"
#include "core/pyramid/pyramid_logic.h"

namespace kx::account {

// A scale of 1.0 is raised to 1.3, 1.5 stays, and 2.0 is cut to 1.8.
double seniorTextScale(double appScale) { return std::clamp(appScale, 1.3, 1.8); }

std::vector<db::Tournament> runningTournamentsOf(const std::vector<db::Tournament>& tournaments,
                                                 const QSet<QString>& playerTournamentIds) {
  std::vector<db::Tournament> out;
  for (const auto& t : tournaments)
    if (t.status == 2 && playerTournamentIds.contains(t.id)) out.push_back(t);
  const QCollator names = nameCollator();
  // Sorted with the collator and not by character code; tournaments with equal names keep their
  // input order.
  std::stable_sort(out.begin(), out.end(),
                   [&](const db::Tournament& a, const db::Tournament& b) { return names.compare(a.name, b.name) < 0; });
  return out;
}

QStringList pyramidOpponents(const std::vector<TournamentWithPlayer>& participants,
                             const std::optional<QString>& playerId) {
  if (!playerId) return {};
  const TournamentWithPlayer* me = nullptr;
  for (const auto& p : participants)
    if (p.participant.playerId == *playerId) {
      me = &p;
      break;
    }
  if (!me) return {};
  RowOccupancy counts;
  std::vector<OpponentCandidate> others;
  // The player counts towards the occupancy of their own row but is not a candidate. `me` is
  // recognised by address, so these loops must go by reference: a copy would never equal it.
  for (const auto& p : participants) {
    counts[int(p.participant.currentRow)] += 1;
    if (&p != me) others.push_back(OpponentCandidate{p.participant.playerId, int(p.participant.currentRow)});
  }
  const QStringList ids = PyramidLogic::validOpponentIds(others, int(me->participant.currentRow), counts);
  QStringList names;
  // Ids are turned into names by going through the participants again; the order of `ids` is lost,
  // which does no harm as the names are sorted afterwards.
  for (const auto& p : participants)
    if (&p != me && ids.contains(p.participant.playerId)) names << db::PlayerDisplayName::displayName(p.player);
  sortNames(names);
  return names;
}

QStringList nextMatchOpponent(const std::vector<TournamentWithPlayer>& participants,
                              const std::vector<db::TournamentRoundMatch>& roundMatches,
                              const QHash<QString, QString>& teamNames, const std::optional<QString>& playerId) {
  if (!playerId) return {};
  std::optional<QString> team;
  for (const auto& p : participants)
    if (p.participant.playerId == *playerId) {
      team = p.participant.teamId;
      break;
    }
  // The team comes from the first participant row of this player; without one there is no match to
  // look for.
  if (!team || team->isEmpty()) return {};
  std::vector<const db::TournamentRoundMatch*> own;
  for (const auto& m : roundMatches)
    if (m.teamAId == team || m.teamBId == team) own.push_back(&m);
  // Only pointers into `roundMatches` are sorted, and matches of the same round keep their input
  // order.
  std::stable_sort(own.begin(), own.end(), [](auto* a, auto* b) { return a->roundNo < b->roundNo; });
  for (const auto* m : own) {
    // Decided matches and those without a second team are passed over. With round 1 won, round 2
    // without team B and round 3 open, the result is the opponent of round 3.
    if (m->winnerTeamId || !m->teamBId) continue;
    const QString other = m->teamAId == team ? *m->teamBId : m->teamAId.value_or(QString());
    return {teamNames.value(other, QStringLiteral("—"))};
  }
  return {};
}

QStringList championshipOpponents(const std::vector<db::TournamentMatch>& matches, const QHash<QString, QString>& names,
                                  const std::optional<QString>& playerId) {
  if (!playerId) return {};
  QStringList out;
  for (const auto& m : matches) {
    if (m.winnerId) continue;
    std::optional<QString> other;
    // `playerId` is known to hold a value here, so an unset slot in the match can't equal it by
    // accident.
    if (m.playerAId == playerId) other = m.playerBId;
    else if (m.playerBId == playerId) other = m.playerAId;
    else continue;
    // The opponent of this match is not set yet, so there is no name to list.
    if (!other || other->isEmpty()) continue;
    // Each open match adds one entry in input order, so the same opponent can appear more than
    // once; an id without a name shows as a dash.
    out << names.value(*other, QStringLiteral("—"));
  }
  return out;
}

}  // namespace kx::account
