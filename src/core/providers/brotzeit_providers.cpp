/*
 * Looks up the food stops near a position and keeps each result in a map, so repeated requests for
 * the same coordinates share one value.
 */
#include "core/providers/brotzeit_providers.h"

namespace kx::providers {

BrotzeitProviders& brotzeitProviders(ProviderContainer& c) { return c.area<BrotzeitProviders>(); }

BrotzeitProviders::BrotzeitProviders(ProviderContainer&) {
  brotzeitService_.setBuilder([] { return std::make_shared<BrotzeitService>(); });
}

std::shared_ptr<FutureValue<std::vector<BrotzeitPlace>>> BrotzeitProviders::brotzeitNearbyProvider(double lat,
                                                                                                   double lng) {
  // Coordinates are compared exactly: 48.1 and 48.1001 are two keys and lead to two lookups.
  auto& slot = nearby_[{lat, lng}];
  if (!slot) {
    // Loader and callback each hold the service by shared pointer, so it stays alive until the
    // answer has arrived.
    auto service = brotzeitService_.shared();
    slot = std::make_shared<FutureValue<std::vector<BrotzeitPlace>>>(
        [service, lat, lng](FutureValue<std::vector<BrotzeitPlace>>::Done done) {
          service->fetchNearby(lat, lng, [done, service](std::vector<BrotzeitPlace> places) {
            done(AsyncValue<std::vector<BrotzeitPlace>>::ofData(std::move(places)));
          });
        });
  }
  return slot;
}

}  // namespace kx::providers
