// Notices through the inbox store: who is left out, duplicates and empty ids,
// and one time for a whole broadcast.
#include <gtest/gtest.h>

#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/repositories/messages_repository.h"
#include "core/util/clock.h"
#include "support/temp_db.h"

namespace kx {
namespace {

// Each test gets its own database and a fixed clock, which TearDown takes out again so that it
// does not reach the next test. repo is built on *db, so db has to stay declared above it: members
// are constructed in that order and destroyed in reverse.
struct MessagesRecipientsTest : ::testing::Test {
  test::TempDb db;
  MessagesRepository repo{*db};
  // The LL suffix makes this a 64-bit product; 1780000000 * 1000000 does not fit in 32 bits.
  void SetUp() override { Clock::setInstance(std::make_shared<FixedClock>(Timestamp::utc(1780000000LL * 1000000))); }
  void TearDown() override { Clock::setInstance(nullptr); }
  void player(const QString& id, std::optional<bool> enabled, std::optional<int64_t> muted) {
    db::PlayersCompanion p;
    p.id = id;
    p.firstName = id;
    p.lastName = QStringLiteral("L");
    p.notifInternalEnabled = enabled;
    p.notifInternalMutedKinds = muted;
    p.createdAt = Timestamp::utc(0);
    p.updatedAt = Timestamp::utc(0);
    db->insert(p);
  }
  // Sorted by player id, so a test can compare the whole list without depending on the order of
  // the writes.
  QStringList recipients(int64_t kind) {
    QStringList out;
    for (const auto& m : db->selectRows<db::Message>(QStringLiteral("kind = ?"), {kind}, QStringLiteral("player_id")))
      out << m.playerId;
    return out;
  }
};

TEST_F(MessagesRecipientsTest, BroadcastLeavesOutSwitchedOffAndMutedMembersOnce) {
  player(QStringLiteral("a"), std::nullopt, std::nullopt);
  player(QStringLiteral("b"), false, 0);
  player(QStringLiteral("c"), true, int64_t(1) << 17);
  player(QStringLiteral("d"), true, int64_t(1) << 18);
  // Six entries go in and two notices come out: the empty id is skipped, b is switched off, c has
  // bit 17 set and the second a is a repeat. d has muted bit 18, which does not touch kind 17.
  repo.broadcast(QStringLiteral("Text"), 17, db::AppDatabase::kDefaultOrganizationId,
                 {QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                  QStringLiteral("a")},
                 QStringLiteral("Titel"));
  EXPECT_EQ(recipients(17), (QStringList{"a", "d"}));
  const auto rows = db->selectRows<db::Message>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].createdAt, rows[1].createdAt);
  EXPECT_EQ(rows[0].createdAt, rows[0].updatedAt);
  EXPECT_FALSE(rows[0].readAt);
  // A kind above 63 has no bit: nobody muted it.
  repo.broadcast(QStringLiteral("Text"), 80, db::AppDatabase::kDefaultOrganizationId, {QStringLiteral("c")},
                 QStringLiteral("Titel"));
  EXPECT_EQ(recipients(80), QStringList{QStringLiteral("c")});
}

TEST_F(MessagesRecipientsTest, CreateWritesAtMostOneNotice) {
  player(QStringLiteral("m"), true, int64_t(1) << 18);
  repo.create(QStringLiteral("x"), 18, db::AppDatabase::kDefaultOrganizationId, QStringLiteral("m"),
              QStringLiteral("t"));
  repo.create(QStringLiteral("x"), 18, db::AppDatabase::kDefaultOrganizationId, QString(), QStringLiteral("t"));
  // Covers both calls above: m has muted kind 18, and an empty player id reaches nobody.
  EXPECT_TRUE(recipients(18).isEmpty());
  repo.create(QStringLiteral("x"), 7, db::AppDatabase::kDefaultOrganizationId, QStringLiteral("m"),
              QStringLiteral("t"));
  const auto rows = db->selectRows<db::Message>();
  // Counts the whole table, not one kind, so it also shows that the two calls for kind 18 left no
  // row behind.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, 7);
  EXPECT_FALSE(rows[0].tournamentId);
}

}  // namespace
}  // namespace kx
