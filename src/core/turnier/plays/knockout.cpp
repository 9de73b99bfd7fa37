// Winners meet until one is left; round 1 is filled up with byes.
#include "core/turnier/play.h"
#include "core/turnier/turnier_logic.h"

namespace kx::plays {

namespace {

class KnockoutPlay final : public OneChainPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    const auto ps = TurnierLogic::koRound1(d.teams(), &d.random());
    d.store(1, ps, 0);
    d.log(QStringLiteral("K.-o.-Auslosung Runde 1 (zufällige Startaufstellung)."));
    d.logByes(ps);
  }
  bool winnersGoOn() const override { return true; }
  bool pairsStrictlyByRank() const override { return false; }
  bool drawsOnResults() const override { return true; }
  bool pairsByRecord() const override { return false; }
  bool standardWithSupermelee() const override { return false; }
  // No rule says who goes on when the teams are mixed anew each round.
  bool wizardOffersSupermelee() const override { return false; }
};

}  // namespace

const Play& knockout() {
  static const KnockoutPlay play;
  return play;
}

}  // namespace kx::plays
