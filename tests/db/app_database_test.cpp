/*
 * Opens real SQLite files through AppDatabase and checks what opening leaves in them for the
 * local-only, direct sync and sync service options. Constructing an AppDatabase does not fail on a
 * bad file; open() or the first statement does the opening, so schema creation, seeding and the
 * version check show up there. Several tests close one AppDatabase and open a second on the same
 * path, so that what they read must come from the file. The rest compare generated SQL text
 * character for character and follow nested transactions through commit and rollback.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "core/db/app_database.h"
#include "core/db/migrations.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/players.h"
#include "support/older_schema.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {
// Indexes that SQLite builds itself for a primary key or UNIQUE constraint have a NULL sql column,
// so the filter leaves just those made by a CREATE INDEX. Sorting by rowid gives the order in
// which they were recorded, so comparing with schemaIndexes() checks order as well as names.
QStringList indexNames(AppDatabase& db) {
  QStringList out;
  auto r = db.select("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
  for (size_t i = 0; i < r.size(); ++i) out << r[i].textValue("name");
  return out;
}
QStringList expectedTableOrder() {
  QStringList out;
  for (const TableInfo* t : schemaTables()) out << t->sqlName;
  return out;
}
}  // namespace

TEST(AppDatabase, NewLocalFileHasSchemaAndDefaultOrganization) {
  test::TempDb db;
  EXPECT_EQ(db->userVersion(), 120);
  // Both sides are ordered lists, so moving an entry in schemaTables() without the same change in
  // the order reported for the file fails here.
  EXPECT_EQ(db->tableNames(), expectedTableOrder());
  QStringList idx;
  for (const auto& i : schemaIndexes()) idx << i.name;
  EXPECT_EQ(indexNames(*db), idx);
  auto orgs = db->selectRows<Organization>();
  ASSERT_EQ(orgs.size(), 1u);
  EXPECT_EQ(orgs[0].id, "00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(orgs[0].name, "Velmora");
  EXPECT_TRUE(orgs[0].joinCodeActive);
  EXPECT_FALSE(orgs[0].joinCode.has_value());
  EXPECT_FALSE(orgs[0].suspended.has_value());
  EXPECT_EQ(orgs[0].createdAt, orgs[0].updatedAt);
  // SQLite keeps this setting per connection and not in the file, so it has to be asked on the
  // connection under test.
  EXPECT_EQ(toInt(db->select("PRAGMA foreign_keys").scalar()), 1);
}

TEST(AppDatabase, SecondOpenCreatesNothing) {
  QTemporaryDir dir;
  const auto opts = AppDatabase::localOnly(dir.path());
  {
    AppDatabase db(opts);
    // The changed name makes a second seeding visible: another insert would give two rows, and an
    // overwrite would bring back "Velmora". Leaving the block closes this connection before the
    // next one opens.
    db.execute("UPDATE organizations SET name = 'Changed'");
  }
  AppDatabase again(opts);
  auto orgs = again.selectRows<Organization>();
  ASSERT_EQ(orgs.size(), 1u);
  EXPECT_EQ(orgs[0].name, "Changed");
  EXPECT_EQ(again.userVersion(), 120);
}

TEST(AppDatabase, DirectSyncFileIssuesNoForeignKeyPragma) {
  test::TempDb db(&AppDatabase::directSync);
  EXPECT_TRUE(db.path().endsWith("kugelix_supabase.sqlite"));
  EXPECT_EQ(toInt(db->select("PRAGMA foreign_keys").scalar()), 0);
  EXPECT_EQ(db->selectRows<Organization>().size(), 1u);
}

TEST(AppDatabase, SyncServiceModeCreatesNothingButSetsVersion) {
  QTemporaryDir dir;
  AppDatabase db(AppDatabase::syncService(dir.filePath("service.sqlite")));
  db.open();
  EXPECT_TRUE(db.tableNames().isEmpty());
  // The version is set although no table exists, so a version of 120 alone does not prove that a
  // file holds the schema.
  EXPECT_EQ(db.userVersion(), 120);
  EXPECT_EQ(toInt(db.select("PRAGMA foreign_keys").scalar()), 0);
}

TEST(AppDatabase, NewerFileIsRefusedAndLeftAlone) {
  QTemporaryDir dir;
  const auto opts = AppDatabase::localOnly(dir.path());
  {
    AppDatabase db(opts);
    // 200 lies above the schema version 120, which makes the file look as if a newer program had
    // written it.
    db.execute("PRAGMA user_version = 200");
  }
  AppDatabase db(opts);
  EXPECT_THROW(db.open(), StateError);
  // The failure is remembered: every later statement fails the same way.
  EXPECT_THROW(db.select("SELECT 1"), StateError);
  // A bare Connection has no schema version check, so it can still read the file that AppDatabase
  // refuses. Finding 200 there shows that the refused open did not write its own version over it.
  Connection raw;
  raw.open(opts.path);
  auto* stmt = raw.acquire("PRAGMA user_version");
  // The value can be read once step() has landed on a row, and the statement is released after
  // that read.
  ASSERT_TRUE(raw.step(stmt));
  EXPECT_EQ(toInt(StatementRow(stmt).value(0)), 200);
  raw.release(stmt);
}

TEST(AppDatabase, PlayersCreateTableTextIsExact) {
  const QString expected =
      "CREATE TABLE IF NOT EXISTS \"players\" (\"id\" TEXT NOT NULL, \"organization_id\" TEXT NOT NULL DEFAULT "
      "'00000000-0000-0000-0000-000000000001' REFERENCES organizations (id) ON DELETE CASCADE, \"first_name\" TEXT NOT "
      "NULL, \"last_name\" TEXT NOT NULL, \"nickname\" TEXT NULL, \"email\" TEXT NULL, \"phone\" TEXT NULL, "
      "\"availability\" TEXT NULL, \"notes\" TEXT NULL, \"active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"active\" IN (0, "
      "1)), \"gender\" TEXT NULL, \"birth_year\" INTEGER NULL, \"home_town\" TEXT NULL, \"license_number\" TEXT NULL, "
      "\"player_number\" INTEGER NULL, \"voice_assistant\" INTEGER NULL DEFAULT 0 CHECK (\"voice_assistant\" IN (0, 1)), "
      "\"is_guest\" INTEGER NULL DEFAULT 0 CHECK (\"is_guest\" IN (0, 1)), \"is_trainer\" INTEGER NULL DEFAULT 0 CHECK "
      "(\"is_trainer\" IN (0, 1)), \"return_date\" TEXT NULL, \"photo_path\" TEXT NULL, \"photo_data\" TEXT NULL, "
      "\"photo_storage_path\" TEXT NULL, \"notif_internal_enabled\" INTEGER NULL DEFAULT 1 CHECK "
      "(\"notif_internal_enabled\" IN (0, 1)), \"notif_email_enabled\" INTEGER NULL DEFAULT 1 CHECK "
      "(\"notif_email_enabled\" IN (0, 1)), \"notif_internal_muted_kinds\" INTEGER NULL DEFAULT 0, "
      "\"notif_email_muted_kinds\" INTEGER NULL DEFAULT 0, \"events_opt_out\" INTEGER NULL DEFAULT 0 CHECK "
      "(\"events_opt_out\" IN (0, 1)), \"challenge_opt_out\" INTEGER NULL DEFAULT 0 CHECK (\"challenge_opt_out\" IN (0, "
      "1)), \"age_class\" INTEGER NULL, \"auto_generated\" INTEGER NULL DEFAULT 0 CHECK (\"auto_generated\" IN (0, 1)), "
      "\"deleted_at\" TEXT NULL, \"created_at\" TEXT NOT NULL, \"updated_at\" TEXT NOT NULL, PRIMARY KEY (\"id\"));";
  EXPECT_EQ(Player::table().createTableSql(), expected);

  // The file holds the same text (SQLite keeps it without IF NOT EXISTS and the semicolon).
  test::TempDb db;
  const QString stored = toText(db->select("SELECT sql FROM sqlite_master WHERE name = 'players'").scalar());
  QString bare = expected;
  bare.replace("CREATE TABLE IF NOT EXISTS ", "CREATE TABLE ");
  bare.chop(1);
  EXPECT_EQ(stored, bare);
  QProcess cli;
  cli.start("sqlite3", {db.path(), ".schema players"});
  // With -1 the wait has no time limit. It returns false when the program could not be started, so
  // a machine without the sqlite3 shell skips this part instead of failing.
  if (cli.waitForFinished(-1) && cli.exitStatus() == QProcess::NormalExit) {
    // the table, then its index
    const QStringList out = QString::fromUtf8(cli.readAllStandardOutput()).trimmed().split('\n');
    // The shell prints a quoted table name with IF NOT EXISTS and a semicolon, so this line is
    // compared with the full text and not with the bare one. value(0) gives an empty string when
    // there is no output, which fails the comparison without an out-of-range access.
    EXPECT_EQ(out.value(0), expected);
    EXPECT_EQ(out.mid(1).join('\n'),
              "CREATE INDEX idx_players_organization_number ON players (organization_id, player_number);");
  }
}

TEST(AppDatabase, AddColumnText) {
  EXPECT_EQ(Player::table().addColumnSql("is_guest"),
            "ALTER TABLE \"players\" ADD COLUMN \"is_guest\" INTEGER NULL DEFAULT 0 CHECK (\"is_guest\" IN (0, 1));");
  // An unknown column name is an error, not an ALTER TABLE with an empty definition.
  EXPECT_THROW(Player::table().addColumnSql("nope"), ArgumentError);
}

TEST(AppDatabase, NestedTransactionsRollBackToSavepoint) {
  test::TempDb db;
  db->transaction([&] {
    db->execute("UPDATE organizations SET name = 'outer'");
    // The inner exception is caught here, inside the outer body, so the outer transaction ends
    // normally and commits. Going back to the savepoint undoes 'inner' and keeps 'outer'.
    EXPECT_THROW(db->transaction([&] {
      db->execute("UPDATE organizations SET name = 'inner'");
      throw StateError("boom");
    }),
                 StateError);
  });
  EXPECT_EQ(toText(db->select("SELECT name FROM organizations").scalar()), "outer");
  // This time the exception leaves the outermost body, so the whole transaction is undone and the
  // name stays 'outer'.
  EXPECT_THROW(db->transaction([&] {
    db->execute("UPDATE organizations SET name = 'gone'");
    throw StateError("boom");
  }),
               StateError);
  EXPECT_EQ(toText(db->select("SELECT name FROM organizations").scalar()), "outer");
  EXPECT_FALSE(db->inTransaction());
}

// A column added to a table's definition reaches a file of the same schema
// version when it opens: the rows stay, the synchroniser's triggers on the
// table stay, and a row naming the column can be written (every pull of the
// table failed on "has no column named" before).
TEST(NothingLostSchema, AFileFollowsItsTableDefinitionsWithoutAVersionStep) {
  QTemporaryDir dir;
  const auto opts = AppDatabase::directSync(dir.path());
  {
    AppDatabase db(opts);
    EXPECT_TRUE(schemaMatchesDefinitions(db));
    // Direct sync files run with foreign keys off, so 't1' needs no tournament row.
    db.execute(
        "INSERT INTO helper_slots (id, tournament_id, task_kind, start_at, end_at, created_at, updated_at) "
        "VALUES ('s1', 't1', 2, '2026-05-01T08:00:00.000Z', '2026-05-01T10:00:00.000Z', "
        "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    test::dropColumnAsAnOlderDefinition(db, "helper_slots", "note");
    db.execute("CREATE TRIGGER _sob_helper_slots_upd AFTER UPDATE ON helper_slots BEGIN SELECT 1; END");
    EXPECT_FALSE(schemaMatchesDefinitions(db));
    // The version is already current although the column is gone, so a version step cannot be what
    // brings the column back.
    EXPECT_EQ(db.userVersion(), AppDatabase::kSchemaVersion);
  }
  AppDatabase db(opts);
  // This first statement opens the file, and the missing column must be added before the UPDATE
  // runs.
  EXPECT_NO_THROW(db.execute("UPDATE helper_slots SET note = 'Kasse' WHERE id = 's1'"));
  // The 2 comes from the row written before the column was dropped, so the result also proves that
  // the row's old values survived.
  EXPECT_EQ(db.select("SELECT note || '/' || task_kind FROM helper_slots WHERE id = 's1'").scalar(),
            SqlValue(QString("Kasse/2")));
  EXPECT_TRUE(schemaMatchesDefinitions(db));
  EXPECT_EQ(toInt(db.select("SELECT COUNT(*) FROM sqlite_master WHERE name = '_sob_helper_slots_upd'").scalar()), 1);
  EXPECT_EQ(toInt(db.select("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_helper_slots_tournament'").scalar()),
            1);
}
