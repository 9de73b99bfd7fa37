// The definitions of the master-data and tournament tables: place in the
// schema, what an insert must carry, defaults, unique keys, checks, JSON and
// text forms; each test walks all the tables.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "core/db/tables/organizations.h"
#include "support/temp_db.h"
#include "table_walk.h"

using namespace kx;
using namespace kx::db;
using kx::test::myTables;

namespace {

// Searches the tables under test by their SQL name. A misspelt name throws with that name in the
// message instead of giving a null pointer to the caller.
const TableInfo& tableNamed(const QString& sql) {
  for (const auto& c : myTables())
    if (c.info->sqlName == sql) return *c.info;
  throw std::runtime_error(("no table " + sql).toStdString());
}

// Column count and the fields an insert must carry, as the table descriptions give them.
struct Expected {
  // Counts every column of the table, optional ones included.
  int columns;
  // JSON field names in column order. The order matters, because the list is compared as a whole
  // with the fields the insert error reports.
  QStringList required;
};
// Holds one entry for each table that myTables() gives; a new table there needs an entry here as
// well as in expectedDefaults(). organizationId is missing from most lists because those tables
// fill it by default, while organization_invitations demands it. The map is built on the first
// call and lives until the program ends, so references into it stay valid.
const std::map<QString, Expected>& expectedShapes() {
  static const std::map<QString, Expected> m = {
      {"player_groups", {11, {"id", "name", "createdAt", "updatedAt"}}},
      {"player_group_members", {5, {"id", "groupId", "playerId", "createdAt"}}},
      {"tournaments", {48, {"id", "name", "startDate", "status", "createdAt", "updatedAt"}}},
      {"tournament_round_log", {8, {"id", "tournamentId", "roundNo", "seq", "message", "createdAt"}}},
      {"tournament_directors", {5, {"id", "tournamentId", "userId", "createdAt"}}},
      {"tournament_players",
       {21, {"id", "tournamentId", "playerId", "startPosition", "currentPosition", "createdAt", "updatedAt"}}},
      {"tournament_matches", {17, {"id", "tournamentId", "phase", "createdAt", "updatedAt"}}},
      {"tournament_round_matches", {16, {"id", "tournamentId", "roundNo", "createdAt", "updatedAt"}}},
      {"tournament_teams", {12, {"id", "tournamentId", "teamNo", "createdAt", "updatedAt"}}},
      {"tournament_chat_messages", {10, {"id", "tournamentId", "authorName", "body", "createdAt", "updatedAt"}}},
      {"tournament_phase_dates", {8, {"id", "tournamentId", "phase", "createdAt", "updatedAt"}}},
      {"games",
       {23,
        {"id", "tournamentId", "playedAt", "challengerId", "opponentId", "scoreChallenger", "scoreOpponent", "winnerId",
         "posChallengerBefore", "posOpponentBefore", "posChallengerAfter", "posOpponentAfter", "createdAt",
         "updatedAt"}}},
      {"challenges", {10, {"id", "tournamentId", "challengerId", "opponentId", "status", "createdAt", "updatedAt"}}},
      {"challenge_slots", {7, {"id", "challengeId", "proposedAt", "createdAt", "updatedAt"}}},
      {"tournament_deadlines", {7, {"id", "tournamentId", "deadlineAt", "createdAt", "updatedAt"}}},
      {"position_history",
       {17,
        {"id", "tournamentId", "playerId", "cause", "comment", "positionBefore", "positionAfter", "rowBefore",
         "rowAfter", "slotBefore", "slotAfter", "changedAt", "createdAt", "updatedAt"}}},
      {"organization_invitations",
       {10,
        {"id", "organizationId", "invitedEmail", "invitedByUserId", "token", "expiresAt", "createdAt", "updatedAt"}}},
      {"venues", {11, {"id", "name", "createdAt", "updatedAt"}}},
      {"venue_lanes", {9, {"id", "venueId", "label", "createdAt", "updatedAt"}}},
      {"player_friends", {7, {"id", "requesterId", "addresseeId", "createdAt", "updatedAt"}}},
      {"player_guardians", {6, {"id", "guardianPlayerId", "childPlayerId", "createdAt", "updatedAt"}}},
  };
  return m;
}

// What a minimal insert stores in the columns it leaves out; every other
// optional column stays NULL.
const std::map<QString, Json>& expectedDefaults() {
  // The organisation id that each table below except organization_invitations fills in by itself.
  static const std::string org = "00000000-0000-0000-0000-000000000001";
  // The types of the values count, not just their size: a JSON false is not equal to 0, so a
  // boolean column must come back as a boolean and a code as a number.
  static const std::map<QString, Json> m = {
      {"player_groups", {{"organizationId", org}, {"groupType", 0}}},
      {"player_group_members", {{"organizationId", org}}},
      {"tournaments",
       {{"organizationId", org},
        {"type", 0},
        {"teamSize", 1},
        {"tournamentSystem", 0},
        {"variant", 0},
        {"bumpToTargetOnTimeLimit", true},
        {"resultEntryByPlayers", false},
        {"isTest", false},
        {"pointsWin", 1},
        {"tieBreak", 0},
        {"chatAllowPlayerPosts", false},
        {"autoDelete", false},
        {"pointsToWin", 13},
        {"assignLanesOnDraw", false},
        {"keepGroupsTogether", false},
        {"showOnScoreboard", false},
        {"swissBuchholz", true},
        {"swissPairingPattern", 0},
        {"finalRoundDrawPattern", 0},
        {"swissAvoidRepeats", true},
        {"swissAvoidDoubleByes", true},
        {"roundPhase", 0},
        {"manualPairing", false}}},
      {"tournament_round_log", {{"organizationId", org}, {"kind", 0}}},
      {"tournament_directors", {{"organizationId", org}}},
      {"tournament_players",
       {{"organizationId", org},
        {"startRow", 1},
        {"startSlot", 1},
        {"currentRow", 1},
        {"currentSlot", 1},
        {"feePaid", false}}},
      {"tournament_matches", {{"organizationId", org}}},
      {"tournament_round_matches", {{"organizationId", org}, {"bracket", 0}}},
      {"tournament_teams", {{"organizationId", org}, {"waitlisted", false}}},
      {"tournament_chat_messages", {{"organizationId", org}, {"isLeader", false}, {"messageType", 0}}},
      {"tournament_phase_dates", {{"organizationId", org}}},
      {"games", {{"organizationId", org}}},
      {"challenges", {{"organizationId", org}}},
      {"challenge_slots", {{"organizationId", org}, {"accepted", false}}},
      {"tournament_deadlines", {{"organizationId", org}}},
      {"position_history", {{"organizationId", org}}},
      {"organization_invitations", {{"invitedRole", 0}}},
      {"venues", {{"organizationId", org}}},
      {"venue_lanes", {{"organizationId", org}, {"sortOrder", 0}, {"active", true}}},
      {"player_friends", {{"organizationId", org}, {"status", 0}}},
      {"player_guardians", {{"organizationId", org}}},
  };
  return m;
}

// Uses SQL column names, unlike the two maps above. Order inside a key matters, since the lists
// are compared with the table's own description, and a table without an entry is expected to have
// no unique key.
const std::map<QString, std::vector<QStringList>>& expectedUniqueKeys() {
  static const std::map<QString, std::vector<QStringList>> m = {
      {"organization_invitations", {{"token"}}},
      {"player_friends", {{"requester_id", "addressee_id"}}},
      {"player_group_members", {{"group_id", "player_id"}}},
      {"player_guardians", {{"guardian_player_id", "child_player_id"}}},
      {"tournament_players", {{"tournament_id", "player_id"}}},
      {"tournament_directors", {{"tournament_id", "user_id"}}},
      {"tournament_phase_dates", {{"tournament_id", "phase"}}},
  };
  return m;
}

// Turns the text of an insert error back into a list of fields. Lines of any other form are passed
// over, and the names keep the order of the message, so a caller that compares lists checks the
// order too.
QStringList missingFieldsOf(const InvalidDataException& e) {
  QStringList out;
  // The multiline option lets ^ and $ match at each line; without it a message with several lines
  // would yield nothing.
  static const QRegularExpression line(QStringLiteral("^• (\\w+): This value was required, but isn't present$"),
                                       QRegularExpression::MultilineOption);
  auto it = line.globalMatch(e.message());
  while (it.hasNext()) out << it.next().captured(1);
  return out;
}

}  // namespace

TEST(TableDefinitions, TablesTakeTheirPlacesInTheFixedOrder) {
  // The fixed order of all 49 tables; tables of other areas may not be registered yet.
  const QStringList order = {"organizations",
                             "players",
                             "player_groups",
                             "player_group_members",
                             "tournaments",
                             "tournament_round_log",
                             "users",
                             "tournament_directors",
                             "tournament_players",
                             "tournament_matches",
                             "tournament_round_matches",
                             "tournament_teams",
                             "tournament_chat_messages",
                             "tournament_phase_dates",
                             "games",
                             "challenges",
                             "challenge_slots",
                             "tournament_deadlines",
                             "position_history",
                             "messages",
                             "organization_invitations",
                             "venues",
                             "venue_lanes",
                             "hometowns",
                             "helper_slots",
                             "helper_slot_signups",
                             "club_events",
                             "club_event_occurrences",
                             "club_event_signups",
                             "club_event_templates",
                             "event_polls",
                             "event_poll_options",
                             "event_poll_votes",
                             "club_challenge_seasons",
                             "club_challenges",
                             "club_challenge_images",
                             "club_challenge_awards",
                             "club_challenge_scores",
                             "club_challenge_trophies",
                             "club_challenge_attempts",
                             "club_challenge_templates",
                             "club_challenge_artifacts",
                             "club_challenge_legends",
                             "club_challenge_team_achievements",
                             "club_challenge_season_awards",
                             "club_challenge_duels",
                             "club_challenge_reactions",
                             "player_friends",
                             "player_guardians"};
  // Starts below the first index, so a table at place 0 passes the strict comparison.
  int last = -1;
  QStringList registered;
  for (const TableInfo* t : schemaTables()) {
    // Gives -1 for a name that is not in the list, which the next check turns into a failure, so a
    // new table has to be given its place here.
    const int at = int(order.indexOf(t->sqlName));
    ASSERT_GE(at, 0) << t->sqlName.toStdString();
    // Gaps are allowed, steps back are not: players at 1 followed by tournaments at 4 passes, the
    // reverse fails. Being strict, the comparison also catches a table that is registered twice.
    EXPECT_GT(at, last) << t->sqlName.toStdString() << " is out of order";
    last = at;
    registered << t->sqlName;
  }
  // The loop above says nothing about a table that is absent, so the tables under test are looked
  // up separately.
  for (const auto& c : myTables()) EXPECT_TRUE(registered.contains(c.info->sqlName)) << c.info->sqlName.toStdString();

  // Their indexes are created with the schema.
  test::TempDb db;
  // The name pattern leaves out the indexes SQLite creates by itself for unique keys, whose names
  // begin with sqlite_autoindex_.
  const auto r = db->select("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name");
  QStringList idx;
  for (size_t i = 0; i < r.size(); ++i) idx << r[i].textValue("name");
  // Only these names are required; further indexes do not fail the test.
  for (const char* n :
       {"idx_player_group_members_group", "idx_tournament_round_log_tournament", "idx_tournament_directors_tournament",
        "idx_tournament_players_tournament", "idx_games_tournament", "idx_games_challenger", "idx_games_opponent"})
    EXPECT_TRUE(idx.contains(n)) << n;
}

TEST(TableDefinitions, ColumnsAndInsertRequirementsFollowTheTableDescriptions) {
  test::TempDb db;
  // Equal sizes, together with at() below throwing on an unknown name, ensure that no expected
  // table goes unvisited.
  ASSERT_EQ(expectedShapes().size(), myTables().size());
  for (const auto& c : myTables()) {
    SCOPED_TRACE(c.info->sqlName.toStdString());
    const auto& want = expectedShapes().at(c.info->sqlName);
    EXPECT_EQ(int(c.info->columns.size()), want.columns);
    EXPECT_EQ(c.info->columns.front().sqlName, "id");
    try {
      // An insert that names no column must be refused with one complete report of the missing
      // fields, not just with the first of them.
      c.insertEmpty(*db);
      // Unlike FAIL, this does not leave the test, so the remaining tables are still checked.
      ADD_FAILURE() << "empty insert accepted";
    } catch (const InvalidDataException& e) {
      // Compares names, number and order at once. A column that gains or loses a default changes
      // this list.
      EXPECT_EQ(missingFieldsOf(e), want.required);
    }
    // A refused insert must leave no row behind.
    EXPECT_EQ(toInt(db->select(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(c.info->sqlName)).scalar()), 0);
  }
}

TEST(TableDefinitions, MinimalInsertsGiveTheDocumentedDefaults) {
  test::TempDb db(&AppDatabase::directSync);  // no foreign keys: references need no parent rows
  for (const auto& c : myTables()) {
    SCOPED_TRACE(c.info->sqlName.toStdString());
    // Names just the required columns, so whatever the others hold afterwards was filled in by the
    // insert or the schema.
    test::insertRequiredOnly(*db, *c.info, "r1", 1);
    const Json row = c.readJson(*db, "r1");
    ASSERT_TRUE(row.is_object());
    const Json& defaults = expectedDefaults().at(c.info->sqlName);
    for (const auto& col : c.info->columns) {
      // Required columns carry sample values, which say nothing about defaults.
      if (col.required()) continue;
      const std::string key = col.fieldName.toStdString();
      // A column without an entry must be null. For tournament_matches that means organizationId
      // has its default and each other optional column reads null.
      const Json want = defaults.contains(key) ? defaults.at(key) : Json(nullptr);
      EXPECT_EQ(row.at(key), want) << key;
    }
  }
}

TEST(TableDefinitions, UniqueKeysRefuseDuplicatesAndBooleansRefuseTwo) {
  // With foreign keys off, a SqlError below cannot stem from a missing parent row; it has to come
  // from a key or a check.
  test::TempDb db(&AppDatabase::directSync);
  for (const auto& c : myTables()) {
    const TableInfo& t = *c.info;
    SCOPED_TRACE(t.sqlName.toStdString());
    // at() would throw for a table without an entry, so the name is counted first and an empty
    // list stands in.
    const auto want =
        expectedUniqueKeys().count(t.sqlName) ? expectedUniqueKeys().at(t.sqlName) : std::vector<QStringList>{};
    EXPECT_EQ(t.uniqueKeys, want);

    // Same values in every required column under a new id: refused exactly
    // when a unique key is all made of required columns; the same id always.
    test::insertRequiredOnly(*db, t, "a", 1);
    // Repeats the id, which is enough for a refusal whether or not the table has a unique key. Row
    // "a" stays in place for the boolean updates further down.
    EXPECT_THROW(test::insertRequiredOnly(*db, t, "a", 2), SqlError);
    for (const auto& key : t.uniqueKeys) {
      std::vector<std::pair<QString, SqlValue>> same;
      // Fixes the key columns to one sample value each, so u1 and u2 agree on the key although
      // their ids differ.
      for (const auto& col : key) same.emplace_back(col, test::sampleValue(*t.column(col), 7));
      test::insertRequiredOnly(*db, t, "u1", 3, same);
      EXPECT_THROW(test::insertRequiredOnly(*db, t, "u2", 4, same), SqlError) << key.join(",").toStdString();
      // One column of the key differing is accepted.
      auto other = same;
      // Changes the first column only. For player_friends the requester is new and the addressee
      // stays, which shows that the key covers the pair and not each column alone; for the
      // one-column key token it is simply a new value.
      other.front().second = test::sampleValue(*t.column(key.front()), 8);
      EXPECT_NO_THROW(test::insertRequiredOnly(*db, t, "u3", 5, other));
    }

    for (const auto& col : t.columns) {
      // Booleans are stored as integers, so it takes a check in the schema to keep out numbers
      // other than 0 and 1.
      if (col.kind != ColKind::Boolean) continue;
      // The column name has to be written into the statement, while the value is bound, so one
      // text serves for 2, 0 and null.
      const QString set = QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE id = 'a'").arg(t.sqlName, col.sqlName);
      EXPECT_THROW(db->execute(set, {int64_t(2)}), SqlError) << col.sqlName.toStdString();
      // Shows that the statement itself works, so the refusal just before was due to the value 2.
      EXPECT_NO_THROW(db->execute(set, {int64_t(0)}));
      // Null is tried only where the column permits it; the check on the boolean must not refuse
      // it there.
      if (col.nullable) {
        EXPECT_NO_THROW(db->execute(set, {sqlNull()}));
      }
    }
  }
}

// SQLite treats nulls in a unique index as different from one another, so any number of clubs may
// have no join code while a real code can be used once.
TEST(TableDefinitions, JoinCodeAllowsTwoNulls) {
  test::TempDb db;
  const Timestamp now = Timestamp::utc(1741370709120000);
  for (const char* id : {"o2", "o3"}) {
    OrganizationsCompanion o;
    o.id = QString::fromUtf8(id);
    o.name = QStringLiteral("Club");
    // Sets the column to null explicitly, which differs from leaving the field unset and out of
    // the insert.
    o.joinCode = std::nullopt;
    o.createdAt = now;
    o.updatedAt = now;
    EXPECT_NO_THROW(db->insert(o));
  }
  // The first use of the code is accepted; the second, for o3, must collide with it.
  db->execute("UPDATE organizations SET join_code = 'ABC' WHERE id = 'o2'");
  EXPECT_THROW(db->execute("UPDATE organizations SET join_code = 'ABC' WHERE id = 'o3'"), SqlError);
}

TEST(TableDefinitions, TournamentWithOnlyRequiredFieldsHas48JsonKeysInColumnOrder) {
  Tournament t;
  t.id = "t1";
  t.organizationId = "o1";
  t.name = "Frühjahrsturnier";
  t.startDate = Timestamp::utc(1500);  // 1.5 ms after the epoch
  t.status = 0;
  t.createdAt = Timestamp::utc(-1);  // one microsecond before it
  t.updatedAt = Timestamp::utc(1741370709120000);
  // Checks the JSON and text forms of a row built in memory. No database is involved, so the
  // values come from the struct alone.
  const Json j = t.toJson();
  ASSERT_EQ(j.size(), 48u);
  int i = 0, nulls = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    // Walking the object must give the columns in table order. An object that sorted its keys by
    // name would fail here.
    EXPECT_EQ(it.key(), Tournament::table().columns[size_t(i)].fieldName.toStdString());
    // Adds 1 for each null, as a bool converts to 0 or 1.
    nulls += it.value().is_null();
  }
  // Of the 48 columns seven are set above and type holds 0 without being set, which leaves 48 - 8
  // = 40 nulls.
  EXPECT_EQ(nulls, 40);
  // JSON carries whole milliseconds: 1500 microseconds become 1.
  EXPECT_EQ(j.at("startDate"), 1);
  // Rounding goes down, not towards zero: -1 microsecond is -0.001 ms and becomes -1, where
  // truncation would give 0.
  EXPECT_EQ(j.at("createdAt"), -1);
  EXPECT_EQ(j.at("name"), "Frühjahrsturnier");
  EXPECT_EQ(j.at("type"), 0);

  // The text form keeps the microseconds that JSON drops, so createdAt ends in .999999 here.
  const QString text = t.toString();
  EXPECT_TRUE(text.startsWith("Tournament(id: t1, organizationId: o1, name: Frühjahrsturnier, description: null, "));
  EXPECT_TRUE(
      text.endsWith(", deletedAt: null, createdAt: 1969-12-31 23:59:59.999999Z, "
                    "updatedAt: 2025-03-07 18:05:09.120Z)"));
  // The same 40 empty fields as in the JSON, so neither form leaves out a null.
  EXPECT_EQ(text.count(": null"), 40);
}

TEST(TableDefinitions, JsonRoundTripIsTheIdentityForEveryTable) {
  test::TempDb db(&AppDatabase::directSync);
  for (const auto& c : myTables()) {
    SCOPED_TRACE(c.info->sqlName.toStdString());
    for (int salt : {1, 2}) {  // both boolean values
      Json full = test::fullJson(*c.info, salt);
      // Each pass needs its own id, because both rows go into the same table.
      full["id"] = "row" + std::to_string(salt);
      // Tests the row type by itself first, so a fault in the conversion can be told from one in
      // storing or reading.
      EXPECT_EQ(c.jsonRoundTrip(full), full);
      // And through the database: stored, read back, the same JSON.
      c.insertFromJson(*db, full);
      EXPECT_EQ(c.readJson(*db, QString::fromStdString(full["id"].get<std::string>())), full);
    }
    // A row with every optional field empty keeps its nulls.
    Json sparse = test::fullJson(*c.info);
    // Goes by nullable and not by required(): a column with a default may be left out of an insert
    // and still not accept null in a row.
    for (const auto& col : c.info->columns)
      if (col.nullable) sparse[col.fieldName.toStdString()] = nullptr;
    // The nulls must come back as keys with a null value; a missing key would make the objects
    // unequal.
    EXPECT_EQ(c.jsonRoundTrip(sparse), sparse);
  }
}

TEST(TableDefinitions, TextFormsListTheFieldsInColumnOrder) {
  for (const auto& c : myTables()) {
    SCOPED_TRACE(c.info->sqlName.toStdString());
    const QString text = c.rowText(test::fullJson(*c.info));
    // Builds the expected text as the class name followed by each field and its value in brackets.
    // The anchors at both ends make a missing, extra or misplaced field fail.
    QString pattern = QStringLiteral("^") + QRegularExpression::escape(c.info->rowClass) + QStringLiteral("\\(");
    QStringList parts;
    for (const auto& col : c.info->columns)
      parts << QRegularExpression::escape(col.fieldName) + QStringLiteral(": [^,]*");
    pattern += parts.join(QStringLiteral(", ")) + QStringLiteral("\\)$");
    EXPECT_TRUE(QRegularExpression(pattern).match(text).hasMatch()) << text.toStdString();
  }

  // The values are given by position and so depend on the members standing in column order.
  TournamentDirector d{"d1", "o1", "t1", "u1", Timestamp::utc(1741370709120000)};
  EXPECT_EQ(d.toString(),
            "TournamentDirector(id: d1, organizationId: o1, tournamentId: t1, userId: u1, "
            "createdAt: 2025-03-07 18:05:09.120Z)");
  // A companion carries part of a row. Its text tells a set field, Value(d1), from an unset one,
  // Value.absent(), and ends with a rowid that the row type does not show.
  TournamentDirectorsCompanion v;
  v.id = QStringLiteral("d1");
  v.userId = QStringLiteral("u1");
  EXPECT_EQ(v.toString(),
            "TournamentDirectorsCompanion(id: Value(d1), organizationId: Value.absent(), tournamentId: Value.absent(), "
            "userId: Value(u1), createdAt: Value.absent(), rowid: Value.absent())");
  EXPECT_EQ(d.toJson().size(), 5u);

  ChallengeSlot s{"s1", "o1", "c1", Timestamp::utc(0), false, Timestamp::utc(0), Timestamp::utc(0)};
  // A stored false must appear as the word false in the text and as a JSON boolean, not as 0.
  EXPECT_TRUE(s.toString().contains("accepted: false"));
  EXPECT_EQ(s.toJson().at("accepted"), false);
}

TEST(TableDefinitions, RowsDifferingInOneOptionalFieldAreUnequal) {
  // Unset against false, and null against 0, are different values.
  TournamentPlayer a = TournamentPlayer::fromJson(test::fullJson(TournamentPlayer::table()));
  TournamentPlayer b = a;
  // The two rows are copies that now differ only in unset against false, so an equality that
  // treats a missing value as false would fail here.
  a.present.reset();
  b.present = false;
  EXPECT_FALSE(a == b);
  TournamentChatMessage m = TournamentChatMessage::fromJson(test::fullJson(TournamentChatMessage::table()));
  TournamentChatMessage n = m;
  m.messageType.reset();
  n.messageType = 0;
  EXPECT_FALSE(m == n);
  // The empty value must stay null in JSON, although an insert that leaves the column out stores
  // 0.
  EXPECT_TRUE(m.toJson().at("messageType").is_null());
  TournamentRoundMatch r = TournamentRoundMatch::fromJson(test::fullJson(TournamentRoundMatch::table()));
  TournamentRoundMatch q = r;
  // Compared while q is still an exact copy: equal rows must have equal hashes. Nothing is asked
  // of the hashes once the rows differ.
  EXPECT_EQ(r.hash(), q.hash());
  // Moves the time by 1000 microseconds, a single millisecond, to show that even this step makes
  // the rows unequal. The arrow relies on fullJson having set the field.
  q.timerStartedAt = q.timerStartedAt->addMicros(1000);
  EXPECT_FALSE(r == q);
}

TEST(TableDefinitions, UpdatesNeedNoRequiredColumns) {
  test::TempDb db(&AppDatabase::directSync);
  test::insertRequiredOnly(*db, tableNamed("tournament_round_log"), "l1", 1);
  TournamentRoundLogCompanion v;
  v.message = QStringLiteral("neu");
  // The companion carries the message alone. The check for required fields belongs to inserts and
  // must not refuse this; the result is the number of rows changed.
  EXPECT_EQ(db->update(v, "id = ?", {QStringLiteral("l1")}), 1);
  test::insertRequiredOnly(*db, tableNamed("challenge_slots"), "s1", 1);
  ChallengeSlotsCompanion s;
  s.accepted = true;
  s.updatedAt = Timestamp::utc(0);
  EXPECT_EQ(db->update(s, "id = ?", {QStringLiteral("s1")}), 1);
  // Reads the row back, since the count by itself does not show that the boolean was written.
  EXPECT_EQ(db->byId<ChallengeSlot>("s1")->accepted, true);
  // Nullable columns may be carried as null on insert.
  TournamentTeamsCompanion t;
  t.id = QStringLiteral("tm1");
  t.tournamentId = QStringLiteral("t1");
  t.teamNo = int64_t(1);
  t.clubName = std::nullopt;
  t.homeTown = std::nullopt;
  t.createdAt = Timestamp::utc(0);
  t.updatedAt = Timestamp::utc(0);
  EXPECT_NO_THROW(db->insert(t));
  // waitlisted was never set on the companion, so the column took its default; the two fields set
  // to null did not disturb that.
  EXPECT_EQ(db->byId<TournamentTeam>("tm1")->waitlisted, false);
}
