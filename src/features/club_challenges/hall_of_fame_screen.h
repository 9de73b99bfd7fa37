/*
 * Declares a widget that keeps handles to its source lists and remakes its whole body from them,
 * so the sections hold no state of their own.
 */
#pragma once
// The club's lasting honours: its legends with their story and artifacts,
// the groups with team achievements, and every crowned season's podium.
#include <QWidget>

#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

class HallOfFameScreen : public QWidget {
  Q_OBJECT
 public:
  explicit HallOfFameScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  // Static, so the sentence can be formed from a legend row and a name without a screen.
  static QString legendStory(const AppLocalizations& l, const QString& name, const db::ClubChallengeLegend& legend);
  // Tells the outcome of the latest rebuild, not the state of the lists at the time of the call.
  bool showsEmpty() const { return empty_; }

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  // Replaced on each rebuild, whereas page_ stays for the life of the screen.
  QWidget* body_ = nullptr;
  bool empty_ = false;
  // The scheduler is given bare pointers from these handles, which is why they are kept as
  // members.
  providers::DerivedPtr<std::vector<db::ClubChallengeLegend>> legends_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores_;
  providers::DerivedPtr<std::vector<db::ClubChallengeArtifact>> artifacts_;
  providers::DerivedPtr<std::vector<db::ClubChallengeTeamAchievement>> teams_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeasonAward>> seasonAwards_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeason>> seasons_;
};

}  // namespace kx::clubchallenges
