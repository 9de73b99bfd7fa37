/*
 * Defines the position_history table, whose row type is named PositionChange.
 */
#include "core/db/tables/position_history.h"

namespace kx::db {
KX_DEFINE_TABLE(PositionChange, PositionHistoryCompanion, KX_POSITION_HISTORY_COLUMNS, "position_history")
}  // namespace kx::db
