#pragma once
// The views that present a member's club challenge rewards: an artifact as a
// card (earned or not) with its shine, the badge showcase of rank, points and
// artifacts, and the round trophy medallion of the trophy board.
#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/challenges/reward_assets.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/motion.h"

class QVariantAnimation;
class QVBoxLayout;

namespace kx {
class TrophyMagnifyController;
}

namespace kx::clubchallenges {

QString artifactRarityLabel(const AppLocalizations& l, ArtifactRarity rarity);
QColor rarityColor(ArtifactRarity rarity);
// Trophy tiers: 0 gold, 1 silver, 2 bronze, any other white.
QColor trophyTierColor(int64_t tier);

// One artifact of the catalogue; a tap opens its detail dialog.
class ArtifactCard : public QWidget {
  Q_OBJECT
 public:
  // `glowRoom`: the margin around the frame in which an earned card's glow
  // fades out.
  ArtifactCard(const ArtifactDef& def, bool earned, int size, double pictureScale, QWidget* parent = nullptr,
               int glowRoom = 8);
  double pictureScale() const { return scale_; }
  int pictureSize() const { return size_; }
  const QString& key() const { return def_.key; }
  bool earned() const { return earned_; }
  QString rarityText() const;  // empty when not earned
  void openDetail();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  ArtifactDef def_;
  bool earned_;
  int size_;
  double scale_;
  int room_;
  QImage picture_;
  LoopMotion* ticker_ = nullptr;
  // The steps shown of the aura and the band (-1: at rest, no band).
  int aura_ = -1, band_ = -1;
  std::vector<QRegion> bandAreas_;  // what each step of the band repaints
  CachedPicture face_, label_;
  struct Shown {
    int step = -2;
    qreal dpr = 0;
    QPixmap picture;
  };
  Shown auraShown_, bandShown_;
};

// A member's reward rank with the total points and the artifacts earned;
// takes no space with neither a rank nor an artifact.
class BadgeShowcase : public QWidget {
  Q_OBJECT
 public:
  BadgeShowcase(providers::ProviderContainer& c, const QString& playerId,
                const std::optional<kit::LiveText>& title = {}, QWidget* parent = nullptr);
  int64_t totalPoints() const { return total_; }
  QStringList shownArtifacts() const { return shown_; }
  // The rank line as shown ("Champion ★ 1"), empty without a rank.
  QString rankText() const { return rankText_; }
  int badgeSize() const;
  // The side of an artifact's picture, 112 at the default magnification.
  int cardSize() const;
  // The trophy magnification factor the badge and the artifact cards follow.
  double magnification() const;
  void rebuildNow();
  // Whether it was last built from its lists read (for the benchmarks).
  bool ready() const;

 private:
  void rebuild();
  QString playerId_;
  std::optional<kit::LiveText> title_;
  providers::DerivedPtr<QHash<QString, int64_t>> points_;  // summed per player, not the club's score rows
  providers::DerivedPtr<std::vector<db::ClubChallengeArtifact>> artifacts_;
  QPointer<TrophyMagnifyController> magnify_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* col_ = nullptr;
  int64_t total_ = 0;
  QStringList shown_;
  QString rankText_;
  bool animated_ = false;
  bool cardsEntered_ = false;
  bool ready_ = false;
};

QString teamAchievementName(const AppLocalizations& l, const QString& key);
QString teamAchievementDesc(const AppLocalizations& l, const QString& key);
QColor teamAchievementColor(const QString& key, const AppThemeData& theme);

// One pill per team achievement of a group, newest first; a tap explains it.
// Takes no space when the group has none.
class TeamAchievementBadges : public QWidget {
  Q_OBJECT
 public:
  TeamAchievementBadges(providers::ProviderContainer& c, const QString& groupId,
                        std::optional<QMargins> margins = std::nullopt, QWidget* parent = nullptr);
  QStringList keys() const { return keys_; }
  void rebuildNow();
  static void showInfo(QWidget* from, const QString& key);

 private:
  void rebuild();
  QString groupId_;
  QMargins margins_;
  providers::DerivedPtr<std::vector<db::ClubChallengeTeamAchievement>> rows_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  QStringList keys_;
};

// The round medal of a trophy in its tier's colour; gold glints.
class TrophyMedallion : public QWidget {
  Q_OBJECT
 public:
  TrophyMedallion(int64_t tier, int size, QWidget* parent = nullptr);
  bool glints() const { return ticker_ != nullptr; }
  int64_t tier() const { return tier_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int64_t tier_;
  int size_;
  LoopMotion* ticker_ = nullptr;
  CachedPicture base_;
  int glint_ = -1;  // the glint's step shown, -1 off the medal
};

}  // namespace kx::clubchallenges
