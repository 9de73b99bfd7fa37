#pragma once
// What a member may record through the stores he writes himself: his answers
// to event dates, his poll votes, his challenge attempts and scores, his
// friendships, duels and reactions. The stores check the user of the session in force at the
// write against the same table rules the server applies, so a write the
// server would refuse is neither stored nor queued here.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/db/tables/users.h"

namespace kx {

namespace db {
class AppDatabase;
}

// The user whose session is in force over `db` (none: nobody signed in).
using StoreActor = std::function<std::optional<db::User>()>;

// Without an actor the stores over `db` check nothing, as for a local
// database nobody signed in to. An empty function removes it.
void setStoreActor(const db::AppDatabase& db, StoreActor actor);
StoreActor storeActor(const db::AppDatabase& db);

// Refuses (StateError "permission_denied") unless the actor may write a row
// of `table` with `op` ('i', 'u' or 'd'): with the table's level in its area,
// or, where the rule lets owners write, with the owner level for a row that
// names his own player or a ward's in `ownerPlayerIds`. Only for tables whose
// rule binds no tournament.
void requireRowRight(db::AppDatabase& db, const QString& table, QChar op, const QStringList& ownerPlayerIds);

// Whether the rules let `user` write with `op` a row of `table` that names
// his own player: what the screens offer a member for himself, so that they
// offer what the server takes and nothing it refuses. Only for tables whose
// rule binds no tournament.
bool mayWriteOwnRow(const std::optional<db::User>& user, const QString& table, QChar op);

}  // namespace kx
