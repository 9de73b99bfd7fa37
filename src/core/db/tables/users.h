#pragma once
// Accounts that sign in through the hosted backend.
#include "core/db/table.h"

namespace kx::db {

#define KX_USERS_COLUMNS(X)                                                                                          \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                           \
  X(organizationId, "organization_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES organizations (id) ON DELETE SET NULL") \
  X(supabaseUserId, "supabase_user_id", TEXT, NULLABLE, KX_NODEF, "")                                                \
  X(username, "username", TEXT, NOTNULL, KX_NODEF, "")                                                               \
  X(email, "email", TEXT, NOTNULL, KX_NODEF, "")                                                                     \
  X(role, "role", INT, NOTNULL, KX_NODEF, "")                                                                        \
  X(playerId, "player_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES players (id) ON DELETE RESTRICT")                   \
  X(modulePermissions, "module_permissions", TEXT, NULLABLE, KX_NODEF, "")                                           \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                              \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(User, UsersCompanion, KX_USERS_COLUMNS)

}  // namespace kx::db

#include <QMap>

namespace kx::db {

// Per-module permission overrides, read leniently: anything unreadable means
// no overrides; entries that are not module → level 0..3 are skipped.
QMap<QString, int> parseModulePermissions(const std::optional<QString>& text);
// The stored form: JSON of the entries, or no value when none remain.
std::optional<QString> serializeModulePermissions(const QMap<QString, int>& overrides);
extern const QStringList kPermissionModules;

}  // namespace kx::db
