/*
 * Maps a points total or a count to a rank and to the distance left to the next one. The limits
 * come from threshold: rankForPoints compares the value with them, and rankProgress builds on its
 * answer to scale the position between two neighbouring limits. The prestige functions work on
 * points alone and keep no state either.
 */
#include "core/challenges/reward_ranks.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"

namespace kx {
namespace {

constexpr RewardRank kRanks[] = {RewardRank::starter, RewardRank::aufsteiger, RewardRank::champion,
                                 RewardRank::legende};

}  // namespace

QString toString(RewardRank rank) {
  switch (rank) {
    case RewardRank::starter: return QStringLiteral("RewardRank.starter");
    case RewardRank::aufsteiger: return QStringLiteral("RewardRank.aufsteiger");
    case RewardRank::champion: return QStringLiteral("RewardRank.champion");
    case RewardRank::legende: break;
  }
  return QStringLiteral("RewardRank.legende");
}

QString rewardRankName(const AppLocalizations& l10n, RewardRank rank) {
  namespace t = texts::clubChallenges;
  switch (rank) {
    case RewardRank::starter: return l10n(t::rankStarter);
    case RewardRank::aufsteiger: return l10n(t::rankAufsteiger);
    case RewardRank::champion: return l10n(t::rankChampion);
    case RewardRank::legende: break;
  }
  return l10n(t::rankLegende);
}

// The enum value is the array index, so the order of RewardRank must match both tables.
int64_t RewardRanks::threshold(RewardRank rank, bool byPoints) {
  static constexpr int64_t points[] = {0, 50, 150, 400};
  static constexpr int64_t counts[] = {1, 10, 20, 35};
  return (byPoints ? points : counts)[int(rank)];
}

std::optional<RewardRank> RewardRanks::rankForPoints(int64_t value, bool byPoints) {
  std::optional<RewardRank> out;
  // The ranks ascend, so the last match is the highest. With 160 points the limits 0, 50 and 150
  // are reached and champion remains.
  for (RewardRank r : kRanks)
    if (threshold(r, byPoints) <= value) out = r;
  return out;
}

RankProgress RewardRanks::rankProgress(int64_t value, bool byPoints) {
  RankProgress p;
  const auto current = rankForPoints(value, byPoints);
  // A count of 0 lies below the first limit of 1: starter is then both rank and next, with 1
  // remaining and progress 0.
  if (!current) {
    const int64_t first = threshold(RewardRank::starter, byPoints);
    p.rank = RewardRank::starter;
    p.next = RewardRank::starter;
    p.remaining = std::clamp<int64_t>(first - value, 0, first);
    const double d = double(std::max<int64_t>(first, 1));
    p.progress = std::clamp((d - double(p.remaining)) / d, 0.0, 1.0);
    return p;
  }
  p.rank = *current;
  // The top rank has no successor, so next stays empty; the cast below would otherwise leave the
  // enum's range.
  if (*current == RewardRank::legende) {
    p.progress = 1.0;
    p.remaining = 0;
    return p;
  }
  const auto next = RewardRank(int(*current) + 1);
  p.next = next;
  // For 160 points the limits are 150 and 400, so progress is 10 / 250 = 0.04 and 240 points
  // remain.
  const int64_t lower = threshold(*current, byPoints);
  const int64_t upper = threshold(next, byPoints);
  const int64_t span = std::max<int64_t>(upper - lower, 1);
  p.progress = std::clamp(double(std::clamp<int64_t>(value - lower, 0, span)) / double(span), 0.0, 1.0);
  p.remaining = std::clamp<int64_t>(upper - value, 0, upper);
  return p;
}

int64_t RewardRanks::prestigeLevel(int64_t points) {
  // Without this guard 100 points would give -300 / 200, a negative level.
  if (points < kPrestigeStart) return 0;
  return (points - kPrestigeStart) / kPrestigeStep;
}

PrestigeProgress RewardRanks::prestigeProgress(int64_t points) {
  PrestigeProgress p;
  if (points < kPrestigeStart) return p;
  // 750 points are 350 over the start: level 1, progress 150 / 200 = 0.75 and 50 remaining.
  // Exactly 400 is level 0 with the full 200 to go.
  const int64_t over = points - kPrestigeStart;
  const int64_t step = over % kPrestigeStep;
  p.level = over / kPrestigeStep;
  p.progress = double(step) / double(kPrestigeStep);
  p.remaining = kPrestigeStep - step;
  return p;
}

}  // namespace kx
