#pragma once
// The club the start-up benchmarks open: 2,000 players and 300 drawn
// tournaments of eight, the newest today, one a day before it.
#include <QStringList>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/repositories/tournaments_repository.h"
#include "core/util/clock.h"

namespace kx::bench {

// Answers the players' ids.
inline QStringList fillStartClub(db::AppDatabase& database, const Timestamp& now) {
  QStringList ids;
  database.transaction([&] {
    for (int i = 0; i < 2000; ++i) {
      db::PlayersCompanion c;
      c.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
      c.firstName = QStringLiteral("Vorname%1").arg(i);
      c.lastName = QStringLiteral("Nachname");
      c.createdAt = now;
      c.updatedAt = now;
      database.insert(c);
      ids << c.id.value;
    }
  });
  TournamentsRepository repo(database);
  for (int t = 0; t < 300; ++t)
    repo.createAndDraw(QStringLiteral("Turnier %1").arg(t), db::AppDatabase::kDefaultOrganizationId,
                       ids.mid((t * 8) % 1992, 8), now.addSeconds(-t * 86400), 0);
  return ids;
}

}  // namespace kx::bench
