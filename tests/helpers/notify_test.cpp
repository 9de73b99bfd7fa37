// Notices to assigned helpers through the real inbox store.
#include "l10n/stored_text.h"
#include <gtest/gtest.h>

#include "core/db/tables/messages.h"
#include "core/helpers/helper_notify.h"
#include "core/repositories/messages_repository.h"
#include "helpers/helpers_fixture.h"

using namespace kx;
using namespace kx::test;

namespace {

// Both tests run once for each Keys value given at the end of the file, so their bodies must hold
// with foreign keys enforced and without.
struct HelperNotify : HelperDbFixture {};

TEST_P(HelperNotify, OneNoticePerHelperMutedOnesCountedButSkipped) {
  addTournament(QStringLiteral("t1"), at(2025, 6, 14, 9));
  const QString anna = addPlayer(QStringLiteral("anna"));
  const QString muted = addPlayer(QStringLiteral("muted"));
  db::PlayersCompanion m;
  // Muted kinds are bits of one integer. Setting bit 15 (32768) is enough for the helperAssignment
  // notice to be skipped for this player.
  m.notifInternalMutedKinds = std::optional<int64_t>(int64_t(1) << 15);
  db->update(m, QStringLiteral("id = ?"), {muted});
  // The slots are created and enrolled as 14:00, 09:00, 11:00, so the ascending times checked
  // below can come from neither of those orders.
  const QString a = addSlot(QStringLiteral("t1"), at(2025, 6, 14, 14), at(2025, 6, 14, 15));
  const QString b = addSlot(QStringLiteral("t1"), at(2025, 6, 14, 9), at(2025, 6, 14, 10));
  const QString c = addSlot(QStringLiteral("t1"), at(2025, 6, 14, 11), at(2025, 6, 14, 12));
  for (const QString& s : {a, b, c}) repo->enroll(org, anna, s, QStringLiteral("t1"));
  repo->enroll(org, muted, a, QStringLiteral("t1"));

  MessagesRepository inbox(*db);
  // Both snapshots are read after the last enrol, because the run sees shifts and signups just as
  // they are passed in.
  const auto shifts = repo->watchSlots(QStringLiteral("t1"))->current();
  const auto signups = repo->watchSignups(QStringLiteral("t1"))->current();
  // The helper who muted the kind got nothing and is not counted.
  EXPECT_EQ(helpers::notifyAssignedHelpers(inbox, de(), org, QStringLiteral("t1"), shifts, signups), 1);

  const auto messages = db->selectRows<db::Message>();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].playerId, anna);
  EXPECT_EQ(messages[0].kind, db::MessageKind::helperAssignment);
  EXPECT_EQ(shownText(messages[0].title, Language::en), QStringLiteral("Helper assignment"));
  EXPECT_EQ(messages[0].tournamentId, std::optional<QString>(QStringLiteral("t1")));
  const QStringList lines = shownText(messages[0].body, Language::de).split(QLatin1Char('\n'));
  // One heading and three shifts. The size is asserted first because the lines are then read by
  // index.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Du bist als Helfer eingeteilt:"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("09:00–10:00")));
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("11:00–12:00")));
  EXPECT_TRUE(lines[3].endsWith(QStringLiteral("14:00–15:00")));
}

TEST_P(HelperNotify, AFailingWriteStopsTheRunAndKeepsTheEarlierNotices) {
  addTournament(QStringLiteral("t1"), at(2025, 6, 14, 9));
  const QString first = addPlayer(QStringLiteral("first"));
  const QString third = addPlayer(QStringLiteral("third"));
  const QString s = addSlot(QStringLiteral("t1"), at(2025, 6, 14, 9), at(2025, 6, 14, 10));
  // The second helper has no player row: enforced keys refuse the notice.
  std::vector<db::HelperSlotSignup> signups{signupRow(s, first), signupRow(s, QStringLiteral("nobody")),
                                            signupRow(s, third)};
  // The signups exist in memory alone and are not written to the store, so the missing player
  // first matters when the notice is saved.
  const auto shifts = repo->watchSlots(QStringLiteral("t1"))->current();
  if (foreignKeys()) {
    MessagesRepository inbox(*db);
    EXPECT_ANY_THROW(helpers::notifyAssignedHelpers(inbox, de(), org, QStringLiteral("t1"), shifts, signups));
    // The run goes through first, nobody, third. The second write throws, so the third is not
    // reached, and the first notice stays because no rollback covers the run.
    EXPECT_EQ(count("messages"), 1);
    EXPECT_EQ(count("messages", QStringLiteral("player_id = ?"), {first}), 1);
  } else {
    MessagesRepository inbox(*db);
    EXPECT_EQ(helpers::notifyAssignedHelpers(inbox, de(), org, QStringLiteral("t1"), shifts, signups), 3);
    EXPECT_EQ(count("messages"), 3);  // an id without a player row still receives it
  }
}

// keysName supplies the suffix that tells the two runs apart in the test output.
INSTANTIATE_TEST_SUITE_P(Keys, HelperNotify, ::testing::Values(Keys::enforced, Keys::notEnforced), keysName);

}  // namespace
