#pragma once
// Records the team tournament rules work on. The store maps its rows onto
// these; the engine never sees a database row.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx {

// Tie-break codes of tournaments (the tournament's `tieBreak`). Any other value
// behaves as ballDifference.
enum class TieBreak : int { ballDifference = 0, headToHead = 1, ballsScored = 2, ballRatio = 3 };

// Swiss pairing patterns (the tournament's `swissPairingPattern`).
enum class SwissPattern : int { adjacent = 0, fold = 1, slide = 2, random = 3 };

// Two team ids; no `b` is a bye.
struct Pairing {
  QString a;
  std::optional<QString> b;
  bool isBye() const { return !b.has_value(); }
  bool operator==(const Pairing&) const = default;
};
using Schedule = std::vector<std::vector<Pairing>>;

// One finished match (byes included) as the standings read it.
struct PlayedMatch {
  QString a;
  std::optional<QString> b;
  int scoreA = 0;
  int scoreB = 0;
  std::optional<QString> winner;
  bool operator==(const PlayedMatch&) const = default;
};

struct TeamStats {
  QString id;
  int played = 0;
  int wins = 0;
  int losses = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  int buchholz = 0;
  int fineBuchholz = 0;
  int schoch = 0;
  int progressive = 0;
  int pointsWin = 1;
  int marginSum = 0;
  int scoringFormula = 0;

  // Formule 4 ranks by wins, then balls and margins folded into one number.
  int64_t score() const {
    return scoringFormula == 1 ? int64_t(wins) * 100 + pointsFor + marginSum : int64_t(wins) * pointsWin;
  }
  int diff() const { return pointsFor - pointsAgainst; }
  bool operator==(const TeamStats&) const = default;
};

// One supermêlée match as the player standings read it; no teamB is a bye.
struct PlayerMatch {
  int scoreA = 0;
  int scoreB = 0;
  QStringList teamA;
  bool teamAWon = false;
  std::optional<QStringList> teamB;
  bool operator==(const PlayerMatch&) const = default;
};

struct PlayerStanding {
  QString id;
  int played = 0;
  int wins = 0;
  int losses = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  int pointsWin = 1;
  int marginSum = 0;
  int scoringFormula = 0;

  int64_t score() const {
    return scoringFormula == 1 ? int64_t(wins) * 100 + pointsFor + marginSum : int64_t(wins) * pointsWin;
  }
  int diff() const { return pointsFor - pointsAgainst; }
  bool operator==(const PlayerStanding&) const = default;
};

// A line of the round log explaining a draw.
struct DrawLogEntry {
  int kind = 0;
  QString text;
  bool operator==(const DrawLogEntry&) const = default;
};

// Supermêlée: the players of a team formed for one round.
struct TeamOfPlayers {
  QStringList members;
  QString teamId;
};

// Supermêlée Formule 4: a game between two teams of players; no b is the bye team.
struct PlayerPairing {
  QStringList a;
  std::optional<QStringList> b;
  bool operator==(const PlayerPairing&) const = default;
};

// Current size of an existing team, for placing late players.
struct TeamLoad {
  int size = 0;
  QString teamId;
};

// Where a late player goes; no teamId means a new team.
struct PlacementProposal {
  int newSize = 0;
  QString playerId;
  std::optional<QString> teamId;
  bool operator==(const PlacementProposal&) const = default;
};

struct MiniturnierProposal {
  int rounds = 0;
  int minutesPerRound = 0;
  int breakMinutes = 0;
  int totalMinutes = 0;
  int teams = 0;
  int matchesPerRound = 0;
  int byes = 0;
  int lanesNeeded = 0;
  bool operator==(const MiniturnierProposal&) const = default;
};

}  // namespace kx
