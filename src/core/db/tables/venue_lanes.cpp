/*
 * Hands the lane columns to the table macro under the name venue_lanes.
 */
#include "core/db/tables/venue_lanes.h"

namespace kx::db {
KX_DEFINE_TABLE(VenueLane, VenueLanesCompanion, KX_VENUE_LANES_COLUMNS, "venue_lanes")
}  // namespace kx::db
