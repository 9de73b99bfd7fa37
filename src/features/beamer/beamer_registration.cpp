#include "features/beamer/beamer_registration.h"

#include "features/beamer/scoreboard_control_dialog.h"
#include "features/menus/menu_host.h"

namespace kx::beamer {

void registerBeamerScreens(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  menus::registerMenuScreen(QStringLiteral("ScoreboardControlDialog"),
                            [container]() -> QWidget* { return new ScoreboardControlDialog(*container, nullptr); });
}

}  // namespace kx::beamer
