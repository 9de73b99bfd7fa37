#pragma once
// The names under which players and users appear everywhere.
#include <QString>

#include "core/db/tables/players.h"
#include "core/db/tables/users.h"

namespace kx::db {

struct PlayerDisplayName {
  // Nickname when not blank, else "First Last" (first name as stored).
  static QString displayName(const Player& p);
  // Nickname when not blank, else "Last, First" — the sort key of lists.
  static QString listName(const Player& p);
  // "First Last", never the nickname.
  static QString formalName(const Player& p);
  // Case-insensitive substring of first, last or nickname; blank matches all.
  static bool matchesQuery(const Player& p, const QString& query);
};

struct UserDisplayName {
  static QString displayUsername(const User& u);
};

}  // namespace kx::db
