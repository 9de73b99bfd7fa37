#pragma once
// When a club challenge takes attempts: while it is active and its last day
// has not passed. The list offers logging by it and the record sheet checks it
// again when an attempt is saved.
#include <QDate>

#include "core/db/tables/club_challenges.h"

namespace kx {

// Whether the challenge's last day lies before `today` (local days).
bool challengeWindowEnded(const db::ClubChallenge& c, QDate today);
// Active and its window not ended on `today`.
bool challengeTakesAttempts(const db::ClubChallenge& c, QDate today);

}  // namespace kx
