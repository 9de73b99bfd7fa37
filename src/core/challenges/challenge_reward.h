#pragma once
// A reward a recording earned, how strongly it is celebrated and which of
// several is celebrated first.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/challenges/reward_ranks.h"

namespace kx {

enum class RewardKind { trophy, artifact, legend, rankUp };

// "RewardKind.trophy" and so on.
QString toString(RewardKind kind);

struct ChallengeReward {
  RewardKind kind = RewardKind::trophy;
  QString playerId;
  std::optional<QString> awardId;      // trophy
  int64_t tier = 0;                    // trophy: the award's tier
  std::optional<QString> artifactKey;  // artifact
  std::optional<RewardRank> rank;      // rank-up
  std::optional<QString> challengeId;  // trophy, artifact

  static ChallengeReward rankUp(const QString& playerId, RewardRank rank);
  // 2 (weakest) to 5.
  int intensity() const;
  bool operator==(const ChallengeReward&) const = default;
};

// The first reward of the highest intensity; none for an empty list.
std::optional<ChallengeReward> headlineReward(const std::vector<ChallengeReward>& rewards);

}  // namespace kx
