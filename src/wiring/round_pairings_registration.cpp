// The running tournament's pairings list where another area embeds it.
#include "wiring/round_pairings_registration.h"

#include "features/turnier_run/round_matches_view.h"
#include "shared/turnier/round_pairings.h"

namespace kx::wiring {

void registerRoundPairingsList() {
  registerRoundPairings([](providers::ProviderContainer& c, const QString& tournamentId, int roundNo,
                           RoundMatchesOptions options) -> QWidget* {
    return new turnierrun::RoundMatchesView(c, tournamentId, roundNo, options);
  });
}

}  // namespace kx::wiring
