/*
 * Selects the engine for a SystemPlay, holds the shared behaviour of plays that run as one chain
 * of rounds, and supplies the helpers in plays that read match lists. A chain advances from its
 * highest round: once that is decided, the next comes from re-drawn teams, from its winners or
 * from the standings. canAdvance repeats the tests of drawNextRound without drawing, so a change
 * to one usually needs the same change in the other.
 */
#include "core/turnier/play.h"

#include <algorithm>

#include "core/turnier/turnier_logic.h"
#include "core/util/errors.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx {

// The one place that names every way of playing: the switch lists each
// value, so that a value added without its engine fails to compile.
const Play* findPlay(SystemPlay play) {
  switch (play) {
    case SystemPlay::allAgainstAll: return &plays::allAgainstAll();
    case SystemPlay::swiss: return &plays::swiss();
    case SystemPlay::knockout: return &plays::knockout();
    case SystemPlay::formule4: return &plays::formule4();
    case SystemPlay::splitAfterSwiss: return &plays::splitAfterSwiss();
    case SystemPlay::poules: return &plays::poules();
    case SystemPlay::doubleKnockout: return &plays::doubleKnockout();
  }
  // Reached only by a value outside the enum, such as a cast number; playOf turns the null into a
  // StateError.
  return nullptr;
}

const Play& playOf(SystemPlay play) {
  if (const Play* p = findPlay(play)) return *p;
  throw StateError(QStringLiteral("unknown_tournament_system"));
}

std::optional<int64_t> OneChainPlay::drawNextRound(NextRoundDraw& d) const {
  const auto& matches = d.matches();
  const int64_t m = plays::highestRound(matches);
  const auto last = plays::ofRound(matches, m);
  // With no matches, m is 0 and the empty round counts as decided, so a knock-out stops below for
  // lack of winners.
  if (!plays::allDecided(last)) return std::nullopt;
  const int64_t planned = d.plannedRounds(m);
  // Tested before winnersGoOn, because with re-drawn teams the plan sets the end even in a
  // knock-out.
  if (d.supermelee()) {
    if (m >= planned) return std::nullopt;
    return d.supermeleeRound(m + 1, pairsStrictlyByRank());
  }
  if (winnersGoOn()) {
    const QStringList winners = plays::winnersOf(last);
    // A single winner means the final was played: four matches give four winners, then two, then
    // one, and drawing ends.
    if (winners.size() < 2) return std::nullopt;
    d.store(m + 1, TurnierLogic::koNextRound(winners), 0);
    d.log(m + 1, {QStringLiteral("K.-o.-Runde ") + QString::number(m + 1) +
                  QStringLiteral(": Die Sieger der Vorrunde wurden in Klammerreihenfolge gepaart.")});
    return m + 1;
  }
  if (m >= planned) return std::nullopt;
  return d.swissLikeRound(m + 1, pairsStrictlyByRank());
}

bool OneChainPlay::canAdvance(const PlayMatches& all, bool supermelee, std::optional<int64_t> planned,
                              bool plansRounds) const {
  const int64_t m = plays::highestRound(all);
  const auto last = plays::ofRound(all, m);
  if (!plays::allDecided(last)) return false;
  // Every match in last has a winner here, so two matches mean the two winners drawNextRound asks
  // for.
  if (!supermelee && winnersGoOn()) return last.size() >= 2;
  // Without a planned number this compares m with itself, so no further round is offered.
  if (plansRounds) return m < planned.value_or(m);
  return false;
}

// Looks only at the matches given: an empty list is complete, and rounds still planned but not
// drawn do not count.
bool OneChainPlay::complete(const PlayMatches& all) const { return plays::allDecided(all); }

std::optional<QSet<QString>> OneChainPlay::mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const {
  if (!winnersGoOn()) return std::nullopt;
  return plays::winnersOfRoundBefore(all, bracket, round);
}

QString OneChainPlay::roundChipTitle(int teams, bool, bool, int round, Language lang) const {
  return winnersGoOn() ? plays::stageByTeams(teams, round, lang) : QString();
}

QString OneChainPlay::treeRoundTitle(int64_t, int matches, int64_t round, Language lang) const {
  return winnersGoOn() ? plays::stageByMatches(matches, round, lang) : QString();
}

namespace plays {

namespace rx = texts::turnierRun;

// Gives 0 for an empty list, so the round after it is 1.
int64_t highestRound(const PlayMatches& ms) {
  int64_t r = 0;
  for (const auto& m : ms) r = std::max(r, m.roundNo);
  return r;
}

PlayMatches ofRound(const PlayMatches& ms, int64_t round) {
  PlayMatches out;
  for (const auto& m : ms)
    if (m.roundNo == round) out.push_back(m);
  return out;
}

// True for an empty list, so a caller that needs a played round must check for that itself, as
// bracketChampion does.
bool allDecided(const PlayMatches& ms) {
  for (const auto& m : ms)
    if (!m.winnerTeamId) return false;
  return true;
}

QStringList winnersOf(const PlayMatches& ms) {
  QStringList out;
  for (const auto& m : ms)
    if (m.winnerTeamId) out << *m.winnerTeamId;
  return out;
}

PlayMatches ofBracket(const PlayMatches& ms, int64_t bracket) {
  PlayMatches out;
  for (const auto& m : ms)
    if (m.bracket == bracket) out.push_back(m);
  return out;
}

std::optional<QString> loserOf(const PlayMatch& m) {
  if (!m.teamBId || !m.winnerTeamId || !m.teamAId) return std::nullopt;
  // Any winner other than team A makes team A the loser.
  return *m.winnerTeamId == *m.teamAId ? m.teamBId : m.teamAId;
}

QStringList losersOf(const PlayMatches& ms) {
  QStringList out;
  for (const auto& m : ms)
    if (auto l = loserOf(m)) out << *l;
  return out;
}

// Five ids give first with second, third with fourth, and the fifth with no opponent.
std::vector<Pairing> pairsInOrder(const QStringList& ids) {
  std::vector<Pairing> out;
  for (int i = 0; i < ids.size(); i += 2)
    out.push_back(Pairing{ids[i], i + 1 < ids.size() ? std::optional<QString>(ids[i + 1]) : std::nullopt});
  return out;
}

std::optional<QSet<QString>> winnersOfRoundBefore(const PlayMatches& ms, int64_t bracket, int64_t round) {
  const auto bm = ofBracket(ms, bracket);
  int64_t first = INT64_MAX;
  for (const auto& m : bm) first = std::min(first, m.roundNo);
  // In a bracket playing rounds 3 and 4, round 3 gives none and round 4 the winners of round 3. A
  // bracket without matches leaves first at INT64_MAX, so practically every round gives none.
  if (round <= first) return std::nullopt;
  QSet<QString> out;
  for (const auto& id : winnersOf(ofRound(bm, round - 1))) out.insert(id);
  return out;
}

std::optional<QString> bracketChampion(const PlayMatches& ms) {
  if (ms.empty()) return std::nullopt;
  const auto last = ofRound(ms, highestRound(ms));
  if (!allDecided(last)) return std::nullopt;
  const QStringList winners = winnersOf(last);
  // Two matches in the last round leave two winners, so there is no champion until a later round
  // narrows them to one.
  if (winners.size() != 1) return std::nullopt;
  return winners.front();
}

void drawFreeFirstRound(FirstRoundDraw& d) {
  const auto ps = TurnierLogic::swissRound1(d.teams(), d.random());
  d.store(1, ps, 0);
  d.log(QStringLiteral("Runde 1 frei ausgelost (zufällige Startpaarungen)."));
  d.logByes(ps);
}

std::vector<int64_t> bracketsAbove0(const PlayMatches& ms) {
  std::vector<int64_t> out;
  for (const auto& m : ms)
    if (m.bracket > 0 && std::find(out.begin(), out.end(), m.bracket) == out.end()) out.push_back(m.bracket);
  // Matches may come in any bracket order, so sorting is what makes the result ascending.
  std::sort(out.begin(), out.end());
  return out;
}

bool playsInBracket(const PlayMatches& ms, int64_t bracket) {
  return std::any_of(ms.begin(), ms.end(), [bracket](const auto& m) { return m.bracket == bracket; });
}

// Only exact counts have a stage name; three matches, for instance, fall back to the numbered
// round.
QString stageByMatches(int matches, int64_t round, Language lang) {
  switch (matches) {
    case 1: return rx::koFinal.in(lang);
    case 2: return rx::koSemi.in(lang);
    case 4: return rx::koQuarter.in(lang);
    case 8: return rx::koEighth.in(lang);
    default: return rx::round.in(lang) + QString::number(round);
  }
}

QString stageByTeams(int teams, int round, Language lang) {
  if (teams < 2) return rx::round.in(lang) + QString::number(round);
  // Rounds the field up to a power of two, so six teams give 8 and are named a quarter-final,
  // while twenty give 32 and take the default text with that number.
  int p = 1;
  while (p < teams) p *= 2;
  switch (p) {
    case 2: return rx::koFinal.in(lang);
    case 4: return rx::koSemi.in(lang);
    case 8: return rx::koQuarter.in(lang);
    case 16: return rx::koEighth.in(lang);
    default: return rx::koLast.in(lang) + QString::number(p);
  }
}

}  // namespace plays

}  // namespace kx
