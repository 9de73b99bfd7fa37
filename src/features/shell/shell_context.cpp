/*
 * Forwards the gate's questions and orders to the authentication service and relays its change
 * signal, keeping no session state of its own.
 */
#include "features/shell/shell_context.h"

#include "core/auth/auth_service.h"

namespace kx::shell {

// Only a reference is kept, so the service must outlive this adapter.
AuthServiceGateAuth::AuthServiceGateAuth(auth::AuthService& service) : service_(service) {
  connect(&service_, &auth::AuthService::changed, this, &GateAuth::changed);
}

std::optional<db::User> AuthServiceGateAuth::currentUser() const { return service_.currentUser(); }
bool AuthServiceGateAuth::isInitialized() const { return service_.isInitialized(); }
bool AuthServiceGateAuth::hasSession() const { return service_.hasSession(); }
void AuthServiceGateAuth::restoreSession() { service_.restoreSession(); }
void AuthServiceGateAuth::reloadProfile() { service_.reloadProfile(); }
// `done` is moved on to the service; nothing here calls it.
void AuthServiceGateAuth::logout(std::function<void()> done) { service_.logout(std::move(done)); }

}  // namespace kx::shell

#include "moc_shell_context.cpp"
