#pragma once
// The four reward ranks a player climbs by points (or by counts), the
// progress towards the next one and the prestige levels above the top.
#include <QString>
#include <cstdint>
#include <optional>

namespace kx {

class AppLocalizations;

enum class RewardRank { starter, aufsteiger, champion, legende };

// "RewardRank.starter" and so on.
QString toString(RewardRank rank);
// The rank's name in the user's language.
QString rewardRankName(const AppLocalizations& l10n, RewardRank rank);

struct RankProgress {
  RewardRank rank = RewardRank::starter;
  std::optional<RewardRank> next;
  double progress = 0;  // 0 to 1
  int64_t remaining = 0;
};

struct PrestigeProgress {
  int64_t level = 0;
  double progress = 0;  // within the current 200 points
  int64_t remaining = 0;
};

class RewardRanks {
 public:
  // Points table 0, 50, 150, 400; count table 1, 10, 20, 35.
  static int64_t threshold(RewardRank rank, bool byPoints = true);
  static constexpr int64_t kPrestigeStart = 400;
  static constexpr int64_t kPrestigeStep = 200;

  // The highest rank whose threshold is reached; none below the first.
  static std::optional<RewardRank> rankForPoints(int64_t value, bool byPoints = true);
  static RankProgress rankProgress(int64_t value, bool byPoints = true);
  static int64_t prestigeLevel(int64_t points);
  static PrestigeProgress prestigeProgress(int64_t points);
};

}  // namespace kx
