#pragma once
// Which team achievements one player group's results earn.
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx {

// One score row.
struct TeamResultEntry {
  std::optional<QString> catalogType;
  QString challengeId;
  bool isFirst = false;
  QString playerId;
  int64_t points = 0;
};

// Achievement keys in the fixed order of the rules; nothing for a group of
// fewer than two members.
QStringList evaluateTeamAchievements(const QSet<QString>& memberIds, const std::vector<TeamResultEntry>& entries);

}  // namespace kx
