/*
 * Forms teams of two and three from a list of players, pairs such teams for a round and finds
 * places for latecomers. teamSizes is the common base: the team draw, the ranked round and the
 * schedule proposal all take their split from it. Randomness comes only from the source handed in,
 * so without shuffling the results follow from the order of the input.
 */
#include <algorithm>
#include <limits>

#include "core/turnier/turnier_logic.h"

namespace kx {

// A teamSize of 2 gives pairs plus one trio for an odd number; any other value gives trios, filled
// up with pairs. Seven players become 2, 2, 3 in the first case and 3, 2, 2 in the second. Below
// two players the only entry is the number itself, so callers must expect a size of 0 or 1.
std::vector<int> TurnierLogic::teamSizes(int players, int teamSize) {
  if (players < 2) return {std::max(players, 0)};
  std::vector<int> sizes;
  if (teamSize == 2) {
    if (players % 2 == 0) {
      sizes.assign(size_t(players / 2), 2);
    } else {
      sizes.assign(size_t((players - 3) / 2), 2);
      sizes.push_back(3);
    }
    return sizes;
  }
  const int q = players / 3;
  const int r = players % 3;
  if (r == 0) {
    sizes.assign(size_t(q), 3);
  } else if (r == 2) {
    sizes.assign(size_t(q), 3);
    sizes.push_back(2);
  } else {
    // One player left over takes a trio apart: 3 + 1 becomes 2 + 2. The smallest number to get
    // here is 4, so q - 1 cannot go below 0.
    sizes.assign(size_t(q - 1), 3);
    sizes.push_back(2);
    sizes.push_back(2);
  }
  return sizes;
}

std::vector<QStringList> TurnierLogic::supermeleeTeams(const QStringList& playerIds, int teamSize, RandomSource* rng) {
  std::vector<QString> ids(playerIds.begin(), playerIds.end());
  if (rng) rng->shuffle(ids);
  std::vector<QStringList> teams;
  size_t pos = 0;
  for (int size : teamSizes(int(ids.size()), teamSize)) {
    if (size <= 0) continue;  // no players: no team rather than an empty one
    // The sizes add up to the number of ids, so the slices cover the list exactly and never run
    // past its end.
    teams.emplace_back(ids.begin() + long(pos), ids.begin() + long(pos + size_t(size)));
    pos += size_t(size);
  }
  return teams;
}

std::vector<Pairing> TurnierLogic::supermeleePairings(const std::vector<TeamOfPlayers>& teams,
                                                      const QSet<QString>& byePlayers, const QSet<QString>& metPairs) {
  // Pointers into teams: erasing from rest shifts only the pointers, and the teams stay where they
  // are.
  std::vector<const TeamOfPlayers*> rest;
  rest.reserve(teams.size());
  for (const TeamOfPlayers& t : teams) rest.push_back(&t);

  std::optional<QString> byeTeam;
  if (rest.size() % 2 == 1) {
    size_t best = 0;
    int bestCount = std::numeric_limits<int>::max();
    for (size_t i = 0; i < rest.size(); ++i) {
      int count = 0;
      for (const QString& m : rest[i]->members) count += byePlayers.contains(m) ? 1 : 0;
      // The bye goes to the team with the fewest members who already had one; the strict
      // comparison lets the earliest such team win a tie.
      if (count < bestCount) {
        bestCount = count;
        best = i;
      }
    }
    byeTeam = rest[best]->teamId;
    rest.erase(rest.begin() + long(best));
  }

  std::vector<Pairing> round;
  size_t head = 0;
  while (head < rest.size()) {
    const TeamOfPlayers* first = rest[head++];
    if (head >= rest.size()) {
      round.push_back({first->teamId, std::nullopt});
      break;
    }
    // Picks the opponent with the fewest pairs of players who already met, without looking ahead
    // to later pairings. A team with no such pair ends the search at once, and with no known
    // meetings that is simply the next team.
    size_t pick = head;
    int fewest = std::numeric_limits<int>::max();
    for (size_t j = head; j < rest.size(); ++j) {
      int overlap = 0;
      if (!metPairs.isEmpty()) {
        for (const QString& x : first->members)
          for (const QString& y : rest[j]->members) overlap += metPairs.contains(pairKey(x, y)) ? 1 : 0;
      }
      if (overlap < fewest) {
        fewest = overlap;
        pick = j;
        if (overlap == 0) break;
      }
    }
    const TeamOfPlayers* opponent = rest[pick];
    // pick is never below head, so the erase leaves head pointing at the next unpaired team.
    rest.erase(rest.begin() + long(pick));
    round.push_back({first->teamId, opponent->teamId});
  }
  if (byeTeam) round.push_back({*byeTeam, std::nullopt});
  return round;
}

std::vector<PlayerPairing> TurnierLogic::supermeleeFormule4Round(const QStringList& rankedPlayerIds, int teamSize) {
  std::vector<PlayerPairing> games;
  const int n = int(rankedPlayerIds.size());
  if (n < 4) return games;
  std::vector<int> sizes = teamSizes(n, std::max(teamSize, 2));
  // Largest first puts equal sizes together, so at most one game is 3 against 2, and the team
  // taken off the end for a bye is one of the smallest.
  std::sort(sizes.begin(), sizes.end(), std::greater<int>());
  std::optional<int> byeSize;
  if (sizes.size() % 2 == 1) {
    byeSize = sizes.back();
    sizes.pop_back();
  }
  qsizetype next = 0;
  for (size_t s = 0; s + 1 < sizes.size(); s += 2) {
    const int c = sizes[s];
    const int d = sizes[s + 1];
    QStringList a, b;
    for (int k = 0; k < c + d; ++k) {
      const QString& player = rankedPlayerIds[next++];
      // Snake deal A, B, B, A, A, B, B, A, … balances the ranking across both sides.
      const bool evenPair = (k / 2) % 2 == 0;
      const bool preferA = (evenPair && k % 2 == 0) || (!evenPair && k % 2 == 1);
      // A full side passes the player on to the other one. In a 3 against 2 game the first five
      // ranks split into 1, 4, 5 and 2, 3.
      if (preferA) (a.size() < c ? a : b).append(player);
      else (b.size() < d ? b : a).append(player);
    }
    games.push_back({a, b});
  }
  // The games used up the ranking from the top, so the bye falls to the players at its end.
  if (byeSize) games.push_back({rankedPlayerIds.mid(next, *byeSize), std::nullopt});
  return games;
}

std::vector<PlacementProposal> TurnierLogic::distributeLeftovers(const QStringList& latePlayerIds,
                                                                 const std::vector<TeamLoad>& loads, bool allowNewTeams,
                                                                 int maxTeamSize, RandomSource& rng) {
  std::vector<QString> players(latePlayerIds.begin(), latePlayerIds.end());
  rng.shuffle(players);
  std::vector<int> current;
  current.reserve(loads.size());
  for (const TeamLoad& l : loads) current.push_back(l.size);

  std::vector<PlacementProposal> proposals;
  for (const QString& player : players) {
    std::optional<size_t> target;
    for (size_t i = 0; i < current.size(); ++i) {
      if (current[i] >= maxTeamSize) continue;
      if (!target || current[i] < current[*target]) target = i;
    }
    if (target) {
      // Counting the placement at once lets the next player see it: with sizes 2 and 3 and a
      // maximum of 3, the first latecomer fills the first team and the second finds no room.
      current[*target] += 1;
      proposals.push_back({current[*target], player, loads[*target].teamId});
    } else if (allowNewTeams) {
      proposals.push_back({1, player, std::nullopt});
    }
  }
  return proposals;
}

// With 200 minutes: 200 / 60 gives 3 rounds, 66 - 10 = 56 is cut to 50 minutes, and the total is 3
// * 60 = 180. The lower bounds can push the total above the time given: 60 minutes yield 2 rounds
// of 30 and a total of 80.
MiniturnierProposal TurnierLogic::proposeConfig(int availableMinutes, int players, int teamSize) {
  const int m = std::max(availableMinutes, 0);
  const int p = std::max(players, 0);
  const int teams = (teamSize > 1 && p >= 2) ? int(teamSizes(p, teamSize).size()) : p;
  MiniturnierProposal proposal;
  proposal.rounds = std::clamp(m / 60, 2, 9);
  proposal.minutesPerRound = std::clamp((m / proposal.rounds - 10) / 10 * 10, 30, 90);
  proposal.breakMinutes = 10;
  proposal.totalMinutes = proposal.rounds * (proposal.minutesPerRound + proposal.breakMinutes);
  proposal.teams = teams;
  proposal.matchesPerRound = teams / 2;
  proposal.byes = teams % 2;
  proposal.lanesNeeded = teams / 2;
  return proposal;
}

}  // namespace kx
