/*
 * Declares the store through which a championship's matches, results and phase dates are read,
 * watched and changed, all over one database reference. Calls about a whole championship take the
 * tournament's id, while entering a result, deleting one and swapping a match's players start from
 * the match id alone. The get calls answer once; the watch calls hand out a shared watch that the
 * caller holds.
 */
#pragma once
// A running club championship: group tables, knock-out stages, results and
// their corrections, random fills, pairing swaps and phase dates.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/championship/championship_logic.h"
#include "core/db/app_database.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_phase_dates.h"

namespace kx {

using PhaseDates = std::map<int64_t, std::pair<std::optional<Timestamp>, std::optional<Timestamp>>>;

class ChampionshipRepository {
 public:
  // Only a reference is kept, so the database must outlive the repository.
  explicit ChampionshipRepository(db::AppDatabase& db) : db_(db) {}

  std::vector<db::TournamentMatch> getMatches(const QString& tournamentId);
  std::shared_ptr<db::Watch<std::vector<db::TournamentMatch>>> watchMatches(const QString& tournamentId);
  GroupTables groupStandings(const QString& tournamentId);
  // Static and given its matches as an argument, so the verdict rests on the list passed in: a
  // stale list gives a stale answer.
  static bool canAdvance(const std::vector<db::TournamentMatch>& matches);
  void startNextRoundDraw(const QString& tournamentId);
  void announceDrawnRound(const QString& tournamentId);
  void advanceToNextRound(const QString& tournamentId);
  void _maybeAdvance(const QString& tournamentId, const QString& organizationId, const Timestamp& now);
  void _insertKnockout(const QString& tournamentId, const QString& organizationId, const Timestamp& now,
                       const std::vector<KnockoutFixture>& fixtures);

  // Passing no lane here cannot clear a stored one; recordMatchResultWithLane is the call for
  // that.
  void recordMatchResult(const std::optional<QString>& enteredByPlayerId, const QString& matchId, int64_t scoreA,
                         int64_t scoreB, const std::optional<QString>& laneId = std::nullopt,
                         const std::optional<QString>& weather = std::nullopt);
  void deleteMatchResult(const QString& matchId);
  void clearPhaseResults(const QString& tournamentId, const std::vector<int64_t>& phases);
  // Phase 0 is the group stage, so this is clearPhaseResults for that single phase.
  void resetToGroupStage(const QString& tournamentId) { clearPhaseResults(tournamentId, {0}); }
  // The fills answer the ids of the matches filled.
  QStringList fillGroupRandomResults(int64_t groupNo, const QString& tournamentId,
                                     const std::optional<QString>& weather = std::nullopt);
  QStringList fillPhaseRandomResults(const QString& tournamentId, const std::vector<int64_t>& phases,
                                     const std::optional<QString>& weather = std::nullopt);
  int64_t _pointsToWin(const QString& tournamentId);
  void swapKnockoutCompetitors(int64_t phase, const QString& x, const QString& y, const QString& tournamentId);
  void swapMatchPlayers(const QString& matchId);
  // Start and end are optional on their own, so a phase may carry just one of them.
  void setPhaseDate(const QString& tournamentId, const QString& organizationId, int64_t phase,
                    const std::optional<Timestamp>& start, const std::optional<Timestamp>& end);
  // In the map a phase that is absent differs from one present with two empty dates; reading with
  // operator[] would turn the first into the second, so look phases up with find.
  std::shared_ptr<db::Watch<PhaseDates>> watchPhaseDates(const QString& tournamentId);

  void _teardownAfter(const QString& tournamentId, int64_t phase);
  void _reopenIfEnded(const QString& tournamentId, const Timestamp& now);

 private:
  void _notifyResult(const std::optional<QString>& enteredByPlayerId, const db::TournamentMatch& before,
                     const Timestamp& now, int64_t scoreA, int64_t scoreB, const QString& winnerId);
  QStringList fillOpen(const QString& tournamentId, const std::function<bool(const db::TournamentMatch&)>& pick,
                       const std::optional<QString>& weather);
  db::TournamentMatch matchById(const QString& id);

  db::AppDatabase& db_;
};

}  // namespace kx
