#pragma once
// The members ranked over all challenges of one season, the honour board of
// a crowned season and the member's own rank; admins and directors crown a
// season.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/challenges/challenge_scoring.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QComboBox;
class QToolButton;
class QVBoxLayout;

namespace kx::clubchallenges {

class ChallengeSeasonStandingsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeSeasonStandingsScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  void chooseSeason(const QString& id);
  std::optional<QString> shownSeason() const { return shownSeason_; }
  const std::vector<StandingEntry>& standings() const { return standings_; }
  // The honour board's medalists as (rank, player id), none without a board.
  const std::vector<std::pair<int64_t, QString>>& medalists() const { return medalists_; }
  bool boardShown() const { return boardShown_; }
  bool rankCardShown() const { return rankCardShown_; }
  QToolButton* finalizeButton() const { return finalize_; }
  void finalize();

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  QToolButton* finalize_ = nullptr;
  std::optional<QString> chosen_;
  std::optional<QString> shownSeason_;
  QString enteredBoard_;
  std::vector<StandingEntry> standings_;
  std::vector<std::pair<int64_t, QString>> medalists_;
  bool boardShown_ = false;
  bool rankCardShown_ = false;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeason>> seasons_;
  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeasonAward>> awards_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
