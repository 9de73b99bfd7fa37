#pragma once
// A member signed in without an authentication service, for the benchmarks
// that start the whole application: the session is there once the gate
// restores it.
#include "core/db/app_database.h"
#include "core/db/tables/users.h"
#include "features/shell/shell_context.h"

namespace kx::bench {

class SignedIn : public shell::GateAuth {
 public:
  explicit SignedIn(int64_t role = 4) {
    user.id = QStringLiteral("u1");
    user.username = QStringLiteral("member");
    user.email = QStringLiteral("member@club.test");
    user.role = role;
    user.organizationId = db::AppDatabase::kDefaultOrganizationId;
  }
  db::User user;
  std::optional<db::User> currentUser() const override { return user; }
  bool isInitialized() const override { return initialized_; }
  bool hasSession() const override { return true; }
  void restoreSession() override {
    initialized_ = true;
    emit changed();
  }
  void reloadProfile() override {}
  void logout(std::function<void()>) override {}

 private:
  bool initialized_ = false;
};

}  // namespace kx::bench
