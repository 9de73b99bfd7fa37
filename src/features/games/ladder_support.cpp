/*
 * Small lookups shared by the ladder code: texts and language, the current player's id and role
 * from the providers' present values, and one process-wide routes table that can be put back to
 * its defaults.
 */
#include "features/games/ladder_support.h"

#include "l10n/app_localizations.h"

namespace kx::games {

const AppLocalizations& ladderL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

Language ladderLanguage() { return ladderL10n().language(); }

std::optional<QString> currentPlayerId(providers::ProviderContainer& c) {
  const auto id = c.currentPlayerIdProvider().value().valueOr(std::nullopt);
  if (!id || id->isEmpty()) return std::nullopt;
  return id;
}

std::optional<int> userRole(providers::ProviderContainer& c) {
  const auto& v = c.permissionsProvider().value();
  if (!v.data || !v.data->user()) return std::nullopt;
  return int(v.data->user()->role);
}

namespace {
LadderRoutes& routesInstance() {
  static LadderRoutes r = defaultRoutes();
  return r;
}
}  // namespace

LadderRoutes& ladderRoutes() { return routesInstance(); }
// Assigns into the same object, so a reference taken earlier from ladderRoutes() sees the defaults
// too.
void resetLadderRoutes() { routesInstance() = defaultRoutes(); }

}  // namespace kx::games
