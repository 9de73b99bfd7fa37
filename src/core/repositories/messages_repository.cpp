/*
 * Writes, reads and clears the notices in the members' inbox. Single and broadcast notices meet in
 * one insert path, which first filters the recipients by their settings and then writes a row per
 * remaining member. The watches all run raw SQL over the messages table and share one mapper,
 * which skips rows it cannot read. Lists of ids travel as one JSON parameter, so a statement's
 * text is the same for any number of ids.
 */
#include "core/repositories/messages_repository.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/db/tables/messages.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"
#include "core/repositories/store_support.h"

namespace kx {

namespace {
const QString kMessagesTable = QStringLiteral("messages");

// The ids as one JSON array, bound to `IN (SELECT value FROM json_each(?))`.
QString idArray(const QStringList& ids) {
  // A single bound value also keeps long lists clear of SQLite's limit on the number of
  // parameters.
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

// Null or a value of another type throws, which makes `mapRows` drop the row; an empty text is
// accepted.
QString requiredText(const db::QueryResult::Row& row, const QString& column) {
  const db::SqlValue v = row[column];
  if (!std::holds_alternative<QString>(v)) throw ArgumentError(QStringLiteral("missing text ") + column);
  return std::get<QString>(v);
}

// Takes an integer as it is, cuts a real towards zero (2.9 gives 2) and parses trimmed text (" 3 "
// gives 3). Text such as "2.5", null and everything else throw.
int64_t readInt(const db::SqlValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return int64_t(*d);
  if (const auto* s = std::get_if<QString>(&v)) {
    bool ok = false;
    const qlonglong n = s->trimmed().toLongLong(&ok);
    if (ok) return n;
  }
  throw ArgumentError(QStringLiteral("not an int: ") + db::describe(v));
}

// An integer counts as milliseconds in UTC. Text is tried in the storage form first and as ISO
// only when that fails. Null and reals give none instead of an error, so the caller picks the
// fallback.
std::optional<Timestamp> readDate(const db::SqlValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return Timestamp::fromMillisUtc(*i);
  if (const auto* s = std::get_if<QString>(&v)) {
    if (auto t = Timestamp::tryFromStorageText(*s)) return t;
    return Timestamp::parseIso(*s);
  }
  return std::nullopt;
}
}  // namespace

// Each row is built inside its own try, so a failure loses that row alone and the order of the
// others stays. Ids of message, organisation and player, title, body and kind must be readable;
// tournament and sender stay unset when they are not text.
std::vector<db::Message> MessagesRepository::mapRows(const db::QueryResult& rows) {
  std::vector<db::Message> out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto row = rows[i];
    try {
      db::Message m;
      m.id = requiredText(row, QStringLiteral("id"));
      m.organizationId = requiredText(row, QStringLiteral("organization_id"));
      m.playerId = requiredText(row, QStringLiteral("player_id"));
      m.title = requiredText(row, QStringLiteral("title"));
      m.body = requiredText(row, QStringLiteral("body"));
      const db::SqlValue tournament = row[QStringLiteral("tournament_id")];
      if (const auto* t = std::get_if<QString>(&tournament)) m.tournamentId = *t;
      const db::SqlValue sender = row[QStringLiteral("sender_name")];
      if (const auto* n = std::get_if<QString>(&sender)) m.senderName = *n;
      m.kind = readInt(row[QStringLiteral("kind")]);
      m.readAt = readDate(row[QStringLiteral("read_at")]);
      const Timestamp now = Clock::instance().nowLocal();
      m.createdAt = readDate(row[QStringLiteral("created_at")]).value_or(now);
      m.updatedAt = readDate(row[QStringLiteral("updated_at")]).value_or(now);
      out.push_back(std::move(m));
    } catch (const std::exception&) {
      // One unreadable row never fails the list.
    }
  }
  return out;
}

// The query returns only ids that have a player row, so `found` records those and the last loop
// adds the rest. With ids a, b and c, where a has notices on, b has them off and c has no row, the
// result is a and c.
QSet<QString> MessagesRepository::internalRecipients(const QStringList& playerIds, int64_t kind) {
  if (playerIds.isEmpty()) return {};
  const auto rows =
      db_.select(QStringLiteral("SELECT id, notif_internal_enabled, notif_internal_muted_kinds FROM players "
                                "WHERE id IN (SELECT value FROM json_each(?))"),
                 {idArray(playerIds)});
  QSet<QString> found;
  QSet<QString> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto row = rows[i];
    const QString id = row.textValue(QStringLiteral("id"));
    found.insert(id);
    const bool enabled = row.isNullAt(QStringLiteral("notif_internal_enabled")) ||
                         row.intValue(QStringLiteral("notif_internal_enabled")) != 0;
    // An unset mask is passed on as none and not as 0, which leaves its meaning to
    // `isMessageKindMuted`.
    const std::optional<int64_t> mask =
        row.isNullAt(QStringLiteral("notif_internal_muted_kinds"))
            ? std::nullopt
            : std::optional<int64_t>(row.intValue(QStringLiteral("notif_internal_muted_kinds")));
    if (enabled && !db::isMessageKindMuted(mask, kind)) out.insert(id);
  }
  // Must test `found` and not `out`: otherwise members who were just filtered out would be added
  // again.
  for (const auto& id : playerIds)
    if (!found.contains(id)) out.insert(id);
  return out;
}

void MessagesRepository::create(const QString& body, int64_t kind, const QString& organizationId,
                                const QString& playerId, const QString& title,
                                const std::optional<QString>& tournamentId) {
  if (playerId.isEmpty()) return;
  insertAll(body, kind, organizationId, {playerId}, title, tournamentId);
}

void MessagesRepository::broadcast(const QString& body, int64_t kind, const QString& organizationId,
                                   const QStringList& playerIds, const QString& title,
                                   const std::optional<QString>& tournamentId) {
  QStringList ids;
  QSet<QString> seen;
  // `insertAll` writes a row for each entry of its list, so repeats have to go here. The ids a,
  // empty, b, a become a, b, in the order of their first appearance.
  for (const auto& id : playerIds) {
    if (id.isEmpty() || seen.contains(id)) continue;
    seen.insert(id);
    ids << id;
  }
  insertAll(body, kind, organizationId, ids, title, tournamentId);
}

// The exception is held back until the transaction has ended, because letting it leave the inner
// function would undo the earlier notices too. If the second of three writes throws, the first is
// kept, the third never runs and the caller gets the exception.
void MessagesRepository::writeTogether(const std::function<void()>& writes) {
  std::exception_ptr failed;
  db_.transaction([&] {
    try {
      writes();
    } catch (...) {
      // The failed write rolled back to its own savepoint; the earlier ones commit.
      failed = std::current_exception();
    }
  });
  if (failed) std::rethrow_exception(failed);
}

// The filter's one query, then one batch of rows with one time.
void MessagesRepository::insertAll(const QString& body, int64_t kind, const QString& organizationId,
                                   const QStringList& playerIds, const QString& title,
                                   const std::optional<QString>& tournamentId) {
  // The filter runs before the transaction, so nothing is opened when nobody wants the notice,
  // which includes an empty list.
  const QSet<QString> keep = internalRecipients(playerIds, kind);
  if (keep.isEmpty()) return;
  const Timestamp now = Clock::instance().nowUtc();
  db_.transaction([&] {
    // Walks the caller's list and not `keep`, because a QSet has no fixed order; the rows are
    // inserted in the order the recipients were given.
    for (const auto& id : playerIds) {
      if (!keep.contains(id)) continue;
      db::MessagesCompanion m;
      m.id = uuidV4();
      m.organizationId = organizationId;
      m.playerId = id;
      m.tournamentId = tournamentId;
      m.kind = kind;
      m.title = title;
      m.body = body;
      m.createdAt = now;
      m.updatedAt = now;
      db_.insert(m);
      store::noteOwnNotice(m.id.value);
    }
  });
}

// The reader captures the database and not the repository, which may therefore go before the
// watch; the database may not. The local `db` does not hide the namespace in `db::Message`, as
// lookup before `::` ignores variables.
MessagesRepository::MessagesWatch MessagesRepository::watchSql(const QString& sql, const db::SqlArgs& args) {
  auto& db = db_;
  return db.watch<std::vector<db::Message>>({kMessagesTable},
                                            [&db, sql, args] { return mapRows(db.select(sql, args)); });
}

MessagesRepository::MessagesWatch MessagesRepository::watchAllForPlayer(const QString& playerId) {
  return watchSql(QStringLiteral("SELECT * FROM messages WHERE player_id = ?1 ORDER BY created_at DESC"), {playerId});
}

MessagesRepository::MessagesWatch MessagesRepository::watchUnreadForPlayer(const QString& playerId) {
  return watchSql(
      QStringLiteral("SELECT * FROM messages WHERE player_id = ?1 AND read_at IS NULL ORDER BY created_at ASC"),
      {playerId});
}

MessagesRepository::MessagesWatch MessagesRepository::watchKindForTournament(const QString& tournamentId,
                                                                             int64_t kind) {
  return watchSql(
      QStringLiteral("SELECT * FROM messages WHERE tournament_id = ?1 AND kind = ?2 ORDER BY created_at ASC"),
      {tournamentId, kind});
}

void MessagesRepository::markRead(const QString& id) { markReadAll({id}); }

void MessagesRepository::markReadAll(const QStringList& ids) {
  // Returning here spares an update that could match no row.
  if (ids.isEmpty()) return;
  db::MessagesCompanion c;
  const Timestamp now = Clock::instance().nowUtc();
  // The column is nullable, so the time is wrapped in an optional: the outer field says that it is
  // written, the inner value what is written.
  c.readAt = std::optional<Timestamp>(now);
  c.updatedAt = now;
  db_.update(c, QStringLiteral("id IN (SELECT value FROM json_each(?))"), {idArray(ids)});
}

void MessagesRepository::deleteMessage(const QString& id) {
  db_.deleteWhere<db::Message>(QStringLiteral("id = ?"), {id});
}

void MessagesRepository::deleteMany(const QStringList& ids) {
  if (ids.isEmpty()) return;
  db_.deleteWhere<db::Message>(QStringLiteral("id IN (SELECT value FROM json_each(?))"), {idArray(ids)});
}

void MessagesRepository::deleteAllForPlayer(const QString& playerId) {
  db_.deleteWhere<db::Message>(QStringLiteral("player_id = ?"), {playerId});
}

}  // namespace kx
