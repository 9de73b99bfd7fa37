#pragma once
// The game values the club challenge screens show: the cadence a challenge
// is listed under, the target a member's progress runs to, the how-to steps,
// the daily streak, and which challenges the list shows in which order.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/club_challenges.h"
#include "core/util/timestamp.h"

namespace kx::clubchallenges {

// 1 daily, 2 weekly, 3 monthly; a stored cadence other than 0 as it is.
int64_t challengeCadenceBucket(const db::ClubChallenge& c);
// The tiers' best value, else the number after "von", "aus", "of" or "/"
// in the measure label; none without either.
std::optional<double> challengeTarget(const db::ClubChallenge& c);
// At most six steps from the how-to text, else from the description.
QStringList challengeHowToSteps(const db::ClubChallenge& c);
// Consecutive local days with an entry, ending today or yesterday.
int currentStreakDays(const std::vector<Timestamp>& times, QDate today);
// Whether the challenge's end date lies before `today` (on its end date it is still open).
bool windowEnded(const db::ClubChallenge& c, QDate today);

// What the list's filters ask for.
struct ListFilter {
  bool manages = false;
  QSet<QString> myGroupIds;
  int64_t cadence = 1;
  std::optional<int64_t> status;
  bool openForMe = false;
  QSet<QString> mine;  // challenges the current player has a score in
  std::optional<int> playerClass;
  QString query;
};
bool passesListFilter(const db::ClubChallenge& c, const ListFilter& f);
// Active first, then drafts, then the rest; newest created first within each.
void sortForList(std::vector<const db::ClubChallenge*>& list);
// Per cadence bucket, the challenges the user may see by status (drafts only for managers).
QHash<int64_t, int> bucketCounts(const std::vector<db::ClubChallenge>& all, bool manages);
// The tab shown: the chosen one, or while none was chosen and it is empty,
// the first non-empty one.
int64_t shownCadence(int64_t tab, bool chosen, const QHash<int64_t, int>& counts);
// The active challenge featured in the ISO week: by id, the week modulo the count.
const db::ClubChallenge* challengeOfWeek(const std::vector<db::ClubChallenge>& all, int isoWeek);

// A value without decimals when whole, else in its shortest form with a point.
QString formatChallengeValue(double v);

}  // namespace kx::clubchallenges
