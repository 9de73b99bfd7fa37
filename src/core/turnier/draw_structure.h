#pragma once
// How the rounds of a team tournament's draw rest on one another, and the
// places that a knock-out stage gives. Pure: the matches and the system in,
// no database.
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/turnier/turnier_types.h"

namespace kx {

using DrawMatches = std::vector<db::TournamentRoundMatch>;

// What a removal or a correction takes back with it.
enum class BuiltOn {
  draw,    // removing matches: every round drawn after them in their chain
  result,  // changing a result: every round whose pairing follows from it
};

// Where a bracket stands in the order of play: what a later stage is drawn
// from comes earlier (poules before the knock-out stage, winners' before
// losers' bracket before the grand final, qualifying rounds before the split).
int stageOf(int64_t system, int64_t bracket);

// The ids of the matches that rest on `seed` (the seed itself left out): rounds
// of the same bracket after it, and later stages that took one of its teams.
// A round a stage was drawn as one piece (the split into brackets, a
// knock-out stage's first round) goes whole.
QSet<QString> dependentMatches(const DrawMatches& all, int64_t system, bool supermelee, const QSet<QString>& seed,
                               BuiltOn mode);

// A game a withdrawn team (team B, one of `withdrawn`) lost without playing:
// stored as its winner's bye is, with the bye score, no lane and no timer,
// decided at the time of its draw.
bool isWalkover(const db::TournamentRoundMatch& m, const QSet<QString>& withdrawn);
// A real match with a result or a started timer: something was played (a
// walkover against one of `withdrawn` was not).
bool isPlayedMatch(const db::TournamentRoundMatch& m, const QSet<QString>& withdrawn = {});

// One round of one bracket.
struct DrawRound {
  int64_t round = 0;
  int64_t bracket = 0;
  bool operator==(const DrawRound&) const = default;
};

// The rounds that can be taken back now: those with a result or a draw
// on which nothing played rests, in the order of play.
std::vector<DrawRound> roundsToTakeBack(const DrawMatches& all, int64_t system, bool supermelee,
                                        const QSet<QString>& withdrawn = {});

// The rows in the order of places: in a system that ends in a final the
// final's winner first, its loser second, then the teams by the round of the
// knock-out stage they went out in (the sub-tournaments of a split one after
// the other); teams that never reached it follow. Within one place the
// given order (the tie-break columns) holds. Other systems keep the order.
std::vector<TeamStats> placeByKnockout(int64_t system, const DrawMatches& all, std::vector<TeamStats> rows);

// The final of a system that ends in one, when it is decided: winner and loser.
struct FinalResult {
  QString winner;
  QString loser;
};
std::optional<FinalResult> decidedFinal(int64_t system, const DrawMatches& all);

}  // namespace kx
