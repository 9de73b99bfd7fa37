#pragma once
// The evaluation screens as the other screens open them: the ladder views
// the evaluation tab and the presentation host, the season leaderboard, a
// player's profile, the position history and the ladder's presentation.
#include <QString>

#include "core/providers/provider_container.h"

class QWidget;

namespace kx::evaluation {

// "GamesHistoryView", "RankingView" or "TrophiesView" for a tournament; null for another name.
QWidget* makeLadderView(const QString& name, providers::ProviderContainer& c, const QString& tournamentId,
                        QWidget* parent);

void openSeasonLeaderboard(QWidget* from, providers::ProviderContainer& c);
void openPlayerDetail(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                      const QString& playerId);
void openPositionHistory(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId);
void openEvaluationPresentation(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                                bool bagTag);

}  // namespace kx::evaluation
