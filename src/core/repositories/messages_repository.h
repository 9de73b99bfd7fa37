#pragma once
// The member inbox store: marking notices read. (The inbox's lists, writes
// and deletions join it with the messages screens.)
#include <QSet>
#include <QStringList>
#include <optional>

#include "core/db/app_database.h"

namespace kx {

class MessagesRepository {
 public:
  explicit MessagesRepository(db::AppDatabase& db) : db_(db) {}

  // One notice for one member, unless he switched in-app notices off or
  // muted the kind; an empty id writes nothing.
  void create(const QString& body, int64_t kind, const QString& organizationId, const QString& playerId,
              const QString& title, const std::optional<QString>& tournamentId = std::nullopt);
  // The same notice for every distinct recipient who wants it, in one batch
  // with one time.
  void broadcast(const QString& body, int64_t kind, const QString& organizationId, const QStringList& playerIds,
                 const QString& title, const std::optional<QString>& tournamentId = std::nullopt);
  // The ids that take notices of `kind`: the players who did not switch
  // them off or mute the kind, and ids without a player row.
  QSet<QString> internalRecipients(const QStringList& playerIds, int64_t kind);

  // Sets read_at and updated_at to now (UTC); an already read message gets the new time.
  void markRead(const QString& id);
  // One update of all the given rows with one time; nothing for no ids.
  void markReadAll(const QStringList& ids);

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
