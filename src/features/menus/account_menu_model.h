#pragma once
// What the account menu and its dialogs show, as plain functions of the
// session's values: the entries in order, the role names, the last-synced
// label, the settings labels and the administration options.
#include <QString>
#include <optional>
#include <vector>

#include "core/auth/role_label.h"
#include "core/db/tables/organizations.h"
#include "core/settings/appearance_controllers.h"
#include "core/util/timestamp.h"
#include "shared/widgets/menu_entry.h"

namespace kx {
class AppLocalizations;
}

namespace kx::menus {

using kx::roleLabel;

// "gerade eben", "vor 5 Min.", "vor 1 Std.", "vor 2 Tagen", or "noch nie".
QString lastSyncedLabel(const AppLocalizations& l, const std::optional<Timestamp>& lastSynced, const Timestamp& now);

QString themeModeLabel(const AppLocalizations& l, AppAppearance a);
QString fontSizeLabel(const AppLocalizations& l, AppFontSize s);
// In the language itself: "Deutsch" (also for unknown codes), "English", "Français".
QString languageLabel(const QString& code);
QString styleLabel(const AppLocalizations& l, UiStyle s);
QString displaySettingsSummary(const AppLocalizations& l, AppAppearance a, AppFontSize s, const QString& languageCode);

// The partner club whose administrators see the admin tools only on request.
inline const QString kPartnerClubName = QStringLiteral("Velmora");
bool isPartnerClubAdmin(int effectiveRole, const std::optional<db::Organization>& org);
bool adminToolsVisible(bool partnerClubAdmin, bool adminToolsEnabled);

struct AccountMenuInputs {
  int storedRole = 0;     // the signed-in user's own role
  int effectiveRole = 0;  // the chosen session role when allowed, else the stored one
  QString headerLine;     // formal name and user name, or the user name
  bool hasWards = false;
  std::optional<QString> actingForName;  // the active ward, when in the players list
  bool canControlScoreboard = false;
  bool syncServiceInUse = false;
  std::optional<Timestamp> lastSynced;
  int64_t refusedChanges = 0;  // kept changes the server refused
  Timestamp now;
  AppAppearance appearance = AppAppearance::system;
  AppFontSize fontSize = AppFontSize::normal;
  QString languageCode = QStringLiteral("de");
  UiStyle style = UiStyle::material;
  std::optional<QString> voiceName;  // the chosen speech voice; none: the system's
};

std::vector<MenuEntry> accountMenuEntries(const AccountMenuInputs& in, const AppLocalizations& l);

// The header role: the chosen session role if there is one, else the stored role.
inline int headerRole(int storedRole, const std::optional<int>& sessionRole) {
  return sessionRole.value_or(storedRole);
}

struct AdminMenuFlags {
  bool partnerClubAdmin = false;
  bool superadmin = false;
  bool adminToolsVisible = true;
  bool adminToolsOn = true;  // "settings.adminDebugTools"
};
std::vector<MenuEntry> adminMenuEntries(const AdminMenuFlags& f, const AppLocalizations& l);

struct EventEffect {
  QString value;
  int64_t code;
  bool playsLocally;
};
// Draw, Fanny, update, awards ceremony, tournament end, summary.
const std::vector<EventEffect>& eventEffects();
std::vector<MenuEntry> eventEffectEntries(const AppLocalizations& l);

}  // namespace kx::menus
