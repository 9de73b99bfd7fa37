#pragma once
// The tournament's selected lanes as comma-separated text (its lane_ids column).
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// ids in the set's insertion order; none when no non-blank id remains.
std::optional<QString> encodeLaneIds(const QStringList& laneIds);
QStringList parseLaneIds(const std::optional<QString>& text);

}  // namespace kx
