/*
 * Defines the club_event_occurrences table from its header's column list, without key columns.
 */
#include "core/db/tables/club_event_occurrences.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubEventOccurrence, ClubEventOccurrencesCompanion, KX_CLUB_EVENT_OCCURRENCES_COLUMNS,
                "club_event_occurrences")
}  // namespace kx::db
