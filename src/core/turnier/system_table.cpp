/*
 * Holds the table of tournament systems and answers questions about a system by its stored code.
 * Most functions look up the row and then ask either its columns or its play (engine()) for the
 * answer, so a difference between systems belongs in the table or the play and not in a condition
 * here. Titles that a play leaves empty fall back to the general round title. The round check at
 * the end works on the drawn matches alone and keeps no state.
 */
#include "core/turnier/system_table.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/db/tables/tournaments.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/system_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx {

namespace st = texts::systems;
namespace rx = texts::turnierRun;
namespace ts = db::TournamentSystem;

namespace {

using P = SystemPlay;
using S = SplitRule;
constexpr std::nullopt_t none = std::nullopt;

// Rows are filled by position, so values must keep the order of the fields in SystemRow. Two
// swapped flags still compile and only change behaviour; compare new rows with the column comment.
// The table is static because findSystemRow and systemRow hand out pointers and references into
// it.
const std::vector<SystemRow>& rows() {
  // clang-format off
  static const std::vector<SystemRow> table{
      // code, name, explanation, play, split,
      //   asksRounds, storesRounds, defaultRounds, maxRoundsChoice, extendable, presetRounds, presetTimeLimit, bracketsApart,
      //   swissSettings, buchholz, ownScoring, manualPairing, withSupermelee, byesToPowerOfTwo, standingsOfQualifying, minTeamsAndBAwards
      {ts::roundRobin, &st::name0, &st::explain0, P::allAgainstAll, S::none,
       false, false, 5, 9, false, none, none, false,
       false, none, false, false, true, false, false, false},
      {ts::swiss, &st::name1, &st::explain1, P::swiss, S::none,
       true, true, 5, 7, true, none, none, false,
       true, true, false, true, false, false, false, false},
      {ts::knockout, &st::name2, &st::explain2, P::knockout, S::none,
       false, false, 5, 9, false, none, none, false,
       false, none, false, true, false, true, false, false},
      {ts::formule4, &st::name3, &st::explain3, P::formule4, S::none,
       true, true, 5, 9, true, 4, 50, false,
       false, none, true, true, true, false, false, false},
      {ts::ostbayerisch, &st::name5, &st::explain5, P::splitAfterSwiss, S::ostbayerisch,
       false, true, 3, 9, false, none, none, true,
       true, false, false, true, false, false, true, true},
      {ts::maastricht, &st::name6, &st::explain6, P::splitAfterSwiss, S::maastricht,
       false, false, 3, 9, false, none, none, true,
       false, none, false, true, false, false, false, false},
      {ts::nunkirchen, &st::name7, &st::explain7, P::splitAfterSwiss, S::nunkirchen,
       false, false, 3, 9, false, none, none, true,
       false, none, false, true, false, false, false, false},
      {ts::poule, &st::name8, &st::explain8, P::poules, S::none,
       false, false, 5, 9, false, none, none, true,
       false, none, false, true, false, false, false, false},
      {ts::doubleElimination, &st::name9, &st::explain9, P::doubleKnockout, S::none,
       false, false, 5, 9, false, none, none, true,
       false, none, false, true, false, true, false, false},
  };
  // clang-format on
  return table;
}

bool decided(const db::TournamentRoundMatch& m) { return m.winnerTeamId.has_value(); }

}  // namespace

const std::vector<SystemRow>& systemRows() { return rows(); }

// Checks the rules the compiler can't: unique codes, texts present, and a play and split that fit
// together. An empty list means no fault was found. It works on the rows passed in, not on the
// built-in table.
QStringList systemTableFaults(const std::vector<SystemRow>& rows) {
  QStringList faults;
  std::set<int64_t> codes;
  for (const auto& r : rows) {
    const QString code = QString::number(r.code);
    // insert reports false when the code is already in the set, so the second row with a code is
    // the one named.
    if (!codes.insert(r.code).second) faults << QStringLiteral("code %1 has two rows").arg(code);
    if (!r.name || !r.explanation) faults << QStringLiteral("code %1 has no name or explanation").arg(code);
    const Play* play = findPlay(r.play);
    // The null test has to come first, since a later branch calls a method on the play. The chain
    // reports at most one play or split fault per row.
    if (!play) faults << QStringLiteral("code %1 has a play without a draw").arg(code);
    else if (r.split != SplitRule::none && !findSplit(r.split))
      faults << QStringLiteral("code %1 has a split without a draw").arg(code);
    else if (play->splitsTheField() != (r.split != SplitRule::none))
      faults << QStringLiteral("code %1: a split rule goes with a split system, and only with one").arg(code);
  }
  if (rows.empty()) faults << QStringLiteral("no rows");
  return faults;
}

// Returns null for an unknown code. Use it where a code may have no row; systemRow throws instead.
const SystemRow* findSystemRow(int64_t code) {
  for (const auto& r : rows())
    if (r.code == code) return &r;
  return nullptr;
}

const SystemRow& systemRow(int64_t code) {
  if (const SystemRow* r = findSystemRow(code)) return *r;
  throw StateError(QStringLiteral("unknown_tournament_system"));
}

// Codes come in table order. With supermelee only the rows flagged for it remain, at present
// roundRobin and formule4.
std::vector<int64_t> systemCodesFor(bool supermelee) {
  std::vector<int64_t> out;
  for (const auto& r : rows())
    if (!supermelee || r.withSupermelee) out.push_back(r.code);
  return out;
}

// With supermelee, a play can ask to be shown under the standard name instead of its own.
// systemExplanation makes the same choice, so that name and explanation stay matched; change both
// together.
QString systemName(Language lang, int64_t code, bool supermelee) {
  const auto& r = systemRow(code);
  if (supermelee && r.engine().standardWithSupermelee()) return st::standard.in(lang);
  return r.name->in(lang);
}

QString systemName(const AppLocalizations& l, int64_t code, bool supermelee) {
  return systemName(l.language(), code, supermelee);
}

QString systemExplanation(Language lang, int64_t code, bool supermelee) {
  const auto& r = systemRow(code);
  if (supermelee && r.engine().standardWithSupermelee()) return st::explainStandard.in(lang);
  return r.explanation->in(lang);
}

// ---- rounds ----

QString roundChipTitle(int64_t code, const RoundMatches& all, int round, Language lang) {
  const auto& r = systemRow(code);
  // Sets are used because the same bracket and team can occur in several matches; the play needs
  // the number of different teams. Slots without a team are not counted.
  std::set<int64_t> brackets;
  QSet<QString> teams;
  for (const auto& m : all) {
    if (m.roundNo != round) continue;
    brackets.insert(m.bracket);
    if (m.teamAId) teams.insert(*m.teamAId);
    if (m.teamBId) teams.insert(*m.teamBId);
  }
  // True only if the round has matches and all of them are in bracket 0. A round with brackets 0
  // and 1 gives false, and so does a round without matches, which the play can tell apart by the
  // next argument.
  const bool finalStageOnly = brackets.size() == 1 && *brackets.begin() == 0;
  const QString title = r.engine().roundChipTitle(int(teams.size()), finalStageOnly, !brackets.empty(), round, lang);
  return title.isEmpty() ? rx::round.in(lang) + QString::number(round) : title;
}

QString treeRoundTitle(int64_t code, int64_t bracket, int matchesInRound, int64_t round, Language lang) {
  const QString title = systemRow(code).engine().treeRoundTitle(bracket, matchesInRound, round, lang);
  return title.isEmpty() ? rx::round.in(lang) + QString::number(round) : title;
}

QString bracketHeading(int64_t code, int64_t bracket, Language lang) {
  return systemRow(code).engine().bracketHeading(bracket, lang);
}

int bracketRank(int64_t code, int64_t bracket) { return systemRow(code).engine().bracketRank(bracket); }

// A round is open once it is drawn and, in each bracket that has drawn it, the round drawn before
// it is decided. Whether the round itself is decided plays no part.
bool roundOpen(int64_t code, const RoundMatches& all, int round) {
  // The rounds each bracket has drawn, and whether each is decided.
  std::map<int64_t, std::map<int64_t, bool>> done;  // bracket -> round -> decided
  const bool apart = systemRow(code).bracketsApart;
  for (const auto& m : all) {
    // Systems whose brackets don't run apart share the key 0, so one undecided match holds back
    // the whole field. Say bracket 1 has drawn round 2 while bracket 2 still plays round 1: round
    // 2 is open if brackets are apart, otherwise not.
    auto& d = done[apart ? m.bracket : 0];
    // try_emplace sets true only for the first match of a round. After that a single undecided
    // match turns the entry false and it stays so.
    auto [it, fresh] = d.try_emplace(m.roundNo, true);
    it->second = it->second && decided(m);
  }
  bool drawn = false;
  for (const auto& [bracket, byRound] : done) {
    const auto it = byRound.find(round);
    if (it == byRound.end()) continue;
    drawn = true;
    // The predecessor is the previous round this bracket has drawn, which need not be round - 1;
    // this relies on std::map keeping rounds sorted. A bracket's first round has none, and the
    // begin test keeps std::prev from stepping before the map.
    if (it != byRound.begin() && !std::prev(it)->second) return false;
  }
  // False if no bracket has drawn the round, which includes an empty match list.
  return drawn;
}

}  // namespace kx
