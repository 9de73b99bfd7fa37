#pragma once
// The screens the ladder opens, handed to the kit's ladder routes.
namespace kx::wiring {

void registerLadderScreens();

}  // namespace kx::wiring
