#pragma once
// How a name typed or imported for a team finds the club's player it names,
// the same in every place that would otherwise create a guest for it: names
// equal once trimmed, case and accents aside ("karl muller" is Karl Müller).
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"

namespace kx {

// The comparable form of a name: lower case, accents folded, blanks collapsed.
QString typedNameKey(const QString& text);

// The player with this first and last name when both are typed, else with
// this nickname; a member before a guest of the same name. Deleted players
// and those in `skip` never.
std::optional<db::Player> findTypedPlayer(const QString& first, const QString& last, const QString& nick,
                                          const std::vector<db::Player>& players, const QSet<QString>& skip = {});
// The same for a whole name on one line: first and last name in either
// order, or the nickname.
std::optional<db::Player> findTypedPlayer(const QString& line, const std::vector<db::Player>& players,
                                          const QSet<QString>& skip = {});

}  // namespace kx
