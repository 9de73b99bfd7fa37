/*
 * Keeps the local record of what still has to be sent to the backend, written by SQLite triggers
 * rather than by the code that edits the data. A local write on a synced table adds an entry to
 * _sync_outbox, and an insert or update also notes the time of each field concerned in
 * _sync_fields. A sender reads entries in seq order with their field times and afterwards deletes
 * those it has dealt with. The flag in _sync_ctl mutes this recording, so that pulled rows are not
 * sent back. ensureInstalled has to run first, as it makes the tables and triggers the rest relies
 * on.
 */
#include "core/sync/sync_tracking_schema.h"

#include "core/sync/held_rows.h"
#include "core/sync/outbox_account.h"
#include "core/sync/refused_changes.h"

namespace kx::sync {

// A name added here gets its triggers at the next ensureInstalled. The table must exist by then
// and have an id column, which the triggers read; otherwise the installation fails as a whole.
const QStringList& SyncTrackingSchema::syncedTables() {
  static const QStringList tables = {"organizations",
                                     "users",
                                     "hometowns",
                                     "venues",
                                     "venue_lanes",
                                     "players",
                                     "player_groups",
                                     "player_group_members",
                                     "player_friends",
                                     "player_guardians",
                                     "tournaments",
                                     "tournament_directors",
                                     "tournament_players",
                                     "tournament_teams",
                                     "tournament_matches",
                                     "tournament_round_matches",
                                     "tournament_round_log",
                                     "tournament_chat_messages",
                                     "tournament_phase_dates",
                                     "tournament_deadlines",
                                     "games",
                                     "position_history",
                                     "messages",
                                     "organization_invitations",
                                     "challenges",
                                     "challenge_slots",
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
                                     "club_challenge_reactions"};
  return tables;
}

bool SyncTrackingSchema::isSynced(const QString& table) { return syncedTables().contains(table); }

// `kind` must be "ins", "upd" or "del". For games and "ins" the trigger is _sob_games_ins and adds
// ('games', NEW.id, 'upsert') with the time. Because of IF NOT EXISTS, a trigger already in the
// database keeps its old text when the text here changes.
QString SyncTrackingSchema::triggerSql(const QString& table, const QString& kind) {
  QString event = kind == QLatin1String("ins")   ? QStringLiteral("_ins AFTER INSERT ON ")
                  : kind == QLatin1String("upd") ? QStringLiteral("_upd AFTER UPDATE ON ")
                                                 : QStringLiteral("_del AFTER DELETE ON ");
  QString row =
      kind == QLatin1String("del") ? QStringLiteral("', OLD.id, 'delete', ") : QStringLiteral("', NEW.id, 'upsert', ");
  // The table names are our own fixed list, never outside input.
  return QStringLiteral("CREATE TRIGGER IF NOT EXISTS _sob_") + table + event + table + QLatin1Char(' ') +
         QStringLiteral("WHEN (SELECT applying FROM _sync_ctl WHERE id = 0) = 0") +
         QStringLiteral(" BEGIN INSERT INTO _sync_outbox(tbl,row_id,op,changed_at) VALUES('") + table + row +
         QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ','now')); END");
}

namespace {

// UTC with milliseconds at a fixed width, so that two such times compare as text in the order of
// time.
const char* const kNow = "strftime('%Y-%m-%dT%H:%M:%fZ','now')";

// The columns whose changes carry a time of their own: all but the row's key
// and its stamps, which the server keeps.
QStringList timedColumns(const QString& table) {
  QStringList out;
  if (const db::TableInfo* t = db::schemaTable(table))
    for (const auto& c : t->columns)
      if (c.sqlName != QLatin1String("id") && c.sqlName != QLatin1String("created_at") &&
          c.sqlName != QLatin1String("updated_at"))
        out << c.sqlName;
  return out;
}

}  // namespace

// Answers the insert, update and delete trigger in that order, which installFieldTriggers relies
// on when it names them by position. A table without timed columns, or one the schema does not
// know, gets none.
QStringList SyncTrackingSchema::fieldTriggerSql(const QString& table) {
  const QStringList cols = timedColumns(table);
  if (cols.isEmpty()) return {};
  const QString muted = QStringLiteral(" WHEN (SELECT applying FROM _sync_ctl WHERE id = 0) = 0");
  // The key is table, row and column, so a field has one time at most: a second change before the
  // push replaces the first one's time.
  const QString into = QStringLiteral(" INSERT OR REPLACE INTO _sync_fields(tbl,row_id,col,changed_at) SELECT '") +
                       table + QStringLiteral("', NEW.id, value, ") + QLatin1String(kNow);
  // Function arguments are limited in number: wide tables take several
  // statements. An insert names the fields it fills: a row the server has
  // already (written again by a restore) keeps what this one leaves empty.
  // An insert also notes that the row was made here (kNewRow): only that
  // brings back a row the server deleted, never a change of one.
  auto statements = [&](const QString& test, bool made) {
    QString body;
    // A table of 130 timed columns takes three statements, of 60, 60 and 10 columns. The marker
    // for a new row goes into the first one only, so it is written once a row.
    for (qsizetype at = 0; at < cols.size(); at += 60) {
      QStringList cases;
      if (made && at == 0) cases << QLatin1Char('\'') + kNewRow + QLatin1Char('\'');
      // A CASE without ELSE gives NULL when its test fails, and the WHERE below drops it. If only
      // the second of three columns changed, the array is [null, "name", null] and one row is
      // written. The inner arg() fills every %1 of the test, which the update test has twice.
      for (const QString& c : cols.mid(at, 60))
        cases << QStringLiteral("CASE WHEN %1 THEN '%2' END").arg(test.arg(c), c);
      body += into + QStringLiteral(" FROM json_each(json_array(") + cases.join(',') +
              QStringLiteral(")) WHERE value IS NOT NULL;");
    }
    return body;
  };
  const QString ins = QStringLiteral("CREATE TRIGGER _sft_") + table + QStringLiteral("_ins AFTER INSERT ON ") + table +
                      muted + QStringLiteral(" BEGIN") + statements(QStringLiteral("NEW.\"%1\" IS NOT NULL"), true) +
                      QStringLiteral(" END");
  // IS NOT compares NULL like a value: setting a field to NULL or filling an empty one counts as a
  // change, NULL to NULL does not. An update that changes no field leaves no time here, though the
  // outbox trigger still adds its entry.
  const QString body = statements(QStringLiteral("NEW.\"%1\" IS NOT OLD.\"%1\""), false);
  const QString upd = QStringLiteral("CREATE TRIGGER _sft_") + table + QStringLiteral("_upd AFTER UPDATE ON ") + table +
                      muted + QStringLiteral(" BEGIN") + body + QStringLiteral(" END");
  // Also while pulled deletions are applied: a row gone is no change to send.
  const QString del = QStringLiteral("CREATE TRIGGER _sft_") + table + QStringLiteral("_del AFTER DELETE ON ") + table +
                      QStringLiteral(" BEGIN DELETE FROM _sync_fields WHERE tbl = '") + table +
                      QStringLiteral("' AND row_id = OLD.id; END");
  return {ins, upd, del};
}

void SyncTrackingSchema::installFieldTriggers(db::AppDatabase& db) {
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_fields (tbl TEXT NOT NULL, row_id TEXT NOT NULL, col TEXT "
                     "NOT NULL, changed_at TEXT NOT NULL, PRIMARY KEY (tbl, row_id, col)) WITHOUT ROWID"));
  // Unlike the outbox triggers these follow the table definitions: one left
  // from a version with other columns is made anew.
  QHash<QString, QString> present;
  // The underscores are escaped because LIKE takes a bare one for any character. SQLite keeps a
  // trigger's text as it was written, apart from words such as IF NOT EXISTS before the name; the
  // statements of fieldTriggerSql leave those out, so that equal definitions compare equal.
  for (const auto& r : db.select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name "
                                                "LIKE '\\_sft\\_%' ESCAPE '\\'"))
                           .rows_)
    present.insert(db::toText(r[0]), db::toText(r[1]));
  for (const QString& t : syncedTables()) {
    const QStringList sql = fieldTriggerSql(t);
    const char* kinds[] = {"_ins", "_upd", "_del"};
    for (qsizetype i = 0; i < sql.size(); ++i) {
      const QString name = QStringLiteral("_sft_") + t + QLatin1String(kinds[i]);
      auto it = present.constFind(name);
      // An unchanged trigger is left alone, so a usual start only reads here. The DROP below is
      // needed for a changed one, as a plain CREATE fails on a name in use.
      if (it != present.constEnd() && *it == sql[i]) continue;
      db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
      db.execute(sql[i]);
    }
  }
}

void SyncTrackingSchema::ensureInstalled(db::AppDatabase& db) {
  // installAll and the helpers it calls open no scope of their own for their statements; they run
  // inside this one.
  db::AppDatabase::UnguardedScope unguarded(db);
  // One transaction: the 150 statements commit once, not once each, and a
  // failure leaves no half-installed set of triggers behind.
  db.transaction([&] { installAll(db); });
}

void SyncTrackingSchema::installAll(db::AppDatabase& db) {
  // AUTOINCREMENT keeps the seq of a deleted entry from being given out again. Without it a new
  // entry could take an old number, and a reader paging by seq or a late deleteOp would meet the
  // wrong change.
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT "
                     "NOT NULL, row_id TEXT NOT NULL, op TEXT NOT NULL, changed_at TEXT NOT NULL)"));
  db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_state (tbl TEXT PRIMARY KEY, pull_cursor TEXT)"));
  // The check on the primary key allows one row at most, the one with id 0 that the triggers read.
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_ctl (id INTEGER PRIMARY KEY CHECK (id = 0), applying "
                     "INTEGER NOT NULL DEFAULT 0)"));
  RefusedChanges::ensureInstalled(db);
  HeldRows::ensureInstalled(db);
  OutboxAccount::ensureInstalled(db);
  // The row has to exist: without it the triggers' subquery gives NULL, NULL = 0 is not true, and
  // no local change would be recorded. An existing row is kept with its flag, which is why the
  // reset follows.
  db.execute(QStringLiteral("INSERT OR IGNORE INTO _sync_ctl (id, applying) VALUES (0, 0)"));
  // Nothing is being applied while we start: a flag left set by an older
  // version would silence the triggers for good.
  db.execute(QStringLiteral("UPDATE _sync_ctl SET applying = 0 WHERE id = 0 AND applying <> 0"));
  for (const QString& t : syncedTables())
    for (const char* kind : {"ins", "upd", "del"}) db.execute(triggerSql(t, QString::fromLatin1(kind)));
  installFieldTriggers(db);
  installGameBasis(db);
}

namespace {

// Which game a game entered here was entered after; see gamesEnteredAfter.
// The latest is the one this device came to hold last: the times of the
// games it pulled are the server's, those of its own its clock's, and the
// two cannot be ordered against each other.
const char* const kGameBasisTrigger =
    "CREATE TRIGGER _sgb_games_ins AFTER INSERT ON games"
    " WHEN (SELECT applying FROM _sync_ctl WHERE id = 0) = 0"
    " BEGIN INSERT OR REPLACE INTO _sync_games(game_id, after_game_id) VALUES (NEW.id, (SELECT g.id FROM games g"
    " WHERE g.tournament_id = NEW.tournament_id AND g.id <> NEW.id AND ((g.challenger_id = NEW.challenger_id AND"
    " g.opponent_id = NEW.opponent_id) OR (g.challenger_id = NEW.opponent_id AND g.opponent_id = NEW.challenger_id))"
    " ORDER BY g.rowid DESC LIMIT 1)); END";

}  // namespace

// The insert trigger notes the latest other game of the same two players in the same tournament,
// whichever of them was the challenger. If A challenged B in g1 and B then challenges A in g2, g2
// is stored with g1. A first meeting is stored with NULL, and so is a game without a tournament,
// since a comparison with NULL matches nothing.
void SyncTrackingSchema::installGameBasis(db::AppDatabase& db) {
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_games (game_id TEXT PRIMARY KEY, after_game_id TEXT) "
                     "WITHOUT ROWID"));
  // One left by a version that ordered otherwise is made anew.
  const QString basis = QString::fromLatin1(kGameBasisTrigger);
  // The aggregate gives one row even when there is no such trigger, so a missing one simply
  // differs from the wanted text and is created like an outdated one.
  if (db::toText(db.select(QStringLiteral("SELECT coalesce(max(sql), '') FROM sqlite_master WHERE type = 'trigger' AND "
                                          "name = '_sgb_games_ins'"))
                     .scalar()) != basis) {
    db.execute(QStringLiteral("DROP TRIGGER IF EXISTS _sgb_games_ins"));
    db.execute(basis);
  }
  // Not muted while pulled rows are applied, so those deletions clean up too. Only the deleted
  // game's own row goes; a later game that names it as its predecessor keeps that id.
  db.execute(
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS _sgb_games_del AFTER DELETE ON games BEGIN DELETE FROM "
                     "_sync_games WHERE game_id = OLD.id; END"));
}

// Maps a game's id to the id of the game it was entered after. Games without a predecessor, and
// those not entered on this device, are missing from the answer. Each id takes one bound
// parameter, so the list must stay within SQLite's limit for a statement.
QHash<QString, QString> SyncTrackingSchema::gamesEnteredAfter(db::AppDatabase& db, const QStringList& ids) {
  QHash<QString, QString> out;
  if (ids.isEmpty()) return out;
  QStringList marks;
  db::SqlArgs args;
  for (const QString& id : ids) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  for (const auto& r : db.select(QStringLiteral("SELECT game_id, after_game_id FROM _sync_games WHERE game_id IN (") +
                                     marks.join(',') + QStringLiteral(") AND after_game_id IS NOT NULL"),
                                 args)
                           .rows_)
    out.insert(db::toText(r[0]), db::toText(r[1]));
  return out;
}

// Uses the same expression as the triggers, so the answer can be compared as text with the stored
// change times.
QString SyncTrackingSchema::deviceNow(db::AppDatabase& db) {
  return db::toText(db.select(QStringLiteral("SELECT ") + QLatin1String(kNow)).scalar());
}

std::vector<FieldTime> SyncTrackingSchema::fieldTimes(db::AppDatabase& db, const QString& table,
                                                      const QStringList& ids) {
  std::vector<FieldTime> out;
  if (ids.isEmpty()) return out;
  QStringList marks;
  // The table comes first because its placeholder precedes those of the ids. The rows come back in
  // no set order, and a column may be kNewRow, the mark of a row made here, rather than a column
  // of the table.
  db::SqlArgs args{table};
  for (const QString& id : ids) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  for (const auto& r : db.select(QStringLiteral("SELECT row_id, col, changed_at FROM _sync_fields WHERE tbl = ? AND "
                                                "row_id IN (") +
                                     marks.join(',') + QLatin1Char(')'),
                                 args)
                           .rows_)
    out.push_back({db::toText(r[0]), db::toText(r[1]), db::toText(r[2])});
  return out;
}

// EXISTS stops at the first match, so the cost does not grow with the number of unsent fields.
bool SyncTrackingSchema::hasFieldTimes(db::AppDatabase& db, const QString& table) {
  try {
    return db::toInt(db.select(QStringLiteral("SELECT EXISTS (SELECT 1 FROM _sync_fields WHERE tbl = ?)"), {table})
                         .scalar()) != 0;
  } catch (const SqlError&) {
    return false;  // no bookkeeping, nothing unsent
  }
}

void SyncTrackingSchema::clearFieldTimes(db::AppDatabase& db, const QString& table,
                                         const std::vector<FieldTime>& sent) {
  db::AppDatabase::UnguardedScope unguarded(db);
  // Only the times sent: a change made while the push was under way stays.
  for (const auto& f : sent)
    db.execute(QStringLiteral("DELETE FROM _sync_fields WHERE tbl = ? AND row_id = ? AND col = ? AND changed_at = ?"),
               {table, f.rowId, f.column, f.changedAt});
}

// Unlike clearFieldTimes this ignores the times: changes made since a push began go too, and so
// does the mark of a new row. The row's outbox entries are not touched.
void SyncTrackingSchema::forgetFieldTimes(db::AppDatabase& db, const QString& table, const QString& rowId) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(QStringLiteral("DELETE FROM _sync_fields WHERE tbl = ? AND row_id = ?"), {table, rowId});
}

// `after` is the last seq already read and is itself left out; 0 starts from the beginning. With
// entries 3, 5 and 8 and a limit of 2, the first call gives 3 and 5, and a call after 5 gives 8.
// Entries deleted between calls do not shift the next page, as they would with an OFFSET.
std::vector<OutboxOp> SyncTrackingSchema::pendingOps(db::AppDatabase& db, int limit, int64_t after) {
  std::vector<OutboxOp> out;
  auto r =
      db.select(QStringLiteral("SELECT seq, tbl, row_id, op FROM _sync_outbox WHERE seq > ? ORDER BY seq ASC LIMIT ?"),
                {after, int64_t(limit)});
  for (const auto& row : r.rows_)
    out.push_back({db::toInt(row[0]), db::toText(row[1]), db::toText(row[2]), db::toText(row[3])});
  return out;
}

// Counts entries, not rows: a row edited three times counts three times.
int64_t SyncTrackingSchema::pendingCount(db::AppDatabase& db) {
  auto r = db.select(QStringLiteral("SELECT COUNT(*) AS n FROM _sync_outbox"));
  return db::toInt(r.scalar());
}

// Removes one entry by its number, so a later change of the same row keeps its own entry and is
// still sent.
void SyncTrackingSchema::deleteOp(db::AppDatabase& db, int64_t seq) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(QStringLiteral("DELETE FROM _sync_outbox WHERE seq = ?"), {seq});
}

std::optional<QString> SyncTrackingSchema::pullCursor(db::AppDatabase& db, const QString& tbl) {
  auto r = db.select(QStringLiteral("SELECT pull_cursor FROM _sync_state WHERE tbl = ?"), {tbl});
  if (db::isNull(r.scalar())) return std::nullopt;
  return db::toText(r.scalar());
}

// Replaces the stored cursor without comparing the two, so an earlier cursor moves the table's
// pull back.
void SyncTrackingSchema::setPullCursor(db::AppDatabase& db, const QString& tbl, const QString& cursor) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(QStringLiteral("INSERT INTO _sync_state(tbl, pull_cursor) VALUES(?, ?) ON CONFLICT(tbl) DO UPDATE SET "
                            "pull_cursor = excluded.pull_cursor"),
             {tbl, cursor});
}

bool SyncTrackingSchema::applying(db::AppDatabase& db) {
  auto r = db.select(QStringLiteral("SELECT applying FROM _sync_ctl WHERE id = 0"));
  return db::toInt(r.scalar()) != 0;
}

// The flag lives in the database because the triggers read it there, and it is not counted: after
// two calls with true, one with false ends the muting. Whoever sets it must clear it again, or
// local edits go unrecorded until the next ensureInstalled. It silences the outbox, field time and
// game insert triggers, but not the two kinds that clean up after a deleted row.
void SyncTrackingSchema::setApplying(db::AppDatabase& db, bool on) {
  db.execute(on ? QStringLiteral("UPDATE _sync_ctl SET applying = 1 WHERE id = 0")
                : QStringLiteral("UPDATE _sync_ctl SET applying = 0 WHERE id = 0"));
}

}  // namespace kx::sync
