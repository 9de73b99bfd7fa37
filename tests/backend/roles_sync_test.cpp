// Two devices per role through the direct synchroniser: what the role may
// write reaches the server and the club's other device; what it may not is
// refused (42501), dropped alone and logged, and never holds up the outbox.
// The inbox of a player's device holds only the messages he may read.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/diagnostics/error_log.h"
#include "core/sync/backend/auth_client.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

// A device signed in as one account: its own database file and synchroniser.
struct RoleDevice {
  // Members are built in the order declared and destroyed in reverse. The remote is made from the
  // client, and the synchroniser from the database, the remote and the scheduler, so each must
  // stay below what it is built from.
  kx::test::TempDb db{&db::AppDatabase::directSync};
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  SupabaseDirectSync sync{*db, remote, scheduler};

  // The schema is installed and the account signed in before any cycle can run. gtest's ASSERT
  // macros return from the function and cannot be used in a constructor, so a failed sign-in is
  // recorded here and the test goes on to fail in its cycles.
  explicit RoleDevice(const Account& who) {
    SyncTrackingSchema::ensureInstalled(*db);
    auto r =
        awaitSession([&](backend::SessionCallback cb) { client.auth().signInWithPassword(who.email, kPassword, cb); });
    EXPECT_TRUE(r.session.has_value());
  }
  // Runs one synchronisation and waits up to 60 seconds for its callback, which makes the
  // asynchronous call usable as a plain step. A refused write must not show up as lastError: it is
  // counted in the returned status as dropped, so this check holds for cycles with refusals too.
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    const auto s = sync.status();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    return s;
  }
  // Counts in the device's local database; serverCount is the counterpart for the server.
  int64_t count(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db->select(sql, args).scalar()); }
};

// One fixed instant for every local write, bound as text. Rows placed directly on the server take
// now() instead.
constexpr const char* kStamp = "2026-03-01T10:00:00.000Z";

// A club with an admin's second device and one account of the role under test.
struct SyncClub {
  QString org = makeOrg(QStringLiteral("Sync-Rollen"));
  Account admin = signUp(QStringLiteral("admin")), member;
  // Four tournaments that differ in one point each: the member is a director of the first only,
  // the third is the ladder (type 0) on which both players have a seat, and the last lets players
  // post in its chat.
  QString directed = newId(), other = newId(), ladder = newId(), open = newId();

  // The role code goes into the member's user row, while the admin has code 1 in every club. The
  // user rows come first and the tournaments next, because the director row and the seats name
  // them.
  SyncClub(int role) : member(signUp(QStringLiteral("member"))) {
    addUserRow(admin, org, 1, true);
    addUserRow(member, org, role, true);
    for (const auto& [id, type, posts] : {std::tuple{directed, 4, false}, std::tuple{other, 4, false},
                                          std::tuple{ladder, 0, false}, std::tuple{open, 4, true}})
      LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                       "chat_allow_player_posts, created_at) VALUES ($1, $2, 'T', now(), 2, $3::int, "
                                       "$4::boolean, now())"),
                        {id, org, QString::number(type), posts ? "true" : "false"});
    // Written whatever the role is, so a case with another role also has a member who is listed as
    // director of this tournament.
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at) "
                       "VALUES ($1, $2, $3, $4, now())"),
        {newId(), org, directed, member.rowId});
    // The ladder: the admin on top, the member in the row below.
    for (const auto& [player, row] : {std::pair{admin.playerId, 1}, std::pair{member.playerId, 2}})
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                         "start_position, current_position, start_row, current_row, created_at, updated_at) "
                         "VALUES ($1, $2, $3, $4, $5::int, $5::int, $5::int, $5::int, now(), now())"),
          {newId(), org, ladder, player, QString::number(row)});
  }
};

// One local write as the application's stores make it.
struct Write {
  // The table and id let onServer find the row again, and the first word of the statement tells it
  // what arrival means, so the SQL must begin with INSERT, UPDATE or DELETE in capitals.
  QString table, id, sql;
  db::SqlArgs args;
};

Write newVenue(const SyncClub& c) {
  const QString id = newId();
  return {QStringLiteral("venues"),
          id,
          QStringLiteral(
              "INSERT INTO venues (id, organization_id, name, created_at, updated_at) VALUES (?, ?, 'Platz', ?, ?)"),
          {id, c.org, QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)}};
}
// Switches off a setting that must still be on at the server beforehand: onServer reads "off" as
// arrived, and the cases that refuse this write rely on finding it unchanged.
Write ownProfile(const SyncClub& c) {
  return {QStringLiteral("players"),
          c.member.playerId,
          QStringLiteral("UPDATE players SET notif_internal_enabled = 0, updated_at = ? WHERE id = ?"),
          {QString::fromLatin1(kStamp), c.member.playerId}};
}
// Enters the member's own player in the given tournament. The director case uses it twice, with
// only the tournament differing, so the directorship alone decides between allowed and refused.
Write participant(const SyncClub& c, const QString& tournament) {
  const QString id = newId();
  return {
      QStringLiteral("tournament_players"),
      id,
      QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, start_position, "
                     "current_position, created_at, updated_at) VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
      {id, c.org, tournament, c.member.playerId, QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)}};
}
// Fits the seats SyncClub sets up: the member in position 2 challenges the admin in position 1 and
// wins 13 to 5, so the positions go from 2 and 1 to 1 and 2.
Write ladderGame(const SyncClub& c) {
  const QString id = newId();
  return {
      QStringLiteral("games"),
      id,
      QStringLiteral("INSERT INTO games (id, organization_id, tournament_id, played_at, challenger_id, opponent_id, "
                     "score_challenger, score_opponent, winner_id, pos_challenger_before, pos_opponent_before, "
                     "pos_challenger_after, pos_opponent_after, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?, ?, ?, 13, 5, ?, 2, 1, 1, 2, ?, ?)"),
      {id, c.org, c.ladder, QString::fromLatin1(kStamp), c.member.playerId, c.admin.playerId, c.member.playerId,
       QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)}};
}
Write chatPost(const SyncClub& c) {
  const QString id = newId();
  return {QStringLiteral("tournament_chat_messages"),
          id,
          QStringLiteral("INSERT INTO tournament_chat_messages (id, organization_id, tournament_id, author_player_id, "
                         "author_name, is_leader, message_type, body, created_at, updated_at) "
                         "VALUES (?, ?, ?, ?, 'Name', 0, 0, 'Hallo', ?, ?)"),
          {id, c.org, c.open, c.member.playerId, QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)}};
}
Write deleteTournament(const SyncClub& c) {
  return {QStringLiteral("tournaments"), c.other, QStringLiteral("DELETE FROM tournaments WHERE id = ?"), {c.other}};
}
Write invitation(const SyncClub& c) {
  const QString id = newId();
  return {QStringLiteral("organization_invitations"),
          id,
          QStringLiteral("INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                         "invited_by_user_id, token, expires_at, created_at, updated_at) "
                         "VALUES (?, ?, 'x@club.test', 3, ?, ?, '2030-01-01T00:00:00.000Z', ?, ?)"),
          {id, c.org, c.member.rowId, newId(), QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)}};
}

// Tells whether the write took effect on the server. For a deletion that means the row is gone, so
// a refused deletion gives false because the count is still 1.
bool onServer(const Write& w) {
  if (w.sql.startsWith(QLatin1String("DELETE")))
    return serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(w.table), {w.id}) == 0;
  // Looks at the one column ownProfile changes; an update of anything else would need its own
  // check here.
  if (w.sql.startsWith(QLatin1String("UPDATE")))
    return LocalBackend::sqlValue(QStringLiteral("SELECT notif_internal_enabled FROM players WHERE id = $1"), {w.id}) ==
           QLatin1String("f");
  return serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(w.table), {w.id}) == 1;
}

}  // namespace

TEST(RolesThroughSync, EachRolesWritesArriveOrAreDroppedAlone) {
  struct Case {
    const char* role;
    int code;
    // Plain function pointers, so the cases can name the builders before a club exists. The unary
    // plus in the table turns a lambda without captures into such a pointer.
    std::vector<Write (*)(const SyncClub&)> allowed, refused;
  };
  const std::vector<Case> cases = {
      {"player", 0, {&ownProfile, &ladderGame, &chatPost}, {&newVenue, &deleteTournament}},
      {"admin", 1, {&newVenue, &deleteTournament}, {&invitation}},
      {"director",
       2,
       {+[](const SyncClub& c) { return participant(c, c.directed); }, &newVenue},
       {+[](const SyncClub& c) { return participant(c, c.other); }}},
      {"view only", 4, {}, {&ownProfile, &ladderGame}},
      {"scoreboard", 5, {}, {&chatPost, &ownProfile}},
      {"senior",
       6,
       {&ladderGame, &ownProfile},
       {&newVenue, +[](const SyncClub& c) { return participant(c, c.other); }}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    // The log is one instance for the whole process; without the reset, refusals of the previous
    // role would be counted again below.
    ErrorLog::instance().resetForTests();
    SyncClub club(c.code);
    RoleDevice mine(club.member), theirs(club.admin);
    // The first cycle brings the club onto the device. Without it the local UPDATE and DELETE
    // would match no row and leave nothing to upload.
    mine.cycle();
    theirs.cycle();
    ASSERT_EQ(mine.count(QStringLiteral("SELECT count(*) FROM tournaments")), 4);

    std::vector<Write> allowed, refused;
    for (auto make : c.allowed) allowed.push_back(make(club));
    for (auto make : c.refused) refused.push_back(make(club));
    // Refused and allowed writes interleaved in one outbox.
    for (size_t i = 0; i < std::max(allowed.size(), refused.size()); ++i) {
      // The refused write goes first in each round. For the player the order is venue, profile,
      // tournament deletion, game, chat post, so allowed writes stand behind refused ones and
      // would stay pending if a refusal blocked the queue.
      if (i < refused.size()) mine.db->execute(refused[i].sql, refused[i].args);
      if (i < allowed.size()) mine.db->execute(allowed[i].sql, allowed[i].args);
    }
    const auto s = mine.cycle();
    // Dropped writes leave the outbox as well, so nothing may remain pending.
    EXPECT_EQ(s.pending, 0);
    EXPECT_EQ(s.dropped, int64_t(refused.size()));
    for (const auto& w : allowed) EXPECT_TRUE(onServer(w)) << "allowed " << w.table.toStdString() << " did not arrive";
    for (const auto& w : refused)
      EXPECT_FALSE(onServer(w)) << "refused " << w.table.toStdString() << " reached the server";
    // Expects one log entry per refused write, recognised by the exact start of its message,
    // including the error code.
    int permissionRefusals = 0;
    for (const auto& e : ErrorLog::instance().entries())
      if (e.message.startsWith(QLatin1String("Sync-Upload verworfen (42501): "))) ++permissionRefusals;
    EXPECT_EQ(permissionRefusals, int(refused.size()));

    // The other device of the club receives what was allowed, and the
    // role's device receives the other device's changes.
    theirs.cycle();
    for (const auto& w : allowed) {
      // Only insertions are checked: a deleted row would count 0, and an updated one was on the
      // device already.
      if (w.sql.startsWith(QLatin1String("INSERT"))) {
        EXPECT_EQ(theirs.count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE id = ?").arg(w.table), {w.id}), 1);
      }
    }
    const QString venue = newId();
    theirs.db->execute(
        QStringLiteral(
            "INSERT INTO venues (id, organization_id, name, created_at, updated_at) VALUES (?, ?, 'Neu', ?, ?)"),
        {venue, club.org, QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)});
    // The admin's device must upload before the member's device fetches. Even the roles with no
    // allowed write must receive the venue.
    theirs.cycle();
    mine.cycle();
    EXPECT_EQ(mine.count(QStringLiteral("SELECT count(*) FROM venues WHERE id = ?"), {venue}), 1);
  }
}

TEST(RolesThroughSync, APlayersDeviceHoldsOnlyTheMessagesHeMayRead) {
  ErrorLog::instance().resetForTests();
  SyncClub club(0);
  Account bystander = signUp(QStringLiteral("bystander"));
  addUserRow(bystander, club.org, 0, true);
  RoleDevice adminDevice(club.admin);
  struct Msg {
    QString id = newId();
    QString to;
    int kind;
  };
  // The member may read the first, addressed to him, and the last, which is addressed to the
  // bystander but of kind 13. The two between, of kinds 7 and 3 for the bystander, must not reach
  // his device.
  const std::vector<Msg> msgs = {{newId(), club.member.playerId, 7},
                                 {newId(), bystander.playerId, 7},
                                 {newId(), bystander.playerId, 3},
                                 {newId(), bystander.playerId, 13}};
  for (const auto& m : msgs)
    adminDevice.db->execute(
        QStringLiteral("INSERT INTO messages (id, organization_id, player_id, kind, title, body, created_at, "
                       "updated_at) VALUES (?, ?, ?, ?, 't', 'b', ?, ?)"),
        {m.id, club.org, m.to, int64_t(m.kind), QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)});
  adminDevice.cycle();
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM messages WHERE organization_id = $1"), {club.org}), 4);

  RoleDevice playerDevice(club.member);
  playerDevice.cycle();
  QStringList held;
  for (const auto& r : playerDevice.db->select(QStringLiteral("SELECT id FROM messages ORDER BY id")).rows_)
    held << db::toText(r[0]);
  QStringList expected = {msgs[0].id, msgs[3].id};
  // The ids are new in each run, so both lists are put in order before they are compared.
  expected.sort();
  EXPECT_EQ(held, expected);
  // Marking his own message read reaches the server; the message he sends
  // reaches its addressee's inbox.
  playerDevice.db->execute(QStringLiteral("UPDATE messages SET read_at = ?, updated_at = ? WHERE id = ?"),
                           {QString::fromLatin1(kStamp), QString::fromLatin1(kStamp), msgs[0].id});
  const QString notice = newId();
  playerDevice.db->execute(
      QStringLiteral("INSERT INTO messages (id, organization_id, player_id, kind, title, body, created_at, "
                     "updated_at) VALUES (?, ?, ?, 7, 'Training', 'Kommst du?', ?, ?)"),
      {notice, club.org, bystander.playerId, QString::fromLatin1(kStamp), QString::fromLatin1(kStamp)});
  // Covers both the read mark and the new message: neither may be refused.
  EXPECT_EQ(playerDevice.cycle().dropped, 0);
  EXPECT_FALSE(
      LocalBackend::sqlValue(QStringLiteral("SELECT read_at FROM messages WHERE id = $1"), {msgs[0].id}).isEmpty());
  // Signed in only now, so its first cycle fetches the inbox with the notice already on the
  // server.
  RoleDevice bystanderDevice(bystander);
  bystanderDevice.cycle();
  EXPECT_EQ(bystanderDevice.count(QStringLiteral("SELECT count(*) FROM messages WHERE id = ?"), {notice}), 1);
  EXPECT_EQ(bystanderDevice.count(QStringLiteral("SELECT count(*) FROM messages WHERE id = ?"), {msgs[0].id}), 0);
}
