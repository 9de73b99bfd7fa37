#include "features/guides/tools_registration.h"

#include "features/guides/learning_screens.h"
#include "features/guides/rulebook_screens.h"
#include "features/menus/menu_host.h"

namespace kx::guides {

void registerGuideTools(providers::ProviderContainer&) {
  menus::registerMenuScreen(QStringLiteral("RulebookListScreen"),
                            []() -> QWidget* { return new RulebookListScreen(kRulebooks()); });
  menus::registerMenuScreen(QStringLiteral("LearningListScreen"), []() -> QWidget* { return new LearningListScreen; });
}

}  // namespace kx::guides
