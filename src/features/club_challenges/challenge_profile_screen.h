#pragma once
// The current player's club challenge profile: avatar, name, reward rank and
// club; the cabinet of earned artifacts; games, win rate and average points.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/challenges/reward_assets.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QFrame;
class QVBoxLayout;

namespace kx::clubchallenges {

class ArtifactCard;

// A box with rounded corners and a thin border in the surface colour.
QFrame* borderedBox(QWidget* parent, const AppThemeData& theme, const QString& objectName);
// A fresh body in `page` (the old `body` is discarded): a scrolling column at
// most 640 wide, centred.
struct CentredColumn {
  QWidget* widget;
  QVBoxLayout* layout;
};
CentredColumn centredColumn(kit::Page* page, QWidget*& body, int screenWidth);

struct ProfileFigures {
  std::optional<db::Player> player;
  RewardRank rank = RewardRank::starter;
  int64_t totalPoints = 0;
  int games = 0;
  int wins = 0;
  int winRate = 0;                         // percent, halves away from zero
  QString averageText;                     // one decimal with a comma: "2,3"
  int earnedKeys = 0;                      // distinct keys, also those outside the catalogue
  std::vector<const ArtifactDef*> earned;  // catalogue order
};

ProfileFigures profileFigures(const std::optional<QString>& me, const std::vector<db::Player>& players,
                              const std::vector<db::ClubChallengeScore>& scores,
                              const std::vector<db::ClubChallengeAttempt>& attempts,
                              const std::vector<db::ClubChallengeArtifact>& artifacts,
                              const std::vector<db::ClubChallenge>& challenges);

class ChallengeProfileScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeProfileScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  const ProfileFigures& figures() const { return figures_; }
  // Texts as shown, by object name ("ProfileName", "ProfileRank", "ProfileClub",
  // "CabinetCount", "StatGames", "StatWinRate", "StatAverage", "CabinetEmpty").
  QString shownText(const QString& objectName) const;
  std::vector<ArtifactCard*> cabinet() const;

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  ProfileFigures figures_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::optional<db::Organization>> organization_;
  providers::DerivedPtr<std::vector<db::ClubChallengeScore>> scores_;
  providers::DerivedPtr<std::vector<db::ClubChallengeAttempt>> attempts_;
  providers::DerivedPtr<std::vector<db::ClubChallengeArtifact>> artifacts_;
  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
};

}  // namespace kx::clubchallenges
