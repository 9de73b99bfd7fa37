#include "core/repositories/member_rights.h"

#include <algorithm>
#include <map>

#include "core/auth/permissions.h"
#include "core/auth/table_write_rules.h"
#include "core/db/app_database.h"
#include "core/db/tables/player_guardians.h"
#include "core/util/errors.h"

namespace kx {

using namespace db;

namespace {

std::map<const AppDatabase*, StoreActor>& actors() {
  static std::map<const AppDatabase*, StoreActor> a;
  return a;
}

// The user's own player or one of his wards.
bool speaksFor(AppDatabase& db, const User& user, const QString& playerId) {
  if (playerId.isEmpty() || !user.playerId || user.playerId->isEmpty()) return false;
  if (playerId == *user.playerId) return true;
  return db
      .selectFirst<PlayerGuardian>(QStringLiteral("guardian_player_id = ? AND child_player_id = ?"),
                                   {*user.playerId, playerId})
      .has_value();
}

}  // namespace

void setStoreActor(const AppDatabase& db, StoreActor actor) {
  if (actor) actors()[&db] = std::move(actor);
  else actors().erase(&db);
}

StoreActor storeActor(const AppDatabase& db) {
  const auto it = actors().find(&db);
  return it == actors().end() ? StoreActor{} : it->second;
}

namespace {

// What the rule of `table` lets the user write with `op`: any row, or only
// one naming his own player (or a ward's).
struct RowRight {
  bool anyRow = false;
  bool ownRow = false;
};

RowRight rowRightOf(const User& user, const QString& table, QChar op) {
  const auto* rule = auth::tableWriteRule(table);
  if (!rule || user.role == 1 || user.role == 3) return {true, true};
  // View-only and scoreboard sessions write nothing.
  if (user.role == 4 || user.role == 5) return {};
  const int level = auth::Permissions(user).moduleLevel(rule->area);
  int need = op == u'i' ? rule->insertLevel : op == u'u' ? rule->updateLevel : rule->deleteLevel;
  if (user.role == 2 && rule->directorLevel) need = std::min(need, *rule->directorLevel);
  if (level >= need) return {true, true};
  return {false, !rule->ownerColumns.isEmpty() && rule->ownerOps.contains(op) && level >= rule->ownerLevel};
}

}  // namespace

bool mayWriteOwnRow(const std::optional<User>& user, const QString& table, QChar op) {
  return user && rowRightOf(*user, table, op).ownRow;
}

void requireRowRight(AppDatabase& db, const QString& table, QChar op, const QStringList& ownerPlayerIds) {
  const StoreActor actor = storeActor(db);
  const std::optional<User> user = actor ? actor() : std::nullopt;
  if (!user) return;
  const RowRight right = rowRightOf(*user, table, op);
  if (right.anyRow) return;
  if (right.ownRow && std::any_of(ownerPlayerIds.begin(), ownerPlayerIds.end(),
                                  [&](const QString& id) { return speaksFor(db, *user, id); }))
    return;
  throw StateError(QStringLiteral("permission_denied"));
}

}  // namespace kx
