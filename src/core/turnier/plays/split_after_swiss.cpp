// Swiss qualifying rounds, then knock-out brackets by the ranking (the row's
// split rule says which); the first bracket's winner wins the tournament.
#include <algorithm>

#include <QSet>

#include "core/turnier/play.h"
#include "core/turnier/turnier_logic.h"
#include "l10n/texts/turnier_results_texts.h"

namespace kx::plays {

namespace {

// The brackets above 0 in the order of their first match.
std::vector<int64_t> bracketsInOrder(const PlayMatches& ms) {
  std::vector<int64_t> out;
  for (const auto& m : ms)
    if (m.bracket >= 1 && std::find(out.begin(), out.end(), m.bracket) == out.end()) out.push_back(m.bracket);
  return out;
}

// The teams drawn into a bracket.
QSet<QString> placedInBrackets(const PlayMatches& ms) {
  QSet<QString> out;
  for (const auto& m : ms)
    if (m.bracket >= 1)
      for (const auto& id : {m.teamAId, m.teamBId})
        if (id) out.insert(*id);
  return out;
}

class SplitAfterSwissPlay final : public Play {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override { drawFreeFirstRound(d); }
  // The qualifying rounds to the plan, then the split into brackets, each a
  // knock-out of its own; a bracket whose first round was taken back is
  // drawn again as the split drew it.
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override {
    const auto& matches = d.matches();
    const int64_t R = d.plannedRounds(3);
    d.lanes();
    const auto finals = bracketsInOrder(matches);
    const auto prelim = ofBracket(matches, 0);
    const int64_t q = highestRound(prelim);
    if (!finals.empty()) {
      std::optional<int64_t> last;
      // (Never with a team another bracket holds: a withdrawal may have moved the split's cut.)
      const QSet<QString> placed = placedInBrackets(matches);
      const std::vector<QStringList> brackets = d.splitBrackets();
      for (size_t j = 0; j < brackets.size(); ++j) {
        const int64_t k = int64_t(j + 1);
        if (std::find(finals.begin(), finals.end(), k) != finals.end()) continue;
        QStringList field;
        for (const auto& id : brackets[j])
          if (!placed.contains(id)) field << id;
        if (field.size() < 2) continue;
        d.store(q + 1, TurnierLogic::koRound1(field, nullptr), k);
        last = q + 1;
      }
      for (const int64_t k : finals) {
        const auto bm = ofBracket(matches, k);
        const int64_t m = highestRound(bm);
        const auto L = ofRound(bm, m);
        if (!allDecided(L)) continue;
        const QStringList winners = winnersOf(L);
        if (winners.size() < 2) continue;
        d.store(m + 1, TurnierLogic::koNextRound(winners), k);
        last = m + 1;
      }
      return last;
    }
    if (!allDecided(ofRound(prelim, q))) return std::nullopt;
    if (q < R) return d.qualifyingRound(q + 1);
    const std::vector<QStringList> brackets = d.splitBrackets();
    QStringList log{d.splitTitle() + QStringLiteral(": Nach ") + QString::number(R) +
                    QStringLiteral(" Vorrunden wird das Feld in ") + QString::number(brackets.size()) +
                    QStringLiteral(" Teilturnier(e) geteilt — je im K.-o.")};
    for (size_t j = 0; j < brackets.size(); ++j) {
      if (!brackets[j].isEmpty()) d.store(q + 1, TurnierLogic::koRound1(brackets[j], nullptr), int64_t(j + 1));
      QStringList ns;
      for (const auto& id : brackets[j]) ns << d.teamName(id);
      log << db::bracketLetter(int64_t(j + 1)) + QStringLiteral("-Turnier (") + QString::number(brackets[j].size()) +
                 QStringLiteral("): ") + ns.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    d.log(q + 1, log);
    return q + 1;
  }
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool) const override {
    const auto finals = bracketsInOrder(all);
    const auto prelim = ofBracket(all, 0);
    if (finals.empty()) {
      if (prelim.empty()) return false;
      return allDecided(ofRound(prelim, highestRound(prelim)));
    }
    // A bracket between others whose first round was taken back is drawn again.
    const int64_t top = *std::max_element(finals.begin(), finals.end());
    for (int64_t k = 1; k < top; ++k)
      if (std::find(finals.begin(), finals.end(), k) == finals.end()) return true;
    // So is the last: two teams of the last qualifying round are in no
    // bracket. (One that withdrew since is drawn no more: two such teams
    // offer a draw that finds nothing to draw.)
    const QSet<QString> placed = placedInBrackets(all);
    int unplaced = 0;
    for (const auto& m : ofRound(prelim, highestRound(prelim))) {
      if (m.teamAId && !placed.contains(*m.teamAId)) ++unplaced;
      if (m.teamBId && !placed.contains(*m.teamBId)) ++unplaced;
    }
    if (unplaced >= 2) return true;
    for (const int64_t k : finals) {
      const auto bm = ofBracket(all, k);
      const auto L = ofRound(bm, highestRound(bm));
      if (allDecided(L) && L.size() >= 2) return true;
    }
    return false;
  }
  // A bracket's later rounds take its winners; the qualifying rounds and a
  // bracket's first round any team of the field.
  std::optional<QSet<QString>> mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const override {
    if (bracket == 0) return std::nullopt;
    return winnersOfRoundBefore(all, bracket, round);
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
