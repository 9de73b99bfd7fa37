/*
 * Builds one message row and inserts it through the given database without opening a transaction,
 * so the notice stands or falls with the caller's own writes.
 */
#include "core/repositories/welcome_notice.h"

#include "core/db/app_database.h"
#include "core/db/tables/messages.h"
#include "core/util/uuid.h"

namespace kx {

QString insertWelcomeNotice(db::AppDatabase& db, const QString& organizationId, const QString& playerId,
                            const QString& title, const QString& body, const Timestamp& now) {
  db::MessagesCompanion m;
  m.id = uuidV4();
  m.organizationId = organizationId;
  m.playerId = playerId;
  m.tournamentId = std::optional<QString>();
  m.kind = int64_t(kWelcomeNoticeKind);
  m.title = title;
  m.body = body;
  m.readAt = std::optional<Timestamp>();
  // The caller's time, so the notice can match the row it accompanies.
  m.createdAt = now;
  m.updatedAt = now;
  db.insert(m);
  return m.id.value;
}

}  // namespace kx
