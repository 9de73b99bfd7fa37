/*
 * Fills a database with a club that has played a season, then enlarges its reward tables. Players,
 * groups, attempts and scores are inserted as plain rows, while season, challenges and awards go
 * through the repository, whose recompute derives the rest from those rows. The second function
 * copies existing artifacts and trophies to other members, so it needs a club that has already
 * earned some; on empty tables it adds nothing.
 */
#include "support/challenge_club.h"

#include <QSet>

#include "core/db/tables/club_challenge_artifacts.h"
#include "core/db/tables/club_challenge_attempts.h"
#include "core/db/tables/club_challenge_trophies.h"
#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"

namespace kx::test {

using namespace kx::db;

ChallengeClub buildChallengeClub(db::AppDatabase& db, ClubChallengesRepository& repo, RandomSource& rng,
                                 const QString& organizationId, const Timestamp& seasonStart, int members, int groups,
                                 int weeks, int attempts) {
  ChallengeClub club;
  club.season = repo.createSeason(QStringLiteral("Saison 2026"), organizationId, false, seasonStart,
                                  seasonStart.addSeconds(int64_t(weeks) * 7 * 86400));
  db.transaction([&] {
    for (int i = 0; i < members; ++i) {
      PlayersCompanion p;
      // Padding to three digits keeps text order equal to number order up to m999.
      p.id = QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
      p.firstName = QStringLiteral("F%1").arg(i);
      p.lastName = QStringLiteral("L");
      p.createdAt = seasonStart;
      p.updatedAt = seasonStart;
      db.insert(p);
      club.members << p.id.value;
    }
    for (int g = 0; g < groups; ++g) {
      PlayerGroupsCompanion group;
      group.id = QStringLiteral("g%1").arg(g);
      group.name = group.id.value;
      group.createdAt = seasonStart;
      group.updatedAt = seasonStart;
      db.insert(group);
      // Deals members out in turn, so each lands in one group: with 7 members and 3 groups, g0
      // gets 0, 3, 6, g1 gets 1, 4 and g2 gets 2, 5.
      for (int k = g; k < members; k += groups) {
        PlayerGroupMembersCompanion m;
        m.id = group.id.value + QLatin1Char('-') + club.members[k];
        m.groupId = group.id.value;
        m.playerId = club.members[k];
        m.createdAt = seasonStart;
        db.insert(m);
      }
    }
    for (int w = 0; w < weeks; ++w) {
      CreateChallengeArgs c;
      c.organizationId = organizationId;
      c.title = QStringLiteral("Woche %1").arg(w + 1);
      c.difficulty = 1 + w % 3;
      // Alternates 0 and 1; the choice of the best attempt below must follow the same parity.
      c.scoringMode = w % 2;
      c.status = ClubChallengeStatus::active;
      c.seasonId = club.season;
      c.cadence = ClubChallengeCadence::weekly;
      c.startsAt = seasonStart.addSeconds(int64_t(w) * 7 * 86400);
      // Ends one second before the next week's start, so neighbouring weeks never overlap.
      c.endsAt = c.startsAt->addSeconds(7 * 86400 - 1);
      const QString id = repo.createChallenge(c);
      club.challenges << id;
      repo.addAward({id, organizationId, QStringLiteral("Teilnahme"), 2, 1});
      repo.addAward({id, organizationId, QStringLiteral("Silber"), 1, 5 * c.difficulty});
      repo.addAward({id, organizationId, QStringLiteral("Gold"), 0, 10 * c.difficulty});
      for (const QString& m : club.members) {
        double best = 0;
        Timestamp bestAt;
        for (int a = 0; a < attempts; ++a) {
          // One decimal place, e.g. 437 becomes 43.7; equal draws give exactly equal doubles,
          // which the tie test below relies on.
          const double v = double(rng.nextInt(1000)) / 10.0;
          const Timestamp at = c.startsAt->addSeconds(rng.nextInt(7 * 86400));
          ClubChallengeAttemptsCompanion row;
          row.id = QStringLiteral("%1-%2-%3").arg(id, m).arg(a);
          row.organizationId = organizationId;
          row.challengeId = id;
          row.playerId = m;
          row.value = v;
          row.recordedBy = std::optional<QString>(m);
          row.recordedAt = at;
          row.updatedAt = at;
          db.insert(row);
          // The first attempt is taken unconditionally, since the initial 0 would beat every
          // positive value in odd weeks, where the lowest wins. On a tie the earlier time counts:
          // 12.5 on Friday, then 12.5 drawn for Tuesday, keeps Tuesday.
          const bool better = a == 0 || (w % 2 == 1 ? v < best : v > best) || (v == best && at.isBefore(bestAt));
          if (better) {
            best = v;
            bestAt = at;
          }
        }
        ClubChallengeScoresCompanion s;
        s.id = id + QLatin1Char('-') + m;
        s.organizationId = organizationId;
        s.challengeId = id;
        s.playerId = m;
        s.value = best;
        s.attempts = int64_t(attempts);
        s.recordedBy = std::optional<QString>(m);
        s.recordedAt = bestAt;
        s.updatedAt = bestAt;
        db.insert(s);
      }
      // Points, rewards and trophies as they stood after the week.
      repo._recompute(*repo._challenge(id));
    }
  });
  return club;
}

void fillClubToSize(db::AppDatabase& db, const QStringList& members, int artifacts, int trophies) {
  // The source rows and their count are fixed before the first insert, so copies are never copied
  // again.
  const auto spread = [&](auto rows, int target, const QString& prefix, auto keyOf, auto give) {
    QSet<QString> held;
    for (const auto& r : rows) held.insert(keyOf(r));
    // Every row earned once more by every member, one member after another.
    const qsizetype n = rows.size();
    // Stops at the target or once every row was offered to every member, so the total may stay
    // below the target.
    for (qsizetype k = 0, have = n; have < target && k < n * members.size(); ++k) {
      auto r = rows[size_t(k % n)];
      // With 3 rows and 4 members, k 0 to 2 go to member 1, k 3 to 5 to member 2, and k 9 to 11
      // wrap round to member 0.
      give(r, members[(k / n + 1) % members.size()]);
      if (held.contains(keyOf(r))) continue;
      held.insert(keyOf(r));
      // The copy still carries its source's id and needs a new one; numbering starts at the
      // existing row count.
      r.id = QStringLiteral("%1-%2").arg(prefix).arg(have++);
      db.insertRow(r);
    }
  };
  db.transaction([&] {
    spread(
        db.selectRows<db::ClubChallengeArtifact>(), artifacts, QStringLiteral("fill-artifact"),
        [](const db::ClubChallengeArtifact& a) { return a.playerId + QLatin1Char('|') + a.artifactKey; },
        [](db::ClubChallengeArtifact& a, const QString& m) { a.playerId = m; });
    // The award is part of the key, so one member can hold several trophies of the same challenge.
    spread(
        db.selectRows<db::ClubChallengeTrophy>(), trophies, QStringLiteral("fill-trophy"),
        [](const db::ClubChallengeTrophy& t) {
          return t.playerId + QLatin1Char('|') + t.challengeId + QLatin1Char('|') + t.awardId;
        },
        [](db::ClubChallengeTrophy& t, const QString& m) { t.playerId = m; });
  });
}

}  // namespace kx::test
