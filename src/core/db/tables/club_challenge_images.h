/*
 * Declares the row type and companion for challenge pictures from one column list, shared with the
 * table definition.
 */
#pragma once
// A picture of a club challenge, stored as base64 JPEG text.
#include "core/db/table.h"

namespace kx::db {

// The data column may be null, so a reader must cope with a row that has no picture text.
// sortOrder falls back to 0 and is not declared unique, so pictures of one challenge can tie and
// need a second sort key for a stable order.
#define KX_CLUB_CHALLENGE_IMAGES_COLUMNS(X)                                                                    \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                     \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",                \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                         \
  X(challengeId, "challenge_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES club_challenges (id) ON DELETE CASCADE") \
  X(storagePath, "storage_path", TEXT, NOTNULL, "''", "")                                                      \
  X(data, "data", TEXT, NULLABLE, KX_NODEF, "")                                                                \
  X(sortOrder, "sort_order", INT, NOTNULL, "0", "")                                                            \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeImage, ClubChallengeImagesCompanion, KX_CLUB_CHALLENGE_IMAGES_COLUMNS)

}  // namespace kx::db
