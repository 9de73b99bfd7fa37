#pragma once
// Local changes the server refused for good. The push drops them from the
// outbox, so they are kept here (device-local, never synced) for the member
// to see which change was lost and why.
#include <QString>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/util/timestamp.h"

namespace kx::sync {

struct RefusedChange {
  int64_t id = 0;
  QString table;
  QString rowId;
  QString op;  // "upsert" or "delete"
  QString code;
  QString message;  // the server's own text
  Timestamp refusedAt;  // UTC
};

class RefusedChanges {
 public:
  static constexpr int kKept = 100;
  static void ensureInstalled(db::AppDatabase& db);
  // Keeps the kKept newest.
  static void record(db::AppDatabase& db, const QString& table, const QString& rowId, const QString& op,
                     const QString& code, const QString& message);
  // Newest first; empty when nothing was refused or the table is missing.
  static std::vector<RefusedChange> list(db::AppDatabase& db, int limit = kKept);
};

}  // namespace kx::sync
