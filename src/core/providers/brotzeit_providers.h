#pragma once
// The food stops near a venue position: one lookup per position for the life
// of the container, shared by every screen that shows that venue.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/brotzeit/brotzeit_service.h"
#include "core/providers/provider_container.h"

namespace kx::providers {

class BrotzeitProviders {
 public:
  explicit BrotzeitProviders(ProviderContainer&);
  KX_KEPT_PROVIDER(BrotzeitService, brotzeitService, BrotzeitService)
  // Loading until the lookup ends, then its list (empty after any failure); never refreshed.
  std::shared_ptr<FutureValue<std::vector<BrotzeitPlace>>> brotzeitNearbyProvider(double lat, double lng);

 private:
  Kept<BrotzeitService> brotzeitService_;
  std::map<std::pair<double, double>, std::shared_ptr<FutureValue<std::vector<BrotzeitPlace>>>> nearby_;
};

BrotzeitProviders& brotzeitProviders(ProviderContainer& c);

}  // namespace kx::providers
