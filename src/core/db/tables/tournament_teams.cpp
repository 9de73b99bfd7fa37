/*
 * Defines the team table and converts member_ids between its comma-separated text and a list.
 * Joining drops repeats but splitting keeps them, so text not written by joinMemberIds can yield
 * the same id twice.
 */
#include "core/db/tables/tournament_teams.h"

namespace kx::db {
KX_DEFINE_TABLE(TournamentTeam, TournamentTeamsCompanion, KX_TOURNAMENT_TEAMS_COLUMNS, "tournament_teams")
}  // namespace kx::db

#include <QSet>

#include "core/util/text.h"

namespace kx::db {

QStringList splitMemberIds(const std::optional<QString>& text) {
  QStringList out;
  if (!text) return out;
  for (const QString& piece : text->split(QLatin1Char(','))) {
    const QString id = trimText(piece);
    if (!id.isEmpty()) out << id;
  }
  return out;
}

std::optional<QString> joinMemberIds(const QStringList& ids) {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& id : ids) {
    const QString t = trimText(id);
    // The trimmed form is compared, so "a", " a" and "b" are stored as "a,b".
    if (t.isEmpty() || seen.contains(t)) continue;
    seen.insert(t);
    kept << t;
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(QLatin1Char(','));
}

}  // namespace kx::db
