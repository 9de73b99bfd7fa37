/*
 * Hooks four screens into the menu host by pairing a string name with a factory that builds a new
 * widget on each call.
 */
#include "features/guides/tools_registration.h"

#include "features/guides/learning_screens.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/screenshot_screens.h"
#include "features/guides/voting_screen.h"
#include "features/menus/menu_host.h"

namespace kx::guides {

void registerGuideTools(providers::ProviderContainer& c) {
  // A factory may run after this function has returned, so those that need the container copy this
  // pointer. The container must outlive the registrations.
  providers::ProviderContainer* container = &c;
  menus::registerMenuScreen(QStringLiteral("RulebookListScreen"),
                            []() -> QWidget* { return new RulebookListScreen(kRulebooks()); });
  menus::registerMenuScreen(QStringLiteral("LearningListScreen"), []() -> QWidget* { return new LearningListScreen; });
  menus::registerMenuScreen(QStringLiteral("ScreenshotControlScreen"),
                            [container]() -> QWidget* { return new ScreenshotControlScreen(*container); });
  menus::registerMenuScreen(QStringLiteral("FeatureVotingScreen"),
                            [container]() -> QWidget* { return new FeatureVotingScreen(*container); });
}

}  // namespace kx::guides
