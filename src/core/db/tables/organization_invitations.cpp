/*
 * Defines the organization_invitations table, keyed by token, so a token identifies one
 * invitation.
 */
#include "core/db/tables/organization_invitations.h"

namespace kx::db {
KX_DEFINE_TABLE(OrganizationInvitation, OrganizationInvitationsCompanion, KX_ORGANIZATION_INVITATIONS_COLUMNS,
                "organization_invitations", {"token"})
}  // namespace kx::db
