/*
 * Takes tournament changes in as ids, values and plain option structs, and gives rows or watches
 * back, through one class working on a database it refers to but does not own. The get and find
 * calls return values as they stood at the call; the watch calls return a shared handle typed by
 * what it delivers. Some helpers take a tournament row already read instead of an id, so their
 * answer is as fresh as that row. Team play is reached through a store that comes from a factory
 * given at construction. Several inner steps are handed the time or the random source, so that one
 * operation can use the same one throughout.
 */
#pragma once
// The general tournament record: creation and draws, status and notices,
// placements, queries, participants, trash and duplication, settings,
// deadlines and directors.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/team_tournament_store.h"
#include "core/util/random_source.h"

namespace kx::db {
// A declaration is enough here: a shared_ptr member may be held and destroyed while its type is
// incomplete, because the deleter is fixed when the object is made. A unique_ptr in its place
// would need the definition wherever the repository is destroyed.
template <class K, class T>
class KeptReads;
}

namespace kx {

// Both rows are held by value, so an entry stays usable after the query has ended but does not
// follow later changes to either row.
struct TournamentWithPlayer {
  db::TournamentPlayer participant;
  db::Player player;
};

// An unset optional is not the same as false or 0: it says that the caller made no choice. A value
// left at its defaults asks for a draw, with teams of 1, a target of 13 points and 1 point for a
// win.
struct CreateTournamentOptions {
  bool assignLanesOnDraw = false;
  bool autoDelete = false;
  bool bumpToTargetOnTimeLimit = true;
  std::optional<QString> cateringNote;
  std::optional<int64_t> cateringType;
  bool chatAllowPlayerPosts = false;
  std::optional<QString> createdByUserId;
  std::vector<Timestamp> demotionDeadlines;
  std::optional<QString> description;
  bool draw = true;
  std::optional<Timestamp> endDate;
  std::optional<int64_t> endsAfterTimeLimit;
  std::optional<int64_t> entryFee;
  // Three states: unset, switched off and switched on. Test has_value() first where unset must not
  // count as off.
  std::optional<bool> helpersEnabled;
  bool isTest = false;
  bool keepGroupsTogether = false;
  std::optional<QString> laneIds;
  std::optional<bool> manualPairing;
  std::optional<int64_t> maxTeams;
  std::optional<bool> ostbayerischBAwards;
  std::optional<int64_t> ostbayerischMinTeams;
  int64_t pointsToWin = 13;
  int64_t pointsWin = 1;
  // A plain pointer, null when the caller brings no source. Copying the options copies the
  // pointer, so both copies draw from the same source, which must outlive their use.
  RandomSource* random = nullptr;
  bool resultEntryByPlayers = false;
  std::optional<int64_t> roundTimeLimit;
  std::optional<int64_t> rounds;
  bool showOnScoreboard = false;
  std::optional<bool> swissAvoidDoubleByes;
  std::optional<bool> swissAvoidRepeats;
  std::optional<bool> swissBuchholz;
  std::optional<int64_t> swissPairingPattern;
  int64_t teamSize = 1;
  // Unset and an empty list are different values here: no teams given, as against a list with none
  // in it.
  std::optional<std::vector<TeamEntry>> teams;
  int64_t tieBreak = 0;
  int64_t tournamentSystem = 0;
  int64_t variant = 0;
  std::optional<QString> venueId;
};

// An unset optional cannot tell "leave it as it is" from "empty it", so many of the nullable
// settings have a clear flag beside them for the second meaning. Plain members have no unset state
// at all: one that the caller does not fill travels with its default, for example 13 for
// pointsToWin or false for helpersEnabled.
struct UpdateMetaArgs {
  QString name;
  std::optional<QString> description;
  Timestamp startDate;
  std::optional<Timestamp> endDate;
  bool clearEndDate = false;
  std::optional<QString> venueId;
  bool clearVenueId = false;
  std::optional<int64_t> teamSize;
  std::optional<int64_t> tournamentSystem;
  std::optional<int64_t> variant;
  std::optional<int64_t> rounds;
  bool clearRounds = false;
  std::optional<int64_t> roundTimeLimit;
  bool clearRoundTimeLimit = false;
  std::optional<int64_t> endsAfterTimeLimit;
  bool clearEndsAfterTimeLimit = false;
  // Starts as true, unlike the plain flags around it, so a caller that means false has to say so.
  bool bumpToTargetOnTimeLimit = true;
  bool resultEntryByPlayers = false;
  std::optional<int64_t> pointsWin;
  std::optional<int64_t> tieBreak;
  bool chatAllowPlayerPosts = false;
  bool autoDelete = false;
  std::optional<int64_t> entryFee;
  bool clearEntryFee = false;
  std::optional<int64_t> maxTeams;
  bool clearMaxTeams = false;
  int64_t pointsToWin = 13;
  // Optional here but a plain flag in CreateTournamentOptions: an update can leave the choice
  // open, a creation cannot.
  std::optional<bool> assignLanesOnDraw;
  std::optional<QString> laneIds;
  bool keepGroupsTogether = false;
  bool showOnScoreboard = false;
  std::optional<bool> swissBuchholz;
  std::optional<int64_t> swissPairingPattern;
  std::optional<int64_t> finalRoundDrawPattern;
  std::optional<bool> swissAvoidRepeats;
  std::optional<bool> swissAvoidDoubleByes;
  bool manualPairing = false;
  bool helpersEnabled = false;
  std::optional<int64_t> cateringType;
  bool clearCateringType = false;
  std::optional<QString> cateringNote;
  bool clearCateringNote = false;
};

// A default cell is row 0, slot 0, which cannot be told from a cell set to those numbers on
// purpose.
struct Cell {
  int64_t row = 0;
  int64_t slot = 0;
};

class TournamentsRepository {
 public:
  // The database is kept as a reference and must outlive the repository. The factory may be left
  // out, in which case an empty one is stored.
  explicit TournamentsRepository(db::AppDatabase& db, TeamTournamentStoreFactory teamStore = {});

  // ---- creation and draw ----
  QString createAndDraw(const QString& name, const QString& organizationId, const QStringList& playerIds,
                        const Timestamp& startDate, int64_t type, const CreateTournamentOptions& options = {});
  void drawChampionship(const QString& tournamentId);
  void redraw(const QString& tournamentId);
  void assignPositions(const QString& tournamentId, const std::vector<std::pair<QString, Cell>>& cells);
  // The time is handed in, as in the other steps that take one, so that a caller can stamp all
  // rows of one operation alike.
  void _recomputePositions(const QString& tournamentId, const Timestamp& now);

  // ---- status and notices ----
  void setStatus(const QString& tournamentId, int64_t status);
  void markSummaryShown(const QString& tournamentId);
  int fireEventEffect(int64_t kind, const QString& tournamentId);
  // Static, so it has no database to ask and judges by the row it is given. A row read before a
  // status change gives the answer of that earlier state.
  static bool isEnded(const db::Tournament& t);
  void clearChampionshipDraw(const QString& tournamentId);
  bool championshipHasResults(const QString& tournamentId);
  bool _championshipIsDrawn(const QString& tournamentId);
  bool _hasMessageOfKind(const QString& tournamentId, int64_t kind);
  std::vector<db::Player> _participantPlayers(const QString& tournamentId);
  void _notifyTournamentEnd(const db::Tournament& t, const Timestamp& now);
  QString _shortSummary(const db::Tournament& t, const std::vector<db::Player>& recipients);
  // Player id -> place from 1.
  QHash<QString, int> _placements(const db::Tournament& t);

  // ---- queries ----
  std::optional<db::Tournament> findById(const QString& id);
  std::shared_ptr<db::Watch<std::vector<db::Tournament>>> watchAll();
  std::shared_ptr<db::Watch<std::vector<db::Tournament>>> watchHeaderTournaments();
  std::shared_ptr<db::Watch<std::vector<db::Tournament>>> watchTrash();
  std::shared_ptr<db::Watch<std::vector<TournamentWithPlayer>>> watchParticipants(const QString& tournamentId);
  std::vector<TournamentWithPlayer> getParticipants(const QString& tournamentId);
  std::shared_ptr<db::Watch<QStringList>> watchTournamentIdsForPlayer(const QString& playerId);
  std::shared_ptr<db::Watch<std::map<QString, int64_t>>> watchPlayerCounts();
  std::shared_ptr<db::Watch<std::vector<db::TournamentDirector>>> watchDirectorsForTournament(const QString& id);
  std::shared_ptr<db::Watch<QStringList>> watchManagedTournamentIds(const QString& userId);
  std::shared_ptr<db::Watch<std::vector<db::TournamentDeadline>>> watchDeadlines(const QString& tournamentId);

  // ---- participants and fees ----
  void addParticipant(const QString& playerId, const QString& tournamentId,
                      const std::optional<QString>& registeredBy = std::nullopt);
  void removeParticipant(const QString& playerId, const QString& tournamentId);
  // Row comes before slot and both have the same type, so swapped arguments still compile. The
  // order matches the members of Cell.
  void movePlayer(const QString& playerId, int64_t row, int64_t slot, const QString& tournamentId);
  void addChampionshipParticipant(const QString& playerId, const QString& tournamentId);
  void removeChampionshipParticipant(const QString& playerId, const QString& tournamentId);
  // The group number comes first and the two ids follow as player, then tournament; the compiler
  // cannot notice if those two are exchanged.
  void setChampionshipPlayerGroup(int64_t groupNo, const QString& playerId, const QString& tournamentId);
  void setFeePaid(bool paid, const QString& playerId, const QString& tournamentId);
  void setTeamFeePaid(bool paid, const QString& teamId, const QString& tournamentId);
  void setAllFeesPaid(const QString& tournamentId);

  // ---- trash, archive, deletion, duplication ----
  void moveToTrash(const QString& tournamentId);
  void restoreFromTrash(const QString& tournamentId);
  int purgeExpiredTrash();
  void deleteTournament(const QString& tournamentId);
  void archive(const QString& tournamentId);
  void setTestFlag(const QString& tournamentId, bool flag);
  QString duplicateTournament(const QString& sourceId, const std::optional<QString>& creatorUserId,
                              const QString& nameSuffix);

  // ---- settings ----
  void updateMeta(const QString& tournamentId, const UpdateMetaArgs& a);

  // ---- deadlines and directors ----
  QString addDeadline(const Timestamp& deadlineAt, const QString& tournamentId);
  void deleteDeadline(const QString& deadlineId);
  void resetDeadlineProcessed(const QString& deadlineId);
  // Three ids of one type in the order organization, tournament, user. removeDirector keeps the
  // same order without the organization.
  void assignDirector(const QString& organizationId, const QString& tournamentId, const QString& userId);
  void removeDirector(const QString& tournamentId, const QString& userId);

 private:
  // The unique pointer hands the store to the caller, who ends its life by letting it go out of
  // scope.
  std::unique_ptr<TeamTournamentStore> teamStore();
  // Returns a plain row where findById returns an optional, so the return value has no way to say
  // that the id is unknown.
  db::Tournament requireTournament(const QString& id);
  // The random source comes in by reference, here and in keepGroupsOrder, so one source can be
  // carried through both steps.
  void drawGroups(bool keepTogether, const Timestamp& now, const QString& organizationId, RandomSource& rng,
                  const QStringList& ids, const QString& tournamentId, bool insertPlayers);
  QStringList keepGroupsOrder(const QStringList& ids, const QString& organizationId, RandomSource& rng);
  void _clearChampionshipDraw(const QString& tournamentId, const Timestamp& now);
  void _rebuildGroupFixtures(const QString& tournamentId, const QString& organizationId,
                             const std::vector<int64_t>& groups, const Timestamp& now);
  void sendOnce(const db::Tournament& t, int64_t kind, const Timestamp& now);
  std::vector<TournamentWithPlayer> participantsQuery(const QString& tournamentId);

  // As a reference it cannot be pointed at another database later, and the class cannot be
  // copy-assigned.
  db::AppDatabase& db_;
  TeamTournamentStoreFactory teamStoreFactory_;
  // The last tournaments' participants, for a watch started anew on unchanged rows.
  std::shared_ptr<db::KeptReads<QString, std::vector<TournamentWithPlayer>>> keptParticipants_;
};

}  // namespace kx
