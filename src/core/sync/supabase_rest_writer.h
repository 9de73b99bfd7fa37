#pragma once
// Writes on the backend's REST tables and the split of backend refusals into
// those a retry can never mend (fatal) and the rest.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/sync/sync_remote.h"

namespace kx::sync {

enum class RestWriteType { put, patch, del };

class SupabaseRestWriter {
 public:
  explicit SupabaseRestWriter(SyncRemote& remote) : remote_(remote) {}

  void apply(const QString& id, const QString& table, RestWriteType kind, const std::optional<Json>& data,
             RemoteDone done);
  void applyBulkUpsert(const QString& table, const Json& rows, RemoteDone done);
  void applyBulkDelete(const QString& table, const QStringList& ids, RemoteDone done);
  // An upsert of one row or several that answers, for each row, its id and
  // the fields of which the backend kept a later change made elsewhere.
  void upsertKept(const QString& table, const Json& rows, RemoteRowsDone done);
  // The backend's row `id` of `table` as this caller may see it: an empty
  // answer when there is none.
  void fetchRow(const QString& table, const QString& id, RemoteRowsDone done);

  // Only refusals of the REST layer are classified; network failures never are.
  static bool isFatal(const BackendError& error);

 private:
  SyncRemote& remote_;
};

}  // namespace kx::sync
