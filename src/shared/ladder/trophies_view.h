#pragma once
// The trophies tab of a pyramid tournament: the leader on an animated
// champion card (a light band sweeping over it, a glowing trophy), one card
// per other award, and a hint while no games are recorded.
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "core/db/tables/players.h"
#include "core/pyramid/award.h"
#include "core/providers/provider_container.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/award_games.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/motion.h"

class QVBoxLayout;

namespace kx {
class FadeThrough;
}

namespace kx {

// The band's shift for a progress p: it crosses during the first 45 % of a
// cycle and rests beyond the right edge for the rest.
double trophyShineOffset(double progress, double width);

class ChampionCard : public QWidget {
  Q_OBJECT
 public:
  ChampionCard(db::Player champion, QWidget* parent = nullptr);
  // A champion not of a pyramid: the title (shown upper case) and the line
  // under the name, instead of the pyramid's front-runner texts.
  void setTexts(const QString& title, const QString& subtitle);
  ~ChampionCard() override;
  double shine() const;
  double glow() const;
  bool animating() const;
  QString label() const;
  const db::Player& champion() const { return champion_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {240, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // The halo's levels each way; it repaints only when it steps.
  static constexpr int kHaloSteps = 12;
  db::Player champion_;
  QRectF cardRect() const;
  QRectF haloRect() const;
  int haloLevel() const;
  // Where the band's picture stands at a shine, its size, and what of the card it covers.
  int bandLeft(double shine) const;
  QSize bandSize() const;
  QRect bandRect(double shine) const;
  QString title_, subtitle_;
  LoopMotion* motion_ = nullptr;
  CachedPicture under_, over_;
  // What the last frame showed.
  int halo_ = 0;
  double shine_ = 0;
};

// The awards as cards: the champion first, one card per other award, and a
// hint last while nothing is decided. The views that know their tournament's
// awards derive from it.
class AwardsBoard : public QWidget {
  Q_OBJECT
 public:
  // The cards as shown, top first: "ChampionCard", "AwardCard", "HintCard".
  QStringList cardKinds() const;
  // The staggered entry index of each card (same order).
  std::vector<int> entryIndexes() const { return indexes_; }
  ChampionCard* championCard() const { return champion_; }

 protected:
  // `awardTexts`: the champion card shows the champion award's title and subtitle.
  AwardsBoard(int bottomMargin, bool awardTexts, QWidget* parent);
  void showLoading(bool error);
  void showNoParticipants();
  // Nothing is rebuilt when the memo gives the list already shown.
  void showAwards(std::shared_ptr<const std::vector<Award>> awards, bool hint);

 private:
  void forget();
  int bottomMargin_;
  bool awardTexts_;
  FadeThrough* fade_;
  QPointer<QVBoxLayout> column_;
  QPointer<ChampionCard> champion_;
  std::vector<int> indexes_;
  std::shared_ptr<const std::vector<Award>> shownAwards_;
  bool shownHint_ = false;
};

class TrophiesView : public AwardsBoard {
  Q_OBJECT
 public:
  TrophiesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void rebuildNow();

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<StatsMap> stats_;
  providers::StreamPtr<AwardGameList> games_;
  providers::DerivedPtr<bool> weather_;
  kit::RebuildScheduler* rebuilds_;
};

}  // namespace kx
