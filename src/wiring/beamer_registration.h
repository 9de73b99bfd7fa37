#pragma once
// Puts the scoreboard control dialog where the account menu opens it.
#include "core/providers/provider_container.h"

namespace kx::wiring {

void registerBeamerScreens(providers::ProviderContainer& c);
// Hands the kit the presentations the scoreboard mode hosts and the control dialog.
void registerPresentations();

}  // namespace kx::wiring
