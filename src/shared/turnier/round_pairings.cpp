/*
 * Keeps one process-wide maker that registerRoundPairings() sets and makeRoundPairings() calls; a
 * later registration replaces the earlier one, and without any the result is null.
 */
#include "shared/turnier/round_pairings.h"

namespace kx {

namespace {
RoundPairingsMaker& maker() {
  static RoundPairingsMaker make;
  return make;
}
}  // namespace

void registerRoundPairings(RoundPairingsMaker make) { maker() = std::move(make); }

QWidget* makeRoundPairings(providers::ProviderContainer& c, const QString& tournamentId, int roundNo,
                           RoundMatchesOptions options) {
  return maker() ? maker()(c, tournamentId, roundNo, options) : nullptr;
}

}  // namespace kx
