#pragma once
// Administration: the console's repositories and their one-shot reads (one
// call per instance; invalidate to ask again), the administration tools'
// switch and the organisation backup and demo data services.
#include <QObject>

#include "core/backup/org_backup_service.h"
#include "core/services/demo_data_service.h"
#include "core/providers/admin_console_calls.h"
#include "core/providers/provider_container.h"
#include "core/repositories/server_metrics_repository.h"
#include "core/repositories/superadmin_repository.h"
#include "core/services/test_data_service.h"

namespace kx::providers {

// Tells the console's screens that a read is stale: `organizationId` is empty
// for the list of all organisations and the server report.
class AdminInvalidations : public QObject {
  Q_OBJECT
 signals:
  void organizationsChanged();
  void countsChanged(const QString& organizationId);
  void usersChanged(const QString& organizationId);
  void auditChanged(const QString& organizationId);
  void runningChanged(const QString& organizationId);
  void serverMetricsChanged();
};

class AdminProviders {
 public:
  explicit AdminProviders(ProviderContainer& c);

  KX_KEPT_PROVIDER(OrgBackupService, orgBackupService, OrgBackupService)
  KX_KEPT_PROVIDER(AdminToolsController, adminToolsController, AdminToolsController)
  KX_KEPT_PROVIDER(DemoDataService, demoDataService, DemoDataService)
  KX_KEPT_PROVIDER(SuperadminRepository, superadminRepository, SuperadminRepository)
  KX_KEPT_PROVIDER(ServerMetricsRepository, serverMetricsRepository, ServerMetricsRepository)
  // The test data of the club challenges, events and helper rosters.
  KX_KEPT_PROVIDER(TestDataService, testDataService, TestDataService)
  // The feature list's backend read.
  KX_KEPT_PROVIDER(AdminConsoleCalls, adminConsoleCalls, AdminConsoleCalls)

  template <class T>
  using Future = std::shared_ptr<FutureValue<T>>;
  Future<std::vector<OrgAdminView>> allOrganizationsProvider() { return allOrganizations_.get(0); }
  Future<OrgCounts> orgCountsProvider(const QString& org) { return orgCounts_.get(org); }
  Future<std::vector<OrgUserView>> orgUsersProvider(const QString& org) { return orgUsers_.get(org); }
  Future<std::vector<OrgAuditEntry>> orgAuditProvider(const QString& org) { return orgAudit_.get(org); }
  Future<std::vector<OrgRunningTournament>> orgRunningTournamentsProvider(const QString& org) {
    return orgRunning_.get(org);
  }
  Future<ServerMetrics> serverMetricsProvider() { return serverMetrics_.get(0); }
  Future<Json> featureRequestsProvider() { return featureRequests_.get(); }

  void invalidateAllOrganizations();
  void invalidateOrgCounts(const QString& org);
  void invalidateOrgUsers(const QString& org);
  void invalidateOrgAudit(const QString& org);
  void invalidateOrgRunningTournaments(const QString& org);
  void invalidateServerMetrics();
  AdminInvalidations& invalidations() { return invalidations_; }

  Derived<bool>& adminToolsVisibleProvider();

 private:
  ProviderContainer& c_;
  Kept<OrgBackupService> orgBackupService_;
  Kept<AdminToolsController> adminToolsController_;
  Kept<SuperadminRepository> superadminRepository_;
  Kept<ServerMetricsRepository> serverMetricsRepository_;
  Kept<TestDataService> testDataService_;
  Kept<DemoDataService> demoDataService_;
  Kept<AdminConsoleCalls> adminConsoleCalls_;
  // Families of one key, so that invalidating drops the live read.
  Family<int, FutureValue<std::vector<OrgAdminView>>> allOrganizations_;
  Family<QString, FutureValue<OrgCounts>> orgCounts_;
  Family<QString, FutureValue<std::vector<OrgUserView>>> orgUsers_;
  Family<QString, FutureValue<std::vector<OrgAuditEntry>>> orgAudit_;
  Family<QString, FutureValue<std::vector<OrgRunningTournament>>> orgRunning_;
  Family<int, FutureValue<ServerMetrics>> serverMetrics_;
  Single<FutureValue<Json>> featureRequests_;
  AdminInvalidations invalidations_;
  std::unique_ptr<Derived<bool>> adminToolsVisible_;
};

AdminProviders& adminProviders(ProviderContainer& c);

}  // namespace kx::providers
