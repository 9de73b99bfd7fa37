#pragma once
// The scoreboard and the beamer: the effective scoreboard settings, who may
// control it, the presentation's page jump and the battery level.
#include "core/providers/provider_container.h"
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "core/scoreboard/scoreboard_config.h"
#include "core/scoreboard/scoreboard_status_repository.h"
#include "core/share/image_share.h"
#include "core/util/json.h"

namespace kx::providers {

class ScoreboardProviders {
 public:
  explicit ScoreboardProviders(ProviderContainer& c);

  // The backend's configuration text while a beamer polls ("" when it holds none).
  StateValue<std::optional<QString>>& scoreboardConfigCloudProvider() { return scoreboardConfigCloud_; }
  // The effective scoreboard settings: the beamer's polled text, else the club's row.
  DerivedPtr<ScoreboardConfig> scoreboardConfigProvider() { return scoreboardConfig_.get(); }
  // This installation's scoreboard id and the heartbeat call.
  KX_KEPT_PROVIDER(ScoreboardStatusRepository, scoreboardStatusRepository, ScoreboardStatusRepository)
  // The display's and the indicator's table reads of the backend.
  KX_KEPT_PROVIDER(TableReader, scoreboardTableReader, ScoreboardTableReader)
  Derived<bool>& scoreboardControlAllowedProvider();
  // The presentation page to show (kept).
  StateValue<std::optional<PageJump>>& beamerPageJumpProvider() { return beamerPageJump_; }

  KX_KEPT_PROVIDER(BatteryLevelSource, batteryLevelSource, BatteryLevelSource)
  // The battery charge in percent; none on this build.
  std::shared_ptr<FutureValue<std::optional<int>>> batteryLevelProvider() { return batteryLevel_.get(); }

 private:
  ProviderContainer& c_;
  StateValue<std::optional<QString>> scoreboardConfigCloud_{std::nullopt};
  Single<Derived<ScoreboardConfig>> scoreboardConfig_;
  Kept<ScoreboardStatusRepository> scoreboardStatusRepository_;
  Kept<TableReader> scoreboardTableReader_;
  std::unique_ptr<Derived<bool>> scoreboardControlAllowed_;
  StateValue<std::optional<PageJump>> beamerPageJump_{std::nullopt};
  Kept<BatteryLevelSource> batteryLevelSource_;
  Single<FutureValue<std::optional<int>>> batteryLevel_;
};

ScoreboardProviders& scoreboardProviders(ProviderContainer& c);

}  // namespace kx::providers
