// Two devices of one club never undo each other's work: edits of one row
// merge field by field, the later change of a field wins wherever it
// arrives, and what the server refuses leaves the device as well.
#include <gtest/gtest.h>

#include <QDateTime>
#include <map>
#include <set>

#include "backend_fixture.h"
#include "core/backup/club_restore.h"
#include "core/backup/org_backup_service.h"
#include "core/diagnostics/error_log.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/services/demotion_service.h"
#include "core/util/clock.h"
#include "core/sync/refused_changes.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/refused_changes_view.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

QString local(Device& d, const QString& table, const QString& column, const QString& id) {
  return db::toText(
      d.db->select(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE id = ?").arg(column, table), {id}).scalar());
}
QString server(const QString& table, const QString& column, const QString& id) {
  return LocalBackend::sqlValue(
      QStringLiteral("SELECT \"%1\"::text FROM public.\"%2\" WHERE id = $1").arg(column, table), {id});
}
void edit(Device& d, const QString& table, const QString& column, const QString& value, const QString& id) {
  d.db->execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE id = ?").arg(table, column), {value, id});
}
std::vector<RefusedChange> notices(Device& d, const QString& code) {
  std::vector<RefusedChange> out;
  for (auto& c : RefusedChanges::list(*d.db))
    if (c.code == code) out.push_back(std::move(c));
  return out;
}

}  // namespace

struct NothingLostEdits : ::testing::Test {
  void SetUp() override { ErrorLog::instance().resetForTests(); }
  Club club;
};

// B, offline, changes one field; A then changes another, or the same one.
TEST_F(NothingLostEdits, EditsOfOneRowOnTwoDevicesMergeAndTheLaterChangeOfAFieldWins) {
  struct Case {
    const char* table;
    const char* first;   // A's field
    const char* second;  // B's field
  };
  const std::vector<Case> cases = {
      {"club_events", "title", "location"},  {"event_polls", "title", "description"},
      {"helper_slots", "title", "location"}, {"players", "first_name", "last_name"},
      {"games", "notes", "weather"},
  };
  Device a(club), b(club);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const QString t = QString::fromLatin1(c.table), first = QString::fromLatin1(c.first),
                  second = QString::fromLatin1(c.second), id = newId();
    // each step's changes are noted ten minutes after the step before's
    a.insertWithParents(t, id, {{first, QStringLiteral("first-0")}, {second, QStringLiteral("second-0")}});
    backdateUnsent(*a.db, 50);
    a.cleanCycle();
    b.cleanCycle();
    ASSERT_EQ(local(b, t, first, id), "first-0");

    // different fields: both stay, on both devices and the server
    edit(b, t, second, QStringLiteral("second-b"), id);
    edit(a, t, first, QStringLiteral("first-a"), id);
    backdateUnsent(*a.db, 40);
    backdateUnsent(*b.db, 40);
    a.cleanCycle();
    b.cleanCycle();
    a.cleanCycle();
    for (Device* d : {&a, &b}) {
      EXPECT_EQ(local(*d, t, first, id), "first-a");
      EXPECT_EQ(local(*d, t, second, id), "second-b");
    }
    EXPECT_EQ(server(t, first, id), "first-a");
    EXPECT_EQ(server(t, second, id), "second-b");
    EXPECT_TRUE(notices(a, RefusedChanges::kOverruled).empty());
    EXPECT_TRUE(notices(b, RefusedChanges::kOverruled).empty());

    // the same field: B's change is older although it arrives last, so A's stays
    edit(b, t, first, QStringLiteral("first-b-older"), id);
    backdateUnsent(*b.db, 30);
    edit(a, t, first, QStringLiteral("first-a-newer"), id);
    backdateUnsent(*a.db, 20);
    a.cleanCycle();
    const auto s = b.cleanCycle();
    a.cleanCycle();
    EXPECT_EQ(server(t, first, id), "first-a-newer");
    EXPECT_EQ(local(a, t, first, id), "first-a-newer");
    EXPECT_EQ(local(b, t, first, id), "first-a-newer");
    EXPECT_EQ(local(b, t, second, id), "second-b");
    // B says that its change did not count, naming the row
    const auto lost = notices(b, RefusedChanges::kOverruled);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].rowId, id);
    EXPECT_EQ(lost[0].subject.table, t);
    EXPECT_FALSE(lost[0].subject.empty());
    EXPECT_GE(s.dropped, 1);
    EXPECT_TRUE(notices(a, RefusedChanges::kOverruled).empty());
    RefusedChanges::ensureInstalled(*b.db);
    b.db->execute(QStringLiteral("DELETE FROM _sync_refused"));

    // and a later change that arrives last wins as before
    edit(a, t, first, QStringLiteral("first-a-older"), id);
    backdateUnsent(*a.db, 10);
    edit(b, t, first, QStringLiteral("first-b-newer"), id);
    a.cleanCycle();
    b.cleanCycle();
    a.cleanCycle();
    EXPECT_EQ(server(t, first, id), "first-b-newer");
    EXPECT_EQ(local(a, t, first, id), "first-b-newer");
    EXPECT_EQ(a.pending() + b.pending(), 0);
  }
}

// A member's offline changes the server refuses: the device takes the
// server's rows again and names each thing as the member knows it.
TEST_F(NothingLostEdits, ARefusedChangeLeavesTheDeviceAndIsNamedInTheMembersWords) {
  Device admin(club);
  const QString player = newId();
  const QString mail = club.addAccount(QStringLiteral("pl-") + newId().left(8), 0, player);
  Device member(club, false);
  member.signInAs(mail);
  const QString event = newId(), poll = newId(), gone = newId();
  admin.addPlayer(player, "Paula");
  admin.insert("club_events", event, {{"title", QStringLiteral("Sommerfest")}});
  admin.insert("event_polls", poll, {{"title", QStringLiteral("Vereinsabend")}});
  admin.insert("event_polls", gone, {{"title", QStringLiteral("Ausflug")}});
  admin.cleanCycle();
  member.cleanCycle();
  ASSERT_EQ(local(member, "club_events", "title", event), "Sommerfest");

  // offline: a changed title, a deleted poll and a new date for another
  edit(member, "club_events", "title", QStringLiteral("Winterfest"), event);
  member.db->execute(QStringLiteral("DELETE FROM event_polls WHERE id = ?"), {gone});
  const QString option = newId();
  member.insert("event_poll_options", option,
                {{"poll_id", poll}, {"start_at", QStringLiteral("2026-05-12T10:00:00.000Z")}});
  const auto s = member.cleanCycle();
  EXPECT_EQ(s.pending, 0);
  EXPECT_GE(s.dropped, 3);
  // the server's rows, also on the device
  EXPECT_EQ(local(member, "club_events", "title", event), "Sommerfest");
  EXPECT_EQ(member.count(QStringLiteral("SELECT count(*) FROM event_polls WHERE id = ?"), {gone}), 1);
  EXPECT_EQ(member.count(QStringLiteral("SELECT count(*) FROM event_poll_options WHERE id = ?"), {option}), 0);
  EXPECT_EQ(serverCount("SELECT count(*) FROM event_poll_options WHERE id = $1", {option}), 0);
  // they stay so after the next cycles, which send nothing of them again
  member.recorder.requests.clear();
  member.cleanCycle();
  EXPECT_TRUE(member.recorder.writes().empty());
  EXPECT_EQ(local(member, "club_events", "title", event), "Sommerfest");

  QStringList named;
  const auto& de = AppLocalizations::forLanguage(Language::de);
  for (const auto& c : RefusedChanges::list(*member.db)) named << refusedThingText(de, c);
  EXPECT_TRUE(named.contains(QStringLiteral("Termin „Sommerfest“"))) << named.join('|').toStdString();
  EXPECT_TRUE(named.contains(QStringLiteral("Umfrage „Ausflug“"))) << named.join('|').toStdString();
  EXPECT_TRUE(named.contains(QStringLiteral("Umfragetermin vom 12.5.2026"))) << named.join('|').toStdString();
  for (const QString& n : named) EXPECT_FALSE(n.contains(QLatin1Char('_'))) << n.toStdString();
}

// A write that meets a row on another of its unique keys changes that row,
// never its id: every device keeps knowing it by the id it has.
TEST_F(NothingLostEdits, AnUpsertOnAUniqueKeyKeepsTheRowsId) {
  Device a(club), b(club);
  const QString group = newId(), player = newId(), first = newId(), second = newId();
  a.addPlayer(player, "Gerd");
  a.insert("player_groups", group, {{"name", QStringLiteral("Senioren")}});
  a.cleanCycle();
  b.cleanCycle();
  a.insert("player_group_members", first, {{"group_id", group}, {"player_id", player}});
  a.cleanCycle();

  Json row = {{"id", second.toStdString()},
              {"organization_id", club.org.toStdString()},
              {"group_id", group.toStdString()},
              {"player_id", player.toStdString()},
              {"created_at", kLocalStamp.toStdString()},
              {"updated_at", kLocalStamp.toStdString()}};
  const auto r = await([&](backend::BackendCallback done) {
    b.client.from(QStringLiteral("player_group_members"))
        .onConflict(QStringLiteral("group_id,player_id"))
        .upsert(row, done);
  });
  ASSERT_FALSE(r.error) << r.error->message().toStdString();
  EXPECT_EQ(serverCount("SELECT count(*) FROM player_group_members WHERE id = $1", {first}), 1);
  EXPECT_EQ(serverCount("SELECT count(*) FROM player_group_members WHERE group_id = $1", {group}), 1);

  // the same pair entered on a device that has not seen the server's row
  // yet, under an id of its own, ends in the server's row there too
  b.insert("player_group_members", second, {{"group_id", group}, {"player_id", player}});
  b.cleanCycle();
  a.cleanCycle();
  for (Device* d : {&a, &b})
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM player_group_members WHERE group_id = ? AND id = ?"),
                       {group, first}),
              1);
  for (Device* d : {&a, &b})
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM player_group_members WHERE group_id = ?"), {group}), 1);
}

// One challenge's result entered on two devices before either synced: the
// server takes the first, refuses the second, and the ladder moves only
// through the game it took, on every device.
TEST_F(NothingLostEdits, AChallengesResultEnteredOnTwoDevicesAtOnceCountsOnce) {
  const QString ladder = newId(), top = newId(), low = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Leiter', now(), 2, 0, now(), now())"),
                    {ladder, club.org});
  for (const auto& [player, pos, row, slot] : {std::tuple{top, 1, 1, 1}, std::tuple{low, 2, 2, 1}}) {
    LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                     "updated_at) VALUES ($1, $2, 'P', $1, now(), now())"),
                      {player, club.org});
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                       "start_position, current_position, start_row, current_row, start_slot, current_slot, "
                       "created_at, updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, $6::int, $6::int, "
                       "$7::int, $7::int, now(), now())"),
        {newId(), club.org, ladder, player, QString::number(pos), QString::number(row), QString::number(slot)});
  }
  Device a(club), b(club);
  a.cleanCycle();
  b.cleanCycle();
  const Timestamp played = Timestamp::fromStorageText(QStringLiteral("2026-05-01T10:00:00.000Z"));
  // A: the challenger lost, nobody moves; B: the challenger won, they swap
  const QString kept = GamesRepository(*a.db).recordGame({ladder, low, top, 4, 13, played});
  const QString lost = GamesRepository(*b.db).recordGame({ladder, low, top, 13, 4, played});
  a.cleanCycle();
  b.cleanCycle();
  a.cleanCycle();

  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE tournament_id = $1", {ladder}), 1);
  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE id = $1", {kept}), 1);
  const QString seats = QStringLiteral(
      "SELECT group_concat(player_id || ':' || current_position || '@' || current_row || "
      "'.' || current_slot, ',') FROM (SELECT * FROM tournament_players WHERE "
      "tournament_id = ? ORDER BY player_id)");
  const QString serverSeats = LocalBackend::sqlValue(
      QStringLiteral(
          "SELECT string_agg(player_id || ':' || current_position || '@' || current_row || '.' || current_slot, "
          "',' ORDER BY player_id) FROM tournament_players WHERE tournament_id = $1"),
      {ladder});
  EXPECT_EQ(serverSeats, (top < low ? top + ":1@1.1," + low + ":2@2.1" : low + ":2@2.1," + top + ":1@1.1"));
  for (Device* d : {&a, &b}) {
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM games WHERE tournament_id = ?"), {ladder}), 1);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM games WHERE id = ?"), {kept}), 1);
    EXPECT_EQ(db::toText(d->db->select(seats, {ladder}).scalar()), serverSeats);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM position_history WHERE game_id = ?"), {lost}), 0);
    EXPECT_EQ(d->pending(), 0);
  }
  EXPECT_EQ(serverCount("SELECT count(*) FROM position_history WHERE game_id = $1", {lost}), 0);
  // the notices of the refused game went with it: those of the kept one stay
  EXPECT_EQ(serverCount("SELECT count(*) FROM messages WHERE tournament_id = $1", {ladder}), 2);
  for (Device* d : {&a, &b})
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM messages WHERE tournament_id = ?"), {ladder}), 2);
  // B says that its entry did not count, and why, in the member's words
  bool told = false;
  for (const auto& c : RefusedChanges::list(*b.db)) {
    if (c.table != "games" || c.rowId != lost) continue;
    told = true;
    EXPECT_EQ(refusedReasonText(AppLocalizations::forLanguage(Language::de), c.code),
              QStringLiteral("Dieses Ergebnis wurde schon auf einem anderen Gerät eingetragen."));
  }
  EXPECT_TRUE(told);
  EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
}

namespace {

// A pyramid ladder of five rows on the server with a deadline an hour past
// due: its id and the deadline's.
std::pair<QString, QString> ladderWithDueDeadline(const Club& club) {
  const QString ladder = newId(), deadline = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Pyramide', now() - interval '10 days', "
                                   "2, 0, now(), now())"),
                    {ladder, club.org});
  std::vector<QString> players;
  int pos = 0;
  for (int row = 1; row <= 5; ++row)
    for (int slot = 1; slot <= row; ++slot) {
      const QString player = newId();
      players.push_back(player);
      LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                       "updated_at) VALUES ($1, $2, $3, 'P', now(), now())"),
                        {player, club.org, QStringLiteral("S%1").arg(++pos)});
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                         "start_position, current_position, start_row, current_row, start_slot, current_slot, "
                         "created_at, updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, $6::int, $6::int, "
                         "$7::int, $7::int, now(), now())"),
          {newId(), club.org, ladder, player, QString::number(pos), QString::number(row), QString::number(slot)});
    }
  LocalBackend::sql(QStringLiteral("INSERT INTO tournament_deadlines (id, organization_id, tournament_id, "
                                   "deadline_at, created_at, updated_at) VALUES ($1, $2, $3, now() - interval '1 "
                                   "hour', now(), now())"),
                    {deadline, club.org, ladder});
  return {ladder, deadline};
}

}  // namespace

// A deadline due on a ladder held by two devices: A runs it, then a game
// moves a player up; B, offline on the old state, runs the same deadline and
// comes back. The server refuses the second run, B takes the server's seats,
// history and notices again and says so; the plan stays a plan everywhere,
// with one processing, one notice per demoted player and one history.
TEST_F(NothingLostEdits, ADeadlineRunOnTwoDevicesCountsOnceAndThePlanStaysWhole) {
  const auto [ladder, deadline] = ladderWithDueDeadline(club);
  Device a(club), b(club);
  a.cleanCycle();
  b.cleanCycle();
  // B goes offline; A runs the deadline and syncs.
  ASSERT_EQ(DemotionService(*a.db).processDueDeadlines(), 1);
  a.cleanCycle();
  const QString processed = server("tournament_deadlines", "processed_at", deadline);
  ASSERT_FALSE(processed.isEmpty());
  const int historyRows = serverCount("SELECT count(*) FROM position_history WHERE deadline_id = $1", {deadline});
  const int demotionNotices =
      serverCount("SELECT count(*) FROM messages WHERE tournament_id = $1 AND kind = 0", {ladder});
  ASSERT_GT(historyRows, 0);
  ASSERT_GT(demotionNotices, 0);
  // Then a game on A between #13 and #11.
  auto at = [&](Device& d, int position) {
    return db::toText(d.db->select(QStringLiteral("SELECT player_id FROM tournament_players WHERE tournament_id = ? "
                                                  "AND current_position = ?"),
                                   {ladder, int64_t(position)})
                          .scalar());
  };
  GamesRepository(*a.db).recordGame(
      {ladder, at(a, 13), at(a, 11), 13, 5, Timestamp::fromStorageText(QStringLiteral("2030-01-01T10:00:00.000Z"))});
  a.cleanCycle();
  const auto afterGame = deviceSeatsOf(*a.db, ladder);
  // B, still on the old state, runs the same deadline and comes back.
  ASSERT_EQ(DemotionService(*b.db).processDueDeadlines(), 1);
  b.cleanCycle();
  b.cleanCycle();
  a.cleanCycle();

  EXPECT_EQ(server("tournament_deadlines", "processed_at", deadline), processed);
  const auto seats = serverSeatsOf(ladder);
  EXPECT_EQ(seats, afterGame);
  EXPECT_TRUE(seatPlanFaults(seats).isEmpty()) << seatPlanFaults(seats).join(", ").toStdString();
  for (Device* d : {&a, &b}) {
    EXPECT_EQ(deviceSeatsOf(*d->db, ladder), seats);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM position_history WHERE deadline_id = ?"), {deadline}),
              historyRows);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM messages WHERE tournament_id = ? AND kind = 0"), {ladder}),
              demotionNotices);
    EXPECT_EQ(d->pending(), 0);
  }
  EXPECT_EQ(serverCount("SELECT count(*) FROM position_history WHERE deadline_id = $1", {deadline}), historyRows);
  EXPECT_EQ(serverCount("SELECT count(*) FROM messages WHERE tournament_id = $1 AND kind = 0", {ladder}),
            demotionNotices);
  // B says that its run did not count, in the member's words.
  const auto told = notices(b, RefusedChanges::kDeadlineProcessed);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front().table, "tournament_deadlines");
  EXPECT_EQ(refusedReasonText(AppLocalizations::forLanguage(Language::de), told.front().code),
            QStringLiteral("Diese Frist wurde schon auf einem anderen Gerät ausgeführt; hier gilt die Pyramide des "
                           "Servers."));
  EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
}

// B enters a game of its own, then a result A entered first: the server
// refuses B's copy. B takes back the seats that copy moved and keeps those
// its other game moved, which the server took.
TEST_F(NothingLostEdits, ARefusedGameTakesBackOnlyItsOwnSeats) {
  const auto [ladder, deadline] = ladderWithDueDeadline(club);
  Device a(club), b(club);
  a.cleanCycle();
  b.cleanCycle();
  const auto at = [&](Device& d, int position) {
    return db::toText(d.db->select(QStringLiteral("SELECT player_id FROM tournament_players WHERE tournament_id = ? "
                                                  "AND current_position = ?"),
                                   {ladder, int64_t(position)})
                          .scalar());
  };
  const Timestamp played = Timestamp::fromStorageText(QStringLiteral("2030-01-01T10:00:00.000Z"));
  // A: #13 loses to #9, nobody moves
  GamesRepository(*a.db).recordGame({ladder, at(a, 13), at(a, 9), 5, 13, played});
  a.cleanCycle();
  // B, offline: #10 beats #5 and they swap; then the same #13 v #9, won
  const QString other = GamesRepository(*b.db).recordGame(
      {ladder, at(b, 10), at(b, 5), 13, 6, Timestamp::fromStorageText(QStringLiteral("2030-01-01T09:00:00.000Z"))});
  const QString otherStamp =
      db::toText(b.db->select(QStringLiteral("SELECT created_at FROM games WHERE id = ?"), {other}).scalar());
  // the two games are written at different moments, as a member enters them
  ASSERT_TRUE(waitUntil([&] { return Clock::instance().nowUtc().toStorageText() != otherStamp; }, 5000));
  const QString refused = GamesRepository(*b.db).recordGame({ladder, at(b, 13), at(b, 9), 13, 5, played});
  const auto bBefore = deviceSeatsOf(*b.db, ladder);
  b.cleanCycle();
  b.cleanCycle();
  a.cleanCycle();

  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE id = $1", {other}), 1);
  EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE id = $1", {refused}), 0);
  const auto seats = serverSeatsOf(ladder);
  EXPECT_TRUE(seatPlanFaults(seats).isEmpty()) << seatPlanFaults(seats).join(", ").toStdString();
  // the other game's swap holds on the server; the refused one's does not
  std::map<QString, int> place, placeBefore;
  for (const auto& [player, position, row, slot] : seats) place[player] = position;
  for (const auto& [player, position, row, slot] : bBefore) placeBefore[player] = position;
  int moved = 0;
  for (const auto& [player, position] : placeBefore) {
    const bool ofRefused = position == 9 || position == 13;
    if (ofRefused) EXPECT_NE(place[player], position) << "the refused game's seat stayed";
    else EXPECT_EQ(place[player], position) << "a seat of the other game was taken back";
    moved += position == 5 || position == 10;
  }
  EXPECT_EQ(moved, 2);
  for (Device* d : {&a, &b}) {
    EXPECT_EQ(deviceSeatsOf(*d->db, ladder), seats);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM games WHERE id = ?"), {other}), 1);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM games WHERE id = ?"), {refused}), 0);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM position_history WHERE game_id = ?"), {refused}), 0);
    EXPECT_EQ(d->pending(), 0);
  }
  EXPECT_GT(serverCount("SELECT count(*) FROM position_history WHERE game_id = $1", {other}), 0);
  bool told = false;
  for (const auto& c : RefusedChanges::list(*b.db)) told |= c.table == "games" && c.rowId == refused;
  EXPECT_TRUE(told);
}

// A runs a deadline; the server takes the run but its answer is lost, and A
// sends the same run again: that is the run the server holds, not a second
// one, so nothing is refused and the server's processing time stays. B,
// offline since before, runs it too and is still refused.
TEST_F(NothingLostEdits, ADeadlineRunSentAgainAfterALostAnswerIsTheSameRun) {
  const auto [ladder, deadline] = ladderWithDueDeadline(club);
  Device a(club), b(club);
  a.cleanCycle();
  b.cleanCycle();
  ASSERT_EQ(DemotionService(*a.db).processDueDeadlines(), 1);
  // the processing goes out first; its answer is lost
  a.recorder.loseAnswerOf.insert(QStringLiteral("tournament_deadlines"));
  EXPECT_TRUE(a.cycle().lastError);
  EXPECT_TRUE(a.recorder.loseAnswerOf.isEmpty());
  const QString processed = server("tournament_deadlines", "processed_at", deadline);
  ASSERT_FALSE(processed.isEmpty());
  a.cleanCycle();
  a.cleanCycle();
  EXPECT_TRUE(notices(a, RefusedChanges::kDeadlineProcessed).empty());
  EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
  EXPECT_EQ(a.pending(), 0);
  EXPECT_EQ(server("tournament_deadlines", "processed_at", deadline), processed);
  const auto seats = serverSeatsOf(ladder);
  EXPECT_EQ(deviceSeatsOf(*a.db, ladder), seats);
  EXPECT_TRUE(seatPlanFaults(seats).isEmpty()) << seatPlanFaults(seats).join(", ").toStdString();
  const int historyRows = serverCount("SELECT count(*) FROM position_history WHERE deadline_id = $1", {deadline});
  EXPECT_GT(historyRows, 0);
  EXPECT_EQ(a.count(QStringLiteral("SELECT count(*) FROM position_history WHERE deadline_id = ?"), {deadline}),
            historyRows);

  ASSERT_EQ(DemotionService(*b.db).processDueDeadlines(), 1);
  b.cleanCycle();
  b.cleanCycle();
  EXPECT_EQ(notices(b, RefusedChanges::kDeadlineProcessed).size(), 1u);
  EXPECT_EQ(server("tournament_deadlines", "processed_at", deadline), processed);
  EXPECT_EQ(serverSeatsOf(ladder), seats);
  EXPECT_EQ(deviceSeatsOf(*b.db, ladder), seats);
  EXPECT_EQ(serverCount("SELECT count(*) FROM position_history WHERE deadline_id = $1", {deadline}), historyRows);

  // A deadline made and processed here before the server had it, its answer lost: the same again.
  const QString fresh = newId();
  const QString now = Clock::instance().nowUtc().toStorageText();
  a.insert(QStringLiteral("tournament_deadlines"), fresh,
           {{"tournament_id", ladder}, {"deadline_at", now}, {"processed_at", now}});
  a.recorder.loseAnswerOf.insert(QStringLiteral("tournament_deadlines"));
  EXPECT_TRUE(a.cycle().lastError);
  const QString freshProcessed = server("tournament_deadlines", "processed_at", fresh);
  ASSERT_FALSE(freshProcessed.isEmpty());
  a.cleanCycle();
  EXPECT_TRUE(notices(a, RefusedChanges::kDeadlineProcessed).empty());
  EXPECT_EQ(server("tournament_deadlines", "processed_at", fresh), freshProcessed);
  EXPECT_EQ(a.pending(), 0);
}

// A restore on a device: what the server took reaches the other device, the
// club's own settings (which the server takes only through the procedures the
// settings card uses) included, and the report says so; an administrator's
// account restored from the file can still sign in. Offline, the same restore
// says that all of it waits for the server.
TEST_F(NothingLostEdits, ARestoreEndsWithTheServersRowsAndSaysWhatReachedIt) {
  QString otherUid;
  const QString otherRow = newId();
  club.addAccount(QStringLiteral("adm-") + newId().left(8), 1, std::nullopt, &otherUid, otherRow);
  LocalBackend::sql(
      QStringLiteral("UPDATE organizations SET events_enabled = false, venues_enabled = false WHERE id = $1"),
      {club.org});
  Device a(club), b(club);
  a.addPlayer("p-rita", "Rita");
  a.cleanCycle();
  Json doc = OrgBackupService(*a.db).exportOrg(club.org);
  // the file's club has events and venues on and a scoreboard of its own; Rita is gone since it was saved
  Json& org = doc["tables"]["organizations"][0];
  ASSERT_TRUE(org.contains("eventsEnabled"));
  org["eventsEnabled"] = true;
  org["venuesEnabled"] = true;
  org["scoreboardConfig"] = R"({"layout":"split"})";
  org["name"] = "Umbenannt";
  a.db->execute(QStringLiteral("DELETE FROM players WHERE id = 'p-rita'"));
  a.cleanCycle();
  b.cleanCycle();
  ASSERT_EQ(serverCount("SELECT count(*) FROM players WHERE id = 'p-rita'", {}), 0);

  auto restore = [&](Device& d) {
    BackendClientAccess access(&d.client);
    OrganizationsRepository settings(*d.db, &access);
    OrgBackupService backup(*d.db);
    std::optional<ClubRestoreReport> report;
    ClubRestore(*d.db, backup, &settings, &d.sync).run(doc, {club.userRowId, 1}, [&](ClubRestoreReport r) {
      report = r;
    });
    EXPECT_TRUE(waitUntil([&] { return report.has_value(); }, 60000));
    return report.value_or(ClubRestoreReport{});
  };
  // offline (no session): nothing reached the server, and the report says it waits
  {
    Device offline(club, false);
    const ClubRestoreReport r = restore(offline);
    EXPECT_GT(r.restored, 1);
    EXPECT_EQ(r.waiting, r.restored - 1);  // every row; the club's settings wait apart
    EXPECT_EQ(r.club, ClubRestoreReport::Club::waiting);
    EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE id = 'p-rita'", {}), 0);
  }

  const ClubRestoreReport r = restore(a);
  EXPECT_EQ(r.waiting, 0);
  EXPECT_TRUE(r.refused.empty())
      << refusedThingText(AppLocalizations::forLanguage(Language::de), r.refused.front()).toStdString();
  EXPECT_EQ(r.club, ClubRestoreReport::Club::restored) << r.clubError.toStdString();
  EXPECT_EQ(r.nameKept, std::optional<QString>(QStringLiteral("Umbenannt")));
  // the restore's own cycle that fetches the club row, then one more
  EXPECT_TRUE(waitUntil([&] { return !a.sync.isRunning(); }, 60000));
  a.cleanCycle();
  b.cleanCycle();
  // what the server took reaches the other device, the club's settings too
  EXPECT_EQ(serverCount("SELECT count(*) FROM players WHERE id = 'p-rita'", {}), 1);
  EXPECT_TRUE(b.players().contains("p-rita=Rita L"));
  EXPECT_EQ(LocalBackend::sqlValue("SELECT events_enabled::text || venues_enabled::text || name FROM organizations "
                                   "WHERE id = $1",
                                   {club.org}),
            "truetrueSync-Club");
  EXPECT_TRUE(LocalBackend::sqlValue("SELECT scoreboard_config FROM organizations WHERE id = $1", {club.org})
                  .contains(QStringLiteral("split")));
  for (Device* d : {&a, &b})
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM organizations WHERE id = ? AND events_enabled = 1 AND "
                                      "venues_enabled = 1 AND name = 'Sync-Club'"),
                       {club.org}),
              1);
  EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
  // the other administrator keeps his login, on the server and the devices
  EXPECT_EQ(LocalBackend::sqlValue("SELECT supabase_user_id FROM users WHERE id = $1", {otherRow}), otherUid);
  for (Device* d : {&a, &b})
    EXPECT_EQ(
        db::toText(
            d->db->select(QStringLiteral("SELECT supabase_user_id FROM users WHERE id = ?"), {otherRow}).scalar()),
        otherUid);
}

// Two devices make the same correction, the second while the server holds the
// first's already: the second is still the latest change of the field, and an
// older change from a third device that arrives after it does not count.
TEST_F(NothingLostEdits, AChangeToTheValueTheServerHoldsStillCountsAsTheLatest) {
  Device a(club), b(club), c(club);
  const QString id = newId();
  a.addPlayer(id, "Ana");
  backdateUnsent(*a.db, 40);
  a.cleanCycle();
  b.cleanCycle();
  c.cleanCycle();
  edit(c, "players", "first_name", QStringLiteral("Anna"), id);
  backdateUnsent(*c.db, 30);
  c.cleanCycle();
  // offline: b changes the name, a makes c's correction later
  edit(b, "players", "first_name", QStringLiteral("Ania"), id);
  backdateUnsent(*b.db, 20);
  edit(a, "players", "first_name", QStringLiteral("Anna"), id);
  backdateUnsent(*a.db, 10);
  a.cleanCycle();
  b.cleanCycle();
  for (Device* d : {&a, &b, &c}) d->cleanCycle();
  EXPECT_EQ(server("players", "first_name", id).toStdString(), "Anna");
  for (Device* d : {&a, &b, &c}) EXPECT_EQ(local(*d, "players", "first_name", id).toStdString(), "Anna");
  EXPECT_EQ(notices(b, RefusedChanges::kOverruled).size(), 1u);
  EXPECT_TRUE(notices(a, RefusedChanges::kOverruled).empty());
}

// No time a device names outranks the server's now: a time planted far in
// the future by a raw write, or a tablet whose clock runs a day ahead, loses
// to a later change made elsewhere, which counts from then on.
TEST_F(NothingLostEdits, ADevicesTimeNeverOutranksTheServersNow) {
  Device admin(club), ahead(club);
  skewDeviceClock(*ahead.db, ahead.sync, 86400);
  const QString planted = newId(), tablet = newId();
  admin.addPlayer(planted, "Anna");
  admin.addPlayer(tablet, "Berta");
  backdateUnsent(*admin.db, 20);
  admin.cleanCycle();
  ahead.cleanCycle();

  // a write that names the year 9999 for its own change
  auto raw = [&](const QString& id, const char* name, const char* at) {
    Json row = {{"id", id.toStdString()},
                {"organization_id", club.org.toStdString()},
                {"first_name", name},
                {"last_name", "L"},
                {"created_at", kLocalStamp.toStdString()},
                {"updated_at", kLocalStamp.toStdString()},
                {"changed_fields", {{"first_name", at}}}};
    const auto r =
        await([&](backend::BackendCallback done) { ahead.client.from(QStringLiteral("players")).upsert(row, done); });
    ASSERT_FALSE(r.error) << r.error->message().toStdString();
  };
  raw(planted, "Annegret", "9999-12-31T00:00:00.000Z");
  EXPECT_EQ(server("players", "first_name", planted).toStdString(), "Annegret");
  EXPECT_EQ(LocalBackend::sqlValue("SELECT ((field_times ->> 'first_name')::timestamptz <= now())::text FROM players "
                                   "WHERE id = $1",
                                   {planted}),
            "true");
  // the tablet a day ahead changes a name offline; the admin changes it
  // afterwards and syncs first: the tablet's change is the older one
  edit(ahead, "players", "first_name", QStringLiteral("Bertha"), tablet);
  backdateUnsent(*ahead.db, 10);
  edit(admin, "players", "first_name", QStringLiteral("Anja"), planted);
  edit(admin, "players", "first_name", QStringLiteral("Berit"), tablet);
  admin.cleanCycle();
  ahead.cleanCycle();
  admin.cleanCycle();
  EXPECT_EQ(server("players", "first_name", planted).toStdString(), "Anja");
  EXPECT_EQ(server("players", "first_name", tablet).toStdString(), "Berit");
  for (Device* d : {&admin, &ahead}) EXPECT_EQ(local(*d, "players", "first_name", tablet).toStdString(), "Berit");
  EXPECT_EQ(notices(ahead, RefusedChanges::kOverruled).size(), 1u);
  EXPECT_TRUE(notices(admin, RefusedChanges::kOverruled).empty());
  // and a time that is no time counts as the time of arrival
  raw(tablet, "Bert", "soon");
  EXPECT_EQ(server("players", "first_name", tablet).toStdString(), "Bert");
}

// A change of a row another device deleted meanwhile does not bring it back:
// the deletion holds on every device and the editing one is told.
TEST_F(NothingLostEdits, ADeletedRowStaysDeletedAndTheEditorIsTold) {
  Device b(club), c(club);
  const QString poll = newId(), option = newId(), voter = newId();
  c.addPlayer(voter, "Vera");
  c.insert("event_polls", poll, {{"title", QStringLiteral("Ausflug")}});
  c.insert("event_poll_options", option, {{"poll_id", poll}, {"start_at", QStringLiteral("2026-06-01T10:00:00.000Z")}});
  const QString vote = newId();
  c.insert("event_poll_votes", vote, {{"poll_id", poll}, {"option_id", option}, {"player_id", voter}});
  c.cleanCycle();
  b.cleanCycle();
  ASSERT_EQ(b.count(QStringLiteral("SELECT count(*) FROM event_poll_options WHERE id = ?"), {option}), 1);

  edit(b, "event_poll_options", "start_at", QStringLiteral("2026-06-02T10:00:00.000Z"), option);  // offline
  // as the poll's screen does: the date and its votes
  c.db->execute(QStringLiteral("DELETE FROM event_poll_votes WHERE option_id = ?"), {option});
  c.db->execute(QStringLiteral("DELETE FROM event_poll_options WHERE id = ?"), {option});
  c.cleanCycle();
  b.cleanCycle();
  c.cleanCycle();
  EXPECT_EQ(serverCount("SELECT count(*) FROM event_poll_options WHERE id = $1", {option}), 0);
  EXPECT_EQ(serverCount("SELECT count(*) FROM event_poll_votes WHERE id = $1", {vote}), 0);
  for (Device* d : {&b, &c}) {
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM event_poll_options WHERE id = ?"), {option}), 0);
    EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM event_poll_votes WHERE id = ?"), {vote}), 0);
    EXPECT_EQ(d->pending(), 0);
  }
  const auto told = notices(b, RefusedChanges::kDeleted);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rowId, option);
  EXPECT_EQ(refusedReasonText(AppLocalizations::forLanguage(Language::de), told[0].code),
            QStringLiteral("Auf einem anderen Gerät wurde das gelöscht; diese Änderung gilt nicht."));
  EXPECT_TRUE(RefusedChanges::list(*c.db).empty());
}

// Offline, a member votes for a date and signs up for a shift, and records
// an attempt; meanwhile the date and the shift are deleted and the challenge
// is ended on another device. The server takes none of the three, the
// member's device gives them up and says why, in the member's words.
TEST_F(NothingLostEdits, WritesOnRowsDeletedOrEndedMeanwhileAreRefusedAndTheMemberTold) {
  Device b(club), c(club);
  const QString poll = newId(), option = newId(), voter = newId(), ladder = newId(), slot = newId(),
                challenge = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Turnier', now(), 2, 4, now(), now())"),
                    {ladder, club.org});
  LocalBackend::sql(QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, "
                                   "updated_at) VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
                    {challenge, club.org});
  c.cleanCycle();
  c.addPlayer(voter, "Vera");
  c.insert("event_polls", poll, {{"title", QStringLiteral("Ausflug")}});
  c.insert("event_poll_options", option, {{"poll_id", poll}, {"start_at", QStringLiteral("2026-06-01T10:00:00.000Z")}});
  c.insert("helper_slots", slot, {{"tournament_id", ladder}, {"title", QStringLiteral("Kasse")}});
  c.cleanCycle();
  b.cleanCycle();
  ASSERT_EQ(b.count(QStringLiteral("SELECT count(*) FROM helper_slots WHERE id = ?"), {slot}), 1);

  // b, offline
  const QString vote = newId(), signup = newId(), attempt = newId();
  b.insert("event_poll_votes", vote, {{"poll_id", poll}, {"option_id", option}, {"player_id", voter}});
  b.insert("helper_slot_signups", signup, {{"tournament_id", ladder}, {"slot_id", slot}, {"player_id", voter}});
  b.insert("club_challenge_attempts", attempt, {{"challenge_id", challenge}, {"player_id", voter}, {"value", 20.0}});
  // c deletes the date and the shift, and ends the challenge
  c.db->execute(QStringLiteral("DELETE FROM event_poll_options WHERE id = ?"), {option});
  c.db->execute(QStringLiteral("DELETE FROM helper_slots WHERE id = ?"), {slot});
  c.db->execute(QStringLiteral("UPDATE club_challenges SET status = 2 WHERE id = ?"), {challenge});
  c.cleanCycle();
  b.cleanCycle();
  c.cleanCycle();
  for (const auto& [table, id] : {std::pair{"event_poll_votes", vote}, std::pair{"helper_slot_signups", signup},
                                  std::pair{"club_challenge_attempts", attempt}}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM public.%1 WHERE id = $1").arg(table), {id}), 0);
    for (Device* d : {&b, &c})
      EXPECT_EQ(d->count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE id = ?").arg(table), {id}), 0);
  }
  EXPECT_EQ(b.pending(), 0);
  const auto gone = notices(b, RefusedChanges::kParentGone);
  ASSERT_EQ(gone.size(), 2u);
  const auto ended = notices(b, RefusedChanges::kClosed);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].rowId, attempt);
  const auto& de = AppLocalizations::forLanguage(Language::de);
  EXPECT_EQ(refusedReasonText(de, gone[0].code).toStdString(),
            "Das, worauf sich das bezog, wurde inzwischen gelöscht; diese Änderung gilt nicht.");
  EXPECT_EQ(refusedSnackText(de, ended[0]).toStdString(),
            "Inzwischen abgeschlossen, nicht gespeichert: Vereins-Challenge „Zielwurf“");
  EXPECT_EQ(refusedReasonText(AppLocalizations::forLanguage(Language::en), ended[0].code).toStdString(),
            "It had been closed meanwhile (ended, closed or full); this change does not count.");
  EXPECT_TRUE(RefusedChanges::list(*c.db).empty());
}

// Offline, a registration is made, then a team, then the player put into it:
// the registration is read as it is now and so goes out naming a team the
// server does not hold yet. It goes again after the team, and both count.
// A row naming what no device ever made is refused, and the member told.
TEST_F(NothingLostEdits, ARowNamingARowMadeAfterItCountsAndOneNamingNothingIsRefused) {
  Device b(club);
  const QString ladder = newId(), challenge = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                   "created_at, updated_at) VALUES ($1, $2, 'Turnier', now(), 2, 4, now(), now())"),
                    {ladder, club.org});
  b.cleanCycle();
  const QString player = newId(), entry = newId(), team = newId(), attempt = newId();
  b.addPlayer(player, "Vera");
  b.insert("tournament_players", entry, {{"tournament_id", ladder}, {"player_id", player}});
  b.insert("tournament_teams", team, {{"tournament_id", ladder}, {"name", QStringLiteral("Die Kugeln")}});
  edit(b, "tournament_players", "team_id", team, entry);
  b.insert("club_challenge_attempts", attempt, {{"challenge_id", challenge}, {"player_id", player}, {"value", 20.0}});
  b.cleanCycle();
  EXPECT_EQ(server("tournament_players", "team_id", entry), team);
  EXPECT_EQ(server("tournament_teams", "id", team), team);
  EXPECT_EQ(local(b, "tournament_players", "team_id", entry), team);
  EXPECT_EQ(b.pending(), 0);
  EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM club_challenge_attempts WHERE id = $1"), {attempt}), 0);
  EXPECT_EQ(b.count(QStringLiteral("SELECT count(*) FROM club_challenge_attempts WHERE id = ?"), {attempt}), 0);
  const auto missing = notices(b, RefusedChanges::kParentMissing);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].rowId, attempt);
  EXPECT_EQ(RefusedChanges::list(*b.db).size(), 1u);
  // told in the member's words, in each language
  const struct {
    Language language;
    const char* reason;
    const char* snack;
  } words[] = {
      {Language::de, "Das, worauf sich das bezog, gibt es auf dem Server nicht; diese Änderung gilt nicht.",
       "Zugehöriges fehlt, nicht gespeichert: "},
      {Language::en, "What it belonged to does not exist on the server; this change does not count.",
       "What it belongs to is missing, not saved: "},
      {Language::fr, "Ce à quoi cela se rapportait n'existe pas sur le serveur ; cette modification ne compte pas.",
       "Élément associé introuvable, non enregistré : "},
  };
  for (const auto& w : words) {
    const auto& l = AppLocalizations::forLanguage(w.language);
    EXPECT_EQ(refusedReasonText(l, missing[0].code).toStdString(), w.reason);
    EXPECT_TRUE(refusedSnackText(l, missing[0]).startsWith(QString::fromUtf8(w.snack)))
        << refusedSnackText(l, missing[0]).toStdString();
  }
}

// A superadmin's device holds the users of every club; two clubs may each
// have a user of one name, and both reach the device.
TEST_F(NothingLostEdits, TwoClubsUsersOfOneNameBothReachASuperadminsDevice) {
  Club other;
  other.addAccount(QStringLiteral("twin-") + newId().left(8), 0, std::nullopt, nullptr, newId(), club.username);
  const QString admin = club.addAccount(QStringLiteral("super-") + newId().left(8), 3, std::nullopt);
  Device d(club, false);
  d.signInAs(admin);
  d.cleanCycle();
  EXPECT_EQ(d.count(QStringLiteral("SELECT count(*) FROM users WHERE username = ?"), {club.username}), 2);
  EXPECT_EQ(
      d.count(QStringLiteral("SELECT count(DISTINCT organization_id) FROM users WHERE username = ?"), {club.username}),
      2);
  // and again, with nothing new: neither takes the other's place
  d.cleanCycle();
  EXPECT_EQ(d.count(QStringLiteral("SELECT count(*) FROM users WHERE username = ?"), {club.username}), 2);
}

// A second game of the same two players entered after the first was known
// is a rematch, on the pyramid and the bag-tag ladder alike.
TEST_F(NothingLostEdits, ARematchAfterTheFirstGameCounts) {
  for (int type : {0, 3}) {
    SCOPED_TRACE(type);
    const QString ladder = newId(), top = newId(), low = newId();
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                       "created_at, updated_at) VALUES ($1, $2, 'Leiter', now(), 2, $3::int, now(), now())"),
        {ladder, club.org, QString::number(type)});
    for (const auto& [player, pos, row, slot] : {std::tuple{top, 1, 1, 1}, std::tuple{low, 2, 2, 1}}) {
      LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                       "updated_at) VALUES ($1, $2, 'P', $1, now(), now())"),
                        {player, club.org});
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                         "start_position, current_position, start_row, current_row, start_slot, "
                         "current_slot, created_at, updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, "
                         "$6::int, $6::int, $7::int, $7::int, now(), now())"),
          {newId(), club.org, ladder, player, QString::number(pos), QString::number(row), QString::number(slot)});
    }
    Device a(club), other(club);
    a.cleanCycle();
    // the challenger loses (nobody moves), then wins the rematch the same day
    const Timestamp played = Clock::instance().nowUtc();
    const QString first = GamesRepository(*a.db).recordGame({ladder, low, top, 4, 13, played});
    a.cleanCycle();
    const QString second = GamesRepository(*a.db).recordGame({ladder, low, top, 13, 4, played});
    a.cleanCycle();
    other.cleanCycle();
    EXPECT_EQ(serverCount("SELECT count(*) FROM games WHERE tournament_id = $1", {ladder}), 2);
    EXPECT_EQ(LocalBackend::sqlValue("SELECT after_game_id FROM games WHERE id = $1", {second}), first);
    EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
    EXPECT_EQ(other.count(QStringLiteral("SELECT count(*) FROM games WHERE tournament_id = ?"), {ladder}), 2);
    EXPECT_EQ(db::toText(other.db
                             ->select(QStringLiteral("SELECT current_position FROM tournament_players WHERE "
                                                     "player_id = ? AND tournament_id = ?"),
                                      {low, ladder})
                             .scalar()),
              "1");
  }
}

// The push's procedure writes what an upsert of the same rows would and
// nothing more: synced tables only, their columns only, and only rows the
// caller may write.
TEST_F(NothingLostEdits, ThePushProcedureWritesOnlyWhatTheCallerMayWrite) {
  Device a(club);
  const QString id = newId();
  a.addPlayer(id, "Anna");
  a.cleanCycle();
  Club other;
  Device o(other);
  const QString theirs = newId();
  o.addPlayer(theirs, "Olga");
  o.cleanCycle();

  auto push = [&](const std::string& table, const Json& rows) {
    return await([&](backend::BackendCallback done) {
      a.client.rpc(QStringLiteral("push_rows"), Json{{"p_table", table}, {"p_rows", rows}}, done);
    });
  };
  const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
  auto row = [&](const QString& rowId, const char* name) {
    return Json{{"id", rowId.toStdString()},
                {"organization_id", club.org.toStdString()},
                {"first_name", name},
                {"last_name", "L"},
                {"changed_fields", {{"first_name", now}, {"_now", now}}}};
  };
  struct Case {
    std::string table;
    Json rows;
    const char* code;
  };
  const std::vector<Case> refused = {
      {"players; DROP TABLE games", Json::array({row(id, "X")}), "42P01"},
      {"sync_tombstones", Json::array({Json{{"id", id.toStdString()}}}), "42P01"},
      {"players", Json::array({Json{{"id", id.toStdString()}, {"first_name\" = 'X', \"last_name", "Y"}}}), "42703"},
      {"players", Json::array({row(id, "X"), Json{{"id", newId().toStdString()}, {"first_name", "Y"}}}), "22023"},
      {"players", Json::array({row(id, "X"), row(id, "Y")}), "21000"},
      {"players", Json{{"id", id.toStdString()}}, "22023"},
      {"players", Json::array({Json::object()}), "22023"},
      {"players", Json::array({Json{{"id", nullptr}, {"first_name", "X"}}}), "23502"},
  };
  // a member's own account row: his new name is taken from his push, as from a
  // change over REST; his role stays the admin's to change
  const QString memberRow = newId();
  const QString memberMail =
      club.addAccount(QStringLiteral("mia-") + newId().left(6), 0, std::nullopt, nullptr, memberRow);
  Json account = Json::parse(
      LocalBackend::sqlValue(
          "SELECT (to_jsonb(u) - '{field_times,overruled_fields,synced_at,changed_fields}'::text[])::text FROM users u "
          "WHERE id = $1",
          {memberRow})
          .toStdString());
  account["username"] = "Neuname";
  account["changed_fields"] = {{"username", now}, {"_now", now}};
  Device member(club, false);
  member.signInAs(memberMail);
  const auto own = await([&](backend::BackendCallback done) {
    member.client.rpc(QStringLiteral("push_rows"), Json{{"p_table", "users"}, {"p_rows", Json::array({account})}},
                      done);
  });
  EXPECT_FALSE(own.error) << (own.error ? own.error->message().toStdString() : "");
  EXPECT_EQ(server("users", "username", memberRow).toStdString(), "Neuname");
  account["role"] = 1;
  account["changed_fields"] = {{"role", now}, {"_now", now}};
  const auto promoted = await([&](backend::BackendCallback done) {
    member.client.rpc(QStringLiteral("push_rows"), Json{{"p_table", "users"}, {"p_rows", Json::array({account})}},
                      done);
  });
  ASSERT_TRUE(promoted.error);
  EXPECT_EQ(promoted.error->code().toStdString(), "42501");
  EXPECT_EQ(server("users", "role", memberRow).toStdString(), "0");

  for (const auto& c : refused) {
    const auto r = push(c.table, c.rows);
    ASSERT_TRUE(r.error) << c.table << " " << c.rows.dump();
    EXPECT_EQ(r.error->code().toStdString(), c.code) << c.table << " " << c.rows.dump();
  }
  // Another club's row claimed for this one is answered as a row of an id
  // nobody holds would be, and stays the other club's as it was.
  const auto claimed = push("players", Json::array({row(theirs, "Owned")}));
  ASSERT_FALSE(claimed.error) << claimed.error->message().toStdString();
  ASSERT_EQ(claimed.json().size(), 1u);
  EXPECT_EQ(claimed.json()[0].value("id", std::string()), theirs.toStdString());
  EXPECT_EQ(server("players", "first_name", id).toStdString(), "Anna");
  EXPECT_EQ(server("players", "first_name", theirs).toStdString(), "Olga");

  // its own rows, one known to the server and one new, in one call; a row
  // without its creation time keeps the one it has
  const QString added = newId(), created = server("players", "created_at", id);
  Json rows = Json::array({row(id, "Anni"), row(added, "Berta")});
  for (auto& one : rows) one["created_at"] = nullptr;
  const auto r = push("players", rows);
  ASSERT_FALSE(r.error) << r.error->message().toStdString();
  std::set<std::string> answered;
  for (const auto& w : r.json()) answered.insert(w.value("id", std::string()));
  EXPECT_EQ(answered, (std::set<std::string>{id.toStdString(), added.toStdString()}));
  EXPECT_EQ(server("players", "first_name", id).toStdString(), "Anni");
  EXPECT_EQ(server("players", "first_name", added).toStdString(), "Berta");
  EXPECT_EQ(server("players", "created_at", id), created);
  EXPECT_FALSE(server("players", "created_at", added).isEmpty());
  EXPECT_TRUE(push("players", Json::array()).json().empty());
}

// A row deleted and made again under its id on a device (an undone deletion)
// lives again on every device, also when another device deleted it meanwhile.
TEST_F(NothingLostEdits, ARowMadeAgainUnderItsIdLivesAgain) {
  Device a(club), b(club);
  const QString id = newId(), other = newId();
  a.addPlayer(id, "Anna");
  a.addPlayer(other, "Olga");
  a.cleanCycle();
  b.cleanCycle();
  b.db->execute(QStringLiteral("DELETE FROM players WHERE id = ?"), {other});
  b.cleanCycle();
  for (const QString& row : {id, other}) {
    a.db->execute(QStringLiteral("DELETE FROM players WHERE id = ?"), {row});
    a.addPlayer(row, "Neu");
  }
  a.cleanCycle();
  b.cleanCycle();
  for (const QString& row : {id, other}) {
    EXPECT_EQ(server("players", "first_name", row).toStdString(), "Neu");
    for (Device* d : {&a, &b}) EXPECT_EQ(local(*d, "players", "first_name", row).toStdString(), "Neu");
  }
  EXPECT_TRUE(RefusedChanges::list(*a.db).empty());
}

// A sweep over the synced tables: every table whose held rows a push updates
// in place holds an inserted and an updated row to the same row rules, and
// each of its insert triggers is one known to let a held row through as the
// update it turns into would. A table or trigger added later is held to it.
TEST(PushInPlace, EveryTableUpdatedInPlaceHoldsARowToTheRulesOfAnUpsert) {
  const QString findings = LocalBackend::sqlValue(QStringLiteral(R"sql(
WITH tables AS (
  SELECT t.tgrelid AS rel FROM pg_trigger t
   WHERE t.tgname = 'kx_a_merge_fields' AND public.kx_push_in_place(t.tgrelid::regclass::text)),
rules AS (
  SELECT p.polrelid AS rel, c.cmd,
         string_agg(format('%s %s %s', p.polpermissive, p.polroles::regrole[]::text,
                           coalesce(pg_get_expr(p.polwithcheck, p.polrelid), pg_get_expr(p.polqual, p.polrelid))), ' | '
                    ORDER BY 1) AS checks
    FROM pg_policy p CROSS JOIN (VALUES ('a'), ('w')) c(cmd)
   WHERE p.polrelid IN (SELECT rel FROM tables) AND p.polcmd IN (c.cmd::"char", '*')
   GROUP BY 1, 2)
SELECT coalesce(string_agg(x, E'\n' ORDER BY x), '') FROM (
  SELECT format('%s: insert and update rows are held to other rules', tb.rel::regclass) AS x
    FROM tables tb
   WHERE (SELECT checks FROM rules r WHERE r.rel = tb.rel AND r.cmd = 'a')
         IS DISTINCT FROM (SELECT checks FROM rules r WHERE r.rel = tb.rel AND r.cmd = 'w')
  UNION ALL
  SELECT format('%s: the trigger %s (%s) is not known to let a held row through as its update would', t.tgrelid::regclass, t.tgname, f.proname)
    FROM pg_trigger t JOIN pg_proc f ON f.oid = t.tgfoid
   WHERE t.tgrelid IN (SELECT rel FROM tables) AND NOT t.tgisinternal
     AND (t.tgtype & 2) = 2 AND (t.tgtype & 4) = 4
     AND ((t.tgtype & 16) = 0 OR f.prosrc ~ 'TG_OP' OR f.prosrc ~* '\mOLD\M')
     AND f.proname NOT IN (
       'kx_merge_fields', 'kx_note_field_times', 'kx_touch_updated_at', 'kx_bound_row', 'kx_role_guard',
       'kx_one_result', 'kx_apply_ladder_game', 'kx_confirm_seat_history', 'kx_confirm_reward',
       'kx_guard_attempt_requirements', 'kx_guard_club_challenge_duel', 'kx_guard_player_friend',
       'kx_guard_message', 'kx_message_words', 'kx_stamp_sender', 'kx_guard_own_answer',
       'kx_guard_poll_vote', 'kx_stamp_chat_author', 'kx_player_name_rule', 'kx_row_links',
       'kx_guard_attempt_open', 'kx_guard_signup_room', 'kx_row_refs', 'kx_row_parents',
       'kx_program_notice_rule', 'kx_deadline_processed_once')) s)sql"),
                                                  {});
  EXPECT_TRUE(findings.isEmpty()) << findings.toStdString();
}
