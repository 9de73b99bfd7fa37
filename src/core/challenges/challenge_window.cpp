/*
 * Compares calendar days, so the end day itself still takes attempts; a challenge without an end
 * date never counts as ended.
 */
#include "core/challenges/challenge_window.h"

#include "core/events/event_rules.h"

namespace kx {

bool challengeWindowEnded(const db::ClubChallenge& c, QDate today) {
  return c.endsAt && today > events::localDay(*c.endsAt);
}

bool challengeTakesAttempts(const db::ClubChallenge& c, QDate today) {
  return c.status == db::ClubChallengeStatus::active && !challengeWindowEnded(c, today);
}

}  // namespace kx
