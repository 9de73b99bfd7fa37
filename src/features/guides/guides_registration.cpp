/*
 * Hooks two guide pages into shared registries through callbacks that keep a pointer to the
 * container, which must outlive them.
 */
#include "features/guides/guides_registration.h"

#include "features/guides/tournament_systems_screen.h"
#include "features/menus/menu_host.h"
#include "features/tournaments/setup_services.h"

namespace kx::guides {

void registerGuides(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  menus::registerMenuScreen(QStringLiteral("TournamentSystemsScreen"),
                            [container]() -> QWidget* { return new TournamentSystemsScreen(*container); });
  tsetup::setupServices().openSystemRules = [container](QWidget* from, const QString& key) {
    // When systemRulesPage returns null for the key, nothing opens.
    if (QWidget* page = systemRulesPage(*container, key)) tsetup::setupServices().pushPage(from, page, {});
  };
}

}  // namespace kx::guides
