#include "core/providers/provider_container.h"

#include "core/providers/session_rules.h"

namespace kx::providers {
namespace {

template <class T>
std::shared_ptr<StreamValue<T>> streamOf(std::shared_ptr<db::Watch<T>> w) {
  return std::make_shared<StreamValue<T>>(std::move(w));
}

template <class T>
AsyncValue<T> dataValue(T v) {
  return AsyncValue<T>::ofData(std::move(v));
}

QSet<QString> toSet(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

}  // namespace

ProviderContainer::ProviderContainer()
    : tournaments_([this] { return std::make_shared<TournamentsRepository>(databaseProvider()); }),
      turnier_([this] { return std::make_shared<TurnierRepository>(databaseProvider()); }),
      championship_([this] { return std::make_shared<ChampionshipRepository>(databaseProvider()); }),
      games_([this] { return std::make_shared<GamesRepository>(databaseProvider()); }),
      ranking_([this] { return std::make_shared<RankingRepository>(databaseProvider()); }),
      positionHistory_([this] { return std::make_shared<PositionHistoryRepository>(databaseProvider()); }),
      demotion_([this] { return std::make_shared<DemotionService>(databaseProvider()); }),
      players_([this] { return std::make_shared<PlayersRepository>(databaseProvider()); }),
      hometowns_([this] { return std::make_shared<HometownsRepository>(databaseProvider()); }) {
  // ---- watched data ----
  organizationById_.setBuilder([this](const QString& id) {
    auto& db = databaseProvider();
    return streamOf(db.watch<std::optional<db::Organization>>(
        {db::Organization::table().sqlName}, [&db, id] { return db.byId<db::Organization>(id); }));
  });
  tournamentIdsForPlayer_.setBuilder(
      [this](const QString& id) { return streamOf(tournamentsRepositoryProvider().watchTournamentIdsForPlayer(id)); });
  managedIdsForUser_.setBuilder(
      [this](const QString& id) { return streamOf(tournamentsRepositoryProvider().watchManagedTournamentIds(id)); });
  tournamentsStream_ = Single<Stream<std::vector<db::Tournament>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchAll()); });
  headerTournaments_ = Single<Stream<std::vector<db::Tournament>>>(
      [this] { return streamOf(tournamentsRepositoryProvider().watchHeaderTournaments()); });
  playersStream_ =
      Single<Stream<std::vector<db::Player>>>([this] { return streamOf(playersRepositoryProvider().watchAll()); });
  participants_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentsRepositoryProvider().watchParticipants(t)); });
  turnierTeams_.setBuilder([this](const QString& t) { return streamOf(turnierRepositoryProvider().watchTeams(t)); });
  turnierRoundMatches_.setBuilder(
      [this](const QString& t) { return streamOf(turnierRepositoryProvider().watchRoundMatches(t)); });
  gamesStream_.setBuilder([this](const QString& t) { return streamOf(gamesRepositoryProvider().watchForTournament(t)); });

  currentOrganization_ = Single<Derived<std::optional<db::Organization>>>([this] {
    return std::make_shared<Derived<std::optional<db::Organization>>>([this](Scope& s) {
      const auto id = s.watch(&currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
      if (!id) return dataValue<std::optional<db::Organization>>(std::nullopt);
      return s.watch(organizationById_.get(*id)).value();
    });
  });
  playerTournamentIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) -> AsyncValue<QSet<QString>> {
      const auto id = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!id || id->isEmpty()) return dataValue(QSet<QString>{});
      const auto& v = s.watch(tournamentIdsForPlayer_.get(*id)).value();
      return v.map(toSet);
    });
  });
  managedTournamentIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) -> AsyncValue<QSet<QString>> {
      const auto user = s.watch(&authServiceProvider()).currentUser();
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
  activeTournament_ = Single<Derived<std::optional<db::Tournament>>>([this] {
    return std::make_shared<Derived<std::optional<db::Tournament>>>(
        [this](Scope& s) -> AsyncValue<std::optional<db::Tournament>> {
          const auto& list = s.watch(visibleHeaderTournamentsProvider()).value();
          const auto& selected = s.watch(&selectedTournamentControllerProvider()).tournamentId();
          return list.map([&](const std::vector<db::Tournament>& l) { return activeTournamentOf(l, selected); });
        });
  });
  canManage_.setBuilder([this](const QString& t) {
    return std::make_shared<Derived<bool>>([this, t](Scope& s) {
      const auto& perms = *s.watch(&permissionsProvider()).value().data;
      std::optional<QSet<QString>> managed;
      if (perms.user() && perms.user()->role == 2) managed = s.watch(managedTournamentIdsProvider()).value().data;
      return dataValue(canManageTournament(perms, managed, t));
    });
  });

  // ---- team tournament views ----
  standings_.setBuilder([this](const QString& t) { return turnierDerived<std::vector<TeamStats>>(t, turnierStandings); });
  playerStandings_.setBuilder(
      [this](const QString& t) { return turnierDerived<std::vector<PlayerStanding>>(t, turnierPlayerStandings); });
  teamNames_.setBuilder([this](const QString& t) { return turnierDerived<QHash<QString, QString>>(t, turnierTeamNames); });
  teamMembers_.setBuilder(
      [this](const QString& t) { return turnierDerived<QHash<QString, QStringList>>(t, turnierTeamMembers); });
  rankMovement_.setBuilder(
      [this](const QString& t) { return turnierDerived<QHash<QString, int>>(t, turnierRankMovement); });

  // ---- badges ----
  newGamesCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      const Timestamp seen = s.watch(&gamesSeenControllerProvider()).lastSeenAt();
      const auto player = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      const auto active = s.watch(activeTournamentProvider()).value().data.value_or(std::nullopt);
      if (!active) return dataValue(0);
      const auto games = s.watch(gamesStreamProvider(active->id)).value().valueOr({});
      return dataValue(newGamesCount(games, seen, player));
    });
  });

  // ---- feature switches ----
  features_ = Single<Derived<FeatureVisibility>>([this] {
    return std::make_shared<Derived<FeatureVisibility>>([this](Scope& s) {
      FeatureInputs in{s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt),
                       *s.watch(&permissionsProvider()).value().data, std::nullopt};
      if (const auto id = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt)) {
        for (const auto& p : s.watch(playersStreamProvider()).value().valueOr({}))
          if (p.id == *id) in.currentPlayer = p;
      }
      return dataValue(featureVisibility(in));
    });
  });
  weatherEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::weather, true); });
  venuesEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::venues, false); });
  chatEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::chat, true); });
}

ProviderContainer::~ProviderContainer() = default;

db::AppDatabase& ProviderContainer::databaseProvider() {
  if (!db_) db_ = std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly());
  return *db_;
}

void ProviderContainer::overrideDatabase(std::shared_ptr<db::AppDatabase> db) { db_ = std::move(db); }

SessionSource& ProviderContainer::authServiceProvider() {
  if (!session_) session_ = std::make_shared<FixedSession>();
  return *session_;
}

void ProviderContainer::overrideAuthService(std::shared_ptr<SessionSource> s) { session_ = std::move(s); }

StateValue<bool>& ProviderContainer::headerOnlyDirectorProvider() {
  // The switcher's stored flag is read once; afterwards the switcher owns the value.
  if (!headerOnlyDirector_)
    headerOnlyDirector_ = std::make_unique<StateValue<bool>>(listFiltersControllerProvider().switcherOnlyDirector());
  return *headerOnlyDirector_;
}

Derived<auth::Permissions>& ProviderContainer::permissionsProvider() {
  if (!permissions_)
    permissions_ = std::make_unique<Derived<auth::Permissions>>([this](Scope& s) {
      const auto user = s.watch(&authServiceProvider()).currentUser();
      const auto role = s.watch(&sessionRoleOverride_).get();
      return dataValue(auth::Permissions(effectiveUser(user, role)));
    });
  return *permissions_;
}

Derived<std::optional<QString>>& ProviderContainer::currentOrganizationIdProvider() {
  if (!currentOrganizationId_)
    currentOrganizationId_ = std::make_unique<Derived<std::optional<QString>>>([this](Scope& s) {
      const auto user = s.watch(&authServiceProvider()).currentUser();
      return dataValue(user ? user->organizationId : std::nullopt);
    });
  return *currentOrganizationId_;
}

Derived<std::optional<QString>>& ProviderContainer::selfPlayerIdProvider() {
  if (!selfPlayerId_)
    selfPlayerId_ = std::make_unique<Derived<std::optional<QString>>>([this](Scope& s) {
      const auto user = s.watch(&authServiceProvider()).currentUser();
      const std::optional<QString> id = user ? user->playerId : std::nullopt;
      // A ward override belongs to the user who set it.
      if (id != lastSelfPlayerId_) {
        lastSelfPlayerId_ = id;
        if (activePlayerOverride_.get()) activePlayerOverride_.set(std::nullopt);
      }
      return dataValue(id);
    });
  return *selfPlayerId_;
}

Derived<std::optional<QString>>& ProviderContainer::currentPlayerIdProvider() {
  if (!currentPlayerId_)
    currentPlayerId_ = std::make_unique<Derived<std::optional<QString>>>([this](Scope& s) {
      const auto self = s.watch(&selfPlayerIdProvider()).value().data.value_or(std::nullopt);
      const auto ward = s.watch(&activePlayerOverride_).get();
      return dataValue(ward ? ward : self);
    });
  return *currentPlayerId_;
}

Derived<bool>& ProviderContainer::orgSuspendedProvider() {
  if (!orgSuspended_)
    orgSuspended_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      const auto org = s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt);
      return dataValue(org ? org->suspended.value_or(false) : false);
    });
  return *orgSuspended_;
}

Derived<bool>& ProviderContainer::readOnlyModeProvider() {
  if (!readOnlyMode_)
    readOnlyMode_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      const auto& perms = *s.watch(&permissionsProvider()).value().data;
      const bool suspended = s.watch(&orgSuspendedProvider()).value().valueOr(false);
      return dataValue(readOnlyMode(perms, suspended));
    });
  return *readOnlyMode_;
}

TurnierInputs ProviderContainer::turnierInputs(Scope& s, const QString& id) {
  TurnierInputs in;
  in.teams = s.watch(turnierTeamsProvider(id)).value().valueOr({});
  in.matches = s.watch(turnierRoundMatchesProvider(id)).value().valueOr({});
  in.participants = s.watch(participantsStreamProvider(id)).value().valueOr({});
  for (const auto& t : s.watch(tournamentsStreamProvider()).value().valueOr({}))
    if (t.id == id) {
      in.tournament = t;
      break;
    }
  return in;
}

template <class T>
std::shared_ptr<Derived<T>> ProviderContainer::turnierDerived(const QString& id,
                                                              std::function<T(const TurnierInputs&)> f) {
  return std::make_shared<Derived<T>>([this, id, f](Scope& s) { return dataValue(f(turnierInputs(s, id))); });
}

std::shared_ptr<Derived<bool>> ProviderContainer::orgSwitch(std::function<bool(const db::Organization&)> f,
                                                            bool absent) {
  return std::make_shared<Derived<bool>>([this, f, absent](Scope& s) {
    const auto org = s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt);
    return dataValue(org ? f(*org) : absent);
  });
}

std::shared_ptr<Derived<std::vector<db::Tournament>>> ProviderContainer::visibleOver(
    std::function<StreamPtr<std::vector<db::Tournament>>()> source) {
  return std::make_shared<Derived<std::vector<db::Tournament>>>(
      [this, source](Scope& s) -> AsyncValue<std::vector<db::Tournament>> {
        const auto& list = s.watch(source()).value();
        const auto& perms = *s.watch(&permissionsProvider()).value().data;
        if (!perms.user() || perms.user()->role != 0) return list;
        const QSet<QString> mine = s.watch(playerTournamentIdsProvider()).value().valueOr({});
        return list.map([&](const std::vector<db::Tournament>& l) { return visibleFor(perms, l, mine); });
      });
}

}  // namespace kx::providers
