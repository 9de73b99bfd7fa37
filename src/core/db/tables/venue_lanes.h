#pragma once
// The lanes of a venue.
#include "core/db/table.h"

namespace kx::db {

#define KX_VENUE_LANES_COLUMNS(X)                                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                      \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'", \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                          \
  X(venueId, "venue_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES venues (id) ON DELETE CASCADE")   \
  X(label, "label", TEXT, NOTNULL, KX_NODEF, "")                                                \
  X(notes, "notes", TEXT, NULLABLE, KX_NODEF, "")                                               \
  X(sortOrder, "sort_order", INT, NOTNULL, "0", "")                                             \
  X(active, "active", BOOL, NULLABLE, "1", "")                                                  \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                         \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(VenueLane, VenueLanesCompanion, KX_VENUE_LANES_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// Unlike the tournament flags, a lane whose active is NULL is in use; only 0 switches it off.
inline bool isLaneActive(const VenueLane& lane) { return lane.active.value_or(true); }

}  // namespace kx::db
