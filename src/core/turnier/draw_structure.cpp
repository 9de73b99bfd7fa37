#include "core/turnier/draw_structure.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "core/turnier/system_table.h"

namespace kx {

namespace {

using Match = db::TournamentRoundMatch;

bool shareATeam(const Match& x, const Match& y) {
  for (const auto& a : {x.teamAId, x.teamBId}) {
    if (!a) continue;
    if ((y.teamAId && *y.teamAId == *a) || (y.teamBId && *y.teamBId == *a)) return true;
  }
  return false;
}

// The round in which a split system's brackets begin (none before the split).
std::optional<int64_t> splitRound(const DrawMatches& all) {
  std::optional<int64_t> out;
  for (const auto& m : all)
    if (m.bracket >= 1 && (!out || m.roundNo < *out)) out = m.roundNo;
  return out;
}

// Matches drawn as one piece: one round of one bracket, and all brackets'
// first round of a split.
// The last match of each knock-out tree when it is the only one of its round:
// keyed by the tree (a split's bracket; 0 for the one tree of other systems).
std::map<int64_t, const Match*> lastMatches(const Play& play, const DrawMatches& all) {
  std::map<int64_t, std::vector<const Match*>> byTree;
  for (const auto& m : all)
    if (play.inKnockoutStage(m) && play.mayEndTree(m)) byTree[play.treeOf(m)].push_back(&m);
  std::map<int64_t, const Match*> out;
  for (const auto& [tree, ms] : byTree) {
    int64_t top = 0;
    for (const auto* m : ms) top = std::max(top, m->roundNo);
    std::vector<const Match*> last;
    for (const auto* m : ms)
      if (m->roundNo == top) last.push_back(m);
    if (last.size() == 1) out.emplace(tree, last.front());
  }
  return out;
}

}  // namespace

int stageOf(int64_t system, int64_t bracket) { return systemRow(system).engine().stageOf(bracket); }

bool isWalkover(const Match& m, const QSet<QString>& withdrawn) {
  return m.teamBId && withdrawn.contains(*m.teamBId) && m.teamAId && m.winnerTeamId == m.teamAId && !m.laneId &&
         !m.timerStartedAt && m.scoreA && m.scoreB && *m.scoreB == (*m.scoreA + 1) / 2 && m.playedAt &&
         *m.playedAt == m.createdAt;
}

bool isPlayedMatch(const Match& m, const QSet<QString>& withdrawn) {
  return m.teamBId && (m.winnerTeamId || m.timerStartedAt) && !isWalkover(m, withdrawn);
}

QSet<QString> dependentMatches(const DrawMatches& all, int64_t system, bool supermelee, const QSet<QString>& seed,
                               BuiltOn mode) {
  const auto& row = systemRow(system);
  QSet<QString> out;
  if (seed.isEmpty()) return out;
  if (!row.bracketsApart) {
    // One chain of rounds. A fixed schedule rests on nothing; the re-drawn
    // teams of a supermêlée rest on the rounds before (who met whom) but not
    // on their results.
    if (!row.engine().drawsOnResults() && (!supermelee || mode == BuiltOn::result)) return out;
    int64_t first = INT64_MAX;
    for (const auto& m : all)
      if (seed.contains(m.id)) first = std::min(first, m.roundNo);
    for (const auto& m : all)
      if (!seed.contains(m.id) && m.roundNo > first) out.insert(m.id);
    return out;
  }
  const auto split = splitRound(all);
  std::map<std::pair<int64_t, int64_t>, std::vector<const Match*>> pieces;
  const Play& play = row.engine();
  for (const auto& m : all) pieces[play.pieceOf(m, split)].push_back(&m);
  std::vector<const Match*> removed;
  QSet<QString> taken = seed;
  auto takePiece = [&](const Match& m) {
    for (const auto* x : pieces[play.pieceOf(m, split)]) {
      if (taken.contains(x->id)) continue;
      taken.insert(x->id);
      out.insert(x->id);
      removed.push_back(x);
    }
  };
  for (const auto& m : all)
    if (seed.contains(m.id)) removed.push_back(&m);
  // A removed match takes the rest of what was drawn with it.
  if (mode == BuiltOn::draw)
    for (size_t i = 0, n = removed.size(); i < n; ++i) takePiece(*removed[i]);
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& m : all) {
      if (taken.contains(m.id)) continue;
      const int stage = stageOf(system, m.bracket);
      for (const auto* r : removed) {
        const bool laterInChain = m.bracket == r->bracket && m.roundNo > r->roundNo;
        const bool laterStage = stage > stageOf(system, r->bracket);
        if (laterInChain || (laterStage && shareATeam(m, *r))) {
          takePiece(m);
          grew = true;
          break;
        }
      }
    }
  }
  return out;
}

std::vector<DrawRound> roundsToTakeBack(const DrawMatches& all, int64_t system, bool supermelee,
                                        const QSet<QString>& withdrawn) {
  std::map<std::tuple<int, int64_t, int64_t>, QSet<QString>> rounds;  // (stage, bracket, round) -> ids
  for (const auto& m : all) rounds[{stageOf(system, m.bracket), m.bracket, m.roundNo}].insert(m.id);
  std::vector<DrawRound> out;
  QHash<QString, const Match*> byId;
  for (const auto& m : all) byId.insert(m.id, &m);
  for (const auto& [key, ids] : rounds) {
    bool blocked = false;
    for (const auto& id : dependentMatches(all, system, supermelee, ids, BuiltOn::draw))
      if (isPlayedMatch(*byId.value(id), withdrawn)) blocked = true;
    if (!blocked) out.push_back({std::get<2>(key), std::get<1>(key)});
  }
  return out;
}

std::vector<TeamStats> placeByKnockout(int64_t system, const DrawMatches& all, std::vector<TeamStats> rows) {
  const Play& play = systemRow(system).engine();
  QHash<QString, int64_t> reach;
  QHash<QString, int64_t> tree;
  for (const auto& m : all) {
    if (!play.inKnockoutStage(m)) continue;
    for (const auto& id : {m.teamAId, m.teamBId}) {
      if (!id) continue;
      // Round numbers count on from one stage to the next, so the highest
      // round a team was drawn in is how far it came.
      reach[*id] = std::max(reach.value(*id, 0), m.roundNo);
      tree[*id] = play.treeOf(m);
    }
  }
  if (reach.isEmpty()) return rows;
  for (const auto& [t, m] : lastMatches(play, all))
    if (m->winnerTeamId) reach[*m->winnerTeamId] = m->roundNo + 1;
  std::stable_sort(rows.begin(), rows.end(), [&](const TeamStats& x, const TeamStats& y) {
    const bool xIn = reach.contains(x.id);
    const bool yIn = reach.contains(y.id);
    if (xIn != yIn) return xIn;
    if (!xIn) return false;
    const int64_t tx = tree.value(x.id, 0);
    const int64_t ty = tree.value(y.id, 0);
    if (tx != ty) return tx < ty;
    return reach.value(x.id) > reach.value(y.id);
  });
  return rows;
}

std::optional<FinalResult> decidedFinal(int64_t system, const DrawMatches& all) {
  const Play& play = systemRow(system).engine();
  const auto last = lastMatches(play, all);
  // The first tree (a split's A tournament) crowns the winner.
  if (last.empty()) return std::nullopt;
  const Match* m = last.begin()->second;
  if (!play.crownsWinner(last.begin()->first)) return std::nullopt;
  if (!m->winnerTeamId || !m->teamBId || !m->teamAId) return std::nullopt;
  return FinalResult{*m->winnerTeamId, *m->winnerTeamId == *m->teamAId ? *m->teamBId : *m->teamAId};
}

}  // namespace kx
