/*
 * Builds the evaluation screens and pushes them on the navigation host, so callers need neither
 * the screen classes nor the host. One function differs: it returns a ladder view by name for the
 * caller to place in its own layout.
 */
#include "features/evaluation/evaluation_routes.h"

#include "features/evaluation/games_history_view.h"
#include "features/evaluation/evaluation_presentation_screen.h"
#include "features/evaluation/player_detail_screen.h"
#include "features/evaluation/position_history_screen.h"
#include "features/evaluation/ranking_view.h"
#include "features/evaluation/season_leaderboard_screen.h"
#include "shared/ladder/trophies_view.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::evaluation {

namespace {
// Screens are created without a parent and handed to the host, with the widget that asked for them
// as the starting point.
void push(QWidget* from, QWidget* screen) { nav::screenHost().pushScreen(from, screen, {}); }
}  // namespace

// The names are compared exactly, including case. Callers must handle null; the evaluation screen
// puts an empty widget in its place.
QWidget* makeLadderView(const QString& name, providers::ProviderContainer& c, const QString& tournamentId,
                        QWidget* parent) {
  if (name == QLatin1String("GamesHistoryView")) return new GamesHistoryView(c, tournamentId, parent);
  if (name == QLatin1String("RankingView")) return new RankingView(c, tournamentId, parent);
  if (name == QLatin1String("TrophiesView")) return new TrophiesView(c, tournamentId, parent);
  return nullptr;
}

void openSeasonLeaderboard(QWidget* from, providers::ProviderContainer& c) {
  push(from, new SeasonLeaderboardScreen(c));
}

void openPlayerDetail(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                      const QString& playerId) {
  push(from, new PlayerDetailScreen(c, tournamentId, playerId));
}

void openPositionHistory(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId) {
  push(from, new PositionHistoryScreen(c, tournamentId));
}

void openEvaluationPresentation(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                                bool bagTag) {
  // Not a kiosk and without an exit function, so closing the frame pops the screen through the
  // host.
  auto* screen = new EvaluationPresentationScreen(c, tournamentId, bagTag, false);
  push(from, screen);
  // Opened after the push, when the host already has the screen; a hosted presentation gets the
  // same call through openHosted.
  screen->scaffold()->open();
}

}  // namespace kx::evaluation
