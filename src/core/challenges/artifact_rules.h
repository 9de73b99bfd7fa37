#pragma once
// Which artifacts one player's results earn.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/timestamp.h"

namespace kx {

// One score row of the player.
struct ArtifactResultEntry {
  std::optional<QString> catalogType;
  QString challengeId;
  bool isFirst = false;  // the player leads that challenge
  Timestamp recordedAt;
  int64_t scoringMode = 0;
};

// Artifact keys in the fixed order of the rules, each once.
QStringList evaluateArtifacts(const std::vector<ArtifactResultEntry>& entries);

// Whole days (rounded down) between the earliest and the latest time.
int64_t spanDays(const Timestamp& earliest, const Timestamp& latest);

}  // namespace kx
