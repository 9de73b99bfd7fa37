#pragma once
// A collectible artifact a player has earned, at most once per key.
#include "core/db/table.h"

namespace kx::db {

#define KX_CLUB_CHALLENGE_ARTIFACTS_COLUMNS(X)                                                   \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                       \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",  \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                           \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE") \
  X(artifactKey, "artifact_key", TEXT, NOTNULL, KX_NODEF, "")                                    \
  X(challengeId, "challenge_id", TEXT, NULLABLE, KX_NODEF, "")                                   \
  X(seasonId, "season_id", TEXT, NULLABLE, KX_NODEF, "")                                         \
  X(reason, "reason", TEXT, NULLABLE, KX_NODEF, "")                                              \
  X(earnedAt, "earned_at", TS, NOTNULL, KX_NODEF, "")                                            \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ClubChallengeArtifact, ClubChallengeArtifactsCompanion, KX_CLUB_CHALLENGE_ARTIFACTS_COLUMNS)

}  // namespace kx::db

namespace kx::db {

// The artifact keys the club challenge rules hand out; a row with any other
// key stays in the table but has no picture.
inline const QStringList& clubChallengeArtifactKeys() {
  static const QStringList keys = {QStringLiteral("auge_des_tireurs"),     QStringLiteral("die_goldene_sau"),
                                   QStringLiteral("flamme_des_tireurs"),   QStringLiteral("kelch_der_champions"),
                                   QStringLiteral("kompass_des_legers"),   QStringLiteral("krone_von_marseille"),
                                   QStringLiteral("sanduhr_der_ausdauer"), QStringLiteral("schild_des_teamgeists"),
                                   QStringLiteral("stern_der_provence")};
  return keys;
}

}  // namespace kx::db
