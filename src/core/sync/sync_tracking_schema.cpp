#include "core/sync/sync_tracking_schema.h"

#include "core/sync/refused_changes.h"

namespace kx::sync {

const QStringList& SyncTrackingSchema::syncedTables() {
  static const QStringList tables = {
      "organizations", "users", "hometowns", "venues", "venue_lanes", "players", "player_groups",
      "player_group_members", "player_friends", "player_guardians",
      "tournaments", "tournament_directors", "tournament_players", "tournament_teams", "tournament_matches",
      "tournament_round_matches", "tournament_round_log", "tournament_chat_messages", "tournament_phase_dates",
      "tournament_deadlines",
      "games", "position_history", "messages", "organization_invitations", "challenges", "challenge_slots",
      "helper_slots", "helper_slot_signups", "club_events", "club_event_occurrences", "club_event_signups",
      "club_event_templates", "event_polls", "event_poll_options", "event_poll_votes",
      "club_challenge_seasons", "club_challenges", "club_challenge_images", "club_challenge_awards",
      "club_challenge_scores", "club_challenge_trophies", "club_challenge_attempts", "club_challenge_templates",
      "club_challenge_artifacts", "club_challenge_legends", "club_challenge_team_achievements",
      "club_challenge_season_awards", "club_challenge_duels", "club_challenge_reactions"};
  return tables;
}

bool SyncTrackingSchema::isSynced(const QString& table) { return syncedTables().contains(table); }

QString SyncTrackingSchema::triggerSql(const QString& table, const QString& kind) {
  QString event = kind == QLatin1String("ins")   ? QStringLiteral("_ins AFTER INSERT ON ")
                  : kind == QLatin1String("upd") ? QStringLiteral("_upd AFTER UPDATE ON ")
                                                 : QStringLiteral("_del AFTER DELETE ON ");
  QString row = kind == QLatin1String("del") ? QStringLiteral("', OLD.id, 'delete', ")
                                             : QStringLiteral("', NEW.id, 'upsert', ");
  // The table names are our own fixed list, never outside input.
  return QStringLiteral("CREATE TRIGGER IF NOT EXISTS _sob_") + table + event + table + QLatin1Char(' ') +
         QStringLiteral("WHEN (SELECT applying FROM _sync_ctl WHERE id = 0) = 0") +
         QStringLiteral(" BEGIN INSERT INTO _sync_outbox(tbl,row_id,op,changed_at) VALUES('") + table + row +
         QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ','now')); END");
}

void SyncTrackingSchema::ensureInstalled(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  // One transaction: the 150 statements commit once, not once each, and a
  // failure leaves no half-installed set of triggers behind.
  db.transaction([&] { installAll(db); });
}

void SyncTrackingSchema::installAll(db::AppDatabase& db) {
  db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, tbl TEXT "
                            "NOT NULL, row_id TEXT NOT NULL, op TEXT NOT NULL, changed_at TEXT NOT NULL)"));
  db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_state (tbl TEXT PRIMARY KEY, pull_cursor TEXT)"));
  db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_ctl (id INTEGER PRIMARY KEY CHECK (id = 0), applying "
                            "INTEGER NOT NULL DEFAULT 0)"));
  RefusedChanges::ensureInstalled(db);
  db.execute(QStringLiteral("INSERT OR IGNORE INTO _sync_ctl (id, applying) VALUES (0, 0)"));
  // Nothing is being applied while we start: a flag left set by an older
  // version would silence the triggers for good.
  db.execute(QStringLiteral("UPDATE _sync_ctl SET applying = 0 WHERE id = 0 AND applying <> 0"));
  for (const QString& t : syncedTables())
    for (const char* kind : {"ins", "upd", "del"}) db.execute(triggerSql(t, QString::fromLatin1(kind)));
}

std::vector<OutboxOp> SyncTrackingSchema::pendingOps(db::AppDatabase& db, int limit) {
  std::vector<OutboxOp> out;
  auto r = db.select(QStringLiteral("SELECT seq, tbl, row_id, op FROM _sync_outbox ORDER BY seq ASC LIMIT ?"),
                     {int64_t(limit)});
  for (const auto& row : r.rows_)
    out.push_back({db::toInt(row[0]), db::toText(row[1]), db::toText(row[2]), db::toText(row[3])});
  return out;
}

int64_t SyncTrackingSchema::pendingCount(db::AppDatabase& db) {
  auto r = db.select(QStringLiteral("SELECT COUNT(*) AS n FROM _sync_outbox"));
  return db::toInt(r.scalar());
}

void SyncTrackingSchema::deleteOp(db::AppDatabase& db, int64_t seq) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(QStringLiteral("DELETE FROM _sync_outbox WHERE seq = ?"), {seq});
}

std::optional<QString> SyncTrackingSchema::pullCursor(db::AppDatabase& db, const QString& tbl) {
  auto r = db.select(QStringLiteral("SELECT pull_cursor FROM _sync_state WHERE tbl = ?"), {tbl});
  if (db::isNull(r.scalar())) return std::nullopt;
  return db::toText(r.scalar());
}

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

void SyncTrackingSchema::setApplying(db::AppDatabase& db, bool on) {
  db.execute(on ? QStringLiteral("UPDATE _sync_ctl SET applying = 1 WHERE id = 0")
                : QStringLiteral("UPDATE _sync_ctl SET applying = 0 WHERE id = 0"));
}

}  // namespace kx::sync
