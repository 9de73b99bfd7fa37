/*
 * Defines the club_challenge_artifacts table from its header's column list, keyed by player_id
 * with artifact_key.
 */
#include "core/db/tables/club_challenge_artifacts.h"

namespace kx::db {
KX_DEFINE_TABLE(ClubChallengeArtifact, ClubChallengeArtifactsCompanion, KX_CLUB_CHALLENGE_ARTIFACTS_COLUMNS,
                "club_challenge_artifacts", {"player_id", "artifact_key"})
}  // namespace kx::db
