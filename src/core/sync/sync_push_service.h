#pragma once
// Empties the outbox into the backend: neighbouring changes of one kind on
// one table go as one request, a run the backend refuses for good is retried
// row by row and only the rows that can never succeed are dropped.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/sync/supabase_rest_writer.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_row_codec.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

struct FlushResult {
  int dropped = 0;
  int pushed = 0;
};

class SyncPushService {
 public:
  SyncPushService(db::AppDatabase& db, SupabaseRestWriter& writer, const SyncRowCodec& codec);
  ~SyncPushService();

  // Pushes until the outbox is empty. `result` holds what was pushed and
  // dropped also when the flush fails; `onDropped` hears of each dropped row
  // as it happens.
  using FlushDone = std::function<void(SyncFailure failure, FlushResult result)>;
  void flush(FlushDone done);

  // Consecutive entries sharing table and kind, from the start of `page`.
  static std::vector<std::vector<OutboxOp>> runsOf(const std::vector<OutboxOp>& page);

 private:
  struct Flush;
  void nextPage(std::shared_ptr<Flush> f);
  void nextRun(std::shared_ptr<Flush> f);
  void pushRun(const std::vector<OutboxOp>& run, RemoteDone done);
  void fallbackPerRow(std::shared_ptr<Flush> f, size_t index);
  std::optional<Json> readLocalRow(const QString& table, const QString& id);
  QHash<QString, Json> readLocalRows(const QString& table, const QStringList& ids);
  void deleteEntries(const std::vector<OutboxOp>& entries);

  db::AppDatabase& db_;
  SupabaseRestWriter& writer_;
  const SyncRowCodec& codec_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::sync
