#include "core/repositories/messages_repository.h"

#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/util/clock.h"
#include "core/util/uuid.h"

namespace kx {

QSet<QString> MessagesRepository::internalRecipients(const QStringList& playerIds, int64_t kind) {
  if (playerIds.isEmpty()) return {};
  QStringList marks;
  db::SqlArgs args;
  for (const auto& id : playerIds) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  QSet<QString> found, retained;
  for (const auto& p : db_.selectRows<db::Player>(QStringLiteral("id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), args)) {
    found.insert(p.id);
    if (p.notifInternalEnabled.value_or(true) && !db::isMessageKindMuted(p.notifInternalMutedKinds, kind)) retained.insert(p.id);
  }
  for (const auto& id : playerIds)
    if (!found.contains(id)) retained.insert(id);
  return retained;
}

void MessagesRepository::create(const QString& body, int64_t kind, const QString& organizationId,
                                const QString& playerId, const QString& title,
                                const std::optional<QString>& tournamentId) {
  if (playerId.isEmpty()) return;
  broadcast(body, kind, organizationId, {playerId}, title, tournamentId);
}

void MessagesRepository::broadcast(const QString& body, int64_t kind, const QString& organizationId,
                                   const QStringList& playerIds, const QString& title,
                                   const std::optional<QString>& tournamentId) {
  QStringList ids;
  for (const auto& id : playerIds)
    if (!id.isEmpty() && !ids.contains(id)) ids << id;
  const QSet<QString> keep = internalRecipients(ids, kind);
  if (keep.isEmpty()) return;
  const Timestamp now = Clock::instance().nowUtc();
  db_.transaction([&] {
    for (const auto& id : ids) {
      if (!keep.contains(id)) continue;
      db::MessagesCompanion m;
      m.id = uuidV4();
      m.organizationId = organizationId;
      m.playerId = id;
      m.kind = kind;
      m.title = title;
      m.body = body;
      m.tournamentId = tournamentId;
      m.createdAt = now;
      m.updatedAt = now;
      db_.insert(m);
    }
  });
}

void MessagesRepository::markRead(const QString& id) { markReadAll({id}); }

void MessagesRepository::markReadAll(const QStringList& ids) {
  if (ids.isEmpty()) return;
  QStringList marks;
  db::SqlArgs args;
  for (const auto& id : ids) {
    marks << QStringLiteral("?");
    args.push_back(id);
  }
  db::MessagesCompanion c;
  const Timestamp now = Clock::instance().nowUtc();
  c.readAt = std::optional<Timestamp>(now);
  c.updatedAt = now;
  db_.update(c, QStringLiteral("id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), args);
}

}  // namespace kx
