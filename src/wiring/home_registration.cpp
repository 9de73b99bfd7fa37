/*
 * Connects the home and projector start screens to the features they open. Registrations that need
 * no container take effect at once; those that need one wait in the gate's factories, which run
 * with a shell context. The factories fill hook structures with callbacks, through which the start
 * screens reach the feature screens and dialogs. Both start screens get their account buttons from
 * the same helper. Hooks that live outside the screens are set again whenever a home shell is
 * made.
 */
#include "wiring/home_registration.h"

#include <QPointer>

#include "core/account/release_notes.h"
#include "core/providers/admin_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/sync/unsent_at_sign_out.h"
#include "wiring/admin_registration.h"
#include "features/auth/account_deps.h"
#include "shared/widgets/account_dialogs.h"
#include "wiring/account_registration.h"
#include "features/auth/notification_settings_screen.h"
#include "features/auth/profile_screen.h"
#include "features/beamer/beamer_home_screen.h"
#include "wiring/beamer_registration.h"
#include "features/challenges/challenges_screen.h"
#include "features/club_challenges/club_challenges_screen.h"
#include "features/evaluation/evaluation_screen.h"
#include "features/events/events_screen.h"
#include "features/games/games_list_screen.h"
#include "wiring/guides_registration.h"
#include "features/guides/screenshot_screens.h"
#include "wiring/tools_registration.h"
#include "features/helpers/helper_view.h"
#include "features/home/home_shell.h"
#include "shared/masterdata/masterdata_host.h"
#include "features/masterdata/masterdata_screen.h"
#include "features/masterdata/organization_screen.h"
#include "features/menus/account_button.h"
#include "features/menus/admin_menu.h"
#include "shared/navigation/screen_host.h"
#include "features/messages/messages_popup_dialog.h"
#include "features/messages/messages_screen.h"
#include "features/messages/send_message_dialog.h"
#include "features/shell/gate_screens.h"
#include "features/shell/startup.h"
#include "features/tournament_chat/tournament_chat_screen.h"
#include "wiring/tournament_setup_registration.h"
#include "wiring/turnier_desk_registration.h"
#include "wiring/turnier_results_registration.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"

namespace kx::wiring {

namespace {
// The welcome's rulebook row: the rulebook page over the dialog, which stays
// open below it.
std::function<void()> rulebookOpener(QWidget* from) {
  // The dialog may be gone before the row is pressed; the guarded pointer is then null and the
  // opener does nothing.
  QPointer<QWidget> host(from);
  return [host] {
    if (!host) return;
    const auto& l =
        AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
    // An unregistered rulebook screen gives null, and a placeholder page takes its place so that
    // the row still opens something.
    QWidget* page = nav::makeScreen(QStringLiteral("RulebookListScreen"));
    if (!page) page = nav::placeholderPage(QStringLiteral("RulebookListScreen"), l(texts::home::menuRules));
    nav::screenHost().pushScreen(host, page, {});
  };
}

// The account screens opened from the player form, as pages of the master data.
authui::AccountDeps masterdataAccountDeps(providers::ProviderContainer& c) {
  // Sets only part of the bundle; auth, the cloud switch and the file callbacks, for example, keep
  // their defaults. Pages go through the master data's own platform instead of the navigator that
  // accountDepsFor uses.
  authui::AccountDeps d;
  d.players = &masterDataProviders(c).playersRepositoryProvider();
  d.users = &masterDataProviders(c).usersRepositoryProvider();
  d.closePage = [](QWidget* page) { kx::masterdataPlatform().popPage(page); };
  d.pushPage = [](QWidget* page) { kx::masterdataPlatform().pushPage(nullptr, page, {}); };
  d.readOnly = [&c] { return c.readOnlyModeProvider().value().valueOr(false); };
  d.currentPlayerId = [&c] { return c.currentPlayerIdProvider().value().valueOr(std::nullopt); };
  d.eventsFeatureEnabled = [&c] { return featureProviders(c).eventsFeatureEnabledProvider()->value().valueOr(false); };
  d.challengesFeatureEnabled = [&c] {
    return featureProviders(c).challengesFeatureEnabledProvider()->value().valueOr(false);
  };
  return d;
}

// The app bar's account button of a gate screen.
std::function<QWidget*(QWidget*)> accountButtonFactory(const shell::ShellContext& ctx,
                                                       std::shared_ptr<AdminToolsController> adminTools) {
  providers::ProviderContainer* c = &ctx.providers;
  shell::GateAuth* auth = &ctx.auth;
  // A copy, because the profile screen is made on demand, when ctx may have gone. It still refers
  // to the same container and auth object.
  const shell::ShellContext shellCtx = ctx;
  // Each call makes a new button with its own context, while adminTools is shared by the buttons
  // of this factory.
  return [c, auth, adminTools, shellCtx](QWidget* p) -> QWidget* {
    menus::AccountContext a;
    a.providers = c;
    a.adminTools = adminTools;
    a.logout = [auth] { auth->logout(); };
    a.unsent = sync::unsentAtSignOut(c->databaseProvider(), c->supabaseDirectSyncProvider());
    a.profileScreen = [shellCtx]() -> QWidget* { return new authui::ProfileScreen(accountDepsFor(shellCtx)); };
    a.organizationScreen = [c]() -> QWidget* {
      return new masterdata::OrganizationScreen(kx::MasterdataContext{c, {}});
    };
    auto store = c->gamesSeenControllerProvider().storePtr();
    // Without a store both entries stay unset, since the dialogs need one to work on.
    if (store) {
      a.showWelcome = [store](QWidget* from) { kx::WelcomeDialog::show(from, *store, rulebookOpener(from)); };
      a.showWhatsNew = [store](QWidget* from) { kx::WhatsNewDialog::show(from, *store); };
    }
    return new menus::AccountButton(a, p);
  };
}
}  // namespace

void registerHomeShell(shell::GateScreens& screens) {
  // The keys capture while the screenshot tool is on, from the first screen.
  shell::screenshotShortcutAction() = [] { guides::captureScreenshotShortcut(); };
  // The container arrives as an argument, so this hook can be set before one exists.
  kx::masterdataHooks().notificationSettings = [](providers::ProviderContainer& c,
                                                  const QString& playerId) -> QWidget* {
    return new authui::NotificationSettingsScreen(masterdataAccountDeps(c), playerId);
  };
  registerTournamentSetupScreens();
  registerTurnierRegistrationScreens();
  registerTurnierResultsScreens();
  screens.setFactory(shell::GateTarget::homeShell, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    providers::ProviderContainer* c = &ctx.providers;
    // One controller for the whole shell, shared by the account buttons of its tabs.
    auto adminTools = std::make_shared<AdminToolsController>(c->gamesSeenControllerProvider().storePtr());
    // These four put the container into program-wide registrations, which is why they wait for the
    // context. A home shell made later registers them again with its own container.
    registerGuides(*c);
    registerGuideTools(*c);
    registerAdminScreens(*c);
    registerBeamerScreens(*c);
    home::HomeShellHooks hooks;
    // The account factory is built now, while ctx is valid, and captured by value; the tab screens
    // are made later, when the hook is called.
    hooks.tabScreen = [c, account = accountButtonFactory(ctx, adminTools)](home::ShellTab t, QWidget* p) -> QWidget* {
      if (t == home::ShellTab::masterdata)
        return new masterdata::MasterdataScreen(kx::MasterdataContext{c, account}, p);
      // Master data takes the factory itself; the tabs from here on get one finished button, made
      // without a parent and only for the tab asked for.
      if (t == home::ShellTab::events) return new events::EventsScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::clubChallenges) return new clubchallenges::ClubChallengesScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::games) return new games::GamesListScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::messages) return new messages::MessagesScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::chat) return new chat::TournamentChatScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::helpers) return new helpers::HelperScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::challenges) return new challenges::ChallengesScreen(*c, account(nullptr), p);
      if (t == home::ShellTab::evaluation) return new evaluation::EvaluationScreen(*c, account(nullptr), p);
      // A tab not listed above gives null, which the caller has to expect.
      return nullptr;
    };
    hooks.showMessagesPopup = [c](QWidget* shell, const std::vector<db::Message>& unread,
                                  std::function<void()> closed) {
      messages::MessagesPopupDialog::showOver(shell, *c, unread, std::move(closed));
    };
    // This hook and the master data's sendMessage below live outside the shell, so the home shell
    // made last decides which container they use.
    menus::adminHooks().sendMessageDialog = [c](const std::optional<QString>& tournamentId) -> QDialog* {
      return new messages::SendMessageDialog(*c, std::nullopt, tournamentId);
    };
    kx::masterdataHooks().sendMessage = [c](QWidget* from, const db::Player& player) {
      messages::SendMessageDialog::showOver(from, *c, player);
    };
    // Shown once in a run of the application, whichever home shell showed them.
    static const auto shownIds = std::make_shared<QSet<QString>>();
    // Each shell gets a pointer to the same set, so an id recorded under a first home shell is
    // still known to a second one.
    hooks.shownMessageIds = shownIds;
    // The organisations console when its screen is registered (no page that only says it is not).
    hooks.pushOrganizationsAdmin = [](QWidget* shell) {
      // makeScreen is test and creation in one: null means unregistered, and then nothing is
      // pushed.
      if (QWidget* console = nav::makeScreen(QStringLiteral("OrganizationsAdminScreen")))
        nav::screenHost().pushScreen(shell, console, {});
    };
    // A superadmin's start removes the demo data that has expired.
    hooks.cleanupDemoData = [c] { return providers::adminProviders(*c).demoDataServiceProvider().cleanupExpired(); };
    // The start chores' dialogs record their marks in the store the shell asks.
    auto store = c->gamesSeenControllerProvider().storePtr();
    hooks.latestReleaseBuild = account::kLatestReleaseBuild;
    hooks.showWelcome = [store](QWidget* shell, std::function<void()> done) {
      // Without a store there is no dialog whose end could be reported, so done is called at once;
      // otherwise the caller would never hear back. The release notes below follow the same rule.
      if (!store) {
        if (done) done();
        return;
      }
      kx::WelcomeDialog::show(shell, *store, rulebookOpener(shell), {}, std::move(done));
    };
    hooks.showWhatsNew = [store](QWidget* shell, std::function<void()> done) {
      if (!store) {
        if (done) done();
        return;
      }
      kx::WhatsNewDialog::show(shell, *store, std::move(done));
    };
    // The hooks are moved into the shell, so they must be complete by here; a field set later
    // would not reach it.
    return new home::HomeShell(*c, std::move(hooks), parent);
  });
  screens.setFactory(shell::GateTarget::beamerHome, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    beamer::BeamerHomeScreen::Hooks hooks;
    shell::GateAuth* auth = &ctx.auth;
    // Reads the user at each call, so a change of sign-in is seen; without a user the answer is
    // none.
    hooks.ownRole = [auth]() -> std::optional<int64_t> {
      const auto u = auth->currentUser();
      return u ? std::optional<int64_t>(u->role) : std::nullopt;
    };
    // Registered here too, because this start does not pass through the home shell's factory,
    // which registers the scoreboard dialog otherwise.
    registerBeamerScreens(ctx.providers);
    // This screen's button gets a controller of its own, not the one of a home shell.
    hooks.accountButton = accountButtonFactory(
        ctx, std::make_shared<AdminToolsController>(ctx.providers.gamesSeenControllerProvider().storePtr()));
    return new beamer::BeamerHomeScreen(ctx.providers, std::move(hooks), parent);
  });
}

void registerHomeShell() { registerHomeShell(shell::GateScreens::global()); }

}  // namespace kx::wiring
