// The routes to the ladder's screens, and to the challenge and evaluation
// screens it opens: the one games file that knows other areas.
#include "wiring/ladder_registration.h"

#include "core/providers/tournament_providers.h"
#include "features/challenges/challenge_create_screen.h"
#include "features/evaluation/evaluation_routes.h"
#include "features/games/game_entry_screen.h"
#include "shared/ladder/ladder_support.h"
#include "features/games/quick_assign_screen.h"
#include "shared/navigation/screen_host.h"

namespace kx::wiring {

namespace {
// None of the lambdas captures anything: the opening widget, the container and the ids all arrive
// with the call, so the table can be handed over by value and nothing in this function has to
// outlive it.
LadderRoutes defaultRoutes() {
  LadderRoutes r;
  // Either side may be nullopt. Both optionals go on to the entry screen as they came, so that
  // screen has to handle a missing challenger or opponent.
  r.gameEntry = [](QWidget* from, Container& c, const db::Tournament& t, std::optional<QString> challenger,
                   std::optional<QString> opponent) {
    nav::screenHost().pushScreen(from, new games::GameEntryScreen(c, t, std::move(challenger), std::move(opponent)),
                                 {});
  };
  r.challengeCreate = [](QWidget* from, Container& c, const db::Tournament& t, const QString& opponent) {
    nav::screenHost().pushScreen(from, new challenges::ChallengeCreateScreen(c, t, opponent), {});
  };
  r.quickAssign = [](QWidget* from, Container& c, const QString& tournamentId) {
    // The participants are read before the screen is built, so a failed read opens nothing. The
    // error ends here as a notice at `from` instead of reaching the caller; the catch covers only
    // types derived from std::exception.
    try {
      auto participants =
          providers::tournamentProviders(c).tournamentsRepositoryProvider().getParticipants(tournamentId);
      nav::screenHost().pushScreen(from, new games::QuickAssignScreen(c, tournamentId, std::move(participants)), {});
    } catch (const std::exception& e) {
      kit::showFailure(from, e);
    }
  };
  r.playerDetail = [](QWidget* from, Container& c, const QString& tournamentId, const QString& playerId) {
    evaluation::openPlayerDetail(from, c, tournamentId, playerId);
  };
  r.positionHistory = [](QWidget* from, Container& c, const QString& tournamentId) {
    evaluation::openPositionHistory(from, c, tournamentId);
  };
  r.presentation = [](QWidget* from, Container& c, const QString& tournamentId, bool bagTag) {
    evaluation::openEvaluationPresentation(from, c, tournamentId, bagTag);
  };
  return r;
}
}  // namespace

void registerLadderScreens() { registerLadderRoutes(defaultRoutes()); }

}  // namespace kx::wiring
