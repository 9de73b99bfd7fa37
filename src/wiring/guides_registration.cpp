/*
 * Registers the guide screens by name and fills the setup services that let the tournament setup
 * screens open a rules page or have the advisor choose a system. The stored callbacks keep a
 * pointer to the container, which has to outlive them.
 */
#include "wiring/guides_registration.h"

#include "features/guides/advisor_screen.h"
#include "features/guides/simulator_screen.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/navigation/screen_host.h"
#include "shared/turnier_setup/setup_services.h"

namespace kx::wiring {

void registerGuides(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("TournamentSystemsScreen"),
                      [container]() -> QWidget* { return new guides::TournamentSystemsScreen(*container); });
  nav::registerScreen(QStringLiteral("TournamentAdvisorScreen"),
                      [container]() -> QWidget* { return new guides::TournamentAdvisorScreen(*container, false); });
  nav::registerScreen(QStringLiteral("SwissSimulatorScreen"),
                      []() -> QWidget* { return new guides::SwissSimulatorScreen; });
  kx::setupServices().openSystemRules = [container](QWidget* from, const QString& key) {
    // A key without a rules page gives null, and nothing is pushed.
    if (QWidget* page = guides::systemRulesPage(*container, key)) kx::setupServices().pushPage(from, page, {});
  };
  // The advisor picks for the screen that opened it and closes; leaving it
  // by the back button hands back none.
  kx::setupServices().pickSystem = [container](QWidget* from,
                                               std::function<void(std::optional<kx::AdvisorPick>)> done) {
    auto* advisor = new guides::TournamentAdvisorScreen(*container, true);
    // Shared by two callbacks: onPick writes the choice, and the page's closing callback reads it.
    // It starts empty, which is the answer for a page left without a pick.
    auto picked = std::make_shared<std::optional<kx::AdvisorPick>>();
    advisor->onPick = [advisor, picked](const kx::AdvisorPick& pick) {
      *picked = pick;
      // The pick is stored before the page is popped, since closing leads to the callback that
      // reads it.
      kx::setupServices().popPage(advisor);
    };
    kx::setupServices().pushPage(from, advisor, [picked, done] {
      if (done) done(*picked);
    });
  };
}

}  // namespace kx::wiring
