/*
 * Builds the live tournament data of a provider container. Data runs from the database through a
 * repository watch into a stream, and derived values read streams, session and permissions through
 * a `Scope` to give lists, selection and badges. The constructor registers builder lambdas, which
 * reach one another through the accessors when they run. They capture `this`, so the object must
 * stay at its address while one of them can still run.
 */
#include "core/providers/tournament_providers.h"

#include "core/providers/ladder_providers.h"
#include "core/providers/provider_helpers.h"
#include "core/providers/session_in_force.h"
#include "core/providers/session_rules.h"
#include "core/providers/turnier_views.h"
#include "core/repositories/championship_rights.h"
#include "core/util/clock.h"

namespace kx::providers {

TournamentProviders& tournamentProviders(ProviderContainer& c) { return c.area<TournamentProviders>(); }

// The stores check every write against the session in force at that moment,
// not against providers that follow it on the event loop. (Unchecked again
// once this container and `store` are gone.)
namespace {
// The callback holds `store` weakly, so registering it does not keep the repository alive. `c` is
// a plain reference that the callback cannot keep alive either, which is why the expiry test has
// to come before the session is read from it.
void checkWritesAgainstSession(ProviderContainer& c, const std::shared_ptr<void>& store) {
  std::weak_ptr<void> alive = store;
  setChampionshipActor(c.databaseProvider(), [&c, alive] {
    if (alive.expired()) return ChampionshipActor{};
    return ChampionshipActor{userInForce(c), playerIdInForce(c)};
  });
}
}  // namespace

TournamentProviders::TournamentProviders(ProviderContainer& c)
    : c_(c),
      tournaments_([this] {
        auto r = std::make_shared<TournamentsRepository>(c_.databaseProvider());
        checkWritesAgainstSession(c_, r);  // the ladder's seating
        return r;
      }),
      championship_([this] {
        auto r = std::make_shared<ChampionshipRepository>(c_.databaseProvider());
        checkWritesAgainstSession(c_, r);
        return r;
      }),
      games_([this] { return std::make_shared<GamesRepository>(c_.databaseProvider()); }),
      ranking_([this] { return std::make_shared<RankingRepository>(c_.databaseProvider()); }),
      positionHistory_([this] { return std::make_shared<PositionHistoryRepository>(c_.databaseProvider()); }),
      demotion_([this] { return std::make_shared<DemotionService>(c_.databaseProvider()); }),
      challengesRepository_([this] { return std::make_shared<ChallengesRepository>(c_.databaseProvider()); }) {
  // ---- watched data ----
  tournamentIdsForPlayer_.setBuilder(
      [this](const QString& id) { return streamOf(tournamentsRepositoryProvider().watchTournamentIdsForPlayer(id)); });
  managedIdsForUser_.setBuilder(
      [this](const QString& id) { return streamOf(tournamentsRepositoryProvider().watchManagedTournamentIds(id)); });
  tournamentsStream_ = Single<Stream<std::vector<db::Tournament>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchAll()); });
  headerTournaments_ = Single<Stream<std::vector<db::Tournament>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchHeaderTournaments()); });
  participants_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentsRepositoryProvider().watchParticipants(t)); });
  gamesStream_.setBuilder(
      [this](const QString& t) { return streamOf(gamesRepositoryProvider().watchForTournament(t)); });

  // The current player id is an optional inside an optional: the outer one is empty while there is
  // no value yet, the inner one when there is no player. `value_or(std::nullopt)` folds both into
  // "none", which gives a loaded empty set. Once an id is known, the state of that player's stream
  // is passed on through `map`.
  playerTournamentIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) -> AsyncValue<QSet<QString>> {
      const auto id = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!id || id->isEmpty()) return dataValue(QSet<QString>{});
      const auto& v = s.watch(tournamentIdsForPlayer_.get(*id)).value();
      return v.map(toSet);
    });
  });
  // Keyed by the user's id, not the player's id as above. Without a signed-in user the result is a
  // loaded empty set, so readers are not left waiting.
  managedTournamentIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) -> AsyncValue<QSet<QString>> {
      const auto user = s.watch(&c_.authServiceProvider()).currentUser();
      if (!user) return dataValue(QSet<QString>{});
      const auto& v = s.watch(managedIdsForUser_.get(user->id)).value();
      return v.map(toSet);
    });
  });

  // ---- selection ----
  visibleHeader_ = Single<Derived<std::vector<db::Tournament>>>(
      [this] { return visibleOver([this] { return headerTournamentsProvider(); }); });
  visibleAll_ = Single<Derived<std::vector<db::Tournament>>>(
      [this] { return visibleOver([this] { return tournamentsStreamProvider(); }); });
  // Picks from the visible header list, not from the raw one, so that a remembered selection of a
  // tournament hidden from this user cannot be found. A change of the list or of the selected id
  // works it out again.
  activeTournament_ = Single<Derived<std::optional<db::Tournament>>>([this] {
    return std::make_shared<Derived<std::optional<db::Tournament>>>(
        [this](Scope& s) -> AsyncValue<std::optional<db::Tournament>> {
          const auto& list = s.watch(visibleHeaderTournamentsProvider()).value();
          const auto& selected = s.watch(&c_.selectedTournamentControllerProvider()).tournamentId();
          return list.map([&](const std::vector<db::Tournament>& l) { return activeTournamentOf(l, selected); });
        });
  });
  canManage_.setBuilder([this](const QString& t) {
    return std::make_shared<Derived<bool>>([this, t](Scope& s) {
      // Dereferenced without a test, so the permissions provider must hold data at any time, also
      // when nobody is signed in.
      const auto& perms = *s.watch(&c_.permissionsProvider()).value().data;
      // Stays empty in two cases: the managed list was not asked for (no user, or role 1 or 3), or
      // it has no data yet. For role 0 or 2 the list is watched, so the answer is worked out again
      // when it arrives.
      std::optional<QSet<QString>> managed;
      if (perms.user() && perms.user()->role != 1 && perms.user()->role != 3)
        managed = s.watch(managedTournamentIdsProvider()).value().data;
      return dataValue(canManageTournament(perms, managed, t));
    });
  });

  // ---- badges ----
  newGamesCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      // The last-seen time, the player and the active tournament are watched before the first
      // return, so a change of any of them refreshes the badge even when it stood at 0 for lack of
      // a tournament.
      const Timestamp seen = s.watch(&c_.gamesSeenControllerProvider()).lastSeenAt();
      const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      const auto active = s.watch(activeTournamentProvider()).value().data.value_or(std::nullopt);
      if (!active) return dataValue(0);
      // Counted in SQLite whenever the tournament's games change: the badge
      // needs no list of games.
      const auto& games = s.watch(ladderProviders(c_).gameListSizeProvider(active->id)).value();
      if (!games.hasData()) return dataValue(0);
      // `player` may be none here; only a missing tournament or a size that is not loaded yet ends
      // in 0 beforehand.
      return dataValue(countUnseenGames(c_.databaseProvider(), active->id, *games.data, seen, player));
    });
  });

  // ---- more watched data ----
  trash_ = Single<Stream<std::vector<db::Tournament>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchTrash()); });
  playerCounts_ = Single<Stream<std::map<QString, int64_t>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchPlayerCounts()); });
  deadlines_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentsRepositoryProvider().watchDeadlines(t)); });
  directors_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentsRepositoryProvider().watchDirectorsForTournament(t)); });
  championshipMatches_.setBuilder(
      [this](const QString& t) { return streamOf(championshipRepositoryProvider().watchMatches(t)); });
  phaseDates_.setBuilder(
      [this](const QString& t) { return streamOf(championshipRepositoryProvider().watchPhaseDates(t)); });
  allGames_ = Single<Stream<std::vector<GameWithPlayers>>>(
      [this] { return streamOf(gamesRepositoryProvider().watchAllWithPlayers()); });
  headToHead_.setBuilder([this](const std::pair<QString, QString>& k) {
    return streamOf(gamesRepositoryProvider().watchHeadToHead(k.first, k.second));
  });
  activePlayerIds_ = Single<Derived<QSet<QString>>>([this] {
    // 365 x 24 x 60 x 60 = 31,536,000 seconds.
    constexpr int64_t kYear = 31536000;
    // Opened in the builder and not in the derived lambda, so a recomputation neither moves the
    // cutoff nor opens another stream. The lambda copies the shared pointer and thereby keeps the
    // stream alive.
    auto stream =
        streamOf(gamesRepositoryProvider().watchActivePlayerIds(Clock::instance().nowLocal().addSeconds(-kYear)));
    return std::make_shared<Derived<QSet<QString>>>([stream](Scope& s) { return s.watch(stream).value().map(toSet); });
  });
  stats_.setBuilder(
      [this](const QString& t) { return streamOf(rankingRepositoryProvider().watchStatsForTournament(t)); });
  // The key is (player, tournament) but the repository takes the tournament first, hence `second`
  // before `first`. Both are strings, so the compiler would not notice a swap.
  playerPositions_.setBuilder([this](const std::pair<QString, QString>& k) {
    return streamOf(positionHistoryRepositoryProvider().watchForPlayer(k.second, k.first));
  });
  tournamentPositions_.setBuilder(
      [this](const QString& t) { return streamOf(positionHistoryRepositoryProvider().watchForTournament(t)); });
  challenges_.setBuilder(
      [this](const QString& t) { return streamOf(challengesRepositoryProvider().watchForTournament(t)); });

  // ---- championship views ----
  championshipStandings_.setBuilder([this](const QString& t) {
    // Inputs without data count as empty, so standings appear early and are worked out again as
    // matches, participants and the tournament list arrive.
    return std::make_shared<Derived<std::map<int64_t, std::vector<PlayerStats>>>>([this, t](Scope& s) {
      const auto matches = s.watch(championshipMatchesProvider(t)).value().valueOr({});
      const auto participants = s.watch(participantsStreamProvider(t)).value().valueOr({});
      // Stays empty when the id is not in the list; the standings then use tie-break 0.
      std::optional<db::Tournament> tournament;
      for (const auto& x : s.watch(tournamentsStreamProvider()).value().valueOr({}))
        if (x.id == t) {
          tournament = x;
          break;
        }
      return dataValue(championshipStandings(matches, participants, tournament));
    });
  });
  championshipNames_.setBuilder([this](const QString& t) {
    return std::make_shared<Derived<QHash<QString, QString>>>([this, t](Scope& s) {
      return dataValue(championshipPlayerNames(s.watch(participantsStreamProvider(t)).value().valueOr({})));
    });
  });

  // Each return of 0 comes before the next watch: without a player the active tournament is not
  // watched here, and without a tournament no challenges are. Challenges that have no data yet
  // count as none.
  openChallengeCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      const auto player = s.watch(&c_.currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!player) return dataValue(0);
      const auto active = s.watch(activeTournamentProvider()).value().data.value_or(std::nullopt);
      if (!active) return dataValue(0);
      return dataValue(openChallengeCount(s.watch(challengesStreamProvider(active->id)).value().valueOr({}), player));
    });
  });
}

// `source` is a function and is called inside the computation, so the list provider is fetched
// when it is needed and not when this value is set up.
std::shared_ptr<Derived<std::vector<db::Tournament>>> TournamentProviders::visibleOver(
    std::function<StreamPtr<std::vector<db::Tournament>>()> source) {
  return std::make_shared<Derived<std::vector<db::Tournament>>>(
      [this, source](Scope& s) -> AsyncValue<std::vector<db::Tournament>> {
        const auto& list = s.watch(source()).value();
        const auto& perms = *s.watch(&c_.permissionsProvider()).value().data;
        // Only role 0 is narrowed to the player's own tournaments. Without a user, or with another
        // role, the list goes through unchanged and the player's tournaments are not watched.
        if (!perms.user() || perms.user()->role != 0) return list;
        // Until the player's tournaments have loaded, `mine` is empty and the filter runs with an
        // empty set; the arrival of the ids triggers it again.
        const QSet<QString> mine = s.watch(playerTournamentIdsProvider()).value().valueOr({});
        return list.map([&](const std::vector<db::Tournament>& l) { return visibleFor(perms, l, mine); });
      });
}

}  // namespace kx::providers
