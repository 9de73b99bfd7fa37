// The challenges list's summary of the scores, read as counts and the rows
// that place, against ranking every challenge's rows as the list once did: on
// seeded clubs full of equal values and equal times (some written with a
// local offset, so their stored texts do not sort as their instants), in
// both scoring modes, rows written in no order of their values.
#include <gtest/gtest.h>

#include "club_fixture.h"
#include "core/challenges/challenge_scoring.h"
#include "core/db/tables/club_challenge_scores.h"

using namespace kx;
using namespace kx::test;

namespace {

// The summary as ranking every row gives it.
ChallengeListSummary rankedInFull(db::AppDatabase& db, const QString& player) {
  std::map<QString, int64_t> modes;
  for (const auto& c : db.selectRows<db::ClubChallenge>()) modes[c.id] = c.scoringMode;
  QHash<QString, std::vector<ChallengeResultEntry>> results;
  ChallengeListSummary out;
  for (const auto& s :
       db.selectRows<db::ClubChallengeScore>(QStringLiteral("organization_id = ?"), {kOrg}, QStringLiteral("rowid"))) {
    results[s.challengeId].push_back({s.playerId, s.recordedAt, s.value});
    if (s.playerId == player) out.mine.push_back({s.challengeId, s.recordedAt, s.points});
  }
  for (auto it = results.begin(); it != results.end(); ++it) {
    const auto order = ChallengeScoring::rankOrder(*it, modes[it.key()]);
    auto& st = out.challenges[it.key()];
    st.participants = int(it->size());
    st.leaderId = order.front();
    if (const int at = order.indexOf(player); at >= 0) st.myPlace = at + 1;
  }
  return out;
}

struct ListSummary : ClubFixture {};

TEST_F(ListSummary, PlacesAsRankingEveryRowOnSeededClubs) {
  const QStringList players = addPlayers({"A", "B", "C", "D", "E", "F", "G"});
  const Timestamp base = Timestamp::utc(1780000000LL * 1000000);
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
    db->execute(QStringLiteral("DELETE FROM club_challenge_scores"));
    RandomSource rng{uint32_t(seed)};
    QStringList challenges;
    for (int k = 0; k < 6; ++k) challenges << challenge(std::nullopt, int64_t(rng.nextInt(2)));
    int n = 0;
    for (const QString& c : challenges) {
      auto in = rng.shuffled(std::vector<QString>(players.begin(), players.end()));
      in.resize(size_t(rng.nextInt(players.size() + 1)));
      for (const QString& p : in) {
        db::ClubChallengeScoresCompanion s;
        s.id = QStringLiteral("s%1-%2").arg(seed).arg(n++);
        s.organizationId = kOrg;
        s.challengeId = c;
        s.playerId = p;
        // Few values and few instants: most rows tie with another.
        s.value = double(rng.nextInt(3)) / 2.0;
        const int64_t micros = base.micros() + rng.nextInt(3) * 3600 * 1000000LL;
        s.recordedAt = rng.nextInt(2) ? Timestamp::utc(micros) : Timestamp::withOffset(micros, 2 * 3600);
        s.points = rng.nextInt(40);
        s.updatedAt = base;
        db->insert(s);
      }
    }
    for (const QString& p : players) {
      SCOPED_TRACE(p.toStdString());
      EXPECT_EQ(repo.readListSummary(kOrg, p), rankedInFull(*db, p));
    }
    // Without a player: counts and leaders only.
    auto none = rankedInFull(*db, QStringLiteral("-"));
    EXPECT_EQ(repo.readListSummary(kOrg, std::nullopt), none);
  }
}

}  // namespace
