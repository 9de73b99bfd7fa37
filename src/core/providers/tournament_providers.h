/*
 * Offers tournament data to the rest of the app through accessors that forward to private holders.
 * A `Kept` holds a store, a `Single` one shared value, and a `Family` one value per key, such as a
 * tournament id. What each holder builds is set in the constructor, so an accessor is of use only
 * after it has run. Streams carry what a repository watches; derived values combine streams with
 * session, permissions and selection.
 */
#pragma once
// Tournaments: the tournament, game, ranking, position history, championship
// and match-date challenge stores, the demotion service, and the lists,
// selection and badges read from them.
#include <QSet>
#include <map>

#include "core/championship/player_stats.h"
#include "core/providers/provider_container.h"
#include "core/providers/table_stores.h"
#include "core/repositories/challenges_repository.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/position_history_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/services/demotion_service.h"

namespace kx::providers {

class TournamentProviders {
 public:
  // Keeps a reference to `c` and uses it whenever a builder runs later, so the container must
  // outlive this object.
  explicit TournamentProviders(ProviderContainer& c);

  // ---- repositories and services ----
  TournamentsRepository& tournamentsRepositoryProvider() { return tournaments_.get(); }
  ChampionshipRepository& championshipRepositoryProvider() { return championship_.get(); }
  GamesRepository& gamesRepositoryProvider() { return games_.get(); }
  RankingRepository& rankingRepositoryProvider() { return ranking_.get(); }
  PositionHistoryRepository& positionHistoryRepositoryProvider() { return positionHistory_.get(); }
  DemotionService& demotionServiceProvider() { return demotion_.get(); }
  // Takes a ready repository. The session check on writes is registered by the constructor's
  // builder and not here, so whoever passes a replacement has to arrange for it if the check is
  // wanted. The same holds for the championship repository.
  void overrideTournamentsRepository(std::shared_ptr<TournamentsRepository> r) { tournaments_.override(std::move(r)); }
  void overrideGamesRepository(std::shared_ptr<GamesRepository> r) { games_.override(std::move(r)); }
  void overrideChampionshipRepository(std::shared_ptr<ChampionshipRepository> r) {
    championship_.override(std::move(r));
  }
  // The match-date challenges.
  KX_KEPT_PROVIDER(ChallengesRepository, challengesRepository, ChallengesRepository)

  // ---- watched data (auto-disposed) ----
  StreamPtr<std::vector<db::Tournament>> tournamentsStreamProvider() { return tournamentsStream_.get(); }
  StreamPtr<std::vector<db::Tournament>> headerTournamentsProvider() { return headerTournaments_.get(); }
  StreamPtr<std::vector<TournamentWithPlayer>> participantsStreamProvider(const QString& t) {
    return participants_.get(t);
  }
  StreamPtr<std::vector<GameWithPlayers>> gamesStreamProvider(const QString& t) { return gamesStream_.get(t); }
  // For the current player; an empty set, not a waiting state, while no player is known.
  DerivedPtr<QSet<QString>> playerTournamentIdsProvider() { return playerTournamentIds_.get(); }
  DerivedPtr<QSet<QString>> managedTournamentIdsProvider() { return managedTournamentIds_.get(); }
  // Counts live entries of the participants family only; the other families keyed by tournament
  // are not included.
  int liveTournamentFamilyCount() { return participants_.liveCount(); }

  // ---- selection ----
  DerivedPtr<std::vector<db::Tournament>> visibleHeaderTournamentsProvider() { return visibleHeader_.get(); }
  // Applies the same role filter as the header variant, but to the full tournament list.
  DerivedPtr<std::vector<db::Tournament>> visibleTournamentsProvider() { return visibleAll_.get(); }
  DerivedPtr<std::optional<db::Tournament>> activeTournamentProvider() { return activeTournament_.get(); }
  // Takes the managed tournaments into account only for users whose role is neither 1 nor 3.
  DerivedPtr<bool> canManageTournamentProvider(const QString& t) { return canManage_.get(t); }
  DerivedPtr<int> newGamesCountProvider() { return newGamesCount_.get(); }

  // ---- more watched data ----
  StreamPtr<std::vector<db::Tournament>> tournamentTrashProvider() { return trash_.get(); }
  StreamPtr<std::map<QString, int64_t>> tournamentPlayerCountsProvider() { return playerCounts_.get(); }
  StreamPtr<std::vector<db::TournamentDeadline>> tournamentDeadlinesStreamProvider(const QString& t) {
    return deadlines_.get(t);
  }
  StreamPtr<std::vector<db::TournamentDirector>> tournamentDirectorsProvider(const QString& t) {
    return directors_.get(t);
  }
  StreamPtr<std::vector<db::TournamentMatch>> championshipMatchesProvider(const QString& t) {
    return championshipMatches_.get(t);
  }
  StreamPtr<PhaseDates> championshipPhaseDatesProvider(const QString& t) { return phaseDates_.get(t); }
  StreamPtr<std::vector<GameWithPlayers>> allGamesWithPlayersProvider() { return allGames_.get(); }
  // Keyed by the two player ids; (a, b) and (b, a) hold the same games.
  StreamPtr<std::vector<GameWithPlayers>> headToHeadProvider(const QString& a, const QString& b) {
    // The pair is used as given and not sorted, so asking for (a, b) and for (b, a) makes two
    // entries with a watch each. Callers that keep to one order share one.
    return headToHead_.get({a, b});
  }
  // Players with a game in the 365 days before the provider was created.
  DerivedPtr<QSet<QString>> activePlayerIdsProvider() { return activePlayerIds_.get(); }
  StreamPtr<StatsMap> statsStreamProvider(const QString& t) { return stats_.get(t); }
  StreamPtr<std::vector<db::PositionChange>> playerPositionHistoryProvider(const QString& playerId,
                                                                           const QString& tournamentId) {
    // Player first, tournament second; the builder relies on this order when it unpacks the key.
    return playerPositions_.get({playerId, tournamentId});
  }
  StreamPtr<std::vector<db::PositionChange>> tournamentPositionHistoryProvider(const QString& t) {
    return tournamentPositions_.get(t);
  }
  StreamPtr<std::vector<ChallengeBundle>> challengesStreamProvider(const QString& t) { return challenges_.get(t); }

  // ---- championship views ----
  DerivedPtr<std::map<int64_t, std::vector<PlayerStats>>> championshipStandingsProvider(const QString& t) {
    return championshipStandings_.get(t);
  }
  DerivedPtr<QHash<QString, QString>> championshipPlayerNamesProvider(const QString& t) {
    return championshipNames_.get(t);
  }

  // ---- badges ----
  DerivedPtr<int> openChallengeCountProvider() { return openChallengeCount_.get(); }

 private:
  // Wraps a tournament list in the role filter; both visible lists are built with it and differ
  // only in `source`.
  std::shared_ptr<Derived<std::vector<db::Tournament>>> visibleOver(
      std::function<StreamPtr<std::vector<db::Tournament>>()> source);

  // Declared first, so it is set before the stores, whose builders read it.
  ProviderContainer& c_;
  // The stores stand before the streams and derived values. Members are destroyed in reverse
  // order, so this object lets go of the views before the repositories they were built from. Keep
  // new stores in this block.
  Kept<TournamentsRepository> tournaments_;
  Kept<ChampionshipRepository> championship_;
  Kept<GamesRepository> games_;
  Kept<RankingRepository> ranking_;
  Kept<PositionHistoryRepository> positionHistory_;
  Kept<DemotionService> demotion_;
  Kept<ChallengesRepository> challengesRepository_;

  // Raw id lists as the repository reports them, keyed by player id; `playerTournamentIds_` turns
  // the current player's list into a set.
  Family<QString, Stream<QStringList>> tournamentIdsForPlayer_;
  // Keyed by user id, which is not the player id used one line above.
  Family<QString, Stream<QStringList>> managedIdsForUser_;
  Single<Stream<std::vector<db::Tournament>>> tournamentsStream_;
  Single<Stream<std::vector<db::Tournament>>> headerTournaments_;
  Single<Derived<QSet<QString>>> playerTournamentIds_;
  Single<Derived<QSet<QString>>> managedTournamentIds_;
  Family<QString, Stream<std::vector<TournamentWithPlayer>>> participants_;
  Family<QString, Stream<std::vector<GameWithPlayers>>> gamesStream_;

  Single<Derived<std::vector<db::Tournament>>> visibleHeader_;
  Single<Derived<std::vector<db::Tournament>>> visibleAll_;
  Single<Derived<std::optional<db::Tournament>>> activeTournament_;
  Family<QString, Derived<bool>> canManage_;
  Single<Derived<int>> newGamesCount_;

  Single<Stream<std::vector<db::Tournament>>> trash_;
  Single<Stream<std::map<QString, int64_t>>> playerCounts_;
  Family<QString, Stream<std::vector<db::TournamentDeadline>>> deadlines_;
  Family<QString, Stream<std::vector<db::TournamentDirector>>> directors_;
  Family<QString, Stream<std::vector<db::TournamentMatch>>> championshipMatches_;
  Family<QString, Stream<PhaseDates>> phaseDates_;
  Single<Stream<std::vector<GameWithPlayers>>> allGames_;
  Family<std::pair<QString, QString>, Stream<std::vector<GameWithPlayers>>> headToHead_;
  // Its cutoff is fixed when the value is built and moves on only when it is built anew.
  Single<Derived<QSet<QString>>> activePlayerIds_;
  Family<QString, Stream<StatsMap>> stats_;
  // Key: (player id, tournament id).
  Family<std::pair<QString, QString>, Stream<std::vector<db::PositionChange>>> playerPositions_;
  Family<QString, Stream<std::vector<db::PositionChange>>> tournamentPositions_;
  Family<QString, Stream<std::vector<ChallengeBundle>>> challenges_;

  // The outer key is the tournament id, the key of the inner map the group number.
  Family<QString, Derived<std::map<int64_t, std::vector<PlayerStats>>>> championshipStandings_;
  // Per tournament, from player id to display name.
  Family<QString, Derived<QHash<QString, QString>>> championshipNames_;
  Single<Derived<int>> openChallengeCount_;
};

TournamentProviders& tournamentProviders(ProviderContainer& c);

}  // namespace kx::providers
