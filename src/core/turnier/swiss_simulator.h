#pragma once
// Plays whole Swiss tournaments between imaginary teams of seeded strengths,
// with the real pairing and standings rules, so rule sets can be compared.
// Everything is repeatable for a given seed.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/turnier/turnier_logic.h"
#include "core/turnier/turnier_types.h"

namespace kx {

// Tie-break criteria of the simulator; numbered differently from TieBreak.
enum class SimTieBreak : int {
  ballDifference = 0,
  ballRatio = 1,
  headToHead = 2,
  buchholz = 3,
  fineBuchholz = 4,
  schoch = 5,
  ballsScored = 6,
  gameDifference = 7,
};

struct SimRules {
  int rounds = 5;
  int pairingPattern = 0;
  bool avoidRepeats = true;
  bool avoidDoubleByes = true;
  bool swissBuchholz = true;
  std::vector<int> tieBreakOrder;  // SimTieBreak codes, after the score
  int pointsWin = 1;
  bool operator==(const SimRules&) const = default;
};

struct SimMatch {
  Pairing pairing;
  int scoreA = 0;
  int scoreB = 0;
  QString winner;
  bool operator==(const SimMatch&) const = default;
};

struct SimRound {
  int round = 0;
  std::vector<SimMatch> matches;
  bool operator==(const SimRound&) const = default;
};

struct SimResult {
  QStringList teams;
  std::vector<SimRound> rounds;
  std::vector<TeamStats> standings;
  QHash<QString, int> placeByTeam() const;
};

class SwissSimulator {
 public:
  SwissSimulator(int64_t seed, int teamCount);

  int64_t seed() const { return seed_; }
  const QStringList& teams() const { return teams_; }
  const std::vector<double>& strengths() const { return strengths_; }

  SimResult run(const SimRules& rules) const;
  // y absent: a bye, won 13:7.
  PlayedMatch playMatch(const QString& x, const std::optional<QString>& y) const;

  static std::vector<double> _seededStrengths(int teamCount, int64_t seed);
  static int _indexOf(const QString& name);
  // The lowest 31 bits of a 64-bit value that wraps on overflow.
  static uint32_t seed31(uint64_t value) { return uint32_t(value & 0x7fffffffu); }

 private:
  int64_t seed_;
  QStringList teams_;
  std::vector<double> strengths_;
};

std::vector<TeamStats> sortStandingsByTieBreak(const std::vector<TeamStats>& rows,
                                               const std::vector<PlayedMatch>& matches, const std::vector<int>& order);

// German label of a simulator tie-break code; empty for unknown codes.
QString simTieBreakLabel(int code);

class SimComparison {
 public:
  SimComparison(SimResult a, SimResult b);
  const SimResult& a() const { return a_; }
  const SimResult& b() const { return b_; }
  const QHash<QString, int>& placesA() const { return placesA_; }
  const QHash<QString, int>& placesB() const { return placesB_; }

  int placeDelta(const QString& team) const;
  int changedPlaces() const;
  bool championChanged() const;
  bool roundDiffers(int round) const;
  static bool _setEquals(const QSet<QString>& x, const QSet<QString>& y);

 private:
  SimResult a_;
  SimResult b_;
  QHash<QString, int> placesA_;
  QHash<QString, int> placesB_;
};

}  // namespace kx
