/*
 * Defines the club_challenge_templates table from its header's column list, without key columns.
 */
#include "core/db/tables/club_challenge_templates.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeTemplate, ClubChallengeTemplatesCompanion, KX_CLUB_CHALLENGE_TEMPLATES_COLUMNS,
                "club_challenge_templates")
}  // namespace kx::db
