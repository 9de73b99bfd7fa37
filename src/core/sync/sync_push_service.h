#pragma once
// Empties the outbox into the backend: neighbouring changes of one kind on
// one table go as one request, a run the backend refuses for good is retried
// row by row and only the rows that can never succeed are dropped.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/sync/supabase_rest_writer.h"
#include "core/sync/row_subject.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_row_codec.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

struct FlushResult {
  // Refused rows, and rows of which a field's change lost to a later one.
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

  // The device's clock as sent with each row (UTC text); the database's own by default.
  void setDeviceClock(std::function<QString()> now) { deviceNow_ = std::move(now); }
  // Consecutive entries sharing table and kind, from the start of `page`,
  // at most a page of the outbox each.
  static std::vector<std::vector<OutboxOp>> runsOf(const std::vector<OutboxOp>& page);
  // The entries read and ordered together: changes of one table and kind
  // that other tables' rows part go as one request across several pages.
  static constexpr int kGroupedEntries = 4 * SyncTrackingSchema::kPageSize;

 private:
  // A page's runs in the order they are sent.
  std::vector<std::vector<OutboxOp>> runsInOrder(std::vector<OutboxOp> page);
  // For each entry of the page, the rows (table/id) its row names.
  std::vector<QSet<QString>> namedRows(const std::vector<OutboxOp>& page);
  struct Request;
  struct Flush;
  void nextPage(std::shared_ptr<Flush> f);
  void nextRun(std::shared_ptr<Flush> f);
  // A run's request, its rows read.
  std::shared_ptr<Request> prepare(const std::vector<OutboxOp>& run);
  // Reads the request after the one under way, of this page or the next.
  void prefetch(std::shared_ptr<Flush> f);
  void dispatch(std::shared_ptr<Flush> f, std::shared_ptr<Request> req);
  void answered(std::shared_ptr<Flush> f, const std::optional<BackendError>& error, const Json& kept);
  // Settles the request answered, the one after it (`ahead`) already sent.
  void settleAnswered(std::shared_ptr<Flush> f, std::shared_ptr<Request> req, const Json& kept, bool ahead);
  void fallbackPerRow(std::shared_ptr<Flush> f, size_t index);
  void refused(std::shared_ptr<Flush> f, size_t index, const BackendError& error);
  // Takes the server's row again, or removes the local one the server does
  // not have, dropping its pending upserts; answers what the member calls it.
  void retake(const QString& table, const QString& rowId, std::function<void(SyncFailure, const RowSubject&)> done);
  void retakeAll(std::shared_ptr<std::vector<std::pair<QString, QString>>> rows, size_t index,
                 std::function<void(SyncFailure)> done);
  // Whether the row names a row whose creation still waits in the outbox
  // (a row changed to name a row made after it goes out first).
  bool namesWaitingRow(const QString& table, const QString& rowId);
  // Whether the entry goes again after the row it names, which waits here:
  // so at most a few times a flush.
  bool waitsForParent(const std::shared_ptr<Flush>& f, const OutboxOp& entry);
  // Sends the entries again after every other one waiting.
  void sendLast(const std::vector<OutboxOp>& entries);
  // The pending changes that fall with a refused row of `table`.
  std::vector<std::pair<QString, QString>> entangledWith(const QString& table, const QString& rowId);
  // Ends the entries the server took; answers the rows of which it kept
  // another device's later change of a field sent (each noted for the member).
  int settle(const QString& table, const std::vector<OutboxOp>& entries, const std::vector<FieldTime>& sent,
             const QStringList& sentIds, const Json& kept);
  // The rows as the server wants them, with their unsent field times, which
  // are added to `sent`.
  Json readLocalRows(const QString& table, const QStringList& ids, std::vector<FieldTime>& sent);
  Json readLocalRowsNow(const QString& table, const QStringList& ids, std::vector<FieldTime>& sent);

  db::AppDatabase& db_;
  SupabaseRestWriter& writer_;
  const SyncRowCodec& codec_;
  std::function<QString()> deviceNow_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::sync
