// Merging duplicate players leaves every ladder without a hole: the player
// kept takes the best of their seats, everyone behind a seat given up moves
// up, and the position history says so.
#include <gtest/gtest.h>

#include "core/db/tables/position_history.h"
#include "core/db/tables/tournament_players.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/repositories/players_repository.h"
#include "masterdata/masterdata_fixture.h"

using namespace kx;
using kx::test::insertAny;

namespace merge_ladder {
const QString kOrg = QStringLiteral("org-1");

struct Case {
  const char* what;
  bool pyramid;           // rows and slots follow the seat; else one row, as on a bag-tag ladder
  int size;               // seats taken, 1..size
  int keep;               // the kept player's seat
  std::vector<int> dups;  // the duplicates' seats
  // Seat after the merge of the player who sat at 1..size before (0: gone).
  std::vector<int> after;
};

TEST(NothingLostLadder, MergingDuplicatesClosesUpTheLadder) {
  const std::vector<Case> cases = {
      {"pyramid, duplicate better", true, 10, 8, {6}, {1, 2, 3, 4, 5, 0, 7, 6, 8, 9}},
      {"pyramid, keeper better", true, 10, 3, {6}, {1, 2, 3, 4, 5, 0, 6, 7, 8, 9}},
      {"pyramid, two duplicates", true, 7, 5, {2, 7}, {1, 0, 3, 4, 2, 5, 0}},
      {"bag tag, duplicate better", false, 6, 5, {1}, {0, 2, 3, 4, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDb db;
    test::addOrganization(*db, kOrg, QStringLiteral("BC Kugel"));
    PlayersRepository repo{*db};
    insertAny(*db, "tournaments",
              {{"id", "t1"}, {"organization_id", kOrg}, {"status", int64_t(2)}, {"type", int64_t(c.pyramid ? 0 : 3)}});
    auto seatOf = [&](int position) -> std::pair<int64_t, int64_t> {
      if (!c.pyramid) return {1, position};
      const auto rs = PyramidLogic::rowSlotOfPosition(position);
      return {rs.first, rs.second};
    };
    std::vector<QString> seated;  // by seat before
    for (int pos = 1; pos <= c.size; ++pos) {
      const QString id =
          repo.create(NewPlayer{QStringLiteral("P%1").arg(pos), QStringLiteral("Muster"), kOrg}).result();
      seated.push_back(id);
      const auto [row, slot] = seatOf(pos);
      insertAny(*db, "tournament_players",
                {{"organization_id", kOrg},
                 {"tournament_id", "t1"},
                 {"player_id", id},
                 {"start_position", int64_t(pos)},
                 {"current_position", int64_t(pos)},
                 {"start_row", row},
                 {"start_slot", slot},
                 {"current_row", row},
                 {"current_slot", slot}});
    }
    QStringList dupIds;
    for (int d : c.dups) dupIds << seated[size_t(d - 1)];
    const QString keep = seated[size_t(c.keep - 1)];
    repo.mergePlayers(keep, dupIds);

    for (int pos = 1; pos <= c.size; ++pos) {
      SCOPED_TRACE(pos);
      const auto row = db->selectFirst<db::TournamentPlayer>(QStringLiteral("tournament_id = 't1' AND player_id = ?"),
                                                             {seated[size_t(pos - 1)]});
      const int want = c.after[size_t(pos - 1)];
      if (!want) {
        EXPECT_FALSE(row);
        continue;
      }
      ASSERT_TRUE(row);
      const auto [wantRow, wantSlot] = seatOf(want);
      EXPECT_EQ(row->currentPosition, want);
      EXPECT_EQ(row->currentRow, wantRow);
      EXPECT_EQ(row->currentSlot, wantSlot);
      EXPECT_EQ(row->startPosition, want);  // the start list closes up alike
      // Whoever moved has it in the history, ending where he sits now.
      const auto last = db->selectFirst<db::PositionChange>(QStringLiteral("player_id = ? AND tournament_id = 't1'"),
                                                            {row->playerId}, QStringLiteral("changed_at DESC"));
      if (want != pos || row->playerId == keep) {
        ASSERT_TRUE(last);
        EXPECT_EQ(last->cause, QStringLiteral("merge"));
        EXPECT_EQ(last->positionAfter, want);
      } else {
        EXPECT_FALSE(last);
      }
    }
    // The kept player's history runs from the last seat given up to the one kept.
    int worst = c.keep;
    for (int d : c.dups) worst = std::max(worst, d);
    const auto mine = db->selectRows<db::PositionChange>(QStringLiteral("player_id = ?"), {keep});
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].positionBefore, worst);
  }
}

}  // namespace merge_ladder
