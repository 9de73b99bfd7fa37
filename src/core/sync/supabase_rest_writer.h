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

  // Only refusals of the REST layer are classified; network failures never are.
  static bool isFatal(const BackendError& error);

 private:
  SyncRemote& remote_;
};

}  // namespace kx::sync
