// Old files are synthesised here from the upgrade history (what each version
// created or added), in plain SQL, and must come out exactly like a fresh file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "core/db/app_database.h"
#include "core/db/migrations.h"
#include "core/db/tables/players.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

// Each entry concerns one table, so a version that touched several has several entries. The order
// of the entries is free, since OldFile goes through the whole list for every table.
struct HistoryEntry {
  int step;
  const char* table;
  std::vector<const char*> added;  // empty: the step creates the table
};

// The upgrade history as released: per version, what it created or added.
const std::vector<HistoryEntry> kHistory = {
    {2, "players", {"nickname", "availability"}},
    {2, "challenges", {}},
    {2, "challenge_slots", {}},
    {3, "players", {"active", "return_date", "photo_path"}},
    {3, "tournament_players", {"start_row", "start_slot", "current_row", "current_slot"}},
    {3, "games", {"row_challenger_before", "slot_challenger_before", "row_opponent_before", "slot_opponent_before"}},
    {3, "tournament_deadlines", {}},
    {4, "users", {}},
    {4, "tournaments", {"created_by_user_id"}},
    {7, "players", {"photo_data"}},
    {8, "position_history", {}},
    {12, "messages", {}},
    {13, "organizations", {}},
    {13, "organization_invitations", {}},
    {15, "organizations", {"logo_data"}},
    {16, "tournaments", {"type"}},
    {20, "tournament_matches", {}},
    {20, "tournament_players", {"group_no"}},
    {21, "tournament_matches", {"leg"}},
    {22, "tournament_phase_dates", {}},
    {23, "venues", {}},
    {23, "venue_lanes", {}},
    {23, "tournaments", {"venue_id"}},
    {23, "games", {"lane_id"}},
    {23, "tournament_matches", {"lane_id"}},
    {23, "challenges", {"venue_id"}},
    {24, "organizations", {"venues_enabled", "main_venue_id", "email_notifications_enabled"}},
    {25, "games", {"weather"}},
    {25, "tournament_matches", {"weather"}},
    {26, "tournaments", {"team_size", "tournament_system", "rounds"}},
    {26, "tournament_players", {"team_id"}},
    {26, "tournament_teams", {}},
    {26, "tournament_round_matches", {}},
    {27, "tournament_teams", {"round_no", "member_ids"}},
    {28, "players", {"gender", "is_guest"}},
    {29, "tournaments", {"round_time_limit", "result_entry_by_players"}},
    {30, "tournaments", {"variant"}},
    {31, "tournament_round_matches", {"timer_started_at"}},
    {32, "tournament_teams", {"club_name", "home_town"}},
    {34, "tournaments", {"is_test"}},
    {35, "tournaments", {"points_win"}},
    {36, "tournament_chat_messages", {}},
    {36, "tournaments", {"chat_allow_player_posts"}},
    {37, "organizations", {"chat_enabled"}},
    {38, "tournament_chat_messages", {"message_type"}},
    {39, "organizations", {"self_service_signup", "default_member_role"}},
    {40, "tournaments", {"tie_break"}},
    {41, "games", {"venue_id"}},
    {42, "organizations", {"demo_data_expires_at"}},
    {43, "tournaments", {"auto_delete"}},
    {44, "tournaments", {"entry_fee"}},
    {44, "tournament_players", {"fee_paid"}},
    {45, "tournaments", {"max_teams"}},
    {45, "tournament_teams", {"waitlisted"}},
    {46, "tournaments", {"points_to_win"}},
    {47, "tournaments", {"assign_lanes_on_draw"}},
    {47, "venue_lanes", {"active"}},
    {48, "organizations", {"internal_notifications_enabled"}},
    {50, "tournaments", {"deleted_at"}},
    {51, "players", {"photo_storage_path"}},
    {52, "tournament_directors", {}},
    {53, "player_groups", {}},
    {53, "player_group_members", {}},
    {54, "tournaments", {"lane_ids"}},
    {55, "tournaments", {"keep_groups_together"}},
    {56, "tournaments", {"show_on_scoreboard"}},
    {57, "hometowns", {}},
    {57, "players", {"home_town"}},
    {58, "organizations", {"scoreboard_config"}},
    {59, "tournaments", {"swiss_buchholz"}},
    {60,
     "tournament_players",
     {"registered_at", "registered_team", "registered_by", "registration_note", "present", "waitlisted"}},
    {60, "tournaments", {"max_participants"}},
    {61, "tournaments", {"ends_after_time_limit"}},
    {62, "players", {"license_number"}},
    {63, "tournaments", {"catering_available", "catering_type", "catering_note"}},
    {64, "players", {"player_number"}},
    {65, "players", {"voice_assistant"}},
    {66, "tournaments", {"swiss_pairing_pattern"}},
    {68, "organizations", {"helpers_enabled"}},
    {69, "helper_slots", {}},
    {69, "helper_slot_signups", {}},
    {70, "tournaments", {"helpers_enabled"}},
    {71, "club_events", {}},
    {71, "club_event_occurrences", {}},
    {71, "club_event_signups", {}},
    {71, "player_groups", {"logo_data", "leader_player_id"}},
    {72, "tournaments", {"final_round_draw_pattern"}},
    {73, "tournaments", {"swiss_avoid_repeats", "swiss_avoid_double_byes"}},
    {74, "tournament_round_log", {}},
    {75, "player_groups", {"group_type"}},
    {76,
     "players",
     {"notif_internal_enabled", "notif_email_enabled", "notif_internal_muted_kinds", "notif_email_muted_kinds"}},
    {77, "organizations", {"events_enabled"}},
    {78, "players", {"events_opt_out"}},
    {79, "club_challenge_seasons", {}},
    {79, "club_challenges", {}},
    {79, "club_challenge_images", {}},
    {79, "club_challenge_awards", {}},
    {79, "club_challenge_scores", {}},
    {79, "club_challenge_trophies", {}},
    {80, "organizations", {"challenges_enabled"}},
    {80, "players", {"challenge_opt_out"}},
    {81, "club_challenge_images", {"data"}},
    {82, "tournaments", {"round_phase"}},
    {83, "tournaments", {"manual_pairing"}},
    {84, "club_event_signups", {"guests", "attended"}},
    {84, "club_events", {"image_data"}},
    {85, "club_challenge_scores", {"attempts", "proof_image"}},
    {85, "club_challenge_attempts", {}},
    {86, "club_event_templates", {}},
    {86, "club_challenge_templates", {}},
    {87, "club_challenges", {"diagram_asset"}},
    {88, "club_challenges", {"catalog_type"}},
    {88, "club_challenge_artifacts", {}},
    {89, "club_challenge_attempts", {"witness_player_id"}},
    {89, "club_challenge_scores", {"witness_player_id"}},
    {90, "club_challenge_legends", {}},
    {91, "club_challenges", {"require_witness", "require_photo"}},
    {92, "club_challenges", {"score_tiers"}},
    {93, "club_challenge_team_achievements", {}},
    {94, "club_challenge_season_awards", {}},
    {96, "club_challenges", {"measure_label"}},
    {98, "players", {"age_class", "auto_generated"}},
    {99, "club_challenges", {"performance_classes"}},
    {100, "club_challenges", {"auto_generated"}},
    {100, "club_challenge_seasons", {"auto_generated"}},
    {100, "club_events", {"auto_generated"}},
    {100, "helper_slots", {"auto_generated"}},
    {101, "club_event_occurrences", {"auto_generated"}},
    {101, "club_event_signups", {"auto_generated"}},
    {101, "club_challenge_scores", {"auto_generated"}},
    {101, "club_challenge_attempts", {"auto_generated"}},
    {104, "users", {"module_permissions"}},
    {105, "club_challenge_duels", {}},
    {106, "club_challenge_reactions", {}},
    {107, "tournament_round_matches", {"bracket"}},
    {107, "tournaments", {"ostbayerisch_min_teams", "ostbayerisch_b_awards"}},
    {108, "club_challenges", {"cadence", "how_to_steps", "tip", "display_points"}},
    {109, "player_friends", {}},
    {110, "players", {"birth_year"}},
    {111, "player_guardians", {}},
    {112, "club_challenge_duels", {"challenge_ids", "challenger_values", "opponent_values"}},
    {113, "players", {"is_trainer"}},
    {114, "club_challenges", {"target_group_ids"}},
    {115, "tournaments", {"round_params"}},
    {116, "event_polls", {}},
    {116, "event_poll_options", {}},
    {116, "event_poll_votes", {}},
    {117, "tournaments", {"bump_to_target_on_time_limit"}},
    {120, "messages", {"sender_name"}},
    {5, "users", {"supabase_user_id"}},
    {6, "tournament_players", {"id"}},
    {14, "players", {"organization_id"}},
    {14, "tournaments", {"organization_id"}},
    {14, "tournament_players", {"organization_id"}},
    {14, "games", {"organization_id"}},
    {14, "challenges", {"organization_id"}},
    {14, "challenge_slots", {"organization_id"}},
    {14, "tournament_deadlines", {"organization_id"}},
    {14, "position_history", {"organization_id"}},
    {14, "messages", {"organization_id"}},
    {14, "users", {"organization_id"}},
    // Never added by any version: old organisation tables lack them.
    {1000, "organizations", {"join_code", "join_code_active", "weather_enabled", "suspended"}},
};

// Columns that held texts before their conversion step.
const std::map<std::pair<QString, QString>, int> kTextUntil = {
    {{"tournaments", "status"}, 9},
    {{"challenges", "status"}, 10},
    {{"tournaments", "type"}, 17},
    {{"users", "role"}, 18},
    {{"organization_invitations", "invited_role"}, 18},
};

// Works on a file through plain SQLite, past AppDatabase, whose open() would upgrade it at once.
// That makes it possible to write an old state and to read the version without changing it.
class RawFile {
 public:
  // SQLite creates the file if it does not exist yet, which is how write() begins a new one. The
  // handle belongs to this object and is closed with it, so an object must not be copied.
  explicit RawFile(const QString& path) { sqlite3_open(path.toUtf8().constData(), &h_); }
  ~RawFile() { sqlite3_close(h_); }
  void exec(const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
      // The failure is recorded with its statement and the test goes on. The message was allocated
      // by SQLite and has to be given back with sqlite3_free.
      ADD_FAILURE() << sql.toStdString() << ": " << (err ? err : "");
      sqlite3_free(err);
    }
  }
  int userVersion() {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h_, "PRAGMA user_version", -1, &s, nullptr);
    sqlite3_step(s);
    const int v = sqlite3_column_int(s, 0);
    // The statement must be finalized before the destructor runs, because sqlite3_close refuses to
    // close a connection that still has open statements.
    sqlite3_finalize(s);
    return v;
  }

 private:
  sqlite3* h_ = nullptr;
};

// Works backwards from today's schema: whatever the history dates after the wanted version is
// taken away. A new table or column therefore needs its entry in kHistory, or it would appear in
// every old file and its upgrade step would not be put to the test.
struct OldFile {
  int version;
  std::map<QString, QStringList> columns;  // table -> columns at that version

  explicit OldFile(int v) : version(v) {
    for (const TableInfo* t : schemaTables()) {
      // A table without a creating entry counts as there since version 1, such as players or
      // games.
      int created = 1;
      std::set<QString> later;
      for (const auto& h : kHistory) {
        if (QString::fromLatin1(h.table) != t->sqlName) continue;
        if (h.added.empty()) created = h.step;
        // For version 17, tournaments keeps type, added in 16, and loses venue_id, added in 23.
        // The entries under step 1000 are later than every version tested, so those columns are
        // missing from all old files.
        if (h.step > v)
          for (const char* c : h.added) later.insert(QString::fromLatin1(c));
      }
      // The table did not exist yet, so it gets no entry in columns; has() then answers false and
      // insert() passes over it.
      if (created > v) continue;
      QStringList cols;
      // The remaining columns keep the order of today's schema.
      for (const auto& c : t->columns)
        if (!later.count(c.sqlName)) cols << c.sqlName;
      columns[t->sqlName] = cols;
    }
  }
  // Without a column name it asks for the table alone.
  bool has(const QString& table, const QString& col = {}) const {
    auto it = columns.find(table);
    return it != columns.end() && (col.isEmpty() || it->second.contains(col));
  }

  // Plain tables: names, types and defaults, no constraints beyond the key.
  void write(const QString& path) const {
    RawFile f(path);
    for (const auto& [table, cols] : columns) {
      const TableInfo* t = schemaTable(table);
      QStringList defs;
      for (const QString& c : cols) {
        const ColumnInfo* ci = t->column(c);
        // The version named in kTextUntil is the one that converts, so the column is TEXT only
        // below it. In a file of version 17, users.role is still text (17 < 18), while
        // tournaments.type already has its present type.
        auto tx = kTextUntil.find({table, c});
        QString def = c + QLatin1Char(' ') + (tx != kTextUntil.end() && version < tx->second ? "TEXT" : ci->sqlType());
        if (ci->defaultLiteral) def += " DEFAULT " + *ci->defaultLiteral;
        // The key hangs on the column name. tournament_players has no id before version 6 and so
        // gets no key in those files.
        if (c == "id") def += " PRIMARY KEY";
        defs << def;
      }
      f.exec("CREATE TABLE " + table + " (" + defs.join(", ") + ")");
    }
    // The stored version number tells the next open() which steps are still to be done; the tables
    // alone would not.
    f.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
  }

  // An insert naming only the columns the table has at this version.
  void insert(const QString& path, const QString& table, const std::map<QString, QString>& values) const {
    // Tables and columns unknown at this version are dropped silently, so fill() can list
    // everything once and serve all versions. The values are ready SQL literals, with their own
    // quotes where they are texts.
    if (!has(table)) return;
    QStringList names, lits;
    for (const auto& [k, val] : values)
      if (has(table, k)) {
        names << k;
        lits << val;
      }
    // The temporary RawFile closes again at the end of this line, so no connection is left open
    // when AppDatabase opens the file.
    RawFile(path).exec("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + lits.join(", ") + ")");
  }

  // Writes the same small club for every version, with values picked so that each conversion has a
  // result that can be told apart. Rows that refer to others come after them, and what the version
  // lacks falls away in insert().
  void fill(const QString& path) const {
    const QString ts = "'2024-03-01T10:00:00.000Z'";
    insert(path, "organizations",
           {{"id", "'00000000-0000-0000-0000-000000000001'"},
            {"name", "'Velmora'"},
            {"created_at", ts},
            {"updated_at", ts}});
    // The players' created_at rises with their id, one day apart, so numbering them by age or by
    // id gives the same order, which the check on player_number relies on.
    for (int i = 1; i <= 3; ++i)
      insert(path, "players",
             {{"id", QStringLiteral("'p%1'").arg(i)},
              {"first_name", "'Anna'"},
              {"last_name", QStringLiteral("'L%1'").arg(i)},
              {"created_at", QStringLiteral("'2024-03-0%1T10:00:00.000Z'").arg(i)},
              {"updated_at", ts}});
    // The role is written as a text at every version. Where the column is already an integer,
    // SQLite keeps such a text as it is, and so the roles are checked only for files from before
    // the conversion.
    insert(path, "users",
           {{"id", "'u1'"},
            {"username", "'dir'"},
            {"email", "'d@x.de'"},
            {"role", "'turnierverwalter'"},
            {"created_at", ts},
            {"updated_at", ts}});
    // A role text that the conversion does not know, to see what becomes of it.
    insert(path, "users",
           {{"id", "'u2'"},
            {"username", "'odd'"},
            {"email", "'o@x.de'"},
            {"role", "'chef'"},
            {"created_at", ts},
            {"updated_at", ts}});
    insert(path, "tournaments",
           {{"id", "'t1'"},
            {"name", "'Leiter'"},
            {"start_date", ts},
            {"status", "'archived'"},
            {"type", "'vereinsmeisterschaft'"},
            {"created_by_user_id", "'u1'"},
            {"created_at", ts},
            {"updated_at", ts}});
    // The positions 5 and 2 are the starting point for the rows and slots checked in files from
    // before version 3.
    insert(path, "tournament_players",
           {{"id", "'tp1'"},
            {"tournament_id", "'t1'"},
            {"player_id", "'p1'"},
            {"start_position", "5"},
            {"current_position", "2"},
            {"created_at", ts},
            {"updated_at", ts}});
    // The challenger wins from position 5 against position 2, and the two change places. The old
    // positions agree with those of the tournament player above.
    insert(path, "games",
           {{"id", "'g1'"},
            {"tournament_id", "'t1'"},
            {"played_at", ts},
            {"challenger_id", "'p1'"},
            {"opponent_id", "'p2'"},
            {"score_challenger", "13"},
            {"score_opponent", "7"},
            {"winner_id", "'p1'"},
            {"pos_challenger_before", "5"},
            {"pos_opponent_before", "2"},
            {"pos_challenger_after", "2"},
            {"pos_opponent_after", "5"},
            {"created_at", ts},
            {"updated_at", ts}});
  }
};

QueryResult q(AppDatabase& db, const char* sql, const SqlArgs& args = {}) {
  return db.select(QString::fromLatin1(sql), args);
}

// Everything that makes up a schema, as comparable text.
QStringList schemaDump(AppDatabase& db) {
  QStringList out;
  // Sorting by type and name makes the order of creation irrelevant. SQLite's own objects are left
  // out, as they are not written by the schema. The stored SQL text is compared too, so a table
  // with the right columns but a missing constraint still differs.
  auto objs = q(db, "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name");
  for (size_t i = 0; i < objs.size(); ++i) {
    out << objs[i].textValue("type") + "|" + objs[i].textValue("name") + "|" + objs[i].textValue("sql");
    // An index is fully described by its line; only a table has columns to list.
    if (objs[i].textValue("type") != "table") continue;
    // cid is the column's place in the table, so a column that an upgrade put in a different place
    // than a fresh file has it counts as a difference.
    auto info = db.select("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)",
                          {objs[i].textValue("name")});
    for (size_t k = 0; k < info.size(); ++k) {
      QStringList cells;
      for (int c = 0; c < 6; ++c) cells << toText(info[k].value(c));
      out << "  " + cells.join("|");
    }
  }
  return out;
}

// The parameter is the version of the file the upgrade starts from.
class UpgradeTest : public ::testing::TestWithParam<int> {};

// Builds a file of the given version, lets open() upgrade it and compares the result with a fresh
// database. The conditions further down follow the history: each looks at a conversion only in
// files that were written before that step.
TEST_P(UpgradeTest, OldFileEndsWithFreshSchemaAndConvertedRows) {
  const int v = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("old.sqlite");
  OldFile old(v);
  old.write(path);
  old.fill(path);

  AppDatabase db(AppDatabase::Options{path, false, true, false});
  db.open();
  EXPECT_EQ(db.userVersion(), 120);
  kx::test::TempDb fresh;
  // write() made the old tables without foreign keys, unique clauses or other constraints, so
  // equality here means that the upgrade brought them in, not just the missing columns.
  EXPECT_EQ(schemaDump(db), schemaDump(*fresh));
  EXPECT_EQ(toText(q(db, "PRAGMA integrity_check").scalar()), "ok");
  // The old rows were written into tables without references. Once the references exist, the check
  // returns one row for each that points nowhere, so no rows means all of them hold.
  EXPECT_EQ(q(db, "PRAGMA foreign_key_check").size(), 0u);

  // Data survived and was converted.
  EXPECT_EQ(q(db, "SELECT count(*) FROM players").scalar(), SqlValue(int64_t(3)));
  // Files from before version 13 have no organizations table and fill() wrote no club into them,
  // so for those the one row comes from the upgrade itself.
  EXPECT_EQ(q(db, "SELECT count(*) FROM organizations").scalar(), SqlValue(int64_t(1)));
  if (v < 9) {
    // The text "archived" has become 4.
    EXPECT_EQ(q(db, "SELECT status FROM tournaments").scalar(), SqlValue(int64_t(4)));
  }
  // Only version 16 has type as a text: the column came in 16 and was converted in 17. Earlier
  // files have no type to convert, and later ones already hold an integer column.
  if (v >= 16 && v < 17) {
    EXPECT_EQ(q(db, "SELECT type FROM tournaments").scalar(), SqlValue(int64_t(1)));
  }
  if (v >= 4 && v < 18) {
    // "turnierverwalter" becomes 2, while the unknown "chef" falls back to 0, the lowest role, and
    // the user is kept.
    EXPECT_EQ(q(db, "SELECT role FROM users WHERE id = 'u1'").scalar(), SqlValue(int64_t(2)));
    EXPECT_EQ(q(db, "SELECT role FROM users WHERE id = 'u2'").scalar(), SqlValue(int64_t(0)));
  }
  // tournament_directors came in version 52. From then on a file may hold directors of its own,
  // but before that the upgrade has to make one from created_by_user_id, a column that exists
  // since version 4.
  if (v >= 4 && v < 52) {
    EXPECT_EQ(q(db, "SELECT user_id FROM tournament_directors WHERE tournament_id = 't1'").scalar(),
              SqlValue(QString("u1")));
  }
  // Positions are turned into places of a pyramid in which row n has n slots: row 1 holds position
  // 1, row 2 holds 2 and 3, row 3 holds 4 to 6. Position 5 is thus row 3, slot 2, and position 2
  // is row 2, slot 1.
  if (v < 3) {
    auto tp = q(db, "SELECT start_row, start_slot, current_row, current_slot FROM tournament_players");
    ASSERT_EQ(tp.size(), 1u);
    EXPECT_EQ(tp[0].intValue("start_row"), 3);
    EXPECT_EQ(tp[0].intValue("start_slot"), 2);
    EXPECT_EQ(tp[0].intValue("current_row"), 2);
    EXPECT_EQ(tp[0].intValue("current_slot"), 1);
    auto g = q(db, "SELECT row_challenger_before, slot_challenger_before, row_opponent_before FROM games");
    // The game's places are worked out in the same way from pos_challenger_before (5) and
    // pos_opponent_before (2), not from the players' current standing.
    EXPECT_EQ(g[0].intValue("row_challenger_before"), 3);
    EXPECT_EQ(g[0].intValue("slot_challenger_before"), 2);
    EXPECT_EQ(g[0].intValue("row_opponent_before"), 2);
  }
  // Rows from before version 6 have no id, so the upgrade must give them one: 32 lower-case
  // hexadecimal digits without hyphens.
  if (v < 6) {
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$")
                    .match(toText(q(db, "SELECT id FROM tournament_players").scalar()))
                    .hasMatch());
  }
  if (v < 64) {
    auto nums = q(db, "SELECT player_number FROM players ORDER BY id");
    // Players from before the number existed are numbered without gaps from 1: p1 gets 1, p2 gets
    // 2 and p3 gets 3.
    for (size_t i = 0; i < nums.size(); ++i) EXPECT_EQ(nums[i].intValue("player_number"), int64_t(i + 1));
  }
  if (v < 117) {
    // A tournament from before version 117 is given 1 for the new column, not 0 or NULL.
    EXPECT_EQ(q(db, "SELECT bump_to_target_on_time_limit FROM tournaments").scalar(), SqlValue(int64_t(1)));
  }
}

// Many of these stand at the edge of a step: 16 and 17 on the two sides of the type conversion, 63
// just before the player numbers, 116 and 117 around the time limit column. A new conversion needs
// a version just below its step here to be covered.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeTest, ::testing::Values(1, 4, 13, 16, 17, 52, 63, 66, 116, 117, 118));

// A file whose user names were unique across clubs keeps its users and what
// names them, and then holds two clubs' users of one name, as the server does.
TEST(UpgradeUsers, UserNamesBecomeUniquePerClubKeepingTheRows) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.sqlite");
  {
    // A current file is made first and then turned back by hand, so that only the one difference
    // of the users table is left for the upgrade. The block closes the database before RawFile
    // opens the same file.
    AppDatabase db(AppDatabase::Options{path, false, true, false});
    db.open();
    const QString now = QStringLiteral("2024-03-01T10:00:00.000Z");
    db.execute("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ('club-b', 'Ostend', ?1, ?1)",
               {now});
    db.execute(
        "INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
        "VALUES ('u1', '00000000-0000-0000-0000-000000000001', 'anna', 'a@x.de', 2, ?1, ?1)",
        {now});
    db.execute(
        "INSERT INTO tournaments (id, name, start_date, status, type, created_at, updated_at) "
        "VALUES ('t1', 'Leiter', ?1, 2, 0, ?1, ?1)",
        {now});
    // This row names u1. It shows whether the references to a user outlive the exchange of the
    // users table during the upgrade.
    db.execute(
        "INSERT INTO tournament_directors (id, tournament_id, user_id, created_at) VALUES ('d1', 't1', 'u1', ?1)",
        {now});
  }
  {
    // the users table as version 117 made it
    RawFile f(path);
    const QString fresh = schemaTable("users")->createTableSql();
    // Only the unique clause is set back. Taking the rest from the present schema keeps both
    // tables alike column for column, which the plain SELECT * below depends on.
    QString before = fresh;
    before.replace(QStringLiteral("UNIQUE (\"organization_id\", \"username\")"),
                   QStringLiteral("UNIQUE (\"username\")"));
    // If the clause were ever spelt differently in the schema, the replacement would find nothing,
    // and the test would pass without having an old table at all. This stops it there.
    ASSERT_NE(before, fresh);
    // The old form needs a name of its own while the present users table still exists; it takes
    // over the name after the drop.
    before.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS \"users\""),
                   QStringLiteral("CREATE TABLE \"users_old\""));
    f.exec(before);
    f.exec("INSERT INTO users_old SELECT * FROM users");
    // This connection has not turned foreign keys on, and SQLite normally leaves them off, so
    // dropping the table does not touch the director's row that refers to it.
    f.exec("DROP TABLE users");
    f.exec("ALTER TABLE users_old RENAME TO users");
    // Without the lower number the next open would take the file for a current one and leave the
    // users table as it is.
    f.exec("PRAGMA user_version = 117");
  }
  AppDatabase db(AppDatabase::Options{path, false, true, false});
  db.open();
  EXPECT_EQ(db.userVersion(), 120);
  kx::test::TempDb fresh;
  EXPECT_EQ(schemaDump(db), schemaDump(*fresh));
  EXPECT_EQ(toText(q(db, "SELECT username FROM users WHERE id = 'u1'").scalar()), "anna");
  EXPECT_EQ(toText(q(db, "SELECT user_id FROM tournament_directors WHERE id = 'd1'").scalar()), "u1");
  // The name "anna" is already taken in the first club. With the old clause this insert would
  // fail, as it allowed a name only once in the whole file.
  db.execute(
      "INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
      "VALUES ('u2', 'club-b', 'anna', 'b@x.de', 0, 'x', 'x')");
  EXPECT_EQ(q(db, "SELECT count(*) FROM users WHERE username = 'anna'").scalar(), SqlValue(int64_t(2)));
  // The counterpart: within club-b the name is now taken, so the new clause must refuse it. An
  // upgrade that merely dropped the old clause would fail here.
  EXPECT_THROW(db.execute("INSERT INTO users (id, organization_id, username, email, role, created_at, updated_at) "
                          "VALUES ('u3', 'club-b', 'anna', 'c@x.de', 0, 'x', 'x')"),
               SqlError);
}

// A file of before the players' number index gains it, its rows kept, and
// the next number's lookups use it instead of reading the whole table.
TEST(UpgradePlayersNumberIndex, AnOlderFileGainsTheIndexTheNextNumberUses) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.sqlite");
  {
    AppDatabase db(AppDatabase::Options{path, false, true, false});
    db.open();
    // The number 7 leaves a gap below it, so the expected next number, 8, can only come from the
    // highest number and not from counting the rows.
    db.execute(
        "INSERT INTO players (id, organization_id, first_name, last_name, player_number, created_at, updated_at) "
        "VALUES ('p1', '00000000-0000-0000-0000-000000000001', 'Anna', 'Berg', 7, 'x', 'x')");
  }
  {
    RawFile f(path);
    // Dropping the index and lowering the version is all it takes to get the older state, since
    // the tables stay as they are.
    f.exec("DROP INDEX idx_players_organization_number");
    f.exec("PRAGMA user_version = 118");
  }
  AppDatabase db(AppDatabase::Options{path, false, true, false});
  db.open();
  EXPECT_EQ(db.userVersion(), 120);
  kx::test::TempDb fresh;
  EXPECT_EQ(schemaDump(db), schemaDump(*fresh));
  EXPECT_EQ(nextPlayerNumber(db, QStringLiteral("00000000-0000-0000-0000-000000000001")), 8);
  // The two lookups are the highest number in a club and the question whether a given number is
  // taken. SQLite describes how it would run them, without running them, and names the index it
  // would use.
  for (const char* sql : {"EXPLAIN QUERY PLAN SELECT MAX(player_number) FROM players WHERE organization_id = 'o'",
                          "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM players WHERE organization_id = 'o' AND "
                          "player_number = 3"}) {
    const auto plan = q(db, sql);
    QString detail;
    // A plan may have several steps with one detail each. They are joined so that the index is
    // found in whichever step it stands, and so that a failure prints the whole plan.
    for (size_t i = 0; i < plan.size(); ++i) detail += plan[i].textValue("detail") + QLatin1Char('\n');
    EXPECT_TRUE(detail.contains("idx_players_organization_number")) << sql << "\n" << detail.toStdString();
  }
}

TEST(UpgradeFailure, LeavesOldVersionAndDataThenUpgradesOnNextOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.sqlite");
  OldFile old(17);
  old.write(path);
  old.fill(path);
  // Stops the upgrade in the middle: coming from 17, the steps before 60 have been through when
  // the error is thrown, among them the conversion of the roles in 18.
  upgradeStepHookForTesting() = [](int step) {
    if (step == 60) throw SqlError("injected", 1);
  };
  {
    AppDatabase db(AppDatabase::Options{path, false, true, false});
    EXPECT_THROW(db.open(), SqlError);
  }
  // The hook is shared by the whole process. Left in place, it would also stop the second attempt
  // below and the upgrades of later tests. EXPECT_THROW does not leave the function on failure, so
  // this line is reached either way.
  upgradeStepHookForTesting() = nullptr;
  // Read through RawFile because opening the file with AppDatabase would start the upgrade again.
  // The number must still be 17 and not that of the last step that went through.
  EXPECT_EQ(RawFile(path).userVersion(), 17);
  {
    // The second attempt starts from the same file, without writing the data again. That it ends
    // like a fresh one shows that the broken attempt left no half-made tables behind.
    AppDatabase db(AppDatabase::Options{path, false, true, false});
    db.open();
    EXPECT_EQ(db.userVersion(), 120);
    kx::test::TempDb fresh;
    EXPECT_EQ(schemaDump(db), schemaDump(*fresh));
    EXPECT_EQ(q(db, "SELECT count(*) FROM players").scalar(), SqlValue(int64_t(3)));
    // The role was converted once in the attempt that failed. A 2 here means that the text was
    // back afterwards and was converted anew, not that a number was taken for an unknown role and
    // set to 0.
    EXPECT_EQ(q(db, "SELECT role FROM users WHERE id = 'u1'").scalar(), SqlValue(int64_t(2)));
  }
}

}  // namespace
