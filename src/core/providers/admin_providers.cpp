/*
 * Sets up the administration area by giving each slot a builder in the constructor. A console read
 * runs from its slot through futureOf to a repository call, whose future ends as a value or as a
 * failure text that screens can observe. The builders capture this and fetch repositories through
 * the provider methods when they run, so the constructor itself asks only for the master data
 * area. The invalidate methods pair a dropped read with a signal for the screens.
 */
#include "core/providers/admin_providers.h"

#include "core/account/future_util.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_helpers.h"
#include "core/providers/session_rules.h"

namespace kx::providers {

namespace {

// A one-shot provider value over a repository call.
template <class T>
std::shared_ptr<FutureValue<T>> futureOf(std::function<QFuture<T>()> call) {
  // The loader keeps its own copy of the call, since it can run after futureOf has returned.
  return std::make_shared<FutureValue<T>>([call](typename FutureValue<T>::Done done) {
    QFuture<T> f;
    try {
      f = call();
    } catch (...) {
      // A call that throws before it has a future to return becomes a failed future, so both kinds
      // of failure reach done by the one path below.
      f = QtFuture::makeExceptionalFuture<T>(std::current_exception());
    }
    account::whenFinished<T>(f, nullptr, [done](QFuture<T> finished) {
      // The failure is tested first because result() rethrows the exception of a failed future.
      if (const auto failure = account::failureOf(finished))
        return done(AsyncValue<T>::failed(account::failureText(failure)));
      done(AsyncValue<T>::ofData(finished.result()));
    });
  });
}

}  // namespace

AdminProviders& adminProviders(ProviderContainer& c) { return c.area<AdminProviders>(); }

AdminProviders::AdminProviders(ProviderContainer& c) : c_(c) {
  masterDataProviders(c_);  // built first, so it outlives the console's repositories
  orgBackupService_.setBuilder([this] { return std::make_shared<OrgBackupService>(c_.databaseProvider()); });
  demoDataService_.setBuilder([this] {
    return std::make_shared<DemoDataService>(c_.databaseProvider(),
                                             &masterDataProviders(c_).playerPhotoStorageProvider());
  });
  adminToolsController_.setBuilder([] { return std::make_shared<AdminToolsController>(); });
  superadminRepository_.setBuilder(
      [this] { return std::make_shared<SuperadminRepository>(&masterDataProviders(c_).backendAccessProvider()); });
  serverMetricsRepository_.setBuilder(
      [this] { return std::make_shared<ServerMetricsRepository>(&masterDataProviders(c_).backendAccessProvider()); });
  // The other areas are looked up when the builder runs, not while this object is being
  // constructed.
  testDataService_.setBuilder([this] {
    auto& life = clubLifeProviders(c_);
    auto& challenges = clubChallengeProviders(c_);
    return std::make_shared<TestDataService>(
        life.clubEventsRepositoryProvider(), challenges.clubChallengesRepositoryProvider(),
        life.helperRepositoryProvider(), masterDataProviders(c_).playersRepositoryProvider(),
        challenges.friendsRepositoryProvider(), c_.databaseProvider());
  });
  // The client is passed as a function, so each read asks the container for the client of that
  // moment instead of holding on to an earlier one.
  adminConsoleCalls_.setBuilder([this] {
    return std::make_shared<AdminConsoleCalls>(masterDataProviders(c_).backendAccessProvider(),
                                               [this] { return c_.backendClientProvider(); });
  });
  // The key carries no meaning: the getter and the invalidate method both use 0, and the two must
  // agree or the invalidation would miss the read.
  allOrganizations_.setBuilder([this](int) {
    return futureOf<std::vector<OrgAdminView>>([this] { return superadminRepositoryProvider().listOrganizations(); });
  });
  // The organisation is captured by value because the reference belongs to the builder's caller
  // and may be gone when the read starts.
  orgCounts_.setBuilder([this](const QString& org) {
    return futureOf<OrgCounts>([this, org] { return superadminRepositoryProvider().orgCounts(org); });
  });
  orgUsers_.setBuilder([this](const QString& org) {
    return futureOf<std::vector<OrgUserView>>([this, org] { return superadminRepositoryProvider().listOrgUsers(org); });
  });
  orgAudit_.setBuilder([this](const QString& org) {
    return futureOf<std::vector<OrgAuditEntry>>([this, org] { return superadminRepositoryProvider().orgAudit(org); });
  });
  orgRunning_.setBuilder([this](const QString& org) {
    return futureOf<std::vector<OrgRunningTournament>>(
        [this, org] { return superadminRepositoryProvider().orgRunningTournaments(org); });
  });
  serverMetrics_.setBuilder(
      [this](int) { return futureOf<ServerMetrics>([this] { return serverMetricsRepositoryProvider().fetch(); }); });
  // This call already reports through a callback with an AsyncValue, so it needs no futureOf
  // around it. It is a Single, and this class offers no method to invalidate it.
  featureRequests_ = Single<FutureValue<Json>>([this] {
    return std::make_shared<FutureValue<Json>>(
        [this](FutureValue<Json>::Done done) { adminConsoleCallsProvider().featureRequests(std::move(done)); });
  });
}

// The read is dropped before the signal goes out, so a screen that asks again directly from its
// slot does not get the old one. The methods below keep the same order.
void AdminProviders::invalidateAllOrganizations() {
  allOrganizations_.invalidate(0);
  emit invalidations_.organizationsChanged();
}
void AdminProviders::invalidateOrgCounts(const QString& org) {
  orgCounts_.invalidate(org);
  emit invalidations_.countsChanged(org);
}
void AdminProviders::invalidateOrgUsers(const QString& org) {
  orgUsers_.invalidate(org);
  emit invalidations_.usersChanged(org);
}
void AdminProviders::invalidateOrgAudit(const QString& org) {
  orgAudit_.invalidate(org);
  emit invalidations_.auditChanged(org);
}
void AdminProviders::invalidateOrgRunningTournaments(const QString& org) {
  orgRunning_.invalidate(org);
  emit invalidations_.runningChanged(org);
}
void AdminProviders::invalidateServerMetrics() {
  serverMetrics_.invalidate(0);
  emit invalidations_.serverMetricsChanged();
}

// Built on the first request and kept, so later callers share one value. It watches the
// permissions, the current organisation and the tools' switch, and the decision itself is left to
// adminToolsVisible.
Derived<bool>& AdminProviders::adminToolsVisibleProvider() {
  if (!adminToolsVisible_)
    adminToolsVisible_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      const auto& perms = *s.watch(&c_.permissionsProvider()).value().data;
      // The data is an optional within an optional: value_or folds "no data yet" and "no
      // organisation" into the same empty value.
      const auto org = s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt);
      const bool on = s.watch(&adminToolsControllerProvider()).enabled();
      return dataValue(adminToolsVisible(perms, org, on));
    });
  return *adminToolsVisible_;
}

}  // namespace kx::providers

#include "moc_admin_providers.cpp"
