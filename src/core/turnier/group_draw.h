#pragma once
// Draw order that keeps members of a player group next to each other, so that
// cutting the order into teams puts them in the same or neighbouring teams.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/util/random_source.h"

namespace kx {

// The parts of `player_groups` and `player_group_members` rows the draw reads.
struct GroupNameRecord {
  QString id;
  QString name;
};
struct GroupMembershipRecord {
  QString groupId;
  QString playerId;
};

// Player id -> group id.
using PrimaryGroups = QHash<QString, QString>;

QStringList orderKeepingGroupsTogether(const QStringList& playerIds, const PrimaryGroups& primaryGroups,
                                       RandomSource& rng);

// Pure core of the primary-group lookup: the store reads the organisation's
// groups and memberships (in the order its queries return them) and hands
// them in. A player's primary group is the one whose name sorts first.
PrimaryGroups primaryGroupByPlayer(const std::vector<GroupNameRecord>& groups,
                                   const std::vector<GroupMembershipRecord>& memberships);

}  // namespace kx
