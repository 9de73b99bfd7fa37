// A club of 300 members in 20 groups with one season of 52 weekly challenges
// (3 awards each), every member scoring in every challenge with 3 attempts:
// 15,600 scores and 46,800 attempts. Prints one line per figure: a recorded
// attempt (recompute, rewards, trophies), a direct score, the season
// standings after it and the season final. With KX_BENCH_DB set the
// finalised database is left at that path.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

#include "core/repositories/club_challenges_repository.h"
#include "core/util/clock.h"
#include "support/challenge_club.h"
#include "support/event_loop.h"

using namespace kx;
using namespace kx::db;

namespace {

const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");
constexpr int kMembers = 300, kGroups = 20, kWeeks = 52, kAttempts = 3;

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double cpuMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QByteArray keep = qgetenv("KX_BENCH_DB");
  AppDatabase::Options options = AppDatabase::localOnly(dir.path());
  if (!keep.isEmpty()) {
    options.path = QString::fromLocal8Bit(keep);
    QFile::remove(options.path);
  }
  AppDatabase db(options);
  db.open();
  FixedClock clock(Timestamp::utc(1767225600LL * 1000000).addSeconds(kWeeks * 7 * 86400));  // end of the season
  ClubChallengesRepository repo(db, &clock, std::make_shared<RandomSource>(11));
  RandomSource rng(5);
  const Timestamp seasonStart = Timestamp::utc(1767225600LL * 1000000);

  const auto built = test::buildChallengeClub(db, repo, rng, kOrg, seasonStart, kMembers, kGroups, kWeeks, kAttempts);
  const QStringList& members = built.members;
  const QStringList& challenges = built.challenges;
  const QString& season = built.season;
  std::printf(
      "club: %d members in %d groups, %d challenges, %lld scores, %lld attempts, %lld trophies, %lld artifacts, "
      "%lld legends\n",
      kMembers, kGroups, kWeeks,
      (long long)toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_scores")).scalar()),
      (long long)toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_attempts")).scalar()),
      (long long)toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_trophies")).scalar()),
      (long long)toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_artifacts")).scalar()),
      (long long)toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM club_challenge_legends")).scalar()));

  // The lists the season standings are made from, as the screens watch them.
  auto scoresWatch = repo.watchScores(kOrg);
  auto challengesWatch = repo.watchChallenges(kOrg);
  scoresWatch->current();
  challengesWatch->current();
  test::drainEvents();

  // A recorded attempt that moves its member to the top of the last week, a
  // direct score in an earlier week, then the standings from the updated lists.
  const QString last = challenges.back();
  const bool lowerBetter = (kWeeks - 1) % 2 == 1;
  std::vector<double> attempt, attemptCpu, direct, directCpu, standings, standingsCpu;
  for (int k = 0; k < 7; ++k) {
    clock.advanceSeconds(60);
    RecordAttemptArgs a;
    a.challengeId = last;
    a.organizationId = kOrg;
    a.playerId = members[k * 37 % kMembers];
    a.recordedBy = a.playerId;
    a.value = lowerBetter ? -1.0 - k : 1000.0 + k;
    auto t0 = std::chrono::steady_clock::now();
    double c0 = cpuMs();
    repo.recordAttempt(a);
    attempt.push_back(msSince(t0));
    attemptCpu.push_back(cpuMs() - c0);
    test::drainEvents();

    RecordScoreArgs s;
    s.challengeId = challenges[size_t(k)];
    s.organizationId = kOrg;
    s.playerId = members[(k * 53 + 11) % kMembers];
    s.value = (k % 2 == 1) ? -5.0 - k : 2000.0 + k;
    s.recordedBy = members[0];
    s.confirmed = true;
    s.confirmedBy = members[0];
    t0 = std::chrono::steady_clock::now();
    c0 = cpuMs();
    repo.recordScore(s);
    direct.push_back(msSince(t0));
    directCpu.push_back(cpuMs() - c0);

    t0 = std::chrono::steady_clock::now();
    c0 = cpuMs();
    const int runs = scoresWatch->runCount();
    test::waitUntil([&] { return scoresWatch->runCount() > runs; });
    QStringList seasonChallenges;
    for (const auto& c : challengesWatch->value())
      if (c.seasonId == season) seasonChallenges << c.id;
    std::vector<SeasonScoreEntry> entries;
    entries.reserve(scoresWatch->value().size());
    for (const auto& sc : scoresWatch->value()) entries.push_back({sc.challengeId, sc.playerId, sc.points});
    const auto table = ChallengeScoring::seasonStandings(seasonChallenges, entries);
    standings.push_back(msSince(t0));
    standingsCpu.push_back(cpuMs() - c0);
    if (table.size() != size_t(kMembers)) std::fprintf(stderr, "standings: %zu rows\n", table.size());
  }
  auto t0 = std::chrono::steady_clock::now();
  const double c0 = cpuMs();
  repo.finalizeSeason(kOrg, season);
  const double final = msSince(t0), finalCpu = cpuMs() - c0;

  // Medians of seven; the processor time beside them tells a busy machine.
  std::printf("recorded attempt: %.1f ms\n", median(attempt));
  std::printf("direct score: %.1f ms\n", median(direct));
  std::printf("season standings: %.1f ms\n", median(standings));
  std::printf("season final: %.1f ms\n", final);
  std::printf(
      "(processor time: attempt %.1f, direct score %.1f, standings %.1f, final %.1f ms; "
      "targets 50 ms each, the final 200 ms)\n",
      median(attemptCpu), median(directCpu), median(standingsCpu), finalCpu);
  db.close();
  return 0;
}
