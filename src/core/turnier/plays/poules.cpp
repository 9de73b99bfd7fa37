// Groups of four, each in a double knock-out with a barrage, then a
// knock-out stage (bracket 0) of the groups' qualifiers.
#include "core/turnier/play.h"
#include "core/turnier/plays/brackets_before_final.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/random_source.h"
#include "l10n/texts/system_texts.h"
#include "l10n/texts/turnier_results_texts.h"

namespace kx::plays {

namespace {

class PoulesPlay final : public BracketsBeforeFinalPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    const QStringList& ids = d.teams();
    std::vector<QString> shuffled(ids.begin(), ids.end());
    d.random().shuffle(shuffled);
    const auto groups = TurnierLogic::splitIntoGroupsOf(QStringList(shuffled.begin(), shuffled.end()), 4);
    for (size_t i = 0; i < groups.size(); ++i) d.store(1, TurnierLogic::poulePairings(groups[i]), int64_t(i + 1));
    d.log(QStringLiteral("Poule-System: ") + QString::number(groups.size()) +
          QStringLiteral(" Vierergruppen ausgelost (je im Doppel-K.-o. mit Barrage)."));
  }
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override { return d.pouleRound(); }
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool, const BracketReadings& r) const override {
    return r.poulesCanAdvance(all);
  }

  bool inKnockoutStage(const PlayMatch& m) const override { return m.bracket == 0; }
  bool mayEndTree(const PlayMatch&) const override { return true; }
  int stageOf(int64_t bracket) const override { return bracket == 0 ? 1 : 0; }
  bool playsInGroups() const override { return true; }

  QString roundChipTitle(int teams, bool finalStageOnly, bool anyMatch, int round, Language lang) const override {
    if (finalStageOnly) return stageByTeams(teams, round, lang);
    if (round == 3 && anyMatch) return texts::systems::barrage.in(lang);
    return {};
  }
  QString treeRoundTitle(int64_t bracket, int matches, int64_t round, Language lang) const override {
    if (bracket == 0) return stageByMatches(matches, round, lang);
    if (round == 2) return texts::systems::pouleRound2.in(lang);
    if (round == 3) return texts::systems::barrage.in(lang);
    return {};
  }

  // The final stage above the poules.
  std::vector<int64_t> shownBrackets(const PlayMatches& all) const override {
    std::vector<int64_t> out;
    if (playsInBracket(all, 0)) out.push_back(0);
    for (int64_t b : bracketsAbove0(all)) out.push_back(b);
    return out;
  }
  QString bracketHeading(int64_t bracket, Language lang) const override {
    namespace bx = texts::turnierResults;
    return bracket == 0 ? bx::koStage.in(lang) : bx::poule.in(lang).arg(db::bracketLetter(bracket));
  }
  int bracketRank(int64_t bracket) const override { return int(bracket); }
};

}  // namespace

const Play& poules() {
  static const PoulesPlay play;
  return play;
}

}  // namespace kx::plays
