/*
 * Builds the names shown for players and users from their stored fields. A nickname that is not
 * blank wins over first and last name, except in `formalName`, and a blank last name leaves the
 * first name alone. `distinctNames` starts from `displayName`, groups players whose names read
 * alike, and adds a distinguishing mark within groups of two or more.
 */
#include "core/db/display_names.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "core/util/text.h"

namespace kx::db {

namespace {
// A missing nickname and one of only white space both come out empty, so callers need a single
// test.
QString trimmedNickname(const Player& p) { return p.nickname ? trimText(*p.nickname) : QString(); }
}  // namespace

QString PlayerDisplayName::displayName(const Player& p) {
  const QString n = trimmedNickname(p);
  if (!n.isEmpty()) return n;
  return formalName(p);
}

QString PlayerDisplayName::listName(const Player& p) {
  const QString n = trimmedNickname(p);
  if (!n.isEmpty()) return n;
  const QString last = trimText(p.lastName);
  if (last.isEmpty()) return p.firstName;
  return last + QStringLiteral(", ") + p.firstName;
}

QString PlayerDisplayName::formalName(const Player& p) {
  const QString last = trimText(p.lastName);
  if (last.isEmpty()) return p.firstName;
  return p.firstName + QLatin1Char(' ') + last;
}

// Each field is searched by itself: "hans" finds Hans Müller, but "hans müller" does not match
// across his first and last name.
bool PlayerDisplayName::matchesQuery(const Player& p, const QString& query) {
  const QString q = trimText(query).toLower();
  if (q.isEmpty()) return true;
  if (p.firstName.toLower().contains(q)) return true;
  if (p.lastName.toLower().contains(q)) return true;
  return p.nickname && p.nickname->toLower().contains(q);
}

QHash<QString, QString> PlayerDisplayName::distinctNames(const std::vector<Player>& players) {
  std::vector<const Player*> all;
  all.reserve(players.size());
  for (const auto& p : players) all.push_back(&p);
  return distinctNames(all);
}

QHash<QString, QString> PlayerDisplayName::distinctNames(const std::vector<const Player*>& players) {
  QHash<QString, QString> out;
  // Namesakes are names alike as a member reads them: case and accents aside.
  QHash<QString, std::vector<const Player*>> byName;
  std::vector<QString> order;
  QSet<QString> seen;
  for (const Player* p : players) {
    // Null entries and repeated ids are skipped, so a player listed twice does not become his own
    // namesake.
    if (!p || seen.contains(p->id)) continue;
    seen.insert(p->id);
    const QString shown = displayName(*p);
    out.insert(p->id, shown);
    // Composing first gives an "é" stored as one character and one stored as "e" plus accent the
    // same key.
    const QString key = normalizeMatchName(shown.normalized(QString::NormalizationForm_C));
    auto& group = byName[key];
    if (group.empty()) order.push_back(key);
    group.push_back(p);
  }
  // Tried in this order; an empty result means the player has no such detail.
  const std::vector<std::function<QString(const Player&)>> additions{
      [](const Player& p) { return p.homeTown ? trimText(*p.homeTown) : QString(); },
      [](const Player& p) { return p.birthYear ? QString::number(*p.birthYear) : QString(); },
      [](const Player& p) {
        return p.playerNumber ? QStringLiteral("#") + QString::number(*p.playerNumber) : QString();
      },
  };
  for (const QString& key : order) {
    const auto& group = byName[key];
    if (group.size() < 2) continue;
    for (size_t i = 0; i < group.size(); ++i) {
      const Player& p = *group[i];
      QString addition;
      // The first thing of this player's that none of the others shares.
      for (const auto& of : additions) {
        const QString mine = of(p);
        if (mine.isEmpty()) continue;
        const bool shared = std::any_of(group.begin(), group.end(), [&](const Player* o) {
          return o != &p && of(*o).compare(mine, Qt::CaseInsensitive) == 0;
        });
        if (!shared) {
          addition = mine;
          break;
        }
      }
      // The place counts the whole group, so a second player without a mark gets "(2)" even when
      // the first shows a town.
      if (addition.isEmpty()) addition = QString::number(i + 1);
      out[p.id] = displayName(p) + QStringLiteral(" (") + addition + QLatin1Char(')');
    }
  }
  return out;
}

QString UserDisplayName::displayUsername(const User& u) {
  if (u.username.isEmpty()) return {};
  // A first character outside the 16-bit range takes two units, which `left(1)` would split; such
  // names stay as stored.
  if (u.username[0].isSurrogate()) return u.username;
  return u.username.left(1).toUpper() + u.username.mid(1);
}

}  // namespace kx::db
