#include "core/pyramid/pyramid_logic.h"

#include <QSet>

#include "core/turnier/engine_errors.h"

namespace kx {

std::pair<int, int> PyramidLogic::rowBounds(int row) {
  if (row < 1) throw ArgumentValueError(row, QStringLiteral("row"), QStringLiteral("must be >= 1"));
  const int64_t last = int64_t(row) * (row + 1) / 2;
  return {int(last - row + 1), int(last)};
}

int PyramidLogic::rowOfPosition(int position) {
  if (position < 1) throw ArgumentValueError(position, QStringLiteral("position"), QStringLiteral("must be >= 1"));
  int64_t r = 1;
  while (r * (r + 1) / 2 < position) ++r;
  return int(r);
}

std::pair<int, int> PyramidLogic::rowSlotOfPosition(int position) {
  const int row = rowOfPosition(position);
  return {row, position - rowBounds(row).first + 1};
}

bool PyramidLogic::rowHasFreeSpot(int row, const RowOccupancy& occupancy) {
  if (row < 1) return false;
  return occupancy.value(row, 0) < row;
}

QStringList PyramidLogic::validOpponentIds(const std::vector<OpponentCandidate>& others, int myRow,
                                           const RowOccupancy& occupancy) {
  const bool freeAbove = rowHasFreeSpot(myRow - 1, occupancy);
  QStringList ids;
  if (myRow < 1) return ids;
  QSet<QString> seen;
  for (const OpponentCandidate& c : others) {
    if (c.row < 1) continue;
    const bool above = c.row == myRow - 1;
    const bool sameRow = c.row == myRow && freeAbove;
    if ((above || sameRow) && !seen.contains(c.id)) {
      seen.insert(c.id);
      ids.append(c.id);
    }
  }
  return ids;
}

}  // namespace kx
