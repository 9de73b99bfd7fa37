/*
 * Reads an organisation's invitations from the local store and sends the changes that need the
 * server through the backend. Listing and watching share one query, so both give the same rows in
 * the same order. Revoking deletes locally first and then tells the server; creating and accepting
 * leave the local table alone and answer through a future that carries the text or the error.
 */
#include "core/repositories/invitations_repository.h"

#include <QDebug>

#include "core/repositories/organizations_repository.h"
#include "core/util/text.h"

namespace kx {

std::vector<db::OrganizationInvitation> InvitationsRepository::forOrganization(const QString& organizationId) {
  return db_.selectRows<db::OrganizationInvitation>(QStringLiteral("organization_id = ?"), {organizationId},
                                                    QStringLiteral("created_at DESC"));
}

std::shared_ptr<db::Watch<std::vector<db::OrganizationInvitation>>> InvitationsRepository::watchForOrganization(
    const QString& organizationId) {
  // The reader holds `this`, so the repository must outlive the watch; the id is copied because
  // the caller's reference may be gone by a later read.
  return db_.watch<std::vector<db::OrganizationInvitation>>(
      {QStringLiteral("organization_invitations")}, [this, organizationId] { return forOrganization(organizationId); });
}

void InvitationsRepository::revoke(const QString& invitationId) {
  db_.deleteWhere<db::OrganizationInvitation>(QStringLiteral("id = ?"), {invitationId});
  // The token must stop working now, not at the next sync; the queued
  // deletion still reaches the server when this call does not.
  if (!backend_ || !backend_->isCloudEnabled() || !backend_->hasSession()) return;
  Json p = Json::object();
  p["p_invitation_id"] = invitationId.toStdString();
  // The callback captures only the id, by value, so it may run after this repository is gone. A
  // failure is logged and never reaches the caller, for whom the revocation ended with the local
  // deletion.
  backend_->callProcedure(
      QStringLiteral("revoke_invitation"), p, [invitationId](const Json&, std::exception_ptr error) {
        if (!error) return;
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          qWarning().noquote() << QStringLiteral("InvitationsRepository: Widerruf von ") + invitationId +
                                      QStringLiteral(" erst mit der nächsten Synchronisation: ") +
                                      QString::fromUtf8(e.what());
        } catch (...) {
        }
      });
}

QFuture<QString> InvitationsRepository::createInvitation(const QString& email, int64_t role) {
  Json p = Json::object();
  p["p_email"] = email.toStdString();
  p["p_role"] = role;
  return callRemoteProcedure(backend_, QStringLiteral("create_invitation"), p,
                             QStringLiteral("create_invitation_failed"));
}

QFuture<QString> InvitationsRepository::acceptByToken(const QString& token) {
  // Checked before the token, so that without a cloud even a blank token reports "cloud_disabled"
  // and not "invalid_token".
  if (!backend_ || !backend_->isCloudEnabled()) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
  }
  const QString t = trimText(token);
  if (t.isEmpty()) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("invalid_token"))));
  }
  Json p = Json::object();
  p["p_token"] = t.toStdString();
  // An empty answer gives the same code as a blank token, so callers handle one case.
  return callRemoteProcedure(backend_, QStringLiteral("accept_invitation_by_token"), p,
                             QStringLiteral("invalid_token"));
}

}  // namespace kx
