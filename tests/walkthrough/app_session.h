#pragma once
// What every walk does after a case: the application stopped as main() stops
// it, and the globals a case may have set put back.
#include <memory>
#include <optional>

#include "core/sync/sync_config.h"
#include "features/shell/startup.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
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

}  // namespace kx::walk
