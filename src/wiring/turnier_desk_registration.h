#pragma once
// Puts the registration desk and the lamp animation into the running
// tournament's screen.

namespace kx::wiring {

void registerTurnierRegistrationScreens();

}  // namespace kx::wiring
