/*
 * Registers the guide screens by name with the navigation, each as a factory that builds a new
 * widget whenever it is called. The rulebook and learning lists need nothing from the caller,
 * while the screenshot and voting screens are given the provider container.
 */
#include "wiring/tools_registration.h"

#include "features/guides/learning_screens.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/screenshot_screens.h"
#include "features/guides/voting_screen.h"
#include "shared/navigation/screen_host.h"

namespace kx::wiring {

void registerGuideTools(providers::ProviderContainer& c) {
  // The factories keep this pointer, so the container has to outlive their registration.
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("RulebookListScreen"),
                      []() -> QWidget* { return new guides::RulebookListScreen(kRulebooks()); });
  nav::registerScreen(QStringLiteral("LearningListScreen"),
                      []() -> QWidget* { return new guides::LearningListScreen; });
  nav::registerScreen(QStringLiteral("ScreenshotControlScreen"),
                      [container]() -> QWidget* { return new guides::ScreenshotControlScreen(*container); });
  nav::registerScreen(QStringLiteral("FeatureVotingScreen"),
                      [container]() -> QWidget* { return new guides::FeatureVotingScreen(*container); });
}

}  // namespace kx::wiring
