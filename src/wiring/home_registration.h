#pragma once
// Installs the home shell as the gate's home-shell screen.
namespace kx::shell {
class GateScreens;
}

namespace kx::wiring {

void registerHomeShell(shell::GateScreens& screens);
void registerHomeShell();  // the global registry

}  // namespace kx::wiring
