/*
 * Decides whether the user in force over a database may write a row, from the table's rule and the
 * players the row names. One map, shared by the whole process, ties each database to the function
 * that names its user. That function is called anew at each check, so a change of user takes
 * effect at the next write.
 */
#include "core/repositories/member_rights.h"

#include <algorithm>
#include <map>

#include "core/auth/table_write_rules.h"
#include "core/db/app_database.h"
#include "core/db/tables/player_guardians.h"
#include "core/util/errors.h"

namespace kx {

using namespace db;

namespace {

// Keyed by address: an entry stays until `setStoreActor` gets an empty function for the same
// database object.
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

// What the rule of `table` lets the user write with `op`; a table without a
// rule is not the stores' to check.
auth::TableRight rowRightOf(const User& user, const QString& table, QChar op) {
  const auto* rule = auth::tableWriteRule(table);
  return rule ? auth::tableRight(*rule, user, op) : auth::TableRight{true, true};
}

}  // namespace

// Without a user the answer is no, whereas `requireRowRight` lets the write pass in that case.
bool mayWriteOwnRow(const std::optional<User>& user, const QString& table, QChar op) {
  return user && rowRightOf(*user, table, op).ownRow;
}

void requireRowRight(AppDatabase& db, const QString& table, QChar op, const QStringList& ownerPlayerIds) {
  const StoreActor actor = storeActor(db);
  const std::optional<User> user = actor ? actor() : std::nullopt;
  if (!user) return;
  const auth::TableRight right = rowRightOf(*user, table, op);
  if (right.anyRow) return;
  // One matching id is enough: a row naming players A and B passes if the user speaks for either.
  // An empty list never passes here.
  if (right.ownRow && std::any_of(ownerPlayerIds.begin(), ownerPlayerIds.end(),
                                  [&](const QString& id) { return speaksFor(db, *user, id); }))
    return;
  throw StateError(QStringLiteral("permission_denied"));
}

}  // namespace kx
