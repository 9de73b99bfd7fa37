#pragma once
// A player's club challenge season awards: one line per season with a gold,
// silver or bronze trophy or a participation mark; no space without any.
#include <QWidget>

#include "core/db/tables/club_challenge_season_awards.h"
#include "core/db/tables/club_challenge_seasons.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit_fwd.h"

class QVBoxLayout;

namespace kx {

// Medals first (1, 2, 3), then participations; each by points, highest first.
std::vector<db::ClubChallengeSeasonAward> seasonHonorsOrder(std::vector<db::ClubChallengeSeasonAward> awards);

class PlayerSeasonHonors : public QWidget {
  Q_OBJECT
 public:
  PlayerSeasonHonors(providers::ProviderContainer& c, QString playerId, QWidget* parent = nullptr);
  // The lines as shown: "<season>|<medal> · <points><unit>".
  QStringList lines() const { return lines_; }
  void rebuildNow();

 private:
  void rebuild();
  QString playerId_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeasonAward>> awards_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeason>> seasons_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* col_ = nullptr;
  QStringList lines_;
};

}  // namespace kx
