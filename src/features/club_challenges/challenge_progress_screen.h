#pragma once
// The current player's progress: the rank ring, challenges completed, the
// daily streak and total points, the points of the last seven days and the
// next milestone.
#include <QDate>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

struct ProgressDay {
  QDate date;
  int64_t points = 0;
  double fraction = 0;  // of the best day, 0 to 1
};

struct ProgressFigures {
  int64_t total = 0;
  RankProgress progress;
  int64_t goal = 0;  // the next rank's threshold, the total at the top
  int completed = 0;
  int streak = 0;
  std::array<ProgressDay, 7> days;  // oldest first, today last
};

// The streak counts local days with a recorded score or attempt, as the
// challenge list's banner does; the history sums score points per local day.
ProgressFigures progressFigures(const std::optional<QString>& me, const std::vector<db::ClubChallengeScore>& scores,
                                const std::vector<db::ClubChallengeAttempt>& attempts, QDate today);
// The sentence under the ring.
QString progressRingSentence(const RankProgress& progress);

class ChallengeProgressScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeProgressScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  const ProgressFigures& figures() const { return figures_; }
  // Texts as shown, by object name ("RingPoints", "RingSentence", "StatCompleted",
  // "StatStreak", "StatTotal").
  QString shownText(const QString& objectName) const;

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  ProgressFigures figures_;
  providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores_;
  providers::DerivedPtr<std::vector<db::ClubChallengeAttempt>> attempts_;
};

}  // namespace kx::clubchallenges
