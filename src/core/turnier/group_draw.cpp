/*
 * Builds a random player order in which each primary group forms one unbroken block, and works out
 * that primary group from membership records. The result of primaryGroupByPlayer has the form
 * orderKeepingGroupsTogether takes as its lookup.
 */
#include "core/turnier/group_draw.h"

namespace kx {

QStringList orderKeepingGroupsTogether(const QStringList& playerIds, const PrimaryGroups& primaryGroups,
                                       RandomSource& rng) {
  std::vector<QString> groupOrder;
  QHash<QString, size_t> groupIndex;
  std::vector<std::vector<QString>> members;
  std::vector<QString> ungrouped;
  for (const QString& id : playerIds) {
    auto g = primaryGroups.constFind(id);
    if (g == primaryGroups.constEnd()) {
      ungrouped.push_back(id);
      continue;
    }
    auto it = groupIndex.constFind(*g);
    if (it == groupIndex.constEnd()) {
      // The size is read before the push, so groupIndex, groupOrder and members stay aligned: the
      // first group met gets 0, the second 1.
      it = groupIndex.insert(*g, groupOrder.size());
      groupOrder.push_back(*g);
      members.emplace_back();
    }
    members[*it].push_back(id);
  }
  // One generator, in a fixed order: each group's members, the ungrouped, the groups.
  for (auto& list : members) rng.shuffle(list);
  rng.shuffle(ungrouped);
  std::vector<size_t> order(groupOrder.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  rng.shuffle(order);

  QStringList result;
  result.reserve(playerIds.size());
  for (size_t g : order)
    for (const QString& id : members[g]) result.append(id);
  // Players without a group always follow the last group block, shuffled only among themselves.
  for (const QString& id : ungrouped) result.append(id);
  return result;
}

PrimaryGroups primaryGroupByPlayer(const std::vector<GroupNameRecord>& groups,
                                   const std::vector<GroupMembershipRecord>& memberships) {
  QHash<QString, QString> nameOf;
  for (const GroupNameRecord& g : groups) nameOf.insert(g.id, g.name);
  PrimaryGroups primary;
  for (const GroupMembershipRecord& m : memberships) {
    auto current = primary.constFind(m.playerId);
    // The strict comparison keeps the earlier membership when names are equal. A group id absent
    // from groups compares as an empty name, ahead of any non-empty one.
    if (current == primary.constEnd() ||
        QString::compare(nameOf.value(m.groupId), nameOf.value(*current), Qt::CaseSensitive) < 0)
      primary.insert(m.playerId, m.groupId);
  }
  return primary;
}

}  // namespace kx
