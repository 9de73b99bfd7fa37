#include "core/db/display_names.h"

#include "core/util/text.h"

namespace kx::db {

namespace {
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

bool PlayerDisplayName::matchesQuery(const Player& p, const QString& query) {
  const QString q = trimText(query).toLower();
  if (q.isEmpty()) return true;
  if (p.firstName.toLower().contains(q)) return true;
  if (p.lastName.toLower().contains(q)) return true;
  return p.nickname && p.nickname->toLower().contains(q);
}

QString UserDisplayName::displayUsername(const User& u) {
  if (u.username.isEmpty()) return {};
  if (u.username[0].isSurrogate()) return u.username;
  return u.username.left(1).toUpper() + u.username.mid(1);
}

}  // namespace kx::db
