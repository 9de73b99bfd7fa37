#include "wiring/tools_registration.h"

#include "features/guides/learning_screens.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/screenshot_screens.h"
#include "features/guides/voting_screen.h"
#include "shared/navigation/screen_host.h"

namespace kx::guides {

void registerGuideTools(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("RulebookListScreen"),
                      []() -> QWidget* { return new RulebookListScreen(kRulebooks()); });
  nav::registerScreen(QStringLiteral("LearningListScreen"), []() -> QWidget* { return new LearningListScreen; });
  nav::registerScreen(QStringLiteral("ScreenshotControlScreen"),
                      [container]() -> QWidget* { return new ScreenshotControlScreen(*container); });
  nav::registerScreen(QStringLiteral("FeatureVotingScreen"),
                      [container]() -> QWidget* { return new FeatureVotingScreen(*container); });
}

}  // namespace kx::guides
