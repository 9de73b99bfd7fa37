#pragma once

namespace kx::wiring {

// Lets the account menu's effect test play the tournament's animations.
void registerTurnierResultsScreens();

}  // namespace kx::wiring
