#include "core/providers/admin_providers.h"

#include "core/providers/masterdata_providers.h"
#include "core/providers/provider_helpers.h"
#include "core/providers/session_rules.h"

namespace kx::providers {

AdminProviders& adminProviders(ProviderContainer& c) { return c.area<AdminProviders>(); }

AdminProviders::AdminProviders(ProviderContainer& c) : c_(c) {
  masterDataProviders(c_);  // built first, so it outlives the console calls
  orgBackupService_.setBuilder([this] { return std::make_shared<OrgBackupService>(c_.databaseProvider()); });
  adminToolsController_.setBuilder([] { return std::make_shared<AdminToolsController>(); });
  adminConsoleCalls_.setBuilder([this] {
    return std::make_shared<AdminConsoleCalls>(masterDataProviders(c_).backendAccessProvider(), [this] { return c_.backendClientProvider(); });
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
}

Derived<bool>& AdminProviders::adminToolsVisibleProvider() {
  if (!adminToolsVisible_)
    adminToolsVisible_ = std::make_unique<Derived<bool>>([this](Scope& s) {
      const auto& perms = *s.watch(&c_.permissionsProvider()).value().data;
      const auto org = s.watch(c_.currentOrganizationProvider()).value().data.value_or(std::nullopt);
      const bool on = s.watch(&adminToolsControllerProvider()).enabled();
      return dataValue(adminToolsVisible(perms, org, on));
    });
  return *adminToolsVisible_;
}

}  // namespace kx::providers
