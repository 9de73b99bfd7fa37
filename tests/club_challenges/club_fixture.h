/*
 * Opens a temporary database for each test and puts a challenge store over it, both reading the
 * same hand-driven clock. Helpers that add players and groups write rows straight into the
 * database, while challenges and attempts go through the store, so its rules apply to them. Tests
 * then read the outcome back through score and count, or through the database itself.
 */
#pragma once
// A fresh database with a fixed clock and the club challenge store over it.
#include <gtest/gtest.h>

#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/util/clock.h"
#include "support/temp_db.h"

namespace kx::test {

inline const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");

struct ClubFixture : ::testing::Test {
  // The default argument gives gtest the no-argument constructor it needs, while a derived fixture
  // can pass other database options.
  explicit ClubFixture(db::AppDatabase::Options (*config)(const QString&) = &db::AppDatabase::localOnly) : db(config) {}
  TempDb db;
  FixedClock clock{Timestamp::utc(1780000000LL * 1000000)};  // 2026-05-28
  // Must stay below db and clock: members are built in declaration order, and this one takes both.
  ClubChallengesRepository repo{*db, &clock, std::make_shared<RandomSource>(7)};

  QString addPlayer(const QString& id) {
    db::PlayersCompanion c;
    c.id = id;
    c.firstName = id;
    c.lastName = QStringLiteral("L");
    c.createdAt = clock.nowUtc();
    c.updatedAt = clock.nowUtc();
    db->insert(c);
    return id;
  }
  QStringList addPlayers(std::initializer_list<const char*> ids) {
    QStringList out;
    for (const char* id : ids) out << addPlayer(QString::fromUtf8(id));
    return out;
  }
  void addGroup(const QString& id, const QStringList& members) {
    db::PlayerGroupsCompanion g;
    g.id = id;
    g.name = id;
    g.createdAt = clock.nowUtc();
    g.updatedAt = clock.nowUtc();
    db->insert(g);
    for (const QString& m : members) {
      db::PlayerGroupMembersCompanion gm;
      // Built from both ids, so player A in group g gets "g-A"; listing a player twice would
      // repeat the id.
      gm.id = id + QLatin1Char('-') + m;
      gm.groupId = id;
      gm.playerId = m;
      gm.createdAt = clock.nowUtc();
      db->insert(gm);
    }
  }
  CreateChallengeArgs challengeArgs(const QString& title = QStringLiteral("Legen")) {
    CreateChallengeArgs a;
    a.organizationId = kOrg;
    a.title = title;
    a.status = db::ClubChallengeStatus::active;
    return a;
  }
  // Without displayPoints the challenge carries no weight of its own; the duel tests show it then
  // counting 100.
  QString challenge(std::optional<int64_t> displayPoints = std::nullopt, int64_t mode = 0,
                    std::optional<QString> seasonId = std::nullopt) {
    auto a = challengeArgs();
    a.displayPoints = displayPoints;
    a.scoringMode = mode;
    a.seasonId = std::move(seasonId);
    return repo.createChallenge(a);
  }
  std::vector<ChallengeReward> record(const QString& challengeId, const QString& player, double value,
                                      std::optional<Timestamp> at = std::nullopt) {
    RecordAttemptArgs a;
    a.challengeId = challengeId;
    a.organizationId = kOrg;
    a.playerId = player;
    a.recordedBy = player;
    a.value = value;
    a.recordedAt = at;
    return repo.recordAttempt(a);
  }
  std::optional<db::ClubChallengeScore> score(const QString& challengeId, const QString& player) {
    return db->selectFirst<db::ClubChallengeScore>(QStringLiteral("challenge_id = ? AND player_id = ?"),
                                                   {challengeId, player});
  }
  // Table and where become part of the SQL text, so values belong in args; the default "1" matches
  // every row.
  int64_t count(const QString& table, const QString& where = QStringLiteral("1"), const db::SqlArgs& args = {}) {
    return db::toInt(
        db->select(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, args).scalar());
  }
};

}  // namespace kx::test
