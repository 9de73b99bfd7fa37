#pragma once
// The hosted backend's usage against its hosting tier: the recommendation,
// three gauges, database activity, storage per bucket, the largest tables,
// this device's sync service connection and the two dashboards.
#include <QPointer>
#include <memory>

#include "core/providers/admin_providers.h"
#include "features/admin/monitoring_rules.h"
#include "shared/widgets/kit.h"

class QVBoxLayout;

namespace kx::admin {

// Where the dashboard buttons lead: settings, since they belong to the project.
struct DashboardLinks {
  QString supabase = QStringLiteral("https://supabase.com/dashboard/project/_/reports");
  QString powerSync = QStringLiteral("https://dashboard.powersync.com/");
};
DashboardLinks dashboardLinks();

class ServerMonitoringScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit ServerMonitoringScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void refresh();
  void setPlan(SupabasePlan plan);
  SupabasePlan plan() const { return plan_; }

 private:
  void watch();
  void rebuild();
  void buildReport(const ServerMetrics& m, QVBoxLayout* col, QWidget* parent);

  providers::ProviderContainer& c_;
  std::shared_ptr<providers::FutureValue<ServerMetrics>> metrics_;
  SupabasePlan plan_ = SupabasePlan::free;
  QVBoxLayout* reportCol_ = nullptr;
  QVBoxLayout* powerCol_ = nullptr;
};

}  // namespace kx::admin
