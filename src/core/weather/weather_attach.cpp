/*
 * Writes one weather text and a fresh update time to the rows with the given ids, inside one
 * transaction. The kind of row chooses the companion type and, for the two kinds of matches, a
 * further condition that a winner is set.
 */
#include "core/weather/weather_attach.h"

#include "core/db/app_database.h"
#include "core/db/tables/games.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/util/clock.h"

namespace kx {

namespace {

template <class Companion>
int64_t attachTo(db::AppDatabase& db, const QString& decided, const QStringList& ids, const QString& weather) {
  Companion c;
  c.weather = std::optional<QString>(weather);
  c.updatedAt = Clock::instance().nowUtc();
  QStringList marks;
  db::SqlArgs args;
  for (const auto& id : ids) {
    marks << QStringLiteral("?");
    args.emplace_back(id);
  }
  // Two ids give "id IN (?,?)" plus the condition. The ids are bound as arguments, but decided
  // goes into the SQL as it stands and must stay a fixed text.
  return db.update(c, QStringLiteral("id IN (") + marks.join(QLatin1Char(',')) + QStringLiteral(")") + decided, args);
}

}  // namespace

int64_t attachWeather(db::AppDatabase& db, WeatherRows rows, const QStringList& ids, const QString& weather) {
  // Without ids the condition would have an empty list, and an empty weather must not replace one
  // already stored.
  if (ids.isEmpty() || weather.isEmpty()) return 0;
  return db.transaction([&]() -> int64_t {
    switch (rows) {
      case WeatherRows::roundMatches:
        return attachTo<db::TournamentRoundMatchesCompanion>(db, QStringLiteral(" AND winner_team_id IS NOT NULL"), ids,
                                                             weather);
      case WeatherRows::championshipMatches:
        return attachTo<db::TournamentMatchesCompanion>(db, QStringLiteral(" AND winner_id IS NOT NULL"), ids, weather);
      case WeatherRows::games: return attachTo<db::GamesCompanion>(db, QString(), ids, weather);
    }
    return 0;
  });
}

}  // namespace kx
