#include "core/sync/outbox_account.h"

#include "core/sync/held_rows.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

namespace {

// Writes of the synchroniser's own, not changes of the member: muted, and
// past the read-only guard.
template <typename F>
void muted(db::AppDatabase& db, F&& f) {
  SyncTrackingSchema::runApplying(db, std::forward<F>(f));
}

void forgetPrivateRows(db::AppDatabase& db) {
  for (const QString& t : OutboxAccount::privateTables()) {
    // The table names are our own fixed list.
    db.execute(QStringLiteral("DELETE FROM ") + t);
    db.execute(QStringLiteral("DELETE FROM _sync_state WHERE tbl = ?"), {t});
  }
  db.execute(QStringLiteral("DELETE FROM _sync_refused"));
  HeldRows::clear(db);
}

void setAccount(db::AppDatabase& db, const QString& account) {
  db.execute(QStringLiteral("INSERT INTO _sync_account (id, account) VALUES (0, ?) ON CONFLICT(id) DO UPDATE SET "
                            "account = excluded.account"),
             {account});
}

// The bookkeeping of a file the synchroniser has not opened yet.
void installOnce(db::AppDatabase& db) {
  if (db::toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                         "'_sync_account'"))
                    .scalar()) == 0)
    SyncTrackingSchema::ensureInstalled(db);
}

}  // namespace

const QStringList& OutboxAccount::privateTables() {
  static const QStringList tables = {QStringLiteral("messages")};
  return tables;
}

void OutboxAccount::ensureInstalled(db::AppDatabase& db) {
  db::AppDatabase::UnguardedScope unguarded(db);
  db.execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS _sync_account (id INTEGER PRIMARY KEY CHECK (id = 0), "
                     "account TEXT NOT NULL)"));
}

std::optional<QString> OutboxAccount::account(db::AppDatabase& db) {
  const auto v = db.select(QStringLiteral("SELECT account FROM _sync_account WHERE id = 0")).scalar();
  if (db::isNull(v)) return std::nullopt;
  return db::toText(v);
}

int64_t OutboxAccount::takeOver(db::AppDatabase& db, const QString& to) {
  installOnce(db);
  const auto from = account(db);
  if (from == to) return 0;
  const int64_t waiting = SyncTrackingSchema::pendingCount(db);
  if (from && waiting > 0) return waiting;
  muted(db, [&] {
    // A file no account was noted for (an earlier version's) keeps its rows:
    // whose they are cannot be told.
    if (from) forgetPrivateRows(db);
    setAccount(db, to);
  });
  return 0;
}

int64_t OutboxAccount::discardUnsent(db::AppDatabase& db) {
  installOnce(db);
  const int64_t waiting = SyncTrackingSchema::pendingCount(db);
  muted(db, [&] {
    // Children before their parents: the synced tables are listed parents first.
    const QStringList& tables = SyncTrackingSchema::syncedTables();
    for (auto t = tables.rbegin(); t != tables.rend(); ++t)
      db.execute(QStringLiteral("DELETE FROM ") + *t +
                     QStringLiteral(" WHERE id IN (SELECT row_id FROM _sync_fields WHERE tbl = ? AND col = ?)"),
                 {*t, SyncTrackingSchema::kNewRow});
    db.execute(QStringLiteral("DELETE FROM _sync_fields"));
    db.execute(QStringLiteral("DELETE FROM _sync_outbox"));
    db.execute(QStringLiteral("DELETE FROM _sync_state"));
  });
  return waiting;
}

}  // namespace kx::sync
