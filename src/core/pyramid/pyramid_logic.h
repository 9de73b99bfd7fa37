#pragma once
// Geometry of the pyramid ladder: row r holds r seats; position 1 is the top.
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kx {

struct OpponentCandidate {
  QString id;
  int row = 0;
};

// Row -> participants seated in it; a missing row holds 0.
using RowOccupancy = QHash<int, int>;

class PyramidLogic {
 public:
  PyramidLogic() = delete;

  // (first position, last position); ArgumentValueError "row" below 1.
  static std::pair<int, int> rowBounds(int row);
  // ArgumentValueError "position" below 1.
  static int rowOfPosition(int position);
  // (row, slot)
  static std::pair<int, int> rowSlotOfPosition(int position);
  static bool rowHasFreeSpot(int row, const RowOccupancy& occupancy);
  // Ids in list order, each once.
  static QStringList validOpponentIds(const std::vector<OpponentCandidate>& others, int myRow,
                                      const RowOccupancy& occupancy);
};

}  // namespace kx
