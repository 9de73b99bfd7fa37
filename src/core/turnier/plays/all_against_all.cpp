// Every pairing once: the round robin's schedule is drawn whole at the start;
// with re-drawn teams (supermêlée, "Standard") each round is drawn anew.
#include "core/turnier/play.h"
#include "core/turnier/turnier_logic.h"

namespace kx::plays {

namespace {

class AllAgainstAllPlay final : public OneChainPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    const auto schedule = TurnierLogic::roundRobinSchedule(d.teams(), d.random());
    for (size_t k = 0; k < schedule.size(); ++k) d.store(int64_t(k + 1), schedule[k], 0);
    d.log(QStringLiteral("Spielplan \u201EJeder gegen jeden\" mit ") + QString::number(schedule.size()) +
          QStringLiteral(" Runden erzeugt."));
  }
  bool winnersGoOn() const override { return false; }
  bool pairsStrictlyByRank() const override { return false; }
  bool drawsOnResults() const override { return false; }
  bool pairsByRecord() const override { return false; }
  bool standardWithSupermelee() const override { return true; }
  bool wizardOffersSupermelee() const override { return true; }
};

}  // namespace

const Play& allAgainstAll() {
  static const AllAgainstAllPlay play;
  return play;
}

}  // namespace kx::plays
