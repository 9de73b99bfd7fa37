/*
 * Defines the club_event_signups table, keyed by occurrence and player: one signup each.
 */
#include "core/db/tables/club_event_signups.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubEventSignup, ClubEventSignupsCompanion, KX_CLUB_EVENT_SIGNUPS_COLUMNS, "club_event_signups",
                {"occurrence_id", "player_id"})
}  // namespace kx::db
