#pragma once
// Hands the kit what the areas offer each other through it: the tournament
// routes, the hosted presentations and the scoreboard control, the ladder's
// routes, the round's pairings list and the tournament create screen. Once
// per program, before the first screen (again does nothing). Refuses
// (InvalidDataException) a system table with a row the draw cannot play.
namespace kx::wiring {

void registerWithKit();

}  // namespace kx::wiring
