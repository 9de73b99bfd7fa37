#pragma once
// What every walk does after a case: the application stopped as main() stops
// it, and the globals a case may have set put back.
#include <memory>
#include <optional>

#include "core/sync/sync_config.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "support/animation_clock.h"
#include "support/home_start.h"
#include "support/event_loop.h"

namespace kx::walk {

inline void stopApplication(std::unique_ptr<shell::AppRuntime>& rt) {
  rt->shutdown();
  rt.reset();
  nav::resetScreenHost();
  nav::Navigator::setTransitionsEnabled(true);
  sync::SyncConfig::setBuildSettingsForTests(std::nullopt);
  test::drainEvents();
}

// The home shell once the start's dialogs (welcome, what's new, the unread
// messages, which pop up a moment after the shell shows) have come and been
// closed; null when the gate does not get there.
inline home::HomeShell* reachHome(shell::AppRuntime& rt) {
  auto& gate = rt.app().gate();
  if (!test::waitUntil(
          [&] {
            return gate.currentScreen() == shell::GateScreen::homeShell ||
                   gate.currentScreen() == shell::GateScreen::roleChooser;
          },
          8000))
    return nullptr;
  if (gate.currentScreen() == shell::GateScreen::roleChooser) {
    rt.providers().sessionRoleChosenProvider().set(true);
    if (!test::waitUntil([&] { return gate.currentScreen() == shell::GateScreen::homeShell; }, 5000)) return nullptr;
  }
  const bool done = test::waitUntil([&] {
    test::settleAnimations();
    test::closeOpenDialogs();
    return test::startDialogsOver(rt.providers(), gate.currentWidget());
  });
  return done ? qobject_cast<home::HomeShell*>(gate.currentWidget()) : nullptr;
}

}  // namespace kx::walk
