#pragma once
// Narrow reads of a ladder's games for the games tab: the few columns that
// decide which games its history shows, and the full rows of only those. A
// long ladder holds tens of thousands of games, of which the tab shows a
// handful.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/repositories/games_repository.h"

namespace kx {

// What picks a game for the history and counts it as new.
struct GameKey {
  QString id;
  Timestamp playedAt;
  Timestamp createdAt;
  QString challengerId;
  QString opponentId;
};

// The tournament's games in the order of GamesRepository::getForTournament,
// without those whose player row is missing (as the full list).
std::vector<GameKey> gameKeysForTournament(db::AppDatabase& db, const QString& tournamentId);
// The same list, read again whenever a game or a player changes.
std::shared_ptr<db::Watch<std::vector<GameKey>>> watchGameKeysForTournament(db::AppDatabase& db,
                                                                            const QString& tournamentId);
// The full rows of these games with their players, in the order of `ids`;
// unknown ids and games without their player rows are left out.
std::vector<GameWithPlayers> gamesWithPlayersByIds(db::AppDatabase& db, const QStringList& ids);
// One player's games in a tournament, in the order of the tournament's list.
std::vector<GameWithPlayers> playerGamesInTournament(db::AppDatabase& db, const QString& tournamentId,
                                                     const QString& playerId);

}  // namespace kx
