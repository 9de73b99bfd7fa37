#pragma once
// The tournament systems, one row per code of tournaments.tournament_system:
// the name and explanation, how the engine plays it, what the forms ask, which
// screens and documents it offers, and what its rounds are called and when
// they open. Whatever depends on the system reads it here. A new system that
// plays like one of the SystemPlay values takes its row here, its names and
// explanation in l10n/texts/system_texts.h and its entry in the catalogue
// (core/guides/tournament_systems.cpp); a new way of playing adds a SystemPlay
// value, its case in playOf and its engine in plays/ (see play.h).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/turnier/play.h"
#include "core/turnier/split_rules.h"
#include "l10n/text.h"

namespace kx {

class AppLocalizations;

struct SystemRow {
  int64_t code;
  const Text* name;
  const Text* explanation;
  SystemPlay play;  // its engine: engine()
  SplitRule split;  // set exactly when the play splits the field: splitRow()

  // ---- rounds ----
  bool asksRounds;                                       // the forms ask how many rounds
  bool storesRounds;                                     // the planned rounds (or qualifying rounds) are stored
  int64_t defaultRounds;                                 // planned rounds, or qualifying rounds of a split
  int maxRoundsChoice;                                   // the highest count the rounds field offers
  bool extendable;                                       // one more round may be added after the planned ones
  std::optional<int64_t> presetRounds, presetTimeLimit;  // set when the system is chosen
  // Rounds are numbered per bracket and each bracket advances on its own, so a
  // round opens when its brackets' previous rounds are decided, not the round before.
  bool bracketsApart;

  // ---- pairing and ranking ----
  bool swissSettings;            // pairing pattern, avoid flags and the Buchholz switch
  std::optional<bool> buchholz;  // the Buchholz switch's default; none: no Buchholz
  bool ownScoring;               // ranks by its own points (no tie-break, no points per win)
  bool manualPairing;            // the director may set the pairings by hand
  bool withSupermelee;           // may be played with re-drawn teams
  bool byesToPowerOfTwo;         // round 1 is filled up with byes
  bool standingsOfQualifying;    // the standings count the qualifying rounds only
  bool minTeamsAndBAwards;       // its own settings: least teams, awards of the B tournament

  // How it plays: the engine of its play.
  const Play& engine() const { return playOf(play); }
  // How it splits the field; none for a system that does not.
  const SplitRow* splitRow() const { return findSplit(split); }
  // What an info button beside the system field explains; none for no button.
  const Explainer* explainer() const {
    const SplitRow* s = splitRow();
    return s ? s->explainer : nullptr;
  }
  // Buchholz counts: the system has it and the tournament's switch (or the default) is on.
  bool buchholzOn(std::optional<bool> flag) const { return buchholz && flag.value_or(*buchholz); }
  // Tournaments of this system play their rounds to a plan: the rounds field
  // applies (or supermêlée always does).
  bool plannedRounds(bool supermelee) const { return supermelee || asksRounds; }
};

// The rows in the order the forms list them.
const std::vector<SystemRow>& systemRows();
// What is wrong with a table of rows: a code twice, a row without a name or
// with a play or split the draw does not know, a split rule on a row that does
// not split or none on one that does. Empty for the built-in table; the
// application refuses to start otherwise.
QStringList systemTableFaults(const std::vector<SystemRow>& rows);
// The row of a code, or none for a code without one.
const SystemRow* findSystemRow(int64_t code);
// The row of a code; an unset code is round robin, a code without a row is
// refused (StateError "unknown_tournament_system").
const SystemRow& systemRow(int64_t code);
inline const SystemRow& systemRow(std::optional<int64_t> code) {
  return systemRow(code.value_or(db::TournamentSystem::roundRobin));
}
// The codes a tournament of this variant may be played in.
std::vector<int64_t> systemCodesFor(bool supermelee);

// A system's name as every screen and document shows it ("Standard" for the
// supermêlée's own rounds), and what it explains about itself.
QString systemName(Language lang, int64_t code, bool supermelee = false);
QString systemName(const AppLocalizations& l, int64_t code, bool supermelee = false);
QString systemExplanation(Language lang, int64_t code, bool supermelee = false);

// ---- rounds ----
using RoundMatches = std::vector<db::TournamentRoundMatch>;

// What a round chip of round `round` is called.
QString roundChipTitle(int64_t code, const RoundMatches& all, int round, Language lang);
// What round `round` of one tree of `bracket` with `matchesInRound` matches is called.
QString treeRoundTitle(int64_t code, int64_t bracket, int matchesInRound, int64_t round, Language lang);
// The heading over a bracket's matches in the bracket section, the round
// pane and the rounds' document; empty when the system shows that bracket
// without a heading (its play's).
QString bracketHeading(int64_t code, int64_t bracket, Language lang);
// Where a bracket's matches stand among the others of a round (ascending; its play's).
int bracketRank(int64_t code, int64_t bracket);
// Round `round` may be played: it is drawn and what it follows is decided.
bool roundOpen(int64_t code, const RoundMatches& all, int round);

}  // namespace kx
