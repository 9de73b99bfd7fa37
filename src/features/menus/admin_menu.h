#pragma once
// The administration dialog of the account menu and the event effects dialog.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/settings/appearance_controllers.h"
#include "core/settings/on_demand_controllers.h"

namespace kx::providers {
class ProviderContainer;
}

namespace kx::menus {

// What belongs to other screens; start-up installs them, the defaults do nothing.
struct AdminHooks {
  // Plays an effect ("draw", "fanny", "update", "awards") and calls `done` after it.
  std::function<void(QWidget* from, const QString& value, std::function<void()> done)> playEffect;
  // The send-message dialog for a tournament or none.
  std::function<QDialog*(const std::optional<QString>& tournamentId)> sendMessageDialog;
};
// The screens of "diagnostics", "screenshots", "swiss_sim", "manage_orgs" and
// "server_monitoring" ("SyncStatusScreen", ...) come from the menu screen
// registry (menu_host.h); entries without one say so in their tooltip.
AdminHooks& adminHooks();

void showAdminMenu(QWidget* from, providers::ProviderContainer& c, AdminToolsController& tools,
                   OcrEngineController& ocr, bool partnerClubAdmin, bool superadmin, bool adminToolsVisible);
void showEventEffects(QWidget* from, providers::ProviderContainer& c);

}  // namespace kx::menus
