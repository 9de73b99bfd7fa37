#pragma once
// The one graph of providers screens reach everything through: repositories and
// services kept for the container's life, the settings controllers start-up
// installs, session state, watched lists (families per key, disposed with their
// last holder) and the values derived from them. Every provider can be
// overridden before its first read, which is how start-up and tests install theirs.
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

#include "core/auth/permissions.h"
#include "core/db/app_database.h"
#include "core/db/tables/organizations.h"
#include "core/providers/observable.h"
#include "core/providers/session_rules.h"
#include "core/providers/turnier_views.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/hometowns_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/position_history_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/services/demotion_service.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/session_controllers.h"

namespace kx::providers {

// Who is signed in. Stands in for the authentication service until it lands:
// the container only needs the current user row and a change signal.
class SessionSource : public Observable {
  Q_OBJECT
 public:
  using Observable::Observable;
  virtual std::optional<db::User> currentUser() const = 0;
};

// A session that holds whatever user it is given (none by default).
class FixedSession : public SessionSource {
  Q_OBJECT
 public:
  std::optional<db::User> currentUser() const override { return user_; }
  void setUser(std::optional<db::User> u) {
    user_ = std::move(u);
    emit changed();
  }

 private:
  std::optional<db::User> user_;
};

// A kept provider: built on first read unless overridden before.
template <class T>
class Kept {
 public:
  explicit Kept(std::function<std::shared_ptr<T>()> build) : build_(std::move(build)) {}
  T& get() {
    if (!value_) value_ = build_();
    return *value_;
  }
  std::shared_ptr<T> shared() {
    get();
    return value_;
  }
  void override(std::shared_ptr<T> v) { value_ = std::move(v); }

 private:
  std::function<std::shared_ptr<T>()> build_;
  std::shared_ptr<T> value_;
};

template <class T>
using Stream = StreamValue<T>;
template <class T>
using StreamPtr = std::shared_ptr<StreamValue<T>>;
template <class T>
using DerivedPtr = std::shared_ptr<Derived<T>>;

class ProviderContainer {
 public:
  ProviderContainer();
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // ---- database and session ----
  db::AppDatabase& databaseProvider();
  void overrideDatabase(std::shared_ptr<db::AppDatabase> db);
  SessionSource& authServiceProvider();
  void overrideAuthService(std::shared_ptr<SessionSource> s);

  // ---- repositories and services ----
  TournamentsRepository& tournamentsRepositoryProvider() { return tournaments_.get(); }
  TurnierRepository& turnierRepositoryProvider() { return turnier_.get(); }
  ChampionshipRepository& championshipRepositoryProvider() { return championship_.get(); }
  GamesRepository& gamesRepositoryProvider() { return games_.get(); }
  RankingRepository& rankingRepositoryProvider() { return ranking_.get(); }
  PositionHistoryRepository& positionHistoryRepositoryProvider() { return positionHistory_.get(); }
  DemotionService& demotionServiceProvider() { return demotion_.get(); }
  PlayersRepository& playersRepositoryProvider() { return players_.get(); }
  HometownsRepository& hometownsRepositoryProvider() { return hometowns_.get(); }
  void overrideTournamentsRepository(std::shared_ptr<TournamentsRepository> r) { tournaments_.override(std::move(r)); }
  void overridePlayersRepository(std::shared_ptr<PlayersRepository> r) { players_.override(std::move(r)); }
  void overrideGamesRepository(std::shared_ptr<GamesRepository> r) { games_.override(std::move(r)); }

  // ---- settings controllers: start-up installs all twelve ----
#define KX_CONTROLLER_PROVIDER(Type, name)                                   \
  Type& name##Provider() { return requireOverride(name##_); }                \
  void override##Type(std::shared_ptr<Type> c) { name##_ = std::move(c); }
  KX_CONTROLLER_PROVIDER(ThemeModeController, themeModeController)
  KX_CONTROLLER_PROVIDER(LocaleController, localeController)
  KX_CONTROLLER_PROVIDER(AppThemeController, appThemeController)
  KX_CONTROLLER_PROVIDER(UiStyleController, uiStyleController)
  KX_CONTROLLER_PROVIDER(ChatFontScaleController, chatFontScaleController)
  KX_CONTROLLER_PROVIDER(AppFontScaleController, appFontScaleController)
  KX_CONTROLLER_PROVIDER(OcrEngineController, ocrEngineController)
  KX_CONTROLLER_PROVIDER(ListFiltersController, listFiltersController)
  KX_CONTROLLER_PROVIDER(GamesSeenController, gamesSeenController)
  KX_CONTROLLER_PROVIDER(ChatSeenController, chatSeenController)
  KX_CONTROLLER_PROVIDER(SelectedTournamentController, selectedTournamentController)
  KX_CONTROLLER_PROVIDER(TtsVoiceController, ttsVoiceController)
#undef KX_CONTROLLER_PROVIDER

  // No text recogniser is built in.
  bool ocrAvailableProvider() const { return false; }

  // ---- session state (kept) ----
  StateValue<std::optional<int>>& sessionRoleOverrideProvider() { return sessionRoleOverride_; }
  StateValue<bool>& sessionRoleChosenProvider() { return sessionRoleChosen_; }
  StateValue<std::optional<QString>>& activePlayerOverrideProvider() { return activePlayerOverride_; }
  StateValue<bool>& offlineBannerMinimizedProvider() { return offlineBannerMinimized_; }
  StateValue<bool>& headerOnlyDirectorProvider();

  Derived<auth::Permissions>& permissionsProvider();
  Derived<std::optional<QString>>& currentOrganizationIdProvider();
  Derived<std::optional<QString>>& selfPlayerIdProvider();
  Derived<std::optional<QString>>& currentPlayerIdProvider();
  Derived<bool>& orgSuspendedProvider();
  Derived<bool>& readOnlyModeProvider();

  // ---- watched data (auto-disposed) ----
  DerivedPtr<std::optional<db::Organization>> currentOrganizationProvider() { return currentOrganization_.get(); }
  StreamPtr<std::vector<db::Tournament>> tournamentsStreamProvider() { return tournamentsStream_.get(); }
  StreamPtr<std::vector<db::Tournament>> headerTournamentsProvider() { return headerTournaments_.get(); }
  StreamPtr<std::vector<db::Player>> playersStreamProvider() { return playersStream_.get(); }
  StreamPtr<std::vector<TournamentWithPlayer>> participantsStreamProvider(const QString& t) {
    return participants_.get(t);
  }
  StreamPtr<std::vector<db::TournamentTeam>> turnierTeamsProvider(const QString& t) { return turnierTeams_.get(t); }
  StreamPtr<std::vector<db::TournamentRoundMatch>> turnierRoundMatchesProvider(const QString& t) {
    return turnierRoundMatches_.get(t);
  }
  StreamPtr<std::vector<GameWithPlayers>> gamesStreamProvider(const QString& t) { return gamesStream_.get(t); }
  DerivedPtr<QSet<QString>> playerTournamentIdsProvider() { return playerTournamentIds_.get(); }
  DerivedPtr<QSet<QString>> managedTournamentIdsProvider() { return managedTournamentIds_.get(); }
  int liveTournamentFamilyCount() { return participants_.liveCount(); }

  // ---- derived values (auto-disposed) ----
  DerivedPtr<std::vector<db::Tournament>> visibleHeaderTournamentsProvider() { return visibleHeader_.get(); }
  DerivedPtr<std::vector<db::Tournament>> visibleTournamentsProvider() { return visibleAll_.get(); }
  DerivedPtr<std::optional<db::Tournament>> activeTournamentProvider() { return activeTournament_.get(); }
  DerivedPtr<bool> canManageTournamentProvider(const QString& t) { return canManage_.get(t); }
  DerivedPtr<std::vector<TeamStats>> turnierStandingsProvider(const QString& t) { return standings_.get(t); }
  DerivedPtr<std::vector<PlayerStanding>> turnierPlayerStandingsProvider(const QString& t) {
    return playerStandings_.get(t);
  }
  DerivedPtr<QHash<QString, QString>> turnierTeamNamesProvider(const QString& t) { return teamNames_.get(t); }
  DerivedPtr<QHash<QString, QStringList>> turnierTeamMembersProvider(const QString& t) { return teamMembers_.get(t); }
  DerivedPtr<QHash<QString, int>> turnierRankMovementProvider(const QString& t) { return rankMovement_.get(t); }
  DerivedPtr<int> newGamesCountProvider() { return newGamesCount_.get(); }

  // Feature switches, permissions and opt-outs in one value; screens read its fields.
  DerivedPtr<FeatureVisibility> featureVisibilityProvider() { return features_.get(); }
  // Feature switches of the current organisation.
  DerivedPtr<bool> weatherFeatureEnabledProvider() { return weatherEnabled_.get(); }
  DerivedPtr<bool> venuesFeatureEnabledProvider() { return venuesEnabled_.get(); }
  DerivedPtr<bool> chatFeatureEnabledProvider() { return chatEnabled_.get(); }

 private:
  template <class T>
  T& requireOverride(const std::shared_ptr<T>& c) {
    if (!c) throw UnimplementedError(QStringLiteral("Must be overridden in main()"));
    return *c;
  }
  // A derived value over the inputs of one team tournament.
  template <class T>
  std::shared_ptr<Derived<T>> turnierDerived(const QString& id, std::function<T(const TurnierInputs&)> f);
  TurnierInputs turnierInputs(Scope& s, const QString& id);
  std::shared_ptr<Derived<bool>> orgSwitch(std::function<bool(const db::Organization&)> f, bool absent);
  std::shared_ptr<Derived<std::vector<db::Tournament>>> visibleOver(
      std::function<StreamPtr<std::vector<db::Tournament>>()> source);

  std::shared_ptr<db::AppDatabase> db_;
  std::shared_ptr<SessionSource> session_;

  Kept<TournamentsRepository> tournaments_;
  Kept<TurnierRepository> turnier_;
  Kept<ChampionshipRepository> championship_;
  Kept<GamesRepository> games_;
  Kept<RankingRepository> ranking_;
  Kept<PositionHistoryRepository> positionHistory_;
  Kept<DemotionService> demotion_;
  Kept<PlayersRepository> players_;
  Kept<HometownsRepository> hometowns_;

  std::shared_ptr<ThemeModeController> themeModeController_;
  std::shared_ptr<LocaleController> localeController_;
  std::shared_ptr<AppThemeController> appThemeController_;
  std::shared_ptr<UiStyleController> uiStyleController_;
  std::shared_ptr<ChatFontScaleController> chatFontScaleController_;
  std::shared_ptr<AppFontScaleController> appFontScaleController_;
  std::shared_ptr<OcrEngineController> ocrEngineController_;
  std::shared_ptr<ListFiltersController> listFiltersController_;
  std::shared_ptr<GamesSeenController> gamesSeenController_;
  std::shared_ptr<ChatSeenController> chatSeenController_;
  std::shared_ptr<SelectedTournamentController> selectedTournamentController_;
  std::shared_ptr<TtsVoiceController> ttsVoiceController_;

  StateValue<std::optional<int>> sessionRoleOverride_{std::nullopt};
  StateValue<bool> sessionRoleChosen_{false};
  StateValue<std::optional<QString>> activePlayerOverride_{std::nullopt};
  StateValue<bool> offlineBannerMinimized_{false};
  std::unique_ptr<StateValue<bool>> headerOnlyDirector_;

  std::unique_ptr<Derived<auth::Permissions>> permissions_;
  std::unique_ptr<Derived<std::optional<QString>>> currentOrganizationId_;
  std::unique_ptr<Derived<std::optional<QString>>> selfPlayerId_;
  std::unique_ptr<Derived<std::optional<QString>>> currentPlayerId_;
  std::unique_ptr<Derived<bool>> orgSuspended_;
  std::unique_ptr<Derived<bool>> readOnlyMode_;
  std::optional<QString> lastSelfPlayerId_;

  Single<Derived<std::optional<db::Organization>>> currentOrganization_;
  Family<QString, Stream<std::optional<db::Organization>>> organizationById_;
  Family<QString, Stream<QStringList>> tournamentIdsForPlayer_;
  Family<QString, Stream<QStringList>> managedIdsForUser_;
  Single<Stream<std::vector<db::Tournament>>> tournamentsStream_;
  Single<Stream<std::vector<db::Tournament>>> headerTournaments_;
  Single<Stream<std::vector<db::Player>>> playersStream_;
  Single<Derived<QSet<QString>>> playerTournamentIds_;
  Single<Derived<QSet<QString>>> managedTournamentIds_;
  Family<QString, Stream<std::vector<TournamentWithPlayer>>> participants_;
  Family<QString, Stream<std::vector<db::TournamentTeam>>> turnierTeams_;
  Family<QString, Stream<std::vector<db::TournamentRoundMatch>>> turnierRoundMatches_;
  Family<QString, Stream<std::vector<GameWithPlayers>>> gamesStream_;

  Single<Derived<std::vector<db::Tournament>>> visibleHeader_;
  Single<Derived<std::vector<db::Tournament>>> visibleAll_;
  Single<Derived<std::optional<db::Tournament>>> activeTournament_;
  Family<QString, Derived<bool>> canManage_;
  Family<QString, Derived<std::vector<TeamStats>>> standings_;
  Family<QString, Derived<std::vector<PlayerStanding>>> playerStandings_;
  Family<QString, Derived<QHash<QString, QString>>> teamNames_;
  Family<QString, Derived<QHash<QString, QStringList>>> teamMembers_;
  Family<QString, Derived<QHash<QString, int>>> rankMovement_;
  Single<Derived<int>> newGamesCount_;
  Single<Derived<FeatureVisibility>> features_;
  Single<Derived<bool>> weatherEnabled_;
  Single<Derived<bool>> venuesEnabled_;
  Single<Derived<bool>> chatEnabled_;
};

}  // namespace kx::providers
