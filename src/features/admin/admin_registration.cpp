/*
 * Hands the menu host one factory per administration screen under a string name, so a screen is
 * built only when its factory runs.
 */
#include "features/admin/admin_registration.h"

#include "features/admin/organizations_admin_screen.h"
#include "features/admin/server_monitoring_screen.h"
#include "features/admin/sync_status_screen.h"
#include "features/menus/menu_host.h"

namespace kx::admin {

void registerAdminScreens(providers::ProviderContainer& c) {
  // The factories keep this pointer and dereference it on each run, so the container must outlive
  // their use.
  providers::ProviderContainer* container = &c;
  menus::registerMenuScreen(QStringLiteral("OrganizationsAdminScreen"),
                            [container]() -> QWidget* { return new OrganizationsAdminScreen(*container); });
  menus::registerMenuScreen(QStringLiteral("ServerMonitoringScreen"),
                            [container]() -> QWidget* { return new ServerMonitoringScreen(*container); });
  menus::registerMenuScreen(QStringLiteral("SyncStatusScreen"),
                            [container]() -> QWidget* { return new SyncStatusScreen(*container); });
}

}  // namespace kx::admin
