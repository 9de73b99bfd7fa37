/*
 * Declares the invitation row and works out its state when asked. The state depends on the current
 * time, so it can change without a write to the row.
 */
#pragma once
// An invitation to join an organisation; rows come from the backend.
#include "core/db/table.h"

namespace kx::db {

// organizationId has no default and no cascade: a row must name its organisation, and with foreign
// keys enforced an organisation that still has invitations cannot be deleted.
#define KX_ORGANIZATION_INVITATIONS_COLUMNS(X)                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                       \
  X(organizationId, "organization_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES organizations (id)") \
  X(invitedEmail, "invited_email", TEXT, NOTNULL, KX_NODEF, "")                                  \
  X(invitedRole, "invited_role", INT, NOTNULL, "0", "")                                          \
  X(invitedByUserId, "invited_by_user_id", TEXT, NOTNULL, KX_NODEF, "")                          \
  X(token, "token", TEXT, NOTNULL, KX_NODEF, "")                                                 \
  X(acceptedAt, "accepted_at", TS, NULLABLE, KX_NODEF, "")                                       \
  X(expiresAt, "expires_at", TS, NOTNULL, KX_NODEF, "")                                          \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                          \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(OrganizationInvitation, OrganizationInvitationsCompanion, KX_ORGANIZATION_INVITATIONS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Not stored: it follows from accepted_at and expires_at, tested in this order.
enum class InvitationState { accepted, expired, pending };

// The caller passes the time, so a whole list can be judged against the same moment.
inline InvitationState invitationState(const OrganizationInvitation& inv, const Timestamp& now) {
  // Tested first so that an accepted invitation stays accepted after its expiry: accepted on day
  // 1, expiring on day 3, it is still accepted on day 5.
  if (inv.acceptedAt) return InvitationState::accepted;
  // An expiry equal to now is not before it, so the invitation is still pending at that instant.
  if (inv.expiresAt.isBefore(now)) return InvitationState::expired;
  return InvitationState::pending;
}

}  // namespace kx::db
