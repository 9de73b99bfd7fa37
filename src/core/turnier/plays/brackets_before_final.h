#pragma once
// What the plays that decide their brackets first and then play bracket 0
// (the final stage: poules' knock-out, the double knock-out's grand final)
// answer alike.
#include <algorithm>

#include "core/turnier/play.h"

namespace kx::plays {

class BracketsBeforeFinalPlay : public Play {
 public:
  // Complete once its final stage is.
  bool complete(const PlayMatches& all) const final {
    return allDecided(all) && std::any_of(all.begin(), all.end(), [](const auto& m) { return m.bracket == 0; });
  }
  bool drawsOnResults() const final { return true; }
  bool bracketsBeforeFinalStage() const final { return true; }
  bool drawsFromWinners(const PlayMatch&) const final { return true; }
  bool pairsByScores(const PlayMatch&) const final { return false; }
  std::pair<int64_t, int64_t> pieceOf(const PlayMatch& m, std::optional<int64_t>) const final {
    return {m.roundNo, m.bracket};
  }
  int64_t treeOf(const PlayMatch&) const final { return 0; }
  bool crownsWinner(int64_t) const final { return true; }
  bool pairsByRecord() const final { return false; }
  bool splitsTheField() const final { return false; }
  bool standardWithSupermelee() const final { return false; }
  bool wizardOffersSupermelee() const final { return true; }
  // Its brackets, then the final stage.
  int phases() const final { return 2; }
  bool hasBrackets() const final { return true; }
  bool bracketPage() const final { return false; }
  bool oneTree() const final { return false; }
  std::optional<QString> noTreesYet(Language) const final { return std::nullopt; }
};

}  // namespace kx::plays
