#pragma once
// Fixed teams and round teams of a team tournament.
#include "core/db/table.h"

namespace kx::db {

#define KX_TOURNAMENT_TEAMS_COLUMNS(X)                                                                       \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(name, "name", TEXT, NULLABLE, KX_NODEF, "")                                                              \
  X(clubName, "club_name", TEXT, NULLABLE, KX_NODEF, "")                                                     \
  X(homeTown, "home_town", TEXT, NULLABLE, KX_NODEF, "")                                                     \
  X(teamNo, "team_no", INT, NOTNULL, KX_NODEF, "")                                                           \
  X(waitlisted, "waitlisted", BOOL, NULLABLE, "0", "")                                                       \
  X(roundNo, "round_no", INT, NULLABLE, KX_NODEF, "")                                                        \
  X(memberIds, "member_ids", TEXT, NULLABLE, KX_NODEF, "")                                                   \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentTeam, TournamentTeamsCompanion, KX_TOURNAMENT_TEAMS_COLUMNS)

}  // namespace kx::db

#include <QStringList>

namespace kx::db {

// member_ids of a round team: the ids between "," (trimmed, empty pieces
// dropped); a list of blanks is no list.
QStringList splitMemberIds(const std::optional<QString>& text);
// The stored form: ids joined by "," without spaces, repeats dropped (the
// first occurrence kept); no value for an empty list.
std::optional<QString> joinMemberIds(const QStringList& ids);

}  // namespace kx::db
