/*
 * Runs the registration functions of the home, beamer, games and round-pairings features once per
 * process, so a repeated call does nothing more.
 */
#include "features/home/kit_registration.h"

#include "features/beamer/beamer_registration.h"
#include "features/games/ladder_registration.h"
#include "features/home/tournament_routes_registration.h"
#include "features/tournaments/tournament_setup_registration.h"
#include "features/turnier_run/round_pairings_registration.h"

namespace kx::home {

void registerWithKit() {
  // A registration that throws leaves the static unset, and the next call starts again from the
  // first.
  static const bool registered = [] {
    nav::registerTournamentRoutes();
    beamer::registerPresentations();
    games::registerLadderScreens();
    turnierrun::registerRoundPairingsList();
    registerTournamentCreateScreen();
    return true;
  }();
  (void)registered;
}

}  // namespace kx::home
