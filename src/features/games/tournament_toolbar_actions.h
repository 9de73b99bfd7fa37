#pragma once
// The toolbar of a tournament screen: the print menu with its documents, the
// ladder exports (pyramid, ranking, trophies and game history) and the clearing of a game
// history.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "features/games/tournament_print_menu.h"

namespace kx::games {

// Runs a print menu entry ("attendance", "docs", "pyramid", "history", "tips").
void runTournamentPrint(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, const QString& value);

void exportTournamentGames(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
void exportTournamentPyramid(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
void exportTournamentRanking(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
void exportTournamentTrophies(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
// The stages of a championship whose results can be taken back, in the
// order offered: a label and the phases it clears.
struct UndoStageChoice {
  QString label;
  std::vector<int64_t> phases;
};
std::vector<UndoStageChoice> undoStageChoices(const std::vector<db::TournamentMatch>& matches);

// "Abbrechen" and a red "Löschen"; `done` hears yes only for "Löschen".
void confirmAdminAction(QWidget* from, const QString& title, const QString& message, std::function<void(bool)> done);
// Offers the stages with results, then clears the chosen one's results and
// the knock-out stages after it.
void adminUndoChampionshipStage(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
// Asks, then deletes the draw and opens the registration again; refused once
// a match has a result.
void adminUndoChampionshipDraw(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

// Asks, then deletes every game and puts the pyramid back to its start.
void adminResetGameHistory(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

}  // namespace kx::games
