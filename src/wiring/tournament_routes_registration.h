#pragma once
// The tournament views, tools and actions and the player views one area
// shows inside another's screens.
namespace kx::wiring {

// Fills the kit's tables (shared/navigation/tournament_routes.h).
void registerTournamentRoutes();

}  // namespace kx::wiring
