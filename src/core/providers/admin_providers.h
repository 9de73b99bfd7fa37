#pragma once
// Administration: the console's backend reads (one call per instance;
// invalidate to ask again), the administration tools' switch and the
// organisation backup service.
#include "core/backup/org_backup_service.h"
#include "core/providers/admin_console_calls.h"
#include "core/providers/provider_container.h"

namespace kx::providers {

class AdminProviders {
 public:
  explicit AdminProviders(ProviderContainer& c);

  KX_KEPT_PROVIDER(OrgBackupService, orgBackupService, OrgBackupService)
  KX_KEPT_PROVIDER(AdminToolsController, adminToolsController, AdminToolsController)
  // The administration console's backend reads (superadmin procedures, server
  // metrics, feature list).
  KX_KEPT_PROVIDER(AdminConsoleCalls, adminConsoleCalls, AdminConsoleCalls)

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

  Derived<bool>& adminToolsVisibleProvider();

 private:
  ProviderContainer& c_;
  Kept<OrgBackupService> orgBackupService_;
  Kept<AdminToolsController> adminToolsController_;
  Kept<AdminConsoleCalls> adminConsoleCalls_;
  Single<FutureValue<Json>> allOrganizations_;
  Family<QString, FutureValue<Json>> orgCounts_;
  Family<QString, FutureValue<Json>> orgUsers_;
  Family<QString, FutureValue<Json>> orgAudit_;
  Family<QString, FutureValue<Json>> orgRunning_;
  Single<FutureValue<Json>> serverMetrics_;
  Single<FutureValue<Json>> featureRequests_;
  std::unique_ptr<Derived<bool>> adminToolsVisible_;
};

AdminProviders& adminProviders(ProviderContainer& c);

}  // namespace kx::providers
