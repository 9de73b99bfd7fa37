/*
 * Upgrades an older database file to the present schema. runUpgradeSteps takes numbered steps from
 * an ordered map and runs those between the file's number and the target, and each step works
 * through an Upgrader that shares the caller's connection. The steps look up table and column
 * definitions as they are today, so they mainly decide when a table or column appears and how old
 * values are converted. A closing pass then compares the SQL text stored in the file with the
 * definitions and rebuilds or recreates what differs. The same comparison, without any writing,
 * serves as the check whether a file is up to date.
 */
#include "core/db/migrations.h"

#include <QHash>
#include <QSet>
#include <map>
#include <utility>

#include "core/db/app_database.h"
#include "core/util/clock.h"

namespace kx::db {

// Returns a reference to one function object shared by the whole process, so a test sets the hook
// by assigning to the result and has to clear it again the same way. It is empty at first, and
// runUpgradeSteps tests for that before calling it.
std::function<void(int step)>& upgradeStepHookForTesting() {
  static std::function<void(int)> hook;
  return hook;
}

namespace {

// Double quotes inside the name are not doubled, so the name must not contain one. The rebuild
// also counts on this exact form when it cuts the table name out of the CREATE text.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Throws on a name the schema does not know, so a misspelt table stops the upgrade instead of
// being passed over. It also means that a table named in a create, add or rebuild step has to stay
// in the present schema for as long as that step exists.
const TableInfo& tableInfo(const QString& name) {
  const TableInfo* t = schemaTable(name);
  if (!t) throw StateError(QStringLiteral("upgrade_unknown_table"));
  return *t;
}

// A column computed during a rebuild. `isNew`: the old table never had it, so
// the expression must not read it; otherwise it is used only when the old
// table has the column.
struct Conversion {
  // Compared with the column names of the present definition; a conversion for a column that is
  // not there has no effect.
  QString column;
  // SQL text placed unchanged in the SELECT over the old table, so it may read other columns of
  // the same old row. It is not a bound value: a constant text needs its own SQL quotes.
  QString expression;
  // When true, the expression is used without asking whether the old table has the column. When
  // false and the column is missing, the conversion is dropped and the new table's default
  // applies.
  bool isNew = false;
};

// The steps work against what the file really holds, not against today's
// definitions: a column is added only when missing, a rebuild copies only what
// the old table has, and `settle` makes the result exactly a fresh file's schema.
class Upgrader {
 public:
  explicit Upgrader(AppDatabase& db) : db_(db) {}

  // Asks the file anew on each call, so tables made by earlier steps of the same run are seen. The
  // comparison is case-sensitive, unlike table names in SQLite statements, so the name must be
  // spelt as it is stored.
  bool tableExists(const QString& table) {
    return db_.select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).size() >
           0;
  }

  // Gives the columns in the order of their declaration. A table that does not exist yields an
  // empty list, not an error.
  QStringList columnsOf(const QString& table) {
    QStringList out;
    auto r = db_.select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    for (size_t i = 0; i < r.size(); ++i) out << r[i].textValue(QStringLiteral("name"));
    return out;
  }

  // The new table has today's full set of columns, including those that later steps add. Those
  // steps then find their columns present and skip them: challenges made in step 2 already has the
  // venue_id of step 23.
  void create(const QString& table) {
    if (!tableExists(table)) db_.execute(tableInfo(table).createTableSql());
  }

  // Adds the columns the table lacks and leaves the others as they are, so it can be repeated. A
  // missing table is created whole, which covers the list at once.
  void add(const QString& table, const QStringList& columns) {
    const TableInfo& t = tableInfo(table);
    if (!tableExists(table)) {
      create(table);
      return;
    }
    // Read once before the loop and not refreshed, so a column must not be named twice in one
    // call: the second ALTER TABLE would fail.
    const QStringList have = columnsOf(table);
    for (const QString& c : columns) {
      if (have.contains(c)) continue;
      const ColumnInfo* col = t.column(c);
      // Reached only for a column the file lacks. One that the file has but the present schema no
      // longer knows is passed over above without an error.
      if (!col) throw StateError(QStringLiteral("upgrade_unknown_column"));
      if (col->required()) {
        // ALTER TABLE cannot add a NOT NULL column without a default.
        rebuild(table, {});
        // The rebuild follows the whole present definition, so the remaining columns of the list
        // have come with it.
        return;
      }
      db_.execute(t.addColumnSql(c));
    }
  }

  // Table rebuild: a fresh copy with the present definition, rows copied from
  // the columns the old table has, converted columns computed on the old row.
  void rebuild(const QString& table, const std::vector<Conversion>& conversions) {
    const TableInfo& t = tableInfo(table);
    if (!tableExists(table)) {
      create(table);
      return;
    }
    // Copy, drop and rename belong together: were they committed one by one, a failure after the
    // DROP would leave the file without the table under its own name.
    db_.transaction([&] {
      // Must be read while the old table still stands, since it decides what can be copied.
      const QStringList old = columnsOf(table);
      QStringList remembered;
      // DROP TABLE takes the table's indexes and triggers with it, so their text is saved first,
      // in order of creation. Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no
      // text; the new table brings its own.
      auto objs = db_.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN "
                                            "('index', 'trigger', 'view') AND sql IS NOT NULL ORDER BY rowid"),
                             {table});
      for (size_t i = 0; i < objs.size(); ++i) remembered << objs[i].textValue(QStringLiteral("sql"));

      const QString temp = QStringLiteral("kx_rebuild_") + table;
      // A leftover table of this name would make the CREATE below fail, which has no IF NOT
      // EXISTS.
      db_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(temp));
      QString createSql = t.createTableSql();
      const QString prefix = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table);
      // Cuts off the start of the statement by length and puts the temporary name in its place, so
      // createTableSql must begin exactly with the prefix. For users the prefix has 34 characters,
      // 27 of words and spaces and 7 for the quoted name; what follows is appended to CREATE TABLE
      // "kx_rebuild_users".
      createSql = QStringLiteral("CREATE TABLE ") + quoted(temp) + createSql.mid(prefix.size());
      db_.execute(createSql);

      // Two parallel lists, where entry n of sources fills entry n of targets. Copying goes by
      // name, so the column order of the old file does not matter. An old column that the
      // definition lacks is lost here. A new column without a conversion is left out and takes its
      // default; if it is NOT NULL without one, the INSERT fails once there are rows, which is why
      // step 6 supplies an expression for id.
      QStringList targets, sources;
      for (const ColumnInfo& c : t.columns) {
        const Conversion* conv = nullptr;
        // The loop does not stop at a match, so with two conversions for one column the last one
        // counts.
        for (const auto& cv : conversions)
          if (cv.column == c.sqlName) conv = &cv;
        const bool had = old.contains(c.sqlName);
        if (conv && (conv->isNew || had)) {
          targets << quoted(c.sqlName);
          sources << conv->expression;
        } else if (had) {
          targets << quoted(c.sqlName);
          sources << quoted(c.sqlName);
        }
      }
      // With no column in common the INSERT would have empty lists, which is a syntax error; the
      // table then simply starts empty.
      if (!targets.isEmpty()) {
        db_.execute(QStringLiteral("INSERT INTO ") + quoted(temp) + QStringLiteral(" (") +
                    targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                    sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(table));
      }
      // The old table is dropped first and the copy takes over its name. Renaming the old one out
      // of the way instead can make SQLite rewrite references in other tables so that they follow
      // it to the other name.
      db_.execute(QStringLiteral("DROP TABLE ") + quoted(table));
      // SQLite writes the new name in double quotes into the stored text. That is the form
      // expectedTableSql produces, so a table rebuilt once matches and is not rebuilt again by the
      // next settle.
      db_.execute(QStringLiteral("ALTER TABLE ") + quoted(temp) + QStringLiteral(" RENAME TO ") + quoted(table));
      // Replayed as stored, so the columns these statements name must exist in the new definition
      // too. The replay comes after the rename because the statements name the table by its real
      // name.
      for (const QString& sql : remembered) db_.execute(sql);
    });
  }

  void sql(const QString& statement, const SqlArgs& args = {}) { db_.execute(statement, args); }

  // Runs `action` in one transaction with the synchroniser's outbox triggers
  // muted (when the file has them): the upgrade's own writes are no changes to send.
  template <class F>
  void withSyncMuted(F&& action) {
    db_.transaction([&] {
      // Asked once before the action, so that setting and clearing the flag go by the same answer
      // even if the action creates tables.
      const bool tracked = tableExists(QStringLiteral("_sync_ctl"));
      if (tracked) db_.execute(QStringLiteral("UPDATE _sync_ctl SET applying = 1 WHERE id = 0"));
      action();
      // Not reached when the action throws; the flag is then undone only by the rollback of the
      // transaction, which is why both updates stand inside it.
      if (tracked) db_.execute(QStringLiteral("UPDATE _sync_ctl SET applying = 0 WHERE id = 0"));
    });
  }

  // Creates one index of the schema when the file lacks it.
  void index(const QString& name) {
    for (const IndexDef& i : schemaIndexes())
      if (i.name == name) {
        // Goes by the name alone: an index that exists with a different text stays as it is here
        // and is replaced in settle.
        if (storedSql(QStringLiteral("index"), name).isNull()) db_.execute(i.sql);
        return;
      }
    throw StateError(QStringLiteral("upgrade_unknown_index"));
  }

  // Makes every table and index of the schema exactly what a fresh file holds.
  void settle() {
    // Tables come before indexes, because an index needs its table and columns, and because a
    // rebuild replays old indexes that the second loop then has to compare. Tables in the file
    // that the schema does not know are left alone.
    for (const TableInfo* t : schemaTables()) {
      if (!tableExists(t->sqlName)) {
        db_.execute(t->createTableSql());
        continue;
      }
      // The texts must agree character for character. ALTER TABLE appends its column to the end of
      // the stored text, so a table with the right columns in another order still differs and is
      // rebuilt, once, with its rows kept.
      if (storedSql(QStringLiteral("table"), t->sqlName) != expectedTableSql(*t)) rebuild(t->sqlName, {});
    }
    for (const IndexDef& i : schemaIndexes()) {
      // Null means the index is missing and only has to be created. The schema's text must be in
      // the form SQLite stores, without IF NOT EXISTS or a closing semicolon; otherwise it would
      // never match, and the index would be dropped and built again on each run.
      const QString stored = storedSql(QStringLiteral("index"), i.name);
      if (stored == i.sql) continue;
      if (!stored.isNull()) db_.execute(QStringLiteral("DROP INDEX ") + quoted(i.name));
      db_.execute(i.sql);
    }
  }

  AppDatabase& db() { return db_; }

  // Makes the same comparison as settle, but fetches the stored texts with a single query and
  // changes nothing. Extra tables or indexes in the file do not count as a difference.
  bool matches() {
    // Keyed by kind and name, as in "table users". A missing object gives a null string, which
    // differs from any real definition and so counts as a mismatch.
    QHash<QString, QString> stored;
    for (const auto& r :
         db_.select(QStringLiteral("SELECT type || ' ' || name AS k, sql FROM sqlite_master WHERE type IN "
                                   "('table', 'index') AND sql IS NOT NULL"))
             .rows_)
      stored.insert(toText(r[0]), toText(r[1]));
    for (const TableInfo* t : schemaTables())
      if (stored.value(QStringLiteral("table ") + t->sqlName) != expectedTableSql(*t)) return false;
    for (const IndexDef& i : schemaIndexes())
      if (stored.value(QStringLiteral("index ") + i.name) != i.sql) return false;
    return true;
  }

 private:
  // Returns a null string when there is no such object; index and settle rely on isNull to tell a
  // missing index from a changed one.
  QString storedSql(const QString& type, const QString& name) {
    auto r = db_.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"), {type, name});
    if (r.size() == 0) return QString();
    return r[0].textValue(QStringLiteral("sql"));
  }
  // SQLite keeps the text from the table name on, without IF NOT EXISTS and the semicolon.
  static QString expectedTableSql(const TableInfo& t) {
    // Replaces the first 27 characters without looking at them, so the text has to start with
    // CREATE TABLE IF NOT EXISTS and a space. CREATE TABLE IF NOT EXISTS "users" (...); becomes
    // CREATE TABLE "users" (...).
    QString s = t.createTableSql();
    s.replace(0, int(QStringLiteral("CREATE TABLE IF NOT EXISTS ").size()), QStringLiteral("CREATE TABLE "));
    if (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s;
  }

  AppDatabase& db_;
};

// The pyramid's seat of a position as it was when rows were introduced (row r
// holds r seats, position 1 is the top): the upgrade keeps its own copy, so
// that it reads old files the same whatever the ladder's rules become.
std::pair<int, int> rowSlotOfPosition(int64_t position) {
  // Zero or less has no seat. Without this check the loop would stop at row 1 at once and return a
  // slot below 1.
  if (position < 1) throw StateError(QStringLiteral("upgrade_position_below_1"));
  int64_t row = 1;
  while (row * (row + 1) / 2 < position) ++row;
  // Rows 1 to r hold r(r+1)/2 seats together, so the loop stops at the first row that reaches the
  // position, and the seats above that row are subtracted. Position 5: rows 1 and 2 hold 3 seats,
  // row 3 brings 6, so the row is 3 and the slot is 5 - 3 = 2. Position 6 gives (3, 3), position 7
  // gives (4, 1).
  return {int(row), int(position - row * (row - 1) / 2)};
}

// Pyramid rows and slots from the positions stored before rows existed.
void backfillRowSlot(Upgrader& u) {
  // One stored position below 1, in either table, throws and ends the upgrade.
  AppDatabase& db = u.db();
  auto tp = db.select(
      QStringLiteral("SELECT tournament_id, player_id, start_position, current_position FROM tournament_players"));
  for (size_t i = 0; i < tp.size(); ++i) {
    const auto start = rowSlotOfPosition(toInt(tp[i][QStringLiteral("start_position")]));
    const auto current = rowSlotOfPosition(toInt(tp[i][QStringLiteral("current_position")]));
    // Rows are addressed by tournament and player because this table gets its id column only in
    // step 6.
    db.execute(QStringLiteral("UPDATE tournament_players SET start_row = ?, start_slot = ?, current_row = ?, "
                              "current_slot = ? WHERE tournament_id = ? AND player_id = ?"),
               {int64_t(start.first), int64_t(start.second), int64_t(current.first), int64_t(current.second),
                tp[i][QStringLiteral("tournament_id")], tp[i][QStringLiteral("player_id")]});
  }
  // These are the positions before the game was played, so they are converted from the game's own
  // row and not from the players' current places.
  auto games = db.select(QStringLiteral("SELECT id, pos_challenger_before, pos_opponent_before FROM games"));
  for (size_t i = 0; i < games.size(); ++i) {
    const auto c = rowSlotOfPosition(toInt(games[i][QStringLiteral("pos_challenger_before")]));
    const auto o = rowSlotOfPosition(toInt(games[i][QStringLiteral("pos_opponent_before")]));
    db.execute(
        QStringLiteral("UPDATE games SET row_challenger_before = ?, slot_challenger_before = ?, "
                       "row_opponent_before = ?, slot_opponent_before = ? WHERE id = ?"),
        {int64_t(c.first), int64_t(c.second), int64_t(o.first), int64_t(o.second), games[i][QStringLiteral("id")]});
  }
}

void defaultOrganization(Upgrader& u) {
  AppDatabase& db = u.db();
  const QString id = AppDatabase::kDefaultOrganizationId;
  // Looked up first so that a repeated run does not insert the same id twice.
  if (db.select(QStringLiteral("SELECT 1 FROM organizations WHERE id = ?"), {id}).size() == 0) {
    const QString now = Clock::instance().nowUtc().toStorageText();
    db.execute(QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
               {id, QStringLiteral("Velmora"), now, now});
  }
  for (const char* t : {"players", "tournaments", "tournament_players", "games", "challenges", "challenge_slots",
                        "tournament_deadlines", "position_history", "messages", "users"}) {
    u.add(QString::fromLatin1(t), {QStringLiteral("organization_id")});
  }
  // A user who already belongs to an organisation keeps it.
  db.execute(QStringLiteral("UPDATE users SET organization_id = ? WHERE organization_id IS NULL"), {id});
}

void seedDirectors(Upgrader& u) {
  // Makes the creator of each tournament its director if that user's role is 2. The number is the
  // one roleCase assigns, so step 18 must have run before. The inner join leaves out tournaments
  // without a known creator. Each row gets a fresh random id of 32 hex digits, so running this
  // twice would insert the same directors again; the caller in step 52 guards against that.
  u.sql(QStringLiteral(
      "INSERT INTO tournament_directors (id, organization_id, tournament_id, user_id, created_at) "
      "SELECT lower(hex(randomblob(16))), t.organization_id, t.id, t.created_by_user_id, "
      "strftime('%Y-%m-%dT%H:%M:%fZ', 'now') FROM tournaments t JOIN users u ON u.id = t.created_by_user_id "
      "WHERE u.role = 2"));
}

void backfillPlayerNumbers(Upgrader& u) {
  AppDatabase& db = u.db();
  auto rows = db.select(
      QStringLiteral("SELECT id, organization_id, player_number FROM players WHERE deleted_at IS NULL AND "
                     "(is_guest IS NULL OR is_guest = 0) ORDER BY organization_id ASC, created_at ASC, id ASC"));
  // One counter is enough because the rows arrive grouped by organisation: it goes back to 1 when
  // the organisation changes. With three unnumbered players in the first and two in the second,
  // they get 1, 2, 3 and 1, 2, the oldest first. Guests and deleted players are not selected and
  // stay without a number.
  int64_t counter = 0;
  std::optional<QString> lastOrg;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!isNull(rows[i][QStringLiteral("player_number")])) continue;
    const QString org = rows[i].textValue(QStringLiteral("organization_id"));
    if (lastOrg && *lastOrg == org) {
      ++counter;
    } else {
      counter = 1;
      lastOrg = org;
    }
    db.execute(QStringLiteral("UPDATE players SET player_number = ? WHERE id = ?"),
               {counter, rows[i][QStringLiteral("id")]});
  }
}

// Builds the expression that turns a role name into its number. The CAST keeps values that are
// numbers already, so '2' becomes 2; a text that is neither a listed name nor a number becomes 0,
// and NULL stays NULL.
QString roleCase(const QString& c) {
  return QStringLiteral(
             "CASE %1 WHEN 'spieler' THEN 0 WHEN 'admin' THEN 1 WHEN 'turnierverwalter' THEN 2 "
             "WHEN 'superadmin' THEN 3 WHEN 'ansehen' THEN 4 ELSE CAST(%1 AS INTEGER) END")
      .arg(quoted(c));
}

using Step = std::function<void(Upgrader&)>;
using L = QStringList;

// Built on the first call and then reused. The map sorts by number, which gives the steps their
// order wherever they stand in the list. Numbers without an entry, such as 19 and 33, need no
// work. A number used twice would not be reported: a map keeps just one of the two entries.
const std::map<int, Step>& steps() {
  // one step a line where it fits, as laid out by hand
  // clang-format off
  static const std::map<int, Step> all = {
      {2, [](Upgrader& u) {
         u.add("players", L{"nickname", "availability"});
         u.create("challenges");
         u.create("challenge_slots");
       }},
      {3, [](Upgrader& u) {
         u.add("players", L{"active", "return_date", "photo_path"});
         u.add("tournament_players", L{"start_row", "start_slot", "current_row", "current_slot"});
         u.add("games", L{"row_challenger_before", "slot_challenger_before", "row_opponent_before", "slot_opponent_before"});
         u.create("tournament_deadlines");
         // Has to follow the two add calls, since it writes the columns they create.
         backfillRowSlot(u);
       }},
      {4, [](Upgrader& u) {
         u.create("users");
         u.add("tournaments", L{"created_by_user_id"});
       }},
      {5, [](Upgrader& u) { u.rebuild("users", {{"supabase_user_id", "NULL", true}}); }},
      {6, [](Upgrader& u) { u.rebuild("tournament_players", {{"id", "lower(hex(randomblob(16)))", true}}); }},
      {7, [](Upgrader& u) { u.add("players", L{"photo_data"}); }},
      {8, [](Upgrader& u) { u.create("position_history"); }},
      {9, [](Upgrader& u) {
         // Rebuilt rather than updated, because an UPDATE would leave the column with its old
         // declared type. There is no CAST as in steps 17 and 18, so the step expects texts:
         // anything but the two named values, a number included, becomes 0.
         u.rebuild("tournaments", {{"status", "CASE status WHEN 'active' THEN 2 WHEN 'archived' THEN 4 ELSE 0 END"}});
       }},
      {10, [](Upgrader& u) {
         u.rebuild("challenges", {{"status", "CASE status WHEN 'pending' THEN 0 WHEN 'accepted' THEN 1 WHEN "
                                             "'cancelled' THEN 2 WHEN 'declined' THEN 3 ELSE 0 END"}});
       }},
      {11, [](Upgrader& u) { u.rebuild("users", {}); }},
      {12, [](Upgrader& u) { u.create("messages"); }},
      {13, [](Upgrader& u) {
         u.create("organizations");
         u.create("organization_invitations");
       }},
      {14, defaultOrganization},
      {15, [](Upgrader& u) { u.add("organizations", L{"logo_data"}); }},
      {16, [](Upgrader& u) { u.add("tournaments", L{"type"}); }},
      {17, [](Upgrader& u) {
         // The CAST keeps numbers that are already there, as can happen when step 16 has just
         // added the column from the present definition.
         u.rebuild("tournaments", {{"type", "CASE type WHEN 'pyramid' THEN 0 WHEN 'vereinsmeisterschaft' THEN 1 "
                                            "WHEN 'miniturnier' THEN 2 ELSE CAST(type AS INTEGER) END"}});
       }},
      {18, [](Upgrader& u) {
         u.rebuild("users", {{"role", roleCase("role")}});
         u.rebuild("organization_invitations", {{"invited_role", roleCase("invited_role")}});
       }},
      {20, [](Upgrader& u) {
         u.create("tournament_matches");
         u.add("tournament_players", L{"group_no"});
       }},
      {21, [](Upgrader& u) { u.add("tournament_matches", L{"leg"}); }},
      {22, [](Upgrader& u) { u.create("tournament_phase_dates"); }},
      {23, [](Upgrader& u) {
         u.create("venues");
         u.create("venue_lanes");
         u.add("tournaments", L{"venue_id"});
         u.add("games", L{"lane_id"});
         u.add("tournament_matches", L{"lane_id"});
         u.add("challenges", L{"venue_id"});
       }},
      {24, [](Upgrader& u) { u.add("organizations", L{"venues_enabled", "main_venue_id", "email_notifications_enabled"}); }},
      {25, [](Upgrader& u) {
         u.add("games", L{"weather"});
         u.add("tournament_matches", L{"weather"});
       }},
      {26, [](Upgrader& u) {
         u.add("tournaments", L{"team_size", "tournament_system", "rounds"});
         u.add("tournament_players", L{"team_id"});
         u.create("tournament_teams");
         u.create("tournament_round_matches");
       }},
      {27, [](Upgrader& u) { u.add("tournament_teams", L{"round_no", "member_ids"}); }},
      {28, [](Upgrader& u) { u.add("players", L{"gender", "is_guest"}); }},
      {29, [](Upgrader& u) { u.add("tournaments", L{"round_time_limit", "result_entry_by_players"}); }},
      {30, [](Upgrader& u) {
         u.add("tournaments", L{"variant"});
         // Reads tournament_system, which exists from step 26 on, and must follow the add of
         // variant.
         u.sql(QStringLiteral("UPDATE tournaments SET variant = 1 WHERE tournament_system = 4"));
       }},
      {31, [](Upgrader& u) { u.add("tournament_round_matches", L{"timer_started_at"}); }},
      {32, [](Upgrader& u) { u.add("tournament_teams", L{"club_name", "home_town"}); }},
      {34, [](Upgrader& u) { u.add("tournaments", L{"is_test"}); }},
      {35, [](Upgrader& u) { u.add("tournaments", L{"points_win"}); }},
      {36, [](Upgrader& u) {
         u.create("tournament_chat_messages");
         u.add("tournaments", L{"chat_allow_player_posts"});
       }},
      {37, [](Upgrader& u) { u.add("organizations", L{"chat_enabled"}); }},
      {38, [](Upgrader& u) { u.add("tournament_chat_messages", L{"message_type"}); }},
      {39, [](Upgrader& u) { u.add("organizations", L{"self_service_signup", "default_member_role"}); }},
      {40, [](Upgrader& u) { u.add("tournaments", L{"tie_break"}); }},
      {41, [](Upgrader& u) { u.add("games", L{"venue_id"}); }},
      {42, [](Upgrader& u) { u.add("organizations", L{"demo_data_expires_at"}); }},
      {43, [](Upgrader& u) { u.add("tournaments", L{"auto_delete"}); }},
      {44, [](Upgrader& u) {
         u.add("tournaments", L{"entry_fee"});
         u.add("tournament_players", L{"fee_paid"});
       }},
      {45, [](Upgrader& u) {
         u.add("tournaments", L{"max_teams"});
         u.add("tournament_teams", L{"waitlisted"});
       }},
      {46, [](Upgrader& u) { u.add("tournaments", L{"points_to_win"}); }},
      {47, [](Upgrader& u) {
         u.add("tournaments", L{"assign_lanes_on_draw"});
         u.add("venue_lanes", L{"active"});
       }},
      {48, [](Upgrader& u) { u.add("organizations", L{"internal_notifications_enabled"}); }},
      {49, [](Upgrader& u) {
         // IF NOT EXISTS looks at the name only; should the text differ from the schema's, settle
         // replaces the index at the end.
         u.sql(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_games_tournament ON games (tournament_id)"));
         u.sql(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_games_challenger ON games (challenger_id)"));
         u.sql(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_games_opponent ON games (opponent_id)"));
         u.sql(QStringLiteral(
             "CREATE INDEX IF NOT EXISTS idx_tournament_players_tournament ON tournament_players (tournament_id)"));
       }},
      {50, [](Upgrader& u) { u.add("tournaments", L{"deleted_at"}); }},
      {51, [](Upgrader& u) { u.add("players", L{"photo_storage_path"}); }},
      {52, [](Upgrader& u) {
         // Must be asked before the create, after which the answer would be yes in any case.
         const bool existed = u.tableExists(QStringLiteral("tournament_directors"));
         u.create("tournament_directors");
         if (!existed) seedDirectors(u);
       }},
      {53, [](Upgrader& u) {
         u.create("player_groups");
         u.create("player_group_members");
       }},
      {54, [](Upgrader& u) { u.add("tournaments", L{"lane_ids"}); }},
      {55, [](Upgrader& u) { u.add("tournaments", L{"keep_groups_together"}); }},
      {56, [](Upgrader& u) { u.add("tournaments", L{"show_on_scoreboard"}); }},
      {57, [](Upgrader& u) {
         u.create("hometowns");
         u.add("players", L{"home_town"});
       }},
      {58, [](Upgrader& u) { u.add("organizations", L{"scoreboard_config"}); }},
      {59, [](Upgrader& u) { u.add("tournaments", L{"swiss_buchholz"}); }},
      {60, [](Upgrader& u) {
         u.add("tournament_players",
               L{"registered_at", "registered_team", "registered_by", "registration_note", "present", "waitlisted"});
         u.add("tournaments", L{"max_participants"});
       }},
      {61, [](Upgrader& u) { u.add("tournaments", L{"ends_after_time_limit"}); }},
      {62, [](Upgrader& u) { u.add("players", L{"license_number"}); }},
      {63, [](Upgrader& u) { u.add("tournaments", L{"catering_available", "catering_type", "catering_note"}); }},
      {64, [](Upgrader& u) {
         u.add("players", L{"player_number"});
         backfillPlayerNumbers(u);
       }},
      {65, [](Upgrader& u) { u.add("players", L{"voice_assistant"}); }},
      {66, [](Upgrader& u) { u.add("tournaments", L{"swiss_pairing_pattern"}); }},
      {68, [](Upgrader& u) { u.add("organizations", L{"helpers_enabled"}); }},
      {69, [](Upgrader& u) {
         // Both tables go together with their rows; nothing is carried over into the two tables
         // created next.
         u.sql(QStringLiteral("DROP TABLE IF EXISTS helper_signups"));
         u.sql(QStringLiteral("DROP TABLE IF EXISTS helper_assignments"));
         u.create("helper_slots");
         u.create("helper_slot_signups");
       }},
      {70, [](Upgrader& u) { u.add("tournaments", L{"helpers_enabled"}); }},
      {71, [](Upgrader& u) {
         u.create("club_events");
         u.create("club_event_occurrences");
         u.create("club_event_signups");
         u.add("player_groups", L{"logo_data", "leader_player_id"});
       }},
      {72, [](Upgrader& u) { u.add("tournaments", L{"final_round_draw_pattern"}); }},
      {73, [](Upgrader& u) { u.add("tournaments", L{"swiss_avoid_repeats", "swiss_avoid_double_byes"}); }},
      {74, [](Upgrader& u) { u.create("tournament_round_log"); }},
      {75, [](Upgrader& u) { u.add("player_groups", L{"group_type"}); }},
      {76, [](Upgrader& u) {
         u.add("players", L{"notif_internal_enabled", "notif_email_enabled", "notif_internal_muted_kinds",
                            "notif_email_muted_kinds"});
       }},
      {77, [](Upgrader& u) { u.add("organizations", L{"events_enabled"}); }},
      {78, [](Upgrader& u) { u.add("players", L{"events_opt_out"}); }},
      {79, [](Upgrader& u) {
         for (const char* t : {"club_challenge_seasons", "club_challenges", "club_challenge_images",
                               "club_challenge_awards", "club_challenge_scores", "club_challenge_trophies"})
           u.create(QString::fromLatin1(t));
       }},
      {80, [](Upgrader& u) {
         u.add("organizations", L{"challenges_enabled"});
         u.add("players", L{"challenge_opt_out"});
       }},
      {81, [](Upgrader& u) { u.add("club_challenge_images", L{"data"}); }},
      {82, [](Upgrader& u) { u.add("tournaments", L{"round_phase"}); }},
      {83, [](Upgrader& u) { u.add("tournaments", L{"manual_pairing"}); }},
      {84, [](Upgrader& u) {
         u.add("club_event_signups", L{"guests", "attended"});
         u.add("club_events", L{"image_data"});
       }},
      {85, [](Upgrader& u) {
         u.add("club_challenge_scores", L{"attempts", "proof_image"});
         u.create("club_challenge_attempts");
       }},
      {86, [](Upgrader& u) {
         u.create("club_event_templates");
         u.create("club_challenge_templates");
       }},
      {87, [](Upgrader& u) { u.add("club_challenges", L{"diagram_asset"}); }},
      {88, [](Upgrader& u) {
         u.add("club_challenges", L{"catalog_type"});
         u.create("club_challenge_artifacts");
       }},
      {89, [](Upgrader& u) {
         u.add("club_challenge_attempts", L{"witness_player_id"});
         u.add("club_challenge_scores", L{"witness_player_id"});
       }},
      {90, [](Upgrader& u) { u.create("club_challenge_legends"); }},
      {91, [](Upgrader& u) { u.add("club_challenges", L{"require_witness", "require_photo"}); }},
      {92, [](Upgrader& u) { u.add("club_challenges", L{"score_tiers"}); }},
      {93, [](Upgrader& u) { u.create("club_challenge_team_achievements"); }},
      {94, [](Upgrader& u) { u.create("club_challenge_season_awards"); }},
      {96, [](Upgrader& u) { u.add("club_challenges", L{"measure_label"}); }},
      {98, [](Upgrader& u) { u.add("players", L{"age_class", "auto_generated"}); }},
      {99, [](Upgrader& u) { u.add("club_challenges", L{"performance_classes"}); }},
      {100, [](Upgrader& u) {
         for (const char* t : {"club_challenges", "club_challenge_seasons", "club_events", "helper_slots"})
           u.add(QString::fromLatin1(t), L{"auto_generated"});
       }},
      {101, [](Upgrader& u) {
         for (const char* t : {"club_event_occurrences", "club_event_signups", "club_challenge_scores",
                               "club_challenge_attempts"})
           u.add(QString::fromLatin1(t), L{"auto_generated"});
       }},
      {104, [](Upgrader& u) { u.add("users", L{"module_permissions"}); }},
      {105, [](Upgrader& u) { u.create("club_challenge_duels"); }},
      {106, [](Upgrader& u) { u.create("club_challenge_reactions"); }},
      {107, [](Upgrader& u) {
         u.add("tournament_round_matches", L{"bracket"});
         u.add("tournaments", L{"ostbayerisch_min_teams", "ostbayerisch_b_awards"});
       }},
      {108, [](Upgrader& u) { u.add("club_challenges", L{"cadence", "how_to_steps", "tip", "display_points"}); }},
      {109, [](Upgrader& u) { u.create("player_friends"); }},
      {110, [](Upgrader& u) { u.add("players", L{"birth_year"}); }},
      {111, [](Upgrader& u) { u.create("player_guardians"); }},
      {112, [](Upgrader& u) { u.add("club_challenge_duels", L{"challenge_ids", "challenger_values", "opponent_values"}); }},
      {113, [](Upgrader& u) { u.add("players", L{"is_trainer"}); }},
      {114, [](Upgrader& u) { u.add("club_challenges", L{"target_group_ids"}); }},
      {115, [](Upgrader& u) { u.add("tournaments", L{"round_params"}); }},
      {116, [](Upgrader& u) {
         u.create("event_polls");
         u.create("event_poll_options");
         u.create("event_poll_votes");
       }},
      {117, [](Upgrader& u) { u.add("tournaments", L{"bump_to_target_on_time_limit"}); }},
      // user names are unique per club, as on the server
      {118, [](Upgrader& u) { u.rebuild("users", {}); }},
      // players: an index on (organisation, number) for the next number; the index alone, no table changes
      {119, [](Upgrader& u) { u.index("idx_players_organization_number"); }},
      // messages: the sender the server stamped. The rows already here never
      // had it: they read as "not known" ('') until the messages are pulled
      // again from the start, never as the program's (NULL).
      {120, [](Upgrader& u) {
         // Taken before the add. If the column was there already, a NULL in it has its own meaning
         // and must not be overwritten with ''.
         const bool had = u.tableExists("messages") && u.columnsOf("messages").contains("sender_name");
         u.add("messages", L{"sender_name"});
         if (had) return;
         // Clearing the sync state in the same transaction keeps the two together: no file is left
         // with '' in its rows but without the fresh pull that fills them.
         u.withSyncMuted([&] {
           u.sql(QStringLiteral("UPDATE messages SET sender_name = '' WHERE sender_name IS NULL"));
           if (u.tableExists("_sync_state")) u.sql(QStringLiteral("DELETE FROM _sync_state WHERE tbl = 'messages'"));
         });
       }},
  };
  // clang-format on
  return all;
}

}  // namespace

bool schemaMatchesDefinitions(AppDatabase& db) { return Upgrader(db).matches(); }

void settleToDefinitions(AppDatabase& db) { Upgrader(db).settle(); }

// The lower bound is excluded and the upper one included: from 118 to 120 runs steps 119 and 120.
// With equal bounds no step runs, but settle still does. The function neither opens a transaction
// around the steps nor stores the number reached.
void runUpgradeSteps(AppDatabase& db, int from, int to) {
  Upgrader u(db);
  for (const auto& [number, step] : steps()) {
    if (number <= from || number > to) continue;
    // Called before the step, so a hook that throws leaves the file as it stood after the previous
    // step, with neither this step nor settle run.
    if (upgradeStepHookForTesting()) upgradeStepHookForTesting()(number);
    step(u);
  }
  // Columns and indexes no step adds, and the constraints ALTER TABLE cannot add.
  u.settle();
}

}  // namespace kx::db
