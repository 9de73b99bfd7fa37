/*
 * Converts lane ids to comma-separated text and back, trimming ids and dropping blank ones both
 * ways.
 */
#include "core/turnier/lane_planning.h"

namespace kx {

std::optional<QString> encodeLaneIds(const QStringList& laneIds) {
  QStringList kept;
  for (const QString& id : laneIds) {
    const QString t = id.trimmed();
    if (!t.isEmpty()) kept.append(t);
  }
  // No text stands for no lanes, and parseLaneIds turns it back into an empty list.
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(u',');
}

QStringList parseLaneIds(const std::optional<QString>& text) {
  QStringList ids;
  if (!text) return ids;
  for (const QString& piece : text->split(u',')) {
    const QString t = piece.trimmed();
    if (!t.isEmpty()) ids.append(t);
  }
  return ids;
}

}  // namespace kx
