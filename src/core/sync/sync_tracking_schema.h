#pragma once
// Bookkeeping of the direct synchroniser inside the local database: the
// outbox the triggers fill, the pull cursors and the muting row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/app_database.h"

namespace kx::sync {

struct OutboxOp {
  int64_t seq = 0;
  QString tbl;
  QString rowId;
  QString op;  // "upsert" or "delete"
};

// When one field of a row changed on this device and is not sent yet.
struct FieldTime {
  QString rowId;
  QString column;
  QString changedAt;  // UTC, as the outbox writes it
};

class SyncTrackingSchema {
 public:
  // The field time a row made on this device carries besides its columns'.
  static inline const QString kNewRow = QStringLiteral("_new");
  // The outbox entries a push reads at once, and so the most rows of one
  // request: fewer, larger requests spare the server's fixed work per push.
  static constexpr int kPageSize = 500;
  // The synced tables, in install, pull and subscription order.
  static const QStringList& syncedTables();
  static bool isSynced(const QString& table);

  // Creates what is missing and clears a muting flag left by an earlier run.
  static void ensureInstalled(db::AppDatabase& db);
  // The oldest entries, from those after entry `after` on.
  static std::vector<OutboxOp> pendingOps(db::AppDatabase& db, int limit = kPageSize, int64_t after = 0);
  static int64_t pendingCount(db::AppDatabase& db);
  static void deleteOp(db::AppDatabase& db, int64_t seq);
  static std::optional<QString> pullCursor(db::AppDatabase& db, const QString& tbl);
  static void setPullCursor(db::AppDatabase& db, const QString& tbl, const QString& cursor);
  static bool applying(db::AppDatabase& db);

  // Runs `action` with the outbox triggers muted. Setting the flag, the
  // action and clearing it form one transaction: a failure or a crash rolls
  // all three back, so the flag can never stay set.
  template <class F>
  static auto runApplying(db::AppDatabase& db, F&& action) -> decltype(action()) {
    db::AppDatabase::UnguardedScope unguarded(db);
    return db.transaction([&]() -> decltype(action()) {
      setApplying(db, true);
      if constexpr (std::is_void_v<decltype(action())>) {
        action();
        setApplying(db, false);
      } else {
        auto result = action();
        setApplying(db, false);
        return result;
      }
    });
  }

  static QString triggerSql(const QString& table, const QString& kind);  // kind "ins", "upd", "del"
  // The triggers that note each field's time of change: insert, update, delete.
  static QStringList fieldTriggerSql(const QString& table);

  // The unsent field times of the rows `ids` of `table`.
  static std::vector<FieldTime> fieldTimes(db::AppDatabase& db, const QString& table, const QStringList& ids);
  // Whether any row of `table` has an unsent field time (false without the bookkeeping).
  static bool hasFieldTimes(db::AppDatabase& db, const QString& table);
  // Forgets the times the server has taken (those changed since stay).
  static void clearFieldTimes(db::AppDatabase& db, const QString& table, const std::vector<FieldTime>& sent);
  static void forgetFieldTimes(db::AppDatabase& db, const QString& table, const QString& rowId);
  // This device's clock as the field times read it (UTC, milliseconds).
  static QString deviceNow(db::AppDatabase& db);
  // Of each game entered here, the latest game of the same two players in
  // its ladder that this device held then (empty for their first): a game
  // that names the one before is a rematch, not the same result twice.
  static QHash<QString, QString> gamesEnteredAfter(db::AppDatabase& db, const QStringList& ids);

 private:
  static void installAll(db::AppDatabase& db);
  static void installFieldTriggers(db::AppDatabase& db);
  static void installGameBasis(db::AppDatabase& db);
  static void setApplying(db::AppDatabase& db, bool on);
};

}  // namespace kx::sync
