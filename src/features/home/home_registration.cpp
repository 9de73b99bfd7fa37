/*
 * Installs the factory that the gate uses to build the home shell. Each call makes a fresh set of
 * sources and one admin tools controller, hands both to the account button through a hook, and
 * gives the sources to the finished shell as its child. The overload without arguments does this
 * on the global gate screens.
 */
#include "features/home/home_registration.h"

#include "features/home/home_shell.h"
#include "features/menus/account_button.h"
#include "features/menus/menu_host.h"
#include "features/shell/gate_screens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"

namespace kx::home {

void registerHomeShell(shell::GateScreens& screens) {
  screens.setFactory(shell::GateTarget::homeShell, [](const shell::ShellContext& ctx, QWidget* parent) -> QWidget* {
    // The hooks keep these two as bare pointers, so the container and the auth object must outlive
    // the shell. The context itself is not captured.
    providers::ProviderContainer* c = &ctx.providers;
    shell::GateAuth* auth = &ctx.auth;
    // One set of sources per shell: a new session starts from scratch.
    auto* sources = new HomeSources();
    sources->attach(*c);
    auto adminTools = std::make_shared<AdminToolsController>(c->gamesSeenControllerProvider().storePtr());
    HomeShellHooks hooks;
    hooks.accountButton = [c, auth, sources, adminTools](QWidget* p) -> QWidget* {
      menus::AccountContext a;
      a.providers = c;
      a.sources = sources;
      a.adminTools = adminTools;
      a.logout = [auth] { auth->logout(); };
      return new menus::AccountButton(a, p);
    };
    hooks.pushOrganizationsAdmin = [](QWidget* shell) {
      const auto& l = AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
      menus::menuHost().pushScreen(
          shell, menus::placeholderPage(QStringLiteral("OrganizationsAdminScreen"), l(texts::home::adminManageOrgs)), {});
    };
    auto* shellWidget = new HomeShell(*c, *sources, std::move(hooks), parent);
    sources->setParent(shellWidget);  // deleted after the tab screens that read it
    return shellWidget;
  });
}

void registerHomeShell() { registerHomeShell(shell::GateScreens::global()); }

}  // namespace kx::home
