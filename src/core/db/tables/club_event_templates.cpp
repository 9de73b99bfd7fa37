/*
 * Defines the club_event_templates table from the column list in its header.
 */
#include "core/db/tables/club_event_templates.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubEventTemplate, ClubEventTemplatesCompanion, KX_CLUB_EVENT_TEMPLATES_COLUMNS, "club_event_templates")
}  // namespace kx::db
