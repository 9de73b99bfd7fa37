#pragma once
// The duels block of a challenge's page: every duel whose first challenge it
// is, and for a member with the write right a way to challenge someone with
// this challenge ticked in advance.
#include <QWidget>
#include <vector>

#include "core/db/tables/club_challenge_duels.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QVBoxLayout;

namespace kx::clubchallenges {

class DuelCard;

class ChallengeDuelsSection : public QWidget {
  Q_OBJECT
 public:
  ChallengeDuelsSection(providers::ProviderContainer& c, db::ClubChallenge challenge, QWidget* parent = nullptr);
  void rebuildNow();
  // The opponent sheet, then the challenges (this one ticked), then the duel.
  void startDuel();
  std::vector<DuelCard*> cards() const;
  bool offersChallenge() const { return offers_; }

 private:
  void rebuild();
  void create(const std::vector<db::ClubChallenge>& chosen, const QString& me, const QString& opponent);

  ChallengeSession s_;
  db::ClubChallenge challenge_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QVBoxLayout* col_ = nullptr;
  QWidget* body_ = nullptr;
  bool offers_ = false;
  providers::DerivedPtr<std::vector<db::ClubChallenge>> challenges_;
  providers::StreamPtr<std::vector<db::ClubChallengeDuel>> duels_;
  providers::DerivedPtr<bool> writable_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
