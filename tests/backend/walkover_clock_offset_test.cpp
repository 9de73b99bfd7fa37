// A walkover written on a device whose clock is off stays a walkover on every
// device: the server keeps its played_at at the row's creation moment.
#include <gtest/gtest.h>

#include "core/db/tables/tournaments.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/clock.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::test;

namespace {

// Gives a copy of the team's line, or nothing if the table does not list the team, so callers
// assert on the result before reading it.
std::optional<TeamStats> statsOf(const std::vector<TeamStats>& table, const QString& team) {
  for (const auto& s : table)
    if (s.id == team) return s;
  return std::nullopt;
}

// A table as "team played/wins pointsFor:pointsAgainst" in its order.
std::string tableText(const std::vector<TeamStats>& table) {
  // A team with one win of 13:5 reads as the first eight characters of its id followed by "1/1
  // 13:5". Since the lines keep the table's order, comparing two texts checks the ranking as well
  // as the figures.
  QStringList out;
  for (const auto& s : table)
    out << QStringLiteral("%1 %2/%3 %4:%5")
               .arg(s.id.left(8))
               .arg(s.played)
               .arg(s.wins)
               .arg(s.pointsFor)
               .arg(s.pointsAgainst);
  return out.join(QStringLiteral(", ")).toStdString();
}

TEST(WalkoverAgainstBackend, StaysAWalkoverWhateverTheDrawingDevicesClock) {
  // The whole run is done once for each direction of the clock error, with a new club and new
  // devices each time, so nothing carries over from the first pass.
  for (const int offset : {3600, -3600}) {
    SCOPED_TRACE(offset);
    Club club;
    Device a(club), b(club);
    skewDeviceClock(*a.db, a.sync, offset);
    TurnierRepository ra(*a.db), rb(*b.db);
    const QString tid = newId();
    const Timestamp now = Clock::instance().nowUtc();
    db::TournamentsCompanion t;
    t.id = tid;
    t.organizationId = club.org;
    t.name = QStringLiteral("Aufgabe");
    t.startDate = now;
    t.status = int64_t(2);
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(1);
    t.rounds = std::optional<int64_t>(3);
    t.createdAt = now;
    t.updatedAt = now;
    a.db->insert(t);
    std::vector<TeamDraft> drafts;
    for (int i = 1; i <= 4; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("T%1").arg(i);
      drafts.push_back(d);
    }
    ra.createTurnierTeams(now, club.org, drafts, tid);
    ra.generateFirstRound(tid);
    // A match without a second team is passed over. Four teams make two matches, each entered as
    // 13:5, which completes round 1 before the next one is drawn.
    for (const auto& m : ra.getRoundMatches(tid))
      if (m.teamBId) ra.recordRoundResult(m.id, 13, 5);
    ASSERT_EQ(ra.generateNextRound(tid), std::optional<int64_t>(2));
    // the draw reaches the server before the withdrawal
    a.cleanCycle();
    b.cleanCycle();
    std::optional<QString> gone;
    // Takes the second team of the first paired match in round 2. The server query below relies on
    // this choice, as it looks for the team in team_b_id.
    for (const auto& m : ra.getRoundMatches(tid))
      if (m.roundNo == 2 && m.teamBId && !gone) gone = m.teamBId;
    ASSERT_TRUE(gone);
    ra.withdrawTurnierTeam(*gone, tid);
    const auto before = ra.standings(tid);
    const auto goneBefore = statsOf(before, *gone);
    ASSERT_TRUE(goneBefore);
    // Two rounds are drawn, but only the match of round 1 counts as played; the walkover of round
    // 2 must not raise the number to 2.
    EXPECT_EQ(goneBefore->played, 1);
    // The drawing device finishes its cycles before the other one starts, so that b fetches the
    // withdrawal and not the state before it.
    a.cleanCycle();
    a.cleanCycle();
    b.cleanCycle();

    // Equal played_at and created_at are what marks the walkover on the server, and exactly one
    // such row is expected for this team in round 2.
    const auto walkovers = LocalBackend::sql(
        QStringLiteral("SELECT count(*) FROM tournament_round_matches WHERE tournament_id = $1 AND round_no = 2 "
                       "AND team_b_id = $2 AND played_at = created_at"),
        {tid, *gone});
    ASSERT_EQ(walkovers.size(), 1u);
    EXPECT_EQ(walkovers[0][0].value_or(QString()).toStdString(), "1");
    // Both devices are measured against the table taken before the sync, so a walkover turned into
    // a played match on either of them would show in played, in the points or in the order.
    for (auto* d : {&a, &b}) {
      SCOPED_TRACE(d == &a ? "drawing device" : "other device");
      TurnierRepository repo(*d->db);
      const auto table = repo.standings(tid);
      const auto goneNow = statsOf(table, *gone);
      ASSERT_TRUE(goneNow);
      EXPECT_EQ(goneNow->played, goneBefore->played);
      EXPECT_EQ(goneNow->pointsFor, goneBefore->pointsFor);
      EXPECT_EQ(goneNow->pointsAgainst, goneBefore->pointsAgainst);
      EXPECT_EQ(tableText(table), tableText(before));
    }
    // nothing of round 2 was played, so round 1 can still be taken back
    EXPECT_NO_THROW(rb.deleteRound(tid, 1));
  }
}

}  // namespace
