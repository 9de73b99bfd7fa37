#pragma once
// How a tournament system plays: one engine per way of playing (SystemPlay)
// behind one interface, chosen once from the system table's row (playOf).
// Whatever differs between the ways of playing asks the row's engine. A new
// way of playing is a value here, its case in playOf (play.cpp) and its
// engine file in plays/; a system that plays it also takes its row, texts and
// catalogue entry (see system_table.h).
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/turnier/turnier_types.h"
#include "l10n/text.h"

namespace kx {

class RandomSource;

// The ways of playing the rounds after the first.
enum class SystemPlay {
  allAgainstAll,    // every pairing once; nothing more to draw
  swiss,            // planned rounds paired by record
  knockout,         // winners meet until one is left
  formule4,         // planned rounds paired strictly by rank
  splitAfterSwiss,  // Swiss qualifying rounds, then knock-out brackets by the ranking
  poules,           // groups of four in a double knock-out, then a knock-out stage
  doubleKnockout,   // winners' and losers' brackets and a grand final
};

using PlayMatch = db::TournamentRoundMatch;
using PlayMatches = std::vector<db::TournamentRoundMatch>;

// What the store offers a play for drawing round 1: the teams, the random
// source, and writing pairings and the draw's log.
class FirstRoundDraw {
 public:
  virtual ~FirstRoundDraw() = default;
  virtual const QStringList& teams() const = 0;
  virtual RandomSource& random() = 0;
  // Stores `pairings` as round `round` of `bracket`.
  virtual void store(int64_t round, const std::vector<Pairing>& pairings, int64_t bracket) = 0;
  virtual void log(const QString& line) = 0;
  // Logs the byes among `pairings`.
  virtual void logByes(const std::vector<Pairing>& pairings) = 0;
};

// What the store offers a play for drawing the next round: the matches so
// far, the rounds paired by the standings (which read the tournament's
// settings and players), and writing pairings, the round log and names. A
// play draws its next round with these alone, so a new play needs nothing
// new here. The rounds return the round drawn, or none when nothing was.
class NextRoundDraw {
 public:
  virtual ~NextRoundDraw() = default;
  virtual const PlayMatches& matches() const = 0;
  virtual bool supermelee() const = 0;
  // The planned rounds, `last` when the tournament plans none.
  virtual int64_t plannedRounds(int64_t last) const = 0;
  // A round of re-drawn teams (paired strictly by rank with `formule4`).
  virtual std::optional<int64_t> supermeleeRound(int64_t round, bool formule4) = 0;
  // A round paired by record, or strictly by rank with `formule4`, with its log.
  virtual std::optional<int64_t> swissLikeRound(int64_t round, bool formule4) = 0;

  // ---- what a split draws with ----
  // A qualifying round, paired by record (Buchholz as the tournament has it), without a log.
  virtual std::optional<int64_t> qualifyingRound(int64_t round) = 0;
  // The field ranked by its qualifying rounds, as the system's split forms its brackets.
  virtual std::vector<QStringList> splitBrackets() = 0;
  // What the draw's log calls the split.
  virtual QString splitTitle() const = 0;

  // ---- pairings drawn by the play ----
  // The lanes of this draw, shuffled once, on the first call.
  virtual const QStringList& lanes() = 0;
  // Stores `pairings` as round `round` of `bracket`, on the draw's lanes.
  virtual void store(int64_t round, const std::vector<Pairing>& pairings, int64_t bracket) = 0;
  // The matches as they stand now, with what this draw stored (a withdrawn
  // team's pairing stored as a walkover).
  virtual PlayMatches stored() = 0;
  // Writes `lines` as the log of round `round`.
  virtual void log(int64_t round, const QStringList& lines) = 0;
  // A team's name (its id when it has none).
  virtual QString teamName(const QString& id) = 0;
};

// Every member is pure, so that an engine that leaves one out does not compile.
class Play {
 public:
  virtual ~Play() = default;

  // ---- drawing ----
  virtual void drawFirstRound(FirstRoundDraw& d) const = 0;
  // The next round, once what it follows is decided.
  virtual std::optional<int64_t> drawNextRound(NextRoundDraw& d) const = 0;
  // A next round may be drawn (`plansRounds`: the system plays to `planned`).
  virtual bool canAdvance(const PlayMatches& all, bool supermelee, std::optional<int64_t> planned,
                          bool plansRounds) const = 0;
  // Every match is decided and the tournament's last stage was played.
  virtual bool complete(const PlayMatches& all) const = 0;
  // The teams round `round` of `bracket` may take, by what was decided before
  // it (a tree round: the winners of the round before); none where any team
  // of the field may play (a first round, a round paired by the standings).
  virtual std::optional<QSet<QString>> mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const = 0;

  // ---- undo and redraw ----
  // Its rounds are drawn from the results of those before (a round robin's are not).
  virtual bool drawsOnResults() const = 0;
  // All rounds are drawn at the start (a round robin of fixed teams): nothing follows from a result.
  bool fixedSchedule(bool supermelee) const { return !drawsOnResults() && !supermelee; }
  // The brackets are played before bracket 0 (the final stage) rather than after it.
  virtual bool bracketsBeforeFinalStage() const = 0;
  // What follows from the match is drawn from its winners alone (and drawn again at once).
  virtual bool drawsFromWinners(const PlayMatch& m) const = 0;
  // What follows from the match is paired by the standings, so any score change takes it back.
  virtual bool pairsByScores(const PlayMatch& m) const = 0;
  // The piece the match was drawn in, (round, bracket); `split` is the round
  // a split's brackets begin, whose first round is one piece.
  virtual std::pair<int64_t, int64_t> pieceOf(const PlayMatch& m, std::optional<int64_t> split) const = 0;

  // ---- standings and placing ----
  // The match is played in a knock-out tree.
  virtual bool inKnockoutStage(const PlayMatch& m) const = 0;
  // The knock-out tree a team placed by the match belongs to.
  virtual int64_t treeOf(const PlayMatch& m) const = 0;
  // The match may be the last of its tree (of the double knock-out, the grand final alone).
  virtual bool mayEndTree(const PlayMatch& m) const = 0;
  // The winner of tree `tree`'s last match wins the tournament.
  virtual bool crownsWinner(int64_t tree) const = 0;
  // The stage of a bracket, in the order the brackets are played.
  virtual int stageOf(int64_t bracket) const = 0;
  // Planned rounds paired by record: the Buchholz columns, the pairing
  // pattern's settings and the recommended number of rounds.
  virtual bool pairsByRecord() const = 0;
  // Divides the field after its qualifying rounds (by the row's split rule).
  virtual bool splitsTheField() const = 0;
  // Its teams play in groups (poules) before a knock-out stage.
  virtual bool playsInGroups() const = 0;
  // With re-drawn teams (supermêlée) it is called "Standard".
  virtual bool standardWithSupermelee() const = 0;
  // The wizard offers it with re-drawn teams.
  virtual bool wizardOffersSupermelee() const = 0;

  // ---- names of rounds ----
  // What a round chip of round `round` is called, given its teams and whether
  // all its matches are in bracket 0 (`finalStageOnly`) and whether it has
  // any; empty for "Round n".
  virtual QString roundChipTitle(int teams, bool finalStageOnly, bool anyMatch, int round, Language lang) const = 0;
  // What round `round` of one tree of `bracket` with `matches` matches is
  // called; empty for "Round n".
  virtual QString treeRoundTitle(int64_t bracket, int matches, int64_t round, Language lang) const = 0;

  // ---- its rules page, its trees and its documents' sections ----
  // Its phases as the rules page and its document say: 1, or 2 where a stage
  // of its own follows the first.
  virtual int phases() const = 0;
  // The running tournament offers a bracket section (and its chip).
  virtual bool hasBrackets() const = 0;
  // The presentation offers a page of its tree.
  virtual bool bracketPage() const = 0;
  // The bracket section shows all matches as one tree without a heading.
  virtual bool oneTree() const = 0;
  // Else the brackets it shows, each as a tree under its heading, in the order shown.
  virtual std::vector<int64_t> shownBrackets(const PlayMatches& all) const = 0;
  // What the bracket section says while it has no tree to show; none for nothing.
  virtual std::optional<QString> noTreesYet(Language lang) const = 0;
  // The heading over a bracket's matches in the bracket section, the round
  // pane and the rounds' document; empty for none.
  virtual QString bracketHeading(int64_t bracket, Language lang) const = 0;
  // Where a bracket's matches stand among the others of a round (ascending).
  virtual int bracketRank(int64_t bracket) const = 0;
};

// A play whose rounds are one chain in bracket 0: each round drawn from the
// one before once it is decided (or, re-drawn, within the plan).
class OneChainPlay : public Play {
 public:
  // Its winners go on to the next round (a knock-out), else the next round is
  // paired by the standings within the plan.
  virtual bool winnersGoOn() const = 0;
  // Paired strictly by rank (else by record).
  virtual bool pairsStrictlyByRank() const = 0;

  std::optional<int64_t> drawNextRound(NextRoundDraw& d) const final;
  bool canAdvance(const PlayMatches& all, bool supermelee, std::optional<int64_t> planned,
                  bool plansRounds) const final;
  bool complete(const PlayMatches& all) const final;
  std::optional<QSet<QString>> mayEnter(const PlayMatches& all, int64_t bracket, int64_t round) const final;
  bool bracketsBeforeFinalStage() const final { return false; }
  bool drawsFromWinners(const PlayMatch&) const final { return winnersGoOn(); }
  bool pairsByScores(const PlayMatch&) const final { return drawsOnResults() && !winnersGoOn(); }
  std::pair<int64_t, int64_t> pieceOf(const PlayMatch& m, std::optional<int64_t>) const final {
    return {m.roundNo, m.bracket};
  }
  bool inKnockoutStage(const PlayMatch&) const final { return winnersGoOn(); }
  int64_t treeOf(const PlayMatch&) const final { return 0; }
  bool mayEndTree(const PlayMatch&) const final { return true; }
  bool crownsWinner(int64_t) const final { return true; }
  int stageOf(int64_t) const final { return 0; }
  bool splitsTheField() const final { return false; }
  bool playsInGroups() const final { return false; }
  QString roundChipTitle(int teams, bool finalStageOnly, bool anyMatch, int round, Language lang) const final;
  QString treeRoundTitle(int64_t bracket, int matches, int64_t round, Language lang) const final;
  int phases() const final { return 1; }
  // Of the plays of one chain, only a knock-out shows its tree.
  bool hasBrackets() const final { return winnersGoOn(); }
  bool bracketPage() const final { return winnersGoOn(); }
  bool oneTree() const final { return true; }
  std::vector<int64_t> shownBrackets(const PlayMatches&) const final { return {}; }
  std::optional<QString> noTreesYet(Language) const final { return std::nullopt; }
  QString bracketHeading(int64_t, Language) const final { return {}; }
  int bracketRank(int64_t bracket) const final { return int(bracket); }
};

// The engine of a way of playing; none for a value without one.
const Play* findPlay(SystemPlay play);
// The engine of a way of playing (StateError "unknown_tournament_system" without one).
const Play& playOf(SystemPlay play);

namespace plays {
// The engines, each in its own file of plays/.
const Play& allAgainstAll();
const Play& swiss();
const Play& knockout();
const Play& formule4();
const Play& splitAfterSwiss();
const Play& poules();
const Play& doubleKnockout();

// Pieces the engines share.
// A free first round (random pairings, byes logged) on bracket 0.
void drawFreeFirstRound(FirstRoundDraw& d);
int64_t highestRound(const PlayMatches& ms);
PlayMatches ofRound(const PlayMatches& ms, int64_t round);
bool allDecided(const PlayMatches& ms);
QStringList winnersOf(const PlayMatches& ms);
// Knock-out stage names by the number of matches, and by the number of teams
// (filled up to a power of two) of a round.
QString stageByMatches(int matches, int64_t round, Language lang);
QString stageByTeams(int teams, int round, Language lang);
PlayMatches ofBracket(const PlayMatches& ms, int64_t bracket);
// The loser of a decided match between two teams; none for a bye or an open match.
std::optional<QString> loserOf(const PlayMatch& m);
QStringList losersOf(const PlayMatches& ms);
// The teams paired in their order: first with second, third with fourth; a
// last one alone has a bye.
std::vector<Pairing> pairsInOrder(const QStringList& ids);
// The winners of the round before `round` of `bracket`, when `round` is not
// the bracket's first; none for its first.
std::optional<QSet<QString>> winnersOfRoundBefore(const PlayMatches& ms, int64_t bracket, int64_t round);
// The winner of a bracket's last round, once it is decided and has one.
std::optional<QString> bracketChampion(const PlayMatches& ms);
// A poule's first and second, once they are decided (a poule of two: its
// game's winner and loser); none before.
std::optional<std::pair<QString, std::optional<QString>>> pouleQualifiers(const PlayMatches& poule);
// The brackets above 0 that `ms` play in, ascending.
std::vector<int64_t> bracketsAbove0(const PlayMatches& ms);
bool playsInBracket(const PlayMatches& ms, int64_t bracket);
}  // namespace plays

}  // namespace kx
