/*
 * Holds the tables for messages, helper slots, events, polls and challenges against a hand-written
 * list, and then against real databases. Definitions are compared by position, so that list and
 * test::lifeTables() must stay in the same order. Inserts of only the required columns show the
 * defaults; full and bare JSON rows show unique keys, boolean checks and lossless round trips;
 * value sets show refusals and partial updates. Tests that store rows without their parents open
 * the database with directSync, which leaves foreign keys off. The rules for codes and fallbacks
 * at the end need no database.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>

#include "core/db/tables/club_challenge_artifacts.h"
#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenge_legends.h"
#include "core/db/tables/club_challenge_season_awards.h"
#include "core/db/tables/club_challenge_seasons.h"
#include "core/db/tables/club_challenge_team_achievements.h"
#include "core/db/tables/club_challenge_templates.h"
#include "core/db/tables/club_challenge_trophies.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/event_polls.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "support.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

// The default of organization_id in these tables; the exact CREATE TABLE texts below spell out the
// same id, so the two change together.
const QString kOrg = "00000000-0000-0000-0000-000000000001";
// Counted in microseconds. It is a whole number of milliseconds, so a trip through JSON, which
// keeps milliseconds, loses nothing.
const Timestamp kNow = Timestamp::utc(1741370709120000);

// Throws for an unknown name, since there is no entry a reference could point to; a mistyped table
// thus fails its test instead of passing unchecked.
const test::LifeTable& lifeTable(const QString& sqlName) {
  for (const auto& t : test::lifeTables())
    if (t.info->sqlName == sqlName) return t;
  throw ArgumentError("no such table " + sqlName, "sqlName");
}

// Keeps column order, which the comparison with the expected list relies on. pick is a plain
// function pointer, so a lambda passed here cannot capture anything.
QStringList fieldsOf(const TableInfo& t, bool (*pick)(const ColumnInfo&)) {
  QStringList out;
  for (const auto& c : t.columns)
    if (pick(c)) out << c.fieldName;
  return out;
}

// What the tables promise: the fields an insert must give, the values a
// minimal insert stores (every column not listed stays NULL) and the unique keys.
struct Expectation {
  QString table;
  QString rowClass;
  QString companionClass;
  // Counts all columns, also those that appear in neither list below. helper_slots has 13: 7 are
  // required, 2 have defaults, and the remaining 4 must read NULL after a minimal insert.
  int columnCount;
  // Field names in camel case, in column order, while defaults and unique go by SQL names.
  QStringList required;
  QMap<QString, SqlValue> defaults;
  // Empty when the primary key alone tells rows apart.
  std::vector<QStringList> unique;
};

// Wraps the id as an SqlValue, ready for the defaults maps below.
SqlValue org() { return kOrg; }

// Built once, on the first call, and shared by the tests. A new table goes in at the same position
// as in test::lifeTables(), with its column count, required fields, defaults and keys written by
// hand; deriving them from the definition would make the comparison empty.
const std::vector<Expectation>& expectations() {
  static const std::vector<Expectation> all = {
      {"messages",
       "Message",
       "MessagesCompanion",
       11,
       {"id", "playerId", "kind", "title", "body", "createdAt", "updatedAt"},
       {{"organization_id", org()}},
       {}},
      {"helper_slots",
       "HelperSlot",
       "HelperSlotsCompanion",
       13,
       {"id", "tournamentId", "taskKind", "startAt", "endAt", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"auto_generated", int64_t(0)}},
       {}},
      {"helper_slot_signups",
       "HelperSlotSignup",
       "HelperSlotSignupsCompanion",
       7,
       {"id", "tournamentId", "slotId", "playerId", "createdAt", "updatedAt"},
       {{"organization_id", org()}},
       {{"slot_id", "player_id"}}},
      {"club_events",
       "ClubEvent",
       "ClubEventsCompanion",
       20,
       {"id", "title", "createdAt", "updatedAt"},
       {{"organization_id", org()},
        {"kind", int64_t(0)},
        {"signup_mode", int64_t(0)},
        {"recurrence_kind", int64_t(0)},
        {"auto_generated", int64_t(0)}},
       {}},
      {"club_event_occurrences",
       "ClubEventOccurrence",
       "ClubEventOccurrencesCompanion",
       13,
       {"id", "eventId", "startAt", "endAt", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"status", int64_t(0)}, {"auto_generated", int64_t(0)}},
       {}},
      {"club_event_signups",
       "ClubEventSignup",
       "ClubEventSignupsCompanion",
       12,
       {"id", "eventId", "occurrenceId", "playerId", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"response", int64_t(0)}, {"guests", int64_t(0)}, {"auto_generated", int64_t(0)}},
       {{"occurrence_id", "player_id"}}},
      {"club_event_templates",
       "ClubEventTemplate",
       "ClubEventTemplatesCompanion",
       6,
       {"id", "name", "data", "createdAt", "updatedAt"},
       {{"organization_id", org()}},
       {}},
      {"event_polls",
       "EventPoll",
       "EventPollsCompanion",
       10,
       {"id", "title", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"status", int64_t(0)}, {"auto_generated", int64_t(0)}},
       {}},
      {"event_poll_options",
       "EventPollOption",
       "EventPollOptionsCompanion",
       8,
       {"id", "pollId", "startAt", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"sort_order", int64_t(0)}},
       {}},
      {"event_poll_votes",
       "EventPollVote",
       "EventPollVotesCompanion",
       8,
       {"id", "pollId", "optionId", "playerId", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"vote", int64_t(2)}},
       {{"option_id", "player_id"}}},
      {"club_challenge_seasons",
       "ClubChallengeSeason",
       "ClubChallengeSeasonsCompanion",
       8,
       {"id", "name", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"auto_generated", int64_t(0)}},
       {}},
      {"club_challenges",
       "ClubChallenge",
       "ClubChallengesCompanion",
       26,
       {"id", "title", "createdAt", "updatedAt"},
       {{"organization_id", org()},
        {"difficulty", int64_t(1)},
        {"scoring_mode", int64_t(0)},
        {"status", int64_t(0)},
        {"require_witness", int64_t(0)},
        {"require_photo", int64_t(0)},
        {"auto_generated", int64_t(0)}},
       {}},
      {"club_challenge_images",
       "ClubChallengeImage",
       "ClubChallengeImagesCompanion",
       7,
       {"id", "challengeId", "createdAt"},
       {{"organization_id", org()}, {"storage_path", QString("")}, {"sort_order", int64_t(0)}},
       {}},
      {"club_challenge_awards",
       "ClubChallengeAward",
       "ClubChallengeAwardsCompanion",
       11,
       {"id", "challengeId", "title", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"tier", int64_t(0)}, {"min_points", int64_t(0)}},
       {}},
      {"club_challenge_scores",
       "ClubChallengeScore",
       "ClubChallengeScoresCompanion",
       16,
       {"id", "challengeId", "playerId", "recordedAt", "updatedAt"},
       {{"organization_id", org()},
        {"value", 0.0},
        {"points", int64_t(0)},
        {"attempts", int64_t(1)},
        {"confirmed", int64_t(0)},
        {"auto_generated", int64_t(0)}},
       {{"challenge_id", "player_id"}}},
      {"club_challenge_trophies",
       "ClubChallengeTrophy",
       "ClubChallengeTrophiesCompanion",
       7,
       {"id", "challengeId", "playerId", "awardId", "earnedAt", "createdAt"},
       {{"organization_id", org()}},
       {{"challenge_id", "player_id", "award_id"}}},
      {"club_challenge_attempts",
       "ClubChallengeAttempt",
       "ClubChallengeAttemptsCompanion",
       12,
       {"id", "challengeId", "playerId", "recordedAt", "updatedAt"},
       {{"organization_id", org()}, {"value", 0.0}, {"auto_generated", int64_t(0)}},
       {}},
      {"club_challenge_templates",
       "ClubChallengeTemplate",
       "ClubChallengeTemplatesCompanion",
       6,
       {"id", "name", "data", "createdAt", "updatedAt"},
       {{"organization_id", org()}},
       {}},
      {"club_challenge_artifacts",
       "ClubChallengeArtifact",
       "ClubChallengeArtifactsCompanion",
       9,
       {"id", "playerId", "artifactKey", "earnedAt", "createdAt"},
       {{"organization_id", org()}},
       {{"player_id", "artifact_key"}}},
      {"club_challenge_legends",
       "ClubChallengeLegend",
       "ClubChallengeLegendsCompanion",
       9,
       {"id", "playerId", "earnedAt", "createdAt"},
       {{"organization_id", org()},
        {"story_kind", int64_t(2)},
        {"challenge_count", int64_t(0)},
        {"points", int64_t(0)},
        {"span_days", int64_t(0)}},
       {{"player_id"}}},
      {"club_challenge_team_achievements",
       "ClubChallengeTeamAchievement",
       "ClubChallengeTeamAchievementsCompanion",
       10,
       {"id", "groupId", "achievementKey", "earnedAt", "createdAt"},
       {{"organization_id", org()}, {"member_count", int64_t(0)}, {"points", int64_t(0)}},
       {{"group_id", "achievement_key"}}},
      {"club_challenge_season_awards",
       "ClubChallengeSeasonAward",
       "ClubChallengeSeasonAwardsCompanion",
       8,
       {"id", "seasonId", "playerId", "earnedAt", "createdAt"},
       {{"organization_id", org()}, {"rank", int64_t(0)}, {"points", int64_t(0)}},
       {{"season_id", "player_id"}}},
      {"club_challenge_duels",
       "ClubChallengeDuel",
       "ClubChallengeDuelsCompanion",
       15,
       {"id", "challengeId", "challengerId", "opponentId", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"status", int64_t(0)}, {"auto_generated", int64_t(0)}},
       {}},
      {"club_challenge_reactions",
       "ClubChallengeReaction",
       "ClubChallengeReactionsCompanion",
       9,
       {"id", "challengeId", "targetPlayerId", "reactorId", "emoji", "createdAt", "updatedAt"},
       {{"organization_id", org()}, {"auto_generated", int64_t(0)}},
       {{"challenge_id", "target_player_id", "reactor_id", "emoji"}}},
  };
  return all;
}

// A value of the column's stored kind, for the minimal inserts.
SqlValue sampleValue(const ColumnInfo& c, const QString& id) {
  // The caller's id is kept, so the row can be selected by it afterwards.
  if (c.sqlName == "id") return id;
  switch (c.kind) {
    case ColKind::Text: return QStringLiteral("x");
    case ColKind::Integer:
    // 1 suits both kinds: it is an ordinary integer and also passes the 0 or 1 check on boolean
    // columns.
    case ColKind::Boolean: return int64_t(1);
    case ColKind::Real: return 1.5;
    // Timestamps lie in the database as text, so the sample is the storage text and not a number.
    case ColKind::Timestamp: return kNow.toStorageText();
  }
  return sqlNull();
}

// INSERT with only the required columns; identifiers come from our own definitions.
void insertRequiredOnly(AppDatabase& db, const TableInfo& t, const QString& id) {
  // The three lists grow together, so the n-th question mark binds the value of the n-th column.
  QStringList cols, marks;
  SqlArgs args;
  for (const auto& c : t.columns) {
    // A column has to be left out for SQLite to apply its default; binding NULL would store NULL
    // or break a NOT NULL rule.
    if (!c.required()) continue;
    cols << "\"" + c.sqlName + "\"";
    marks << "?";
    args.push_back(sampleValue(c, id));
  }
  db.execute("INSERT INTO \"" + t.sqlName + "\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", args);
}

// A table name cannot be bound as a parameter, so it is quoted into the text; callers pass fixed
// names.
int64_t count(AppDatabase& db, const QString& table) {
  return toInt(db.select("SELECT COUNT(*) FROM \"" + table + "\"").scalar());
}

}  // namespace

// ---- definitions ------------------------------------------------------------

TEST(LifeTables, DefinitionsMatchNamesRequiredColumnsAndUniqueKeys) {
  // Stops the test on unequal sizes, because the loop uses one index for both lists.
  ASSERT_EQ(test::lifeTables().size(), expectations().size());
  for (size_t i = 0; i < expectations().size(); ++i) {
    const auto& e = expectations()[i];
    const TableInfo& t = *test::lifeTables()[i].info;
    SCOPED_TRACE(e.table.toStdString());
    EXPECT_EQ(t.sqlName, e.table);
    EXPECT_EQ(t.rowClass, e.rowClass);
    EXPECT_EQ(t.companionClass, e.companionClass);
    EXPECT_EQ(int(t.columns.size()), e.columnCount);
    EXPECT_EQ(fieldsOf(t, [](const ColumnInfo& c) { return c.required(); }), e.required);
    EXPECT_EQ(t.uniqueKeys, e.unique);
    // The first two columns are the same in all these tables: the id, then the organization.
    EXPECT_EQ(t.columns.front().sqlName, "id");
    EXPECT_EQ(t.columns[1].sqlName, "organization_id");
    // Every column's field name is the lower camel case of its SQL name.
    for (const auto& c : t.columns) {
      // Rebuilds the name letter by letter: in "min_points" the underscore is dropped and sets up,
      // so the next letter becomes P and the result is "minPoints".
      QString camel;
      bool up = false;
      for (QChar ch : c.sqlName) {
        if (ch == '_') {
          up = true;
          continue;
        }
        camel += up ? ch.toUpper() : ch;
        up = false;
      }
      EXPECT_EQ(c.fieldName, camel);
    }
    // Compares addresses: the schema has to hold this very definition, not an equal copy that
    // could drift apart from it.
    EXPECT_EQ(schemaTable(e.table), &t) << "registered in the schema";
  }
}

TEST(LifeTables, CreateTableTextsAreExact) {
  // Compared as a whole text, so column order, defaults, references and checks are all pinned. The
  // nullable auto_generated keeps its check as well, and the key over challenge and player stands
  // at the end.
  EXPECT_EQ(lifeTable("club_challenge_scores").info->createTableSql(),
            "CREATE TABLE IF NOT EXISTS \"club_challenge_scores\" (\"id\" TEXT NOT NULL, \"organization_id\" TEXT NOT "
            "NULL DEFAULT '00000000-0000-0000-0000-000000000001' REFERENCES organizations (id) ON DELETE CASCADE, "
            "\"challenge_id\" TEXT NOT NULL REFERENCES club_challenges (id) ON DELETE CASCADE, \"player_id\" TEXT NOT "
            "NULL REFERENCES players (id) ON DELETE CASCADE, \"value\" REAL NOT NULL DEFAULT 0.0, \"points\" INTEGER "
            "NOT NULL DEFAULT 0, \"attempts\" INTEGER NOT NULL DEFAULT 1, \"proof_image\" TEXT NULL, "
            "\"witness_player_id\" TEXT NULL, \"note\" TEXT NULL, \"recorded_by\" TEXT NULL, \"confirmed\" INTEGER NOT "
            "NULL DEFAULT 0 CHECK (\"confirmed\" IN (0, 1)), \"confirmed_by\" TEXT NULL, \"auto_generated\" INTEGER "
            "NULL DEFAULT 0 CHECK (\"auto_generated\" IN (0, 1)), \"recorded_at\" TEXT NOT NULL, \"updated_at\" TEXT "
            "NOT NULL, PRIMARY KEY (\"id\"), UNIQUE (\"challenge_id\", \"player_id\"));");
  // Votes go with their poll and their option, but the reference to players has no delete rule.
  // With foreign keys on, SQLite refuses to delete a player who still has votes.
  EXPECT_EQ(
      lifeTable("event_poll_votes").info->createTableSql(),
      "CREATE TABLE IF NOT EXISTS \"event_poll_votes\" (\"id\" TEXT NOT NULL, \"organization_id\" TEXT NOT NULL "
      "DEFAULT '00000000-0000-0000-0000-000000000001' REFERENCES organizations (id) ON DELETE CASCADE, "
      "\"poll_id\" TEXT NOT NULL REFERENCES event_polls (id) ON DELETE CASCADE, \"option_id\" TEXT NOT NULL "
      "REFERENCES event_poll_options (id) ON DELETE CASCADE, \"player_id\" TEXT NOT NULL REFERENCES players (id), "
      "\"vote\" INTEGER NOT NULL DEFAULT 2, \"created_at\" TEXT NOT NULL, \"updated_at\" TEXT NOT NULL, PRIMARY "
      "KEY (\"id\"), UNIQUE (\"option_id\", \"player_id\"));");
  // Deleting a season leaves its challenges in place and only empties their season.
  EXPECT_EQ(lifeTable("club_challenges").info->column("season_id")->definitionSql(),
            "\"season_id\" TEXT NULL REFERENCES club_challenge_seasons (id) ON DELETE SET NULL");
  EXPECT_EQ(lifeTable("club_challenge_images").info->column("storage_path")->definitionSql(),
            "\"storage_path\" TEXT NOT NULL DEFAULT ''");
  // NULL passes this check, because SQLite refuses a row only when the condition is false; "not
  // recorded" stays possible beside 0 and 1.
  EXPECT_EQ(lifeTable("club_event_signups").info->column("attended")->definitionSql(),
            "\"attended\" INTEGER NULL CHECK (\"attended\" IN (0, 1))");
}

// ---- defaults, unique keys and checks -----------------------------------------

TEST(LifeTables, MinimalInsertsStoreTheDefaultsAndNullElsewhere) {
  test::TempDb db(&AppDatabase::directSync);  // no foreign keys: each table stands alone
  for (const auto& e : expectations()) {
    SCOPED_TRACE(e.table.toStdString());
    const TableInfo& t = *schemaTable(e.table);
    // Goes through plain SQL and not through a value set, so the defaults seen below are those the
    // database itself applies.
    insertRequiredOnly(*db, t, "min-1");
    const auto r = db->select("SELECT * FROM \"" + e.table + "\" WHERE id = ?", {QString("min-1")});
    ASSERT_EQ(r.size(), 1u);
    for (const auto& c : t.columns) {
      // Required columns hold the samples just written and say nothing about defaults.
      if (c.required()) continue;
      const SqlValue got = r[0][c.sqlName];
      // A column missing from the map is expected to be NULL. For event_poll_votes, vote must read
      // 2, while a column without a listed default must not come back as 0 or as empty text.
      const SqlValue want = e.defaults.value(c.sqlName, sqlNull());
      EXPECT_EQ(got, want) << c.sqlName.toStdString() << ": " << describe(got).toStdString();
    }
    // The row reads back through its table definition.
    ASSERT_TRUE(lifeTable(e.table).readJson(*db, "min-1"));
  }
}

TEST(LifeTables, UniqueKeysRefuseDuplicatesOnlyOnTheirColumns) {
  test::TempDb db(&AppDatabase::directSync);
  for (const auto& lt : test::lifeTables()) {
    const TableInfo& t = *lt.info;
    SCOPED_TRACE(t.sqlName.toStdString());
    // Gives all key columns a value. That matters because SQLite treats NULLs in a unique key as
    // different from each other, so a gap would let the duplicate in.
    const Json first = test::fullRow(t, "u-1");
    lt.insertJson(*db, first);
    // Only the id differs in the copy, so a refusal can come from nothing but the table's unique
    // key.
    Json again = first;
    again["id"] = "u-2";
    if (t.uniqueKeys.empty()) {
      // Nothing but the id keeps two rows apart: seasons of one name, attempts,
      // duels between the same players, messages standing twice.
      EXPECT_NO_THROW(lt.insertJson(*db, again));
      continue;
    }
    EXPECT_THROW(lt.insertJson(*db, again), SqlError);
    // The refused row must not be there under its new id either.
    EXPECT_FALSE(lt.readJson(*db, "u-2"));
    EXPECT_EQ(*lt.readJson(*db, "u-1"), first) << "the first row is left unchanged";
    // Changing any one column of the key makes the row acceptable.
    int n = 3;
    // Looks at the first key only, which is enough as long as no table in the list has more than
    // one.
    for (const QString& col : t.uniqueKeys.front()) {
      Json other = first;
      // The counter gives each variant its own id and value: the first is "u-3" with "other-4",
      // the next "u-4" with "other-5". The variants therefore collide neither with the first row
      // nor with each other.
      other["id"] = QString("u-%1").arg(n++).toStdString();
      // Keys name SQL columns while JSON uses field names, so the column is looked up for the
      // translation. The value is text, which suits the key columns of these tables.
      other[t.column(col)->fieldName.toStdString()] = "other-" + std::to_string(n);
      EXPECT_NO_THROW(lt.insertJson(*db, other)) << col.toStdString();
    }
  }
}

TEST(LifeTables, BooleansAreCheckedAndCodesAreNot) {
  test::TempDb db(&AppDatabase::directSync);
  for (const auto& lt : test::lifeTables()) {
    const TableInfo& t = *lt.info;
    SCOPED_TRACE(t.sqlName.toStdString());
    // One full row per table is enough, since the loop changes it column by column.
    lt.insertJson(*db, test::fullRow(t, "b-1"));
    for (const auto& c : t.columns) {
      const QString sql = "UPDATE \"" + t.sqlName + "\" SET \"" + c.sqlName + "\" = ? WHERE id = 'b-1'";
      if (c.kind == ColKind::Boolean) {
        // The check refuses 2 although the column type is a plain integer; the 0 after it shows
        // that the same statement works with an allowed value.
        EXPECT_THROW(db->execute(sql, {int64_t(2)}), SqlError) << c.sqlName.toStdString();
        EXPECT_EQ(db->execute(sql, {int64_t(0)}), 1);
      } else if (c.kind == ColKind::Integer) {
        // Status, kind and vote codes take any integer (readers decide what counts).
        EXPECT_EQ(db->execute(sql, {int64_t(-3)}), 1) << c.sqlName.toStdString();
      }
    }
  }
}

// ---- JSON --------------------------------------------------------------------

TEST(LifeTables, JsonRowJsonIsTheIdentityAndSurvivesTheDatabase) {
  test::TempDb db(&AppDatabase::directSync);
  for (const auto& lt : test::lifeTables()) {
    const TableInfo& t = *lt.info;
    SCOPED_TRACE(t.sqlName.toStdString());
    // The full row goes through all fields, the bare one through the gaps.
    for (const Json& j : {test::fullRow(t, "j-1"), test::bareRow(t, "j-2")}) {
      const Json back = lt.jsonRoundTrip(j);
      // Comparing the dumped text is stricter than comparing the objects, which might hide a
      // changed key order.
      EXPECT_EQ(back.dump(), j.dump());  // same keys, same order, same values
      lt.insertJson(*db, j);
      const auto stored = lt.readJson(*db, QString::fromStdString(j["id"].get<std::string>()));
      ASSERT_TRUE(stored);
      // A bare row leaves its nullable columns out, so the defaults apply.
      if (j["id"] == "j-1") {
        // Only the full row must come back unchanged. In the bare row auto_generated is left out
        // as null, and the database turns it into 0, so the texts would differ.
        EXPECT_EQ(stored->dump(), j.dump());
      }
    }
  }
}

TEST(LifeTables, MessageJsonTimestampsAndRequiredKeys) {
  Message m = Message::fromJson(test::bareRow(Message::table(), "m-1"));
  // Timestamps count microseconds and JSON milliseconds. 999 becomes 0, while -1 becomes -1 and
  // not 0: the division rounds down, also before 1970.
  m.createdAt = Timestamp::utc(999);
  m.updatedAt = Timestamp::utc(-1);
  const Json j = m.toJson();
  EXPECT_EQ(j["createdAt"], 0);
  EXPECT_EQ(j["updatedAt"], -1);
  EXPECT_TRUE(j["readAt"].is_null());
  EXPECT_TRUE(j["tournamentId"].is_null());
  const Message back = Message::fromJson(j);
  // The fraction of a millisecond is lost on the way out, so the value read back is 0 and no
  // longer 999 microseconds.
  EXPECT_EQ(back.createdAt.toJsonMillis(), 0);
  EXPECT_EQ(back.updatedAt.toJsonMillis(), -1);
  // readAt went out as null and came back as absent, which is what makes a message unread.
  EXPECT_TRUE(isUnread(back));

  Json noTitle = j;
  // A required key that is missing is an error, while a missing nullable key, as in the next case,
  // reads like null.
  noTitle.erase("title");
  EXPECT_THROW(Message::fromJson(noTitle), InvalidDataException);
  Json noTournament = j;
  noTournament.erase("tournamentId");
  EXPECT_FALSE(Message::fromJson(noTournament).tournamentId.has_value());
}

// ---- value sets ----------------------------------------------------------------

TEST(LifeTables, MissingOrNullRequiredValuesAreRefusedBeforeWriting) {
  test::TempDb db(&AppDatabase::directSync);
  // Runs the insert and expects an InvalidDataException that names the field in its bullet list.
  // Any other exception leaves the lambda and fails the test. The table must still be empty
  // afterwards, which works because each call below uses a table of its own.
  auto refusedNaming = [&](auto&& insert, const QString& field, const QString& table) {
    try {
      insert();
      ADD_FAILURE() << "insert into " << table.toStdString() << " was not refused";
    } catch (const InvalidDataException& e) {
      EXPECT_TRUE(e.message().contains("• " + field + ": ")) << e.message().toStdString();
    }
    EXPECT_EQ(count(*db, table), 0);
  };

  // Each value set below leaves out exactly one required field, so the message can be tied to it.
  // Columns with defaults are left out as well and must not be complained about.
  ClubChallengesCompanion challenge;
  challenge.id = "c1";
  challenge.createdAt = kNow;
  challenge.updatedAt = kNow;
  refusedNaming([&] { db->insert(challenge); }, "title", "club_challenges");
  // (A present null for a not-null column cannot be written in C++: its
  // value slot holds no optional.)
  ClubChallengeTrophiesCompanion trophy;
  // The award is part of the unique key; without it a trophy could not be told from another one
  // for the same challenge and player.
  trophy.id = "t1";
  trophy.challengeId = "c1";
  trophy.playerId = "p1";
  trophy.earnedAt = kNow;
  trophy.createdAt = kNow;
  refusedNaming([&] { db->insert(trophy); }, "awardId", "club_challenge_trophies");

  ClubChallengeArtifactsCompanion artifact;
  artifact.id = "a1";
  artifact.playerId = "p1";
  artifact.earnedAt = kNow;
  artifact.createdAt = kNow;
  refusedNaming([&] { db->insert(artifact); }, "artifactKey", "club_challenge_artifacts");

  ClubChallengeTemplatesCompanion tmpl;
  tmpl.id = "t1";
  tmpl.name = "Vorlage";
  tmpl.createdAt = kNow;
  tmpl.updatedAt = kNow;
  refusedNaming([&] { db->insert(tmpl); }, "data", "club_challenge_templates");

  // The vote itself is not set either, but it has the default 2, so the missing player is the
  // reason for the refusal.
  EventPollVotesCompanion vote;
  vote.id = "v1";
  vote.pollId = "p";
  vote.optionId = "o";
  vote.createdAt = kNow;
  vote.updatedAt = kNow;
  refusedNaming([&] { db->insert(vote); }, "playerId", "event_poll_votes");

  // An end is not derived from the start; it has to be given.
  ClubEventOccurrencesCompanion date;
  date.id = "d1";
  date.eventId = "e1";
  date.startAt = kNow;
  date.createdAt = kNow;
  date.updatedAt = kNow;
  refusedNaming([&] { db->insert(date); }, "endAt", "club_event_occurrences");

  // Knowing the event is not enough, since one event can have several dates and the signup belongs
  // to one of them.
  ClubEventSignupsCompanion signup;
  signup.id = "s1";
  signup.eventId = "e1";
  signup.playerId = "p1";
  signup.createdAt = kNow;
  signup.updatedAt = kNow;
  refusedNaming([&] { db->insert(signup); }, "occurrenceId", "club_event_signups");
}

TEST(LifeTables, ChallengeUpdatesWriteOnlyPresentValues) {
  // Opened without directSync, unlike the other databases here, so this test runs with the usual
  // connection.
  test::TempDb db;
  ClubChallengesCompanion c;
  c.id = "c1";
  c.title = "Zielschießen";
  c.description = "Fünf Kugeln";
  c.createdAt = kNow;
  c.updatedAt = kNow;
  db->insert(c);

  // Only status and updatedAt: nothing else is touched, nothing else is asked for.
  const Timestamp later = Timestamp::utc(kNow.toJsonMillis() * 1000 + 5000000);
  // Title and createdAt are required for an insert but may stay absent in an update. The time
  // above is five seconds after kNow: milliseconds times 1000, plus 5000000 microseconds.
  ClubChallengesCompanion status;
  status.status = int64_t(ClubChallengeStatus::active);
  status.updatedAt = later;
  // The result is the number of rows changed.
  EXPECT_EQ(db->update(status, "id = ?", {QString("c1")}), 1);
  auto row = *db->byId<ClubChallenge>("c1");
  EXPECT_EQ(row.status, 1);
  EXPECT_EQ(row.updatedAt, later);
  EXPECT_EQ(row.description, "Fünf Kugeln");

  // An empty value set changes no row.
  EXPECT_EQ(db->update(ClubChallengesCompanion{}, "id = ?", {QString("c1")}), 0);

  // A row turned into a value set and written back writes NULL where its fields are null.
  row.description.reset();
  // Absent and null differ here: the status update left the description alone because it was
  // absent, whereas a value set made from a row carries its null and clears the column.
  EXPECT_EQ(db->update(row.toCompanion(), "id = ?", {QString("c1")}), 1);
  EXPECT_EQ(db->select("SELECT description FROM club_challenges").scalar(), sqlNull());

  // A row whose autoGenerated is null leaves the column out: its default 0 applies.
  ClubChallenge fresh = row;
  // Needs a new id, since the copy would otherwise hit the primary key of c1.
  fresh.id = "c2";
  fresh.autoGenerated.reset();
  db->insertRow(fresh);
  EXPECT_EQ(db->select("SELECT auto_generated FROM club_challenges WHERE id = 'c2'").scalar(), SqlValue(int64_t(0)));
  // Reads as false and not as absent, because the default was stored.
  EXPECT_EQ(db->byId<ClubChallenge>("c2")->autoGenerated, false);
  // Inserting cannot bring about this state, as a null flag is left out and becomes 0, so the NULL
  // is written by plain SQL.
  db->execute("UPDATE club_challenges SET auto_generated = NULL WHERE id = 'c2'");
  const auto nullFlag = *db->byId<ClubChallenge>("c2");
  EXPECT_FALSE(nullFlag.autoGenerated.has_value()) << "NULL reads as absent, not as false";
  // The helper folds absent into false for callers that need a plain yes or no; the JSON below
  // keeps the difference.
  EXPECT_FALSE(isAutoGenerated(nullFlag.autoGenerated));
  EXPECT_TRUE(nullFlag.toJson()["autoGenerated"].is_null());
}

// ---- small rules beside the tables ---------------------------------------------

TEST(LifeTables, CodeRules) {
  // Kinds outside 0..63 are never muted, also when narrowing would land on a set bit.
  const int64_t all = -1;
  // A mask of -1 has all 64 bits set, so a false result with it can come only from the range rule.
  // 63 is the last kind with a bit of its own.
  EXPECT_TRUE(isMessageKindMuted(all, MessageKind::duelResult));
  EXPECT_TRUE(isMessageKindMuted(all, 63));
  EXPECT_FALSE(isMessageKindMuted(all, 64));
  EXPECT_FALSE(isMessageKindMuted(all, -1));
  // Cut to 32 bits this kind would become 3, whose bit is set; the range has to be tested on the
  // full value.
  EXPECT_FALSE(isMessageKindMuted(all, (int64_t(1) << 32) + 3));
  // Without a stored mask nothing is muted.
  EXPECT_FALSE(isMessageKindMuted(std::nullopt, MessageKind::welcome));
  // Only bit 17 is set, which belongs to clubChallengeBroadcast; another kind must not be affected
  // by it.
  EXPECT_FALSE(isMessageKindMuted(int64_t(1) << 17, MessageKind::friendAdded));
  EXPECT_TRUE(isMessageKindMuted(int64_t(1) << 17, MessageKind::clubChallengeBroadcast));

  // Attendance: not recorded → present → absent → not recorded.
  std::optional<bool> a;
  // Each step feeds the last answer back in, so the three calls go once round the cycle and end
  // where they began.
  a = nextAttendance(a);
  EXPECT_EQ(a, true);
  a = nextAttendance(a);
  EXPECT_EQ(a, false);
  EXPECT_EQ(nextAttendance(a), std::nullopt);

  EXPECT_EQ(legendStory(0), LegendStory::SteadyPresence);
  EXPECT_EQ(legendStory(1), LegendStory::Mastery);
  EXPECT_EQ(legendStory(2), LegendStory::Points);
  // An unknown code falls back to the points story, the same one that the column default 2 stands
  // for.
  EXPECT_EQ(legendStory(5), LegendStory::Points);

  EventPoll poll = EventPoll::fromJson(test::bareRow(EventPoll::table(), "q"));
  // Only 1 closes a poll. The column takes any integer, so codes such as 2 or -1 can turn up and
  // have to leave the poll open.
  for (auto [status, closed] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    poll.status = status;
    EXPECT_EQ(isPollClosed(poll), closed) << status;
  }

  // Null, 0 and negative values count as 1, so a series moves forward by at least one step; 3 is
  // used as it is.
  for (auto [stored, used] :
       {std::pair<std::optional<int64_t>, int64_t>{std::nullopt, 1}, {0, 1}, {-2, 1}, {1, 1}, {3, 3}})
    EXPECT_EQ(effectiveRecurrenceInterval(stored), used);

  // The full event has a location and the bare date has none, so the first check shows the
  // fallback to the event and the second that the date's own location wins.
  ClubEvent event = ClubEvent::fromJson(test::fullRow(ClubEvent::table(), "e"));
  ClubEventOccurrence date = ClubEventOccurrence::fromJson(test::bareRow(ClubEventOccurrence::table(), "o"));
  EXPECT_EQ(effectiveLocation(date, event), event.location);
  date.location = "Bahn 3";
  EXPECT_EQ(effectiveLocation(date, event), "Bahn 3");

  // Lower is better for code 1 alone; its neighbours 0 and 2 show that it is no range test.
  EXPECT_TRUE(isLowerBetter(1));
  EXPECT_FALSE(isLowerBetter(0));
  EXPECT_FALSE(isLowerBetter(2));
  // 0 is the default rank of a season award, so a row that was never ranked must not count as a
  // podium place; 3 is still inside.
  EXPECT_FALSE(isPodiumRank(0));
  EXPECT_TRUE(isPodiumRank(3));
  // The counts make a key added to or dropped from either list show up here.
  EXPECT_EQ(clubChallengeArtifactKeys().size(), 9);
  EXPECT_EQ(clubChallengeTeamAchievementKeys().size(), 4);
}
