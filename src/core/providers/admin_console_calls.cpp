/*
 * Reads the feature list from the backend and hands the rows, or the text of the failure, to the
 * caller's callback.
 */
#include "core/providers/admin_console_calls.h"

#include "core/sync/backend/backend_client.h"

namespace kx::providers {

void AdminConsoleCalls::featureRequests(Done done) {
  auto* client = client_ ? client_() : nullptr;
  // Here done runs before this method returns, so a caller must be ready for an immediate answer.
  if (!client || !backend_.isCloudEnabled()) return done(AsyncValue<Json>::failed(QStringLiteral("cloud_disabled")));
  client->from(QStringLiteral("feature_request_list"))
      .order(QStringLiteral("score"), false)
      .order(QStringLiteral("created_at"), false)
      .get([done](const backend::BackendResponse& r) {
        if (r.error) return done(AsyncValue<Json>::failed(r.error->message()));
        done(AsyncValue<Json>::ofData(r.json()));
      });
}

}  // namespace kx::providers
