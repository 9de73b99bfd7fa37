#pragma once
// The victory celebration after an own attempt earned rewards: the headline
// reward on a card that pops up over a dimmed window, confetti as loud as the
// reward, the count of the others, and for trophies and artifacts the success
// picture to share.
#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/challenges/challenge_reward.h"
#include "features/club_challenges/share_cards.h"

class QLabel;
class QPushButton;

namespace kx {
class ConfettiEmitter;
struct ConfettiSource;
}  // namespace kx

namespace kx::providers {
class ProviderContainer;
}

namespace kx::clubchallenges {

// What the card shows for one reward.
struct RewardVisual {
  QColor accent;
  QString title;
  QString subtitle;
  // The picture: an SVG asset, else a Material icon of that size and colour.
  std::optional<QString> asset;
  char32_t icon = 0;
  int iconSize = 90;
  QColor iconColor;
  // Trophies and artifacts only.
  std::optional<AchievementShareCard> card, storyCard;
  QString shareText;
  bool shares() const { return card.has_value(); }
};

struct CelebrationContext {
  QString challengeTitle;
  std::optional<QString> clubName;
  QString playerName;
  QString dateLabel;  // today, "yMMMd"
  // The title of the trophy's award, when the club's awards hold it.
  std::optional<QString> awardTitle;
};

RewardVisual rewardVisualFor(const ChallengeReward& reward, const CelebrationContext& context);

// The emitters and their timing by intensity.
int celebrationParticles(int intensity);
int celebrationEmitMs(int intensity);
int celebrationPictureSide(int intensity);
std::vector<ConfettiSource> celebrationConfetti(int intensity);
enum class HapticImpulse { light, medium, heavy };
HapticImpulse celebrationImpulse(int intensity);

class VictoryCelebration : public QWidget {
  Q_OBJECT
 public:
  VictoryCelebration(providers::ProviderContainer& c, const ChallengeReward& headline, int rewardCount,
                     CelebrationContext context, QWidget* window);

  const RewardVisual& visual() const { return visual_; }
  int intensity() const { return headline_.intensity(); }
  QWidget* card() const { return card_; }
  ConfettiEmitter* confetti() const { return confetti_; }
  QPushButton* shareButton() const { return share_; }
  QPushButton* continueButton() const { return continue_; }
  QLabel* moreLabel() const { return more_; }
  QWidget* picture() const { return picture_; }
  double popScale() const { return scale_; }
  // Ends the pop at once (tests, pictures).
  void settlePop();
  void close();

  std::function<void()> onClosed;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  // Enter continues (or presses the card's focused button) and Escape closes;
  // neither reaches the sheet or window below, whose shortcuts wait.
  void keyPressEvent(QKeyEvent*) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();
  void placeCard();

  providers::ProviderContainer& c_;
  ChallengeReward headline_;
  CelebrationContext context_;
  RewardVisual visual_;
  QWidget* card_ = nullptr;
  QWidget* picture_ = nullptr;
  QLabel* more_ = nullptr;
  QPushButton* share_ = nullptr;
  QPushButton* continue_ = nullptr;
  ConfettiEmitter* confetti_ = nullptr;
  QVariantAnimation pop_;
  QVariantAnimation fadeIn_;
  QPixmap popPixmap_;
  double scale_ = 0;
  double fade_ = 0;
  bool closed_ = false;
};

// Celebrates the headline reward of `rewards` over the window of `from`;
// `done` runs when it closes, at once (and nothing shows) for no rewards.
VictoryCelebration* showVictoryCelebration(QWidget* from, providers::ProviderContainer& c,
                                           const QString& challengeTitle, const std::optional<QString>& clubName,
                                           const QString& playerName, const std::vector<ChallengeReward>& rewards,
                                           std::function<void()> done = {});

// The celebration of an own attempt's rewards, with the member's name and the
// club's name as stored now; nothing for no rewards.
void celebrateRewards(QWidget* from, providers::ProviderContainer& c, const QString& playerId,
                      const QString& challengeTitle, const std::vector<ChallengeReward>& rewards);

}  // namespace kx::clubchallenges
