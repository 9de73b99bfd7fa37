#pragma once
// Brings the backend's changes into the local database: per synced table the
// rows changed since its cursor, page by page, then the deletions feed, then
// the rows kept from earlier pulls (HeldRows) once more. All applying runs
// with the outbox triggers muted.
//
// Cursors follow the server's own `updated_at` (and `deleted_at` for the
// deletions feed) with the row id as tie-break, stored as
// {"at": time, "id": id, "n": rows read at that time}: a device whose clock
// runs behind cannot hide its rows, rows written in one server transaction
// (one time) are never cut at a page boundary, and rows already read are not
// fetched again. Every request after the first starts at the cursor row
// itself (offset n - 1): when that row is no longer there, the rows at the
// cursor's time have changed and the pull falls back to asking for the
// higher ids at that time, then for later times.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/db/app_database.h"
#include "core/sync/held_rows.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_remote.h"
#include "core/sync/sync_row_codec.h"

namespace kx::sync {

class SyncPullService {
 public:
  static constexpr int kPageSize = 1000;
  // Rows read are stored (and the cursor moved past them) in commits of at least this many, and at the end.
  static constexpr int kStoreRows = 10 * kPageSize;
  static inline const QString kTombstoneCursor = QStringLiteral("_tombstones");

  SyncPullService(db::AppDatabase& db, SyncRemote& remote, const SyncRowCodec& codec);
  ~SyncPullService();

  using CountDone = std::function<void(SyncFailure failure, int count)>;
  // Every table, then the deletions feed. A table that fails leaves the
  // others to be pulled (unless the server cannot be reached); the first
  // failure is answered once all are done.
  void pullAll(CountDone done);
  void pullTable(const QString& table, CountDone done);
  void pullTombstones(CountDone done);

  // Upserts one received row; false when it was skipped.
  bool applyRow(const QString& table, const Json& row);
  // Tells the member when a deletion from the server takes a change of the
  // row that was not sent yet.
  void noteLostToDeletion(const QString& table, const QString& rowId);
  // The same into any database; the caller mutes the outbox triggers.
  // `mayBePending` false: the caller knows no field of the table waits to be sent.
  static bool applyRow(db::AppDatabase& db, const SyncRowCodec& codec, const QString& table, const Json& row,
                       bool mayBePending = true);

  struct Cursor {
    QString at;
    Json id;          // null: none
    qint64 seen = 0;  // rows read at `at` up to and including `id`; 0: not known
  };
  static std::optional<Cursor> parseCursor(const std::optional<QString>& stored);
  static QString cursorText(const Cursor& c);

 private:
  struct Pull;
  void startFrom(Pull& p);
  void fetchPage(std::shared_ptr<Pull> p);
  // The page a pull in this state asks for next.
  static RemotePage pageOf(const Pull& p);
  void ask(std::shared_ptr<Pull> p, const RemotePage& page);
  void onPage(std::shared_ptr<Pull> p, const RemotePage& page, const std::optional<BackendError>& error,
              const Json& rows);
  // Stores the rows read and not stored yet, with the cursor past them.
  SyncFailure store(Pull& p);
  // The server's horizon, then `then` with it (or the failure to ask).
  void belowHorizon(std::function<void(SyncFailure failure, const QString& below)> then);
  void pullFrom(std::shared_ptr<QStringList> tables, int index, int total, SyncFailure first, const QString& below,
                CountDone done);
  void pullTableBelow(const QString& table, const QString& below, CountDone done);
  void pullTombstonesBelow(const QString& below, CountDone done);
  // Tries the rows kept from earlier pulls again; `done` gets how many were stored.
  void retryHeld(std::function<void(int)> done);
  void retryHeldFrom(std::shared_ptr<std::vector<HeldRow>> rows, size_t index, int stored,
                     std::function<void(int)> done);

  db::AppDatabase& db_;
  SyncRemote& remote_;
  const SyncRowCodec& codec_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::sync
