#pragma once
// How far the session's effective user may use each area of the application:
// role defaults, per-user overrides, and the session roles a role may choose.
#include <QMap>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/db/tables/users.h"

namespace kx::auth {

namespace area {
inline const QString masterdata = QStringLiteral("masterdata");
inline const QString tournaments = QStringLiteral("tournaments");
inline const QString venues = QStringLiteral("venues");
inline const QString scoreboard = QStringLiteral("scoreboard");
inline const QString helpers = QStringLiteral("helpers");
inline const QString events = QStringLiteral("events");
inline const QString challenges = QStringLiteral("challenges");
}  // namespace area

class Permissions {
 public:
  explicit Permissions(std::optional<db::User> user = std::nullopt) : user_(std::move(user)) {}

  int moduleLevel(const QString& areaKey) const;
  bool canAccess(const QString& a) const { return moduleLevel(a) > 0; }
  bool canWriteArea(const QString& a) const { return moduleLevel(a) > 1; }
  bool canManageArea(const QString& a) const { return moduleLevel(a) == 3; }

  bool isAdmin() const;
  bool canOpenMasterdata() const { return canAccess(area::masterdata); }
  bool canCreateTournament() const { return canWriteArea(area::tournaments); }
  bool canManageChallenges() const { return canManageArea(area::challenges); }
  bool canManageEvents() const { return canManageArea(area::events); }
  bool canControlScoreboard() const { return canManageArea(area::scoreboard); }

  const std::optional<db::User>& user() const { return user_; }

 private:
  const QMap<QString, int>& overrides() const;

  std::optional<db::User> user_;
  mutable std::optional<QMap<QString, int>> overrides_;
};

// Overrides read leniently; see db::parseModulePermissions.
QMap<QString, int> parseModulePermissions(const std::optional<QString>& text);
// JSON of the entries in their order, without those at -1 (the role default).
QString encodeModulePermissions(const std::vector<std::pair<QString, int>>& levels);

// The roles a signed-in role may act in for the session, in offered order.
std::vector<int> sessionRolesFor(int role);

}  // namespace kx::auth
