#pragma once
// Every trophy earned in the club's challenges, grouped by member with the
// member's rank and artifacts; the member may narrow it to his own.
#include <QFrame>
#include <QSet>
#include <QWidget>
#include <functional>
#include <vector>

#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QCheckBox;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kx::clubchallenges {

// Columns of a member's trophy grid: width / 320, 1 to 4; a tile's width in it.
int trophyGridColumns(int width);
double trophyTileWidth(int width);

class TrophyTile : public QFrame {
  Q_OBJECT
 public:
  TrophyTile(const QString& title, const QString& subtitle, int64_t tier, QWidget* parent = nullptr);
  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }
  int64_t tier() const { return tier_; }
  // A share button at the tile's right that runs `share`.
  void setShareAction(std::function<void()> share);
  QToolButton* shareButton() const { return shareButton_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_, subtitle_;
  int64_t tier_;
  QToolButton* shareButton_ = nullptr;
  std::function<void()> share_;
};

class TrophyBoardScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TrophyBoardScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  void setOnlyMine(bool on);
  QCheckBox* onlyMineSwitch() const { return onlyMine_; }
  // The members as listed, by player id.
  const QStringList& members() const { return members_; }
  std::vector<TrophyTile*> tiles() const;
  bool showsEmpty() const { return empty_; }
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QCheckBox* onlyMine_ = nullptr;
  QWidget* body_ = nullptr;
  bool mine_ = false;
  bool empty_ = false;
  int columns_ = 0;
  QStringList members_;
  QSet<QString> enteredTiles_;
  providers::DerivedPtr<std::vector<db::ClubChallengeTrophy>> trophies_;
  providers::DerivedPtr<std::vector<db::ClubChallengeAward>> awards_;
  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::DerivedPtr<std::vector<db::ClubChallengeArtifact>> artifacts_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::optional<db::Organization>> organization_;
};

// Opens the share dialog for one trophy: post and story cards, the file name
// "kugelix-trophy.png" and the share text in the application's language.
void shareTrophy(QWidget* from, providers::ProviderContainer& c, const QString& awardTitle,
                 const QString& challengeTitle, const QString& playerName, const QString& dateLabel, int64_t tier,
                 const std::optional<QString>& clubName);
QString trophyShareText(const QString& playerName, const QString& challengeTitle);

}  // namespace kx::clubchallenges
