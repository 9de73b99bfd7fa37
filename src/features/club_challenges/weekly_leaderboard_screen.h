#pragma once
// The members ranked by the points of their results of the last seven days,
// a window that moves with the clock.
#include <QFrame>
#include <QWidget>
#include <vector>

#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

struct WeeklyEntry {
  QString playerId;
  int64_t points = 0;
  int results = 0;
};
// Score rows from `now` − 7 × 24 h on (that instant included), or whose member
// made an attempt at that challenge since; only sums above 0, highest first.
std::vector<WeeklyEntry> weeklyStandings(const std::vector<db::ClubChallengeScore>& scores,
                                         const std::vector<db::ClubChallengeAttempt>& attempts, const Timestamp& now);

class WeeklyLeaderboardScreen : public QWidget {
  Q_OBJECT
 public:
  explicit WeeklyLeaderboardScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  const std::vector<WeeklyEntry>& entries() const { return entries_; }
  // Player id of the highlighted card, if any.
  std::optional<QString> highlighted() const { return highlighted_; }
  bool showsEmpty() const { return entries_.empty(); }

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<WeeklyEntry> entries_;
  std::optional<QString> highlighted_;
  providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores_;
  providers::DerivedPtr<std::vector<db::ClubChallengeAttempt>> attempts_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
