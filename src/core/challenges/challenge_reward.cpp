/*
 * Derives a reward's celebration strength on demand from its kind, tier and rank, and finds the
 * strongest of a list by comparing those strengths.
 */
#include "core/challenges/challenge_reward.h"

namespace kx {

QString toString(RewardKind kind) {
  switch (kind) {
    case RewardKind::trophy: return QStringLiteral("RewardKind.trophy");
    case RewardKind::artifact: return QStringLiteral("RewardKind.artifact");
    case RewardKind::legend: return QStringLiteral("RewardKind.legend");
    case RewardKind::rankUp: break;
  }
  return QStringLiteral("RewardKind.rankUp");
}

ChallengeReward ChallengeReward::rankUp(const QString& playerId, RewardRank rank) {
  ChallengeReward r;
  r.kind = RewardKind::rankUp;
  r.playerId = playerId;
  r.rank = rank;
  return r;
}

int ChallengeReward::intensity() const {
  switch (kind) {
    // Tier 0 is the strongest trophy: tiers 0, 1 and 2 give 4, 3 and 2, and any other tier also
    // gives 2.
    case RewardKind::trophy: return tier == 0 ? 4 : (tier == 1 ? 3 : 2);
    case RewardKind::artifact: return 3;
    case RewardKind::legend: return 5;
    case RewardKind::rankUp: break;
  }
  // An unset rank equals neither value and falls through to 2.
  if (rank == RewardRank::legende) return 5;
  if (rank == RewardRank::champion) return 3;
  return 2;
}

std::optional<ChallengeReward> headlineReward(const std::vector<ChallengeReward>& rewards) {
  if (rewards.empty()) return std::nullopt;
  const ChallengeReward* best = &rewards.front();
  // Strictly greater keeps the earlier reward on a tie: intensities 3, 5, 5 return the second.
  for (const auto& r : rewards)
    if (r.intensity() > best->intensity()) best = &r;
  return *best;
}

}  // namespace kx
