#pragma once
// The administration console's backend reads as the provider graph makes
// them: the superadmin procedures, the server metrics and the feature list.
// Answers are handed on as the backend's JSON; the console's screens read
// their fields. Without a cloud configuration every call fails with
// "cloud_disabled"; a backend failure carries the backend's message.
#include <QString>
#include <functional>

#include "core/providers/observable.h"
#include "core/repositories/backend_access.h"
#include "core/util/json.h"

namespace kx::backend {
class BackendClient;
}

namespace kx::providers {

class AdminConsoleCalls {
 public:
  using Done = std::function<void(AsyncValue<Json>)>;
  // `client` answers the shared backend client, or none.
  AdminConsoleCalls(BackendAccess& backend, std::function<backend::BackendClient*()> client)
      : backend_(backend), client_(std::move(client)) {}
  virtual ~AdminConsoleCalls() = default;

  virtual void listOrganizations(Done done);
  // The first row, or the empty object when none comes back.
  virtual void orgCounts(const QString& organizationId, Done done);
  virtual void listOrgUsers(const QString& organizationId, Done done);
  // At most 50 entries.
  virtual void orgAudit(const QString& organizationId, Done done);
  virtual void orgRunningTournaments(const QString& organizationId, Done done);
  // An object, else "server_metrics_unexpected_response".
  virtual void serverMetrics(Done done);
  // Highest score first, then newest first.
  virtual void featureRequests(Done done);

 private:
  void call(const QString& procedure, const Json& params, std::function<AsyncValue<Json>(const Json&)> map,
            Done done);

  BackendAccess& backend_;
  std::function<backend::BackendClient*()> client_;
};

}  // namespace kx::providers
