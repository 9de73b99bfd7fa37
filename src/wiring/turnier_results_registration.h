#pragma once

namespace kx::turnierresults {

// Lets the account menu's effect test play the tournament's animations.
void registerTurnierResultsScreens();

}  // namespace kx::turnierresults
