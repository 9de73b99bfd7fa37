#include "features/guides/tools_registration.h"

#include "features/guides/rulebook_screens.h"
#include "features/menus/menu_host.h"

namespace kx::guides {

void registerGuideTools(providers::ProviderContainer&) {
  menus::registerMenuScreen(QStringLiteral("RulebookListScreen"),
                            []() -> QWidget* { return new RulebookListScreen(kRulebooks()); });
}

}  // namespace kx::guides
