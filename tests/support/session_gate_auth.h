#pragma once
// The shell's view of the signed-in user over a test's fixed session, with
// the authentication service when a screen needs one.
#include <functional>
#include <optional>

#include "core/providers/auth_session.h"
#include "features/shell/shell_context.h"

namespace kx::test {

class SessionGateAuth : public shell::GateAuth {
 public:
  explicit SessionGateAuth(providers::FixedSession& s, auth::AuthService* service = nullptr)
      : s_(s), service_(service) {}
  auth::AuthService* service() override { return service_; }
  std::optional<db::User> currentUser() const override { return s_.currentUser(); }
  bool isInitialized() const override { return true; }
  bool hasSession() const override { return s_.currentUser().has_value(); }
  void restoreSession() override {}
  void reloadProfile() override {}
  void logout(std::function<void()> done) override {
    if (done) done();
  }

 private:
  providers::FixedSession& s_;
  auth::AuthService* service_;
};

}  // namespace kx::test
