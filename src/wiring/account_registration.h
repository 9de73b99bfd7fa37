#pragma once
// Puts the sign-in screens into the gate's registry; start-up calls this once
// before the root view is built.
#include <memory>

namespace kx::account {
class VoiceService;
}
namespace kx::menus {
class VoiceService;
}
namespace kx::shell {
class GateScreens;
struct ShellContext;
}  // namespace kx::shell

namespace kx::authui {
struct AccountDeps;
}  // namespace kx::authui

namespace kx::wiring {

void registerAccountScreens(shell::GateScreens& screens);
// The global registry; also gives the voice picker the system's voices.
void registerAccountScreens();
// The voice picker's service over an account voice service.
std::unique_ptr<menus::VoiceService> voicePickerService(std::unique_ptr<account::VoiceService> service);
// The screens' dependencies from the shell's context.
authui::AccountDeps accountDepsFor(const shell::ShellContext& ctx);

}  // namespace kx::wiring
