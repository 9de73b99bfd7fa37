// The system table is whole: every row names a play and a split the draw
// knows, the catalogue has an entry for each row, and a code without a row is
// refused wherever it is read instead of being taken for another system.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/guides/tournament_systems.h"
#include "core/turnier/system_table.h"
#include "core/util/errors.h"

namespace kx {
namespace {

// A code no row has: one past the highest of the table.
int64_t unusedCode() {
  int64_t code = 0;
  for (const auto& r : systemRows()) code = std::max(code, r.code);
  return code + 1;
}

TEST(SystemTable, TheBuiltInTableAndCatalogueAreWhole) {
  EXPECT_EQ(systemTableFaults(systemRows()), QStringList());
  EXPECT_EQ(catalogueFaults(), QStringList());
  // One entry per row, and the mêlée (played as a variant).
  EXPECT_EQ(tournamentSystems().size(), systemRows().size() + 1);
}

TEST(SystemTable, AHalfFilledRowIsRefused) {
  const SystemRow swiss = systemRow(db::TournamentSystem::swiss);
  const SystemRow split = systemRow(db::TournamentSystem::maastricht);
  struct Case {
    const char* what;
    SystemRow row;
    const char* fault;
  };
  std::vector<Case> cases;
  SystemRow r = split;
  r.code = unusedCode();
  r.split = SplitRule::none;
  cases.push_back({"a split system without its split", r, "a split rule goes with a split system"});
  r = swiss;
  r.code = unusedCode();
  r.split = SplitRule::nunkirchen;
  cases.push_back({"a split rule on a system that does not split", r, "a split rule goes with a split system"});
  r = swiss;
  r.code = unusedCode();
  r.play = static_cast<SystemPlay>(99);
  cases.push_back({"a play the draw does not know", r, "a play without a draw"});
  r = split;
  r.code = unusedCode();
  r.split = static_cast<SplitRule>(99);
  cases.push_back({"a split the draw does not know", r, "a split without a draw"});
  r = swiss;
  r.code = unusedCode();
  r.name = nullptr;
  cases.push_back({"a row without its name", r, "no name"});
  r = swiss;
  cases.push_back({"a code twice", r, "two rows"});
  for (const auto& c : cases) {
    std::vector<SystemRow> rows = systemRows();
    rows.push_back(c.row);
    const QStringList faults = systemTableFaults(rows);
    ASSERT_EQ(faults.size(), 1) << c.what << ": " << faults.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(faults.front().contains(QString::fromUtf8(c.fault))) << c.what << ": " << faults.front().toStdString();
  }
}

TEST(SystemTable, ACodeWithoutARowIsRefused) {
  for (const int64_t code : {int64_t(4), int64_t(-1), unusedCode()}) {
    EXPECT_EQ(findSystemRow(code), nullptr) << code;
    try {
      systemRow(code);
      ADD_FAILURE() << "code " << code << " read as a system";
    } catch (const StateError& e) {
      EXPECT_EQ(e.code(), QStringLiteral("unknown_tournament_system"));
    }
    // No rules page rather than another system's.
    EXPECT_EQ(tournamentSystemRulesKey(int(code), db::TournamentVariant::formee), QString()) << code;
  }
  // Unset is round robin, the column's default.
  EXPECT_EQ(systemRow(std::optional<int64_t>()).code, db::TournamentSystem::roundRobin);
}

}  // namespace
}  // namespace kx
