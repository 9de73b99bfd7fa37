// Groups of four, each in a double knock-out with a barrage, then a
// knock-out stage (bracket 0) of the groups' qualifiers.
#include <QSet>
#include <algorithm>

#include "core/turnier/play.h"
#include "core/turnier/plays/brackets_before_final.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/random_source.h"
#include "l10n/texts/system_texts.h"
#include "l10n/texts/turnier_results_texts.h"

namespace kx::plays {

// Gives the poule's first and second as far as its matches settle them, or nothing while a needed
// result is open. The second can be empty although the poule is finished, so callers must test it
// separately. drawPouleRound, drawNextRound, mayEnter and canAdvance all take this answer as the
// sign that a poule is over.
std::optional<std::pair<QString, std::optional<QString>>> pouleQualifiers(const PlayMatches& poule) {
  const auto r1 = ofRound(poule, 1);
  if (r1.empty() || !allDecided(r1)) return std::nullopt;
  QSet<QString> teams;
  for (const auto& m : r1) {
    if (m.teamAId) teams.insert(*m.teamAId);
    if (m.teamBId) teams.insert(*m.teamBId);
  }
  // With one or two teams round 1 settles everything: its winner is first and its loser, if there
  // is one, second.
  if (teams.size() <= 2) return std::make_pair(*r1.front().winnerTeamId, loserOf(r1.front()));
  const auto r2 = ofRound(poule, 2);
  if (r2.empty() || !allDecided(r2)) return std::nullopt;
  // The front match of round 2 must be the winners' game; drawPouleRound stores it in that place.
  const QString first = *r2.front().winnerTeamId;
  const auto wLoser = loserOf(r2.front());
  // Without a loser of the winners' game, or without a losers' game, a barrage has no two sides,
  // so the poule ends after round 2.
  if (!wLoser || r2.size() < 2) return std::make_pair(first, wLoser);
  const auto r3 = ofRound(poule, 3);
  if (!r3.empty() && r3.front().winnerTeamId) return std::make_pair(first, r3.front().winnerTeamId);
  return std::nullopt;
}

namespace {

// The poules in the order of their first match.
std::vector<int64_t> poulesInOrder(const PlayMatches& ms) {
  std::vector<int64_t> out;
  for (const auto& m : ms)
    if (m.bracket >= 1 && std::find(out.begin(), out.end(), m.bracket) == out.end()) out.push_back(m.bracket);
  return out;
}

// Round 2 of a poule (its winners' and its losers' game) once round 1 is
// decided, or its barrage once round 2 is; true when it stored one.
bool drawPouleRound(NextRoundDraw& d, const PlayMatches& pm, int64_t k) {
  // A settled poule gets no further round, which also keeps a poule of two from being drawn a
  // round 2.
  if (pouleQualifiers(pm)) return false;
  const auto r1 = ofRound(pm, 1);
  if (!allDecided(r1)) return false;
  const auto r2 = ofRound(pm, 2);
  if (!r2.empty()) {
    if (!allDecided(r2)) return false;
    const auto wLoser = loserOf(r2.front());
    // The barrage pairs the loser of the winners' game with the winner of the losers' game.
    // Requiring an empty round 3 keeps it from being stored twice.
    if (ofRound(pm, 3).empty() && wLoser && r2.size() >= 2 && r2[1].winnerTeamId) {
      d.store(3, {Pairing{*wLoser, r2[1].winnerTeamId}}, k);
      return true;
    }
    return false;
  }
  const QStringList winners = winnersOf(r1);
  const QStringList losers = losersOf(r1);
  std::vector<Pairing> ps;
  // The winners' game goes in first because pouleQualifiers and the barrage draw read round 2 by
  // position. Four teams give two winners and two losers, so two full games; a lone team is paired
  // with no opponent.
  if (!winners.isEmpty())
    ps.push_back(Pairing{winners[0], winners.size() > 1 ? std::optional<QString>(winners[1]) : std::nullopt});
  if (!losers.isEmpty())
    ps.push_back(Pairing{losers[0], losers.size() > 1 ? std::optional<QString>(losers[1]) : std::nullopt});
  if (ps.empty()) return false;
  d.store(2, ps, k);
  return true;
}

// It keeps no state of its own: each call works out from the stored matches how far the poules and
// the final stage are.
class PoulesPlay final : public BracketsBeforeFinalPlay {
 public:
  void drawFirstRound(FirstRoundDraw& d) const override {
    const QStringList& ids = d.teams();
    std::vector<QString> shuffled(ids.begin(), ids.end());
    d.random().shuffle(shuffled);
    const auto groups = TurnierLogic::splitIntoGroupsOf(QStringList(shuffled.begin(), shuffled.end()), 4);
    // Poules are numbered from 1, since bracket 0 is kept for the final stage.
    for (size_t i = 0; i < groups.size(); ++i) d.store(1, TurnierLogic::poulePairings(groups[i]), int64_t(i + 1));
    d.log(QStringLiteral("Poule-System: ") + QString::number(groups.size()) +
          QStringLiteral(" Vierergruppen ausgelost (je im Doppel-K.-o. mit Barrage)."));
  }
  // The next knock-out round; else each poule's next round; once every
  // poule has its two, the knock-out stage: each poule's first against
  // another poule's second.
  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const override {
    const auto& matches = d.matches();
    d.lanes();
    const auto ko = ofBracket(matches, 0);
    // Once bracket 0 has a match, the poules are no longer looked at. A decided round with fewer
    // than two winners ends the stage.
    if (!ko.empty()) {
      const int64_t m = highestRound(ko);
      const auto L = ofRound(ko, m);
      const QStringList winners = winnersOf(L);
      if (!allDecided(L) || winners.size() < 2) return std::nullopt;
      d.store(m + 1, TurnierLogic::koNextRound(winners), 0);
      return m + 1;
    }
    const auto poules = poulesInOrder(matches);
    std::optional<int64_t> stored;
    for (const int64_t k : poules) {
      const auto pm = ofBracket(matches, k);
      // Round 2 and the barrage are rounds 2 and 3 of every poule.
      const bool second = !ofRound(pm, 2).empty();
      // Poules advance independently, so one call may store a barrage in one and round 2 in
      // another. The round returned is that of the last poule drawn: a barrage in poule 1 and then
      // round 2 in poule 2 return 2.
      if (drawPouleRound(d, pm, k)) stored = second ? 3 : 2;
    }
    if (stored) return stored;
    if (poules.empty()) return std::nullopt;
    std::vector<int64_t> sorted = poules;
    // Sorted by number, so that the seeding does not depend on the order in which the matches are
    // listed.
    std::sort(sorted.begin(), sorted.end());
    QStringList firsts, seconds;
    for (const int64_t k : sorted) {
      const auto q = pouleQualifiers(ofBracket(matches, k));
      if (!q) return std::nullopt;
      firsts << q->first;
      if (q->second) seconds << *q->second;
    }
    if (firsts.size() + seconds.size() < 2) return std::nullopt;
    QStringList seeding;
    for (int i = 0; i < firsts.size(); ++i) {
      if (!seeding.contains(firsts[i])) seeding << firsts[i];
      if (!seconds.isEmpty()) {
        // Shifting by one keeps a poule's two teams apart: three poules with two qualifiers each
        // give F1 S2 F2 S3 F3 S1. With fewer seconds than firsts the index wraps onto a team
        // already seeded, hence the check before adding.
        const QString s = seconds[(i + 1) % seconds.size()];
        if (!seeding.contains(s)) seeding << s;
      }
    }
    // Counted over all brackets, so the stage comes after the longest poule: if one played a
    // barrage in round 3, it starts at round 4.
    const int64_t g = highestRound(matches) + 1;
    // No random source is passed here, unlike in the poule draw: the order comes from the seeding
    // built above.
    d.store(g, TurnierLogic::koRound1(seeding, nullptr), 0);
    QStringList ns;
    for (const auto& id : seeding) ns << d.teamName(id);
    d.log(g,
          {QStringLiteral("Poule-System: ") + QString::number(poules.size()) + QStringLiteral(" Poules gespielt — ") +
               QString::number(seeding.size()) + QStringLiteral(" Qualifizierte ziehen in die K.-o.-Endrunde ein."),
           QStringLiteral("Endrunde: ") + ns.join(QStringLiteral(", ")) + QStringLiteral(".")});
    return g;
  }
  // The knock-out stage takes the poules' qualifiers, then its winners.
  std::optional<QSet<QString>> mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const override {
    if (bracket != 0) return std::nullopt;
    // Without a knock-out round before this one there are no winners to take, and the poules'
    // qualifiers are used instead.
    if (auto winners = winnersOfRoundBefore(all, 0, round)) return winners;
    QSet<QString> qualified;
    for (const int64_t k : bracketsAbove0(all))
      if (const auto q = pouleQualifiers(ofBracket(all, k))) {
        qualified.insert(q->first);
        if (q->second) qualified.insert(*q->second);
      }
    return qualified;
  }
  // Answers without storing anything whether drawNextRound has something to draw, and so has to
  // follow the same order of cases.
  bool canAdvance(const PlayMatches& all, bool, std::optional<int64_t>, bool) const override {
    const auto ko = ofBracket(all, 0);
    if (!ko.empty()) {
      const auto L = ofRound(ko, highestRound(ko));
      return allDecided(L) && L.size() >= 2;
    }
    const auto poules = poulesInOrder(all);
    if (poules.empty()) return false;
    bool allQualified = true;
    for (const int64_t k : poules) {
      const auto pm = ofBracket(all, k);
      if (pouleQualifiers(pm)) continue;
      allQualified = false;
      // A poule without its qualifiers whose latest round is decided is due its next round,
      // whatever the other poules are doing.
      if (allDecided(ofRound(pm, highestRound(pm)))) return true;
    }
    // With no poule round due, only the final stage is left, and it needs the qualifiers of every
    // poule.
    return allQualified;
  }

  bool inKnockoutStage(const PlayMatch& m) const override { return m.bracket == 0; }
  bool mayEndTree(const PlayMatch&) const override { return true; }
  // The stage order runs against the bracket numbers: poules come first, bracket 0 after them.
  int stageOf(int64_t bracket) const override { return bracket == 0 ? 1 : 0; }
  bool playsInGroups() const override { return true; }

  QString roundChipTitle(int teams, bool finalStageOnly, bool anyMatch, int round, Language lang) const override {
    // Asked before the round number, because a knock-out round can be number 3 too: if all poules
    // end in round 1, the stage starts at 2 and its second round is 3.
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
