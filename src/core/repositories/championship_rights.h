#pragma once
// Who may change a championship's results, as its store checks it: a
// participant may enter the first result of his own match; correcting,
// swapping or deleting a decided result, and swapping drawn pairings, need
// the right to manage the tournament (admins, superadmins, its directors).
#include <QString>
#include <functional>
#include <optional>

#include "core/db/tables/users.h"

namespace kx {

namespace db {
class AppDatabase;
}
class ChampionshipRepository;

struct ChampionshipActor {
  std::optional<db::User> user;     // none while nobody is signed in
  std::optional<QString> playerId;  // the player the user acts as
};

// The acting user for the championship store over `db` (none: unchecked, as
// for a local database nobody signed in to).
void setChampionshipActor(const db::AppDatabase& db, std::function<ChampionshipActor()> actor);
std::optional<ChampionshipActor> championshipActor(const db::AppDatabase& db);
// Refuses (StateError "permission_denied") unless the actor may manage the
// tournament: an admin, a superadmin or one of its directors. Nothing is
// checked without an actor. Also for the ladder's seating, which only its
// managers change.
void requireTournamentManager(db::AppDatabase& db, const QString& tournamentId);

// A result stored with its lane: `laneId` none clears a stored lane, unlike
// recordMatchResult, which leaves it.
void recordMatchResultWithLane(ChampionshipRepository& repo, db::AppDatabase& db,
                               const std::optional<QString>& enteredByPlayerId, const QString& matchId, int64_t scoreA,
                               int64_t scoreB, const std::optional<QString>& laneId,
                               const std::optional<QString>& weather);

}  // namespace kx
