#pragma once
// A club whose members all took part in a season of weekly challenges, made
// straight in the store: members in groups, one active weekly challenge per
// week with three awards, every member with a few attempts and his best as
// the score, points and rewards recomputed after each week.
#include <QStringList>

#include "core/repositories/club_challenges_repository.h"
#include "core/util/random_source.h"

namespace kx::test {

struct ChallengeClub {
  QString season;
  QStringList members;     // "m000", "m001", ...
  QStringList challenges;  // oldest week first
};

ChallengeClub buildChallengeClub(db::AppDatabase& db, ClubChallengesRepository& repo, RandomSource& rng,
                                 const QString& organizationId, const Timestamp& seasonStart, int members, int groups,
                                 int weeks, int attempts);

// Tops the season's rewards up to a club's real size: more of the artifacts
// and trophies earned, handed round the members who lack them.
void fillClubToSize(db::AppDatabase& db, const QStringList& members, int artifacts, int trophies);

}  // namespace kx::test
