#pragma once
// The toolbar of a tournament screen: the print menu with its documents, the
// two ladder exports (pyramid and game history) and the clearing of a game
// history.
#include <QToolButton>
#include <functional>

#include "core/db/tables/tournaments.h"
#include "core/providers/tournament_providers.h"

namespace kx::games {

// The documents other areas print; each opens a named placeholder page until
// its screen exists.
struct TournamentPrintRoutines {
  std::function<void(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t)> attendance;
  std::function<void(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t)> docs;
  std::function<void(QWidget* from, providers::ProviderContainer& c)> tips;
};
TournamentPrintRoutines& tournamentPrintRoutines();

// The print button and its menu, for managers of the tournament only.
class TournamentPrintMenu : public QToolButton {
  Q_OBJECT
 public:
  TournamentPrintMenu(providers::ProviderContainer& c, db::Tournament t, QWidget* parent = nullptr);
  // The entries' values in menu order ("" for the divider).
  QStringList entryValues();
  void choose(const QString& value);

 private:
  void refresh();
  providers::ProviderContainer& c_;
  db::Tournament t_;
  providers::DerivedPtr<bool> canManage_;
};

void exportTournamentGames(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
void exportTournamentPyramid(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);
// Asks, then deletes every game and puts the pyramid back to its start.
void adminResetGameHistory(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

}  // namespace kx::games
