#include "core/providers/provider_container.h"

#include <QDir>
#include <QStandardPaths>

#include "core/auth/backend_auth_adapter.h"
#include "core/providers/session_rules.h"
#include "core/repositories/backend_client_access.h"
#include "core/util/clock.h"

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

template <class T>
std::shared_ptr<FutureValue<T>> reading(std::function<T()> read) {
  return FutureValue<T>::reading(std::move(read));
}

}  // namespace

ProviderContainer::ProviderContainer()
    : tournaments_([this] { return std::make_shared<TournamentsRepository>(databaseProvider()); }),
      turnier_([this] { return std::make_shared<TurnierRepository>(databaseProvider()); }),
      championship_([this] { return std::make_shared<ChampionshipRepository>(databaseProvider()); }),
      games_([this] { return std::make_shared<GamesRepository>(databaseProvider()); }),
      ranking_([this] { return std::make_shared<RankingRepository>(databaseProvider()); }),
      positionHistory_([this] { return std::make_shared<PositionHistoryRepository>(databaseProvider()); }),
      demotion_([this] { return std::make_shared<DemotionService>(databaseProvider()); }),
      players_([this] { return std::make_shared<PlayersRepository>(databaseProvider(), &playerPhotoStorageProvider()); }),
      hometowns_([this] { return std::make_shared<HometownsRepository>(databaseProvider()); }) {
  usersRepository_.setBuilder([this] {
    return std::make_shared<UsersRepository>(databaseProvider(), &backendAccessProvider(),
                                             [this] { return authServiceProvider().currentUser(); });
  });
  playerGroupsRepository_.setBuilder([this] { return std::make_shared<PlayerGroupsRepository>(databaseProvider()); });
  guardiansRepository_.setBuilder([this] { return std::make_shared<GuardiansRepository>(databaseProvider()); });
  organizationsRepository_.setBuilder(
      [this] { return std::make_shared<OrganizationsRepository>(databaseProvider(), &backendAccessProvider()); });
  invitationsRepository_.setBuilder(
      [this] { return std::make_shared<InvitationsRepository>(databaseProvider(), &backendAccessProvider()); });
  venuesRepository_.setBuilder([this] { return std::make_shared<VenuesRepository>(databaseProvider()); });
  messagesRepository_.setBuilder([this] { return std::make_shared<MessagesStore>(databaseProvider()); });
  tournamentChatRepository_.setBuilder([this] { return std::make_shared<TournamentChatStore>(databaseProvider()); });
  challengesRepository_.setBuilder([this] { return std::make_shared<ChallengesStore>(databaseProvider()); });
  clubChallengesRepository_.setBuilder([this] { return std::make_shared<ClubChallengesStore>(databaseProvider()); });
  friendsRepository_.setBuilder([this] { return std::make_shared<FriendsStore>(databaseProvider()); });
  clubEventsRepository_.setBuilder([this] { return std::make_shared<ClubEventsStore>(databaseProvider()); });
  eventPollsRepository_.setBuilder([this] { return std::make_shared<EventPollsStore>(databaseProvider()); });
  helperRepository_.setBuilder([this] { return std::make_shared<HelperStore>(databaseProvider()); });
  orgBackupService_.setBuilder([this] { return std::make_shared<OrgBackupService>(databaseProvider()); });
  weatherService_.setBuilder([] { return std::make_shared<WeatherService>(); });
  geocodingService_.setBuilder([] { return std::make_shared<GeocodingService>(); });
  adminToolsController_.setBuilder([] { return std::make_shared<AdminToolsController>(); });
  backendAccess_.setBuilder([this] { return std::make_shared<BackendClientAccess>(backendClient_.get()); });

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
  helpersEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::helpersEnabled); });
  eventsEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsEnabled); });
  challengesEnabled_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesEnabled); });
  eventsTab_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsTabVisible); });
  challengesTab_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesTabVisible); });
  helpersWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::helpersWritable); });
  eventsWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::eventsWritable); });
  challengesWritable_ = Single<Derived<bool>>([this] { return featureFlag(&FeatureVisibility::challengesWritable); });
  auto optOut = [this](std::optional<bool> db::Player::*field) {
    return std::make_shared<Derived<bool>>([this, field](Scope& s) {
      const auto id = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!id) return dataValue(false);
      for (const auto& p : s.watch(playersStreamProvider()).value().valueOr({}))
        if (p.id == *id) return dataValue((p.*field).value_or(false));
      return dataValue(false);
    });
  };
  eventsOptOut_ = Single<Derived<bool>>([optOut] { return optOut(&db::Player::eventsOptOut); });
  challengeOptOut_ = Single<Derived<bool>>([optOut] { return optOut(&db::Player::challengeOptOut); });

  // ---- sync status ----
  syncStatus_ = Single<Derived<SyncServiceStatus>>([this] {
    return std::make_shared<Derived<SyncServiceStatus>>([this](Scope& s) -> AsyncValue<SyncServiceStatus> {
      auto* ps = powerSyncDatabaseProvider();
      if (!ps) return AsyncValue<SyncServiceStatus>::loading();
      const auto status = s.watch(ps).status();
      if (!status) return AsyncValue<SyncServiceStatus>::loading();
      return dataValue(*status);
    });
  });
  offline_ = Single<Derived<bool>>([this] {
    return std::make_shared<Derived<bool>>([this](Scope& s) {
      if (!powerSyncDatabaseProvider()) return dataValue(false);
      const auto& st = s.watch(syncStatusProvider()).value();
      return dataValue(st.data ? !st.data->connected : false);
    });
  });
  stalled_ = Single<TickingDerived<bool>>([this] {
    const Timestamp since = Clock::instance().nowUtc();
    return std::make_shared<TickingDerived<bool>>(
        [this, since](Scope& s) {
          const auto& st = s.watch(syncStatusProvider()).value();
          return dataValue(syncStalled(st.data, since, Clock::instance().nowUtc()));
        },
        kStalledTickMs);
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
  roundLog_.setBuilder([this](const QString& t) { return streamOf(turnierRepositoryProvider().watchRoundLog(t)); });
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
    constexpr int64_t kYear = 31536000;
    auto stream = streamOf(gamesRepositoryProvider().watchActivePlayerIds(Clock::instance().nowLocal().addSeconds(-kYear)));
    return std::make_shared<Derived<QSet<QString>>>(
        [stream](Scope& s) { return s.watch(stream).value().map(toSet); });
  });
  stats_.setBuilder(
      [this](const QString& t) { return streamOf(rankingRepositoryProvider().watchStatsForTournament(t)); });
  playerPositions_.setBuilder([this](const std::pair<QString, QString>& k) {
    return streamOf(positionHistoryRepositoryProvider().watchForPlayer(k.second, k.first));
  });
  tournamentPositions_.setBuilder(
      [this](const QString& t) { return streamOf(positionHistoryRepositoryProvider().watchForTournament(t)); });
  challenges_.setBuilder(
      [this](const QString& t) { return streamOf(challengesRepositoryProvider().watchForTournament(t)); });
  chatMessages_.setBuilder(
      [this](const QString& t) { return streamOf(tournamentChatRepositoryProvider().watchMessages(t)); });
  summaryEvents_.setBuilder([this](const QString& t) {
    return streamOf(messagesRepositoryProvider().watchKindForTournament(t, db::MessageKind::tournamentSummary));
  });

  playerActivity_.setBuilder(
      [this](const QString& id) { return reading<PlayerActivity>([this, id] { return playersRepositoryProvider().activity(id); }); });
  usersStream_ = Single<Stream<std::vector<UserWithPlayer>>>(
      [this] { return streamOf(usersRepositoryProvider().watchAll()); });
  userByPlayer_.setBuilder([this](const QString& id) {
    return reading<std::optional<db::User>>([this, id] { return usersRepositoryProvider().findByPlayer(id); });
  });
  playerGroups_ = Guarded<std::vector<PlayerGroupWithMembers>>(orgList<std::vector<PlayerGroupWithMembers>>(
      [this](const QString& org) { return playerGroupsRepositoryProvider().watchGroups(org); }));
  hometownsStream_ = Guarded<std::vector<db::Hometown>>(orgList<std::vector<db::Hometown>>(
      [this](const QString& org) { return hometownsRepositoryProvider().watchAll(org); }));
  guardians_ = Guarded<std::vector<db::PlayerGuardian>>(
      orgList<std::vector<db::PlayerGuardian>>([this](const QString&) { return guardiansRepositoryProvider().watchAll(); }));
  venuesStream_ = Guarded<std::vector<db::Venue>>(orgList<std::vector<db::Venue>>(
      [this](const QString& org) { return venuesRepositoryProvider().watchVenues(org); }));
  laneGameCounts_ = Single<FutureValue<QHash<QString, int64_t>>>(laneGameCountsBuilder());
  venueUsage_.setBuilder([this](const QString& id) {
    return reading<VenueUsage>([this, id] { return venuesRepositoryProvider().venueUsage(id); });
  });
  invitations_ = Guarded<std::vector<db::OrganizationInvitation>>(orgList<std::vector<db::OrganizationInvitation>>(
      [this](const QString& org) { return invitationsRepositoryProvider().watchForOrganization(org); }));

  playerMessages_ = Guarded<std::vector<db::Message>>(playerList<std::vector<db::Message>>(
      [this](const QString& p) { return messagesRepositoryProvider().watchAllForPlayer(p); }));
  unreadMessages_ = Guarded<std::vector<db::Message>>(playerList<std::vector<db::Message>>(
      [this](const QString& p) { return messagesRepositoryProvider().watchUnreadForPlayer(p); }));

#define KX_CC_LIST(member, Row, method)                                                        \
  member = Guarded<std::vector<db::Row>>(orgList<std::vector<db::Row>>(                        \
      [this](const QString& org) { return clubChallengesRepositoryProvider().method(org); }));
  KX_CC_LIST(ccChallenges_, ClubChallenge, watchChallenges)
  KX_CC_LIST(ccSeasons_, ClubChallengeSeason, watchSeasons)
  KX_CC_LIST(ccAttempts_, ClubChallengeAttempt, watchAttempts)
  KX_CC_LIST(ccScores_, ClubChallengeScore, watchScores)
  KX_CC_LIST(ccAwards_, ClubChallengeAward, watchAwards)
  KX_CC_LIST(ccSeasonAwards_, ClubChallengeSeasonAward, watchSeasonAwards)
  KX_CC_LIST(ccImages_, ClubChallengeImage, watchImages)
  KX_CC_LIST(ccTemplates_, ClubChallengeTemplate, watchTemplates)
  KX_CC_LIST(ccTrophies_, ClubChallengeTrophy, watchTrophies)
  KX_CC_LIST(ccLegends_, ClubChallengeLegend, watchLegends)
  KX_CC_LIST(ccArtifacts_, ClubChallengeArtifact, watchArtifacts)
  KX_CC_LIST(ccTeamAchievements_, ClubChallengeTeamAchievement, watchTeamAchievements)
#undef KX_CC_LIST
  ccAllDuels_ = Guarded<std::vector<db::ClubChallengeDuel>>(orgList<std::vector<db::ClubChallengeDuel>>(
      [this](const QString&) { return clubChallengesRepositoryProvider().watchAllDuels(); }));
  ccDuels_.setBuilder([this](const QString& c) { return streamOf(clubChallengesRepositoryProvider().watchDuels(c)); });
  ccReactions_.setBuilder(
      [this](const QString& c) { return streamOf(clubChallengesRepositoryProvider().watchReactions(c)); });
  friends_ = Guarded<std::vector<db::PlayerFriend>>(orgList<std::vector<db::PlayerFriend>>(
      [this](const QString&) { return friendsRepositoryProvider().watchFriends(); }));

  events_ = Guarded<std::vector<db::ClubEvent>>(orgList<std::vector<db::ClubEvent>>(
      [this](const QString& org) { return clubEventsRepositoryProvider().watchEvents(org); }));
  occurrences_ = Guarded<std::vector<db::ClubEventOccurrence>>(orgList<std::vector<db::ClubEventOccurrence>>(
      [this](const QString& org) { return clubEventsRepositoryProvider().watchOccurrences(org); }));
  eventSignups_ = Guarded<std::vector<db::ClubEventSignup>>(orgList<std::vector<db::ClubEventSignup>>(
      [this](const QString& org) { return clubEventsRepositoryProvider().watchSignups(org); }));
  eventTemplates_ = Guarded<std::vector<db::ClubEventTemplate>>(orgList<std::vector<db::ClubEventTemplate>>(
      [this](const QString& org) { return clubEventsRepositoryProvider().watchTemplates(org); }));
  polls_ = Guarded<std::vector<db::EventPoll>>(orgList<std::vector<db::EventPoll>>(
      [this](const QString& org) { return eventPollsRepositoryProvider().watchPolls(org); }));
  pollOptions_.setBuilder([this](const QString& p) { return streamOf(eventPollsRepositoryProvider().watchOptions(p)); });
  pollVotes_.setBuilder([this](const QString& p) { return streamOf(eventPollsRepositoryProvider().watchVotes(p)); });
  helperSlots_.setBuilder([this](const QString& t) { return streamOf(helperRepositoryProvider().watchSlots(t)); });
  helperSignups_.setBuilder([this](const QString& t) { return streamOf(helperRepositoryProvider().watchSignups(t)); });

  // ---- administration console ----
  playerPhotoStorage_.setBuilder([this] {
    return std::make_shared<PlayerPhotoStorage>(
        &backendAccessProvider(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("player_photos")));
  });
  batteryLevelSource_.setBuilder([] { return std::make_shared<NoBatteryLevelSource>(); });
  batteryLevel_ = Single<FutureValue<std::optional<int>>>([this] {
    return std::make_shared<FutureValue<std::optional<int>>>([this](FutureValue<std::optional<int>>::Done done) {
      batteryLevelSource_.shared()->watch([done](std::optional<int> level) { done(dataValue(level)); }, [] {});
    });
  });
  adminConsoleCalls_.setBuilder([this] {
    return std::make_shared<AdminConsoleCalls>(backendAccessProvider(), [this] { return backendClientProvider(); });
  });
  using JsonCall = std::function<void(AdminConsoleCalls&, AdminConsoleCalls::Done)>;
  auto future = [this](JsonCall call) {
    return std::make_shared<FutureValue<Json>>(
        [this, call](FutureValue<Json>::Done done) { call(adminConsoleCallsProvider(), std::move(done)); });
  };
  allOrganizations_ = Single<FutureValue<Json>>(
      [future] { return future([](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.listOrganizations(d); }); });
  orgCounts_.setBuilder([future](const QString& org) {
    return future([org](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.orgCounts(org, d); });
  });
  orgUsers_.setBuilder([future](const QString& org) {
    return future([org](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.listOrgUsers(org, d); });
  });
  orgAudit_.setBuilder([future](const QString& org) {
    return future([org](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.orgAudit(org, d); });
  });
  orgRunning_.setBuilder([future](const QString& org) {
    return future([org](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.orgRunningTournaments(org, d); });
  });
  serverMetrics_ = Single<FutureValue<Json>>(
      [future] { return future([](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.serverMetrics(d); }); });
  featureRequests_ = Single<FutureValue<Json>>(
      [future] { return future([](AdminConsoleCalls& a, AdminConsoleCalls::Done d) { a.featureRequests(d); }); });

  // ---- championship views ----
  championshipStandings_.setBuilder([this](const QString& t) {
    return std::make_shared<Derived<std::map<int64_t, std::vector<PlayerStats>>>>([this, t](Scope& s) {
      const auto matches = s.watch(championshipMatchesProvider(t)).value().valueOr({});
      const auto participants = s.watch(participantsStreamProvider(t)).value().valueOr({});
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

  // ---- badges and personal sets ----
  openChallengeCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      const auto player = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!player) return dataValue(0);
      const auto active = s.watch(activeTournamentProvider()).value().data.value_or(std::nullopt);
      if (!active) return dataValue(0);
      return dataValue(openChallengeCount(s.watch(challengesStreamProvider(active->id)).value().valueOr({}), player));
    });
  });
  unreadChatCount_ = Single<Derived<int>>([this] {
    return std::make_shared<Derived<int>>([this](Scope& s) {
      const Timestamp seen = s.watch(&chatSeenControllerProvider()).lastSeenAt();
      const auto player = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      const auto active = s.watch(activeTournamentProvider()).value().data.value_or(std::nullopt);
      if (!active) return dataValue(0);
      const auto messages = s.watch(tournamentChatMessagesProvider(active->id)).value().valueOr({});
      return dataValue(unreadChatCount(messages, seen, player));
    });
  });
  myEventIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      const auto player = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!player) return dataValue(QSet<QString>{});
      const auto events = s.watch(clubEventsProvider()).value().dataOr({});
      const auto signups = s.watch(clubEventSignupsProvider()).value().dataOr({});
      const auto groups = s.watch(playerGroupsStreamProvider()).value().valueOr({});
      return dataValue(myEventIds(events, signups, groups, *player));
    });
  });
  myFriendIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      const auto player = s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!player) return dataValue(QSet<QString>{});
      return dataValue(acceptedFriendIds(s.watch(playerFriendsProvider()).value().dataOr({}), *player));
    });
  });
  myWardIds_ = Single<Derived<QSet<QString>>>([this] {
    return std::make_shared<Derived<QSet<QString>>>([this](Scope& s) {
      const auto self = s.watch(&selfPlayerIdProvider()).value().data.value_or(std::nullopt);
      if (!self) return dataValue(QSet<QString>{});
      return dataValue(GuardianQueries::childIdsOf(s.watch(playerGuardiansProvider()).value().dataOr({}), *self));
    });
  });
  groupsByPlayer_ = Single<Derived<QHash<QString, std::vector<db::PlayerGroup>>>>([this] {
    return std::make_shared<Derived<QHash<QString, std::vector<db::PlayerGroup>>>>([this](Scope& s) {
      return dataValue(groupsByPlayer(s.watch(playerGroupsStreamProvider()).value().valueOr({})));
    });
  });

  // ---- venues, lanes, weather, scoreboard ----
  mainVenueId_ = Single<Derived<std::optional<QString>>>([this] {
    return std::make_shared<Derived<std::optional<QString>>>([this](Scope& s) {
      const auto org = s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt);
      return dataValue<std::optional<QString>>(org ? org->mainVenueId : std::nullopt);
    });
  });
  lanesOfVenue_.setBuilder([this](const QString& v) { return streamOf(venuesRepositoryProvider().watchLanes(v)); });
  venueLanes_.setBuilder([this](const QString& v) {
    return std::make_shared<Derived<std::vector<db::VenueLane>>>(
        [this, v](Scope& s) -> AsyncValue<std::vector<db::VenueLane>> {
          if (!s.watch(venuesFeatureEnabledProvider()).value().valueOr(false))
            return dataValue(std::vector<db::VenueLane>{});
          return s.watch(lanesOfVenue_.get(v)).value();
        });
  });
  allLanes_.setBuilder([this](const QString& org) { return streamOf(venuesRepositoryProvider().watchAllLanes(org)); });
  laneLabels_ = Single<Derived<QHash<QString, QString>>>([this] {
    return std::make_shared<Derived<QHash<QString, QString>>>([this](Scope& s) -> AsyncValue<QHash<QString, QString>> {
      if (!s.watch(venuesFeatureEnabledProvider()).value().valueOr(false)) return dataValue(QHash<QString, QString>{});
      const auto org = s.watch(&currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
      if (!org) return dataValue(QHash<QString, QString>{});
      return s.watch(allLanes_.get(*org)).value().map([](const std::vector<db::VenueLane>& lanes) {
        QHash<QString, QString> out;
        for (const auto& l : lanes) out.insert(l.id, l.label);
        return out;
      });
    });
  });
  venueWeatherFetch_.setBuilder([this](const QString& v) {
    return std::make_shared<FutureValue<std::optional<WeatherInfo>>>(
        [this, v](FutureValue<std::optional<WeatherInfo>>::Done done) {
          lookUpVenueWeather(v, [done](std::optional<WeatherInfo> w) { done(dataValue(std::move(w))); });
        });
  });
  venueWeather_.setBuilder([this](const QString& v) {
    return std::make_shared<Derived<std::optional<WeatherInfo>>>(
        [this, v](Scope& s) -> AsyncValue<std::optional<WeatherInfo>> {
          if (!s.watch(weatherFeatureEnabledProvider()).value().valueOr(true))
            return dataValue<std::optional<WeatherInfo>>(std::nullopt);
          return s.watch(venueWeatherFetch_.get(v)).value();
        });
  });
  weatherAt_.setBuilder([this](const std::pair<double, double>& at) {
    return std::make_shared<FutureValue<std::optional<WeatherInfo>>>(
        [this, at](FutureValue<std::optional<WeatherInfo>>::Done done) {
          weatherServiceProvider().fetchCurrent(at.first, at.second,
                                                [done](std::optional<WeatherInfo> w) { done(dataValue(std::move(w))); });
        });
  });
  scoreboardConfig_ = Single<Derived<Json>>([this] {
    return std::make_shared<Derived<Json>>([this](Scope& s) {
      const auto cloud = s.watch(&scoreboardConfigCloud_).get();
      std::optional<db::Organization> org;
      if (!cloud) org = s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt);
      return dataValue(scoreboardSettings(effectiveScoreboardConfigText(cloud, org)));
    });
  });

  weatherEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::weather, true); });
  venuesEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::venues, false); });
  chatEnabled_ = Single<Derived<bool>>([this] { return orgSwitch(db::OrganizationSwitches::chat, true); });
}

ProviderContainer::~ProviderContainer() {
  // The authentication service goes before the users repository it reads.
  session_.reset();
}

db::AppDatabase& ProviderContainer::databaseProvider() {
  if (!db_) db_ = std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly());
  return *db_;
}

void ProviderContainer::overrideDatabase(std::shared_ptr<db::AppDatabase> db) { db_ = std::move(db); }

SessionSource& ProviderContainer::authServiceProvider() {
  if (!session_) {
    std::unique_ptr<auth::AuthBackend> backend;
    if (backendClient_) backend = std::make_unique<auth::BackendAuthAdapter>(*backendClient_);
    std::unique_ptr<auth::SyncServiceLink> link;
    if (auto* ps = powerSyncDatabaseProvider()) link = std::make_unique<SyncServiceAuthLink>(*ps);
    session_ = std::make_shared<AuthServiceSession>(std::make_unique<UsersAuthLookup>(usersRepositoryProvider()),
                                                    std::move(backend), std::move(link));
  }
  return *session_;
}

sync::PowerSyncRefreshService& ProviderContainer::powerSyncRefreshServiceProvider() {
  if (!refreshService_) {
    refreshScheduler_ = std::make_unique<sync::QtSyncScheduler>();
    auto* ps = powerSyncDatabaseProvider();
    refreshService_ = std::make_unique<sync::PowerSyncRefreshService>(
        ps ? &ps->client() : nullptr,
        [ps]() -> std::shared_ptr<sync::SupabaseConnector> { return ps ? ps->newConnector() : nullptr; },
        *refreshScheduler_);
  }
  return *refreshService_;
}

void ProviderContainer::fetchVenueWeatherCode(const std::optional<QString>& venueId,
                                              std::function<void(std::optional<QString>)> done) {
  if (!venueId) return done(std::nullopt);
  // Read once: a switch nobody watches would still be loading its organisation,
  // so that row is then read directly.
  std::optional<db::Organization> org;
  if (auto live = currentOrganizationProvider(); live->value().hasData()) {
    org = *live->value().data;
  } else if (const auto id = currentOrganizationIdProvider().value().data.value_or(std::nullopt)) {
    org = organizationsRepositoryProvider().findById(*id);
  }
  if (!(org ? db::OrganizationSwitches::weather(*org) : true)) return done(std::nullopt);
  if (!weatherWritableProvider()) return done(std::nullopt);
  lookUpVenueWeather(*venueId, [done](std::optional<WeatherInfo> w) {
    done(w ? std::optional<QString>(w->encode()) : std::nullopt);
  });
}

void ProviderContainer::lookUpVenueWeather(const QString& venueId,
                                           std::function<void(std::optional<WeatherInfo>)> done) {
  const auto venue = venuesRepositoryProvider().findById(venueId);
  if (!venue || !venue->latitude || !venue->longitude) return done(std::nullopt);
  weatherServiceProvider().fetchCurrent(double(*venue->latitude), double(*venue->longitude), std::move(done));
}

Derived<bool>& ProviderContainer::scoreboardControlAllowedProvider() {
  if (!scoreboardControlAllowed_)
    scoreboardControlAllowed_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      return dataValue(s.watch(&permissionsProvider()).value().data->canControlScoreboard());
    });
  return *scoreboardControlAllowed_;
}

Derived<bool>& ProviderContainer::adminToolsVisibleProvider() {
  if (!adminToolsVisible_)
    adminToolsVisible_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      const auto& perms = *s.watch(&permissionsProvider()).value().data;
      const auto org = s.watch(currentOrganizationProvider()).value().data.value_or(std::nullopt);
      const bool on = s.watch(&adminToolsControllerProvider()).enabled();
      return dataValue(adminToolsVisible(perms, org, on));
    });
  return *adminToolsVisible_;
}

std::shared_ptr<Derived<bool>> ProviderContainer::featureFlag(bool FeatureVisibility::*field) {
  return std::make_shared<Derived<bool>>(
      [this, field](Scope& s) { return dataValue((*s.watch(featureVisibilityProvider()).value().data).*field); });
}

std::function<std::shared_ptr<FutureValue<QHash<QString, int64_t>>>()> ProviderContainer::laneGameCountsBuilder() {
  return [this] {
    return reading<QHash<QString, int64_t>>([this] { return venuesRepositoryProvider().laneGameCounts(); });
  };
}

template <class T>
std::function<std::shared_ptr<Derived<T>>()> ProviderContainer::guardedBy(
    std::function<std::optional<QString>(Scope&)> key, std::shared_ptr<Family<QString, Stream<T>>> streams) {
  return [key, streams] {
    return std::make_shared<Derived<T>>([key, streams](Scope& s) -> AsyncValue<T> {
      const auto k = key(s);
      if (!k || k->isEmpty()) return AsyncValue<T>::ofData(T{});
      return s.watch(streams->get(*k)).value();
    });
  };
}

template <class T>
std::function<std::shared_ptr<Derived<T>>()> ProviderContainer::orgList(
    std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open) {
  auto streams = std::make_shared<Family<QString, Stream<T>>>([open](const QString& k) { return streamOf(open(k)); });
  return guardedBy<T>(
      [this](Scope& s) { return s.watch(&currentOrganizationIdProvider()).value().data.value_or(std::nullopt); },
      streams);
}

template <class T>
std::function<std::shared_ptr<Derived<T>>()> ProviderContainer::playerList(
    std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open) {
  auto streams = std::make_shared<Family<QString, Stream<T>>>([open](const QString& k) { return streamOf(open(k)); });
  return guardedBy<T>(
      [this](Scope& s) { return s.watch(&currentPlayerIdProvider()).value().data.value_or(std::nullopt); }, streams);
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
