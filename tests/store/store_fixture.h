/*
 * Gives store tests a temporary database, a fixed clock installed as the global one, and short
 * ways to add players and read back seats and notices. A test adds players first, hands the
 * returned ids to a repository and then reads what that wrote.
 */
#pragma once
#include <gtest/gtest.h>

#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/util/clock.h"
#include "support/temp_db.h"

namespace kx::test {

struct StoreFixture : ::testing::Test {
  TempDb db;
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Timestamp::utc(1780000000LL * 1000000));
  void SetUp() override { Clock::setInstance(clock); }
  void TearDown() override { Clock::setInstance(nullptr); }

  // Into the fixture's database unless another one is named.
  QStringList addPlayers(int n, const QString& prefix = QStringLiteral("p"), db::AppDatabase* into = nullptr) {
    QStringList ids;
    for (int i = 1; i <= n; ++i) {
      // Padding to three digits keeps text order equal to number order up to 999: p002 sorts
      // before p010.
      const QString id = prefix + QString::number(i).rightJustified(3, QLatin1Char('0'));
      db::PlayersCompanion c;
      c.id = id;
      // Stored with a space on either side; the notice texts are expected to show the name
      // trimmed.
      c.firstName = QStringLiteral(" Name%1 ").arg(i);
      c.lastName = QStringLiteral("L");
      c.createdAt = clock->nowUtc();
      c.updatedAt = clock->nowUtc();
      (into ? *into : *db).insert(c);
      ids << id;
    }
    return ids;
  }
  std::vector<db::TournamentPlayer> seats(const QString& t) {
    return db->selectRows<db::TournamentPlayer>(QStringLiteral("tournament_id = ?"), {t},
                                                QStringLiteral("current_position ASC"));
  }
  // The player must already hold a seat in t, because the result is dereferenced without a check.
  db::TournamentPlayer seatOf(const QString& t, const QString& p) {
    return *db->selectFirst<db::TournamentPlayer>(QStringLiteral("tournament_id = ? AND player_id = ?"), {t, p});
  }
  std::vector<db::Message> messages(const QString& t, int64_t kind) {
    return db->selectRows<db::Message>(QStringLiteral("tournament_id = ? AND kind = ?"), {t, kind});
  }
};

}  // namespace kx::test
