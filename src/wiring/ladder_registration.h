#pragma once
// The screens the ladder opens, handed to the kit's ladder routes.
namespace kx::games {

void registerLadderScreens();

}  // namespace kx::games
