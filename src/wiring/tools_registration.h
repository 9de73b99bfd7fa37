#pragma once
// Wires the guides' tools into the shell: the rulebook, the learning mode,
// the feature board and the screenshot tool with its keys.
#include "core/providers/provider_container.h"

namespace kx::wiring {

void registerGuideTools(providers::ProviderContainer& c);

}  // namespace kx::wiring
