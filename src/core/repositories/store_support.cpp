/*
 * Helpers that write inbox notices, work out day boundaries in local time and keep ladder
 * positions dense. Notices written for the member's own actions are also remembered by id in a
 * process-wide set, which lasts until the application ends and is not stored.
 */
#include "core/repositories/store_support.h"

#include "core/pyramid/pyramid_logic.h"
#include "core/util/uuid.h"

#include <QSet>

namespace kx::store {

using namespace kx::db;

int64_t count(AppDatabase& db, const QString& sql, const SqlArgs& args) { return toInt(db.select(sql, args).scalar()); }

QString greetingName(const Player& p) {
  // A nickname of blanks only trims to nothing and so falls back to the first name.
  const QString nick = p.nickname.value_or(QString()).trimmed();
  return nick.isEmpty() ? p.firstName.trimmed() : nick;
}

QString quoted(const QString& name) { return QStringLiteral("\u201E") + name + QLatin1Char('"'); }

void insertNotice(AppDatabase& db, const QString& organizationId, const QString& playerId, const QString& tournamentId,
                  int64_t kind, const QString& title, const QString& body, const Timestamp& now,
                  std::optional<Timestamp> readAt, bool own) {
  MessagesCompanion m;
  m.id = uuidV4();
  m.organizationId = organizationId;
  m.playerId = playerId;
  m.tournamentId = std::optional<QString>(tournamentId);
  m.kind = kind;
  m.title = title;
  m.body = body;
  if (readAt) m.readAt = std::optional<Timestamp>(*readAt);
  m.createdAt = now;
  m.updatedAt = now;
  db.insert(m);
  // Noted after the insert, so an insert that throws leaves no id behind in the set.
  if (own) noteOwnNotice(m.id.value);
}

namespace {
// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
QSet<QString>& ownNotices() {
  static QSet<QString> ids;
  return ids;
}
}  // namespace

void noteOwnNotice(const QString& messageId) { ownNotices().insert(messageId); }
bool isOwnNotice(const QString& messageId) { return ownNotices().contains(messageId); }

Timestamp closingMoment(const Timestamp& endDate) {
  // Converted to local time before the fields are replaced, because the calendar day depends on
  // the zone: 23:30 UTC is already the next day at UTC+2.
  auto f = endDate.toLocal().fields();
  f.hour = 23;
  f.minute = 59;
  f.second = 59;
  f.millisecond = 0;
  f.microsecond = 0;
  return Timestamp::fromFields(f, false);
}

Timestamp localMidnight(const Timestamp& t) {
  auto f = t.toLocal().fields();
  f.hour = f.minute = f.second = f.millisecond = f.microsecond = 0;
  return Timestamp::fromFields(f, false);
}

void recomputePositions(AppDatabase& db, const QString& tournamentId, const Timestamp& now) {
  // The id as last sort key gives players who share a cell a fixed order, so a second run changes
  // nothing.
  const auto rows = db.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                                    QStringLiteral("current_row ASC, current_slot ASC, id ASC"));
  int64_t k = 0;
  for (const auto& r : rows) {
    ++k;
    // Stored positions 1, 3, 4 become 1, 2, 3: the first row is skipped and keeps its updatedAt,
    // the other two are written.
    if (r.currentPosition == k) continue;
    TournamentPlayersCompanion c;
    c.currentPosition = k;
    c.updatedAt = now;
    db.update(c, QStringLiteral("id = ?"), {r.id});
  }
}

std::pair<int64_t, int64_t> cellOf(int64_t position) {
  const auto rs = PyramidLogic::rowSlotOfPosition(int(position));
  return {rs.first, rs.second};
}

}  // namespace kx::store
