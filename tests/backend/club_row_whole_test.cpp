// What the admin's device writes of the club's own row reaches the server,
// and no account is left shown as a player the club does not hold.
#include <gtest/gtest.h>

#include "club_accounts.h"
#include "core/sync/refused_changes.h"
#include "support/event_loop.h"
#include "sync_devices.h"

namespace kx::test {
namespace {

using backend::BackendCallback;
using backend::BackendResponse;

std::string codeOf(const BackendResponse& r) { return r.error ? r.error->code().toStdString() : std::string("passed"); }
std::string said(const BackendResponse& r) {
  return r.error ? r.error->message().toStdString() : std::string("passed");
}

// The admin's device sends the club's row as it sends every row; what the
// admin sets of it (when the demo data expires) is taken, what changes only
// through the procedures is still refused.
TEST(ClubRowWhole, TheAdminsDeviceSetsWhenTheDemoDataExpires) {
  Club club;
  Device a(club);
  a.cleanCycle();
  a.db->execute(QStringLiteral("UPDATE organizations SET demo_data_expires_at = ?, updated_at = ? WHERE id = ?"),
                {QStringLiteral("2027-02-01T10:00:00.000Z"), QStringLiteral("2026-12-29T10:00:00.000Z"), club.org});
  a.cleanCycle();
  for (const auto& r : sync::RefusedChanges::list(*a.db))
    ADD_FAILURE() << r.table.toStdString() << ": " << r.code.toStdString() << " " << r.message.toStdString();
  const QString expiresSql = QStringLiteral(
      "SELECT coalesce(to_char(demo_data_expires_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI'), '-') "
      "FROM organizations WHERE id = $1");
  EXPECT_EQ(LocalBackend::sqlValue(expiresSql, {club.org}), QStringLiteral("2027-02-01T10:00"));
  // Removing the demo data clears it.
  a.db->execute(QStringLiteral("UPDATE organizations SET demo_data_expires_at = NULL, updated_at = ? WHERE id = ?"),
                {QStringLiteral("2026-12-29T11:00:00.000Z"), club.org});
  a.cleanCycle();
  EXPECT_EQ(LocalBackend::sqlValue(expiresSql, {club.org}), QStringLiteral("-"));
  EXPECT_TRUE(sync::RefusedChanges::list(*a.db).empty());
  // A setting of the procedures sent the same way is refused as before.
  LocalBackend::sql(QStringLiteral("UPDATE organizations SET join_code = 'ABC123' WHERE id = $1"), {club.org});
  a.cleanCycle();
  a.db->execute(QStringLiteral("UPDATE organizations SET join_code = 'ZZZ999', updated_at = ? WHERE id = ?"),
                {QStringLiteral("2026-12-29T12:00:00.000Z"), club.org});
  a.cycle();
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT join_code FROM organizations WHERE id = $1"), {club.org}),
            QStringLiteral("ABC123"));
  const auto refused = sync::RefusedChanges::list(*a.db);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused.front().code, QStringLiteral("42501"));
}

// An account is shown as a player of its club or as itself: never linked to
// a player the club deleted, and a player an account is shown as is not
// deleted. A player still on its way may be named: accounts travel first.
TEST(ClubRowWhole, NoAccountIsLeftShownAsAPlayerTheClubDoesNotHold) {
  TwoClubs clubs;
  const auto playerRow = [&](const QString& id) {
    return stamps(Json{{"id", id.toStdString()},
                       {"organization_id", clubs.orgA.toStdString()},
                       {"first_name", "Rita"},
                       {"last_name", "Rot"}});
  };
  const auto write = [&](const QString& table, const Json& row) {
    return await([&](BackendCallback cb) { clubs.adminA.client->from(table).upsert(row, cb); });
  };
  const auto link = [&](Account& login, const QString& player) {
    login.rowId = newId();
    return write(QStringLiteral("users"), stamps(Json{{"id", login.rowId.toStdString()},
                                                      {"organization_id", clubs.orgA.toStdString()},
                                                      {"supabase_user_id", login.uid.toStdString()},
                                                      {"username", ("rita-" + login.rowId.left(6)).toStdString()},
                                                      {"email", login.email.toStdString()},
                                                      {"role", 0},
                                                      {"player_id", player.toStdString()}}));
  };
  const auto removePlayer = [&](const QString& id) {
    return await([&](BackendCallback cb) {
      clubs.adminA.client->from(QStringLiteral("players")).eq(QStringLiteral("id"), id).remove(cb);
    });
  };
  const auto linkOf = [&](const Account& a) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(player_id, '-') FROM users WHERE id = $1"),
                                  {a.rowId});
  };

  // The account first, its player after it: both taken, the link whole.
  Account early = signUp(QStringLiteral("rita"));
  const QString coming = newId();
  const auto linked = link(early, coming);
  ASSERT_EQ(codeOf(linked), "passed") << said(linked);
  ASSERT_EQ(codeOf(write(QStringLiteral("players"), playerRow(coming))), "passed");
  EXPECT_EQ(linkOf(early), coming);

  // The player an account is shown as stays.
  const auto kept = removePlayer(coming);
  EXPECT_EQ(codeOf(kept), "23K03") << said(kept);
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM players WHERE id = $1"), {coming}), 1);
  EXPECT_EQ(linkOf(early), coming);

  // A player the club deleted is no account's to be shown as.
  const QString gone = newId();
  ASSERT_EQ(codeOf(write(QStringLiteral("players"), playerRow(gone))), "passed");
  ASSERT_EQ(codeOf(removePlayer(gone)), "passed");
  Account late = signUp(QStringLiteral("rita"));
  const auto refused = link(late, gone);
  EXPECT_EQ(codeOf(refused), "23K02") << said(refused);
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM users WHERE id = $1"), {late.rowId}), 0);
  const auto relinked = await([&](BackendCallback cb) {
    clubs.adminA.client->from(QStringLiteral("users"))
        .eq(QStringLiteral("id"), early.rowId)
        .update(Json{{"player_id", gone.toStdString()}}, cb);
  });
  EXPECT_EQ(codeOf(relinked), "23K02") << said(relinked);
  EXPECT_EQ(linkOf(early), coming);

  // An account the server holds linked to a player that is gone since (held
  // from before the rule): the device's resend of it, with only its role
  // changed, is its update and is kept.
  Account held = signUp(QStringLiteral("rita"));
  const QString lost = newId();
  ASSERT_EQ(codeOf(link(held, lost)), "passed");
  LocalBackend::sql(QStringLiteral("INSERT INTO sync_tombstones (table_name, row_id, organization_id) "
                                   "VALUES ('players', $1, $2)"),
                    {lost, clubs.orgA});
  Json resent = stamps(Json{{"id", held.rowId.toStdString()},
                            {"organization_id", clubs.orgA.toStdString()},
                            {"supabase_user_id", held.uid.toStdString()},
                            {"username", ("rita-" + held.rowId.left(6)).toStdString()},
                            {"email", held.email.toStdString()},
                            {"role", 1},
                            {"player_id", lost.toStdString()}});
  const auto pushed =
      rpc(clubs.adminA, QStringLiteral("push_rows"), {{"p_table", "users"}, {"p_rows", Json::array({resent})}});
  ASSERT_EQ(codeOf(pushed), "passed") << said(pushed);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role::text FROM users WHERE id = $1"), {held.rowId}),
            QStringLiteral("1"))
      << pushed.body.toStdString();
  EXPECT_EQ(linkOf(held), lost);
}

}  // namespace
}  // namespace kx::test
