/*
 * Declares how player groups are read, watched and changed through one database. A group travels
 * with its member ids, so size limits can be tested without another query. Group fields and the
 * member list are written by separate calls.
 */
#pragma once
// The club's player groups and their members.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/player_groups.h"

namespace kx {

struct PlayerGroupWithMembers {
  db::PlayerGroup group;
  QSet<QString> memberIds;
  // An unset limit rules nothing out, and a count equal to a limit is in range: with minSize 4,
  // three members are below, four are not.
  bool belowMin() const { return group.minSize && memberIds.size() < *group.minSize; }
  bool aboveMax() const { return group.maxSize && memberIds.size() > *group.maxSize; }
  bool outOfRange() const { return belowMin() || aboveMax(); }
};

struct GroupValues {
  QString name;
  std::optional<int64_t> minSize, maxSize, color;
  std::optional<QString> logoData, leaderPlayerId;
  int64_t groupType = 0;
};

class PlayerGroupsRepository {
 public:
  explicit PlayerGroupsRepository(db::AppDatabase& db) : db_(db) {}

  // The organisation's groups by name, each with its members.
  std::vector<PlayerGroupWithMembers> groups(const QString& organizationId);
  std::shared_ptr<db::Watch<std::vector<PlayerGroupWithMembers>>> watchGroups(const QString& organizationId);
  QSet<QString> members(const QString& groupId);
  std::shared_ptr<db::Watch<QSet<QString>>> watchMembers(const QString& groupId);

  QString createGroup(const QString& organizationId, const GroupValues& v);
  void updateGroup(const QString& id, const GroupValues& v);  // none clears
  void deleteGroup(const QString& id);
  void setMembers(const QString& groupId, const QString& organizationId, const QStringList& playerIds);

 private:
  // Held by reference and not owned, so the database must outlive the repository.
  db::AppDatabase& db_;
};

}  // namespace kx
