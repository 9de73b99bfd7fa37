#pragma once
// What the gate and the screens it shows share: the provider container, the
// signed-in state with its operations, and the preference store.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"

namespace kx {
class PreferenceStore;
}
namespace kx::auth {
class AuthService;
}

namespace kx::shell {

// The authentication service as the shell uses it. It is also the container's
// session source, so permissions follow the same user. `changed` fires on
// every change of the signed-in state.
class GateAuth : public providers::SessionSource {
  Q_OBJECT
 public:
  using SessionSource::SessionSource;
  virtual bool isInitialized() const = 0;
  virtual bool hasSession() const = 0;
  virtual void restoreSession() = 0;
  virtual void reloadProfile() = 0;
  virtual void logout(std::function<void()> done = {}) = 0;
  // The real service behind this, for the sign-in screens; none in tests.
  virtual auth::AuthService* service() { return nullptr; }

 signals:
  // First-run setup has created the administrator: the gate knows from now
  // on that one exists, whatever the check at start answered.
  void administratorCreated();
};

// Adapts the real AuthService.
class AuthServiceGateAuth : public GateAuth {
  Q_OBJECT
 public:
  explicit AuthServiceGateAuth(auth::AuthService& service);
  std::optional<db::User> currentUser() const override;
  bool isInitialized() const override;
  bool hasSession() const override;
  void restoreSession() override;
  void reloadProfile() override;
  void logout(std::function<void()> done = {}) override;
  auth::AuthService* service() override { return &service_; }

 private:
  auth::AuthService& service_;
};

struct ShellContext {
  providers::ProviderContainer& providers;
  GateAuth& auth;
  std::shared_ptr<PreferenceStore> prefs;  // may be none in tests
  // Changes of the sync status (none until the container offers it).
  providers::Observable* syncStatus = nullptr;
};

}  // namespace kx::shell
