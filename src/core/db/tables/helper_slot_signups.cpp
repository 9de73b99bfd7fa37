/*
 * Defines the helper_slot_signups table, keyed by slot and player: one signup each.
 */
#include "core/db/tables/helper_slot_signups.h"

namespace kx::db {
KX_DEFINE_TABLE(HelperSlotSignup, HelperSlotSignupsCompanion, KX_HELPER_SLOT_SIGNUPS_COLUMNS, "helper_slot_signups",
                {"slot_id", "player_id"})
}  // namespace kx::db
