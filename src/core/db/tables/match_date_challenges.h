/*
 * Declares a challenge between two players and the dates proposed for it, each from its own column
 * list, plus the status codes and their labels. A slot points to its challenge by challenge_id.
 * The stored status number links the parts: isChallengeOpen groups the codes, and
 * challengeStatusLabel uses the number as an index into the label array.
 */
#pragma once
// Match-date challenges of the ladders and championships, with their proposed dates.
// (Not the club challenges.)
#include "core/db/table.h"

namespace kx::db {

// status has no default, so a new row must state its code. Deleting the tournament deletes the
// challenge and, through it, the slots. The player references have no such rule, so with foreign
// keys enforced a player named here cannot be deleted.
#define KX_CHALLENGES_COLUMNS(X)                                                                             \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(challengerId, "challenger_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id)")                       \
  X(opponentId, "opponent_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id)")                           \
  X(status, "status", INT, NOTNULL, KX_NODEF, "")                                                            \
  X(notes, "notes", TEXT, NULLABLE, KX_NODEF, "")                                                            \
  X(venueId, "venue_id", TEXT, NULLABLE, KX_NODEF, "")                                                       \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(Challenge, ChallengesCompanion, KX_CHALLENGES_COLUMNS)

#define KX_CHALLENGE_SLOTS_COLUMNS(X)                                                                     \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",           \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                    \
  X(challengeId, "challenge_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES challenges (id) ON DELETE CASCADE") \
  X(proposedAt, "proposed_at", TS, NOTNULL, KX_NODEF, "")                                                 \
  X(accepted, "accepted", BOOL, NOTNULL, "0", "")                                                         \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                   \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(ChallengeSlot, ChallengeSlotsCompanion, KX_CHALLENGE_SLOTS_COLUMNS)

}  // namespace kx::db

#include <array>

#include "l10n/text.h"

namespace kx::db {

// Codes of challenges.status; open and accepted count as open.
namespace ChallengeStatus {
// These numbers are stored in rows and also index kChallengeStatusLabels. Renumbering would change
// the meaning of existing rows; a new code has to follow 4 and needs a label at the same position.
inline constexpr int64_t open = 0;
inline constexpr int64_t accepted = 1;
inline constexpr int64_t withdrawn = 2;
inline constexpr int64_t declined = 3;
inline constexpr int64_t done = 4;
}  // namespace ChallengeStatus

// Codes outside the known range count as not open: 1 gives true, while 2, 4 and 9 give false.
inline bool isChallengeOpen(int64_t status) {
  return status == ChallengeStatus::open || status == ChallengeStatus::accepted;
}

// The order must match the codes, since the position is the only link between them. An entry holds
// a key and then the German, English and French text.
inline constexpr std::array<Text, 5> kChallengeStatusLabels{{
    {"challengeStatusOpen", "Offen", "Open", "Ouvert"},
    {"challengeStatusAccepted", "Angenommen", "Accepted", "Accepté"},
    {"challengeStatusWithdrawn", "Zurückgezogen", "Withdrawn", "Retiré"},
    {"challengeStatusDeclined", "Abgelehnt", "Declined", "Refusé"},
    {"challengeStatusDone", "Erledigt", "Done", "Terminé"},
}};
// The label of a status; a code outside 0..4 shows as its number.
inline QString challengeStatusLabel(int64_t status, Language lang) {
  // The test for negatives must come before the cast to size_t, where -1 would turn into a huge
  // index. Casting the array size to int64_t keeps the comparison signed. Status 2 passes and
  // yields "Withdrawn" in English.
  if (status >= 0 && status < int64_t(kChallengeStatusLabels.size()))
    return kChallengeStatusLabels[size_t(status)].in(lang);
  // Lets a row with an unknown code still be displayed: 7 becomes "7" in any language.
  return QString::number(status);
}

}  // namespace kx::db
