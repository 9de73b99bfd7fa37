#include "core/providers/table_stores.h"

namespace kx::providers {

RowsWatch<db::Message> MessagesStore::watchAllForPlayer(const QString& playerId) {
  return db_.watchRows<db::Message>(QStringLiteral("player_id = ?"), {playerId}, QStringLiteral("created_at DESC"));
}

RowsWatch<db::Message> MessagesStore::watchUnreadForPlayer(const QString& playerId) {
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

WatchPtr<std::vector<ChallengeBundle>> ChallengesStore::watchForTournament(const QString& tournamentId) {
  auto& db = db_;
  return db.watch<std::vector<ChallengeBundle>>(
      {db::Challenge::table().sqlName, db::ChallengeSlot::table().sqlName, db::Player::table().sqlName},
      [&db, tournamentId] {
        std::vector<ChallengeBundle> out;
        for (auto& c : db.selectRows<db::Challenge>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                                     QStringLiteral("status, created_at DESC"))) {
          ChallengeBundle b{c, {}, db.byId<db::Player>(c.challengerId), db.byId<db::Player>(c.opponentId)};
          b.timeSlots = db.selectRows<db::ChallengeSlot>(QStringLiteral("challenge_id = ?"), {c.id},
                                                     QStringLiteral("created_at"));
          out.push_back(std::move(b));
        }
        return out;
      });
}

RowsWatch<db::HelperSlot> HelperStore::watchSlots(const QString& tournamentId) {
  return db_.watchRows<db::HelperSlot>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                       QStringLiteral("start_at ASC, created_at ASC"));
}

RowsWatch<db::HelperSlotSignup> HelperStore::watchSignups(const QString& tournamentId) {
  return db_.watchRows<db::HelperSlotSignup>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                             QStringLiteral("created_at ASC"));
}

}  // namespace kx::providers
