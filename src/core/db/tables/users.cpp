/*
 * Defines the users table and converts module_permissions between JSON text and a map from module
 * to level. Reading drops single bad entries and keeps the rest, while writing takes the map as
 * given.
 */
#include "core/db/tables/users.h"

namespace kx::db {
KX_DEFINE_TABLE(User, UsersCompanion, KX_USERS_COLUMNS, "users", {"organization_id", "username"}, {"email"},
                {"player_id"})
}  // namespace kx::db

#include <cmath>

namespace kx::db {

// Built during static initialization, so initializers in other source files must not rely on it.
// The parser does not check module names against it.
const QStringList kPermissionModules = {QStringLiteral("masterdata"), QStringLiteral("tournaments"),
                                        QStringLiteral("venues"),     QStringLiteral("scoreboard"),
                                        QStringLiteral("helpers"),    QStringLiteral("events"),
                                        QStringLiteral("challenges")};

QMap<QString, int> parseModulePermissions(const std::optional<QString>& text) {
  QMap<QString, int> out;
  if (!text || kx::trimText(*text).isEmpty()) return out;
  const Json j = Json::parse(text->toStdString(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // JSON booleans and numeric strings are not numbers here, so true or "2" is skipped.
    if (!it.value().is_number()) continue;
    const double v = it.value().get<double>();
    if (!std::isfinite(v)) continue;
    // Truncating before the range check lets 3.9 count as 3 and -0.5 as 0, while 4 is skipped.
    const int64_t level = int64_t(std::trunc(v));
    if (level < 0 || level > 3) continue;
    out.insert(QString::fromStdString(it.key()), int(level));
  }
  return out;
}

std::optional<QString> serializeModulePermissions(const QMap<QString, int>& overrides) {
  if (overrides.isEmpty()) return std::nullopt;
  Json j = Json::object();
  for (auto it = overrides.begin(); it != overrides.end(); ++it) j[it.key().toStdString()] = it.value();
  return QString::fromStdString(j.dump());
}

}  // namespace kx::db
