#pragma once
// The settings of a tournament being created, as saved in a named preset.
#include <QString>
#include <cstdint>
#include <optional>

#include "core/util/json.h"

namespace kx {

struct TournamentConfig {
  int64_t type = 4;
  int64_t teamSize = 3;
  int64_t tournamentSystem = 1;
  int64_t variant = 0;
  int64_t tieBreak = 0;
  std::optional<int64_t> rounds;
  std::optional<int64_t> roundTimeLimit;
  int64_t endsAfterTimeLimit = 2;
  int64_t pointsToWin = 13;
  int64_t pointsWin = 1;
  std::optional<int64_t> entryFeeCents;
  std::optional<int64_t> maxTeams;
  std::optional<int64_t> maxParticipants;
  bool assignLanesOnDraw = false;
  bool keepGroupsTogether = false;
  bool showOnScoreboard = true;
  bool autoDelete = false;
  bool swissBuchholz = true;
  int64_t swissPairingPattern = 0;
  bool swissAvoidRepeats = true;
  bool swissAvoidDoubleByes = true;
  bool manualPairing = false;
  bool helpersEnabled = true;

  bool operator==(const TournamentConfig&) const = default;

  // All 23 keys in field order; absent optionals as null.
  Json toMap() const;
  // Missing or null keys take the defaults; numbers are truncated to integers.
  // A value of the wrong type raises InvalidDataException.
  static TournamentConfig fromMap(const Json& map);
};

struct SavedTournamentConfig {
  QString name;
  TournamentConfig config;
  bool operator==(const SavedTournamentConfig&) const = default;
};

}  // namespace kx
