#include "features/games/ladder_support.h"

#include "l10n/app_localizations.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::games {

const AppLocalizations& ladderL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

Language ladderLanguage() { return ladderL10n().language(); }

void showFailure(QWidget* from, const std::exception& e) {
  KugelixSnackBar::showOnMessenger(from, friendlyError(ladderL10n(), e), std::nullopt, 4000, KugelixSnackBarKind::error);
}

void showInfo(QWidget* from, const QString& text) { KugelixSnackBar::showOnMessenger(from, text); }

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
void resetLadderRoutes() { routesInstance() = defaultRoutes(); }

}  // namespace kx::games
