/*
 * Defines the helper_slots table from the column list in its header.
 */
#include "core/db/tables/helper_slots.h"

namespace kx::db {
KX_DEFINE_TABLE(HelperSlot, HelperSlotsCompanion, KX_HELPER_SLOTS_COLUMNS, "helper_slots")
}  // namespace kx::db
