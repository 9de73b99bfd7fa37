/*
 * Wires up the scoreboard area: the constructor hands builders to its holders, and the accessors
 * give out what those builders make. The settings value derives from the polled text or the
 * organisation row, while the status repository reads through this area's own table reader.
 * Builders and derivations capture `this`, so the area must stay at its address while they are in
 * use.
 */
#include "core/providers/scoreboard_providers.h"

#include "core/providers/provider_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/session_rules.h"
#include "core/settings/preference_store.h"

namespace kx::providers {

ScoreboardProviders& scoreboardProviders(ProviderContainer& c) { return c.area<ScoreboardProviders>(); }

ScoreboardProviders::ScoreboardProviders(ProviderContainer& c) : c_(c) {
  scoreboardConfig_ = Single<Derived<ScoreboardConfig>>([this] {
    return std::make_shared<Derived<ScoreboardConfig>>([this](Scope& s) {
      const auto cloud = s.watch(&scoreboardConfigCloud_).get();
      std::optional<db::Organization> org;
      // The organisation is watched only without a polled text; an empty text is still a value, so
      // it too keeps the club's row out.
      if (!cloud) org = s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt);
      return dataValue(ScoreboardConfig::parse(effectiveScoreboardConfigText(cloud, org)));
    });
  });
  scoreboardTableReader_.setBuilder(
      [this] { return std::make_shared<BackendTableReader>(c_.backendClientProvider()); });
  scoreboardStatusRepository_.setBuilder([this] {
    return std::make_shared<ScoreboardStatusRepository>(&masterDataProviders(c_).backendAccessProvider(),
                                                        PreferenceStore::shared(), &scoreboardTableReaderProvider());
  });
  batteryLevelSource_.setBuilder([] { return std::make_shared<NoBatteryLevelSource>(); });
  batteryLevel_ = Single<FutureValue<std::optional<int>>>([this] {
    return std::make_shared<FutureValue<std::optional<int>>>([this](FutureValue<std::optional<int>>::Done done) {
      // `done` is copied into the callback, so a level reported after this call returns can still
      // be delivered.
      batteryLevelSource_.shared()->watch([done](std::optional<int> level) { done(dataValue(level)); }, [] {});
    });
  });
}

Derived<bool>& ScoreboardProviders::scoreboardControlAllowedProvider() {
  if (!scoreboardControlAllowed_)
    scoreboardControlAllowed_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      return dataValue(s.watch(&c_.permissionsProvider()).value().data->canControlScoreboard());
    });
  return *scoreboardControlAllowed_;
}

}  // namespace kx::providers
