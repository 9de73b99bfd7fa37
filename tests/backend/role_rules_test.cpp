// The role rules inside a club against the local gateway and PostgreSQL:
// the generated migration is current, every role's writes over REST follow
// the application's table, private inbox rows and the chat's posting rules.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/auth/table_write_rules.h"
#include "core/db/app_database.h"
#include "core/db/pg_schema.h"
#include "support/source_files.h"

using namespace kx::backend;
using kx::Json;
using namespace kx::test;

// The newest committed role rules migration must be what the table of write
// rules gives; after changing a rule, generate a new numbered file with the
// kugelix-pg-schema tool (applied files stay as they were).
TEST(RoleRules, CommittedMigrationMatchesTheTableOfWriteRules) {
  // The file name is checked first, so a migration that was not found is reported as such and not
  // as a difference in text. The comparison covers the whole text, so even changed spacing in the
  // generator calls for a new file.
  const auto [newest, text] = newestMigration(QStringLiteral("_role_rules.sql"));
  ASSERT_FALSE(newest.isEmpty());
  EXPECT_EQ(text, kx::auth::postgresRoleRulesSql())
      << "run build/kugelix-pg-schema --role-rules > backend/migrations/<next number>_role_rules.sql";
  // Every synced table has its rule, or rules of its own.
  const QSet<QString> handWritten = kx::db::handWrittenBackendTables();
  // A table added to the schema with neither a write rule nor a place among the hand-written ones
  // fails here, and the message gives its name.
  for (const kx::db::TableInfo* t : kx::db::schemaTables())
    EXPECT_TRUE(handWritten.contains(t->sqlName) || kx::auth::tableWriteRule(t->sqlName)) << t->sqlName.toStdString();
  // And the server has them attached.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'kx_role_rules'")).toInt(),
      int(kx::auth::tableWriteRules().size()));
}

namespace {

// One club with an account per role; the director directs tournament
// `directed` and not `other`. Each account with a player has its row.
struct RoleClub {
  // Members are initialised from top to bottom before the constructor body runs, so the club, the
  // accounts and all ids exist by the time rows are written with them.
  QString org = makeOrg(QStringLiteral("Rollen-Club"));
  // Each account has its own client, so a request sent through it carries that member's session
  // and is judged by his role.
  Account admin = signUp(QStringLiteral("admin")), player = signUp(QStringLiteral("player")),
          director = signUp(QStringLiteral("director")), viewer = signUp(QStringLiteral("viewer")),
          board = signUp(QStringLiteral("scoreboard")), senior = signUp(QStringLiteral("senior"));
  QString directed = newId(), other = newId(), ladder = newId(), results = newId();
  QString teamOfPlayer = newId(), teamOfOther = newId(), open = newId();

  RoleClub() {
    // The number is the role stored in the users row: 0 player, 1 admin, 2 director, 4 view only,
    // 5 scoreboard, 6 senior. These rows come first because the inserts below refer to the
    // director's rowId and to the players' ids.
    addUserRow(admin, org, 1, true);
    addUserRow(player, org, 0, true);
    addUserRow(director, org, 2, true);
    addUserRow(viewer, org, 4, true);
    addUserRow(board, org, 5, true);
    addUserRow(senior, org, 6, true);
    // directed/other: team tournaments in preparation; ladder: a pyramid;
    // results: running, players enter results; open: a chat with player posts.
    auto tournament = [&](const QString& id, int type, int status, bool playerResults, bool playerPosts) {
      // Set-up rows go in by SQL and not through a member's client, so building the club does not
      // depend on what a role may write over REST. The values travel as text, which is why the
      // statement casts them to int and boolean.
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                         "result_entry_by_players, chat_allow_player_posts, created_at, updated_at) "
                         "VALUES ($1, $2, 'T', now(), $3::int, $4::int, $5::boolean, $6::boolean, now(), now())"),
          {id, org, QString::number(status), QString::number(type), playerResults ? "true" : "false",
           playerPosts ? "true" : "false"});
    };
    // Only `results` has player results switched on and only `open` has player posts. A test that
    // aims the same action at another of these tournaments therefore meets the switched-off
    // setting.
    tournament(directed, 4, 0, false, false);
    tournament(other, 4, 0, false, false);
    tournament(ladder, 0, 2, false, false);
    tournament(results, 4, 2, true, false);
    tournament(open, 4, 2, false, true);
    // This row alone makes the director responsible for `directed`. He has none for `other`, and
    // the tests rely on that contrast.
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at) "
                       "VALUES ($1, $2, $3, $4, now())"),
        {newId(), org, directed, director.rowId});
    // The player belongs to the first team, the admin to the second, so a match of teamOfOther is
    // foreign to the player.
    for (const auto& [team, member] :
         {std::pair{teamOfPlayer, player.playerId}, std::pair{teamOfOther, admin.playerId}})
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournament_teams (id, organization_id, tournament_id, name, team_no, "
                         "member_ids, created_at) VALUES ($1, $2, $3, 'Team', 1, $4, now())"),
          {team, org, results, member});
  }

  // The names are the keys looked up in the allowed sets of the role test, so the spelling must
  // agree on both sides; a misspelt name would count as a role that may not write. The pointers
  // lead into this object and are good only while it lives.
  std::vector<std::pair<const char*, Account*>> roles() {
    return {{"player", &player},    {"admin", &admin},      {"director", &director},
            {"view only", &viewer}, {"scoreboard", &board}, {"senior", &senior}};
  }
};

}  // namespace

// For each role and each area: the writes the application offers that role
// pass, the others are refused with the permission refusal (42501).
TEST(RoleRules, EachRoleWritesWhatTheApplicationOffersIt) {
  // One club serves all 13 cases and 6 roles, 78 upserts in all. Rows that passed earlier stay in
  // place, which is why the cases that create something take a new id on each call.
  RoleClub club;
  const std::string org = club.org.toStdString();
  struct Case {
    const char* what;
    QString table;
    // A function and not a fixed row, because the content depends on the account that writes, and
    // some cases must first prepare rows in the database.
    std::function<Json(RoleClub&, Account&)> row;  // upserted
    QSet<QString> allowed;                         // roles that may
  };
  // Despite the name, view only and scoreboard are left out. They appear in no allowed set, so
  // every case expects them to be refused.
  const QSet<QString> everyMember = {"player", "admin", "director", "senior"};
  const QSet<QString> boardRoles = {"admin", "director"};
  const std::vector<Case> cases = {
      {"new player", QStringLiteral("players"),
       [&](RoleClub&, Account&) {
         // The new id matches no stored row, so the upsert has to insert; this is what tests
         // creating a player as opposed to changing one.
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"first_name", "Neu"},
                        {"last_name", "Spieler"}});
       },
       boardRoles},
      {"own profile", QStringLiteral("players"),
       [&](RoleClub&, Account& a) {
         // The id is that of the account's own player, so the upsert updates a profile and does
         // not create one. Viewer and scoreboard are refused even here.
         return stamps({{"id", a.playerId.toStdString()},
                        {"organization_id", org},
                        {"first_name", "P"},
                        {"last_name", a.email.toStdString()},
                        {"notif_internal_enabled", false}});
       },
       everyMember},
      {"another member's profile", QStringLiteral("players"),
       [&](RoleClub& c, Account& a) {
         // The target is normally the senior. For the senior himself it is the player, since
         // otherwise he would be renaming his own profile, which is allowed.
         Account& target = &a == &c.senior ? c.player : c.senior;
         return stamps({{"id", target.playerId.toStdString()},
                        {"organization_id", org},
                        {"first_name", "Renamed"},
                        {"last_name", target.email.toStdString()}});
       },
       boardRoles},
      {"new venue", QStringLiteral("venues"),
       [&](RoleClub&, Account&) {
         return stamps({{"id", newId().toStdString()}, {"organization_id", org}, {"name", "Platz"}});
       },
       boardRoles},
      {"new tournament", QStringLiteral("tournaments"),
       [&](RoleClub&, Account&) {
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"name", "Neu"},
                        {"start_date", "2026-05-01T10:00:00Z"},
                        {"status", 0},
                        {"type", 4}});
       },
       boardRoles},
      {"participant of a directed tournament", QStringLiteral("tournament_players"),
       [&](RoleClub& c, Account& a) {
         // Together with the next case this isolates the directors row: the two rows differ only
         // in the tournament, and the director passes for `directed` but not for `other`.
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"tournament_id", c.directed.toStdString()},
                        {"player_id", a.playerId.toStdString()},
                        {"start_position", 1},
                        {"current_position", 1}});
       },
       boardRoles},
      {"participant of another tournament",
       QStringLiteral("tournament_players"),
       [&](RoleClub& c, Account& a) {
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"tournament_id", c.other.toStdString()},
                        {"player_id", a.playerId.toStdString()},
                        {"start_position", 1},
                        {"current_position", 1}});
       },
       {"admin"}},
      {"ladder game", QStringLiteral("games"),
       [&](RoleClub& c, Account& a) {
         // A fresh ladder for each game: the admin on top, the player below.
         LocalBackend::sql(QStringLiteral("DELETE FROM tournament_players WHERE tournament_id = $1"), {c.ladder});
         // The one number fills the start and current position as well as the start and current
         // row: 1 for the admin, 2 for the writing account.
         for (const auto& [player, row] : {std::pair{c.admin.playerId, 1}, std::pair{a.playerId, 2}}) {
           // When the admin himself writes, he already stands in row 1 and must not be entered a
           // second time.
           if (row == 2 && &a == &c.admin) continue;
           LocalBackend::sql(
               QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                              "start_position, current_position, start_row, current_row, created_at, "
                              "updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, $5::int, $5::int, now(), now())"),
               {newId(), c.org, c.ladder, player, QString::number(row)});
         }
         // The positions agree with the ladder just built: the challenger from place 2 beats the
         // holder of place 1 by 13 to 7 and the two swap, so 2 and 1 before become 1 and 2 after.
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"tournament_id", c.ladder.toStdString()},
                        {"played_at", "2026-05-01T10:00:00Z"},
                        {"challenger_id", a.playerId.toStdString()},
                        {"opponent_id", c.admin.playerId.toStdString()},
                        {"score_challenger", 13},
                        {"score_opponent", 7},
                        {"winner_id", a.playerId.toStdString()},
                        {"pos_challenger_before", 2},
                        {"pos_opponent_before", 1},
                        {"pos_challenger_after", 1},
                        {"pos_opponent_after", 2}});
       },
       everyMember},
      {"game in a team tournament",
       QStringLiteral("games"),
       [&](RoleClub& c, Account& a) {
         // The same game as on the ladder, now placed in `other`. Player and senior lose the right
         // they had there, and the director has no directors row for this tournament, so the admin
         // alone remains.
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"tournament_id", c.other.toStdString()},
                        {"played_at", "2026-05-01T10:00:00Z"},
                        {"challenger_id", a.playerId.toStdString()},
                        {"opponent_id", c.admin.playerId.toStdString()},
                        {"score_challenger", 13},
                        {"score_opponent", 7},
                        {"winner_id", a.playerId.toStdString()},
                        {"pos_challenger_before", 2},
                        {"pos_opponent_before", 1},
                        {"pos_challenger_after", 1},
                        {"pos_opponent_after", 2}});
       },
       {"admin"}},
      {"helper sign-up without the write level",
       QStringLiteral("helper_slot_signups"),
       [&](RoleClub& c, Account& a) {
         // Building the row also creates a helper slot in the same tournament, so slot_id points
         // at an existing row. The director passes although he does not direct `other`, unlike
         // with participants and games there.
         return stamps(
             {{"id", newId().toStdString()},
              {"organization_id", org},
              {"tournament_id", c.other.toStdString()},
              {"slot_id", makeRow(QStringLiteral("helper_slots"), c.org, {{"tournament_id", c.other.toStdString()}})
                              .toStdString()},
              {"player_id", a.playerId.toStdString()}});
       },
       {"admin", "director"}},
      {"new club event", QStringLiteral("club_events"),
       [&](RoleClub&, Account&) {
         return stamps({{"id", newId().toStdString()}, {"organization_id", org}, {"title", "Fest"}});
       },
       boardRoles},
      {"new club challenge", QStringLiteral("club_challenges"),
       [&](RoleClub&, Account&) {
         return stamps({{"id", newId().toStdString()}, {"organization_id", org}, {"title", "Zielwurf"}});
       },
       boardRoles},
      {"message to another member", QStringLiteral("messages"),
       [&](RoleClub& c, Account&) {
         // The addressee is the admin whoever writes, so for player, director and senior this
         // really is somebody else's inbox.
         return stamps({{"id", newId().toStdString()},
                        {"organization_id", org},
                        {"player_id", c.admin.playerId.toStdString()},
                        {"kind", 7},
                        {"title", "Training"},
                        {"body", "Kommst du?"}});
       },
       everyMember},
  };
  for (const auto& c : cases) {
    for (auto& [name, account] : club.roles()) {
      SCOPED_TRACE(std::string(c.what) + " as " + name);
      // Built before the request starts, since the function may run SQL of its own that the upsert
      // depends on, such as the ladder rows or the helper slot.
      Json row = c.row(club, *account);
      auto* client = account->client.get();
      // await starts the request and hands back what the callback received, so the answer can be
      // checked in plain sequence.
      auto r = await([&](BackendCallback cb) { client->from(c.table).upsert(row, cb); });
      if (c.allowed.contains(QString::fromLatin1(name))) {
        EXPECT_TRUE(r.ok()) << (r.error ? r.error->message().toStdString() : "");
      } else {
        // The next line dereferences the error, so its absence has to stop the test. A write that
        // wrongly passes therefore also ends the cases still to come.
        ASSERT_TRUE(r.error) << "refused write passed";
        // 42501 is PostgreSQL's code for insufficient privilege. Checking it keeps a row that
        // failed for another reason, such as a missing reference or a bad value, from passing as a
        // refusal.
        EXPECT_EQ(r.error->code(), QStringLiteral("42501"));
        EXPECT_EQ(r.status, 403);
      }
    }
  }
}

// The issue's own example: a player deletes his club's tournament over REST.
TEST(RoleRules, OnlyManagersDeleteOrChangeATournament) {
  RoleClub club;
  struct Case {
    Account* who;
    QString tournament;
    bool allowed;
  };
  // The director appears twice, refused for `other` and accepted for `directed`, which shows that
  // his role alone does not suffice. The admin needs no directors row.
  const std::vector<Case> cases = {{&club.player, club.directed, false},  {&club.senior, club.directed, false},
                                   {&club.viewer, club.directed, false},  {&club.director, club.other, false},
                                   {&club.director, club.directed, true}, {&club.admin, club.other, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who->email.toStdString());
    auto change = await([&](BackendCallback cb) {
      c.who->client->from(QStringLiteral("tournaments"))
          .eq(QStringLiteral("id"), c.tournament)
          .update(Json{{"name", "Umbenannt"}}, cb);
    });
    EXPECT_EQ(change.ok(), c.allowed) << (change.error ? change.error->message().toStdString() : "");
    if (!c.allowed) {
      // The code shows that the change was turned down. An update whose filter merely matched no
      // row would carry no such error.
      EXPECT_EQ(change.error->code(), QStringLiteral("42501"));
    }
  }
  auto del = await([&](BackendCallback cb) {
    club.player.client->from(QStringLiteral("tournaments")).eq(QStringLiteral("id"), club.other).remove(cb);
  });
  ASSERT_TRUE(del.error);
  EXPECT_EQ(del.error->code(), QStringLiteral("42501"));
  // Read by SQL and not through the player's client, so the answer does not depend on what he may
  // see.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournaments WHERE id = $1"), {club.other}),
            QStringLiteral("1"));
  // A director's own new tournament is his to run at once, before its
  // directors row arrives.
  const QString mine = newId();
  // The only link between the director and this tournament is created_by_user_id, which holds the
  // id of his users row. No directors row is written between this insert and the team that
  // follows.
  auto created = await([&](BackendCallback cb) {
    club.director.client->from(QStringLiteral("tournaments"))
        .upsert(stamps({{"id", mine.toStdString()},
                        {"organization_id", club.org.toStdString()},
                        {"name", "Meins"},
                        {"start_date", "2026-05-01T10:00:00Z"},
                        {"status", 0},
                        {"type", 4},
                        {"created_by_user_id", club.director.rowId.toStdString()}}),
                cb);
  });
  ASSERT_TRUE(created.ok()) << created.error->message().toStdString();
  // A team is a row inside the tournament, so accepting it shows that the creator may already
  // manage what he made, not just create it.
  auto team = await([&](BackendCallback cb) {
    club.director.client->from(QStringLiteral("tournament_teams"))
        .upsert(stamps({{"id", newId().toStdString()},
                        {"organization_id", club.org.toStdString()},
                        {"tournament_id", mine.toStdString()},
                        {"name", "A"},
                        {"team_no", 1}}),
                cb);
  });
  EXPECT_TRUE(team.ok()) << (team.error ? team.error->message().toStdString() : "");
}

// Module overrides count on the server as in the application: a player
// whose admin gave him the write level signs up and votes for himself only.
TEST(RoleRules, ModuleOverridesRaiseAndLowerWhatAMemberWrites) {
  RoleClub club;
  // The JSON maps a module to a level. Level 2 lets the player write in helpers, events and
  // challenges, which his role alone does not give him. The senior gets no override and serves as
  // the comparison below.
  LocalBackend::sql(QStringLiteral("UPDATE users SET module_permissions = $2 WHERE id = $1"),
                    {club.player.rowId, QStringLiteral("{\"helpers\":2,\"events\":2,\"challenges\":2}")});
  // Here the override takes rights away: level 1 leaves the director reading tournaments, and
  // level 0 for venues removes the right to create one that his role would give.
  LocalBackend::sql(QStringLiteral("UPDATE users SET module_permissions = $2 WHERE id = $1"),
                    {club.director.rowId, QStringLiteral("{\"tournaments\":1,\"venues\":0}")});
  const std::string org = club.org.toStdString();
  // Adds the stamps itself, so the rows below list only their own columns.
  auto upsert = [&](Account& a, const QString& table, const Json& row) {
    return await([&](BackendCallback cb) { a.client->from(table).upsert(stamps(row), cb); });
  };
  // Parents are made first, because the option needs the poll's id and each vote names both.
  const std::string pollId = makeRow(QStringLiteral("event_polls"), club.org).toStdString();
  const std::string option =
      makeRow(QStringLiteral("event_poll_options"), club.org, {{"poll_id", pollId}}).toStdString();
  const std::string challenge =
      makeRow(QStringLiteral("club_challenges"), club.org, {{"title", "Zielwurf"}, {"status", 1}}).toStdString();
  EXPECT_TRUE(upsert(club.player, QStringLiteral("event_poll_votes"),
                     {{"id", newId().toStdString()},
                      {"organization_id", org},
                      {"poll_id", pollId},
                      {"option_id", option},
                      {"player_id", club.player.playerId.toStdString()},
                      {"vote", 1}})
                  .ok());
  // The same vote as before except for player_id, which now names the senior. The raised level
  // covers the member's own entries and not those of others.
  EXPECT_EQ(upsert(club.player, QStringLiteral("event_poll_votes"),
                   {{"id", newId().toStdString()},
                    {"organization_id", org},
                    {"poll_id", pollId},
                    {"option_id", option},
                    {"player_id", club.senior.playerId.toStdString()},
                    {"vote", 1}})
                .error->code(),
            QStringLiteral("42501"));
  EXPECT_TRUE(upsert(club.player, QStringLiteral("club_challenge_attempts"),
                     {{"id", newId().toStdString()},
                      {"organization_id", org},
                      {"challenge_id", challenge},
                      {"player_id", club.player.playerId.toStdString()},
                      {"value", 5},
                      {"recorded_at", "2026-05-01T10:00:00Z"}})
                  .ok());
  // The senior records an attempt for himself, just as the player did. What differs is the missing
  // override, so the refusal comes from the module level and not from whose attempt it is.
  EXPECT_EQ(upsert(club.senior, QStringLiteral("club_challenge_attempts"),
                   {{"id", newId().toStdString()},
                    {"organization_id", org},
                    {"challenge_id", challenge},
                    {"player_id", club.senior.playerId.toStdString()},
                    {"value", 5},
                    {"recorded_at", "2026-05-01T10:00:00Z"}})
                .error->code(),
            QStringLiteral("42501"));
  // A director lowered to reading tournaments creates none, and no venue,
  // yet still runs the tournament he directs.
  EXPECT_EQ(upsert(club.director, QStringLiteral("tournaments"),
                   {{"id", newId().toStdString()},
                    {"organization_id", org},
                    {"name", "X"},
                    {"start_date", "2026-05-01T10:00:00Z"},
                    {"status", 0},
                    {"type", 4}})
                .error->code(),
            QStringLiteral("42501"));
  // By role a director may create venues, as the case table above shows, so this refusal is the
  // override at work.
  EXPECT_EQ(upsert(club.director, QStringLiteral("venues"),
                   {{"id", newId().toStdString()}, {"organization_id", org}, {"name", "V"}})
                .error->code(),
            QStringLiteral("42501"));
  // The phase date belongs to `directed`. The directors row grants this even though the module
  // level for tournaments no longer allows writing in general.
  EXPECT_TRUE(upsert(club.director, QStringLiteral("tournament_phase_dates"),
                     {{"id", newId().toStdString()},
                      {"organization_id", org},
                      {"tournament_id", club.directed.toStdString()},
                      {"phase", 0},
                      {"start_at", "2026-05-01T10:00:00Z"}})
                  .ok());
}

// Players enter the first result of their own match where the tournament
// lets them; they never change one, nor enter another team's.
TEST(RoleRules, PlayersEnterTheirOwnFirstResultOnly) {
  RoleClub club;
  const QString own = newId(), foreign = newId();
  // Both matches lie in `results`, where players may enter results, and differ only in team A.
  // Team B is a fresh id that belongs to no team of the club, so membership in team A decides
  // whose match it is.
  for (const auto& [id, team] : {std::pair{own, club.teamOfPlayer}, std::pair{foreign, club.teamOfOther}})
    LocalBackend::sql(
        QStringLiteral("INSERT INTO tournament_round_matches (id, organization_id, tournament_id, round_no, "
                       "team_a_id, team_b_id, created_at) VALUES ($1, $2, $3, 1, $4, $5, now())"),
        {id, club.org, club.results, team, newId()});
  // Sends both scores and the time of play in one update, as a complete result. Only score A
  // varies between the calls; score B is always 7.
  auto enter = [&](Account& a, const QString& match, int scoreA) {
    return await([&](BackendCallback cb) {
      a.client->from(QStringLiteral("tournament_round_matches"))
          .eq(QStringLiteral("id"), match)
          .update(Json{{"score_a", scoreA}, {"score_b", 7}, {"played_at", "2026-05-01T10:00:00Z"}}, cb);
    });
  };
  // The order of the three calls matters. The foreign match is refused while it still has no
  // result, so the reason is the team; the first entry for the own match passes; the second meets
  // a stored 13 to 7 and would change it to 11 to 7.
  EXPECT_EQ(enter(club.player, foreign, 13).error->code(), QStringLiteral("42501"));
  EXPECT_TRUE(enter(club.player, own, 13).ok());
  EXPECT_EQ(enter(club.player, own, 11).error->code(), QStringLiteral("42501"));
  // Shows that the refused second entry left the first result as it was.
  EXPECT_EQ(LocalBackend::sqlValue(QStringLiteral("SELECT score_a FROM tournament_round_matches WHERE id = $1"), {own}),
            QStringLiteral("13"));
  // Moving the match to other teams is no result.
  auto moved = await([&](BackendCallback cb) {
    // The update carries no score at all, only a new team A, so the permission to enter a first
    // result must not cover it.
    club.senior.client->from(QStringLiteral("tournament_round_matches"))
        .eq(QStringLiteral("id"), foreign)
        .update(Json{{"team_a_id", club.teamOfPlayer.toStdString()}}, cb);
  });
  EXPECT_EQ(moved.error->code(), QStringLiteral("42501"));
}

// Inbox rows: a member reads his own messages, his wards' and the club-wide
// kinds; admins and the sender read all they wrote or administer.
TEST(RoleRules, MessagesAreReadByTheirAddresseeGuardianAdminsAndSender) {
  RoleClub club;
  // The senior's guardian is the player.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO player_guardians (id, organization_id, guardian_player_id, child_player_id, "
                     "created_at) VALUES ($1, $2, $3, $4, now())"),
      {newId(), club.org, club.player.playerId, club.senior.playerId});
  struct Msg {
    QString id = newId();
    Account* to;
    int kind;
  };
  // The checks below go by index: 0 is for the player, 1 for the senior and 2 for the director,
  // all private; 3 is also addressed to the director, but its kind is read club-wide.
  std::vector<Msg> msgs = {{newId(), &club.player, 7},
                           {newId(), &club.senior, 7},
                           {newId(), &club.director, 7},
                           {newId(), &club.director, 13}};
  for (const auto& m : msgs)
    LocalBackend::sql(
        QStringLiteral(
            "INSERT INTO messages (id, organization_id, player_id, kind, title, body, created_at, updated_at) "
            "VALUES ($1, $2, $3, $4::int, 't', 'b', now(), now())"),
        {m.id, club.org, m.to->playerId, QString::number(m.kind)});
  // Asks for all messages without a filter, so the ids that come back are exactly those the server
  // lets this account read. They are gathered in a set because their order does not matter.
  auto visible = [&](Account& a) {
    auto r = await(
        [&](BackendCallback cb) { a.client->from(QStringLiteral("messages")).select(QStringLiteral("id")).get(cb); });
    QSet<QString> ids;
    for (const auto& row : r.json()) ids.insert(QString::fromStdString(row["id"].get<std::string>()));
    return ids;
  };
  // Index 0 is the player's own, 1 belongs to his ward and 3 is club-wide. The director's private
  // message 2 stays hidden from him.
  EXPECT_EQ(visible(club.player), (QSet<QString>{msgs[0].id, msgs[1].id, msgs[3].id}));
  // Guardianship works in one direction: the ward does not see message 0, which is addressed to
  // the guardian.
  EXPECT_EQ(visible(club.senior), (QSet<QString>{msgs[1].id, msgs[3].id}));
  // Nothing is addressed to the viewer, so he sees the club-wide message and nothing else.
  EXPECT_EQ(visible(club.viewer), (QSet<QString>{msgs[3].id}));
  // The admin sees all four. This has to be counted before the next step, which adds a fifth
  // message to the club.
  EXPECT_EQ(visible(club.admin).size(), 4u);
  // A message the player sends stays readable to him (an upsert needs that)
  // and to its addressee, not to a third member.
  const QString sent = newId();
  // The player writes to the director, which leaves the senior as the third member who must not
  // see the message.
  auto send = await([&](BackendCallback cb) {
    club.player.client->from(QStringLiteral("messages"))
        .upsert(stamps({{"id", sent.toStdString()},
                        {"organization_id", club.org.toStdString()},
                        {"player_id", club.director.playerId.toStdString()},
                        {"kind", 7},
                        {"title", "t"},
                        {"body", "b"}}),
                cb);
  });
  ASSERT_TRUE(send.ok()) << send.error->message().toStdString();
  EXPECT_TRUE(visible(club.player).contains(sent));
  EXPECT_TRUE(visible(club.director).contains(sent));
  EXPECT_FALSE(visible(club.senior).contains(sent));
  // Marking another member's message read is refused; one's own passes.
  auto markOther = await([&](BackendCallback cb) {
    // The senior cannot read message 2 over REST, so the stored row is fetched by SQL. Sending it
    // back whole, apart from the sender column, makes read_at the only value the upsert tries to
    // change.
    Json row =
        Json::parse(LocalBackend::sqlValue(QStringLiteral("SELECT row_to_json(m)::text FROM messages m WHERE id = $1"),
                                           {msgs[2].id})
                        .toStdString());
    row.erase("kx_sender_uid");
    row["read_at"] = "2026-05-01T10:00:00Z";
    club.senior.client->from(QStringLiteral("messages")).upsert(row, cb);
  });
  ASSERT_TRUE(markOther.error);
  EXPECT_EQ(markOther.error->code(), QStringLiteral("42501"));
  auto markOwn = await([&](BackendCallback cb) {
    club.director.client->from(QStringLiteral("messages"))
        .eq(QStringLiteral("id"), msgs[2].id)
        .update(Json{{"read_at", "2026-05-01T10:00:00Z"}}, cb);
  });
  EXPECT_TRUE(markOwn.ok());
  // Success alone could also come from an update that matched no row; the stored time shows that
  // this one reached the message.
  EXPECT_FALSE(
      LocalBackend::sqlValue(QStringLiteral("SELECT read_at FROM messages WHERE id = $1"), {msgs[2].id}).isEmpty());
}

// The tournament chat's posting rules hold on the server.
TEST(RoleRules, ChatPostingRules) {
  RoleClub club;
  // Leader flag, message type and author are sent just as the caller states them, so the server
  // has to check these claims against the account. The tests vary them one by one.
  auto post = [&](Account& a, const QString& tournament, bool leader, int type, const QString& author) {
    return await([&](BackendCallback cb) {
      a.client->from(QStringLiteral("tournament_chat_messages"))
          .upsert(stamps({{"id", newId().toStdString()},
                          {"organization_id", club.org.toStdString()},
                          {"tournament_id", tournament.toStdString()},
                          {"author_player_id", author.toStdString()},
                          {"author_name", "Name"},
                          {"is_leader", leader},
                          {"message_type", type},
                          {"body", "Hallo"}}),
                  cb);
    });
  };
  struct Case {
    const char* what;
    Account* who;
    QString tournament;
    bool leader;
    int type;
    // When false, the post names the senior's player as its author instead of the poster's own.
    bool ownAuthor;
    bool allowed;
  };
  // The first case is the accepted pattern. The next three each change one thing in it: the leader
  // flag, the type from 0 to 2, or the author. The fifth keeps the post and moves it to a
  // tournament without player posts. The two director cases differ only in the tournament.
  const std::vector<Case> cases = {
      {"member, player posts on", &club.player, club.open, false, 0, true, true},
      {"member posting as leader", &club.player, club.open, true, 0, true, false},
      {"member posting an announcement", &club.player, club.open, false, 2, true, false},
      {"member in another's name", &club.player, club.open, false, 0, false, false},
      {"member, player posts off", &club.player, club.directed, false, 0, true, false},
      {"director of the tournament announces", &club.director, club.directed, true, 2, true, true},
      {"director of another tournament", &club.director, club.other, true, 2, true, false},
      {"view only", &club.viewer, club.open, false, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The senior posts in none of the cases, so his player id is somebody else's name for every
    // poster here.
    auto r = post(*c.who, c.tournament, c.leader, c.type, c.ownAuthor ? c.who->playerId : club.senior.playerId);
    EXPECT_EQ(r.ok(), c.allowed) << (r.error ? r.error->message().toStdString() : "");
    if (!c.allowed) {
      EXPECT_EQ(r.error->code(), QStringLiteral("42501"));
    }
  }
  // Deleting: leadership any message, everybody else only his own.
  const QString byPlayer = newId();
  // Inserted by SQL because the player could not post this himself: `directed` has player posts
  // switched off. It has to lie there, though, since that is the tournament the director leads.
  LocalBackend::sql(
      QStringLiteral("INSERT INTO tournament_chat_messages (id, organization_id, tournament_id, author_player_id, "
                     "author_name, body, created_at, updated_at) VALUES ($1, $2, $3, $4, 'P', 'x', now(), now())"),
      {byPlayer, club.org, club.directed, club.player.playerId});
  auto remove = [&](Account& a) {
    return await([&](BackendCallback cb) {
      a.client->from(QStringLiteral("tournament_chat_messages")).eq(QStringLiteral("id"), byPlayer).remove(cb);
    });
  };
  // The refused attempt comes first, while the message still exists; after the director's delete
  // there would be nothing left to refuse.
  EXPECT_EQ(remove(club.senior).error->code(), QStringLiteral("42501"));
  EXPECT_TRUE(remove(club.director).ok());
  // Counted by SQL, so zero means the row is gone and not merely hidden from the account that
  // asks.
  EXPECT_EQ(
      LocalBackend::sqlValue(QStringLiteral("SELECT count(*) FROM tournament_chat_messages WHERE id = $1"), {byPlayer}),
      QStringLiteral("0"));
}
