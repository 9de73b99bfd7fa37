/*
 * Declares the calls through which a tournament is filled with players or teams, drawn, and
 * ranked, so that the caller depends on no particular store. Filling comes before
 * generateFirstRound, and the rankings and names are read by id afterwards.
 */
#pragma once
// What the tournament store needs of the team tournament store (mini
// tournaments and tournaments); TurnierRepository implements it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/util/random_source.h"
#include "core/util/timestamp.h"

namespace kx {

// One team to create. Its players are seated in list order.
struct TeamEntry {
  std::optional<QString> name;
  std::optional<QString> clubName;
  std::optional<QString> homeTown;
  QStringList playerIds;
};

class TeamTournamentStore {
 public:
  virtual ~TeamTournamentStore() = default;
  // Without a time, BasicTeamTournamentStore takes the current one.
  virtual void registerPlayers(const QString& organizationId, const QStringList& playerIds, const QString& tournamentId,
                               std::optional<Timestamp> at = std::nullopt,
                               std::optional<QString> registeredBy = std::nullopt) = 0;
  virtual void createTurnierTeams(const Timestamp& at, const QString& organizationId,
                                  const std::vector<TeamEntry>& teams, const QString& tournamentId) = 0;
  // createAndDraw may pass the address of a generator on its own stack, so the pointer must not be
  // kept beyond the call.
  virtual void generateFirstRound(const QString& tournamentId, RandomSource* random) = 0;
  virtual bool turnierIsDrawn(const QString& tournamentId) = 0;
  virtual QStringList finalRanking(const QString& tournamentId) = 0;
  virtual QStringList playerFinalRanking(const QString& tournamentId) = 0;
  virtual QHash<QString, QString> teamNames(const QString& tournamentId) = 0;
};

// Builds the team tournament store over a database, on demand.
using TeamTournamentStoreFactory = std::function<std::unique_ptr<TeamTournamentStore>(db::AppDatabase&)>;

}  // namespace kx
