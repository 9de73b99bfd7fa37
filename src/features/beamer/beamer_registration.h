#pragma once
// Puts the scoreboard control dialog where the account menu opens it.
#include "core/providers/provider_container.h"

namespace kx::beamer {

void registerBeamerScreens(providers::ProviderContainer& c);

}  // namespace kx::beamer
