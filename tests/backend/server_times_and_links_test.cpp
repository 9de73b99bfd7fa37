// The server decides the times and the links of what a device writes, tried
// against the local gateway with the accounts' own tokens: the stamps of a
// write are read on the server's clock whatever the device's clock says, the
// server's own stamps cannot be set, a row naming a row that is gone is
// refused (or, for a describing pointer, emptied), a deleted row takes its
// dependants, and a closed parent takes no more writes.
#include <gtest/gtest.h>

#include <QDateTime>

#include "backend_fixture.h"
#include "club_accounts.h"
#include "core/db/app_database.h"
#include "core/auth/table_write_rules.h"
#include "core/db/row_links.h"
#include "core/repositories/member_rights.h"

namespace kx::test::server_links {
namespace {

using backend::BackendCallback;
using backend::BackendResponse;

Json rowOf(const QString& table, const QString& org, const Json& values) { return requiredRow(table, org, values, 0); }

BackendResponse upsert(Account& a, const QString& table, const Json& row) {
  return await([&](BackendCallback cb) { a.client->from(table).upsert(row, cb); });
}
BackendResponse pushRows(Account& a, const QString& table, const Json& rows) {
  return rpc(a, QStringLiteral("push_rows"), {{"p_table", table.toStdString()}, {"p_rows", rows}});
}
BackendResponse remove(Account& a, const QString& table, const QString& id) {
  return await([&](BackendCallback cb) { a.client->from(table).eq(QStringLiteral("id"), id).remove(cb); });
}
std::string codeOf(const BackendResponse& r) { return r.error ? r.error->code().toStdString() : std::string("passed"); }
std::string value(const QString& sql, const std::vector<std::optional<QString>>& params = {}) {
  return LocalBackend::sqlValue(sql, params).toStdString();
}
// Seconds between the row's column and the server's now (negative: earlier).
double secondsFromNow(const QString& table, const QString& column, const QString& id) {
  const std::string s = value(
      QStringLiteral("SELECT extract(epoch FROM (%1 - now()))::text FROM public.%2 WHERE id = $1").arg(column, table),
      {id});
  if (s.empty()) {
    ADD_FAILURE() << table.toStdString() << '/' << id.toStdString() << '.' << column.toStdString() << " missing";
    return 1e9;
  }
  return std::stod(s);
}
void sql(const QString& text, const std::vector<std::optional<QString>>& params) { LocalBackend::sql(text, params); }

struct LinksClub {
  QString org = makeOrg(QStringLiteral("Verweis-Club"));
  Account admin = signUp(QStringLiteral("admin")), member = signUp(QStringLiteral("member"));
  QString ladder = newId(), top = newId(), low = newId();
  LinksClub() {
    addUserRow(admin, org, 1, true);
    addUserRow(member, org, 0, true, QStringLiteral("{\"events\":2,\"challenges\":2,\"helpers\":2}"));
    sql(QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, created_at, "
                       "updated_at) VALUES ($1, $2, 'Leiter', now(), 2, 0, now(), now())"),
        {ladder, org});
    for (const QString& p : {top, low})
      sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                         "VALUES ($1, $2, 'Spieler', $1, now(), now())"),
          {p, org});
  }
  // A row of the club made by the server's superuser.
  QString make(const QString& table, const Json& values) { return makeRow(table, org, values); }
  QString poll(int status = 0) { return make("event_polls", {{"title", "Ausflug"}, {"status", status}}); }
  QString option(const QString& poll) { return make("event_poll_options", {{"poll_id", poll.toStdString()}}); }
  QString slot(std::optional<int> capacity = std::nullopt) {
    Json v = {{"tournament_id", ladder.toStdString()}};
    if (capacity) v["capacity"] = *capacity;
    return make("helper_slots", v);
  }
  QString challenge(int status) { return make("club_challenges", {{"title", "Zielwurf"}, {"status", status}}); }
  // A game of the low player against the top one on `tournament`, won by
  // the low one from place `before`.
  Json game(const std::string& tournament, int before = 2) const {
    return Json{{"tournament_id", tournament},      {"challenger_id", low.toStdString()},
                {"opponent_id", top.toStdString()}, {"winner_id", low.toStdString()},
                {"pos_challenger_before", before},  {"pos_opponent_before", 1},
                {"pos_challenger_after", 1},        {"pos_opponent_after", 2},
                {"score_challenger", 13},           {"score_opponent", 3}};
  }
};

// The arguments of a table's trigger, as JSON; null when the table lacks it
// or it does not run before every insert and update of a row.
Json triggerArgs(const QString& table, const char* trigger) {
  const QString arg = QString::fromStdString(
      value(QStringLiteral("SELECT convert_from(substring(g.tgargs FROM 1 FOR position('\\000'::bytea IN g.tgargs) - "
                           "1), 'UTF8') FROM pg_trigger g WHERE g.tgname = $2 AND g.tgrelid = $1::regclass "
                           "AND (g.tgtype & 23) = 23"),
            {QStringLiteral("public.") + table, QString::fromLatin1(trigger)}));
  return arg.isEmpty() ? Json() : Json::parse(arg.toStdString());
}

// The references of `refs` that no trigger on the server checks, as
// "table.column -> target".
QStringList uncheckedOnServer(const std::vector<db::RowReference>& refs) {
  QHash<QString, Json> checked;
  QStringList out;
  for (const auto& r : refs) {
    if (!checked.contains(r.table)) checked.insert(r.table, triggerArgs(r.table, "kx_y_row_refs"));
    bool found = false;
    for (const auto& e : checked.value(r.table))
      found = found || (e[0] == r.column.toStdString() && e[1] == r.target.toStdString());
    if (!found) out << r.table + QLatin1Char('.') + r.column + QStringLiteral(" -> ") + r.target;
  }
  return out;
}

}  // namespace

// Every reference the table definitions hold, and every stamp, has its check
// attached on the server, as the application's definitions give it.
TEST(ServerLinks, EveryReferenceAndStampOfTheTableDefinitionsIsCheckedOnTheServer) {
  EXPECT_EQ(uncheckedOnServer(db::rowReferences()).join(QLatin1Char('\n')).toStdString(), "");
  for (const db::TableInfo* t : db::schemaTables()) {
    SCOPED_TRACE(t->sqlName.toStdString());
    const Json spec = triggerArgs(t->sqlName, "kx_0_row_links");
    ASSERT_FALSE(spec.is_null()) << "no check of stamps attached";
    for (const QString& c : db::serverWriteStampColumns(*t))
      EXPECT_NE(std::find(spec["stamps"].begin(), spec["stamps"].end(), Json(c.toStdString())), spec["stamps"].end())
          << c.toStdString();
    // checked after the role rules and the guards, so that a refused right reads as one
    const std::string after =
        value(QStringLiteral("SELECT string_agg(tgname, ',' ORDER BY tgname) FROM pg_trigger "
                             "WHERE tgrelid = $1::regclass AND NOT tgisinternal AND tgname > 'kx_y_row_refs' "
                             "AND (tgtype & 2) <> 0"),
              {QStringLiteral("public.") + t->sqlName});
    EXPECT_TRUE(after.empty() || after == "kx_z_field_times") << after;
  }
  // and the sweep names a reference the server does not check: one it never
  // heard of, one it checks against another table
  std::vector<db::RowReference> more = db::rowReferences();
  more.push_back({QStringLiteral("event_poll_votes"), QStringLiteral("coach_player_id"), QStringLiteral("players"),
                  QStringLiteral("keep")});
  for (auto& r : more)
    if (r.table == QLatin1String("helper_slot_signups") && r.column == QLatin1String("slot_id"))
      r.target = QStringLiteral("tournaments");
  EXPECT_EQ(uncheckedOnServer(more),
            QStringList({"helper_slot_signups.slot_id -> tournaments", "event_poll_votes.coach_player_id -> players"}));
}

// A device a day ahead or behind: the stamps of its rows are the server's
// reading of them, on insert as on update and by every path a push takes;
// what the server keeps of its own cannot be set; a date picked stays.
TEST(ServerTimes, ADevicesStampsAreReadOnTheServersClock) {
  LinksClub club;
  const QString player = newId();
  auto playerRow = [&](qint64 skew, const QString& name, const QString& created) {
    return Json{{"id", player.toStdString()},
                {"organization_id", club.org.toStdString()},
                {"first_name", name.toStdString()},
                {"last_name", "L"},
                {"created_at", created.toStdString()},
                {"updated_at", "9999-12-31T00:00:00.000Z"},
                {"changed_fields", {{"_now", isoIn(skew).toStdString()}, {"first_name", isoIn(skew).toStdString()}}}};
  };
  // made on a device a day ahead
  auto r = pushRows(club.admin, "players", Json::array({playerRow(kDay, "Anna", isoIn(kDay))}));
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_NEAR(secondsFromNow("players", "created_at", player), 0, 120);
  EXPECT_NEAR(secondsFromNow("players", "updated_at", player), 0, 120);
  const std::string created = value("SELECT created_at::text FROM players WHERE id = $1", {player});
  // changed in place on one a day behind, which forges what is the server's
  Json again = playerRow(-kDay, "Anja", isoIn(-3 * kDay));
  again["overruled_fields"] = Json::array({"first_name"});
  r = pushRows(club.admin, "players", Json::array({again}));
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT first_name FROM players WHERE id = $1", {player}), "Anja");
  EXPECT_EQ(value("SELECT created_at::text FROM players WHERE id = $1", {player}), created);
  EXPECT_NEAR(secondsFromNow("players", "updated_at", player), 0, 120);
  EXPECT_EQ(value("SELECT coalesce(overruled_fields::text, '~') FROM players WHERE id = $1", {player}), "~");
  // a plain change over REST forges them too
  r = await([&](BackendCallback cb) {
    club.admin.client->from("players")
        .eq(QStringLiteral("id"), player)
        .update({{"updated_at", "9999-12-31T00:00:00Z"},
                 {"overruled_fields", Json::array({"last_name"})},
                 {"created_at", "2000-01-01T00:00:00Z"}},
                cb);
  });
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_NEAR(secondsFromNow("players", "updated_at", player), 0, 120);
  EXPECT_EQ(value("SELECT created_at::text FROM players WHERE id = $1", {player}), created);
  EXPECT_EQ(value("SELECT coalesce(overruled_fields::text, '~') FROM players WHERE id = $1", {player}), "~");
  // an upsert of the held row from a device a day ahead moves a stamp it
  // changed once, not twice
  Json trash = playerRow(kDay, "Anja", QString::fromStdString(created));
  trash["deleted_at"] = isoIn(kDay).toStdString();
  trash["changed_fields"]["deleted_at"] = isoIn(kDay).toStdString();
  r = upsert(club.admin, "players", trash);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_NEAR(secondsFromNow("players", "deleted_at", player), 0, 120);
  EXPECT_EQ(value("SELECT created_at::text FROM players WHERE id = $1", {player}), created);

  // a game entered on a device a day behind is played now; the poll's
  // closing day the member picked stays as picked
  const QString game = newId();
  Json g = rowOf("games", club.org,
                 {{"id", game.toStdString()},
                  {"tournament_id", club.ladder.toStdString()},
                  {"challenger_id", club.low.toStdString()},
                  {"opponent_id", club.top.toStdString()},
                  {"winner_id", club.low.toStdString()},
                  {"played_at", isoIn(-kDay).toStdString()},
                  {"created_at", isoIn(-kDay).toStdString()},
                  {"pos_challenger_before", 2},
                  {"pos_opponent_before", 1},
                  {"pos_challenger_after", 1},
                  {"pos_opponent_after", 2},
                  {"score_challenger", 13},
                  {"score_opponent", 7}});
  g["changed_fields"] = {{"_now", isoIn(-kDay).toStdString()}};
  r = upsert(club.admin, "games", g);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_NEAR(secondsFromNow("games", "played_at", game), 0, 120);
  EXPECT_NEAR(secondsFromNow("games", "created_at", game), 0, 120);
  const QString closes = isoIn(7 * kDay);
  const QString poll = newId();
  Json p = rowOf("event_polls", club.org,
                 {{"id", poll.toStdString()},
                  {"title", "Ausflug"},
                  {"closes_at", closes.toStdString()},
                  {"created_at", isoIn(kDay).toStdString()}});
  p["changed_fields"] = {{"_now", isoIn(kDay).toStdString()}};
  r = upsert(club.admin, "event_polls", p);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT (closes_at = $2::timestamptz)::text FROM event_polls WHERE id = $1", {poll, closes}), "true");
  EXPECT_NEAR(secondsFromNow("event_polls", "created_at", poll), 0, 120);
}

// A row naming a row the server deleted meanwhile is refused with its own
// code, each kind of link alike; a describing pointer is emptied and the row
// kept.
TEST(ServerLinks, ARowNamingARowThatIsGoneIsRefused) {
  LinksClub club;
  const QString poll = club.poll(), option = club.option(poll), gone = club.option(poll);
  const QString slot = club.slot(), goneSlot = club.slot();
  const QString challenge = club.challenge(1),
                team = club.make("tournament_teams", {{"tournament_id", club.ladder.toStdString()}});
  const QString goneChallenge = club.challenge(1),
                goneTeam = club.make("tournament_teams", {{"tournament_id", club.ladder.toStdString()}});
  const QString goneLadder = club.make("tournaments", {{"name", "Alt"}, {"type", 0}, {"status", 2}});
  const QString venue = club.make("venues", {{"name", "Platz"}});
  const QString goneLane = club.make("venue_lanes", {{"venue_id", venue.toStdString()}});
  // deleted by the board meanwhile
  for (const auto& [table, id] : {std::pair{"event_poll_options", gone}, std::pair{"helper_slots", goneSlot},
                                  std::pair{"club_challenges", goneChallenge}, std::pair{"tournament_teams", goneTeam},
                                  std::pair{"tournaments", goneLadder}, std::pair{"venue_lanes", goneLane}})
    sql(QStringLiteral("DELETE FROM public.%1 WHERE id = $1").arg(table), {id});
  const std::string player = club.admin.playerId.toStdString();
  struct Case {
    const char* what;
    QString table;
    Json kept, refused;
  } cases[] = {
      {"vote -> date",
       "event_poll_votes",
       {{"poll_id", poll.toStdString()}, {"option_id", option.toStdString()}, {"player_id", player}},
       {{"poll_id", poll.toStdString()}, {"option_id", gone.toStdString()}, {"player_id", player}}},
      {"sign-up -> shift",
       "helper_slot_signups",
       {{"tournament_id", club.ladder.toStdString()}, {"slot_id", slot.toStdString()}, {"player_id", player}},
       {{"tournament_id", club.ladder.toStdString()}, {"slot_id", goneSlot.toStdString()}, {"player_id", player}}},
      {"attempt -> challenge",
       "club_challenge_attempts",
       {{"challenge_id", challenge.toStdString()}, {"player_id", player}},
       {{"challenge_id", goneChallenge.toStdString()}, {"player_id", player}}},
      {"game -> ladder", "games", club.game(club.ladder.toStdString()), club.game(goneLadder.toStdString())},
      {"match -> team",
       "tournament_round_matches",
       {{"tournament_id", club.ladder.toStdString()}, {"team_a_id", team.toStdString()}},
       {{"tournament_id", club.ladder.toStdString()}, {"team_a_id", goneTeam.toStdString()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto kept = upsert(club.admin, c.table, rowOf(c.table, club.org, c.kept));
    EXPECT_EQ(codeOf(kept), "passed") << (kept.error ? kept.error->message().toStdString() : "");
    const Json bad = rowOf(c.table, club.org, c.refused);
    const auto refused = upsert(club.admin, c.table, bad);
    EXPECT_EQ(codeOf(refused), "23K02");
    EXPECT_EQ(value(QStringLiteral("SELECT count(*)::text FROM public.%1 WHERE id = $1").arg(c.table),
                    {QString::fromStdString(bad["id"].get<std::string>())}),
              "0");
  }
  // a game on a lane deleted meanwhile counts, without the lane
  Json onLane = rowOf("games", club.org, club.game(club.ladder.toStdString()));
  onLane["lane_id"] = goneLane.toStdString();
  onLane["pos_challenger_before"] = 5;  // another challenge than the game above
  const auto r = upsert(club.admin, "games", onLane);
  ASSERT_EQ(codeOf(r), "passed") << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT coalesce(lane_id, '~') FROM games WHERE id = $1", {QString::fromStdString(onLane["id"])}),
            "~");
}

// A row naming an id the club never held is refused with a code of its own,
// by each path a push takes; so is one naming another club's row, which
// must read the same. A describing pointer is emptied, and a write the role
// rules refuse reads as refused for its rights, whatever it names.
TEST(ServerLinks, ARowNamingARowTheClubNeverHeldIsRefused) {
  LinksClub club, other;
  const QString poll = club.poll();
  const QString otherTeam = other.make("tournament_teams", {{"tournament_id", other.ladder.toStdString()}});
  const std::string player = club.admin.playerId.toStdString(), unknown = newId().toStdString();
  struct Case {
    const char* what;
    QString table;
    Json row;
  } cases[] = {
      {"vote -> unknown date",
       "event_poll_votes",
       {{"poll_id", poll.toStdString()}, {"option_id", unknown}, {"player_id", player}}},
      {"sign-up -> unknown shift",
       "helper_slot_signups",
       {{"tournament_id", club.ladder.toStdString()}, {"slot_id", unknown}, {"player_id", player}}},
      {"attempt -> unknown challenge", "club_challenge_attempts", {{"challenge_id", unknown}, {"player_id", player}}},
      {"game -> unknown ladder", "games", club.game(unknown)},
      {"game -> unknown player", "games",
       [&] {
         Json g = club.game(club.ladder.toStdString(), 3);
         g["winner_id"] = unknown;
         return g;
       }()},
      {"match -> another club's team",
       "tournament_round_matches",
       {{"tournament_id", club.ladder.toStdString()}, {"team_a_id", otherTeam.toStdString()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Json row = rowOf(c.table, club.org, c.row);
    const QString id = QString::fromStdString(row["id"].get<std::string>());
    EXPECT_EQ(codeOf(upsert(club.admin, c.table, row)), "23K05");
    EXPECT_EQ(codeOf(pushRows(club.admin, c.table, Json::array({row}))), "23K05");
    EXPECT_EQ(value(QStringLiteral("SELECT count(*)::text FROM public.%1 WHERE id = $1").arg(c.table), {id}), "0");
  }
  // an update naming an unknown row is refused too, and the row stays as it was
  const QString vote = club.make(
      "event_poll_votes",
      {{"poll_id", poll.toStdString()}, {"option_id", club.option(poll).toStdString()}, {"player_id", player}});
  Json changed = rowOf(
      "event_poll_votes", club.org,
      {{"id", vote.toStdString()}, {"poll_id", poll.toStdString()}, {"option_id", unknown}, {"player_id", player}});
  EXPECT_EQ(codeOf(upsert(club.admin, "event_poll_votes", changed)), "23K05");
  EXPECT_NE(value("SELECT option_id FROM event_poll_votes WHERE id = $1", {vote}), unknown);
  // a game on a lane nobody made counts, without the lane
  Json onLane = rowOf("games", club.org, club.game(club.ladder.toStdString(), 5));
  onLane["lane_id"] = unknown;
  const auto r = upsert(club.admin, "games", onLane);
  ASSERT_EQ(codeOf(r), "passed") << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT coalesce(lane_id, '~') FROM games WHERE id = $1", {QString::fromStdString(onLane["id"])}),
            "~");
  // a member may not make teams: that is what he hears for a tournament the
  // server holds; for one it does not hold yet he hears that it waits for it,
  // since the rights a tournament gives are not known before it is there
  EXPECT_EQ(codeOf(upsert(club.member, "tournament_teams",
                          rowOf("tournament_teams", club.org, {{"tournament_id", club.ladder.toStdString()}}))),
            "42501");
  for (const auto& [table, row] :
       {std::pair{"tournament_teams", Json{{"tournament_id", unknown}}},
        std::pair{"tournament_round_log", Json{{"tournament_id", unknown}}},
        std::pair{"tournament_directors",
                  Json{{"tournament_id", unknown}, {"user_id", club.member.rowId.toStdString()}}},
        std::pair{"challenge_slots", Json{{"challenge_id", unknown}}}}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(codeOf(upsert(club.member, table, rowOf(table, club.org, row))), "23K05");
    EXPECT_EQ(codeOf(pushRows(club.member, table, Json::array({rowOf(table, club.org, row)}))), "23K05");
  }
  // a game entered after one the server never held waits for it; one after a
  // game the board deleted still counts
  Json after = rowOf("games", club.org, club.game(club.ladder.toStdString(), 6));
  after["after_game_id"] = unknown;
  EXPECT_EQ(codeOf(upsert(club.admin, "games", after)), "23K05");
  const QString deleted = club.make("games", club.game(club.ladder.toStdString(), 7));
  sql(QStringLiteral("DELETE FROM public.games WHERE id = $1"), {deleted});
  after["after_game_id"] = deleted.toStdString();
  EXPECT_EQ(codeOf(upsert(club.admin, "games", after)), "passed");
}

// Every stamp the server reads on its clock, every date a member picks and
// every row a row waits for names a column its table has on the server.
TEST(ServerLinks, EveryListedColumnExistsOnTheServer) {
  const auto missing = [](const std::vector<std::pair<QString, QString>>& pairs) {
    QStringList out;
    for (const auto& [table, column] : pairs)
      if (value("SELECT count(*)::text FROM information_schema.columns WHERE table_schema = 'public' AND "
                "table_name = $1 AND column_name = $2",
                {table, column}) != "1")
        out << table + QLatin1Char('.') + column;
    return out;
  };
  std::vector<std::pair<QString, QString>> listed = db::chosenTimes();
  for (const db::TableInfo* t : db::schemaTables()) {
    for (const QString& c : db::serverWriteStampColumns(*t)) listed.emplace_back(t->sqlName, c);
    for (const auto& [c, target] : db::parentsOf(t->sqlName)) listed.emplace_back(t->sqlName, c);
  }
  EXPECT_EQ(missing(listed).join(QLatin1Char('\n')).toStdString(), "");
  // what the list once held is named
  EXPECT_EQ(missing({{"challenges", "proposed_at"}, {"event_polls", "end_at"}, {"challenge_slots", "proposed_at"}}),
            QStringList({"challenges.proposed_at", "event_polls.end_at"}));
  // and what the triggers hold is the list
  for (const db::TableInfo* t : db::schemaTables()) {
    SCOPED_TRACE(t->sqlName.toStdString());
    std::vector<std::pair<QString, QString>> attached;
    for (const auto& c : triggerArgs(t->sqlName, "kx_0_row_links")["stamps"])
      attached.emplace_back(t->sqlName, QString::fromStdString(c.get<std::string>()));
    EXPECT_EQ(missing(attached).join(QLatin1Char(',')).toStdString(), "");
  }
}

// A server-only created_at is a stamp too: an attempt or score sent with a
// time three days ahead is stamped now.
TEST(ServerTimes, ServerOnlyCreationTimesAreStamps) {
  LinksClub club;
  const QString challenge = club.challenge(1);
  const std::string player = club.admin.playerId.toStdString();
  for (const char* table : {"club_challenge_attempts", "club_challenge_scores"}) {
    SCOPED_TRACE(table);
    Json row = rowOf(table, club.org, {{"challenge_id", challenge.toStdString()}, {"player_id", player}});
    row["created_at"] = isoIn(3 * kDay).toStdString();
    const auto r = upsert(club.admin, table, row);
    ASSERT_EQ(codeOf(r), "passed") << r.error->message().toStdString();
    EXPECT_NEAR(secondsFromNow(table, "created_at", QString::fromStdString(row["id"].get<std::string>())), 0, 120);
  }
}

// A deleted row takes its dependants as the local schema has it: the votes
// of a date go with it (and the devices hear of it), a deleted lane leaves
// its games, and a player who played stays.
TEST(ServerLinks, ADeletedRowTakesItsDependantsAndOneStillNamedStays) {
  LinksClub club;
  const QString poll = club.poll(), option = club.option(poll);
  const QString vote = club.make(
      "event_poll_votes",
      {{"poll_id", poll.toStdString()}, {"option_id", option.toStdString()}, {"player_id", club.top.toStdString()}});
  auto r = remove(club.admin, "event_poll_options", option);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT count(*)::text FROM event_poll_votes WHERE id = $1", {vote}), "0");
  EXPECT_EQ(
      value("SELECT count(*)::text FROM sync_tombstones WHERE table_name = 'event_poll_votes' AND row_id = $1", {vote}),
      "1");

  const QString venue = club.make("venues", {{"name", "Platz"}});
  const QString lane = club.make("venue_lanes", {{"venue_id", venue.toStdString()}});
  const QString game = club.make("games", {{"tournament_id", club.ladder.toStdString()},
                                           {"lane_id", lane.toStdString()},
                                           {"challenger_id", club.low.toStdString()},
                                           {"opponent_id", club.top.toStdString()},
                                           {"winner_id", club.low.toStdString()}});
  r = remove(club.admin, "venue_lanes", lane);
  ASSERT_TRUE(r.ok()) << r.error->message().toStdString();
  EXPECT_EQ(value("SELECT coalesce(lane_id, '~') FROM games WHERE id = $1", {game}), "~");

  r = remove(club.admin, "players", club.low);
  EXPECT_EQ(codeOf(r), "23K03");
  EXPECT_EQ(value("SELECT count(*)::text FROM players WHERE id = $1", {club.low}), "1");
  EXPECT_EQ(value("SELECT count(*)::text FROM games WHERE id = $1", {game}), "1");
}

// What a closed parent no longer takes: an attempt at an ended challenge, a
// member's own sign-up for a full shift (those who manage the roster assign
// beyond it), a vote on a closed poll.
TEST(ServerRules, AClosedParentTakesNoMoreWrites) {
  LinksClub club;
  const std::string me = club.member.playerId.toStdString();
  const QString running = club.challenge(1), ended = club.challenge(2);
  const QString lapsed =
      club.make("club_challenges", {{"title", "Alt"}, {"status", 1}, {"ends_at", isoIn(-3 * kDay).toStdString()}});
  for (const auto& [challenge, code] :
       {std::pair{running, "passed"}, std::pair{ended, "23K04"}, std::pair{lapsed, "23K04"}}) {
    const auto r = upsert(club.member, "club_challenge_attempts",
                          rowOf("club_challenge_attempts", club.org,
                                {{"challenge_id", challenge.toStdString()}, {"player_id", me}, {"value", 20}}));
    EXPECT_EQ(codeOf(r), code) << challenge.toStdString() << (r.error ? r.error->message().toStdString() : "");
  }
  const QString full = club.slot(1), open = club.slot(2);
  club.make("helper_slot_signups", {{"tournament_id", club.ladder.toStdString()},
                                    {"slot_id", full.toStdString()},
                                    {"player_id", club.top.toStdString()}});
  club.make("helper_slot_signups", {{"tournament_id", club.ladder.toStdString()},
                                    {"slot_id", open.toStdString()},
                                    {"player_id", club.top.toStdString()}});
  auto signUp = [&](Account& who, const QString& slot) {
    return codeOf(upsert(who, "helper_slot_signups",
                         rowOf("helper_slot_signups", club.org,
                               {{"tournament_id", club.ladder.toStdString()},
                                {"slot_id", slot.toStdString()},
                                {"player_id", who.playerId.toStdString()}})));
  };
  EXPECT_EQ(signUp(club.member, full), "23K04");
  EXPECT_EQ(signUp(club.member, open), "passed");
  EXPECT_EQ(signUp(club.admin, full), "passed");
  const QString closed = club.poll(1), date = club.option(closed);
  EXPECT_EQ(
      codeOf(upsert(club.member, "event_poll_votes",
                    rowOf("event_poll_votes", club.org,
                          {{"poll_id", closed.toStdString()}, {"option_id", date.toStdString()}, {"player_id", me}}))),
      "23K04");
}

// One rule, two enforcers: what the screens offer an account to write for
// himself (they ask mayWriteOwnRow), the server takes from that account, and
// what the server refuses it, they do not offer; for members at every level
// of the area, the senior, the view-only and the scoreboard account.
TEST(ServerRules, WhatTheScreensOfferForOneselfTheServerTakes) {
  LinksClub club;
  const QString challenge = club.challenge(1), poll = club.poll(), option = club.option(poll);
  const QString event = club.make("club_events", {{"title", "Training"}});
  const QString date = club.make("club_event_occurrences",
                                 {{"event_id", event.toStdString()}, {"start_at", isoIn(7 * kDay).toStdString()}});
  struct Offer {
    const char* what;
    QString table;
    QChar op;
    std::function<Json(const std::string& player)> row;
  } offers[] = {
      {"+ Eintragen (club challenge)", "club_challenge_attempts", u'i',
       [&](const std::string& p) {
         return Json{{"challenge_id", challenge.toStdString()}, {"player_id", p}, {"value", 3}};
       }},
      {"vote on a date", "event_poll_votes", u'i',
       [&](const std::string& p) {
         return Json{{"poll_id", poll.toStdString()}, {"option_id", option.toStdString()}, {"player_id", p}};
       }},
      {"answer an event date", "club_event_signups", u'i',
       [&](const std::string& p) {
         return Json{{"event_id", event.toStdString()}, {"occurrence_id", date.toStdString()}, {"player_id", p}};
       }},
      {"sign up for a shift", "helper_slot_signups", u'i',
       [&](const std::string& p) {
         return Json{
             {"tournament_id", club.ladder.toStdString()}, {"slot_id", club.slot().toStdString()}, {"player_id", p}};
       }},
  };
  struct Who {
    QString name;
    int role;
    std::optional<int> level;  // in the offer's area
  };
  std::vector<Who> accounts;
  for (int level : {0, 1, 2, 3}) accounts.push_back({QStringLiteral("member%1").arg(level), 0, level});
  accounts.push_back({QStringLiteral("senior"), 6, std::nullopt});
  accounts.push_back({QStringLiteral("viewer"), 4, std::nullopt});
  accounts.push_back({QStringLiteral("scoreboard"), 5, std::nullopt});
  for (const auto& offer : offers) {
    const QString area = kx::auth::tableWriteRule(offer.table)->area;
    for (const Who& who : accounts) {
      SCOPED_TRACE(std::string(offer.what) + " / " + who.name.toStdString());
      Account a = signUp(who.name);
      const std::optional<QString> perms =
          who.level ? std::optional<QString>(QStringLiteral("{\"%1\":%2}").arg(area).arg(*who.level)) : std::nullopt;
      addUserRow(a, club.org, who.role, true, perms);
      db::User user;
      user.id = a.rowId;
      user.role = who.role;
      user.playerId = a.playerId;
      user.modulePermissions = perms;
      const bool offered = mayWriteOwnRow(user, offer.table, offer.op);
      const auto r = upsert(a, offer.table, rowOf(offer.table, club.org, offer.row(a.playerId.toStdString())));
      EXPECT_EQ(r.ok(), offered) << (offered ? "offered, and the server refuses: "
                                             : "not offered, and the server takes it")
                                 << (r.error ? r.error->message().toStdString() : "");
    }
  }
}

}  // namespace kx::test::server_links
