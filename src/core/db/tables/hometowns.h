/*
 * Declares the home town row from one column list, shared with the table definition.
 */
#pragma once
// Home town names known to an organisation.
#include "core/db/table.h"

namespace kx::db {

// The name is not declared unique, so one organisation can hold the same name twice under
// different ids; code that offers the names must allow for duplicates.
#define KX_HOMETOWNS_COLUMNS(X)                                                                 \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'", \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                          \
  X(name, "name", TEXT, NOTNULL, KX_NODEF, "")                                                  \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                         \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Hometown, HometownsCompanion, KX_HOMETOWNS_COLUMNS)

}  // namespace kx::db
