#pragma once
// Installs the tournament setup screens where the shell reaches them: the
// tournaments tab as the master-data screen's first page, the title bar's
// create menu, and the players screens' dialogs for the participant pickers.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kx::providers {
class ProviderContainer;
}

namespace kx::wiring {

void registerTournamentSetupScreens();
// Hands the kit the create screen that other areas open with a preset system.
void registerTournamentCreateScreen();

}  // namespace kx::wiring
