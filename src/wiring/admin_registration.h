#pragma once
// Wires the administration screens into the account menu's administration
// tools and the superadmin's start.
#include "core/providers/provider_container.h"

namespace kx::wiring {

void registerAdminScreens(providers::ProviderContainer& c);

}  // namespace kx::wiring
