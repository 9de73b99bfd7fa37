/*
 * Keeps an organisation's player groups and their members in two local tables, joined in memory
 * when they are read. The watches rerun the same readers that callers can use directly. Creating
 * and updating write the group's own row only; membership changes through a separate call that
 * compares the wanted list with the stored one and writes just the difference.
 */
#include "core/repositories/player_groups_repository.h"

#include <QHash>

#include "core/util/clock.h"
#include "core/util/uuid.h"

namespace kx {

using db::PlayerGroup;
using db::PlayerGroupMember;

std::vector<PlayerGroupWithMembers> PlayerGroupsRepository::groups(const QString& organizationId) {
  {
    // All memberships are read once and sorted by group, which avoids a query per group. A group
    // without members still appears, because `value` returns an empty set for an unknown id.
    QHash<QString, QSet<QString>> byGroup;
    for (const auto& m : db_.selectRows<PlayerGroupMember>(QStringLiteral("organization_id = ?"), {organizationId}))
      byGroup[m.groupId].insert(m.playerId);
    std::vector<PlayerGroupWithMembers> out;
    for (auto& g : db_.selectRows<PlayerGroup>(QStringLiteral("organization_id = ?"), {organizationId},
                                               QStringLiteral("name ASC"))) {
      // Copied first: the braces are evaluated from left to right, so `g` has already been moved
      // from when the member set is looked up.
      const QString id = g.id;
      out.push_back({std::move(g), byGroup.value(id)});
    }
    return out;
  }
}

std::shared_ptr<db::Watch<std::vector<PlayerGroupWithMembers>>> PlayerGroupsRepository::watchGroups(
    const QString& organizationId) {
  // Both tables are named because the result mixes them; with the groups alone, a change of
  // members would go unnoticed.
  return db_.watch<std::vector<PlayerGroupWithMembers>>(
      {QStringLiteral("player_groups"), QStringLiteral("player_group_members")},
      [this, organizationId] { return groups(organizationId); });
}

QSet<QString> PlayerGroupsRepository::members(const QString& groupId) {
  QSet<QString> out;
  for (const auto& m : db_.selectRows<PlayerGroupMember>(QStringLiteral("group_id = ?"), {groupId}))
    out.insert(m.playerId);
  return out;
}

std::shared_ptr<db::Watch<QSet<QString>>> PlayerGroupsRepository::watchMembers(const QString& groupId) {
  return db_.watch<QSet<QString>>({QStringLiteral("player_group_members")},
                                  [this, groupId] { return members(groupId); });
}

QString PlayerGroupsRepository::createGroup(const QString& organizationId, const GroupValues& v) {
  const Timestamp now = Clock::instance().nowUtc();
  db::PlayerGroupsCompanion c;
  c.id = uuidV4();
  c.organizationId = organizationId;
  c.name = v.name;
  c.minSize = v.minSize;
  c.maxSize = v.maxSize;
  c.color = v.color;
  c.logoData = v.logoData;
  c.leaderPlayerId = v.leaderPlayerId;
  c.groupType = std::optional<int64_t>(v.groupType);
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return c.id.value;
}

// Writes all the values given, changed or not, so callers pass the complete set. The organisation
// and the creation time are not touched.
void PlayerGroupsRepository::updateGroup(const QString& id, const GroupValues& v) {
  db::PlayerGroupsCompanion c;
  c.name = v.name;
  c.minSize = v.minSize;
  c.maxSize = v.maxSize;
  c.color = v.color;
  c.logoData = v.logoData;
  c.leaderPlayerId = v.leaderPlayerId;
  c.groupType = std::optional<int64_t>(v.groupType);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {id});
}

void PlayerGroupsRepository::deleteGroup(const QString& id) {
  // Members go before the group, so that no membership is left pointing at a group already
  // deleted.
  db_.deleteWhere<PlayerGroupMember>(QStringLiteral("group_id = ?"), {id});
  db_.deleteWhere<PlayerGroup>(QStringLiteral("id = ?"), {id});
}

// Members who stay keep their row with its id and creation time. With a and b stored and b, c, c
// wanted, a is deleted, b is untouched and c is inserted once; an empty list removes everybody.
void PlayerGroupsRepository::setMembers(const QString& groupId, const QString& organizationId,
                                        const QStringList& playerIds) {
  db_.transaction([&] {
    // Read inside the transaction, so the comparison and the writes that follow from it belong
    // together.
    const QSet<QString> current = members(groupId);
    const QSet<QString> wanted(playerIds.begin(), playerIds.end());
    for (const QString& id : current)
      if (!wanted.contains(id))
        db_.deleteWhere<PlayerGroupMember>(QStringLiteral("group_id = ? AND player_id = ?"), {groupId, id});
    const Timestamp now = Clock::instance().nowUtc();
    QSet<QString> added;
    for (const QString& id : playerIds) {
      // `current` skips members already stored, `added` skips repeats within the given list.
      if (current.contains(id) || added.contains(id)) continue;
      added.insert(id);
      db::PlayerGroupMembersCompanion m;
      m.id = uuidV4();
      m.organizationId = organizationId;
      m.groupId = groupId;
      m.playerId = id;
      m.createdAt = now;
      db_.insert(m);
    }
  });
}

}  // namespace kx
