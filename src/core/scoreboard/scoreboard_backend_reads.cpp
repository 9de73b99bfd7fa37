/*
 * Turns a TableRead into a query on the backend client and reports through `done`: rows with a
 * null error, or empty Json with an exception.
 */
#include "core/scoreboard/scoreboard_backend_reads.h"

#include "core/sync/backend/request_time_limit.h"
#include "core/util/errors.h"

namespace kx {

BackendTableReader::BackendTableReader(backend::BackendClient* client) : client_(client) {}

void BackendTableReader::read(const TableRead& read, Done done) {
  // The QPointer turns null when the client is destroyed, so this also covers a client that has
  // since gone.
  if (!client_) return done(Json(), std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  auto q = client_->from(read.table);
  q.select(read.columns);
  for (const auto& [column, value] : read.equals) q.eq(column, value);
  if (read.limit > 0) q.limit(read.limit);
  backend::BackendCallback answer = [done](const backend::BackendResponse& r) {
    if (r.error) return done(Json(), std::make_exception_ptr(*r.error));
    const Json rows = r.json();
    // Callers iterate over rows, so any other JSON counts as a failure.
    if (!rows.is_array()) return done(Json(), std::make_exception_ptr(KxError(QStringLiteral("unexpected answer"))));
    done(rows, nullptr);
  };
  q.get(read.timeoutMs > 0 ? backend::withinTimeLimit(read.timeoutMs, client_, std::move(answer)) : std::move(answer));
}

}  // namespace kx
