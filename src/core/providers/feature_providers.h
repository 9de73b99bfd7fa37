#pragma once
// The optional areas' switches: the organisation's feature switches, the
// permissions and the member's own opt-outs in one value, and each switch on
// its own. The shell and the optional areas read them.
#include "core/providers/provider_container.h"
#include "core/providers/session_rules.h"

namespace kx::providers {

class FeatureProviders {
 public:
  explicit FeatureProviders(ProviderContainer& c);

  // Feature switches, permissions and opt-outs in one value; screens read its fields.
  DerivedPtr<FeatureVisibility> featureVisibilityProvider() { return features_.get(); }
  // Feature switches of the current organisation.
  DerivedPtr<bool> weatherFeatureEnabledProvider() { return weatherEnabled_.get(); }
  DerivedPtr<bool> venuesFeatureEnabledProvider() { return venuesEnabled_.get(); }
  DerivedPtr<bool> chatFeatureEnabledProvider() { return chatEnabled_.get(); }
  DerivedPtr<bool> helpersFeatureEnabledProvider() { return helpersEnabled_.get(); }
  DerivedPtr<bool> eventsFeatureEnabledProvider() { return eventsEnabled_.get(); }
  DerivedPtr<bool> challengesFeatureEnabledProvider() { return challengesEnabled_.get(); }
  DerivedPtr<bool> playerEventsOptOutProvider() { return eventsOptOut_.get(); }
  DerivedPtr<bool> playerChallengeOptOutProvider() { return challengeOptOut_.get(); }
  DerivedPtr<bool> eventsTabVisibleProvider() { return eventsTab_.get(); }
  DerivedPtr<bool> challengesTabVisibleProvider() { return challengesTab_.get(); }
  DerivedPtr<bool> helpersWritableProvider() { return helpersWritable_.get(); }
  DerivedPtr<bool> eventsWritableProvider() { return eventsWritable_.get(); }
  DerivedPtr<bool> challengesWritableProvider() { return challengesWritable_.get(); }

 private:
  std::shared_ptr<Derived<bool>> orgSwitch(std::function<bool(const db::Organization&)> f, bool absent);
  std::shared_ptr<Derived<bool>> featureFlag(bool FeatureVisibility::*field);

  ProviderContainer& c_;
  Single<Derived<FeatureVisibility>> features_;
  Single<Derived<bool>> weatherEnabled_;
  Single<Derived<bool>> venuesEnabled_;
  Single<Derived<bool>> chatEnabled_;
  Single<Derived<bool>> helpersEnabled_;
  Single<Derived<bool>> eventsEnabled_;
  Single<Derived<bool>> challengesEnabled_;
  Single<Derived<bool>> eventsOptOut_;
  Single<Derived<bool>> challengeOptOut_;
  Single<Derived<bool>> eventsTab_;
  Single<Derived<bool>> challengesTab_;
  Single<Derived<bool>> helpersWritable_;
  Single<Derived<bool>> eventsWritable_;
  Single<Derived<bool>> challengesWritable_;
};

FeatureProviders& featureProviders(ProviderContainer& c);

}  // namespace kx::providers
