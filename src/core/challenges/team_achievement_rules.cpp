/*
 * Adds up one group's rows in a single pass and then tests four independent rules on the totals,
 * so one call can return several keys.
 */
#include "core/challenges/team_achievement_rules.h"

namespace kx {

QStringList evaluateTeamAchievements(const QSet<QString>& memberIds, const std::vector<TeamResultEntry>& entries) {
  QStringList keys;
  if (memberIds.size() < 2) return keys;
  QSet<QString> withEntry, winners;
  int64_t points = 0;
  bool teamWin = false;
  for (const auto& e : entries) {
    // Rows of other players are skipped, so withEntry is a subset of memberIds and equal sizes
    // below mean that each member has a row.
    if (!memberIds.contains(e.playerId)) continue;
    withEntry.insert(e.playerId);
    points += e.points;
    if (e.isFirst) {
      winners.insert(e.playerId);
      if (e.catalogType && *e.catalogType == QLatin1String("Team")) teamWin = true;
    }
  }
  if (withEntry.isEmpty()) return keys;
  if (withEntry.size() == memberIds.size()) keys << QStringLiteral("team_vollzaehlig");
  if (points >= 200) keys << QStringLiteral("team_punktewall");
  // The set holds distinct players, so two first places of one member are not enough.
  if (winners.size() >= 2) keys << QStringLiteral("team_mehrfachsieg");
  if (teamWin) keys << QStringLiteral("team_teamsieg");
  return keys;
}

}  // namespace kx
