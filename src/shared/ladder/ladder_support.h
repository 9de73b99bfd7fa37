#pragma once
// What the ladder screens share: their localisation, the screens they open
// and small reads of the provider graph.
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/tournaments.h"
#include "shared/widgets/kit_page.h"
#include "core/providers/provider_container.h"

namespace kx {
class AppLocalizations;
}

namespace kx {

const AppLocalizations& ladderL10n();
Language ladderLanguage();

// The signed-in member's player, or the ward acted for; none when empty.
std::optional<QString> currentPlayerId(providers::ProviderContainer& c);
// The role of the signed-in user, or none.
std::optional<int> userRole(providers::ProviderContainer& c);

// The list a watched value holds (empty while none is delivered).
template <class P>
const auto& dataOf(const P& v) {
  using L = std::decay_t<decltype(*v->value().data)>;
  static const L empty;
  if (!v || !v->value().data) return empty;
  return *v->value().data;
}

// ---- screens the ladder opens ----
using Container = providers::ProviderContainer;
struct LadderRoutes {
  // Game entry for a tournament with optional preset players.
  std::function<void(QWidget* from, Container& c, const db::Tournament& t, std::optional<QString> challengerId,
                     std::optional<QString> opponentId)>
      gameEntry;
  std::function<void(QWidget* from, Container& c, const QString& tournamentId, const QString& playerId)> playerDetail;
  std::function<void(QWidget* from, Container& c, const QString& tournamentId)> positionHistory;
  std::function<void(QWidget* from, Container& c, const QString& tournamentId, bool bagTag)> presentation;
  std::function<void(QWidget* from, Container& c, const QString& tournamentId)> quickAssign;
  std::function<void(QWidget* from, Container& c, const db::Tournament& t, const QString& opponentId)> challengeCreate;
};
// The routes in use; tests replace members.
LadderRoutes& ladderRoutes();
// Back to the registered routes.
void resetLadderRoutes();
// The routes to the screens, handed over by the registration that knows the
// areas they open; they are also the routes in use from then on.
void registerLadderRoutes(LadderRoutes routes);

}  // namespace kx
