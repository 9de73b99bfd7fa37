/*
 * Defines the club_events table from the column list in its header.
 */
#include "core/db/tables/club_events.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubEvent, ClubEventsCompanion, KX_CLUB_EVENTS_COLUMNS, "club_events")
}  // namespace kx::db
