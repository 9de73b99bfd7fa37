#pragma once
// What the application adds to the sync service's client: the replica's
// table schema, the connector (credentials from the backend session, upload
// of queued local writes) and the refresh. The client itself is not part of
// this build: `SyncServiceClient` is the interface it has to fill.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/sync/supabase_rest_writer.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_remote.h"
#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx::sync {

// ---- replica schema ----
enum class PowerSyncColumnType { text, integer, real };
struct PowerSyncColumn {
  QString name;
  PowerSyncColumnType type;
};
struct PowerSyncTable {
  QString name;
  std::vector<PowerSyncColumn> columns;  // without `id`, which the service provides
  std::vector<QString> indexes;
  bool localOnly = false, insertOnly = false, ignoreEmptyUpdates = false, includeMetadata = false;
};
struct PowerSyncSchema {
  std::vector<PowerSyncTable> tables;
  std::vector<QString> rawTables;
};
// The 49 synced tables, "players" and "player_groups" first.
const PowerSyncSchema& powerSyncSchema();

// ---- the client's side ----
struct SyncServiceCredentials {
  QString endpoint;
  QString token;
  std::optional<QString> userId;
  std::optional<Timestamp> expiresAt;
};

struct CrudEntry {
  QString id;
  QString table;
  RestWriteType kind;
  std::optional<Json> data;
};

class CrudBatch {
 public:
  virtual ~CrudBatch() = default;
  virtual const std::vector<CrudEntry>& entries() const = 0;
  virtual void complete() = 0;
};

struct SyncServiceStatus {
  bool connected = false;
  bool downloading = false;
};

class SupabaseConnector;

class SyncServiceClient {
 public:
  virtual ~SyncServiceClient() = default;
  virtual bool isConnected() const = 0;
  virtual void connect(std::shared_ptr<SupabaseConnector> connector) = 0;
  virtual void disconnect(std::function<void()> done) = 0;
  virtual void close(std::function<void()> done) = 0;
  // The next queued batch of local writes, or none.
  virtual std::unique_ptr<CrudBatch> nextCrudBatch() = 0;
  // Every status change; one listener.
  virtual void setStatusListener(std::function<void(const SyncServiceStatus&)> listener) = 0;
};

// The backend session as the connector reads it.
class SessionSource {
 public:
  virtual ~SessionSource() = default;
  struct Session {
    QString accessToken;
    bool expired = false;
  };
  virtual std::optional<Session> session() const = 0;
  // Answers the refreshed session, or none when the refresh failed.
  virtual void refresh(std::function<void(std::optional<Session>)> done) = 0;
};

class SupabaseConnector {
 public:
  SupabaseConnector(SessionSource& sessions, SyncRemote& remote, QString endpoint);

  void fetchCredentials(std::function<void(std::optional<SyncServiceCredentials>)> done);
  // Applies the next batch. A write the backend can never accept is dropped
  // and logged alone; the others still go out. A recoverable failure leaves
  // the batch queued. `done` gets the first failure, if any.
  void uploadData(SyncServiceClient& client, std::function<void(SyncFailure)> done);

  static std::optional<Json> decodeJwtPayload(const QString& token);

 private:
  SessionSource& sessions_;
  SupabaseRestWriter writer_;
  QString endpoint_;
};

class PowerSyncRefreshService {
 public:
  using ConnectorFactory = std::function<std::shared_ptr<SupabaseConnector>()>;
  PowerSyncRefreshService(SyncServiceClient* client, ConnectorFactory connectors, SyncScheduler& scheduler);
  // Reconnects and waits (at most `timeoutMs`) for connected and not downloading.
  void refresh(std::function<void()> done, int timeoutMs = 10000);

 private:
  SyncServiceClient* client_;
  ConnectorFactory connectors_;
  SyncScheduler& scheduler_;
};

}  // namespace kx::sync
