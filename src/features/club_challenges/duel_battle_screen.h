#pragma once
// The duel hub of the club challenge area: challenge a friend or a random
// member over one to five active challenges, and the viewer's own duels.
#include <QWidget>
#include <memory>
#include <vector>

#include "core/db/tables/club_challenge_duels.h"
#include "core/util/random_source.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

class DuelCard;

class ChallengeBattleScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeBattleScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  // Tests draw the random opponent from a seeded source.
  void setRandomSource(std::shared_ptr<RandomSource> rng) { rng_ = std::move(rng); }

  // Picks the challenges, then the opponent, creates the duel and tells the opponent.
  void startBattle(bool random);
  const std::vector<db::ClubChallengeDuel>& shownDuels() const { return shown_; }
  std::vector<DuelCard*> cards() const;
  bool offersChallenge() const { return offers_; }

 private:
  void rebuild();
  void create(const std::vector<db::ClubChallenge>& chosen, const QString& me, const QString& opponent);

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  std::shared_ptr<RandomSource> rng_ = std::make_shared<RandomSource>();
  std::vector<db::ClubChallengeDuel> shown_;
  bool offers_ = false;
  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::DerivedPtr<std::vector<db::ClubChallengeDuel>> duels_;
  providers::DerivedPtr<bool> writable_;
  providers::DerivedPtr<QSet<QString>> friends_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
