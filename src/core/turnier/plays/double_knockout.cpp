// A winners' bracket (1) and a losers' bracket (2): out after the second
// defeat; the brackets' champions meet in the grand final (bracket 0).
#include "core/turnier/play.h"
#include "core/turnier/plays/brackets_before_final.h"
#include "core/turnier/turnier_logic.h"
#include "l10n/texts/turnier_results_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx::plays {

namespace {

class DoubleKnockoutPlay final : public BracketsBeforeFinalPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    d.store(1, TurnierLogic::koRound1(d.teams(), &d.random()), 1);
    d.log(
        QStringLiteral("Doppel-K.-o.: Gewinnerbaum Runde 1 ausgelost. Ausscheiden erst nach der "
                       "zweiten Niederlage (Verliererbaum)."));
  }
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override { return d.doubleKnockoutRound(); }
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool, const BracketReadings& r) const override {
    return r.doubleKnockoutCanAdvance(all);
  }

  bool inKnockoutStage(const PlayMatch&) const override { return true; }
  bool mayEndTree(const PlayMatch& m) const override { return m.bracket == 0; }
  int stageOf(int64_t bracket) const override { return bracket == 1 ? 0 : bracket == 2 ? 1 : 2; }
  bool playsInGroups() const override { return false; }

  QString roundChipTitle(int, bool finalStageOnly, bool, int, Language lang) const override {
    if (finalStageOnly) return texts::turnierResults::grandFinal.in(lang);
    return {};
  }
  QString treeRoundTitle(int64_t bracket, int, int64_t, Language lang) const override {
    if (bracket == 0) return texts::turnierRun::koFinal.in(lang);
    return {};
  }

  // Winners, losers, then the grand final.
  std::vector<int64_t> shownBrackets(const PlayMatches& all) const override {
    std::vector<int64_t> out;
    for (int64_t b : {1, 2, 0})
      if (playsInBracket(all, b)) out.push_back(b);
    return out;
  }
  QString bracketHeading(int64_t bracket, Language lang) const override {
    namespace bx = texts::turnierResults;
    if (bracket == 1) return bx::winnersBracket.in(lang);
    if (bracket == 2) return bx::losersBracket.in(lang);
    return bx::grandFinal.in(lang);
  }
  // The grand final follows both brackets.
  int bracketRank(int64_t bracket) const override { return bracket == 0 ? 1 << 20 : int(bracket); }
};

}  // namespace

const Play& doubleKnockout() {
  static const DoubleKnockoutPlay play;
  return play;
}

}  // namespace kx::plays
