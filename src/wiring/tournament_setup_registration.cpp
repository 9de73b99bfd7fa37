/*
 * Fills the hooks through which the shell and the shared widgets reach the tournament and player
 * setup screens. registerTournamentSetupScreens serves the master-data page, the player dialogs,
 * the title bar and the tab's editing; registerTournamentCreateScreen is separate and is called by
 * registerWithKit. The title hooks go through setupServices() when they are used, not when they
 * are installed, so its pushPage has to be ready by the first click.
 */
#include "wiring/tournament_setup_registration.h"

#include "features/masterdata/masterdata_screen.h"
#include "shared/widgets/tournament_title_placement.h"
#include "features/masterdata/pick_existing_players_dialog.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/setup_looks.h"
#include "features/tournaments/tournament_create_screen.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "core/tournament_config/tournament_labels.h"
#include "features/tournaments/tournaments_tab.h"
#include "features/tournaments/tournaments_tab_model.h"

namespace kx::wiring {

void registerTournamentSetupScreens() {
  masterdata::registerMasterdataPage(masterdata::MasterdataTab::tournaments,
                                     [](const kx::MasterdataContext& ctx, QWidget* parent) -> QWidget* {
                                       return new TournamentsTab(ctx.c(), parent);
                                     });
  // A reference to the shared services: only the two player dialogs are set here, and the other
  // members stay as they are.
  auto& s = kx::setupServices();
  s.quickAddPlayers = [](QWidget* from, providers::ProviderContainer& c, kx::PlayerIdsDone done) {
    masterdata::showQuickAddPlayersDialog(from, c, std::move(done));
  };
  s.pickExistingPlayers = [](QWidget* from, providers::ProviderContainer& c, QSet<QString> exclude,
                             kx::PlayerIdsDone done) {
    masterdata::showPickExistingPlayersDialog(from, c, std::move(exclude), std::move(done));
  };
  kit::TournamentTitleHooks hooks;
  hooks.canCreate = [](providers::ProviderContainer& c) {
    // While there is no permissions value, a default-constructed Permissions is judged instead.
    return mayCreate(c.permissionsProvider().value().valueOr(auth::Permissions()).user());
  };
  hooks.create = [](QWidget* from, providers::ProviderContainer& c, int type) {
    // Type 2 opens the wizard; any other number, unknown ones included, opens the create screen
    // with 4 as its first preset and the next two unset. The cast gives both branches of the
    // conditional a common pointer type, without which it would not compile.
    QWidget* screen =
        type == 2 ? static_cast<QWidget*>(new MiniturnierWizardScreen(c))
                  : new TournamentCreateScreen(c, TournamentCreateScreen::Presets{4, std::nullopt, std::nullopt});
    kx::setupServices().pushPage(from, screen, {});
  };
  hooks.statusLabel = [](int status, int roundPhase) {
    return tournamentStatusLabel(tsetup::l10n(), status, roundPhase);
  };
  hooks.edit = [](QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
    kx::setupServices().pushPage(from, new TournamentEditScreen(c, t), {});
  };
  kit::setTournamentTitleHooks(std::move(hooks));
  // Unlike the edit hook above, which pushes the screen itself, this factory only builds it and
  // leaves showing it to the caller.
  TournamentsTab::setEditScreenFactory([](providers::ProviderContainer& c, const db::Tournament& t) -> QWidget* {
    return new TournamentEditScreen(c, t);
  });
}

void registerTournamentCreateScreen() {
  kx::registerTournamentCreate([](QWidget* from, providers::ProviderContainer& c, const kx::AdvisorPick& preset) {
    // Only system and variant are taken from the pick; whatever else Presets holds keeps its
    // default.
    TournamentCreateScreen::Presets presets;
    presets.system = preset.system;
    presets.variant = preset.variant;
    nav::screenHost().pushScreen(from, new TournamentCreateScreen(c, presets), {});
  });
}

}  // namespace kx::wiring
