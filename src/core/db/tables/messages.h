#pragma once
// The members' inbox: one notice for one player, with its read mark and the
// sender's name as the server stamped it from the sending account (none for
// what the program wrote itself).
#include "core/db/table.h"

namespace kx::db {

#define KX_MESSAGES_COLUMNS(X)                                                                                \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                    \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",               \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                        \
  X(playerId, "player_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES players (id) ON DELETE CASCADE")              \
  X(tournamentId, "tournament_id", TEXT, NULLABLE, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(kind, "kind", INT, NOTNULL, KX_NODEF, "")                                                                 \
  X(title, "title", TEXT, NOTNULL, KX_NODEF, "")                                                              \
  X(body, "body", TEXT, NOTNULL, KX_NODEF, "")                                                                \
  X(readAt, "read_at", TS, NULLABLE, KX_NODEF, "")                                                            \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                       \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")                                                       \
  X(senderName, "sender_name", TEXT, NULLABLE, KX_NODEF, "")

KX_DECLARE_TABLE(Message, MessagesCompanion, KX_MESSAGES_COLUMNS)

}  // namespace kx::db

#include "core/db/tables/players.h"

namespace kx::db {

// The kinds of inbox notices; `kind` stores any integer unchanged.
namespace MessageKind {
constexpr int64_t pyramidDemotion = 0;
constexpr int64_t gameResult = 1;
constexpr int64_t newChallenge = 2;
constexpr int64_t systemNotice = 3;
constexpr int64_t lostZeroThirteen = 4;
constexpr int64_t welcome = 5;
constexpr int64_t challengeAccepted = 6;
constexpr int64_t privateMessage = 7;
constexpr int64_t tournamentStarted = 8;
constexpr int64_t tournamentFinished = 9;
constexpr int64_t tournamentChatNotice = 10;
constexpr int64_t newRoundDrawn = 11;
constexpr int64_t awardsCeremony = 12;
constexpr int64_t tournamentSummary = 13;
constexpr int64_t tournamentClosed = 14;
constexpr int64_t helperAssignment = 15;
constexpr int64_t eventReminder = 16;
constexpr int64_t clubChallengeBroadcast = 17;
constexpr int64_t friendAdded = 18;
constexpr int64_t duelStarted = 19;
constexpr int64_t duelResult = 20;
}  // namespace MessageKind

// The kind is the bit number in a player's muted-kinds mask; a kind outside
// 0..63 has no bit and is never muted (checked before narrowing, so a huge
// stored kind cannot wrap onto a real bit).
inline bool isMessageKindMuted(std::optional<int64_t> mask, int64_t kind) {
  if (kind < 0 || kind > 63) return false;
  return isKindMuted(mask, int(kind));
}

inline bool isUnread(const Message& m) { return !m.readAt.has_value(); }

}  // namespace kx::db
