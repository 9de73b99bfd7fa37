#pragma once
// The store of team tournaments (mini tournaments and tournaments): teams,
// registrations, team formation, draws of every system, results, round
// administration and standings. It keeps no state but the database and the
// random source; every call reads the tables afresh.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournament_round_log.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/team_tournament_store.h"
#include "core/turnier/round_params.h"
#include "core/turnier/turnier_types.h"
#include "core/util/random_source.h"
#include "core/util/timestamp.h"

namespace kx {

using TeamDraft = TeamEntry;

struct TurnierTeamWithMembers {
  db::TournamentTeam team;
  std::vector<db::Player> members;
  QString displayName() const;
};

// Optional registration fields of applyRegistrationMetadata.
struct RegistrationMetadata {
  std::optional<QString> note;
  std::optional<bool> present;
  std::optional<Timestamp> registeredAt;
  std::optional<QString> registeredBy;
  std::optional<QString> registeredTeam;
  std::optional<bool> waitlisted;
};

struct LeftoverAssignment {
  int newSize = 0;
  QString playerId;
  std::optional<QString> teamId;
};

class TurnierRepository : public TeamTournamentStore {
 public:
  // `random` serves every draw that is not handed a generator of its own;
  // without one each such draw uses a fresh entropy-seeded source.
  explicit TurnierRepository(db::AppDatabase& db, std::shared_ptr<RandomSource> random = nullptr);

  // ---- team queries ----
  std::shared_ptr<db::Watch<std::vector<db::TournamentTeam>>> watchTeams(const QString& tournamentId);
  std::vector<db::TournamentTeam> getTeams(const QString& tournamentId);
  std::vector<TurnierTeamWithMembers> getTeamsWithMembers(const QString& tournamentId);
  QHash<QString, QString> teamNames(const QString& tournamentId) override;
  bool turnierIsDrawn(const QString& tournamentId) override;
  bool turnierHasResults(const QString& tournamentId);

  // ---- registrations ----
  void registerPlayers(const QString& organizationId, const QStringList& playerIds, const QString& tournamentId,
                       std::optional<Timestamp> at = std::nullopt,
                       std::optional<QString> registeredBy = std::nullopt) override;
  void updateRegistration(const QString& playerId, const QString& tournamentId, std::optional<Timestamp> registeredAt,
                          std::optional<QString> registeredTeam, std::optional<QString> registeredBy,
                          std::optional<QString> note, std::optional<bool> present, std::optional<bool> waitlisted);
  void setRegistrationPresent(const QString& playerId, std::optional<bool> present, const QString& tournamentId);
  void setRegistrationWaitlisted(const QString& playerId, const QString& tournamentId, std::optional<bool> waitlisted);
  void setPlayerTeam(const QString& playerId, std::optional<QString> teamId, const QString& tournamentId);
  void clearPlayerTeam(const QString& playerId, const QString& tournamentId);
  void applyRegistrationMetadata(const QString& tournamentId, const std::map<QString, RegistrationMetadata>& entries);

  // ---- teams ----
  void renameTurnierTeam(const QString& name, const QString& teamId, const QString& tournamentId);
  void updateTurnierTeam(const QString& organizationId, const TeamDraft& draft, const QString& teamId,
                         const QString& tournamentId);
  void replaceTeamPlayer(const QString& newPlayerId, const QString& oldPlayerId, const QString& teamId,
                         const QString& tournamentId);
  // A team that has matches is kept (marked withdrawn, see isWithdrawn); one
  // without is deleted with its registrations.
  std::optional<QString> withdrawTurnierTeam(const QString& teamId, const QString& tournamentId);
  // Withdrawn after the draw: a fixed team on the waiting list with matches.
  static bool isWithdrawn(const db::TournamentTeam& team, const std::vector<db::TournamentRoundMatch>& matches);
  void createTurnierTeams(const Timestamp& at, const QString& organizationId, const std::vector<TeamDraft>& teams,
                          const QString& tournamentId) override;

  // ---- team formation ----
  int formRandomTeams(const QStringList& names, const QString& organizationId, const QString& tournamentId);
  int formTeamsFromWishNames(const QString& organizationId, const QString& tournamentId);
  QString createNamedTeam(const QString& name, const QString& organizationId, const QStringList& playerIds,
                          const QString& tournamentId, std::optional<QString> clubName = std::nullopt,
                          std::optional<QString> homeTown = std::nullopt);
  QString addTurnierTeam(const QString& organizationId, const TeamDraft& draft, const QString& tournamentId);
  int applyLeftoverDistribution(const std::vector<LeftoverAssignment>& assignments, const QString& organizationId,
                                const QStringList& names, const QString& tournamentId);

  // ---- standings ----
  std::vector<TeamStats> standings(const QString& tournamentId);
  QStringList finalRanking(const QString& tournamentId) override;
  std::vector<PlayerStanding> playerStandings(const QString& tournamentId);
  QStringList playerFinalRanking(const QString& tournamentId) override;

  // ---- draws ----
  void generateFirstRound(const QString& tournamentId, RandomSource* random = nullptr) override;
  void redraw(const QString& tournamentId);
  void clearDraw(const QString& tournamentId);
  std::vector<db::TournamentRoundMatch> getRoundMatches(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<db::TournamentRoundMatch>>> watchRoundMatches(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<db::TournamentRoundLogData>>> watchRoundLog(const QString& tournamentId);
  std::optional<int64_t> generateNextRound(const QString& tournamentId, bool announce = true);
  std::optional<int64_t> startNextRoundDraw(const QString& tournamentId);
  std::optional<int64_t> announceDrawnRound(const QString& tournamentId);
  static bool canAdvance(const std::vector<db::TournamentRoundMatch>& matches, int64_t system,
                         std::optional<int64_t> plannedRounds, int64_t variant);
  static bool isComplete(const std::vector<db::TournamentRoundMatch>& matches, int64_t system,
                         std::optional<int64_t> plannedRounds, int64_t variant);

  // ---- results ----
  void recordRoundResult(const QString& matchId, int64_t scoreA, int64_t scoreB,
                         std::optional<QString> laneId = std::nullopt, std::optional<QString> weather = std::nullopt,
                         std::optional<QString> enteredByPlayerId = std::nullopt);

  // ---- round administration ----
  std::optional<int64_t> extendByOneRound(const QString& tournamentId);
  std::optional<int64_t> shortenByOneRound(const QString& tournamentId);
  // Takes back one round (of one bracket, when given) with every round drawn
  // from it; refused ("later_round_played") while one of those has results.
  void deleteRound(const QString& tournamentId, int64_t roundNo, std::optional<int64_t> bracket = std::nullopt);
  void swapRoundCompetitors(int64_t roundNo, const QString& firstTeamId, const QString& secondTeamId,
                            const QString& tournamentId);
  void setMatchLane(const QString& matchId, std::optional<QString> laneId);
  void swapMatchTeams(const QString& matchId);
  void clearMatchResult(const QString& matchId);
  // The ids of the matches filled.
  QStringList fillRoundRandomResults(const QString& tournamentId, int64_t roundNo,
                                     std::optional<QString> weather = std::nullopt);
  void clearRoundResults(const QString& tournamentId, int64_t roundNo);
  void setRoundParams(const QString& tournamentId, int64_t roundNo, const RoundParams& params);
  void startRoundTimer(const QString& tournamentId, int64_t roundNo);
  void resetRoundTimer(const QString& tournamentId, int64_t roundNo);

  // ---- pieces shared by the draws (public for the tests) ----
  // The decided matches as the standings count them (a walkover against one
  // of `withdrawn` as its winner's bye).
  static std::vector<PlayedMatch> _playedFrom(const std::vector<db::TournamentRoundMatch>& matches,
                                              const QSet<QString>& withdrawn);
  static QString _pickLane(const QStringList& laneIds, const std::optional<QString>& teamA,
                           const std::optional<QString>& teamB, const QHash<QString, QSet<QString>>& usedByTeam,
                           const QHash<QString, int>& loadByLane);
  static std::optional<QString> _loserOf(const db::TournamentRoundMatch& m);
  static std::optional<QString> _bracketChampion(const std::vector<db::TournamentRoundMatch>& matches);
  static std::optional<std::pair<QString, std::optional<QString>>> _pouleQualifiers(
      const std::vector<db::TournamentRoundMatch>& poule);
  // The points to win of a round: its own override, else the tournament's.
  static int64_t pointsToWinOf(const std::optional<db::Tournament>& t, int64_t roundNo);

 private:
  RandomSource& rng();
  QStringList drawTeamIds(const QString& tournamentId);
  void insertPairings(const QString& tournamentId, const QString& organizationId, int64_t roundNo,
                      const std::vector<Pairing>& pairings, const Timestamp& at, const QStringList& laneIds,
                      int64_t pointsToWin, int64_t bracket = 0);
  QStringList drawLaneIds(const db::Tournament& t, RandomSource& random);
  bool drawSupermeleeRound(const db::Tournament& t, int64_t roundNo, RandomSource& random, const Timestamp& at);
  bool drawSupermeleeFormule4Round(const db::Tournament& t, int64_t roundNo, const Timestamp& at);
  void writeRoundLog(const QString& tournamentId, const QString& organizationId, int64_t roundNo,
                     const std::vector<DrawLogEntry>& entries, const Timestamp& at);
  void clearRoundLog(const QString& tournamentId);
  QStringList participantPlayerIds(const QString& tournamentId);
  void notifyRoundDrawn(const db::Tournament& t, int64_t roundNo, const Timestamp& at);
  void notifyResult(const db::TournamentRoundMatch& m, int64_t scoreA, int64_t scoreB, const QString& winner,
                    const std::optional<QString>& enteredBy, const Timestamp& at);
  void reopenIfEnded(const QString& tournamentId, const Timestamp& at);
  // The matches drawn from m's result.
  QSet<QString> builtOnResult(const db::Tournament& t, const db::TournamentRoundMatch& m,
                              const std::vector<db::TournamentRoundMatch>& all);
  // Deletes matches with the round teams and log of rounds left empty.
  void removeMatches(const QString& tournamentId, const QSet<QString>& ids, const Timestamp& at);
  bool redrawsBuiltOn(const db::Tournament& t, const db::TournamentRoundMatch& m);
  // The teams that withdrew after the draw.
  QSet<QString> withdrawnIds(const QString& tournamentId);
  // A pairing's side that withdrew: its opponent gets the bye, or with
  // `walkovers` wins against it (the withdrawn side kept as team B).
  static std::vector<Pairing> withoutWithdrawn(const QSet<QString>& gone, const std::vector<Pairing>& pairings,
                                               bool walkovers);
  bool isLocked(const db::TournamentRoundMatch& m, const std::optional<db::Tournament>& t);
  std::optional<int64_t> swissLikeRound(const db::Tournament& t, const std::vector<db::TournamentRoundMatch>& matches,
                                        int64_t roundNo, bool formule4, bool buchholz, bool writeLog,
                                        const Timestamp& at);
  int64_t nextTeamNo(const QString& tournamentId);
  bool teamHasMatches(const QString& tournamentId, const QString& teamId);
  void keepWithdrawnTeam(const db::TournamentTeam& team, const Timestamp& at);
  // A team's display name (its id when it has none), looked up on first use.
  std::function<QString(const QString&)> lazyTeamName(const QString& tournamentId);
  // getTeamsWithMembers for the named teams only.
  std::vector<TurnierTeamWithMembers> teamsWithMembers(const QString& tournamentId, const QStringList& teamIds);
  std::vector<TurnierTeamWithMembers> teamsWithMembers(const QString& tournamentId,
                                                       const std::vector<db::TournamentTeam>& teams,
                                                       const std::optional<QStringList>& only);

  db::AppDatabase& db_;
  std::shared_ptr<RandomSource> random_;
};

}  // namespace kx
