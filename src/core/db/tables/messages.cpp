/*
 * Defines the messages table from the column list in its header.
 */
#include "core/db/tables/messages.h"

namespace kx::db {
KX_DEFINE_TABLE(Message, MessagesCompanion, KX_MESSAGES_COLUMNS, "messages")
}  // namespace kx::db
