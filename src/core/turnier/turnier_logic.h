/*
 * Computes standings and draws on plain ids and value types, so a caller loads the data, calls in
 * and stores the result itself. A ranking runs from standings through the optional applyBuchholz
 * and applyProgressive to sortStandings, and its ordered rows are what swissNextRound and
 * formule4NextRound take as `ranked`. Earlier meetings reach the draws as a set of pairKey strings
 * and earlier byes as a set of team ids; both describe the rounds before the one being drawn.
 * Where a draw needs chance it uses the RandomSource it is given, and a Pairing without a second
 * team is a bye.
 */
#pragma once
// The pure rules of team tournaments: standings and tie-breaks, Swiss, knock-out,
// Formule 4, round robin, poules, bracket splits and supermêlée. Static
// operations only; nothing is stored and nothing but the arguments is read.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/turnier/turnier_types.h"
#include "core/util/random_source.h"

namespace kx {

// Serves as a named group of functions. The helpers with a leading underscore are public but
// expect prepared input, so prefer the methods that call them.
class TurnierLogic {
 public:
  TurnierLogic() = delete;

  // --- standings -----------------------------------------------------------
  static std::vector<TeamStats> standings(const QStringList& teamIds, const std::vector<PlayedMatch>& matches,
                                          int pointsWin = 1, int scoringFormula = 0);
  static int compareRoundRobin(const TeamStats& x, const TeamStats& y);
  static int compareSwiss(const TeamStats& x, const TeamStats& y);
  // Call it before sortStandings and with the same matches the rows were counted from, as
  // rankTeams does.
  static void applyBuchholz(std::vector<TeamStats>& rows, const std::vector<PlayedMatch>& matches);
  // Each list holds a team's results as 1 for a win and 0 for a loss, and the caller has to put
  // them in round order.
  static void applyProgressive(std::vector<TeamStats>& rows, const QHash<QString, std::vector<int>>& resultsByTeam);
  // rankTeams passes swissBuchholz as true exactly when it has run applyBuchholz and
  // applyProgressive on the rows before.
  static std::vector<TeamStats> sortStandings(const std::vector<TeamStats>& rows,
                                              const std::vector<PlayedMatch>& matches, bool swissBuchholz,
                                              int tieBreak);
  // Reorders a group of rows that are level after the primary keys.
  static void _resolveTeamTie(std::vector<TeamStats>& group, const std::vector<PlayedMatch>& matches, int tieBreak);
  static std::vector<PlayerStanding> playerStandings(const QStringList& playerIds,
                                                     const std::vector<PlayerMatch>& matches, int pointsWin,
                                                     int scoringFormula);
  static int comparePlayerStanding(const PlayerStanding& x, const PlayerStanding& y);

  // --- Swiss -----------------------------------------------------------------
  static std::vector<Pairing> swissRound1(const QStringList& teamIds, RandomSource& rng);
  // rng is used by the random pattern only; without one a fresh unseeded source is used.
  static std::vector<Pairing> swissNextRound(bool avoidDoubleByes, bool avoidRepeats, int pattern,
                                             const QSet<QString>& playedKeys, const std::vector<TeamStats>& ranked,
                                             const QSet<QString>& byeTeams, RandomSource* rng = nullptr);
  // Both pairing helpers expect the bye to be taken out already, so an even count; with an odd one
  // the last unpaired team gets a bye at the end of the round.
  static std::vector<Pairing> _swissPairInBlocks(const QStringList& rankedIds, int pattern,
                                                 const QSet<QString>& playedKeys);
  static std::vector<Pairing> _swissGreedyAdjacent(const QStringList& rankedIds, const QSet<QString>& playedKeys);
  // The one way to build an entry of playedKeys: the order of the two ids does not matter, and a
  // key joined by hand in the other order would never be found.
  static QString pairKey(const QString& x, const QString& y);
  static std::vector<DrawLogEntry> describeSwissDraw(bool avoidDoubleByes, bool avoidRepeats,
                                                     const std::vector<Pairing>& pairings, int pattern,
                                                     const QSet<QString>& playedKeys, const QSet<QString>& byeTeams,
                                                     const std::function<QString(const QString&)>& nameOf = {});
  static QString swissPatternLabel(int pattern);
  static int recommendedSwissRounds(int teamCount);

  // --- knock-out, Formule 4, round robin, poules, splits -----------------------
  static std::vector<Pairing> koRound1(const QStringList& teamIds, RandomSource* rng = nullptr);
  // The order of teamIds is the tree: neighbours meet, so winners must be passed in the order of
  // the matches they won.
  static std::vector<Pairing> koNextRound(const QStringList& teamIds);
  static std::vector<Pairing> formule4NextRound(const QSet<QString>& playedKeys, const std::vector<TeamStats>& ranked,
                                                const QSet<QString>& byeTeams);
  // One entry per round, each a full list of pairings; over the whole schedule every two teams
  // meet once.
  static Schedule roundRobinSchedule(const QStringList& teamIds, RandomSource& rng);
  // groupSize must be at least 1 (ArgumentError otherwise).
  static std::vector<QStringList> splitIntoGroupsOf(const QStringList& ids, int groupSize);
  // Takes the first four ids at most; with one or three ids the last one gets a bye.
  static std::vector<Pairing> poulePairings(const QStringList& poule);
  // (upper half A, lower half B)
  static std::pair<QStringList, QStringList> splitOstbayerisch(const QStringList& rankedIds);
  // May return fewer brackets than asked for, since empty ones are dropped; go by the size of the
  // result.
  static std::vector<QStringList> splitIntoBrackets(const QStringList& rankedIds, int bracketCount);
  static int maastrichtBracketCount(int teamCount);
  // 0-based places of the first final round; pattern 1 is best against worst.
  static std::vector<std::pair<int, int>> finalRoundPairIndices(int qualifiers, int drawPattern);

  // --- supermêlée ---------------------------------------------------------------
  static std::vector<int> teamSizes(int players, int teamSize);
  static std::vector<QStringList> supermeleeTeams(const QStringList& playerIds, int teamSize,
                                                  RandomSource* rng = nullptr);
  static std::vector<Pairing> supermeleePairings(const std::vector<TeamOfPlayers>& teams,
                                                 const QSet<QString>& byePlayers, const QSet<QString>& metPairs);
  static std::vector<PlayerPairing> supermeleeFormule4Round(const QStringList& rankedPlayerIds, int teamSize);
  static std::vector<PlacementProposal> distributeLeftovers(const QStringList& latePlayerIds,
                                                            const std::vector<TeamLoad>& loads, bool allowNewTeams,
                                                            int maxTeamSize, RandomSource& rng);

  // --- mini tournament ------------------------------------------------------------
  static MiniturnierProposal proposeConfig(int availableMinutes, int players, int teamSize);

 private:
  // ids must not be empty and must be in rank order, best first.
  static QString pickBye(const QStringList& ids, const QSet<QString>& byeTeams);
};

}  // namespace kx
