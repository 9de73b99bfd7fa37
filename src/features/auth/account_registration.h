#pragma once
// Puts the sign-in screens into the gate's registry in place of its
// placeholders; start-up calls this once before the root view is built.
namespace kx::shell {
class GateScreens;
struct ShellContext;
}  // namespace kx::shell

namespace kx::authui {

struct AccountDeps;

void registerAccountScreens(shell::GateScreens& screens);
void registerAccountScreens();  // the global registry
// The screens' dependencies from the shell's context.
AccountDeps accountDepsFor(const shell::ShellContext& ctx);

}  // namespace kx::authui
