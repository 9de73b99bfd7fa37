/*
 * Declares the row type and companion for award levels from one column list, which the matching
 * source file uses again to define the table. A column is therefore added or changed in the list
 * alone, and both sides follow.
 */
#pragma once
// An award level of a club challenge, earned from its minimum points.
#include "core/db/table.h"

namespace kx::db {

// Defaults are written as SQL text, so a string default carries its own single quotes while a
// number stands bare. An award stored without minPoints gets 0, a threshold that a score of 0
// already meets. Deleting the challenge deletes its awards and, through award_id, the trophies
// earned from them.
#define KX_CLUB_CHALLENGE_AWARDS_COLUMNS(X)                                                                    \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                     \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",                \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                         \
  X(challengeId, "challenge_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES club_challenges (id) ON DELETE CASCADE") \
  X(title, "title", TEXT, NOTNULL, KX_NODEF, "")                                                               \
  X(description, "description", TEXT, NULLABLE, KX_NODEF, "")                                                  \
  X(tier, "tier", INT, NOTNULL, "0", "")                                                                       \
  X(minPoints, "min_points", INT, NOTNULL, "0", "")                                                            \
  X(iconKey, "icon_key", TEXT, NULLABLE, KX_NODEF, "")                                                         \
  X(colorKey, "color_key", TEXT, NULLABLE, KX_NODEF, "")                                                       \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                        \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeAward, ClubChallengeAwardsCompanion, KX_CLUB_CHALLENGE_AWARDS_COLUMNS)

}  // namespace kx::db
