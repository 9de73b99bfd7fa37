#pragma once
// What the tournaments tab shows: the status groups, the filters and search,
// the rows of its list, and who may act on which tournament.
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "core/auth/tournament_rights.h"
#include "core/db/tables/tournaments.h"

namespace kx {

class AppLocalizations;

enum class StatusGroup { all, activeOrUpcoming, running, upcoming, finished };
enum class DurationFilter { single, multi };

QString statusGroupName(StatusGroup g);
StatusGroup statusGroupFromName(const QString& name);  // `all` for an unknown name
QString durationName(DurationFilter d);
std::optional<DurationFilter> durationFromName(const std::optional<QString>& name);

// 0, 1, 6 upcoming; 2 running; every other status finished.
StatusGroup groupOf(int64_t status);
// The end lies on a later local calendar day than the start.
bool isMultiDay(const db::Tournament& t);

struct TabFilters {
  StatusGroup status = StatusGroup::all;
  std::optional<DurationFilter> duration;
  bool onlyDirector = false;
  bool onlyMine = false;
  QString search;
};

bool tournamentMatches(const db::Tournament& t, const TabFilters& f, const QSet<QString>& managedIds,
                       const std::optional<QString>& userId, const AppLocalizations& l10n);

// Directors (role 2) see only the tournaments they direct.
std::vector<db::Tournament> restrictToRole(const std::vector<db::Tournament>& list, std::optional<int> role,
                                           const QSet<QString>& managedIds);
// Admins and superadmins manage every tournament, a director those they direct.
bool canManage(std::optional<int> role, const QSet<QString>& managedIds, const QString& tournamentId);

struct TabRow {
  enum class Kind { header, tile, trash };
  Kind kind = Kind::tile;
  StatusGroup group = StatusGroup::upcoming;
  int count = 0;  // headers: tiles in the group
  db::Tournament tournament;
  int tileIndex = 0;  // position among all tiles, from 0
};

// Groups running, upcoming, finished (each newest start first), headers only
// under `all` and `activeOrUpcoming`, the trash last under `all`.
std::vector<TabRow> buildTabRows(const std::vector<db::Tournament>& visible, const TabFilters& f,
                                 const QSet<QString>& managedIds, const std::optional<QString>& userId,
                                 const AppLocalizations& l10n, bool trashShown);

}  // namespace kx
