/*
 * Defines the tournament_chat_messages table from the column list in its header.
 */
#include "core/db/tables/tournament_chat_messages.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentChatMessage, TournamentChatMessagesCompanion, KX_TOURNAMENT_CHAT_MESSAGES_COLUMNS,
                "tournament_chat_messages")
}  // namespace kx::db
