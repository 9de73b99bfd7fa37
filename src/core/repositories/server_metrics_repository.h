#pragma once
// The hosted backend's health report for the server monitoring screen: one
// call of `server_metrics`, read into ServerMetrics. Unlike the console's other
// calls it makes no cloud check of its own and passes the client's failures on
// unchanged; an answer that is not an object fails with
// "server_metrics_unexpected_response".
#include <QFuture>
#include <QString>
#include <optional>
#include <vector>

#include "core/repositories/backend_access.h"
#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx {

struct ServerTableMetric {
  QString name;
  int64_t totalBytes = 0, rowEstimate = 0, deadTuples = 0;
  static ServerTableMetric fromJson(const Json& j);
};

struct ServerBucketMetric {
  QString name;
  int64_t objects = 0, bytes = 0;
  static ServerBucketMetric fromJson(const Json& j);
};

struct DbConnections {
  int64_t active = 0, idle = 0, total = 0, max = 0;
  static DbConnections fromJson(const Json& j);
};

struct ServerMetrics {
  Timestamp generatedAt;  // local time
  int64_t dbSizeBytes = 0;
  std::vector<ServerTableMetric> tables;
  int64_t authUsersTotal = 0, authUsersActive30d = 0, storageObjects = 0, storageBytes = 0, authUsersNew7d = 0,
          authUsersNew30d = 0;
  std::vector<ServerBucketMetric> storageBuckets;
  std::optional<DbConnections> dbConnections;
  std::optional<double> cacheHitRatio;
  int64_t dbCommits = 0, dbRollbacks = 0, dbDeadlocks = 0;
  // Throws InvalidDataException where a value has the wrong type.
  static ServerMetrics fromJson(const Json& j);
};

class ServerMetricsRepository {
 public:
  explicit ServerMetricsRepository(BackendAccess* backend) : backend_(backend) {}
  QFuture<ServerMetrics> fetch();

 private:
  BackendAccess* backend_;
};

}  // namespace kx
