/*
 * Makes the scoreboard control dialog reachable by screen name and by a direct call that opens it
 * over a widget.
 */
#include "features/beamer/beamer_registration.h"

#include "features/beamer/scoreboard_control_dialog.h"
#include "shared/navigation/screen_host.h"

namespace kx::beamer {

void registerBeamerScreens(providers::ProviderContainer& c) {
  // The factory dereferences this pointer whenever the screen is built, so the container must
  // outlive the registration.
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("ScoreboardControlDialog"),
                            [container]() -> QWidget* { return new ScoreboardControlDialog(*container, nullptr); });
}

}  // namespace kx::beamer

namespace kx::presentation {

void openScoreboardControl(QWidget* over, providers::ProviderContainer& c) { beamer::showScoreboardControlDialog(over, c); }

}  // namespace kx::presentation
