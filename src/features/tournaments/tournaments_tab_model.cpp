/*
 * Turns a list of tournaments into the rows a list view shows. Tournaments that pass the filters
 * are put into one of three groups by status code and sorted by start; headers and a trash row are
 * then added where the status filter calls for them. The functions keep no state of their own:
 * filters, role, user id and managed ids all come in as arguments. Matching and row building both
 * ask groupOf, so a tournament cannot pass the filter as one group and be listed under another.
 * The name functions turn the filter choices into text and back.
 */
#include "features/tournaments/tournaments_tab_model.h"

#include <QDateTime>
#include <algorithm>

#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"

namespace kx {

QString statusGroupName(StatusGroup g) {
  switch (g) {
    case StatusGroup::all: return QStringLiteral("all");
    case StatusGroup::activeOrUpcoming: return QStringLiteral("activeOrUpcoming");
    case StatusGroup::running: return QStringLiteral("running");
    case StatusGroup::upcoming: return QStringLiteral("upcoming");
    case StatusGroup::finished: return QStringLiteral("finished");
  }
  return QStringLiteral("all");
}

StatusGroup statusGroupFromName(const QString& name) {
  // Compares against statusGroupName, so the two directions cannot drift apart. A new group has to
  // join this list too, or its name reads back as `all`.
  for (StatusGroup g : {StatusGroup::all, StatusGroup::activeOrUpcoming, StatusGroup::running, StatusGroup::upcoming,
                        StatusGroup::finished})
    if (statusGroupName(g) == name) return g;
  return StatusGroup::all;
}

QString durationName(DurationFilter d) {
  return d == DurationFilter::single ? QStringLiteral("single") : QStringLiteral("multi");
}

// An absent name equals neither literal and gives none, just as an unknown name does.
std::optional<DurationFilter> durationFromName(const std::optional<QString>& name) {
  if (name == QStringLiteral("single")) return DurationFilter::single;
  if (name == QStringLiteral("multi")) return DurationFilter::multi;
  return std::nullopt;
}

StatusGroup groupOf(int64_t status) {
  if (status == 0 || status == 1 || status == 6) return StatusGroup::upcoming;
  if (status == 2) return StatusGroup::running;
  return StatusGroup::finished;
}

bool isMultiDay(const db::Tournament& t) {
  if (!t.endDate) return false;
  // Dates count, not hours: 22:00 to 01:00 the next day is multi-day, 08:00 to 23:00 is not.
  // Without an end date the tournament counts as single-day.
  return t.endDate->toQDateTime().toLocalTime().date() > t.startDate.toQDateTime().toLocalTime().date();
}

bool tournamentMatches(const db::Tournament& t, const TabFilters& f, const QSet<QString>& managedIds,
                       const std::optional<QString>& userId, const AppLocalizations& l10n) {
  if (f.onlyDirector && !managedIds.contains(t.id)) return false;
  // Without a user id no tournament counts as one's own.
  if (f.onlyMine && (!userId || t.createdByUserId != userId)) return false;
  const StatusGroup g = groupOf(t.status);
  if (f.status == StatusGroup::activeOrUpcoming && g == StatusGroup::finished) return false;
  // `all` and `activeOrUpcoming` must stay out of this comparison: groupOf never returns them, so
  // they would reject every tournament.
  if ((f.status == StatusGroup::running || f.status == StatusGroup::upcoming || f.status == StatusGroup::finished) &&
      g != f.status)
    return false;
  if (f.duration == DurationFilter::multi && !isMultiDay(t)) return false;
  if (f.duration == DurationFilter::single && isMultiDay(t)) return false;
  const QString q = f.search.trimmed().toLower();
  if (q.isEmpty()) return true;
  // One substring search over name, type label and local start year, joined by spaces. "2025"
  // finds that year's tournaments, and a query may run from the name into the type label, but
  // words in another order do not match.
  const QString hay = (t.name + QLatin1Char(' ') + tournamentTypeLabel(l10n, t.type) + QLatin1Char(' ') +
                       QString::number(t.startDate.toQDateTime().toLocalTime().date().year()))
                          .toLower();
  return hay.contains(q);
}

std::vector<db::Tournament> restrictToRole(const std::vector<db::Tournament>& list, std::optional<int> role,
                                           const QSet<QString>& managedIds) {
  // An absent role is unequal to 2 as well, so the list then passes unchanged.
  if (role != 2) return list;
  std::vector<db::Tournament> out;
  for (const auto& t : list)
    if (managedIds.contains(t.id)) out.push_back(t);
  return out;
}

bool canManage(std::optional<int> role, const QSet<QString>& managedIds, const QString& tournamentId) {
  if (!role) return false;
  if (*role == 1 || *role == 3) return true;
  // managedIds counts for role 2 alone; an absent role or any code outside 1 to 3 manages nothing.
  return *role == 2 && managedIds.contains(tournamentId);
}

std::vector<TabRow> buildTabRows(const std::vector<db::Tournament>& visible, const TabFilters& f,
                                 const QSet<QString>& managedIds, const std::optional<QString>& userId,
                                 const AppLocalizations& l10n, bool trashShown) {
  std::vector<db::Tournament> groups[3];
  // groups[i] belongs to order[i], and this order is the one on screen.
  const StatusGroup order[3] = {StatusGroup::running, StatusGroup::upcoming, StatusGroup::finished};
  for (const auto& t : visible) {
    if (!tournamentMatches(t, f, managedIds, userId, l10n)) continue;
    const StatusGroup g = groupOf(t.status);
    for (int i = 0; i < 3; ++i)
      if (order[i] == g) groups[i].push_back(t);
  }
  const bool headers = f.status == StatusGroup::all || f.status == StatusGroup::activeOrUpcoming;
  std::vector<TabRow> rows;
  int tile = 0;
  for (int i = 0; i < 3; ++i) {
    auto& list = groups[i];
    // An empty group yields no header either, so a header's count is at least 1.
    if (list.empty()) continue;
    // Using isAfter as the ordering puts later starts first; equal starts keep their incoming
    // order.
    std::stable_sort(list.begin(), list.end(),
                     [](const db::Tournament& a, const db::Tournament& b) { return a.startDate.isAfter(b.startDate); });
    if (headers) {
      TabRow h;
      h.kind = TabRow::Kind::header;
      h.group = order[i];
      h.count = int(list.size());
      rows.push_back(h);
    }
    for (const auto& t : list) {
      TabRow r;
      r.kind = TabRow::Kind::tile;
      r.group = order[i];
      r.tournament = t;
      // Runs on across groups and skips headers: two running and one upcoming tournament under
      // headers get tile indexes 0, 1 and 2 at rows 1, 2 and 4.
      r.tileIndex = tile++;
      rows.push_back(std::move(r));
    }
  }
  // Independent of the tiles, so the trash row can be the sole row when nothing matches.
  if (f.status == StatusGroup::all && trashShown) {
    TabRow t;
    t.kind = TabRow::Kind::trash;
    rows.push_back(t);
  }
  return rows;
}

}  // namespace kx
