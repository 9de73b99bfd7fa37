/*
 * Drives the group, guardian, hometown and venue repositories against a temporary database holding
 * two clubs, and checks the outcome through the repositories or by counting rows. The second club
 * is there to show that lists stay within the club asked for. Steps within a test build on one
 * another: later expectations depend on the members, lanes and games left by earlier lines, so
 * moving a line can change the counts.
 */
#include <gtest/gtest.h>

#include "core/repositories/guardians_repository.h"
#include "core/repositories/hometowns_repository.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/venues_repository.h"
#include "masterdata/masterdata_fixture.h"

using namespace kx;
using test::countRows;
using test::insertAny;

struct MasterData : ::testing::Test {
  // Declared before players, which is built from *db; members are initialised in this order.
  test::TempDb db;
  PlayersRepository players{*db};
  QString a, b, c;
  void SetUp() override {
    test::addOrganization(*db, "org", "Club");
    test::addOrganization(*db, "other", "Andere");
    a = players.create({"A", "A", "org"}).result();
    b = players.create({"B", "B", "org"}).result();
    c = players.create({"C", "C", "org"}).result();
  }
};

TEST_F(MasterData, GroupsAndMembers) {
  PlayerGroupsRepository groups(*db);
  GroupValues v{"Jugend"};
  v.minSize = 2;
  v.maxSize = 2;
  const QString g = groups.createGroup("org", v);
  groups.createGroup("other", {"Fremd"});
  auto list = groups.groups("org");
  ASSERT_EQ(list.size(), 1u);  // another club's group is not listed
  EXPECT_TRUE(list[0].memberIds.isEmpty());
  EXPECT_TRUE(list[0].belowMin());

  // The repeated a collapses, so three ids give two rows.
  groups.setMembers(g, "org", {a, b, a});
  EXPECT_EQ(countRows(*db, "player_group_members", "group_id = ?", {g}), 2);
  const auto before = db->select("SELECT id FROM player_group_members WHERE player_id = ?", {a});
  groups.setMembers(g, "org", {b, c});
  EXPECT_EQ(groups.members(g), (QSet<QString>{b, c}));
  groups.setMembers(g, "org", {a, b, c});
  EXPECT_TRUE(groups.groups("org")[0].aboveMax());
  groups.setMembers(g, "org", {});
  EXPECT_TRUE(groups.members(g).isEmpty());

  GroupValues u{"Jugend U18"};
  // Limits absent from the values are cleared. The group is empty here, so with the old minimum of
  // 2 it would still count as out of range.
  groups.updateGroup(g, u);  // no maximum any more
  EXPECT_FALSE(groups.groups("org")[0].group.maxSize.has_value());
  EXPECT_FALSE(groups.groups("org")[0].outOfRange());
  groups.setMembers(g, "org", {a});
  groups.deleteGroup(g);
  EXPECT_EQ(countRows(*db, "player_group_members"), 0);
}

TEST_F(MasterData, GuardiansAndHometowns) {
  GuardiansRepository guardians(*db);
  EXPECT_THROW(guardians.link(a, a, "org"), ArgumentError);
  const QString l = guardians.link(a, b, "org");
  EXPECT_EQ(guardians.link(a, b, "org"), l);
  // Replaces the whole set for child a: b's link from above goes, a itself is dropped without the
  // error that link() throws, and c is stored once.
  guardians.setGuardians(a, {a, c, c}, "org");
  const auto rows = guardians.all();
  EXPECT_EQ(GuardianQueries::guardianIdsOf(rows, a), QSet<QString>{c});
  EXPECT_EQ(GuardianQueries::childIdsOf(rows, c), QSet<QString>{a});
  guardians.setGuardians(a, {}, "org");
  EXPECT_TRUE(guardians.all().empty());

  HometownsRepository towns(*db);
  towns.ensure("Regensburg", "org");
  towns.ensure("Passau", "other");
  // Matched after trimming and without regard to case; the spelling stored first comes back and no
  // second row appears.
  EXPECT_EQ(towns.ensure("  regensburg ", "org"), QString("Regensburg"));
  ASSERT_EQ(towns.forOrganization("org").size(), 1u);
  EXPECT_EQ(towns.watchAll("other")->current().front().name, "Passau");
}

TEST_F(MasterData, VenuesAndLanes) {
  VenuesRepository venues(*db);
  const QString v =
      venues.createVenue("org", {"Bouleplatz", std::nullopt, std::nullopt, 49.0, 12.1, std::nullopt, QString("PHOTO")});
  venues.createVenue("other", {"Fremdplatz"});
  EXPECT_EQ(venues.venues("org").size(), 1u);
  // Without a club nothing is written.
  EXPECT_THROW(venues.createVenue(" ", {"Ohne Verein"}), StateError);
  EXPECT_TRUE(venues.venues(" ").empty());
  const QString l1 = venues.addLane(v, "org", "1", 0), l2 = venues.addLane(v, "org", "2", 1),
                l3 = venues.addLane(v, "org", "3", 2);
  EXPECT_EQ(venues.venueUsage(v).laneCount, 3);
  EXPECT_EQ(venues.venueUsage(v).tournamentCount, 0);
  EXPECT_FALSE(venues.venueUsage(v).lastUsedAt.has_value());

  venues.reorderLanes({l3, l2, l1});
  QStringList order;
  for (const auto& l : venues.lanes(v)) order << l.label;
  EXPECT_EQ(order, (QStringList{"3", "2", "1"}));

  venues.updateVenue(v, {"Bouleplatz Nord"}, false);
  EXPECT_EQ(venues.findById(v)->photoData, QStringLiteral("PHOTO"));
  // The clear flag wins over a photo passed along with it; with false, as before, an absent photo
  // leaves the stored one alone.
  venues.updateVenue(v, {"Bouleplatz Nord", {}, {}, {}, {}, {}, QString("NEW")}, true);
  EXPECT_EQ(venues.findById(v)->photoData, std::nullopt);

  insertAny(*db, "tournaments", {{"id", "t"}, {"organization_id", "org"}, {"venue_id", v}});
  insertAny(*db, "games",
            {{"tournament_id", "t"}, {"challenger_id", a}, {"opponent_id", b}, {"winner_id", a}, {"lane_id", l1}});
  insertAny(*db, "games",
            {{"tournament_id", "t"}, {"challenger_id", a}, {"opponent_id", b}, {"winner_id", a}, {"lane_id", l1}});
  insertAny(*db, "tournament_matches",
            {{"tournament_id", "t"}, {"lane_id", l1}, {"winner_id", a}, {"player_a_id", a}, {"player_b_id", b}});
  insertAny(*db, "tournament_matches",
            {{"tournament_id", "t"}, {"lane_id", l2}, {"player_a_id", a}, {"player_b_id", b}});
  // Lane l1 has two games and one decided match, 2 + 1 = 3. The match on l2 has no winner, so l2
  // gets no entry at all, not a zero.
  const auto counts = venues.laneGameCounts();
  EXPECT_EQ(counts.value(l1), 3);
  EXPECT_FALSE(counts.contains(l2));

  // Played games and matches outlive the venue: its lanes go, and rows that pointed at them or at
  // the venue get NULL instead.
  venues.deleteVenue(v);
  EXPECT_EQ(countRows(*db, "games", "lane_id IS NULL"), 2);
  EXPECT_EQ(countRows(*db, "tournament_matches", "lane_id IS NULL"), 2);
  EXPECT_EQ(countRows(*db, "venue_lanes"), 0);
  EXPECT_EQ(countRows(*db, "tournaments", "id = 't' AND venue_id IS NULL"), 1);
  EXPECT_FALSE(venues.findById(v).has_value());
}
