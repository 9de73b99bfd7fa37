/*
 * Judges a list of new names against the names a club already has and against each other. The
 * club's names are read once from the database, then each new name gets the first verdict that
 * applies, and the accepted ones join the comparison for those after them. Nothing is written to
 * the database.
 */
#include "core/players/incoming_names.h"

#include "core/players/name_rule.h"
#include "core/util/text.h"

namespace kx {

// A nickname replaces the whole name unless it is blank: Hans Becker with nickname " Hansi " is
// shown as "Hansi".
QString shownPlayerName(const IncomingName& n) {
  if (n.nickname && !trimText(*n.nickname).isEmpty()) return trimText(*n.nickname);
  if (trimText(n.lastName).isEmpty()) return n.firstName;
  return n.firstName + QLatin1Char(' ') + trimText(n.lastName);
}

std::vector<IncomingNameVerdict> checkIncomingNames(db::AppDatabase& db, const QString& organizationId,
                                                    const std::vector<IncomingName>& names) {
  // The club's names as the server compares them: its players' shown names
  // and the user names of accounts without a player of the club.
  QStringList club;
  for (const auto& r : db.select(QStringLiteral("SELECT first_name, last_name, nickname FROM players WHERE "
                                                "organization_id = ? AND deleted_at IS NULL"),
                                 {organizationId})
                           .rows_)
    club << shownPlayerName({db::toText(r[0]), db::toText(r[1]),
                             db::isNull(r[2]) ? std::nullopt : std::optional<QString>(db::toText(r[2]))});
  // Users linked to a player of this club are left out, so that their user name does not count
  // beside the player's shown name.
  for (const auto& r : db.select(QStringLiteral("SELECT u.username FROM users u WHERE u.organization_id = ?1 AND "
                                                "(u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM players p WHERE "
                                                "p.id = u.player_id AND p.organization_id = ?1))"),
                                 {organizationId})
                           .rows_)
    club << db::toText(r[0]);
  std::vector<IncomingNameVerdict> out;
  QStringList earlier;
  for (const auto& n : names) {
    const QString shown = shownPlayerName(n);
    IncomingNameVerdict v = IncomingNameVerdict::ok;
    // Tested before the shown name, so a nickname does not make up for a missing first name.
    if (trimText(n.firstName).isEmpty()) v = IncomingNameVerdict::empty;
    else if (nameFault(shown) != NameFault::none) v = IncomingNameVerdict::invalid;
    else if (std::any_of(club.begin(), club.end(), [&](const QString& c) { return namesLookAlike(c, shown); }))
      v = IncomingNameVerdict::taken;
    else if (std::any_of(earlier.begin(), earlier.end(), [&](const QString& c) { return namesLookAlike(c, shown); }))
      v = IncomingNameVerdict::twice;
    // Refused names do not block later ones. A new "Eva Roth" listed three times gives ok, twice,
    // twice.
    if (v == IncomingNameVerdict::ok) earlier << shown;
    out.push_back(v);
  }
  return out;
}

}  // namespace kx
