/*
 * Builds the core provider graph lazily and wires its values together. The session feeds the
 * permissions, the organisation id and the own player id; the organisation id selects a watched
 * row, whose suspension flag joins the permissions in the read-only mode. A change travels this
 * chain one queued recomputation at a time, so dependents may briefly show the previous state.
 * Sync status takes a separate path, from either the sync service or the direct synchroniser.
 * Overrides belong before the first read, because built objects keep what they were given.
 */
#include "core/providers/provider_container.h"

#include "core/auth/backend_auth_adapter.h"
#include "core/ocr/ocr_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_helpers.h"
#include "core/providers/session_rules.h"
#include "core/sync/outbox_account.h"
#include "core/util/clock.h"

namespace kx::providers {

ProviderContainer::ProviderContainer() {
  organizationById_.setBuilder([this](const QString& id) {
    auto& db = databaseProvider();
    return streamOf(db.watch<std::optional<db::Organization>>({db::Organization::table().sqlName},
                                                              [&db, id] { return db.byId<db::Organization>(id); }));
  });
  currentOrganization_ = Single<Derived<std::optional<db::Organization>>>([this] {
    auto d = std::make_shared<Derived<std::optional<db::Organization>>>([this](Scope& s) {
      // Flattens two optionals: no data yet and a user without an organisation both become
      // nullopt.
      const auto id = s.watch(&currentOrganizationIdProvider()).value().data.value_or(std::nullopt);
      if (!id) return dataValue<std::optional<db::Organization>>(std::nullopt);
      // The scope shares ownership of the row's stream. When the id changes from A to B, B is
      // subscribed before A's stream is released; with an unchanged id the old scope still holds
      // the stream, so the same query is reused.
      return s.watch(organizationById_.get(*id)).value();
    });
    // A reread has to reach the query itself, since computing the derived value again would only
    // copy what the stream already holds.
    setRereadSource(*d, [this] {
      if (const auto id = currentOrganizationIdProvider().value().data.value_or(std::nullopt))
        organizationById_.get(*id)->reread();
    });
    return d;
  });

  // ---- sync status ----
  syncStatus_ = Single<Derived<SyncServiceStatus>>([this] {
    return std::make_shared<Derived<SyncServiceStatus>>([this](Scope& s) -> AsyncValue<SyncServiceStatus> {
      auto* ps = powerSyncDatabaseProvider();
      // Nothing is watched on this path, so a sync service installed later would not wake this
      // value.
      if (!ps) return AsyncValue<SyncServiceStatus>::loading();
      const auto status = s.watch(ps).status();
      if (!status) return AsyncValue<SyncServiceStatus>::loading();
      return dataValue(*status);
    });
  });
  offline_ = Single<Derived<bool>>([this] {
    return std::make_shared<Derived<bool>>([this](Scope& s) {
      if (!powerSyncDatabaseProvider()) return dataValue(s.watch(&directUnreachable_).value().dataOr(false));
      const auto& st = s.watch(syncStatusProvider()).value();
      // An unknown status counts as online, so nothing is reported offline before the service has
      // given its first status.
      return dataValue(st.data ? !st.data->connected : false);
    });
  });
  stalled_ = Single<TickingDerived<bool>>([this] {
    // Taken when the value is built, not on each tick. Once the last holder lets go, the next read
    // builds a new value with a new starting time.
    const Timestamp since = Clock::instance().nowUtc();
    return std::make_shared<TickingDerived<bool>>(
        [this, since](Scope& s) {
          const auto& st = s.watch(syncStatusProvider()).value();
          return dataValue(syncStalled(st.data, since, Clock::instance().nowUtc()));
        },
        kStalledTickMs);
  });
}

void ProviderContainer::overrideSupabaseDirectSync(std::shared_ptr<sync::SupabaseDirectSync> s) {
  // Cuts the old synchroniser off first, so a late status from it cannot overwrite the state of
  // its replacement.
  if (directSync_) QObject::disconnect(directSync_.get(), nullptr, &directUnreachable_, nullptr);
  directSync_ = std::move(s);
  // Seeds the flag from the present status, because the signal below reports only later changes;
  // without a synchroniser it is false.
  directUnreachable_.set(directSync_ && directSync_->status().unreachable);
  if (directSync_)
    QObject::connect(directSync_.get(), &sync::SupabaseDirectSync::statusChanged, &directUnreachable_,
                     [this](const sync::SupabaseSyncStatus& st) {
                       // set() emits changed() even for an equal value, so the comparison spares
                       // dependents a recomputation on each repeated status.
                       if (directUnreachable_.get() != st.unreachable) directUnreachable_.set(st.unreachable);
                     });
}

// The areas are popped one by one because a vector's own destruction does not guarantee an order
// for its elements.
ProviderContainer::~ProviderContainer() {
  // The authentication service goes before the users repository it reads.
  session_.reset();
  // Then the areas, each before the ones it was built over.
  while (!areas_.empty()) areas_.pop_back();
}

db::AppDatabase& ProviderContainer::databaseProvider() {
  if (!db_) db_ = std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly());
  return *db_;
}

void ProviderContainer::overrideDatabase(std::shared_ptr<db::AppDatabase> db) { db_ = std::move(db); }

namespace {

// Role, module permissions, club and player link that sync brings for the
// signed-in user count at once, not from the next sign-in. The watch lives
// as long as the session it feeds.
void followSignedInUserRow(ProviderContainer& c, SessionSource& session) {
  // The query's 0 is a dummy; only the update signal matters. The connected lambda holds the
  // watch's shared pointer, and the connection ends with the session, which then frees the watch.
  auto users = c.databaseProvider().watch<int>({QStringLiteral("users")}, [] { return 0; });
  QObject::connect(users.get(), &db::WatchBase::updated, &session, [&c, &session, users] {
    auth::AuthService* service = session.service();
    const auto current = service ? service->currentUser() : std::nullopt;
    if (!current) return;
    const auto stored = masterDataProviders(c).usersRepositoryProvider().findById(current->id);
    // Only these four fields cause a refresh: a changed role does, while a row update that leaves
    // all four alike does not.
    if (stored && (stored->role != current->role || stored->modulePermissions != current->modulePermissions ||
                   stored->playerId != current->playerId || stored->organizationId != current->organizationId))
      service->refresh();
  });
}

}  // namespace

SessionSource& ProviderContainer::authServiceProvider() {
  if (!session_) {
    std::unique_ptr<auth::AuthBackend> backend;
    if (backendClient_) backend = std::make_unique<auth::BackendAuthAdapter>(*backendClient_);
    std::unique_ptr<auth::SyncServiceLink> link;
    if (auto* ps = powerSyncDatabaseProvider()) link = std::make_unique<SyncServiceAuthLink>(*ps);
    session_ = std::make_shared<AuthServiceSession>(
        std::make_unique<UsersAuthLookup>(masterDataProviders(*this).usersRepositoryProvider()), std::move(backend),
        std::move(link));
    // Needs session_ to be assigned already, as it connects to that object.
    followSignedInUserRow(*this, *session_);
    // The direct synchroniser's file holds one account's unsent changes and private rows.
    if (directSync_ && session_->service())
      session_->service()->setAccountCheck(
          [this](const QString& account) { return sync::OutboxAccount::takeOver(databaseProvider(), account); });
  }
  return *session_;
}

// An installed session is used as it stands: the users watch and the account check are attached
// only to a session built above.
void ProviderContainer::overrideAuthService(std::shared_ptr<SessionSource> s) { session_ = std::move(s); }

sync::PowerSyncRefreshService& ProviderContainer::powerSyncRefreshServiceProvider() {
  if (!refreshService_) {
    // The service keeps working with this scheduler, so it is created first; being declared
    // earlier in the class, it is also destroyed later.
    refreshScheduler_ = std::make_unique<sync::QtSyncScheduler>();
    auto* ps = powerSyncDatabaseProvider();
    refreshService_ = std::make_unique<sync::PowerSyncRefreshService>(
        ps ? &ps->client() : nullptr,
        [ps]() -> std::shared_ptr<sync::SupabaseConnector> { return ps ? ps->newConnector() : nullptr; },
        *refreshScheduler_);
  }
  return *refreshService_;
}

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
      // Signed out yields data holding nullopt, not a loading state.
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
        // Remembered so that a recomputation with the same player keeps the ward: going from p1 to
        // p2 clears the override, a session refresh that stays at p1 does not.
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
      // Read before the override: the first read of the own player may clear a ward, and the next
      // line must see the result. With self p1 and ward p7 the answer is p7, and p1 again once the
      // ward is cleared.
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
      // A missing row and an unset flag both count as not suspended. A failed query keeps its last
      // row, so a known suspension survives the failure.
      return dataValue(org ? org->suspended.value_or(false) : false);
    });
  return *orgSuspended_;
}

Derived<bool>& ProviderContainer::readOnlyModeProvider() {
  if (!readOnlyMode_)
    readOnlyMode_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      // A reference into the permissions value, which is replaced only by its own queued
      // recomputation and so stays valid here.
      const auto& perms = *s.watch(&permissionsProvider()).value().data;
      const bool suspended = s.watch(&orgSuspendedProvider()).value().valueOr(false);
      return dataValue(readOnlyMode(perms, suspended));
    });
  return *readOnlyMode_;
}

OcrEngine* ProviderContainer::ocrEngineProvider() { return ocrEngineOf(*this); }

}  // namespace kx::providers
