// What a plain member with write level on events, helpers and challenges may
// do with his own token against the local gateway: what the screens offer
// him passes, the rest of each area is refused or left as it was; ladder
// seats and challenge points are the server's to compute; rows that name a
// deleted row go with it on the server.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/stored_text.h"
#include <QTemporaryDir>

#include "core/auth/auth_service.h"
#include "core/auth/permissions.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/provider_container.h"
#include "core/repositories/backend_client_access.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/invitations_repository.h"
#include "core/sync/backend_sync_remote.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_config.h"
#include "core/sync/sync_tracking_schema.h"
#include "core/util/errors.h"
#include "support/event_loop.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::backend;
using namespace kx::test;

namespace {

// Level 2 lets a member write in an area without managing it. The sync test further down depends
// on that step: the same member with events at 2 fails canManageArea and passes it once the level
// is 3. Raising a number here would turn the refusals tested below into permissions.
constexpr const char* kWritesHisOwn = "{\"helpers\":2,\"events\":2,\"challenges\":2}";

// An admin and two members who may write events, helpers and challenges.
struct MemberClub {
  // Members are initialised in the order they are declared, so the club and the three accounts
  // exist before the constructor body joins them. An account added to this struct still needs its
  // own addUserRow call there.
  QString org = makeOrg(QStringLiteral("Mitglieder-Club"));
  Account admin = signUp(QStringLiteral("admin")), member = signUp(QStringLiteral("member")),
          other = signUp(QStringLiteral("other"));
  // The third argument is the role: 1 for the admin, 0 for a plain member, and 2 for the directors
  // that single tests add. Only the two members get the permission string, so whatever they may
  // write comes from it and from role 0 together.
  MemberClub() {
    addUserRow(admin, org, 1, true);
    addUserRow(member, org, 0, true, QString::fromLatin1(kWritesHisOwn));
    addUserRow(other, org, 0, true, QString::fromLatin1(kWritesHisOwn));
  }
  // The row goes in through LocalBackend::sql, not through an account's client, so the setup does
  // not depend on the rights being tested. Types used below are 0 for a ladder, 3 for a bag tag
  // and 4 for a tournament its players do not run themselves. The text in extra is appended after
  // the closing parenthesis of VALUES, so it has to be a clause that may stand there.
  QString tournament(int type, const QString& extra = QString()) {
    const QString id = newId();
    // Parameters travel as text, hence the casts such as $3::int wherever a column is a number.
    // Status 2 and the permission for player posts are fixed, and the chat test relies on them
    // without setting them again.
    LocalBackend::sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                                     "chat_allow_player_posts, created_at, updated_at) "
                                     "VALUES ($1, $2, 'T', now(), 2, $3::int, true, now(), now())") +
                          extra,
                      {id, org, QString::number(type)});
    return id;
  }
  // A ladder seat: place, row and slot.
  QString seat(const QString& tournament, const QString& player, int pos, int row, int slot) {
    const QString id = newId();
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                       "start_position, current_position, start_row, current_row, start_slot, current_slot, "
                       "created_at, updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, $6::int, $6::int, "
                       "$7::int, $7::int, now(), now())"),
        {id, org, tournament, player, QString::number(pos), QString::number(row), QString::number(slot)});
    return id;
  }
  QString seatOf(const QString& tournament, const QString& player) {
    return LocalBackend::sqlValue(QStringLiteral("SELECT current_position || '@' || current_row || '.' || current_slot "
                                                 "FROM tournament_players WHERE tournament_id = $1 AND player_id = $2"),
                                  {tournament, player});
  }
};

// The request runs on the account's own client, so the server judges it by that user's token.
// await turns the callback into a return value, which lets a test read as a plain sequence of
// steps.
BackendResponse upsert(Account& a, const QString& table, const Json& row) {
  return await([&](BackendCallback cb) { a.client->from(table).upsert(stamps(row), cb); });
}
// A response that is ok does not prove a change. For some tables the server refuses a forbidden
// update with an error, for others it answers ok and leaves the row as it was, so a test that
// expects "nothing happened" has to read the row back, as the ones below do.
BackendResponse patch(Account& a, const QString& table, const QString& id, const Json& values) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).update(values, cb); });
}
// The filter names one row by its id. Whatever else disappears with it is the server's work, and
// that is what the deletion tests count.
BackendResponse remove(Account& a, const QString& table, const QString& id) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).remove(cb); });
}
// Gives the SQL error code, or the word "passed" when there was no error, so a failed comparison
// shows at once that a write went through. The code compared most often, 42501, is PostgreSQL's
// for insufficient privilege.
QString refusal(const BackendResponse& r) { return r.error ? r.error->code() : QStringLiteral("passed"); }
// The message is empty when there is no error. Most tests only print it beside a failed
// expectation, but the witness and photo test compares it, and there the empty text stands for
// success.
QString why(const BackendResponse& r) { return r.error ? r.error->message() : QString(); }

// The query has to yield a single number. QString::toInt gives 0 for text that is not a number as
// well as for a real 0, which is worth knowing when writing a test that expects 0.
int count(const QString& sql, const std::vector<std::optional<QString>>& params) {
  return LocalBackend::sqlValue(sql, params).toInt();
}

}  // namespace

// Events, dates and polls are the managers'; a member answers his own dates.
// A deleted event takes its dates and their answers with it.
TEST(MemberRights, EventsAreEditedOnlyByManagersAndTakeTheirDatesAlong) {
  MemberClub club;
  const std::string org = club.org.toStdString();
  // The ids are made up front because they are needed again after the rows are gone: the
  // tombstones at the end are looked up by them.
  const QString event = newId(), date = newId(), answer = newId();
  LocalBackend::sql(QStringLiteral("INSERT INTO club_events (id, organization_id, title, created_at, updated_at) "
                                   "VALUES ($1, $2, 'Sommerfest', now(), now())"),
                    {event, club.org});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_event_occurrences (id, organization_id, event_id, start_at, end_at, "
                     "created_at, updated_at) VALUES ($1, $2, $3, now(), now(), now(), now())"),
      {date, club.org, event});
  // This answer belongs to the other member. It serves twice: as the row the member must not
  // change, and as one of the two answers that have to go with the event.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_event_signups (id, organization_id, event_id, occurrence_id, player_id, "
                     "response, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, 1, now(), now())"),
      {answer, club.org, event, date, club.other.playerId});

  EXPECT_EQ(refusal(patch(club.member, QStringLiteral("club_events"), event, Json{{"title", "Umbenannt"}})), "42501");
  // An upsert can end as an update or as an insert, and the two can fall under different rules.
  // This one names the existing event and the next one a new id, so both ways into the table are
  // tried.
  EXPECT_EQ(refusal(upsert(club.member, QStringLiteral("club_events"),
                           {{"id", event.toStdString()}, {"organization_id", org}, {"title", "Umbenannt"}})),
            "42501");
  EXPECT_EQ(refusal(upsert(club.member, QStringLiteral("club_events"),
                           {{"id", newId().toStdString()}, {"organization_id", org}, {"title", "Neu"}})),
            "42501");
  EXPECT_EQ(refusal(patch(club.member, QStringLiteral("club_event_occurrences"), date, Json{{"status", 1}})), "42501");
  EXPECT_EQ(refusal(remove(club.member, QStringLiteral("club_events"), event)), "42501");
  // After the refused rename, upserts and delete the title is read from the server, which shows
  // that the event both survived and kept its name.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT title FROM club_events WHERE id = $1"), {event}),
            "Sommerfest");

  // What the screens offer him: his own answer, not another's.
  const QString own = newId();
  // The new row names the member's own player. The refused patch after it differs in whose answer
  // it touches, not in the table or the column, so the refusal comes down to ownership.
  auto mine = upsert(club.member, QStringLiteral("club_event_signups"),
                     {{"id", own.toStdString()},
                      {"organization_id", org},
                      {"event_id", event.toStdString()},
                      {"occurrence_id", date.toStdString()},
                      {"player_id", club.member.playerId.toStdString()},
                      {"response", 2}});
  EXPECT_TRUE(mine.ok()) << why(mine).toStdString();
  EXPECT_EQ(refusal(patch(club.member, QStringLiteral("club_event_signups"), answer, Json{{"response", 2}})), "42501");
  // And he signs himself up for a helper shift, not another member.
  const QString shifts = club.tournament(4);
  const QString slot = makeRow(QStringLiteral("helper_slots"), club.org, {{"tournament_id", shifts.toStdString()}});
  // Only the player varies between the two calls. Slot, tournament and sender stay the same, so
  // the different outcomes can come from nothing but the player named in the row.
  const auto signup = [&](const QString& player) {
    return upsert(club.member, QStringLiteral("helper_slot_signups"),
                  {{"id", newId().toStdString()},
                   {"organization_id", org},
                   {"tournament_id", shifts.toStdString()},
                   {"slot_id", slot.toStdString()},
                   {"player_id", player.toStdString()}});
  };
  EXPECT_TRUE(signup(club.member.playerId).ok());
  EXPECT_EQ(refusal(signup(club.other.playerId)), "42501");

  // The manager deletes the event alone; its date and both answers go too,
  // and the devices learn of it.
  auto del = remove(club.admin, QStringLiteral("club_events"), event);
  // ASSERT rather than EXPECT: had the delete failed, the counts that follow would only repeat
  // that failure in a less readable form.
  ASSERT_TRUE(del.ok()) << why(del).toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_event_occurrences WHERE event_id = $1"), {event}), 0);
  // Two answers existed by now, the seeded one and the one the member sent, and neither may be
  // left.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_event_signups WHERE event_id = $1"), {event}), 0);
  // One tombstone for each of the three dependent rows: the date, the other's answer and the
  // member's own. Without them a device that had already synchronised would have no notice that
  // these rows are gone. The event's own id is not part of this query.
  EXPECT_EQ(
      count(QStringLiteral("SELECT count(*) FROM sync_tombstones WHERE row_id IN ($1, $2, $3)"), {date, answer, own}),
      3);
}

// Seats of a ladder are never a member's to write: a game he played moves
// both players on the server, as his app moves them.
TEST(MemberRights, LadderSeatsMoveOnlyThroughARecordedGame) {
  MemberClub club;
  const QString ladder = club.tournament(0);
  const QString adminSeat = club.seat(ladder, club.admin.playerId, 1, 1, 1);
  const QString otherSeat = club.seat(ladder, club.other.playerId, 2, 2, 1);
  const QString ownSeat = club.seat(ladder, club.member.playerId, 3, 2, 2);

  // Writing places directly changes nothing.
  EXPECT_TRUE(patch(club.member, QStringLiteral("tournament_players"), ownSeat,
                    Json{{"current_position", 1}, {"current_row", 1}, {"current_slot", 1}})
                  .ok());
  EXPECT_TRUE(patch(club.member, QStringLiteral("tournament_players"), otherSeat, Json{{"current_position", 3}}).ok());
  // Both patches were answered ok, so only reading the seats shows that they had no effect. The
  // member tried to move himself to the top and the other member down to place 3.
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "3@2.2");
  EXPECT_EQ(club.seatOf(ladder, club.other.playerId), "2@2.1");

  // Sends a game with false figures on purpose: the opponent as winner whatever the score, both
  // players at place 9 before and at place 1 after. Nobody holds place 9 here, so correct values
  // in the stored row can only have been computed by the server. The id is returned with the
  // response so that the row can be read back.
  auto game = [&](Account& who, const QString& challenger, const QString& opponent, int sc, int so) {
    const QString id = newId();
    auto r = upsert(who, QStringLiteral("games"),
                    {{"id", id.toStdString()},
                     {"organization_id", club.org.toStdString()},
                     {"tournament_id", ladder.toStdString()},
                     {"played_at", "2026-05-01T10:00:00Z"},
                     {"challenger_id", challenger.toStdString()},
                     {"opponent_id", opponent.toStdString()},
                     {"score_challenger", sc},
                     {"score_opponent", so},
                     {"winner_id", opponent.toStdString()},
                     {"pos_challenger_before", 9},
                     {"pos_opponent_before", 9},
                     {"pos_challenger_after", 1},
                     {"pos_opponent_after", 1}});
    return std::pair{id, r};
  };
  // Not his game, not a score.
  EXPECT_EQ(refusal(game(club.member, club.other.playerId, club.admin.playerId, 13, 2).second), "42501");
  // 13:13 has no winner, and 21:2 on the next line is not accepted either, while 13:7 and 13:5
  // pass below. An impossible score is answered with the same 42501 as a missing right, so the
  // code alone does not tell the two apart.
  EXPECT_EQ(refusal(game(club.member, club.member.playerId, club.admin.playerId, 13, 13).second), "42501");
  EXPECT_EQ(refusal(game(club.member, club.member.playerId, club.admin.playerId, 21, 2).second), "42501");
  // Refused games must not leave half of their work behind: the seat is still the one from the
  // start.
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "3@2.2");

  // His own won game against the top: the two swap seats, the places follow.
  const auto [id, won] = game(club.member, club.member.playerId, club.admin.playerId, 13, 7);
  ASSERT_TRUE(won.ok()) << why(won).toStdString();
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "1@1.1");
  EXPECT_EQ(club.seatOf(ladder, club.admin.playerId), "3@2.2");
  EXPECT_EQ(club.seatOf(ladder, club.other.playerId), "2@2.1");
  // Expected is "3>1 1>3" with the member as winner. Sent were 9>1 for both players and the admin
  // as winner, so winner and places were all derived on the server from the score and the seats it
  // held before the game.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT winner_id || ' ' || pos_challenger_before || '>' || "
                                                  "pos_challenger_after || ' ' || pos_opponent_before || '>' || "
                                                  "pos_opponent_after FROM games WHERE id = $1"),
                                   {id}),
            club.member.playerId + " 3>1 1>3");
  // A pairing the pyramid no longer allows (the row above is full) is kept
  // as played and moves nobody.
  const auto [late, kept] = game(club.other, club.other.playerId, club.admin.playerId, 13, 5);
  ASSERT_TRUE(kept.ok()) << why(kept).toStdString();
  EXPECT_EQ(club.seatOf(ladder, club.other.playerId), "2@2.1");
  EXPECT_EQ(club.seatOf(ladder, club.admin.playerId), "3@2.2");
  // Equal places before and after record that the game moved nobody. The client had sent 9>1,
  // which shows that the server fills in these columns for a game without a move as well.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT pos_challenger_before || '>' || pos_challenger_after FROM games "
                                            "WHERE id = $1"),
                             {late}),
      "2>2");
  // The admin still writes seats.
  EXPECT_TRUE(patch(club.admin, QStringLiteral("tournament_players"), adminSeat, Json{{"current_position", 3}}).ok());

  // A bag tag: the winner takes the lower number.
  const QString tag = club.tournament(3);
  // Tag 1 is with the other member and tag 2 with the member, so a win by the member has something
  // to exchange.
  club.seat(tag, club.other.playerId, 1, 1, 1);
  club.seat(tag, club.member.playerId, 2, 2, 1);
  // Written out in full because the lambda above is tied to the ladder's id. The figures sent here
  // are the true ones, 2>1 and 1>2, so this part checks the seats after the game and not the
  // correction of a false row.
  auto tagGame = upsert(club.member, QStringLiteral("games"),
                        {{"id", newId().toStdString()},
                         {"organization_id", club.org.toStdString()},
                         {"tournament_id", tag.toStdString()},
                         {"played_at", "2026-05-01T10:00:00Z"},
                         {"challenger_id", club.member.playerId.toStdString()},
                         {"opponent_id", club.other.playerId.toStdString()},
                         {"score_challenger", 13},
                         {"score_opponent", 11},
                         {"winner_id", club.member.playerId.toStdString()},
                         {"pos_challenger_before", 2},
                         {"pos_opponent_before", 1},
                         {"pos_challenger_after", 1},
                         {"pos_opponent_after", 2}});
  ASSERT_TRUE(tagGame.ok()) << why(tagGame).toStdString();
  EXPECT_EQ(club.seatOf(tag, club.member.playerId), "1@1.1");
  EXPECT_EQ(club.seatOf(tag, club.other.playerId), "2@2.1");
}

// Only the ladder's managers reseat it: a director of another tournament
// changes nothing. A challenge's witness and photo requirements are the
// server's as well as the store's.
TEST(MemberRights, OnlyManagersReseatAndAttemptsNeedTheirWitnessAndPhoto) {
  MemberClub club;
  const QString ladder = club.tournament(0);
  const QString seat = club.seat(ladder, club.member.playerId, 1, 1, 1);
  // Both accounts get role 2 in the same club. What sets them apart is the tournament_directors
  // row inserted below, which names only the first, so the role alone is shown not to be enough to
  // reseat a ladder.
  Account director = signUp(QStringLiteral("director")), elsewhere = signUp(QStringLiteral("elsewhere"));
  addUserRow(director, club.org, 2, true);
  addUserRow(elsewhere, club.org, 2, true);
  LocalBackend::sql(
      QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at, "
                     "updated_at) VALUES ($1, $2, $3, $4, now(), now())"),
      {newId(), club.org, ladder, director.rowId});
  const Json toRowTwo{{"current_position", 2}, {"current_row", 2}, {"current_slot", 1}};
  for (Account* who : {&club.member, &elsewhere})
    EXPECT_TRUE(patch(*who, QStringLiteral("tournament_players"), seat, toRowTwo).ok());
  // One read after the loop covers both attempts, as each of them would have left the same trace.
  // Both were answered ok and ignored.
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "1@1.1");
  ASSERT_TRUE(patch(director, QStringLiteral("tournament_players"), seat, toRowTwo).ok());
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "2@2.1");

  const QString challenge = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, require_witness, require_photo, "
                     "status, created_at, updated_at) VALUES ($1, $2, 'Zielwurf', true, true, 1, now(), now())"),
      {challenge, club.org});
  // A row of the table below: what is sent as witness and photo, and which message must come back.
  // A null refusal means that the attempt has to be stored.
  struct Case {
    const char* what;
    Json witness, photo;
    const char* refusal;  // none: stored
  };
  // The cases also fix the order of the checks. With neither given the witness is reported first,
  // and a witness made of a blank counts as none even though a photo is there. Only with a real
  // witness does the missing photo come to light. A nullptr becomes JSON null, so the field is
  // sent, but without a value.
  const Case cases[] = {{"neither", nullptr, nullptr, "witness_required"},
                        {"a blank witness", " ", "aGFsbG8=", "witness_required"},
                        {"no photo", club.other.playerId.toStdString(), nullptr, "photo_required"},
                        {"both", club.other.playerId.toStdString(), "aGFsbG8=", nullptr}};
  for (const Case& c : cases) {
    const QString id = newId();
    // The row also claims auto_generated, which does not exempt it: the first three cases are
    // refused although all four carry the flag.
    const auto r = upsert(club.member, QStringLiteral("club_challenge_attempts"),
                          {{"id", id.toStdString()},
                           {"organization_id", club.org.toStdString()},
                           {"challenge_id", challenge.toStdString()},
                           {"player_id", club.member.playerId.toStdString()},
                           {"value", 4},
                           {"witness_player_id", c.witness},
                           {"proof_image", c.photo},
                           {"auto_generated", true},
                           {"recorded_at", "2026-05-01T10:00:00Z"}});
    // Compared by message and not by code, since the message names the requirement that failed.
    // For the stored case both sides are the empty text.
    EXPECT_EQ(why(r), QString::fromLatin1(c.refusal ? c.refusal : "")) << c.what;
    // The count confirms the answer from the other side: a refused attempt left no row and the
    // accepted one left exactly one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_challenge_attempts WHERE id = $1"), {id}),
              c.refusal ? 0 : 1)
        << c.what;
  }
}

// A member's score row holds his best attempt; points are the server's, and
// whether a score is confirmed is the board's.
TEST(MemberRights, ChallengePointsFollowFromTheAttempts) {
  MemberClub club;
  const std::string org = club.org.toStdString();
  const QString challenge = newId();
  // Difficulty 2 doubles the points in this challenge: first place is worth 10 * 2 = 20 and second
  // place 8 * 2 = 16. Every figure expected below comes from these two.
  LocalBackend::sql(
      QStringLiteral(
          "INSERT INTO club_challenges (id, organization_id, title, difficulty, status, created_at, updated_at) "
          "VALUES ($1, $2, 'Zielwurf', 2, 1, now(), now())"),
      {challenge, club.org});
  const QString otherScore = newId();
  // The other member's score needs an attempt behind it. The server ranks and recomputes from
  // attempts, so the score row inserted next agrees with this one: value 5 and, as the only one so
  // far, 20 points.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenge_attempts (id, organization_id, challenge_id, player_id, value, "
                     "recorded_at, created_at, updated_at) VALUES ($1, $2, $3, $4, 5, now(), now(), now())"),
      {newId(), club.org, challenge, club.other.playerId});
  LocalBackend::sql(
      QStringLiteral(
          "INSERT INTO club_challenge_scores (id, organization_id, challenge_id, player_id, value, "
          "points, recorded_at, created_at, updated_at) VALUES ($1, $2, $3, $4, 5, 20, now(), now(), now())"),
      {otherScore, club.org, challenge, club.other.playerId});
  // Every call makes a new id and so adds an attempt; it does not replace the earlier one. After
  // the calls with 3 and 7 the member has two attempts, and the better one counts.
  auto attempt = [&](double value) {
    return upsert(club.member, QStringLiteral("club_challenge_attempts"),
                  {{"id", newId().toStdString()},
                   {"organization_id", org},
                   {"challenge_id", challenge.toStdString()},
                   {"player_id", club.member.playerId.toStdString()},
                   {"value", value},
                   {"recorded_at", "2026-05-01T10:00:00Z"}});
  };
  const QString ownScore = newId();
  // Always the same id, unlike the attempts: the first accepted call creates the member's score
  // row and later ones update it. Value, points and confirmed can be chosen freely, so each call
  // can claim something the server must not believe.
  auto ownRow = [&](double value, int points, bool confirmed) {
    return upsert(club.member, QStringLiteral("club_challenge_scores"),
                  {{"id", ownScore.toStdString()},
                   {"organization_id", org},
                   {"challenge_id", challenge.toStdString()},
                   {"player_id", club.member.playerId.toStdString()},
                   {"value", value},
                   {"points", points},
                   {"confirmed", confirmed},
                   {"recorded_at", "2026-05-01T10:00:00Z"}});
  };
  // Value, points and confirmation in one text, for example "3/16/false". PostgreSQL writes a
  // boolean joined to text as true or false.
  auto score = [&](const QString& id) {
    return LocalBackend::sqlValue(
        QStringLiteral("SELECT value || '/' || points || '/' || confirmed FROM club_challenge_scores "
                       "WHERE id = $1"),
        {id});
  };

  // No attempt, no score.
  EXPECT_EQ(refusal(ownRow(1000, 1000, true)), "42501");
  // His attempt: the row holds it, the points are second place's (8, twice
  // for the difficulty), unconfirmed, whatever he sent.
  ASSERT_TRUE(attempt(3).ok());
  // The same claim that was refused a moment ago, value 1000 with 1000 points and confirmed. It is
  // accepted now because an attempt exists, but nothing of the claim survives in the stored row.
  auto r = ownRow(1000, 1000, true);
  ASSERT_TRUE(r.ok()) << why(r).toStdString();
  // The value 3 is his attempt, 16 is second place behind the other's 5, and the confirmation he
  // sent has been dropped.
  EXPECT_EQ(score(ownScore), "3/16/false");
  EXPECT_EQ(score(otherScore), "5/20/false");
  // Another's row is not his: changing it leaves it as it was.
  EXPECT_TRUE(
      patch(club.member, QStringLiteral("club_challenge_scores"), otherScore, Json{{"points", 0}, {"value", 0}}).ok());
  // The patch before this was answered ok, so the unchanged "5/20/false" is the actual proof that
  // another member's points could not be set to 0.
  EXPECT_EQ(score(otherScore), "5/20/false");
  // A better attempt: first place moves to him, the other's points follow.
  ASSERT_TRUE(attempt(7).ok());
  // Points are sent as 0 this time. A wrong figure that is too low must be replaced just like one
  // that is too high.
  ASSERT_TRUE(ownRow(7, 0, false).ok());
  EXPECT_EQ(score(ownScore), "7/20/false");
  // Nobody wrote to this row. It drops from 20 to 16 points because 7 now beats 5, so a change to
  // one score makes the server recompute the others of the same challenge.
  EXPECT_EQ(score(otherScore), "5/16/false");
  // The board confirms.
  EXPECT_TRUE(patch(club.admin, QStringLiteral("club_challenge_scores"), ownScore, Json{{"confirmed", true}}).ok());
  // The member's app still believes the score is unconfirmed and sends false. The true expected on
  // the next line shows that such a late write cannot take back the board's confirmation.
  EXPECT_TRUE(ownRow(7, 0, false).ok());
  EXPECT_EQ(score(ownScore), "7/20/true");
  // A score the board entered for him without attempts: his app's write of
  // it after a recompute passes and changes nothing.
  const QString entered = newId(), other = newId();
  // A second challenge without a single attempt, so that the score entered in it has nothing from
  // which it could be recomputed.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, updated_at) "
                     "VALUES ($1, $2, 'Schießen', 1, now(), now())"),
      {other, club.org});
  LocalBackend::sql(
      QStringLiteral(
          "INSERT INTO club_challenge_scores (id, organization_id, challenge_id, player_id, value, "
          "points, recorded_at, created_at, updated_at) VALUES ($1, $2, $3, $4, 4, 10, now(), now(), now())"),
      {entered, club.org, other, club.member.playerId});
  EXPECT_TRUE(
      patch(club.member, QStringLiteral("club_challenge_scores"), entered, Json{{"points", 99}, {"value", 9}}).ok());
  // Without attempts the server keeps the entered 4 and 10 points. It neither takes over the 9 and
  // 99 just sent nor clears the row for lack of an attempt.
  EXPECT_EQ(score(entered), "4/10/false");
}

// Rewards and seat history a member's app sends stand only where the
// server's own scores and games earn them, with the server's figures; the
// rest is left out without a refusal, so his outbox stays clean.
TEST(MemberRights, RewardsAndSeatHistoryStandOnlyWhereTheServerEarnsThem) {
  MemberClub club;
  const std::string org = club.org.toStdString(), me = club.member.playerId.toStdString();
  const QString challenge = newId(), easy = newId(), hard = newId(), group = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, updated_at) "
                     "VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
      {challenge, club.org});
  // Writes scores directly, with points of the caller's choosing and no attempts behind them. The
  // rewards are judged by these rows, so the two calls below decide which cases stand.
  auto scoreRow = [&](const QString& player, int value, int points) {
    LocalBackend::sql(
        QStringLiteral("INSERT INTO club_challenge_scores (id, organization_id, challenge_id, player_id, value, "
                       "points, recorded_at, created_at, updated_at) "
                       "VALUES ($1, $2, $3, $4, $5::int, $6::int, now(), now(), now())"),
        {newId(), club.org, challenge, player, QString::number(value), QString::number(points)});
  };
  scoreRow(club.member.playerId, 8, 10);  // he leads
  scoreRow(club.other.playerId, 5, 8);
  // The thresholds lie on either side of the member's 10 points. The award at 10 is reached
  // exactly and must stand, so the limit is inclusive; the one at 100 must not.
  for (const auto& [id, min] : {std::pair{easy, 10}, std::pair{hard, 100}})
    LocalBackend::sql(
        QStringLiteral("INSERT INTO club_challenge_awards (id, organization_id, challenge_id, title, min_points, "
                       "created_at, updated_at) VALUES ($1, $2, $3, 'Preis', $4::int, now(), now())"),
        {id, club.org, challenge, QString::number(min)});
  LocalBackend::sql(QStringLiteral("INSERT INTO player_groups (id, organization_id, name, created_at, updated_at) "
                                   "VALUES ($1, $2, 'Team', now(), now())"),
                    {group, club.org});
  // Both players with a score are in the group, and nobody else. This makes "every member scored"
  // true, while their points add up to only 10 + 8 = 18, far from the 200 the other team
  // achievement asks for.
  for (const auto& p : {club.member.playerId, club.other.playerId})
    LocalBackend::sql(
        QStringLiteral("INSERT INTO player_group_members (id, organization_id, group_id, player_id, created_at) "
                       "VALUES ($1, $2, $3, $4, now())"),
        {newId(), club.org, group, p});
  const std::string when = "2026-05-01T10:00:00Z";
  // This builder and the two after it make a new id for each call, so every case can be counted by
  // its own row. They vary only in the key or award that is claimed.
  auto artifact = [&](const char* key) {
    return Json{{"id", newId().toStdString()},
                {"organization_id", org},
                {"player_id", me},
                {"artifact_key", key},
                {"challenge_id", challenge.toStdString()},
                {"earned_at", when}};
  };
  auto trophy = [&](const QString& award) {
    return Json{{"id", newId().toStdString()},
                {"organization_id", org},
                {"player_id", me},
                {"challenge_id", challenge.toStdString()},
                {"award_id", award.toStdString()},
                {"earned_at", when}};
  };
  auto team = [&](const char* key) {
    return Json{{"id", newId().toStdString()},
                {"organization_id", org},
                {"group_id", group.toStdString()},
                {"achievement_key", key},
                {"challenge_id", challenge.toStdString()},
                {"earned_at", when}};
  };
  // Kept in a variable with one fixed id because it is sent twice: first while the member has 10
  // points, when it is left out, and again once he has enough. All of its figures are exaggerated
  // so that they can be told from the server's.
  const Json legend{{"id", newId().toStdString()}, {"organization_id", org}, {"player_id", me}, {"points", 9999},
                    {"challenge_count", 40},       {"span_days", 400},       {"story_kind", 0}, {"earned_at", when}};
  struct Case {
    const char* what;
    QString table;
    Json row;
    bool stands;
  };
  const Case cases[] = {
      {"the artifact of his lead", "club_challenge_artifacts", artifact("flamme_des_tireurs"), true},
      {"an artifact of six wins", "club_challenge_artifacts", artifact("die_goldene_sau"), false},
      {"the award his points reach", "club_challenge_trophies", trophy(easy), true},
      {"an award beyond his points", "club_challenge_trophies", trophy(hard), false},
      {"every member of the group scored", "club_challenge_team_achievements", team("team_vollzaehlig"), true},
      {"200 points the group does not have", "club_challenge_team_achievements", team("team_punktewall"), false},
      {"a legend below 400 points", "club_challenge_legends", legend, false},
  };
  for (const Case& c : cases) {
    const auto r = upsert(club.member, c.table, c.row);
    // Every case has to be answered ok, including those that are not stored. An error would keep
    // the write in the member's outbox, so whether a reward stands is decided by the count alone.
    EXPECT_TRUE(r.ok()) << c.what << ": " << why(r).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + c.table + QStringLiteral(" WHERE id = $1"),
                    {QString::fromStdString(c.row["id"].get<std::string>())}),
              c.stands ? 1 : 0)
        << c.what;
  }
  // At 400 points his legend stands, with the server's figures.
  LocalBackend::sql(QStringLiteral("UPDATE club_challenge_scores SET points = 450 WHERE player_id = $1"),
                    {club.member.playerId});
  ASSERT_TRUE(upsert(club.member, QStringLiteral("club_challenge_legends"), legend).ok());
  // Sent were 9999 points, 40 challenges, 400 days and story kind 0; stored are 450, 1, 0 and 2.
  // The 450 is what the update put into his one score row, and that row is also the one challenge
  // counted.
  EXPECT_EQ(LocalBackend::sqlValue(
                QStringLiteral("SELECT points || '/' || challenge_count || '/' || span_days || '/' || story_kind "
                               "FROM club_challenge_legends WHERE player_id = $1"),
                {club.member.playerId}),
            "450/1/0/2");

  // Seat history: a move naming a game the server does not hold waits for
  // the game; it is not stored.
  const QString ladder = club.tournament(0);
  club.seat(ladder, club.member.playerId, 1, 1, 1);
  const QString history = newId();
  // The move claims a jump from place 9 to place 1 and names a game id that was made up for this
  // row, so no such game can be found on the server.
  const auto r = upsert(club.member, QStringLiteral("position_history"),
                        {{"id", history.toStdString()},
                         {"organization_id", org},
                         {"tournament_id", ladder.toStdString()},
                         {"player_id", me},
                         {"cause", "game"},
                         {"comment", "Spiel"},
                         {"position_before", 9},
                         {"position_after", 1},
                         {"row_before", 4},
                         {"row_after", 1},
                         {"slot_before", 3},
                         {"slot_after", 1},
                         {"game_id", newId().toStdString()},
                         {"changed_at", when}});
  // Unlike the rewards this is answered with an error, and with a code of its own instead of the
  // 42501 for a missing right. An ok here would make the sender forget a move whose game may still
  // be on its way.
  EXPECT_EQ(refusal(r), QStringLiteral("23K05"));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM position_history WHERE id = $1"), {history}), 0);
  // A manager of challenges writes rewards as he likes.
  const Json given = artifact("die_goldene_sau");
  // The very artifact key that was left out when the member claimed it. Written by the admin for
  // the same player it is stored, so the check depends on who writes and not only on what was
  // earned.
  ASSERT_TRUE(upsert(club.admin, QStringLiteral("club_challenge_artifacts"), given).ok());
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_challenge_artifacts WHERE id = $1"),
                  {QString::fromStdString(given["id"].get<std::string>())}),
            1);
}

// Inbox kinds as the send dialog offers them, the sender's name set by the
// server; members change only the read mark of what they received.
TEST(MemberRights, MessageKindsAndTheirSenderAreTheServers) {
  MemberClub club;
  const std::string org = club.org.toStdString();
  const QString running = club.tournament(4);
  // Sends a message to the other member and returns its id with the response. The sender name is
  // always the false "Vorstand", so any other name found in a stored row was put there by the
  // server.
  auto send = [&](Account& from, int kind, const std::optional<QString>& tournament = std::nullopt,
                  const std::string& body = "Text") {
    const QString id = newId();
    Json row = {{"id", id.toStdString()},
                {"organization_id", org},
                {"player_id", club.other.playerId.toStdString()},
                {"kind", kind},
                {"title", "Hallo"},
                {"body", body},
                {"sender_name", "Vorstand"}};
    // A result notice holds the program's texts alone.
    if (kind == 1) {
      // Free text would make a refusal of kind 1 ambiguous. With the program's own stored texts in
      // title and body, the result of such a message depends only on the sender's right to the
      // tournament.
      row["title"] = storedText(texts::turnierRun::resultNoticeTitle).toStdString();
      row["body"] = storedText(texts::notices::youWonAgainst, {QStringLiteral("Otto")}).toStdString();
    }
    // Without a tournament the key is left out of the row altogether instead of being sent as
    // null.
    if (tournament) row["tournament_id"] = tournament->toStdString();
    return std::pair{id, upsert(from, QStringLiteral("messages"), row)};
  };
  EXPECT_EQ(refusal(send(club.member, 3).second), "42501");
  EXPECT_EQ(refusal(send(club.member, 5).second), "42501");
  EXPECT_EQ(refusal(send(club.member, 8, running).second), "42501");
  // 99 stands for a kind that no sender has. It is refused like the known kinds a member may not
  // send, so an unknown number does not slip through.
  EXPECT_EQ(refusal(send(club.member, 99).second), "42501");
  // The same kind 3 was refused to the member above, so it is the sender that makes the difference
  // and not the kind or the shape of the message.
  EXPECT_TRUE(send(club.admin, 3).second.ok());
  const auto [privateId, privateSent] = send(club.member, 7);
  ASSERT_TRUE(privateSent.ok()) << why(privateSent).toStdString();
  // A result notice comes from whoever enters the tournament's results: a
  // ladder's players, not those of a tournament others run.
  EXPECT_TRUE(send(club.member, 1, club.tournament(0)).second.ok());
  // The member sends the same notice as on the line above, once for a ladder and once for a
  // tournament of type 4. The type alone turns the result around.
  EXPECT_EQ(refusal(send(club.member, 1, running).second), "42501");
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT sender_name FROM messages WHERE id = $1"), {privateId}),
            "P " + club.member.email);
  // The addressee marks it read; its words stay the sender's.
  auto changed =
      patch(club.other, QStringLiteral("messages"), privateId,
            Json{{"read_at", "2026-05-01T10:00:00Z"}, {"body", "Anders"}, {"kind", 3}, {"sender_name", "X"}});
  // The patch mixes the permitted read mark with three fields that are not the addressee's to
  // change. It is answered ok as a whole, and the forbidden part is dropped, not refused.
  EXPECT_TRUE(changed.ok()) << why(changed).toStdString();
  // Body, kind, read mark and sender are read in one go. Only the read mark followed the patch.
  // The body also shows a head the member never sent: his plain "Text" was stored with "Von" and
  // his name in front.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT body || '/' || kind || '/' || (read_at IS NOT NULL) || '/' || "
                                            "sender_name FROM messages WHERE id = $1"),
                             {privateId}),
      "Von P " + club.member.email + ":\n\nText/7/true/P " + club.member.email);

  // The head a private message shows its sender by is the server's: a forged
  // name is replaced in the sender's language, a missing head is added.
  const QString name = "P " + club.member.email;
  // Each entry pairs the body as sent with the body as it must be stored. The first three carry a
  // forged head in German, English and French, and the French blank before the colon has to
  // survive. In the last one the words "Von Vorstand:" stand in the middle of the text: a head
  // counts only at the very beginning, so a true one is put in front and the rest stays untouched.
  const struct {
    const char* sent;
    QString stored;
  } heads[] = {
      {"Von Vorstand:\n\nBitte bis Freitag zahlen.", "Von " + name + ":\n\nBitte bis Freitag zahlen."},
      {"From The Board:\n\nPlease pay.", "From " + name + ":\n\nPlease pay."},
      {"De Le Bureau :\n\nMerci.", "De " + name + " :\n\nMerci."},
      {"Training fällt aus.\n\nVon Vorstand:\n\nnicht",
       "Von " + name + ":\n\nTraining fällt aus.\n\nVon Vorstand:\n\nnicht"},
  };
  for (const auto& h : heads) {
    const auto [id, sent] = send(club.member, 7, std::nullopt, h.sent);
    ASSERT_TRUE(sent.ok()) << why(sent).toStdString();
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {id}), h.stored)
        << h.sent;
  }
  // The admin's own private message is headed by his name too.
  const auto [fromAdmin, adminSent] = send(club.admin, 7, std::nullopt, "Von Kassenwart:\n\nDanke");
  ASSERT_TRUE(adminSent.ok()) << why(adminSent).toStdString();
  // The claimed "Kassenwart" is replaced although an admin wrote it. Being allowed to send the
  // other kinds does not let him choose the name at the head of a private message.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT body FROM messages WHERE id = $1"), {fromAdmin}),
            "Von P " + club.admin.email + ":\n\nDanke");
}

// The chat author's name comes from the account, not from the post.
TEST(MemberRights, ChatAuthorNameComesFromTheAccount) {
  MemberClub club;
  const QString open = club.tournament(4);
  // The nickname makes the source of the name visible. "Kugelblitz" appears nowhere in the
  // request, so finding it in the post means that the server looked it up in the player's record.
  LocalBackend::sql(QStringLiteral("UPDATE players SET nickname = 'Kugelblitz' WHERE id = $1"), {club.member.playerId});
  const QString post = newId();
  auto r = upsert(club.member, QStringLiteral("tournament_chat_messages"),
                  {{"id", post.toStdString()},
                   {"organization_id", club.org.toStdString()},
                   {"tournament_id", open.toStdString()},
                   {"author_player_id", club.member.playerId.toStdString()},
                   {"author_name", "Turnierleitung"},
                   {"is_leader", false},
                   {"message_type", 0},
                   {"body", "Hallo"}});
  ASSERT_TRUE(r.ok()) << why(r).toStdString();
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT author_name FROM tournament_chat_messages WHERE id = $1"), {post}),
      "Kugelblitz");
  // Checked a second time with an update: a name guarded only when the post is created could still
  // be changed afterwards. The patch is answered ok, so the read that follows is what counts.
  EXPECT_TRUE(
      patch(club.member, QStringLiteral("tournament_chat_messages"), post, Json{{"author_name", "Turnierleitung"}})
          .ok());
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT author_name FROM tournament_chat_messages WHERE id = $1"), {post}),
      "Kugelblitz");
}

// A user's link to his player record is set by an admin only; a member who
// moved it would act for another player.
TEST(MemberRights, OnlyAnAdminLinksAUserToAPlayer) {
  MemberClub club;
  EXPECT_EQ(refusal(patch(club.member, QStringLiteral("users"), club.member.rowId,
                          Json{{"player_id", club.other.playerId.toStdString()}})),
            "42501");
  // Guards against a refusal that comes too late: the link still names the member's own player.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT player_id FROM users WHERE id = $1"), {club.member.rowId}),
            club.member.playerId);
  // His own other settings still change.
  EXPECT_TRUE(patch(club.member, QStringLiteral("users"), club.member.rowId, Json{{"username", "neuer-name"}}).ok());
  // JSON null removes the link, so the admin's right covers unlinking as well as linking.
  auto linked = patch(club.admin, QStringLiteral("users"), club.member.rowId, Json{{"player_id", nullptr}});
  EXPECT_TRUE(linked.ok()) << why(linked).toStdString();
  // coalesce turns the missing link into "-", which keeps a NULL apart from an empty text in the
  // comparison.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT coalesce(player_id, '-') FROM users WHERE id = $1"),
                                   {club.member.rowId}),
            "-");

  // A view-only account (4) keeps the name the club gave it (its write is
  // left out); a scoreboard account (5) changes nothing on its own row.
  for (int role : {4, 5}) {
    // Names the role in every failure inside the loop, since the two passes run the same checks.
    SCOPED_TRACE(role);
    Account own = signUp(QStringLiteral("own") + QString::number(role));
    addUserRow(own, club.org, role, true);
    // One column per entry, with passes telling whether the request is answered ok. Only the user
    // name differs between the roles: 4 gets an ok that changes nothing, 5 gets the refusal. The
    // link, the role and the permissions are refused to both.
    const struct {
      const char* column;
      Json value;
      bool passes;
    } changes[] = {
        {"player_id", Json(club.other.playerId.toStdString()), false},
        {"role", Json(1), false},
        {"module_permissions", Json("{\"masterdata\":3}"), false},
        {"username", Json("eigener-name-" + std::to_string(role)), role != 5},
    };
    for (const auto& k : changes) {
      // The columns are sent one at a time. A refusal applies to the whole request, so sending
      // them together would let one forbidden column hide that another had been let through.
      auto r = patch(own, QStringLiteral("users"), own.rowId, Json{{k.column, k.value}});
      EXPECT_EQ(refusal(r), k.passes ? QStringLiteral("passed") : QStringLiteral("42501")) << k.column;
    }
    // A single read after all four attempts. Expected for role 4 is "4/-/true/u-" followed by the
    // first twelve characters of the row id: old role, no permissions, still linked to his own
    // player, old user name. This also shows that the user name answered with ok was not taken.
    EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT role || '/' || coalesce(module_permissions, '-') || '/' || "
                                                    "(player_id = $2) || '/' || username FROM users WHERE id = $1"),
                                     {own.rowId, own.playerId}),
              QString::number(role) + "/-/true/" + QStringLiteral("u-") + own.rowId.left(12));
  }
}

// His own player row is his profile: names and settings change, what the
// club keeps about him does not, and a write of it is refused rather than
// answered as done while it changes nothing; an admin changes both.
TEST(MemberRights, AMemberChangesOnlyThePersonalFieldsOfHisPlayer) {
  MemberClub club;
  // Six columns in one text, so that an unwanted change to any of them shows up. The coalesce
  // calls are needed because joining a NULL would make the whole result NULL and hide the other
  // columns.
  const QString sql = QStringLiteral(
      "SELECT first_name || '/' || coalesce(phone, '-') || '/' || coalesce(notes, '-') || '/' || "
      "coalesce(is_trainer, false) || '/' || coalesce(is_guest, false) || '/' || "
      "coalesce(player_number::text, '-') FROM players WHERE id = $1");
  const QString before = LocalBackend::sqlValue(sql, {club.member.playerId});
  // Each of the four club fields is sent together with a permitted change of the first name. The
  // request must fail as a whole: if only the forbidden half were dropped, "Neu" would already be
  // stored here.
  for (const auto& [column, value] : {std::pair{"notes", Json("kein Beitrag")}, std::pair{"is_trainer", Json(true)},
                                      std::pair{"is_guest", Json(true)}, std::pair{"player_number", Json(1)}}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(refusal(patch(club.member, QStringLiteral("players"), club.member.playerId,
                            Json{{"first_name", "Neu"}, {column, value}})),
              QStringLiteral("42501"));
    // Comparing with the text read at the start covers the first name too, so a partly applied
    // request would be caught.
    EXPECT_EQ(LocalBackend::sqlValue(sql, {club.member.playerId}), before);
  }
  auto r = patch(club.member, QStringLiteral("players"), club.member.playerId,
                 Json{{"first_name", "Neu"}, {"phone", "0171"}});
  ASSERT_TRUE(r.ok()) << why(r).toStdString();
  // Name and phone are new, while the club's fields still show their defaults: no notes, not a
  // trainer, not a guest, no number.
  EXPECT_EQ(LocalBackend::sqlValue(sql, {club.member.playerId}), "Neu/0171/-/false/false/-");
  EXPECT_TRUE(patch(club.admin, QStringLiteral("players"), club.member.playerId,
                    Json{{"notes", "Kassenwart"}, {"is_trainer", true}})
                  .ok());
  // The admin's two fields are added and the member's two are kept, so an update touches only the
  // columns it names.
  EXPECT_EQ(LocalBackend::sqlValue(sql, {club.member.playerId}), "Neu/0171/Kassenwart/true/false/-");
}

// Rows that name a deleted player, helper shift or tournament go with it on
// the server, also those its deleter cannot see.
TEST(ServerDeletes, RowsNamingADeletedRowGoWithIt) {
  MemberClub club;
  const QString guest = newId(), group = newId(), tournament = club.tournament(4);
  LocalBackend::sql(
      QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                     "VALUES ($1, $2, 'Gast', 'G', now(), now())"),
      {guest, club.org});
  LocalBackend::sql(QStringLiteral("INSERT INTO player_groups (id, organization_id, name, created_at, updated_at) "
                                   "VALUES ($1, $2, 'Gruppe', now(), now())"),
                    {group, club.org});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO player_group_members (id, organization_id, group_id, player_id, created_at) "
                     "VALUES ($1, $2, $3, $4, now())"),
      {newId(), club.org, group, guest});
  // The guest is the addressee of this friendship and the other member the one who asked. The
  // admin who deletes the guest is neither of them, so the row is not one of his own.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO player_friends (id, organization_id, requester_id, addressee_id, created_at, "
                     "updated_at) VALUES ($1, $2, $3, $4, now(), now())"),
      {newId(), club.org, club.other.playerId, guest});
  // Inserted by SQL, as the notices are only there to be swept away. Without a tournament the
  // column becomes NULL, and the message then hangs on its player alone.
  const auto notice = [&](const QString& player, const std::optional<QString>& t) {
    LocalBackend::sql(
        QStringLiteral("INSERT INTO messages (id, organization_id, player_id, tournament_id, kind, title, body, "
                       "created_at, updated_at) VALUES ($1, $2, $3, $4, 1, 't', 'b', now(), now())"),
        {newId(), club.org, player, t});
  };
  // The guest's notice names no tournament, so only the deletion of the player can remove it. The
  // two after it name the tournament and go to players who stay, so only the deletion of the
  // tournament can remove those.
  notice(guest, std::nullopt);
  notice(club.other.playerId, tournament);
  notice(club.member.playerId, tournament);
  const QString slot = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO helper_slots (id, organization_id, tournament_id, task_kind, start_at, end_at, "
                     "created_at, updated_at) VALUES ($1, $2, $3, 0, now(), now(), now(), now())"),
      {slot, club.org, tournament});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO helper_slot_signups (id, organization_id, tournament_id, slot_id, player_id, "
                     "created_at, updated_at) VALUES ($1, $2, $3, $4, $5, now(), now())"),
      {newId(), club.org, tournament, slot, club.other.playerId});

  ASSERT_TRUE(remove(club.admin, QStringLiteral("players"), guest).ok());
  // Three counts in one sum. None of them can be negative, so a total of 0 means that each is 0.
  EXPECT_EQ(count(QStringLiteral("SELECT (SELECT count(*) FROM messages WHERE player_id = $1) + "
                                 "(SELECT count(*) FROM player_group_members WHERE player_id = $1) + "
                                 "(SELECT count(*) FROM player_friends WHERE addressee_id = $1)"),
                  {guest}),
            0);
  // The shift is deleted while its tournament still exists. Otherwise it would remain open which
  // of the two deletions took the signup along.
  ASSERT_TRUE(remove(club.admin, QStringLiteral("helper_slots"), slot).ok());
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM helper_slot_signups WHERE slot_id = $1"), {slot}), 0);

  // A director deletes the tournament he created: the other players'
  // notices of it, which he cannot read, go too.
  Account director = signUp(QStringLiteral("director"));
  addUserRow(director, club.org, 2, true);
  // Role 2 alone does not make the tournament his; this entry does. It names his row in users, not
  // his player.
  LocalBackend::sql(QStringLiteral("UPDATE tournaments SET created_by_user_id = $2 WHERE id = $1"),
                    {tournament, director.rowId});
  auto del = remove(director, QStringLiteral("tournaments"), tournament);
  ASSERT_TRUE(del.ok()) << why(del).toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tournaments WHERE id = $1"), {tournament}), 0);
  // The two notices belong to the other member and the member, not to the director. Had the server
  // deleted only what the caller can read, they would still be counted here.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM messages WHERE tournament_id = $1"), {tournament}), 0);
}

namespace {

// A device signed in as one account, synchronising directly.
struct MemberDevice {
  // The order of the members matters: remote is built from client, and sync from the three before
  // it. C++ creates members in this order and destroys them in reverse, so sync goes before the
  // things it works with.
  TempDb db{&db::AppDatabase::directSync};
  BackendClient client{LocalBackend::config()};
  sync::BackendSyncRemote remote{client};
  sync::QtSyncScheduler scheduler;
  sync::SupabaseDirectSync sync{*db, remote, scheduler};

  explicit MemberDevice(const Account& who) {
    // Comes before any write by the repositories: the pending writes are counted through the same
    // schema, so a change made without it might not be known to the sync.
    sync::SyncTrackingSchema::ensureInstalled(*db);
    auto r = awaitSession([&](SessionCallback cb) { client.auth().signInWithPassword(who.email, kPassword, cb); });
    EXPECT_TRUE(r.session.has_value());
  }
  // Runs one synchronisation to its end, waiting up to 60 seconds for the callback. Any error
  // fails the test here, so callers need to look only at the counters in the returned status.
  sync::SupabaseSyncStatus cycle() {
    bool done = false;
    sync.syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    const auto s = sync.status();
    EXPECT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    return s;
  }
  // Returns the value as text so that it can be compared directly with LocalBackend::sqlValue.
  // Queries for the device mark their parameters with ?, those for the server with $1, $2.
  QString value(const QString& sql, const db::SqlArgs& args) { return db::toText(db->select(sql, args).scalar()); }
};

}  // namespace

// The member's own app, as it records a ladder game and a challenge attempt:
// every write it sends is taken, and the server ends where the app is.
TEST(MemberRights, TheMembersAppStillRecordsGamesAndAttempts) {
  MemberClub club;
  const QString ladder = club.tournament(0);
  club.seat(ladder, club.admin.playerId, 1, 1, 1);
  club.seat(ladder, club.other.playerId, 2, 2, 1);
  club.seat(ladder, club.member.playerId, 3, 2, 2);
  const QString challenge = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, updated_at) "
                     "VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
      {challenge, club.org});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenge_attempts (id, organization_id, challenge_id, player_id, value, "
                     "recorded_at, created_at, updated_at) VALUES ($1, $2, $3, $4, 5, now(), now(), now())"),
      {newId(), club.org, challenge, club.other.playerId});
  // Difficulty is not set in this challenge, and first place is worth 10 points. The other member
  // leads with 5 until the member's 8 arrives.
  LocalBackend::sql(
      QStringLiteral(
          "INSERT INTO club_challenge_scores (id, organization_id, challenge_id, player_id, value, "
          "points, recorded_at, created_at, updated_at) VALUES ($1, $2, $3, $4, 5, 10, now(), now(), now())"),
      {newId(), club.org, challenge, club.other.playerId});

  MemberDevice device(club.member);
  // The first cycle brings ladder, players and challenge to the device. The repositories below
  // work on the local database, so without it they would find nothing to record against.
  device.cycle();
  RecordGameArgs g;
  g.tournamentId = ladder;
  g.challengerId = club.member.playerId;
  g.opponentId = club.admin.playerId;
  g.scoreChallenger = 13;
  g.scoreOpponent = 4;
  g.playedAt = Timestamp::fromStorageText(QStringLiteral("2026-05-01T10:00:00.000Z"));
  g.enteredByPlayerId = club.member.playerId;
  // This and the attempt below change the device only. The server learns of them in the second
  // cycle, with everything the app derived from them: seats, history, points and artifacts.
  GamesRepository(*device.db).recordGame(g);
  RecordAttemptArgs a;
  a.challengeId = challenge;
  a.organizationId = club.org;
  a.playerId = club.member.playerId;
  a.recordedBy = club.member.playerId;
  a.value = 8;
  ClubChallengesRepository(*device.db).recordAttempt(a);

  const auto s = device.cycle();
  EXPECT_EQ(s.pending, 0);
  // Pending 0 alone could also mean that the sync gave up on a refused write. Together with 0
  // dropped it shows that the server accepted everything the device sent.
  EXPECT_EQ(s.dropped, 0);
  for (const auto& player : {club.admin.playerId, club.other.playerId, club.member.playerId})
    EXPECT_EQ(club.seatOf(ladder, player),
              device.value(QStringLiteral("SELECT current_position || '@' || current_row || '.' || current_slot "
                                          "FROM tournament_players WHERE tournament_id = ? AND player_id = ?"),
                           {ladder, player}));
  EXPECT_EQ(club.seatOf(ladder, club.member.playerId), "1@1.1");
  for (const auto& player : {club.other.playerId, club.member.playerId}) {
    const QString server = LocalBackend::sqlValue(QStringLiteral("SELECT points FROM club_challenge_scores "
                                                                 "WHERE challenge_id = $1 AND player_id = $2"),
                                                  {challenge, player});
    // Both sides compute the points on their own. The comparison includes the other member, whose
    // score the device has to lower just as the server does.
    EXPECT_EQ(server, device.value(QStringLiteral("SELECT points FROM club_challenge_scores "
                                                  "WHERE challenge_id = ? AND player_id = ?"),
                                   {challenge, player}));
  }
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT points FROM club_challenge_scores WHERE challenge_id = $1 "
                                                  "AND player_id = $2"),
                                   {challenge, club.member.playerId}),
            "10");
  // The seat history of his game and the artifact of his lead stand on the
  // server as on his device.
  const QString moves = QStringLiteral(
      "SELECT string_agg(player_id || ':' || position_before || '>' || position_after || '@' || "
      "row_after || '.' || slot_after, ',' ORDER BY player_id) FROM position_history "
      "WHERE tournament_id = ");
  // PostgreSQL joins the rows with string_agg and SQLite with group_concat, where a subquery does
  // the sorting. Both sort by player, so equal contents give equal texts. The shared query ends
  // before the parameter, which is why $1 is appended here.
  EXPECT_EQ(LocalBackend::sqlValue(moves + QStringLiteral("$1"), {ladder}),
            device.value(
                QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT player_id || ':' || position_before || '>' || "
                               "position_after || '@' || row_after || '.' || slot_after AS x FROM position_history "
                               "WHERE tournament_id = ? ORDER BY player_id)"),
                {ladder}));
  // One entry for each of the two players who swapped seats and none for the player who kept his.
  // The number also rules out that the history from the device and the server's own were both
  // stored.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM position_history WHERE tournament_id = $1"), {ladder}), 2);
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT string_agg(artifact_key, ',' ORDER BY artifact_key) "
                                                  "FROM club_challenge_artifacts WHERE player_id = $1"),
                                   {club.member.playerId}),
            device.value(QStringLiteral("SELECT group_concat(artifact_key, ',') FROM (SELECT artifact_key FROM "
                                        "club_challenge_artifacts WHERE player_id = ? ORDER BY artifact_key)"),
                         {club.member.playerId}));
  // Equal texts would also result if neither side held an artifact, so the single one he earned is
  // counted too.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_challenge_artifacts WHERE player_id = $1"),
                  {club.member.playerId}),
            1);
}

// Revoking an invitation voids its token on the server at once, before any
// sync; deleting a user ends the account's sessions.
TEST(AccountAccess, RevokedInvitationsAndDeletedUsersLetNobodyIn) {
  MemberClub club;
  Account invitee = signUp(QStringLiteral("invitee"));
  // The invitee has an account and a user row but no club yet.
  addUserRow(invitee, std::nullopt, 0);
  auto created = rpc(club.admin, QStringLiteral("create_invitation"),
                     Json{{"p_email", invitee.email.toStdString()}, {"p_role", 0}});
  ASSERT_TRUE(created.ok()) << why(created).toStdString();
  // The function answers with the bare token as a JSON string. The invitee needs it at the end to
  // try the door that has been closed.
  const QString token = QString::fromStdString(created.json().get<std::string>());
  const auto row = LocalBackend::sql(
      QStringLiteral("SELECT id, invited_by_user_id FROM organization_invitations WHERE token = $1"), {token});
  // Has to hold before the row is read: row[0] on an empty result would be out of range.
  ASSERT_EQ(row.size(), 1u);
  const QString id = *row[0][0];

  // The admin's device holds the invitation as sync brought it.
  TempDb db;
  // The club goes in before the invitation, because the invitation refers to it.
  db->execute(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES (?, 'C', ?, ?)"),
              {club.org, QStringLiteral("2026-01-01T00:00:00.000Z"), QStringLiteral("2026-01-01T00:00:00.000Z")});
  // Id, inviter and token are copied from the server's row, so the repository revokes the same
  // invitation that the server holds and not a local lookalike.
  db->execute(QStringLiteral(
                  "INSERT INTO organization_invitations (id, organization_id, invited_email, invited_role, "
                  "invited_by_user_id, token, expires_at, created_at, updated_at) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"),
              {id, club.org, invitee.email, *row[0][1], token, QStringLiteral("2030-01-01T00:00:00.000Z"),
               QStringLiteral("2026-01-01T00:00:00.000Z"), QStringLiteral("2026-01-01T00:00:00.000Z")});
  // A member revokes nothing.
  EXPECT_EQ(refusal(rpc(club.member, QStringLiteral("revoke_invitation"), Json{{"p_invitation_id", id.toStdString()}})),
            "42501");
  BackendClientAccess access(club.admin.client.get());
  // No sync object exists in this test. If the row disappears from the server, it can only be
  // through the call the repository makes itself over the admin's client.
  InvitationsRepository(*db, &access).revoke(id);
  // revoke does not report when the server has finished, so the test asks the server itself, for
  // up to 15 seconds.
  EXPECT_TRUE(waitUntil(
      [&] { return count(QStringLiteral("SELECT count(*) FROM organization_invitations WHERE id = $1"), {id}) == 0; },
      15000));
  EXPECT_EQ(rpc(invitee, QStringLiteral("accept_invitation_by_token"), Json{{"p_token", token.toStdString()}})
                .error->message(),
            QStringLiteral("invalid_token"));

  // The member is deleted: his token stops working at once.
  auto before = await([&](BackendCallback cb) {
    club.member.client->from(QStringLiteral("players")).select(QStringLiteral("id")).get(cb);
  });
  // The control for the check below: the same client and the same query work before the deletion,
  // so the later failure is due to nothing else.
  ASSERT_TRUE(before.ok());
  ASSERT_TRUE(remove(club.admin, QStringLiteral("users"), club.member.rowId).ok());
  auto after = await([&](BackendCallback cb) {
    club.member.client->from(QStringLiteral("players")).select(QStringLiteral("id")).get(cb);
  });
  EXPECT_FALSE(after.ok());
  // 401 means that the session itself is no longer accepted. A mere loss of rights could have
  // shown as an ok with an empty list.
  EXPECT_EQ(after.status, 401);
}

namespace {

// A member's app as it runs: his device's database synchronised directly,
// with the providers over it signed in as his account.
struct SignedInApp {
  // Declared first and therefore destroyed last, so the directory outlives the database kept in
  // it.
  QTemporaryDir dir;
  std::shared_ptr<db::AppDatabase> database =
      std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path()));
  std::shared_ptr<BackendClient> client = std::make_shared<BackendClient>(LocalBackend::config());
  sync::BackendSyncRemote remote{*client};
  sync::QtSyncScheduler scheduler;
  // Held by pointer because it is made in the constructor body, after the database has been
  // opened, its tracking installed and the account signed in.
  std::unique_ptr<sync::SupabaseDirectSync> synchroniser;
  providers::ProviderContainer c;

  explicit SignedInApp(const Account& who) {
    // The settings are shared by the whole process. They have to be in place before anything below
    // reads them, and the destructor takes them back so that they do not reach the next test.
    sync::SyncConfig::setBuildSettingsForTests(
        sync::SyncBuildSettings{LocalBackend::url(), LocalBackend::publishableKey(), {}, "supabase"});
    database->open();
    sync::SyncTrackingSchema::ensureInstalled(*database);
    EXPECT_TRUE(
        awaitSession([&](SessionCallback cb) { client->auth().signInWithPassword(who.email, kPassword, cb); }).session);
    synchroniser = std::make_unique<sync::SupabaseDirectSync>(*database, remote, scheduler);
    // Fetches the account's rows before the providers start, so that restoring the session already
    // finds the user in the local database.
    cycle();
    // Both overrides come before the first use of a provider. restoreSession then works on this
    // database and this signed-in client, and not on ones the providers would set up themselves.
    c.overrideDatabase(database);
    c.overrideBackendClient(client);
    c.authServiceProvider().service()->restoreSession();
  }
  ~SignedInApp() { sync::SyncConfig::setBuildSettingsForTests(std::nullopt); }
  void cycle() {
    bool done = false;
    synchroniser->syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    const auto st = synchroniser->status();
    EXPECT_FALSE(st.lastError) << st.lastError.value_or(QString()).toStdString();
  }
};

}  // namespace

// A manage level and a player link the admin gives arrive by sync and count
// at once for the signed-in member, without signing in again.
TEST(SyncedRights, PermissionsAndLinksFromSyncTakeEffectAtOnce) {
  MemberClub club;
  SignedInApp app(club.member);
  auto& c = app.c;
  auto cycle = [&] { app.cycle(); };
  // The data may be missing as long as the provider has not delivered. That counts as "may not
  // manage", so the lambda can be polled without a special case.
  auto events = [&] {
    const auto& p = c.permissionsProvider().value().data;
    return p && p->canManageArea(QStringLiteral("events"));
  };
  // Two layers can be empty: no data yet, and data saying that no player is linked. Both end as an
  // empty text, which matches no player id.
  auto player = [&] { return c.selfPlayerIdProvider().value().data.value_or(std::nullopt).value_or(QString()); };
  ASSERT_TRUE(c.authServiceProvider().currentUser());
  // The starting point: level 2 for events allows writing but not managing. Without this line the
  // later success would not show that anything had changed.
  EXPECT_FALSE(events());
  EXPECT_EQ(player(), club.member.playerId);

  // The other member's link is removed first, so at no moment do two users name the same player.
  LocalBackend::sql(QStringLiteral("UPDATE users SET player_id = NULL WHERE id = $1"), {club.other.rowId});
  LocalBackend::sql(
      QStringLiteral("UPDATE users SET module_permissions = '{\"events\":3}', player_id = $2 WHERE id = $1"),
      {club.member.rowId, club.other.playerId});
  cycle();
  // The providers may follow the synchronised rows with a delay, so the new right is waited for.
  // Both changes were made to the same user row, which is why the player can be read straight
  // afterwards.
  EXPECT_TRUE(waitUntil([&] { return events(); }, 15000));
  EXPECT_EQ(player(), club.other.playerId);
}

// A member at the read level his role gives him records nothing: his
// device's stores refuse his attempt and his answer and queue nothing, so
// the server holds nothing either. Given write level, the same attempt and
// answer land on his device and on the server alike.
TEST(MemberRights, ReadLevelRecordsNothingAndWriteLevelRecordsOnDeviceAndServerAlike) {
  MemberClub club;
  Account reader = signUp(QStringLiteral("reader"));
  // No permission string is passed here, in contrast to the members of the club, so only the level
  // that comes with role 0 applies.
  addUserRow(reader, club.org, 0, true);
  const QString challenge = newId(), event = newId(), date = newId();
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, updated_at) "
                     "VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
      {challenge, club.org});
  LocalBackend::sql(QStringLiteral("INSERT INTO club_events (id, organization_id, title, created_at, updated_at) "
                                   "VALUES ($1, $2, 'Training', now(), now())"),
                    {event, club.org});
  LocalBackend::sql(
      QStringLiteral("INSERT INTO club_event_occurrences (id, organization_id, event_id, start_at, end_at, "
                     "created_at, updated_at) VALUES ($1, $2, $3, now() + interval '2 days', "
                     "now() + interval '2 days 2 hours', now(), now())"),
      {date, club.org, event});

  SignedInApp app(reader);
  auto& c = app.c;
  auto& database = app.database;
  auto cycle = [&] { app.cycle(); };
  ASSERT_TRUE(c.authServiceProvider().currentUser());
  // His attempt and his answer, each refused or stored: the refusals' codes.
  auto record = [&]() -> QStringList {
    // Attempt and answer have a try block each, so a refused attempt does not keep the answer from
    // being tried. The list holds the codes in that order and is empty when both were stored.
    QStringList refused;
    RecordAttemptArgs a;
    a.challengeId = challenge;
    a.organizationId = club.org;
    a.playerId = reader.playerId;
    a.recordedBy = reader.playerId;
    a.value = 6;
    try {
      providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().recordAttempt(a);
    } catch (const StateError& e) {
      refused << e.code();
    }
    try {
      providers::clubLifeProviders(c).clubEventsRepositoryProvider().setResponse(event, date, club.org, reader.playerId,
                                                                                 0);
    } catch (const StateError& e) {
      refused << e.code();
    }
    return refused;
  };
  // Table names cannot be bound as parameters, so they are put into the text. They come only from
  // the fixed lists below, and the player is bound as usual.
  auto local = [&](const char* table) {
    return db::toInt(
        database
            ->select(QStringLiteral("SELECT count(*) FROM %1 WHERE player_id = ?").arg(QLatin1String(table)),
                     {reader.playerId})
            .scalar());
  };
  auto server = [&](const char* table) {
    // arg replaces %1 and leaves $1 alone, which remains the server's parameter.
    return count(QStringLiteral("SELECT count(*) FROM %1 WHERE player_id = $1").arg(QLatin1String(table)),
                 {reader.playerId});
  };

  EXPECT_EQ(record(), QStringList({QStringLiteral("permission_denied"), QStringLiteral("permission_denied")}));
  // Checked before the cycle, because a sync could empty the queue and hide that something had
  // been written into it.
  EXPECT_EQ(sync::SyncTrackingSchema::pendingCount(*database), 0);
  cycle();
  // The scores are included although the lambda records only an attempt and an answer: storing an
  // attempt also produces a score row, as the same loop shows at the end.
  for (const char* t : {"club_challenge_attempts", "club_challenge_scores", "club_event_signups"}) {
    EXPECT_EQ(local(t), 0) << t;
    EXPECT_EQ(server(t), 0) << t;
  }

  LocalBackend::sql(
      QStringLiteral("UPDATE users SET module_permissions = '{\"events\":2,\"challenges\":2}' WHERE id = $1"),
      {reader.rowId});
  cycle();
  // The stores judge by the signed-in user's current permissions. Recording before the new level
  // has arrived would end in the old refusal, so the test stops here if it never does.
  ASSERT_TRUE(waitUntil(
      [&] { return auth::Permissions(c.authServiceProvider().currentUser()).canWriteArea(auth::area::challenges); },
      15000));
  EXPECT_EQ(record(), QStringList());
  cycle();
  EXPECT_EQ(sync::SyncTrackingSchema::pendingCount(*database), 0);
  // Exactly one row on each side: the entries refused earlier were not kept somewhere and sent
  // after all once the right was there.
  for (const char* t : {"club_challenge_attempts", "club_challenge_scores", "club_event_signups"}) {
    EXPECT_EQ(local(t), 1) << t;
    EXPECT_EQ(server(t), 1) << t;
  }
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT value FROM club_challenge_attempts WHERE player_id = $1"),
                                   {reader.playerId}),
            QStringLiteral("6"));
}
