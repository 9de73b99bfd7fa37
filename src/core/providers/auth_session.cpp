/*
 * Joins the users repository and the authentication service to the session interface. Look-ups go
 * straight to the repository, and the service's change signal is passed on as the session's own.
 */
#include "core/providers/auth_session.h"

#include "core/repositories/users_repository.h"

namespace kx::providers {

std::optional<db::User> UsersAuthLookup::findBySupabaseUserId(const QString& id) {
  return users_.findBySupabaseUserId(id);
}
std::optional<db::User> UsersAuthLookup::findByLogin(const QString& login) { return users_.findByLogin(login); }
std::optional<db::User> UsersAuthLookup::findById(const QString& id) { return users_.findById(id); }

AuthServiceSession::AuthServiceSession(std::unique_ptr<auth::AuthUserLookup> users,
                                       std::unique_ptr<auth::AuthBackend> backend,
                                       std::unique_ptr<auth::SyncServiceLink> syncService)
    : users_(std::move(users)), backend_(std::move(backend)), syncService_(std::move(syncService)) {
  // The service works on plain references and pointers to the three members, so it is created
  // after they have taken ownership, and they must not be replaced while it lives.
  service_ = std::make_unique<auth::AuthService>(*users_, backend_.get(), syncService_.get());
  connect(service_.get(), &auth::AuthService::changed, this, &Observable::changed);
}

AuthServiceSession::~AuthServiceSession() {
  // The service goes before what it was built over.
  service_.reset();
}

}  // namespace kx::providers

#include "moc_auth_session.cpp"
