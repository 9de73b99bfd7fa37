/*
 * Defines the group and membership tables, computes colour luminance and picks one primary group
 * per player. The database overload of primaryGroupByPlayer loads the groups and memberships of
 * one organisation and hands them to the in-memory overload, which chooses in a single pass.
 */
#include "core/db/tables/player_groups.h"

namespace kx::db {
KX_DEFINE_TABLE(PlayerGroup, PlayerGroupsCompanion, KX_PLAYER_GROUPS_COLUMNS, "player_groups")
KX_DEFINE_TABLE(PlayerGroupMember, PlayerGroupMembersCompanion, KX_PLAYER_GROUP_MEMBERS_COLUMNS, "player_group_members",
                {"group_id", "player_id"})
}  // namespace kx::db

#include <cmath>

#include "core/db/app_database.h"

namespace kx::db {

double relativeLuminance(int64_t argb) {
  auto channel = [argb](int shift) {
    // The mask drops the other bytes, alpha included: 0xFFE53935 at shift 16 gives 0xE5, so 229 /
    // 255 = 0.898.
    const double c = double((uint64_t(argb) >> shift) & 0xFF) / 255.0;
    // Undoes the sRGB gamma, because the weights below apply to linear light.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

QHash<QString, QString> primaryGroupByPlayer(const std::vector<PlayerGroup>& groups,
                                             const std::vector<PlayerGroupMember>& members) {
  QHash<QString, QString> nameOf;
  for (const auto& g : groups) nameOf.insert(g.id, g.name);
  QHash<QString, QString> primary;
  // Memberships in "B", then "A", then "C" leave the player with "A": the second replaces the
  // first, the third is skipped.
  for (const auto& m : members) {
    auto it = primary.find(m.playerId);
    if (it != primary.end()) {
      // QString's < compares UTF-16 code units, the plain character-code order.
      if (nameOf.value(*it) <= nameOf.value(m.groupId)) continue;
      *it = m.groupId;
    } else {
      primary.insert(m.playerId, m.groupId);
    }
  }
  return primary;
}

QHash<QString, QString> primaryGroupByPlayer(AppDatabase& db, const QString& organizationId) {
  return primaryGroupByPlayer(
      db.selectRows<PlayerGroup>(QStringLiteral("organization_id = ?"), {organizationId}),
      db.selectRows<PlayerGroupMember>(QStringLiteral("organization_id = ?"), {organizationId}));
}

}  // namespace kx::db
