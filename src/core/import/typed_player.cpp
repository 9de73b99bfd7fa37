/*
 * Both lookups reduce the typed text and the stored names to the same key, and one scan decides,
 * so deleted, skipped and guest players are treated alike in both.
 */
#include "core/import/typed_player.h"

#include <functional>

#include "core/ocr/name_match.h"

namespace kx {

namespace {

// The first fitting member ends the scan, while a guest is only remembered: with a guest and later
// a member both fitting, the member is returned.
std::optional<db::Player> firstFitting(const std::vector<db::Player>& players, const QSet<QString>& skip,
                                       const std::function<bool(const db::Player&)>& fits) {
  std::optional<db::Player> guest;
  for (const auto& p : players) {
    if (p.deletedAt || skip.contains(p.id) || !fits(p)) continue;
    if (!p.isGuest.value_or(false)) return p;
    if (!guest) guest = p;
  }
  return guest;
}

}  // namespace

QString typedNameKey(const QString& text) { return normalizeMatchName(text); }

std::optional<db::Player> findTypedPlayer(const QString& first, const QString& last, const QString& nick,
                                          const std::vector<db::Player>& players, const QSet<QString>& skip) {
  const QString f = typedNameKey(first), l = typedNameKey(last), n = typedNameKey(nick);
  // A complete first and last name decides alone; if nobody carries it, the nickname is not tried.
  if (!f.isEmpty() && !l.isEmpty())
    return firstFitting(players, skip, [&](const db::Player& p) {
      return typedNameKey(p.firstName) == f && typedNameKey(p.lastName) == l;
    });
  if (n.isEmpty()) return std::nullopt;
  return firstFitting(players, skip,
                      [&](const db::Player& p) { return typedNameKey(p.nickname.value_or(QString())) == n; });
}

std::optional<db::Player> findTypedPlayer(const QString& line, const std::vector<db::Player>& players,
                                          const QSet<QString>& skip) {
  const QString key = typedNameKey(line);
  // An empty key would otherwise equal a player whose stored names are empty.
  if (key.isEmpty()) return std::nullopt;
  return firstFitting(players, skip, [&](const db::Player& p) {
    const QString f = typedNameKey(p.firstName), l = typedNameKey(p.lastName);
    // Trimming lets a player with only one stored name match "karl" without a stray blank.
    const QString whole = (f + QLatin1Char(' ') + l).trimmed(), swapped = (l + QLatin1Char(' ') + f).trimmed();
    const QString nick = typedNameKey(p.nickname.value_or(QString()));
    return key == whole || key == swapped || (!nick.isEmpty() && key == nick);
  });
}

}  // namespace kx
