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
#include "core/backup/org_backup_service.h"
#include "core/diagnostics/error_log.h"
#include "core/geo/geocoding_service.h"
#include "core/ocr/ocr_engine.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/admin_console_calls.h"
#include "core/providers/auth_session.h"
#include "core/providers/table_stores.h"
#include "core/providers/observable.h"
#include "core/providers/shared_ui_state.h"
#include "core/providers/sync_state.h"
#include "core/repositories/backend_access.h"
#include "core/repositories/guardians_repository.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/users_repository.h"
#include "core/repositories/venues_repository.h"
#include "core/settings/on_demand_controllers.h"
#include "core/share/image_share.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/weather/weather_service.h"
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

// A kept provider: built on first read unless overridden before.
template <class T>
class Kept {
 public:
  Kept() = default;
  explicit Kept(std::function<std::shared_ptr<T>()> build) : build_(std::move(build)) {}
  void setBuilder(std::function<std::shared_ptr<T>()> build) { build_ = std::move(build); }
  T& get() {
    if (!value_) value_ = build_();
    return *value_;
  }
  std::shared_ptr<T> shared() {
    get();
    return value_;
  }
  void override(std::shared_ptr<T> v) { value_ = std::move(v); }
  bool isBuilt() const { return bool(value_); }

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

#define KX_KEPT_PROVIDER(Type, name, Suffix)                                      \
  Type& name##Provider() { return name##_.get(); }                                 \
  void override##Suffix(std::shared_ptr<Type> v) { name##_.override(std::move(v)); }
  KX_KEPT_PROVIDER(UsersRepository, usersRepository, UsersRepository)
  KX_KEPT_PROVIDER(PlayerGroupsRepository, playerGroupsRepository, PlayerGroupsRepository)
  KX_KEPT_PROVIDER(GuardiansRepository, guardiansRepository, GuardiansRepository)
  KX_KEPT_PROVIDER(OrganizationsRepository, organizationsRepository, OrganizationsRepository)
  KX_KEPT_PROVIDER(InvitationsRepository, invitationsRepository, InvitationsRepository)
  KX_KEPT_PROVIDER(VenuesRepository, venuesRepository, VenuesRepository)
  // The stores of messages, chat, match-date challenges, club challenges,
  // friends, events, polls and helpers, read from their tables.
  KX_KEPT_PROVIDER(MessagesStore, messagesRepository, MessagesRepository)
  KX_KEPT_PROVIDER(TournamentChatStore, tournamentChatRepository, TournamentChatRepository)
  KX_KEPT_PROVIDER(ChallengesStore, challengesRepository, ChallengesRepository)
  KX_KEPT_PROVIDER(ClubChallengesStore, clubChallengesRepository, ClubChallengesRepository)
  KX_KEPT_PROVIDER(FriendsStore, friendsRepository, FriendsRepository)
  KX_KEPT_PROVIDER(ClubEventsStore, clubEventsRepository, ClubEventsRepository)
  KX_KEPT_PROVIDER(EventPollsStore, eventPollsRepository, EventPollsRepository)
  KX_KEPT_PROVIDER(HelperStore, helperRepository, HelperRepository)
  KX_KEPT_PROVIDER(OrgBackupService, orgBackupService, OrgBackupService)
  KX_KEPT_PROVIDER(WeatherService, weatherService, WeatherService)
  KX_KEPT_PROVIDER(GeocodingService, geocodingService, GeocodingService)
  KX_KEPT_PROVIDER(AdminToolsController, adminToolsController, AdminToolsController)
  // The master-data repositories' way to the hosted backend; without an
  // installed client it reports no cloud configuration.
  KX_KEPT_PROVIDER(BackendAccess, backendAccess, BackendAccess)
  // The administration console's backend reads (superadmin procedures, server
  // metrics, feature list).
  KX_KEPT_PROVIDER(AdminConsoleCalls, adminConsoleCalls, AdminConsoleCalls)
  // Player photos in the storage bucket, cached in "player_photos" below the
  // application's data folder; the players repository stores photos through it.
  KX_KEPT_PROVIDER(PlayerPhotoStorage, playerPhotoStorage, PlayerPhotoStorage)
  KX_KEPT_PROVIDER(BatteryLevelSource, batteryLevelSource, BatteryLevelSource)
#undef KX_KEPT_PROVIDER
  ErrorLog& errorLogProvider() { return ErrorLog::instance(); }
  // The battery charge in percent; none on this build.
  std::shared_ptr<FutureValue<std::optional<int>>> batteryLevelProvider() { return batteryLevel_.get(); }
  void overrideChampionshipRepository(std::shared_ptr<ChampionshipRepository> r) { championship_.override(std::move(r)); }
  void overrideTurnierRepository(std::shared_ptr<TurnierRepository> r) { turnier_.override(std::move(r)); }
  void overrideHometownsRepository(std::shared_ptr<HometownsRepository> r) { hometowns_.override(std::move(r)); }

  // The application's shared backend client (start-up installs it with a cloud
  // configuration); none without.
  backend::BackendClient* backendClientProvider() { return backendClient_.get(); }
  void overrideBackendClient(std::shared_ptr<backend::BackendClient> c) { backendClient_ = std::move(c); }

  // The direct synchroniser start-up created and started, or none.
  sync::SupabaseDirectSync* supabaseDirectSyncProvider() { return directSync_.get(); }
  void overrideSupabaseDirectSync(std::shared_ptr<sync::SupabaseDirectSync> s) { directSync_ = std::move(s); }
  // The sync service's database, or none.
  SyncServiceDatabase* powerSyncDatabaseProvider() { return powerSync_.get(); }
  void overridePowerSyncDatabase(std::shared_ptr<SyncServiceDatabase> d) { powerSync_ = std::move(d); }
  // The manual refresh of the sync service (does nothing without one).
  sync::PowerSyncRefreshService& powerSyncRefreshServiceProvider();

  // The authentication service behind authServiceProvider, none when a fixed
  // session was installed.
  auth::AuthService* authService() { return authServiceProvider().service(); }

  // No text recogniser is built in, whatever engine the preference names.
  OcrEngine* ocrEngineProvider() {
    (void)ocrEngineControllerProvider();
    return nullptr;
  }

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

  // True exactly when ocrEngineProvider yields an engine (so false).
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

  // ---- sync status ----
  // Offline: with a sync service whose status is known, not connected.
  DerivedPtr<bool> offlineProvider() { return offline_.get(); }
  // The sync service's status; loading (none) without a sync service.
  DerivedPtr<SyncServiceStatus> syncStatusProvider() { return syncStatus_.get(); }
  // Re-evaluated on every status change and every 15 s.
  std::shared_ptr<TickingDerived<bool>> powerSyncStalledProvider() { return stalled_.get(); }
  static constexpr int kStalledTickMs = 15000;

  // ---- more watched data ----
  StreamPtr<std::vector<db::Tournament>> tournamentTrashProvider() { return trash_.get(); }
  StreamPtr<std::map<QString, int64_t>> tournamentPlayerCountsProvider() { return playerCounts_.get(); }
  StreamPtr<std::vector<db::TournamentDeadline>> tournamentDeadlinesStreamProvider(const QString& t) {
    return deadlines_.get(t);
  }
  StreamPtr<std::vector<db::TournamentDirector>> tournamentDirectorsProvider(const QString& t) {
    return directors_.get(t);
  }
  StreamPtr<std::vector<db::TournamentRoundLogData>> turnierRoundLogProvider(const QString& t) {
    return roundLog_.get(t);
  }
  StreamPtr<std::vector<db::TournamentMatch>> championshipMatchesProvider(const QString& t) {
    return championshipMatches_.get(t);
  }
  StreamPtr<PhaseDates> championshipPhaseDatesProvider(const QString& t) { return phaseDates_.get(t); }
  StreamPtr<std::vector<GameWithPlayers>> allGamesWithPlayersProvider() { return allGames_.get(); }
  // Keyed by the two player ids; (a, b) and (b, a) hold the same games.
  StreamPtr<std::vector<GameWithPlayers>> headToHeadProvider(const QString& a, const QString& b) {
    return headToHead_.get({a, b});
  }
  // Players with a game in the 365 days before the provider was created.
  DerivedPtr<QSet<QString>> activePlayerIdsProvider() { return activePlayerIds_.get(); }
  StreamPtr<StatsMap> statsStreamProvider(const QString& t) { return stats_.get(t); }
  StreamPtr<std::vector<db::PositionChange>> playerPositionHistoryProvider(const QString& playerId,
                                                                          const QString& tournamentId) {
    return playerPositions_.get({playerId, tournamentId});
  }
  StreamPtr<std::vector<db::PositionChange>> tournamentPositionHistoryProvider(const QString& t) {
    return tournamentPositions_.get(t);
  }
  StreamPtr<std::vector<ChallengeBundle>> challengesStreamProvider(const QString& t) { return challenges_.get(t); }
  StreamPtr<std::vector<db::TournamentChatMessage>> tournamentChatMessagesProvider(const QString& t) {
    return chatMessages_.get(t);
  }
  // Kept: messages of kind 13 (tournament summary), oldest first.
  StreamPtr<std::vector<db::Message>> tournamentSummaryEventsProvider(const QString& t) {
    return summaryEvents_.get(t);
  }

  // Master data. Home towns, groups and venues belong to the current
  // organisation, so they are empty while none is known.
  std::shared_ptr<FutureValue<PlayerActivity>> playerActivityProvider(const QString& playerId) {
    return playerActivity_.get(playerId);
  }
  StreamPtr<std::vector<UserWithPlayer>> usersStreamProvider() { return usersStream_.get(); }
  std::shared_ptr<FutureValue<std::optional<db::User>>> userByPlayerProvider(const QString& playerId) {
    return userByPlayer_.get(playerId);
  }
  DerivedPtr<std::vector<PlayerGroupWithMembers>> playerGroupsStreamProvider() { return playerGroups_.get(); }
  DerivedPtr<std::vector<db::Hometown>> hometownsStreamProvider() { return hometownsStream_.get(); }
  DerivedPtr<std::vector<db::PlayerGuardian>> playerGuardiansProvider() { return guardians_.get(); }
  DerivedPtr<std::vector<db::Venue>> venuesStreamProvider() { return venuesStream_.get(); }
  std::shared_ptr<FutureValue<QHash<QString, int64_t>>> laneGameCountsProvider() { return laneGameCounts_.get(); }
  std::shared_ptr<FutureValue<VenueUsage>> venueUsageProvider(const QString& venueId) {
    return venueUsage_.get(venueId);
  }
  DerivedPtr<std::vector<db::OrganizationInvitation>> currentOrgInvitationsProvider() { return invitations_.get(); }
  // A one-shot read is asked again on its next read.
  void invalidatePlayerActivity(const QString& playerId) { playerActivity_.invalidate(playerId); }
  void invalidateUserByPlayer(const QString& playerId) { userByPlayer_.invalidate(playerId); }
  void invalidateVenueUsage(const QString& venueId) { venueUsage_.invalidate(venueId); }
  void invalidateLaneGameCounts() { laneGameCounts_ = Single<FutureValue<QHash<QString, int64_t>>>(laneGameCountsBuilder()); }

  // Messages of the current player; empty without one.
  DerivedPtr<std::vector<db::Message>> playerMessagesProvider() { return playerMessages_.get(); }
  DerivedPtr<std::vector<db::Message>> unreadMessagesProvider() { return unreadMessages_.get(); }

  // Club challenges and friends of the current organisation; empty without one.
  DerivedPtr<std::vector<db::ClubChallenge>> clubChallengesProvider() { return ccChallenges_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeSeason>> clubChallengeSeasonsProvider() { return ccSeasons_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeAttempt>> clubChallengeAttemptsProvider() { return ccAttempts_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeScore>> clubChallengeScoresProvider() { return ccScores_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeAward>> clubChallengeAwardsProvider() { return ccAwards_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeSeasonAward>> clubChallengeSeasonAwardsProvider() {
    return ccSeasonAwards_.get();
  }
  DerivedPtr<std::vector<db::ClubChallengeImage>> clubChallengeImagesProvider() { return ccImages_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTemplate>> clubChallengeTemplatesProvider() { return ccTemplates_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTrophy>> clubChallengeTrophiesProvider() { return ccTrophies_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeLegend>> clubChallengeLegendsProvider() { return ccLegends_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeArtifact>> clubChallengeArtifactsProvider() { return ccArtifacts_.get(); }
  DerivedPtr<std::vector<db::ClubChallengeTeamAchievement>> clubChallengeTeamAchievementsProvider() {
    return ccTeamAchievements_.get();
  }
  DerivedPtr<std::vector<db::ClubChallengeDuel>> clubChallengeDuelsProvider() { return ccAllDuels_.get(); }
  StreamPtr<std::vector<db::ClubChallengeDuel>> challengeDuelsProvider(const QString& clubChallengeId) {
    return ccDuels_.get(clubChallengeId);
  }
  StreamPtr<std::vector<db::ClubChallengeReaction>> challengeReactionsProvider(const QString& clubChallengeId) {
    return ccReactions_.get(clubChallengeId);
  }
  DerivedPtr<std::vector<db::PlayerFriend>> playerFriendsProvider() { return friends_.get(); }

  // Club life of the current organisation; empty without one.
  DerivedPtr<std::vector<db::ClubEvent>> clubEventsProvider() { return events_.get(); }
  DerivedPtr<std::vector<db::ClubEventOccurrence>> clubEventOccurrencesProvider() { return occurrences_.get(); }
  DerivedPtr<std::vector<db::ClubEventSignup>> clubEventSignupsProvider() { return eventSignups_.get(); }
  DerivedPtr<std::vector<db::ClubEventTemplate>> clubEventTemplatesProvider() { return eventTemplates_.get(); }
  DerivedPtr<std::vector<db::EventPoll>> eventPollsProvider() { return polls_.get(); }
  StreamPtr<std::vector<db::EventPollOption>> eventPollOptionsProvider(const QString& pollId) {
    return pollOptions_.get(pollId);
  }
  StreamPtr<std::vector<db::EventPollVote>> eventPollVotesProvider(const QString& pollId) {
    return pollVotes_.get(pollId);
  }
  // Kept once read.
  StreamPtr<std::vector<db::HelperSlot>> helperSlotsProvider(const QString& t) { return helperSlots_.get(t); }
  StreamPtr<std::vector<db::HelperSlotSignup>> helperSlotSignupsProvider(const QString& t) {
    return helperSignups_.get(t);
  }

  // ---- administration console (one call per instance; invalidate to ask again) ----
  using JsonFuture = std::shared_ptr<FutureValue<Json>>;
  JsonFuture allOrganizationsProvider() { return allOrganizations_.get(); }
  JsonFuture orgCountsProvider(const QString& org) { return orgCounts_.get(org); }
  JsonFuture orgUsersProvider(const QString& org) { return orgUsers_.get(org); }
  JsonFuture orgAuditProvider(const QString& org) { return orgAudit_.get(org); }
  JsonFuture orgRunningTournamentsProvider(const QString& org) { return orgRunning_.get(org); }
  JsonFuture serverMetricsProvider() { return serverMetrics_.get(); }
  JsonFuture featureRequestsProvider() { return featureRequests_.get(); }
  void invalidateOrgCounts(const QString& org) { orgCounts_.invalidate(org); }
  void invalidateOrgUsers(const QString& org) { orgUsers_.invalidate(org); }
  void invalidateOrgAudit(const QString& org) { orgAudit_.invalidate(org); }
  void invalidateOrgRunningTournaments(const QString& org) { orgRunning_.invalidate(org); }

  // ---- championship views ----
  DerivedPtr<std::map<int64_t, std::vector<PlayerStats>>> championshipStandingsProvider(const QString& t) {
    return championshipStandings_.get(t);
  }
  DerivedPtr<QHash<QString, QString>> championshipPlayerNamesProvider(const QString& t) {
    return championshipNames_.get(t);
  }

  // ---- badges and personal sets ----
  DerivedPtr<int> openChallengeCountProvider() { return openChallengeCount_.get(); }
  DerivedPtr<int> unreadChatCountProvider() { return unreadChatCount_.get(); }
  DerivedPtr<QSet<QString>> myEventIdsProvider() { return myEventIds_.get(); }
  DerivedPtr<QSet<QString>> myFriendIdsProvider() { return myFriendIds_.get(); }
  // Stays with the signed-in user's own player while acting for a ward.
  DerivedPtr<QSet<QString>> myWardIdsProvider() { return myWardIds_.get(); }
  DerivedPtr<QHash<QString, std::vector<db::PlayerGroup>>> playerGroupsByPlayerProvider() {
    return groupsByPlayer_.get();
  }

  // ---- shared UI state (kept) ----
  StateValue<std::optional<HomeTab>>& pendingTabProvider() { return pendingTab_; }
  StateValue<std::optional<PageJump>>& beamerPageJumpProvider() { return beamerPageJump_; }
  StateValue<bool>& eventsShowMineOnlyProvider() { return eventsShowMineOnly_; }
  StateValue<std::optional<PairingReveal>>& turnierRevealProvider() { return turnierReveal_; }

  // ---- venues, lanes, weather, scoreboard ----
  DerivedPtr<std::optional<QString>> mainVenueIdProvider() { return mainVenueId_.get(); }
  // Empty while venues are switched off.
  DerivedPtr<std::vector<db::VenueLane>> venueLanesProvider(const QString& venueId) {
    return venueLanes_.get(venueId);
  }
  DerivedPtr<QHash<QString, QString>> laneLabelsProvider() { return laneLabels_.get(); }
  // None while weather is switched off, for an unknown venue or one without both coordinates.
  DerivedPtr<std::optional<WeatherInfo>> venueWeatherProvider(const QString& venueId) {
    return venueWeather_.get(venueId);
  }
  std::shared_ptr<FutureValue<std::optional<WeatherInfo>>> weatherAtProvider(double lat, double lng) {
    return weatherAt_.get({lat, lng});
  }
  // The encoded weather a result stores, or none; answered once.
  void fetchVenueWeatherCode(const std::optional<QString>& venueId,
                             std::function<void(std::optional<QString>)> done);
  // The backend's configuration text while a beamer polls ("" when it holds none).
  StateValue<std::optional<QString>>& scoreboardConfigCloudProvider() { return scoreboardConfigCloud_; }
  // The effective scoreboard settings object; the empty object means all defaults.
  DerivedPtr<Json> scoreboardConfigProvider() { return scoreboardConfig_.get(); }
  Derived<bool>& scoreboardControlAllowedProvider();

  // ---- feature switches (continued) ----
  DerivedPtr<bool> helpersFeatureEnabledProvider() { return helpersEnabled_.get(); }
  DerivedPtr<bool> eventsFeatureEnabledProvider() { return eventsEnabled_.get(); }
  DerivedPtr<bool> challengesFeatureEnabledProvider() { return challengesEnabled_.get(); }
  DerivedPtr<bool> playerEventsOptOutProvider() { return eventsOptOut_.get(); }
  DerivedPtr<bool> playerChallengeOptOutProvider() { return challengeOptOut_.get(); }
  DerivedPtr<bool> eventsTabVisibleProvider() { return eventsTab_.get(); }
  DerivedPtr<bool> challengesTabVisibleProvider() { return challengesTab_.get(); }
  DerivedPtr<bool> helpersWritableProvider() { return helpersWritable_.get(); }
  DerivedPtr<bool> eventsWritableProvider() { return eventsWritable_.get(); }
  DerivedPtr<bool> challengesWritableProvider() { return challengesWritable_.get(); }
  bool weatherWritableProvider() const { return true; }
  bool venuesWritableProvider() const { return true; }
  Derived<bool>& adminToolsVisibleProvider();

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
  std::shared_ptr<backend::BackendClient> backendClient_;
  std::shared_ptr<sync::SupabaseDirectSync> directSync_;
  std::shared_ptr<SyncServiceDatabase> powerSync_;
  std::unique_ptr<sync::QtSyncScheduler> refreshScheduler_;
  std::unique_ptr<sync::PowerSyncRefreshService> refreshService_;

  Kept<UsersRepository> usersRepository_;
  Kept<PlayerGroupsRepository> playerGroupsRepository_;
  Kept<GuardiansRepository> guardiansRepository_;
  Kept<OrganizationsRepository> organizationsRepository_;
  Kept<InvitationsRepository> invitationsRepository_;
  Kept<VenuesRepository> venuesRepository_;
  Kept<MessagesStore> messagesRepository_;
  Kept<TournamentChatStore> tournamentChatRepository_;
  Kept<ChallengesStore> challengesRepository_;
  Kept<ClubChallengesStore> clubChallengesRepository_;
  Kept<FriendsStore> friendsRepository_;
  Kept<ClubEventsStore> clubEventsRepository_;
  Kept<EventPollsStore> eventPollsRepository_;
  Kept<HelperStore> helperRepository_;
  Kept<OrgBackupService> orgBackupService_;
  Kept<WeatherService> weatherService_;
  Kept<GeocodingService> geocodingService_;
  Kept<AdminToolsController> adminToolsController_;
  Kept<BackendAccess> backendAccess_;

  template <class T>
  using Guarded = Single<Derived<T>>;
  // A list that is empty while `key` yields none or an empty text, else the
  // stream `open` gives for that key.
  template <class T>
  std::function<std::shared_ptr<Derived<T>>()> guardedBy(
      std::function<std::optional<QString>(Scope&)> key,
      std::shared_ptr<Family<QString, Stream<T>>> streams);
  template <class T>
  std::function<std::shared_ptr<Derived<T>>()> orgList(std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open);
  template <class T>
  std::function<std::shared_ptr<Derived<T>>()> playerList(
      std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open);
  std::shared_ptr<Derived<bool>> featureFlag(bool FeatureVisibility::*field);
  std::function<std::shared_ptr<FutureValue<QHash<QString, int64_t>>>()> laneGameCountsBuilder();
  void lookUpVenueWeather(const QString& venueId, std::function<void(std::optional<WeatherInfo>)> done);

  Single<Derived<bool>> offline_;
  Single<Derived<SyncServiceStatus>> syncStatus_;
  Single<TickingDerived<bool>> stalled_;

  Single<Stream<std::vector<db::Tournament>>> trash_;
  Single<Stream<std::map<QString, int64_t>>> playerCounts_;
  Family<QString, Stream<std::vector<db::TournamentDeadline>>> deadlines_;
  Family<QString, Stream<std::vector<db::TournamentDirector>>> directors_;
  Family<QString, Stream<std::vector<db::TournamentRoundLogData>>> roundLog_;
  Family<QString, Stream<std::vector<db::TournamentMatch>>> championshipMatches_;
  Family<QString, Stream<PhaseDates>> phaseDates_;
  Single<Stream<std::vector<GameWithPlayers>>> allGames_;
  Family<std::pair<QString, QString>, Stream<std::vector<GameWithPlayers>>> headToHead_;
  Single<Derived<QSet<QString>>> activePlayerIds_;
  Family<QString, Stream<StatsMap>> stats_;
  Family<std::pair<QString, QString>, Stream<std::vector<db::PositionChange>>> playerPositions_;
  Family<QString, Stream<std::vector<db::PositionChange>>> tournamentPositions_;
  Family<QString, Stream<std::vector<ChallengeBundle>>> challenges_;
  Family<QString, Stream<std::vector<db::TournamentChatMessage>>> chatMessages_;
  KeptFamily<QString, Stream<std::vector<db::Message>>> summaryEvents_;

  Family<QString, FutureValue<PlayerActivity>> playerActivity_;
  Single<Stream<std::vector<UserWithPlayer>>> usersStream_;
  Family<QString, FutureValue<std::optional<db::User>>> userByPlayer_;
  Guarded<std::vector<PlayerGroupWithMembers>> playerGroups_;
  Guarded<std::vector<db::Hometown>> hometownsStream_;
  Guarded<std::vector<db::PlayerGuardian>> guardians_;
  Guarded<std::vector<db::Venue>> venuesStream_;
  Single<FutureValue<QHash<QString, int64_t>>> laneGameCounts_;
  Family<QString, FutureValue<VenueUsage>> venueUsage_;
  Guarded<std::vector<db::OrganizationInvitation>> invitations_;

  Guarded<std::vector<db::Message>> playerMessages_;
  Guarded<std::vector<db::Message>> unreadMessages_;

  Guarded<std::vector<db::ClubChallenge>> ccChallenges_;
  Guarded<std::vector<db::ClubChallengeSeason>> ccSeasons_;
  Guarded<std::vector<db::ClubChallengeAttempt>> ccAttempts_;
  Guarded<std::vector<db::ClubChallengeScore>> ccScores_;
  Guarded<std::vector<db::ClubChallengeAward>> ccAwards_;
  Guarded<std::vector<db::ClubChallengeSeasonAward>> ccSeasonAwards_;
  Guarded<std::vector<db::ClubChallengeImage>> ccImages_;
  Guarded<std::vector<db::ClubChallengeTemplate>> ccTemplates_;
  Guarded<std::vector<db::ClubChallengeTrophy>> ccTrophies_;
  Guarded<std::vector<db::ClubChallengeLegend>> ccLegends_;
  Guarded<std::vector<db::ClubChallengeArtifact>> ccArtifacts_;
  Guarded<std::vector<db::ClubChallengeTeamAchievement>> ccTeamAchievements_;
  Guarded<std::vector<db::ClubChallengeDuel>> ccAllDuels_;
  Family<QString, Stream<std::vector<db::ClubChallengeDuel>>> ccDuels_;
  Family<QString, Stream<std::vector<db::ClubChallengeReaction>>> ccReactions_;
  Guarded<std::vector<db::PlayerFriend>> friends_;

  Guarded<std::vector<db::ClubEvent>> events_;
  Guarded<std::vector<db::ClubEventOccurrence>> occurrences_;
  Guarded<std::vector<db::ClubEventSignup>> eventSignups_;
  Guarded<std::vector<db::ClubEventTemplate>> eventTemplates_;
  Guarded<std::vector<db::EventPoll>> polls_;
  Family<QString, Stream<std::vector<db::EventPollOption>>> pollOptions_;
  Family<QString, Stream<std::vector<db::EventPollVote>>> pollVotes_;
  KeptFamily<QString, Stream<std::vector<db::HelperSlot>>> helperSlots_;
  KeptFamily<QString, Stream<std::vector<db::HelperSlotSignup>>> helperSignups_;

  Kept<AdminConsoleCalls> adminConsoleCalls_;
  Kept<PlayerPhotoStorage> playerPhotoStorage_;
  Kept<BatteryLevelSource> batteryLevelSource_;
  Single<FutureValue<std::optional<int>>> batteryLevel_;
  Single<FutureValue<Json>> allOrganizations_;
  Family<QString, FutureValue<Json>> orgCounts_;
  Family<QString, FutureValue<Json>> orgUsers_;
  Family<QString, FutureValue<Json>> orgAudit_;
  Family<QString, FutureValue<Json>> orgRunning_;
  Single<FutureValue<Json>> serverMetrics_;
  Single<FutureValue<Json>> featureRequests_;
  Family<QString, Derived<std::map<int64_t, std::vector<PlayerStats>>>> championshipStandings_;
  Family<QString, Derived<QHash<QString, QString>>> championshipNames_;

  Single<Derived<int>> openChallengeCount_;
  Single<Derived<int>> unreadChatCount_;
  Single<Derived<QSet<QString>>> myEventIds_;
  Single<Derived<QSet<QString>>> myFriendIds_;
  Single<Derived<QSet<QString>>> myWardIds_;
  Single<Derived<QHash<QString, std::vector<db::PlayerGroup>>>> groupsByPlayer_;

  StateValue<std::optional<HomeTab>> pendingTab_{std::nullopt};
  StateValue<std::optional<PageJump>> beamerPageJump_{std::nullopt};
  StateValue<bool> eventsShowMineOnly_{false};
  StateValue<std::optional<PairingReveal>> turnierReveal_{std::nullopt};

  Single<Derived<std::optional<QString>>> mainVenueId_;
  Family<QString, Stream<std::vector<db::VenueLane>>> lanesOfVenue_;
  Family<QString, Derived<std::vector<db::VenueLane>>> venueLanes_;
  Family<QString, Stream<std::vector<db::VenueLane>>> allLanes_;
  Single<Derived<QHash<QString, QString>>> laneLabels_;
  Family<QString, FutureValue<std::optional<WeatherInfo>>> venueWeatherFetch_;
  Family<QString, Derived<std::optional<WeatherInfo>>> venueWeather_;
  Family<std::pair<double, double>, FutureValue<std::optional<WeatherInfo>>> weatherAt_;
  StateValue<std::optional<QString>> scoreboardConfigCloud_{std::nullopt};
  Single<Derived<Json>> scoreboardConfig_;
  std::unique_ptr<Derived<bool>> scoreboardControlAllowed_;

  Single<Derived<bool>> helpersEnabled_;
  Single<Derived<bool>> eventsEnabled_;
  Single<Derived<bool>> challengesEnabled_;
  Single<Derived<bool>> eventsOptOut_;
  Single<Derived<bool>> challengeOptOut_;
  Single<Derived<bool>> eventsTab_;
  Single<Derived<bool>> challengesTab_;
  Single<Derived<bool>> helpersWritable_;
  Single<Derived<bool>> eventsWritable_;
  Single<Derived<bool>> challengesWritable_;
  std::unique_ptr<Derived<bool>> adminToolsVisible_;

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
