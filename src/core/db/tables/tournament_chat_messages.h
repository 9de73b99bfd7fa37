/*
 * Declares the chat post row and interprets its messageType code. The ChatMessageType constants
 * double as indexes into kChatMessageTypeLabels, so chatMessageTypeLabel finds a text by position,
 * while chatTypeSendsNotice compares with the same constants. Both accept the nullable column as
 * it is read.
 */
#pragma once
// Posts in the chat of a tournament.
#include "core/db/table.h"

namespace kx::db {

// authorPlayerId has no REFERENCES clause, so the database neither checks it nor removes a post
// along with its author. authorName is required and keeps a name in the row itself, readable
// without a lookup in players.
#define KX_TOURNAMENT_CHAT_MESSAGES_COLUMNS(X)                                                               \
  X(id, "id", TEXT, NOTNULL, KX_NODEF, "")                                                                   \
  X(organizationId, "organization_id", TEXT, NOTNULL, "'00000000-0000-0000-0000-000000000001'",              \
    "REFERENCES organizations (id) ON DELETE CASCADE")                                                       \
  X(tournamentId, "tournament_id", TEXT, NOTNULL, KX_NODEF, "REFERENCES tournaments (id) ON DELETE CASCADE") \
  X(authorPlayerId, "author_player_id", TEXT, NULLABLE, KX_NODEF, "")                                        \
  X(authorName, "author_name", TEXT, NOTNULL, KX_NODEF, "")                                                  \
  X(isLeader, "is_leader", BOOL, NULLABLE, "0", "")                                                          \
  X(messageType, "message_type", INT, NULLABLE, "0", "")                                                     \
  X(body, "body", TEXT, NOTNULL, KX_NODEF, "")                                                               \
  X(createdAt, "created_at", TS, NOTNULL, KX_NODEF, "")                                                      \
  X(updatedAt, "updated_at", TS, NOTNULL, KX_NODEF, "")

KX_DECLARE_TABLE(TournamentChatMessage, TournamentChatMessagesCompanion, KX_TOURNAMENT_CHAT_MESSAGES_COLUMNS)

}  // namespace kx::db

#include <array>

#include "l10n/text.h"

namespace kx::db {

// Codes of tournament_chat_messages.message_type.
namespace ChatMessageType {
inline constexpr int64_t info = 0;
inline constexpr int64_t question = 1;
inline constexpr int64_t announcement = 2;
inline constexpr int64_t important = 3;
}  // namespace ChatMessageType

// The position is the code: entry 2 is the label of announcement. A new type goes at the end with
// the next number, and the array size has to grow with it.
inline constexpr std::array<Text, 4> kChatMessageTypeLabels{{
    {"chatTypeInfo", "Info", "Info", "Info"},
    {"chatTypeQuestion", "Frage", "Question", "Question"},
    {"chatTypeAnnouncement", "Ankündigung", "Announcement", "Annonce"},
    {"chatTypeImportant", "Wichtig", "Important", "Important"},
}};
// NULL and unknown codes show as info.
inline const Text& chatMessageTypeLabel(std::optional<int64_t> type) {
  const int64_t t = type.value_or(ChatMessageType::info);
  // The lower bound matters because a negative code would turn into a huge index once cast to
  // size_t. Code 3 gives the label Important, while 4, -1 and NULL give Info.
  return (t >= 0 && t < int64_t(kChatMessageTypeLabels.size())) ? kChatMessageTypeLabels[size_t(t)]
                                                                : kChatMessageTypeLabels[0];
}
// Posts of these types also send a chat notice to the members.
inline bool chatTypeSendsNotice(std::optional<int64_t> type) {
  // An empty optional compares unequal to a value, so NULL sends nothing, in line with its reading
  // as info.
  return type == ChatMessageType::announcement || type == ChatMessageType::important;
}

}  // namespace kx::db
