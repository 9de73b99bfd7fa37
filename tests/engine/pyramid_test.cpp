/*
 * Checks the arithmetic of a triangular ranking in which row r has r places, and the choice of
 * challengers built on it. Positions count from 1 at the top, so a row and its bounds follow from
 * the position alone. Free places come from a map of row to occupied count, and that same map
 * decides which opponents are open to a challenger.
 */
#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/turnier/engine_errors.h"

using namespace kx;

TEST(Pyramid, PositionsRowsAndSlots) {
  const std::vector<std::pair<int, int>> rows = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {6, 3}, {7, 4}, {10, 4}, {11, 5}};
  for (const auto& [position, row] : rows) EXPECT_EQ(PyramidLogic::rowOfPosition(position), row) << position;
  EXPECT_EQ(PyramidLogic::rowBounds(1), std::make_pair(1, 1));
  EXPECT_EQ(PyramidLogic::rowBounds(4), std::make_pair(7, 10));
  EXPECT_EQ(PyramidLogic::rowBounds(5), std::make_pair(11, 15));
  const std::vector<std::pair<int, std::pair<int, int>>> cells = {{1, {1, 1}}, {5, {3, 2}}, {7, {4, 1}}, {10, {4, 4}}};
  for (const auto& [position, cell] : cells) EXPECT_EQ(PyramidLogic::rowSlotOfPosition(position), cell) << position;
}

TEST(Pyramid, RefusesPositionsAndRowsBelowOne) {
  // Folds name and value into one string, so a single comparison proves which argument was
  // refused. A call that throws nothing yields "no error" and fails the comparison.
  auto argumentName = [](auto&& call) -> QString {
    try {
      call();
    } catch (const ArgumentValueError& e) {
      EXPECT_EQ(e.plainMessage(), "must be >= 1");
      return e.name() + QStringLiteral("=") + QString::number(e.value());
    }
    return QStringLiteral("no error");
  };
  EXPECT_EQ(argumentName([] { PyramidLogic::rowOfPosition(0); }), "position=0");
  EXPECT_EQ(argumentName([] { PyramidLogic::rowSlotOfPosition(-3); }), "position=-3");
  EXPECT_EQ(argumentName([] { PyramidLogic::rowBounds(0); }), "row=0");
}

TEST(Pyramid, FreeSpots) {
  // Row 0 has no free place even with a count of -5, so the check cannot be a plain count < row.
  EXPECT_FALSE(PyramidLogic::rowHasFreeSpot(0, {{0, -5}}));
  // A row missing from the map counts as empty. Row 3 is full at 3, and an overfull count of 4 is
  // also refused.
  EXPECT_TRUE(PyramidLogic::rowHasFreeSpot(3, {}));
  EXPECT_TRUE(PyramidLogic::rowHasFreeSpot(3, {{3, 2}}));
  EXPECT_FALSE(PyramidLogic::rowHasFreeSpot(3, {{3, 3}}));
  EXPECT_FALSE(PyramidLogic::rowHasFreeSpot(3, {{3, 4}}));
}

TEST(Pyramid, ValidOpponents) {
  const std::vector<OpponentCandidate> others = {{"top", 1}, {"r2a", 2}, {"r3a", 3},  {"r2b", 2},
                                                 {"r3b", 3}, {"r4", 4},  {"zero", 0}, {"r2a", 2}};
  // Row 2 full: only the row above.
  EXPECT_EQ(PyramidLogic::validOpponentIds(others, 3, {{1, 1}, {2, 2}, {3, 3}}), QStringList({"r2a", "r2b"}));
  // Row 2 with a free place: the row above and the own row.
  EXPECT_EQ(PyramidLogic::validOpponentIds(others, 3, {{1, 1}, {2, 1}, {3, 3}}),
            QStringList({"r2a", "r3a", "r2b", "r3b"}));
  // Row 1 has nobody to challenge; a row-0 candidate is skipped even for row 1.
  EXPECT_TRUE(PyramidLogic::validOpponentIds(others, 1, {}).isEmpty());
  EXPECT_TRUE(PyramidLogic::validOpponentIds(others, 0, {}).isEmpty());
  // Row 1 has 0 of 1 places taken, so row 2 may also challenge its own row. Results keep candidate
  // order, and the second "r2a" is dropped.
  EXPECT_EQ(PyramidLogic::validOpponentIds(others, 2, {{1, 0}}), QStringList({"top", "r2a", "r2b"}));
}
