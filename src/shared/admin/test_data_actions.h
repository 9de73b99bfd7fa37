#pragma once
// The test-data menu of the club challenges and events title bars and the
// helper view, with its two confirmation flows. The flows know nothing of the
// data: each caller hands in a seed and a clean-up that answer a count.
#include <QToolButton>
#include <functional>
#include <optional>

#include "core/providers/provider_container.h"

namespace kx {

using CountAction = std::function<int()>;

// A flask menu with "Testdaten anlegen" and "Testdaten aufräumen"; hidden
// (no room) unless `visible`.
QToolButton* testDataAdminButton(bool visible, CountAction seed, CountAction cleanup, QWidget* parent);
// Asks first; only the confirm button runs the action. A failure shows its
// text in an error message, a success the count and the module's words.
void runTestDataSeed(QWidget* from, CountAction seed);
void runTestDataCleanup(QWidget* from, CountAction cleanup);

// Who gets the button on the club challenges and events screens: effective
// role 1 or 3 with a known organisation.
bool testDataButtonVisible(providers::ProviderContainer& c);
// The three modules' actions over the application's repositories.
CountAction seedChallengesAction(providers::ProviderContainer& c);
CountAction cleanupChallengesAction(providers::ProviderContainer& c);
CountAction seedEventsAction(providers::ProviderContainer& c);
CountAction cleanupEventsAction(providers::ProviderContainer& c);
CountAction seedHelperSlotsAction(providers::ProviderContainer& c, const QString& organizationId,
                                  const QString& tournamentId);
CountAction cleanupHelperSlotsAction(providers::ProviderContainer& c, const QString& organizationId);

}  // namespace kx
