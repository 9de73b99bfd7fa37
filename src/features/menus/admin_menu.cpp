/*
 * Shows the administration menu and the event-effects dialog and carries out what is chosen in
 * them. The entries come from the account menu model; here they are checked against the registered
 * screens and hooks, shown in a ChoiceDialog, and the chosen value is dispatched in a callback.
 * That callback can run after the opening widget has gone, so widgets and controllers are held
 * through QPointer and tested before use. The provider container is captured by plain reference
 * and must outlive the dialogs.
 */
#include "features/menus/admin_menu.h"

#include <QHash>
#include <QPointer>

#include "core/providers/provider_container.h"
#include "core/providers/tournament_providers.h"
#include "features/menus/account_menu_model.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit_buttons.h"
#include "features/menus/settings_dialogs.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"

namespace kx::menus {

namespace tx = texts::home;

namespace {
using kit::l10n;

// Links a menu value to the name its screen is registered under. The same table serves the
// availability check and the opening, so an entry that opens a plain screen needs only a row here.
const QHash<QString, QString>& screenOfValue() {
  static const QHash<QString, QString> m{
      {QStringLiteral("diagnostics"), QStringLiteral("SyncStatusScreen")},
      {QStringLiteral("screenshots"), QStringLiteral("ScreenshotControlScreen")},
      {QStringLiteral("swiss_sim"), QStringLiteral("SwissSimulatorScreen")},
      {QStringLiteral("manage_orgs"), QStringLiteral("OrganizationsAdminScreen")},
      {QStringLiteral("server_monitoring"), QStringLiteral("ServerMonitoringScreen")}};
  return m;
}

std::optional<QString> activeTournamentId(providers::ProviderContainer& c) {
  const auto active = tournamentProviders(c).activeTournamentProvider();
  // The data is empty while no value has arrived and can also hold "no tournament"; value_or folds
  // both cases into one empty result.
  const auto t = active->value().data.value_or(std::nullopt);
  return t ? std::optional<QString>(t->id) : std::nullopt;
}
}  // namespace

// One mutable instance shared by all callers. An empty sendMessageDialog hook disables its menu
// entry, and an empty playEffect hook makes effects be recorded without playing.
AdminHooks& adminHooks() {
  static AdminHooks hooks;
  return hooks;
}

void showAdminMenu(QWidget* from, providers::ProviderContainer& c, AdminToolsController& tools,
                   OcrEngineController& ocr, bool partnerClubAdmin, bool superadmin, bool toolsVisible) {
  const auto& l = l10n();
  AdminMenuFlags flags{partnerClubAdmin, superadmin, toolsVisible, tools.enabled()};
  QPointer<QWidget> opener(from);
  QPointer<AdminToolsController> toolsPtr(&tools);
  QPointer<OcrEngineController> ocrPtr(&ocr);
  auto entries = adminMenuEntries(flags, l);
  for (auto& e : entries) {
    // Sending a message depends on a hook, the table's values on a registered screen; other values
    // are never missing. A missing entry stays in the list, disabled and with a tooltip.
    const bool missing = e.value == QLatin1String("send_message")
                             ? !adminHooks().sendMessageDialog
                             : screenOfValue().contains(e.value) && !nav::hasScreen(screenOfValue().value(e.value));
    if (!missing) continue;
    e.enabled = false;
    e.tooltip = nav::notAvailableTooltip(e.label);
  }
  auto* dlg = new ChoiceDialog(l(tx::adminTitle), optionsOf(entries));
  dlg->setObjectName(QStringLiteral("AdminMenu"));
  runChoice(from, dlg, [opener, toolsPtr, ocrPtr, &c](std::optional<QString> v) {
    // No value means the dialog ended without a choice.
    if (!v || !opener) return;
    const QString& value = *v;
    if (value == QLatin1String("admin_tools")) {
      // Flips the controller's current state, not the one read when the menu was built.
      if (toolsPtr) toolsPtr->setEnabled(!toolsPtr->enabled());
    } else if (value == QLatin1String("ocrEngine")) {
      if (ocrPtr) showOcrEngineMenu(opener, *ocrPtr);
    } else if (value == QLatin1String("send_message")) {
      const auto id = activeTournamentId(c);
      // The hook is tested again because it may have changed while the menu was open, and it may
      // return no dialog.
      if (QDialog* d = adminHooks().sendMessageDialog ? adminHooks().sendMessageDialog(id) : nullptr) {
        d->setProperty("tournamentId", id ? QVariant(*id) : QVariant());
        nav::screenHost().showDialog(opener, d, {});
      }
    } else if (value == QLatin1String("event_effects")) {
      showEventEffects(opener, c);
    } else if (screenOfValue().contains(value)) {
      if (QWidget* screen = nav::makeScreen(screenOfValue().value(value)))
        nav::screenHost().pushScreen(opener, screen, {});
    }
  });
}

void showEventEffects(QWidget* from, providers::ProviderContainer& c) {
  const auto& l = l10n();
  auto* dlg = new ChoiceDialog(l(tx::adminEventEffects), optionsOf(eventEffectEntries(l)), l(tx::effectsNote));
  dlg->setObjectName(QStringLiteral("EventEffectsDialog"));
  QPointer<QWidget> opener(from);
  runChoice(from, dlg, [opener, &c](std::optional<QString> v) {
    if (!v || !opener) return;
    const auto tournamentId = activeTournamentId(c);
    const auto& effects = eventEffects();
    const auto it = std::find_if(effects.begin(), effects.end(), [&](const EventEffect& e) { return e.value == *v; });
    if (it == effects.end()) return;
    // Copied because the record callback below may run after this function has returned.
    const EventEffect effect = *it;
    // The tournament id is fixed at the moment of choice, so a change of the active tournament
    // while the effect plays does not redirect the record.
    auto record = [opener, &c, tournamentId, effect] {
      if (!opener) return;
      if (!tournamentId) {
        nav::screenHost().snack(opener, l10n()(tx::effectNoTournament), false);
        return;
      }
      try {
        tournamentProviders(c).tournamentsRepositoryProvider().fireEventEffect(effect.code, *tournamentId);
      } catch (...) {
        return;  // the effect has played; no snack bar
      }
      nav::screenHost().snack(opener, l10n()(tx::effectFired), true);
    };
    // When the effect plays here, record is handed to the hook, which decides when it runs;
    // otherwise it runs at once. With "fanny" and a hook set, code 4 is recorded only when the
    // hook calls back.
    if (effect.playsLocally && adminHooks().playEffect) adminHooks().playEffect(opener, effect.value, record);
    else record();
  });
}

}  // namespace kx::menus
