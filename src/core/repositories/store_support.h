#pragma once
// Small pieces shared by the tournament store's repositories.
#include <QString>
#include <optional>

#include "core/db/app_database.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/util/timestamp.h"

namespace kx::store {

// COUNT(*) AS c of a custom select.
int64_t count(db::AppDatabase& db, const QString& sql, const db::SqlArgs& args);

// Trimmed nickname, else trimmed first name.
QString greetingName(const db::Player& p);

// A tournament name between „ and ".
QString quoted(const QString& name);

// Inserts one notice row (read when readAt is given). `own`: written for what
// this run's member just did (see isOwnNotice).
void insertNotice(db::AppDatabase& db, const QString& organizationId, const QString& playerId,
                  const QString& tournamentId, int64_t kind, const QString& title, const QString& body,
                  const Timestamp& now, std::optional<Timestamp> readAt = std::nullopt, bool own = true);

// Notices this run of the application wrote for its member's own doing (a
// draw, a start, a result, a message he sent). The arrival popup leaves them
// out: nobody is interrupted by news of what he just did; they stay unread in
// the inbox and come with the popup of the next start.
void noteOwnNotice(const QString& messageId);
bool isOwnNotice(const QString& messageId);

// 23:59:59 local time on the local calendar day of `endDate`, as an instant.
Timestamp closingMoment(const Timestamp& endDate);

// 00:00 local time of the local calendar day of `t`.
Timestamp localMidnight(const Timestamp& t);

// Renumbers current positions 1..n by row, slot, id; writes only changed rows.
void recomputePositions(db::AppDatabase& db, const QString& tournamentId, const Timestamp& now);

// The ladder cell of a position.
std::pair<int64_t, int64_t> cellOf(int64_t position);

}  // namespace kx::store
