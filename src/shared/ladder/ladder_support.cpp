#include "shared/ladder/ladder_support.h"

#include "core/providers/session_in_force.h"

#include "l10n/app_localizations.h"

namespace kx {

const AppLocalizations& ladderL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

Language ladderLanguage() { return ladderL10n().language(); }

// Both read the session in force: the providers follow a sign-in only on the
// event loop, and what is offered and written must be the new member's.
std::optional<QString> currentPlayerId(providers::ProviderContainer& c) { return providers::playerIdInForce(c); }

std::optional<int> userRole(providers::ProviderContainer& c) {
  const auto user = providers::userInForce(c);
  if (!user) return std::nullopt;
  return int(user->role);
}

namespace {
LadderRoutes& registeredRoutes() {
  static LadderRoutes r;
  return r;
}
}  // namespace

LadderRoutes& ladderRoutes() {
  static LadderRoutes r = registeredRoutes();
  return r;
}
void resetLadderRoutes() { ladderRoutes() = registeredRoutes(); }
void registerLadderRoutes(LadderRoutes routes) {
  registeredRoutes() = std::move(routes);
  resetLadderRoutes();
}

}  // namespace kx
