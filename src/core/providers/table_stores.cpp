/*
 * Turns fixed filters over messages and tournament chat into live row lists: each method hands
 * `watchRows` a condition, the values for its `?` marks and an order, and returns the watch.
 * Values are bound in the order of the marks, so the two must change together.
 */
#include "core/providers/table_stores.h"

namespace kx::providers {

RowsWatch<db::Message> MessagesStore::watchAllForPlayer(const QString& playerId) {
  return db_.watchRows<db::Message>(QStringLiteral("player_id = ?"), {playerId}, QStringLiteral("created_at DESC"));
}

RowsWatch<db::Message> MessagesStore::watchUnreadForPlayer(const QString& playerId) {
  // Oldest first, unlike the full list above, which starts with the newest.
  return db_.watchRows<db::Message>(QStringLiteral("player_id = ? AND read_at IS NULL"), {playerId},
                                    QStringLiteral("created_at ASC"));
}

RowsWatch<db::Message> MessagesStore::watchKindForTournament(const QString& tournamentId, int64_t kind) {
  return db_.watchRows<db::Message>(QStringLiteral("tournament_id = ? AND kind = ?"), {tournamentId, kind},
                                    QStringLiteral("created_at ASC"));
}

RowsWatch<db::TournamentChatMessage> TournamentChatStore::watchMessages(const QString& tournamentId) {
  return db_.watchRows<db::TournamentChatMessage>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                                  QStringLiteral("created_at ASC"));
}

}  // namespace kx::providers
