/*
 * Turns the JSON answer of one backend procedure into a metrics struct, delivered through a
 * future. The fetch starts the call and hands the answer to the top-level parser, which reads the
 * plain counts itself and passes tables, buckets and connections to their own parsers. A wrong
 * type in a count, name or list throws, and the callback turns that into a failed future, so a
 * caller gets a whole report or an error.
 */
#include "core/repositories/server_metrics_repository.h"

#include <QPromise>
#include <cmath>
#include <memory>

#include "core/util/clock.h"

namespace kx {

namespace {

// Any number, cut toward zero; absent or null gives 0; another type fails.
int64_t count(const Json& j, const char* key) {
  if (!j.contains(key) || j[key].is_null()) return 0;
  const Json& v = j[key];
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2.9 gives 2 and -2.9 gives -2. NaN and the infinities have no integer value, so they become
    // 0 before the cast.
    return std::isfinite(d) ? int64_t(std::trunc(d)) : 0;
  }
  throw InvalidDataException(QStringLiteral("%1 is not a number").arg(QLatin1String(key)));
}

QString nameOf(const Json& j) {
  // The dash stands in for a missing or null name only; an empty text stays empty.
  if (!j.contains("name") || j["name"].is_null()) return QStringLiteral("—");
  if (!j["name"].is_string()) throw InvalidDataException(QStringLiteral("name is not a text"));
  return QString::fromStdString(j["name"].get<std::string>());
}

// Hands back its own argument, so the check can sit inside the call that parses the entry.
const Json& object(const Json& j) {
  if (!j.is_object()) throw InvalidDataException(QStringLiteral("entry is not an object"));
  return j;
}

// R needs a static fromJson. An absent or null list is empty, while a single bad entry throws and
// drops the entries read so far.
template <class R>
std::vector<R> list(const Json& j, const char* key) {
  std::vector<R> out;
  if (!j.contains(key) || j[key].is_null()) return out;
  if (!j[key].is_array()) throw InvalidDataException(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
  for (const Json& e : j[key]) out.push_back(R::fromJson(object(e)));
  return out;
}

}  // namespace

ServerTableMetric ServerTableMetric::fromJson(const Json& j) {
  ServerTableMetric t;
  t.name = nameOf(j);
  t.totalBytes = count(j, "total_bytes");
  t.rowEstimate = count(j, "row_estimate");
  t.deadTuples = count(j, "dead_tuples");
  // Read only to refuse a wrong type, as the report's other counts.
  (void)count(j, "seq_scan");
  (void)count(j, "idx_scan");
  return t;
}

ServerBucketMetric ServerBucketMetric::fromJson(const Json& j) {
  ServerBucketMetric b;
  b.name = nameOf(j);
  b.objects = count(j, "objects");
  b.bytes = count(j, "bytes");
  return b;
}

DbConnections DbConnections::fromJson(const Json& j) {
  DbConnections c;
  c.active = count(j, "active");
  c.idle = count(j, "idle");
  c.total = count(j, "total");
  c.max = count(j, "max");
  return c;
}

ServerMetrics ServerMetrics::fromJson(const Json& j) {
  ServerMetrics m;
  // Set first as the fallback: a missing, null or unparseable generated_at keeps the moment of
  // reading, and only a value that is not a text throws.
  m.generatedAt = Clock::instance().nowLocal();
  if (j.contains("generated_at") && !j["generated_at"].is_null()) {
    if (!j["generated_at"].is_string()) throw InvalidDataException(QStringLiteral("generated_at is not a text"));
    if (const auto t = Timestamp::parseIso(QString::fromStdString(j["generated_at"].get<std::string>())))
      m.generatedAt = t->toLocal();
  }
  m.dbSizeBytes = count(j, "db_size_bytes");
  m.tables = list<ServerTableMetric>(j, "tables");
  m.authUsersTotal = count(j, "auth_users_total");
  m.authUsersActive30d = count(j, "auth_users_active_30d");
  m.storageObjects = count(j, "storage_objects");
  m.storageBytes = count(j, "storage_bytes");
  m.authUsersNew7d = count(j, "auth_users_new_7d");
  m.authUsersNew30d = count(j, "auth_users_new_30d");
  m.storageBuckets = list<ServerBucketMetric>(j, "storage_buckets");
  // Anything but an object leaves the connections unset instead of failing the report, so a reader
  // can tell "not reported" from zero. Inside an object the counts are as strict as elsewhere.
  if (j.contains("db_connections") && j["db_connections"].is_object())
    m.dbConnections = DbConnections::fromJson(j["db_connections"]);
  if (j.contains("cache_hit_ratio") && j["cache_hit_ratio"].is_number())
    m.cacheHitRatio = j["cache_hit_ratio"].get<double>();
  m.dbCommits = count(j, "db_commits");
  m.dbRollbacks = count(j, "db_rollbacks");
  m.dbDeadlocks = count(j, "db_deadlocks");
  return m;
}

QFuture<ServerMetrics> ServerMetricsRepository::fetch() {
  // QPromise cannot be copied, so a shared pointer lets the callback and this function hold the
  // same one until the answer arrives.
  auto promise = std::make_shared<QPromise<ServerMetrics>>();
  promise->start();
  QFuture<ServerMetrics> future = promise->future();
  if (!backend_) {
    promise->setException(std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
    promise->finish();
    return future;
  }
  try {
    backend_->callProcedure(QStringLiteral("server_metrics"), Json::object(),
                            [promise](const Json& answer, std::exception_ptr error) {
                              // Errors of the call, an answer of the wrong shape and parser
                              // exceptions all meet in this one catch; none escapes into the
                              // backend's code.
                              try {
                                if (error) std::rethrow_exception(error);
                                if (!answer.is_object())
                                  throw StateError(QStringLiteral("server_metrics_unexpected_response"));
                                promise->addResult(ServerMetrics::fromJson(answer));
                              } catch (...) {
                                promise->setException(std::current_exception());
                              }
                              // Runs after success and failure alike, as the future counts as done
                              // only once the promise is finished.
                              promise->finish();
                            });
  } catch (...) {
    // Covers a call that throws at once instead of reporting through the callback.
    promise->setException(std::current_exception());
    promise->finish();
  }
  return future;
}

}  // namespace kx
