#pragma once
// The content of each championship stage, the presentation page and the
// result sheet scan, as the championship view opens them.
#include <QString>
#include <functional>

#include "core/providers/provider_container.h"
#include "features/championship/championship_rules.h"

class QWidget;

namespace kx::championship {

QWidget* makeStageContent(providers::ProviderContainer& c, const QString& tournamentId, Stage s, QWidget* parent);
// The full-screen presentation opened from the scoreboard button (not in
// kiosk mode; its exit button closes the page).
QWidget* makePresentationScreen(providers::ProviderContainer& c, const QString& tournamentId);
// Opens the scan import; `applied` hears the numbers once results were applied.
void openResultScan(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                    std::function<void(int applied, int skipped)> applied);

}  // namespace kx::championship
