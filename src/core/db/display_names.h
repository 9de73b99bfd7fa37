#pragma once
// The names under which players and users appear everywhere.
#include <QHash>
#include <QString>
#include <vector>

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
  // The names of players shown together, by id: each its displayName, and
  // where two or more show the same name, each of them that name with what
  // tells it apart: the home town, else the birth year, else the player
  // number ("Hans Müller (Bonn)", "Hans Müller (1961)", "Hans Müller (#12)"),
  // else its place among them ("Hans Müller (2)").
  static QHash<QString, QString> distinctNames(const std::vector<const Player*>& players);
  static QHash<QString, QString> distinctNames(const std::vector<Player>& players);
};

struct UserDisplayName {
  static QString displayUsername(const User& u);
};

}  // namespace kx::db
