// Planned rounds paired by record (with Buchholz), after a free first round.
#include "core/turnier/play.h"

namespace kx::plays {

namespace {

class SwissPlay final : public OneChainPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override { drawFreeFirstRound(d); }
  bool winnersGoOn() const override { return false; }
  bool pairsStrictlyByRank() const override { return false; }
  bool drawsOnResults() const override { return true; }
  bool pairsByRecord() const override { return true; }
  bool standardWithSupermelee() const override { return false; }
  bool wizardOffersSupermelee() const override { return true; }
};

}  // namespace

const Play& swiss() {
  static const SwissPlay play;
  return play;
}

}  // namespace kx::plays
