#pragma once
// Installs the tournament setup screens where the shell reaches them: the
// tournaments tab as the master-data screen's first page, the title bar's
// create menu, and the players screens' dialogs for the participant pickers.
namespace kx {

void registerTournamentSetupScreens();

}  // namespace kx
