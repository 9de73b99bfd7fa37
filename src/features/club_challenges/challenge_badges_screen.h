#pragma once
// The nine artifacts as badges: all of them, those the member has earned and
// those still ahead, with the count earned above.
#include <QSet>
#include <QWidget>

#include "core/challenges/reward_assets.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QStackedWidget;
class QTabBar;

namespace kx::clubchallenges {

class ArtifactCard;

// Grid columns by window width: 2 below 380, 3 below 720, else 4.
int badgeGridColumns(int windowWidth);

class ChallengeBadgesScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeBadgesScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  QString countText() const;
  void selectTab(int i);
  // The cards of a tab (0 all, 1 earned, 2 in progress); none when it shows the empty text.
  std::vector<ArtifactCard*> cards(int tab) const;
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  QWidget* grid(const std::vector<const ArtifactDef*>& defs, const QSet<QString>& earned);

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QLabel* count_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  int columns_ = 0;
  providers::DerivedPtr<std::vector<db::ClubChallengeArtifact>> artifacts_;
};

}  // namespace kx::clubchallenges
