#include "wiring/kit_registration.h"

#include "core/guides/tournament_systems.h"
#include "core/turnier/system_table.h"
#include "core/util/errors.h"
#include "wiring/beamer_registration.h"
#include "wiring/ladder_registration.h"
#include "wiring/tournament_routes_registration.h"
#include "wiring/tournament_setup_registration.h"
#include "wiring/round_pairings_registration.h"

namespace kx::wiring {

void registerWithKit() {
  static const bool registered = [] {
    // A tournament system that the draw, the rules or the catalogue lack is
    // refused before the first screen, not played as another system.
    if (const QStringList faults = systemTableFaults(systemRows()) + catalogueFaults(); !faults.isEmpty())
      throw InvalidDataException(QStringLiteral("system table: ") + faults.join(QStringLiteral("; ")));
    registerTournamentRoutes();
    registerPresentations();
    registerLadderScreens();
    registerRoundPairingsList();
    registerTournamentCreateScreen();
    return true;
  }();
  (void)registered;
}

}  // namespace kx::wiring
