#pragma once
// The core of the provider graph: the database, the session, the settings
// controllers, sync and the error log. Every feature area keeps its own
// providers in its own group (tournament_providers.h, masterdata_providers.h,
// ...), built lazily on first use and owned by this container.
//
// How to reach a provider from a screen: include only the area's header and go
// through its accessor, e.g.
//   #include "core/providers/tournament_providers.h"
//   auto list = tournamentProviders(container).visibleTournamentsProvider();
// Core providers are read on the container itself (container.permissionsProvider()).
//
// How a test overrides one: before the provider's first read, call the area's
// override on the same container, e.g.
//   tournamentProviders(container).overrideTournamentsRepository(fake);
// (core ones: container.overrideDatabase(db), container.overrideAuthService(s)).
//
// A new area: a class with a constructor taking ProviderContainer& (which first
// reads the areas it depends on, so those outlive it), reached through a free
// accessor `FooProviders& fooProviders(ProviderContainer& c) { return c.area<FooProviders>(); }`
// defined in its .cpp. Areas are destroyed in reverse order of creation, before
// the core's own members (the database last).
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "core/auth/permissions.h"
#include "core/db/app_database.h"
#include "core/db/tables/organizations.h"
#include "core/diagnostics/error_log.h"
#include "core/ocr/ocr_engine.h"
#include "core/providers/auth_session.h"
#include "core/providers/observable.h"
#include "core/providers/shared_ui_state.h"
#include "core/providers/sync_state.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/on_demand_controllers.h"
#include "core/settings/session_controllers.h"
#include "core/sync/backend/backend_client.h"
#include "core/sync/supabase_direct_sync.h"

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

// The accessor and the override of a kept provider held in `name##_`.
#define KX_KEPT_PROVIDER(Type, name, Suffix)       \
  Type& name##Provider() { return name##_.get(); } \
  void override##Suffix(std::shared_ptr<Type> v) { name##_.override(std::move(v)); }

template <class T>
using Stream = StreamValue<T>;
template <class T>
using StreamPtr = std::shared_ptr<StreamValue<T>>;
template <class T>
using DerivedPtr = std::shared_ptr<Derived<T>>;
template <class T>
using Guarded = Single<Derived<T>>;

class ProviderContainer {
 public:
  ProviderContainer();
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // The provider group of one feature area, created on first use from this
  // container. Reach it through the area header's accessor.
  template <class Area>
  Area& area() {
    const std::type_index key(typeid(Area));
    for (auto& a : areas_)
      if (a.key == key) return *static_cast<Area*>(a.value.get());
    auto made = std::make_shared<Area>(*this);  // may create the areas it depends on first
    Area& ref = *made;
    areas_.push_back({key, std::move(made)});
    return ref;
  }

  // ---- database and session ----
  db::AppDatabase& databaseProvider();
  void overrideDatabase(std::shared_ptr<db::AppDatabase> db);
  SessionSource& authServiceProvider();
  void overrideAuthService(std::shared_ptr<SessionSource> s);

  ErrorLog& errorLogProvider() { return ErrorLog::instance(); }

  // The application's shared backend client (start-up installs it with a cloud
  // configuration); none without.
  backend::BackendClient* backendClientProvider() { return backendClient_.get(); }
  void overrideBackendClient(std::shared_ptr<backend::BackendClient> c) { backendClient_ = std::move(c); }

  // The direct synchroniser start-up created and started, or none.
  sync::SupabaseDirectSync* supabaseDirectSyncProvider() { return directSync_.get(); }
  void overrideSupabaseDirectSync(std::shared_ptr<sync::SupabaseDirectSync> s);
  // The sync service's database, or none.
  SyncServiceDatabase* powerSyncDatabaseProvider() { return powerSync_.get(); }
  void overridePowerSyncDatabase(std::shared_ptr<SyncServiceDatabase> d) { powerSync_ = std::move(d); }
  // The manual refresh of the sync service (does nothing without one).
  sync::PowerSyncRefreshService& powerSyncRefreshServiceProvider();

  // The authentication service behind authServiceProvider, none when a fixed
  // session was installed.
  auth::AuthService* authService() { return authServiceProvider().service(); }

  // The text recogniser the preference names, or none (cloud, or no German data).
  OcrEngine* ocrEngineProvider();

  // ---- settings controllers: start-up installs all twelve ----
#define KX_CONTROLLER_PROVIDER(Type, name)                    \
  Type& name##Provider() { return requireOverride(name##_); } \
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

  // True exactly when ocrEngineProvider yields an engine.
  bool ocrAvailableProvider() { return ocrEngineProvider() != nullptr; }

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
  // The current organisation's row (auto-disposed).
  DerivedPtr<std::optional<db::Organization>> currentOrganizationProvider() { return currentOrganization_.get(); }

  // ---- shared UI state of the shell (kept) ----
  StateValue<std::optional<HomeTab>>& pendingTabProvider() { return pendingTab_; }

  // ---- sync status ----
  // Offline: with a sync service whose status is known, not connected; with
  // the direct synchroniser, its last cycle found the server unreachable.
  DerivedPtr<bool> offlineProvider() { return offline_.get(); }
  // The sync service's status; loading (none) without a sync service.
  DerivedPtr<SyncServiceStatus> syncStatusProvider() { return syncStatus_.get(); }
  // Re-evaluated on every status change and every 15 s.
  std::shared_ptr<TickingDerived<bool>> powerSyncStalledProvider() { return stalled_.get(); }
  static constexpr int kStalledTickMs = 15000;

 private:
  template <class T>
  T& requireOverride(const std::shared_ptr<T>& c) {
    if (!c) throw UnimplementedError(QStringLiteral("Must be overridden in main()"));
    return *c;
  }

  std::shared_ptr<db::AppDatabase> db_;
  std::shared_ptr<SessionSource> session_;
  std::shared_ptr<backend::BackendClient> backendClient_;
  std::shared_ptr<sync::SupabaseDirectSync> directSync_;
  std::shared_ptr<SyncServiceDatabase> powerSync_;
  std::unique_ptr<sync::QtSyncScheduler> refreshScheduler_;
  std::unique_ptr<sync::PowerSyncRefreshService> refreshService_;

  StateValue<bool> directUnreachable_{false};
  Single<Derived<bool>> offline_;
  Single<Derived<SyncServiceStatus>> syncStatus_;
  Single<TickingDerived<bool>> stalled_;

  StateValue<std::optional<HomeTab>> pendingTab_{std::nullopt};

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

  struct AreaSlot {
    std::type_index key;
    std::shared_ptr<void> value;
  };
  // Last member: the areas go first, in reverse order of creation.
  std::vector<AreaSlot> areas_;
};

}  // namespace kx::providers
