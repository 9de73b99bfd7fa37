#pragma once
// Hands the kit the running tournament's pairings list (shared/turnier/round_pairings.h).
namespace kx::wiring {

void registerRoundPairingsList();

}  // namespace kx::wiring
