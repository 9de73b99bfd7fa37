/*
 * Declares the link between a player and an earned award from one column list, shared with the
 * table definition. A player can hold several awards of the same challenge, but each of them once.
 */
#pragma once
// An award of a club challenge that a player has earned; never changed.
#include "core/db/table.h"

namespace kx::db {

// Three parents cascade here besides the organisation: removing a single award takes its trophies
// from the players even though the challenge stays. There is no updated_at column, in keeping with
// rows that do not change.
#define KX_CLUB_CHALLENGE_TROPHIES_COLUMNS(X)                                                                  \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                     \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",                \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                         \
  X(challengeId, "challenge_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES club_challenges (id) ON DELETE CASCADE") \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")               \
  X(awardId, "award_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES club_challenge_awards (id) ON DELETE CASCADE")   \
  X(earnedAt, "earned_at", TS, NOTNULL, KX_NODEF, "")                                                          \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeTrophy, ClubChallengeTrophiesCompanion, KX_CLUB_CHALLENGE_TROPHIES_COLUMNS)

}  // namespace kx::db
