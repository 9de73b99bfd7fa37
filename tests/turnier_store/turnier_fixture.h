#pragma once
// A small world for the team tournament store: players, a tournament, teams,
// lanes, a fixed clock and a seeded random source.
#include <gtest/gtest.h>

#include <memory>

#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/db/tables/venues.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "support/temp_db.h"

namespace kx::test {

// A fixed clock that moves on by a microsecond at each reading, as a day's
// writes never share an instant: a result is never stored at its draw's time
// (which tells a walkover from a game won by the bye's score).
class TickingClock : public FixedClock {
 public:
  using FixedClock::FixedClock;
  Timestamp nowUtc() const override { return FixedClock::nowUtc().addMicros(++ticks_); }

 private:
  mutable int64_t ticks_ = 0;
};

class TurnierFixture : public ::testing::Test {
 protected:
  static inline const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;

  void SetUp() override {
    clock = std::make_shared<FixedClock>(Timestamp::fromMillisUtc(1760000000000));
    Clock::setInstance(clock);
    random = std::make_shared<RandomSource>(42);
    // Nothing here tests durability; without waiting for the disk on every
    // commit the long runs take seconds instead of minutes.
    db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    db->execute(
        QStringLiteral("INSERT OR IGNORE INTO organizations (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"),
        {kOrg, QStringLiteral("Club"), clock->nowUtc().toStorageText(), clock->nowUtc().toStorageText()});
    repo = std::make_unique<TurnierRepository>(*db, random);
  }
  void TearDown() override { Clock::setInstance(nullptr); }

  QString addPlayer(const QString& first, const QString& last = QStringLiteral("X")) {
    db::PlayersCompanion c;
    const QString id = QStringLiteral("p-") + first;
    c.id = id;
    c.organizationId = kOrg;
    c.firstName = first;
    c.lastName = last;
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
    return id;
  }

  QString addTournament(int64_t system, int64_t variant = 0, const QString& id = QStringLiteral("t1")) {
    db::TournamentsCompanion c;
    c.id = id;
    c.organizationId = kOrg;
    c.name = QStringLiteral("Frühjahrscup");
    c.startDate = clock->nowUtc();
    c.status = int64_t(2);
    c.type = int64_t(4);
    c.tournamentSystem = std::optional<int64_t>(system);
    c.variant = std::optional<int64_t>(variant);
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
    return id;
  }

  void setTournament(const db::TournamentsCompanion& c, const QString& id = QStringLiteral("t1")) {
    db->update(c, QStringLiteral("id = ?"), {id});
  }

  // n teams of one player each, named T1..Tn.
  QStringList addTeams(int n, const QString& tid = QStringLiteral("t1")) {
    std::vector<TeamDraft> drafts;
    for (int i = 1; i <= n; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("T%1").arg(i);
      d.playerIds = {addPlayer(QStringLiteral("%1n%2").arg(tid).arg(i))};
      drafts.push_back(d);
    }
    repo->createTurnierTeams(clock->nowUtc(), kOrg, drafts, tid);
    QStringList ids;
    for (const auto& t : repo->getTeams(tid)) ids << t.id;
    return ids;
  }

  std::vector<db::TournamentRoundMatch> matches(const QString& tid = QStringLiteral("t1")) {
    return repo->getRoundMatches(tid);
  }
  std::vector<db::TournamentRoundMatch> round(int64_t r, const QString& tid = QStringLiteral("t1")) {
    std::vector<db::TournamentRoundMatch> out;
    for (const auto& m : matches(tid))
      if (m.roundNo == r) out.push_back(m);
    return out;
  }
  std::vector<db::TournamentRoundLogData> log(const QString& tid = QStringLiteral("t1")) {
    return db->selectRows<db::TournamentRoundLogData>(QStringLiteral("tournament_id = ?"), {tid},
                                                      QStringLiteral("round_no, seq"));
  }
  std::vector<db::Message> messages(int64_t kind) {
    return db->selectRows<db::Message>(QStringLiteral("kind = ?"), {kind}, QStringLiteral("rowid"));
  }

  // Decides every open real match of the tournament: team A wins 13:k.
  void playOpen(const QString& tid = QStringLiteral("t1"), int64_t pw = 13) {
    int k = 0;
    for (const auto& m : matches(tid))
      if (m.teamBId && !m.winnerTeamId) repo->recordRoundResult(m.id, pw, (k++ % pw));
  }

  // Stores one round match as given; a bye without scores gets 13:7, and
  // scores on both sides decide the match.
  QString addMatch(int64_t roundNo, const QString& a, std::optional<QString> b, std::optional<int64_t> scoreA = {},
                   std::optional<int64_t> scoreB = {}, const QString& tid = QStringLiteral("t1"), int64_t bracket = 0) {
    db::TournamentRoundMatchesCompanion c;
    const QString id = QStringLiteral("m%1").arg(++matchNo_);
    c.id = id;
    c.organizationId = kOrg;
    c.tournamentId = tid;
    c.roundNo = roundNo;
    c.bracket = bracket;
    c.teamAId = std::optional<QString>(a);
    c.teamBId = b;
    if (!b && !scoreA) {
      scoreA = 13;
      scoreB = 7;
    }
    if (scoreA && scoreB) {
      c.scoreA = scoreA;
      c.scoreB = scoreB;
      c.winnerTeamId = std::optional<QString>(*scoreA > *scoreB || !b ? a : *b);
      c.playedAt = std::optional<Timestamp>(clock->nowUtc());
    }
    c.createdAt = clock->nowUtc();
    c.updatedAt = clock->nowUtc();
    db->insert(c);
    return id;
  }
  TempDb db;
  std::shared_ptr<FixedClock> clock;
  std::shared_ptr<RandomSource> random;
  std::unique_ptr<TurnierRepository> repo;
  int matchNo_ = 0;
};

inline QString codeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const StateError& e) {
    return e.code();
  }
  return {};
}

}  // namespace kx::test
