/*
 * Gives a test a throwaway database in a temporary directory and stops the clock at a known
 * minute. The Keys value picks the options the database opens with, and the add helpers stamp
 * their rows from the stopped clock, so rows share one time until a test advances it. The
 * read-only flag and the Clock instance live outside the fixture, so the destructor resets both.
 */
#pragma once
// A fresh database with and without foreign keys, a fixed clock, and
// players, tournaments and participants in a line each.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/db/app_database.h"
#include "core/db/read_only_guard.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/util/clock.h"
#include "support/event_loop.h"

namespace kx::test {

enum class Keys { on, off };
inline const char* keysName(const ::testing::TestParamInfo<Keys>& i) {
  return i.param == Keys::on ? "foreignKeysOn" : "foreignKeysOff";
}

struct MessagesDb {
  // Declared before db and therefore destroyed after it: the database object is gone before its
  // directory is removed.
  QTemporaryDir dir;
  std::unique_ptr<db::AppDatabase> db;
  std::shared_ptr<FixedClock> clock =
      std::make_shared<FixedClock>(Timestamp::fromFields({2026, 3, 14, 9, 30, 0, 0, 0}, true));

  explicit MessagesDb(Keys keys = Keys::on) {
    // Installed before the database opens, so code that asks Clock during opening already sees 14
    // March 2026, 09:30 UTC.
    Clock::setInstance(clock);
    auto opts = keys == Keys::on ? db::AppDatabase::localOnly(dir.path()) : db::AppDatabase::directSync(dir.path());
    opts.guarded = true;
    db = std::make_unique<db::AppDatabase>(opts);
    db->open();
  }
  ~MessagesDb() {
    // A failed ASSERT leaves a test early, possibly with read-only mode still on; clearing it here
    // keeps it from refusing the next test's writes.
    db::setReadOnlyModeActive(false);
    Clock::setInstance(nullptr);
  }

  // A player; `enabled` and `muted` none leave the notice settings missing.
  QString addPlayer(const QString& id, const QString& first = QStringLiteral("Anna"),
                    const QString& last = QStringLiteral("Berg"), std::optional<bool> enabled = true,
                    std::optional<int64_t> muted = 0, std::optional<QString> nickname = std::nullopt) {
    db::PlayersCompanion c;
    c.id = id;
    c.firstName = first;
    c.lastName = last;
    c.nickname = nickname;
    c.notifInternalEnabled = enabled;
    c.notifInternalMutedKinds = muted;
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
    return id;
  }
  QString addTournament(const QString& id, const QString& name, std::optional<bool> allowPlayerPosts = std::nullopt,
                        int64_t status = 2) {
    db::TournamentsCompanion c;
    c.id = id;
    c.name = name;
    c.startDate = clock->nowUtc();
    c.status = status;
    c.chatAllowPlayerPosts = allowPlayerPosts;
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
    return id;
  }
  void addParticipant(const QString& tournamentId, const QString& playerId, int64_t row, int64_t slot = 1) {
    db::TournamentPlayersCompanion c;
    // The id follows from the pair, so adding "a" to "t" twice gives "t-a" both times.
    c.id = tournamentId + QLatin1Char('-') + playerId;
    c.tournamentId = tournamentId;
    c.playerId = playerId;
    c.startPosition = row;
    c.currentPosition = row;
    c.currentRow = row;
    c.currentSlot = slot;
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
  }
  int64_t count(const char* table, const QString& where = {}, const db::SqlArgs& args = {}) {
    // Table name and condition become part of the SQL text; values belong in args, which are bound
    // to the ? marks.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return db::toInt(db->select(sql, args).scalar());
  }
};

struct MessagesDbTest : ::testing::TestWithParam<Keys> {
  // gtest sets the parameter before it constructs the test object, so a member initialiser may
  // read it.
  MessagesDb m{GetParam()};
  db::AppDatabase& db() { return *m.db; }
};

}  // namespace kx::test
