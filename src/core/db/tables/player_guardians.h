#pragma once
// Guardians who may act on behalf of a child; both are players.
#include "core/db/table.h"

namespace kx::db {

#define KX_PLAYER_GUARDIANS_COLUMNS(X)                                                                            \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                        \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",                   \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                            \
  X(guardianPlayerId, "guardian_player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE") \
  X(childPlayerId, "child_player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")       \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                           \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(PlayerGuardian, PlayerGuardiansCompanion, KX_PLAYER_GUARDIANS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

inline constexpr const char* kOwnGuardianMessage = "A player cannot be their own guardian";

// The store keeps guardian and child apart; the table does not.
inline void checkGuardianLink(const QString& guardianPlayerId, const QString& childPlayerId) {
  if (guardianPlayerId == childPlayerId) throw ArgumentError(QString::fromUtf8(kOwnGuardianMessage));
}

}  // namespace kx::db
