#pragma once
// New players' names as the server will judge them, before any is made: an
// import or a first-run set-up says "created" only for names the server
// keeps. The server refuses a shown name that breaks the name rule
// (invalid_name) and one that looks like another member's of the club
// (name_taken); a list may also name one person twice.
#include <QString>
#include <optional>
#include <vector>

#include "core/db/app_database.h"

namespace kx {

struct IncomingName {
  QString firstName;
  QString lastName;
  std::optional<QString> nickname;
};

enum class IncomingNameVerdict { ok, empty, invalid, taken, twice };

// The name the player is shown by, as the server builds it to judge it.
QString shownPlayerName(const IncomingName& name);

// One verdict per name, in order: empty (no first name), invalid (the name
// rule), taken (looks like a player's or a user's name in `organizationId`),
// twice (looks like an earlier name of the same list).
std::vector<IncomingNameVerdict> checkIncomingNames(db::AppDatabase& db, const QString& organizationId,
                                                    const std::vector<IncomingName>& names);

}  // namespace kx
