// Swiss qualifying rounds, then knock-out brackets by the ranking (the row's
// split rule says which); the first bracket's winner wins the tournament.
#include <algorithm>

#include "core/turnier/play.h"
#include "l10n/texts/turnier_results_texts.h"

namespace kx::plays {

namespace {

class SplitAfterSwissPlay final : public Play {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override { drawFreeFirstRound(d); }
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override { return d.bracketedRound(); }
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool, const BracketReadings& r) const override {
    return r.splitCanAdvance(all);
  }
  // Complete once its brackets are.
  bool complete(const PlayMatches& all) const override {
    return allDecided(all) && std::any_of(all.begin(), all.end(), [](const auto& m) { return m.bracket != 0; });
  }

  bool drawsOnResults() const override { return true; }
  bool bracketsBeforeFinalStage() const override { return false; }
  bool drawsFromWinners(const PlayMatch& m) const override { return m.bracket != 0; }
  bool pairsByScores(const PlayMatch& m) const override { return m.bracket == 0; }
  // Each bracket's rounds are its own, its first too: a bracket's first round
  // taken back is drawn again from the split's ranking, the others stay.
  std::pair<int64_t, int64_t> pieceOf(const PlayMatch& m, std::optional<int64_t>) const override {
    return {m.roundNo, m.bracket};
  }

  bool inKnockoutStage(const PlayMatch& m) const override { return m.bracket >= 1; }
  int64_t treeOf(const PlayMatch& m) const override { return m.bracket; }
  bool mayEndTree(const PlayMatch&) const override { return true; }
  bool crownsWinner(int64_t tree) const override { return tree == 1; }
  int stageOf(int64_t bracket) const override { return bracket == 0 ? 0 : 1; }
  bool pairsByRecord() const override { return false; }
  bool splitsTheField() const override { return true; }
  bool playsInGroups() const override { return false; }
  bool standardWithSupermelee() const override { return false; }
  bool wizardOffersSupermelee() const override { return true; }

  QString roundChipTitle(int, bool, bool, int, Language) const override { return {}; }
  QString treeRoundTitle(int64_t, int matches, int64_t round, Language lang) const override {
    return stageByMatches(matches, round, lang);
  }

  // Its qualifying rounds, then its brackets.
  int phases() const override { return 2; }
  bool hasBrackets() const override { return true; }
  bool bracketPage() const override { return false; }
  bool oneTree() const override { return false; }
  // The brackets without the qualifying rounds.
  std::vector<int64_t> shownBrackets(const PlayMatches& all) const override { return bracketsAbove0(all); }
  std::optional<QString> noTreesYet(Language lang) const override { return texts::turnierResults::qualifying.in(lang); }
  QString bracketHeading(int64_t bracket, Language lang) const override {
    return bracket == 0 ? QString() : texts::turnierResults::subTournament.in(lang).arg(db::bracketLetter(bracket));
  }
  int bracketRank(int64_t bracket) const override { return int(bracket); }
};

}  // namespace

const Play& splitAfterSwiss() {
  static const SplitAfterSwissPlay play;
  return play;
}

}  // namespace kx::plays
