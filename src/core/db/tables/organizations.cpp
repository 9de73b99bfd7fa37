/*
 * Defines the organizations table from its column list, passing join_code along.
 */
#include "core/db/tables/organizations.h"

namespace kx::db {
KX_DEFINE_TABLE(Organization, OrganizationsCompanion, KX_ORGANIZATIONS_COLUMNS, "organizations", {"join_code"})
}  // namespace kx::db
