#pragma once
// Installs the home shell as the gate's home-shell screen.
namespace kx::shell {
class GateScreens;
}

namespace kx::home {

void registerHomeShell(shell::GateScreens& screens);
void registerHomeShell();  // the global registry

}  // namespace kx::home
