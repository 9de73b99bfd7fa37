#pragma once
// The organisation's invitations: listed and revoked locally, created and
// accepted through the backend's remote procedures.
#include <QFuture>
#include <QString>
#include <memory>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/organization_invitations.h"
#include "core/repositories/backend_access.h"

namespace kx {

class InvitationsRepository {
 public:
  InvitationsRepository(db::AppDatabase& db, BackendAccess* backend) : db_(db), backend_(backend) {}

  std::vector<db::OrganizationInvitation> forOrganization(const QString& organizationId);  // newest first
  std::shared_ptr<db::Watch<std::vector<db::OrganizationInvitation>>> watchForOrganization(
      const QString& organizationId);
  void revoke(const QString& invitationId);

  QFuture<QString> createInvitation(const QString& email, int64_t role);  // the token
  QFuture<QString> acceptByToken(const QString& token);

 private:
  db::AppDatabase& db_;
  BackendAccess* backend_;
};

}  // namespace kx
