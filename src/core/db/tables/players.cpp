#include "core/db/tables/players.h"

namespace kx::db {
KX_DEFINE_TABLE(Player, PlayersCompanion, KX_PLAYERS_COLUMNS, "players")
}  // namespace kx::db

#include "core/db/app_database.h"

namespace kx::db {

int64_t nextPlayerNumber(AppDatabase& db, const QString& organizationId) {
  const auto r =
      db.select(QStringLiteral("SELECT MAX(player_number) FROM players WHERE organization_id = ?"), {organizationId});
  int64_t next = toInt(r.scalar(), 0) + 1;
  // Never hand out a number a row of the organisation already holds.
  while (toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM players WHERE organization_id = ? AND player_number = ?"),
                         {organizationId, next})
                   .scalar()) > 0) {
    ++next;
  }
  return next;
}

}  // namespace kx::db
