#pragma once
// The feature list's backend read as the provider graph makes it. The answer
// is handed on as the backend's JSON. Without a cloud configuration it fails
// with "cloud_disabled"; a backend failure carries the backend's message.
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

  // Highest score first, then newest first.
  virtual void featureRequests(Done done);

 private:
  BackendAccess& backend_;
  std::function<backend::BackendClient*()> client_;
};

}  // namespace kx::providers
