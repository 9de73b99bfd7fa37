#pragma once
// Rows of the server this device did not store: one a local rule refused
// when it came (the pull moves on past it, so that one row cannot stall its
// table), or one whose server state could not be read back after the server
// refused a change of it. Kept here (device-local, never synced) and tried
// again at every pull until stored; a newer version of the row takes the
// place of the one kept, and its deletion on the server ends it.
#include <QString>
#include <optional>
#include <vector>

#include "core/db/app_database.h"

namespace kx::sync {

struct HeldRow {
  QString table;
  QString rowId;
  std::optional<Json> row;  // the server's row as it came; none: to be read again
  QString reason;           // why it was not stored, as the database or the server said
};

class HeldRows {
 public:
  static void ensureInstalled(db::AppDatabase& db);
  // Keeps `row` (or, without one, the need to read the row again) in place of
  // whatever was kept for the same row.
  static void hold(db::AppDatabase& db, const QString& table, const QString& rowId, const Json* row,
                   const QString& reason);
  static void release(db::AppDatabase& db, const QString& table, const QString& rowId);
  // Whether a row of `table` (any table when empty) is kept; false without the table.
  static bool any(db::AppDatabase& db, const QString& table = {});
  static int64_t count(db::AppDatabase& db);
  // Oldest first; empty without the table.
  static std::vector<HeldRow> list(db::AppDatabase& db);
  static void clear(db::AppDatabase& db);
};

}  // namespace kx::sync
