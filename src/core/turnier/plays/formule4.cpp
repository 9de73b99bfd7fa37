// Planned rounds paired strictly by rank, scored by the system's own points.
#include "core/turnier/play.h"

namespace kx::plays {

namespace {

class Formule4Play final : public OneChainPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override { drawFreeFirstRound(d); }
  bool winnersGoOn() const override { return false; }
  bool pairsStrictlyByRank() const override { return true; }
  bool drawsOnResults() const override { return true; }
  bool pairsByRecord() const override { return false; }
  bool standardWithSupermelee() const override { return false; }
  bool wizardOffersSupermelee() const override { return true; }
};

}  // namespace

const Play& formule4() {
  static const Formule4Play play;
  return play;
}

}  // namespace kx::plays
