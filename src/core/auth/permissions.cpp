/*
 * Works out a user's level per area from role defaults, then overrides, then the cap for roles 4
 * and 5.
 */
#include "core/auth/permissions.h"

#include "core/util/json.h"

namespace kx::auth {

QMap<QString, int> parseModulePermissions(const std::optional<QString>& text) {
  return db::parseModulePermissions(text);
}

QString encodeModulePermissions(const std::vector<std::pair<QString, int>>& levels) {
  Json j = Json::object();
  for (const auto& [key, level] : levels)
    if (level != -1) j[key.toStdString()] = level;
  return QString::fromStdString(j.dump());
}

// Roles without a case, such as 4 and 5, get an empty list.
std::vector<int> sessionRolesFor(int role) {
  switch (role) {
    case 0: return {0, 6};
    case 1: return {1, 2, 0, 6, 5};
    case 2: return {2, 0, 6, 5};
    case 3: return {3, 1, 2, 0, 6, 5};
    default: return {};
  }
}

const QMap<QString, int>& Permissions::overrides() const {
  // Parsed on first use and kept, as moduleLevel asks for it repeatedly.
  if (!overrides_) overrides_ = user_ ? parseModulePermissions(user_->modulePermissions) : QMap<QString, int>{};
  return *overrides_;
}

bool Permissions::isAdmin() const { return user_ && (user_->role == 1 || user_->role == 3); }

int Permissions::moduleLevel(const QString& areaKey) const {
  const int64_t role = user_ ? user_->role : -1;
  // Returns before the overrides are read, so none can lower these roles.
  if (role == 1 || role == 3) return 3;
  int level;
  if (role == 2) level = 3;
  else level = (areaKey == area::helpers || areaKey == area::events || areaKey == area::challenges) ? 1 : 0;
  auto it = overrides().constFind(areaKey);
  if (it != overrides().constEnd()) level = *it;
  // Comes after the override so that it cannot be lifted: role 4 with an override of 3 ends at 1,
  // with 0 at 0.
  if ((role == 4 || role == 5) && level > 1) level = 1;
  return level;
}

}  // namespace kx::auth
