/*
 * Defines the hometowns table from the column list in its header.
 */
#include "core/db/tables/hometowns.h"

namespace kx::db {
KX_DEFINE_TABLE(Hometown, HometownsCompanion, KX_HOMETOWNS_COLUMNS, "hometowns")
}  // namespace kx::db
