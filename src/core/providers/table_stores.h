#pragma once
// The watched lists of the messages and chat stores as far as the
// provider graph reads them. Each is read straight from its tables; the
// virtual operations are where the full repositories, once they exist, or a
// test's fake take over.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/repositories/challenges_repository.h"

namespace kx::providers {

template <class T>
using WatchPtr = std::shared_ptr<db::Watch<T>>;
template <class R>
using RowsWatch = WatchPtr<std::vector<R>>;

class MessagesStore {
 public:
  explicit MessagesStore(db::AppDatabase& db) : db_(db) {}
  virtual ~MessagesStore() = default;
  // Newest first.
  virtual RowsWatch<db::Message> watchAllForPlayer(const QString& playerId);
  // Unread (no read time), oldest first.
  virtual RowsWatch<db::Message> watchUnreadForPlayer(const QString& playerId);
  // Oldest first.
  virtual RowsWatch<db::Message> watchKindForTournament(const QString& tournamentId, int64_t kind);

 protected:
  db::AppDatabase& db_;
};

class TournamentChatStore {
 public:
  explicit TournamentChatStore(db::AppDatabase& db) : db_(db) {}
  virtual ~TournamentChatStore() = default;
  // Oldest first.
  virtual RowsWatch<db::TournamentChatMessage> watchMessages(const QString& tournamentId);

 protected:
  db::AppDatabase& db_;
};

// The match-date challenges have their own repository.
using kx::ChallengeBundle;

}  // namespace kx::providers
