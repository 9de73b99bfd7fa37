/*
 * Registers the administration screens by name, so that other areas can open them without
 * including their classes.
 */
#include "wiring/admin_registration.h"

#include "features/admin/organizations_admin_screen.h"
#include "features/admin/server_monitoring_screen.h"
#include "features/admin/sync_status_screen.h"
#include "shared/navigation/screen_host.h"

namespace kx::wiring {

// The factories run later and keep only a pointer, so the container has to outlive them.
// Registering creates no screen yet.
void registerAdminScreens(providers::ProviderContainer& c) {
  providers::ProviderContainer* container = &c;
  nav::registerScreen(QStringLiteral("OrganizationsAdminScreen"),
                      [container]() -> QWidget* { return new admin::OrganizationsAdminScreen(*container); });
  nav::registerScreen(QStringLiteral("ServerMonitoringScreen"),
                      [container]() -> QWidget* { return new admin::ServerMonitoringScreen(*container); });
  nav::registerScreen(QStringLiteral("SyncStatusScreen"),
                      [container]() -> QWidget* { return new admin::SyncStatusScreen(*container); });
}

}  // namespace kx::wiring
