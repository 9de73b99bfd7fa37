// A winners' bracket (1) and a losers' bracket (2): out after the second
// defeat; the brackets' champions meet in the grand final (bracket 0).
#include "core/turnier/play.h"
#include "core/turnier/plays/brackets_before_final.h"
#include "core/turnier/turnier_logic.h"
#include "l10n/texts/turnier_results_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx::plays {

namespace {

// The winners' rounds whose losers have entered the losers' bracket after its round l.
int64_t consumedWinnersRounds(int64_t l) {
  if (l == 0) return 0;
  return l % 2 == 1 ? (l + 1) / 2 : l / 2 + 1;
}

struct LbPlan {
  int64_t round = 0;
  std::vector<Pairing> pairings;
};

// The next losers' round, when one can be built now. A single team waiting for
// the losers of a later winners' round gets a bye, so that small fields and
// fields whose first round leaves one real match still reach a final; once
// the winners' bracket is over, survivors play on among themselves.
std::optional<LbPlan> lbPlan(const PlayMatches& wb, const PlayMatches& lb) {
  const int64_t l = highestRound(lb);
  const bool wbFinished = bracketChampion(wb).has_value();
  const int64_t wbHigh = highestRound(wb);
  QStringList survivors;
  if (l > 0) {
    const auto last = ofRound(lb, l);
    if (!allDecided(last)) return std::nullopt;
    survivors = winnersOf(last);
  }
  std::vector<Pairing> ps;
  if (l == 0) {
    const auto w1 = ofRound(wb, 1);
    if (w1.empty() || !allDecided(w1)) return std::nullopt;
    const QStringList losers = losersOf(w1);
    if (losers.isEmpty()) return std::nullopt;
    ps = pairsInOrder(losers);
  } else if (l % 2 == 1) {
    if (survivors.isEmpty()) return std::nullopt;
    const int64_t r = (l + 1) / 2 + 1;
    const auto wr = ofRound(wb, r);
    if (wr.empty()) {
      if (wbFinished && wbHigh < r && survivors.size() >= 2) {
        ps = pairsInOrder(survivors);
      } else {
        return std::nullopt;
      }
    } else {
      if (!allDecided(wr)) return std::nullopt;
      const QStringList losers = losersOf(wr);
      if (losers.isEmpty()) return std::nullopt;
      QStringList seq;
      for (int i = 0; i < survivors.size() || i < losers.size(); ++i) {
        if (i < survivors.size()) seq << survivors[i];
        if (i < losers.size()) seq << losers[i];
      }
      ps = pairsInOrder(seq);
    }
  } else {
    if (survivors.size() >= 2) {
      ps = pairsInOrder(survivors);
    } else if (survivors.size() == 1 && (!wbFinished || wbHigh > consumedWinnersRounds(l))) {
      ps = pairsInOrder(survivors);
    } else {
      return std::nullopt;
    }
  }
  return LbPlan{l + 1, std::move(ps)};
}

class DoubleKnockoutPlay final : public BracketsBeforeFinalPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    d.store(1, TurnierLogic::koRound1(d.teams(), &d.random()), 1);
    d.log(
        QStringLiteral("Doppel-K.-o.: Gewinnerbaum Runde 1 ausgelost. Ausscheiden erst nach der "
                       "zweiten Niederlage (Verliererbaum)."));
  }
  // The winners' next round, the losers' next round (with the losers just
  // drawn in the winners' bracket where they are due), and once both
  // brackets have their champion, the grand final.
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override {
    const auto& matches = d.matches();
    if (playsInBracket(matches, 0)) return std::nullopt;
    d.lanes();
    auto wb = ofBracket(matches, 1);
    std::optional<int64_t> wbStored;
    if (!wb.empty()) {
      const int64_t w = highestRound(wb);
      const auto last = ofRound(wb, w);
      const QStringList winners = winnersOf(last);
      if (allDecided(last) && winners.size() >= 2) {
        d.store(w + 1, pairsInOrder(winners), 1);
        wbStored = w + 1;
        wb = ofBracket(d.stored(), 1);
      }
    }
    const auto lb = ofBracket(matches, 2);
    if (const auto plan = lbPlan(wb, lb)) {
      d.store(plan->round, plan->pairings, 2);
      return plan->round;
    }
    if (wbStored) return wbStored;
    const auto wc = bracketChampion(wb);
    const auto lc = bracketChampion(lb);
    if (!wc || !lc) return std::nullopt;
    const int64_t g = highestRound(matches) + 1;
    d.store(g, {Pairing{*wc, *lc}}, 0);
    d.log(g, {QStringLiteral("Doppel-K.-o.: Grand Final — ") + d.teamName(*wc) +
              QStringLiteral(" (Gewinnerbaum) vs. ") + d.teamName(*lc) + QStringLiteral(" (Verliererbaum).")});
    return g;
  }
  // The winners' bracket takes its winners; the losers' bracket teams that
  // lost there; the grand final the brackets' last winners.
  std::optional<QSet<QString>> mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const override {
    if (bracket == 1) return winnersOfRoundBefore(all, 1, round);
    QSet<QString> out;
    if (bracket == 2) {
      for (const auto& id : losersOf(ofBracket(all, 1))) out.insert(id);
      return out;
    }
    for (const int64_t b : {1, 2}) {
      const auto bm = ofBracket(all, b);
      for (const auto& id : winnersOf(ofRound(bm, highestRound(bm)))) out.insert(id);
    }
    return out;
  }
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool) const override {
    if (playsInBracket(all, 0)) return false;
    const auto wb = ofBracket(all, 1);
    const auto lb = ofBracket(all, 2);
    if (!wb.empty()) {
      const auto last = ofRound(wb, highestRound(wb));
      if (allDecided(last) && winnersOf(last).size() > 1) return true;
    }
    if (lbPlan(wb, lb)) return true;
    return bracketChampion(wb) && bracketChampion(lb);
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
