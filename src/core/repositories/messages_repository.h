#pragma once
// The member inbox store: writes notices for one member or many after
// leaving out those who switched in-app notices off or muted the kind,
// watches a member's messages, marks them read and deletes them. It checks
// nothing else: database failures and the read-only guard's refusal reach
// the caller.
#include <QSet>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/messages.h"

namespace kx {

class MessagesRepository {
 public:
  using MessagesWatch = std::shared_ptr<db::Watch<std::vector<db::Message>>>;

  explicit MessagesRepository(db::AppDatabase& db) : db_(db) {}
  virtual ~MessagesRepository() = default;

  // One notice for one member, unless he switched in-app notices off or
  // muted the kind; an empty id writes nothing.
  void create(const QString& body, int64_t kind, const QString& organizationId, const QString& playerId,
              const QString& title, const std::optional<QString>& tournamentId = std::nullopt);
  // The same notice for every distinct non-empty recipient who wants it, in
  // one batch with one time.
  void broadcast(const QString& body, int64_t kind, const QString& organizationId, const QStringList& playerIds,
                 const QString& title, const std::optional<QString>& tournamentId = std::nullopt);
  // Runs `writes` in one transaction, so a run of notices waits for the disk
  // once. A failing write ends the run there: the notices written before it
  // are kept and the failure reaches the caller.
  void writeTogether(const std::function<void()>& writes);

  // Newest first.
  virtual MessagesWatch watchAllForPlayer(const QString& playerId);
  // Unread only, oldest first.
  virtual MessagesWatch watchUnreadForPlayer(const QString& playerId);
  // Oldest first.
  virtual MessagesWatch watchKindForTournament(const QString& tournamentId, int64_t kind);

  // Sets read_at and updated_at to now (UTC); an already read message gets the new time.
  void markRead(const QString& id);
  // One update of all the given rows with one time; nothing for no ids.
  void markReadAll(const QStringList& ids);
  void deleteMessage(const QString& id);
  // One statement; nothing for no ids.
  void deleteMany(const QStringList& ids);
  void deleteAllForPlayer(const QString& playerId);

  // The ids that want a notice of `kind`: those whose player has in-app
  // notices on (or unset) and the kind unmuted, and those with no player row.
  // One query; none for no ids.
  QSet<QString> internalRecipients(const QStringList& playerIds, int64_t kind);

  // The rows of a `SELECT * FROM messages` as messages; a row that cannot be
  // read is left out.
  static std::vector<db::Message> mapRows(const db::QueryResult& rows);

 private:
  MessagesWatch watchSql(const QString& sql, const db::SqlArgs& args);
  void insertAll(const QString& body, int64_t kind, const QString& organizationId, const QStringList& playerIds,
                 const QString& title, const std::optional<QString>& tournamentId);

  db::AppDatabase& db_;
};

}  // namespace kx
