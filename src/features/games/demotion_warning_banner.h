#pragma once
// The warning above the pyramid during the last 72 hours before a demotion
// deadline, for a participant who has not played since the interval began.
#include <QWidget>

#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/game_history_reads.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::games {

class DemotionWarningBanner : public QWidget {
  Q_OBJECT
 public:
  DemotionWarningBanner(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  // The message shown, empty when hidden.
  const QString& message() const { return message_; }
  void rebuildNow();

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  providers::StreamPtr<std::vector<db::TournamentDeadline>> deadlines_;
  providers::StreamPtr<GameListSize> games_;  // re-read the player's games when it changes
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  kit::RebuildScheduler* rebuilds_;
  QWidget* box_ = nullptr;
  QString message_;
};

}  // namespace kx::games
