/*
 * Turns a snapshot of session values into the rows and labels of the account menu, the
 * administration menu and the event-effects dialog. Nothing here reads live state or opens a
 * window: callers pass the values in and get plain entries back. The small label functions supply
 * the subtitles that accountMenuEntries puts under its rows. A choice comes back to the caller as
 * the entry's value string, so these strings must match the ones the selection handlers compare
 * against. Roles are plain numbers, tested directly to decide which rows appear.
 */
#include "features/menus/account_menu_model.h"

#include "core/auth/permissions.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "l10n/texts/sync_refused_texts.h"
#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/icons.h"

namespace kx::menus {

namespace tx = texts::home;

// Each step divides the previous whole number, so units are cut off and not rounded: 7500 seconds
// give 125 minutes, then 2 hours, and the label says 2. From 24 hours on it counts days, so 47
// hours still read as 1 day.
QString lastSyncedLabel(const AppLocalizations& l, const std::optional<Timestamp>& lastSynced, const Timestamp& now) {
  if (!lastSynced) return l(tx::syncedNever);
  const int64_t seconds = (now.micros() - lastSynced->toLocal().micros()) / 1000000;
  // A last sync later than now gives a negative difference, which also lands here and never
  // reaches the labels with a number.
  if (seconds < 60) return l(tx::syncedJustNow);
  const int64_t minutes = seconds / 60;
  if (minutes < 60) return l(tx::agoMinutes).arg(minutes);
  const int64_t hours = minutes / 60;
  if (hours < 24) return l(tx::agoHours).arg(hours);
  const int64_t days = hours / 24;
  // Days are the one unit with separate singular and plural texts; the count picks the text and
  // then fills it.
  return l.plural(days, tx::agoDay, tx::agoDays).arg(days);
}

QString themeModeLabel(const AppLocalizations& l, AppAppearance a) {
  switch (a) {
    case AppAppearance::light: return l(tx::appearanceLight);
    case AppAppearance::dark: return l(tx::appearanceDark);
    case AppAppearance::dunkel2: return l(tx::appearanceDark2);
    // The system value leaves the switch for the return below, which also labels a value outside
    // the enumerators. Without a default case, compilers that check switches can point out a newly
    // added enumerator.
    case AppAppearance::system: break;
  }
  return l(tx::appearanceSystem);
}

QString fontSizeLabel(const AppLocalizations& l, AppFontSize s) {
  switch (s) {
    case AppFontSize::small: return l(tx::sizeSmall);
    case AppFontSize::large: return l(tx::sizeLarge);
    case AppFontSize::extraLarge: return l(tx::sizeExtraLarge);
    case AppFontSize::normal: break;
  }
  return l(tx::sizeNormal);
}

// The codes are matched exactly and in lower case, so "en" gives English while "EN" or "en_GB"
// falls through to Deutsch.
QString languageLabel(const QString& code) {
  if (code == QLatin1String("en")) return QStringLiteral("English");
  if (code == QLatin1String("fr")) return QStringLiteral("Français");
  return QStringLiteral("Deutsch");
}

QString styleLabel(const AppLocalizations& l, UiStyle s) {
  return s == UiStyle::cupertino ? l(tx::styleCupertino) : l(tx::styleMaterial);
}

// Joins the three labels with middle dots, appearance first and language last, as the subtitle of
// the display entry.
QString displaySettingsSummary(const AppLocalizations& l, AppAppearance a, AppFontSize s, const QString& code) {
  return themeModeLabel(l, a) + QStringLiteral(" · ") + fontSizeLabel(l, s) + QStringLiteral(" · ") +
         languageLabel(code);
}

// Only roles 1 and 3 can qualify, and a missing organization gives false. The names are compared
// without outer spaces and without regard to case, so a stored name with a trailing space or in
// capitals still matches.
bool isPartnerClubAdmin(int effectiveRole, const std::optional<db::Organization>& org) {
  if (effectiveRole != 1 && effectiveRole != 3) return false;
  return org && org->name.trimmed().toLower() == kPartnerClubName.trimmed().toLower();
}

// The switch counts only for a partner club administrator; for everyone else the result is true
// whatever adminToolsEnabled says.
bool adminToolsVisible(bool partnerClubAdmin, bool adminToolsEnabled) {
  return partnerClubAdmin ? adminToolsEnabled : true;
}

// Builds the rows from top to bottom in display order. An optional group adds its own closing line
// inside its condition, so leaving the group out does not put two lines next to each other.
std::vector<MenuEntry> accountMenuEntries(const AccountMenuInputs& in, const AppLocalizations& l) {
  std::vector<MenuEntry> out;
  auto add = [&](QString value, const Text& label, QString subtitle = {}, bool chevron = false, char32_t icon = 0) {
    MenuEntry e;
    e.value = std::move(value);
    e.label = l(label);
    e.subtitle = std::move(subtitle);
    e.chevron = chevron;
    e.icon = icon;
    out.push_back(std::move(e));
  };
  // Rows that depend on a role use the effective one, so they follow a role chosen for the
  // session; only the role switch further down looks at the stored role.
  const int role = in.effectiveRole;
  MenuEntry header;
  header.header = true;
  // The header carries text only: it is disabled and has no value that a selection could act on.
  header.enabled = false;
  header.label = in.headerLine;
  out.push_back(header);
  out.push_back(MenuEntry::line());
  add(QStringLiteral("profile"), tx::menuProfile, {}, false, kit::icons::person);
  // Shown only to a user with wards; the subtitle stays empty unless a ward is active and its name
  // is known.
  if (in.hasWards)
    add(QStringLiteral("switch_profile"), tx::menuSwitchProfile,
        in.actingForName ? l(tx::bannerActingAs) + *in.actingForName : QString(), true, kit::icons::supervisorAccount);
  if (role == 1 || role == 2 || role == 3)
    add(QStringLiteral("organization"), tx::menuOrganization, {}, false, kit::icons::city);
  if (in.canControlScoreboard) add(QStringLiteral("settings"), tx::menuScoreboardControl, {}, false, kit::icons::tv);
  out.push_back(MenuEntry::line());
  add(QStringLiteral("displaySettings"), tx::menuDisplay,
      displaySettingsSummary(l, in.appearance, in.fontSize, in.languageCode), true, kit::icons::settingsBrightness);
  if (role == 3) add(QStringLiteral("style"), tx::menuStyle, styleLabel(l, in.style), true, kit::icons::style);
  // The assistant's voice, which the senior home speaks with.
  add(QStringLiteral("ttsVoice"), tx::voiceTitle, in.voiceName ? *in.voiceName : l(tx::voiceDefault), true,
      kit::icons::recordVoiceOver);
  out.push_back(MenuEntry::line());
  if (role == 1 || role == 3) {
    add(QStringLiteral("admin_menu"), tx::menuAdmin, {}, true, kit::icons::verifiedUser);
    out.push_back(MenuEntry::line());
  }
  if (in.syncServiceInUse) {
    add(QStringLiteral("sync_now"), tx::menuSyncNow,
        l(tx::menuLastSynced) + QStringLiteral(": ") + lastSyncedLabel(l, in.lastSynced, in.now), false,
        kit::icons::sync);
    out.push_back(MenuEntry::line());
  }
  // Every member reaches what the server refused of his changes, not only
  // from the snack bar that told him.
  if (in.refusedChanges > 0) {
    // The subtitle is built from the number of refused changes, which is above zero here.
    add(QStringLiteral("refused_changes"), texts::syncRefused::title, refusedNoticeText(l, in.refusedChanges), false,
        kit::icons::syncProblem);
    out.push_back(MenuEntry::line());
  }
  add(QStringLiteral("rules_menu"), tx::menuRules, {}, true, kit::icons::gavel);
  // The scoreboard account submits and votes for no idea (the server refuses it).
  if (role != 5) add(QStringLiteral("roadmap"), tx::menuRoadmap, {}, false, kit::icons::thumbUp);
  add(QStringLiteral("welcome"), tx::menuWelcome, {}, false, kit::icons::star);
  add(QStringLiteral("whats_new"), tx::menuWhatsNew, {}, false, kit::icons::newReleases);
  add(QStringLiteral("about"), tx::menuAbout, {}, false, kit::icons::infoFilled);
  out.push_back(MenuEntry::line());
  // Tests the stored role and not the effective one, so the entry does not disappear because of
  // the role picked for this session. One possible role leaves nothing to switch to.
  if (auth::sessionRolesFor(in.storedRole).size() > 1) {
    add(QStringLiteral("switch_role"), tx::menuSwitchRole, {}, false, kit::icons::swap);
    out.push_back(MenuEntry::line());
  }
  add(QStringLiteral("logout"), tx::menuLogout, {}, false, kit::icons::exitToApp);
  return out;
}

// Returns the entries without lines or a header. The superadmin flag and adminToolsVisible are
// independent: a superadmin with hidden tools still gets the last two entries but not the effects,
// screenshots or simulator.
std::vector<MenuEntry> adminMenuEntries(const AdminMenuFlags& f, const AppLocalizations& l) {
  std::vector<MenuEntry> out;
  auto add = [&](const char* value, const Text& label, char32_t icon) {
    MenuEntry e;
    e.value = QString::fromLatin1(value);
    e.label = l(label);
    e.icon = icon;
    out.push_back(std::move(e));
  };
  if (f.partnerClubAdmin) {
    add("admin_tools", tx::adminShowTools, kit::icons::build);
    // Marks the entry just added, so this must stay directly after its add call. It is the only
    // entry here that sets a checked state.
    out.back().checked = f.adminToolsOn;
  }
  add("ocrEngine", tx::ocrTitle, kit::icons::scan);
  add("send_message", tx::adminSendMessage, kit::icons::send);
  if (f.adminToolsVisible) add("event_effects", tx::adminEventEffects, kit::icons::fastForward);
  add("diagnostics", tx::adminDiagnostics, kit::icons::bugReport);
  if (f.adminToolsVisible) add("screenshots", tx::adminScreenshots, kit::icons::camera);
  if (f.adminToolsVisible) add("swiss_sim", tx::adminSwissSim, kit::icons::settings);
  if (f.superadmin) add("manage_orgs", tx::adminManageOrgs, kit::icons::group);
  if (f.superadmin) add("server_monitoring", tx::adminServerMonitoring, kit::icons::devices);
  return out;
}

// The value identifies the choice in the dialog, the code is what gets recorded for the
// tournament, and the flag says whether the effect is also played on this device. Choosing "draw"
// can play here and records code 11, while "ended" only records code 9.
const std::vector<EventEffect>& eventEffects() {
  static const std::vector<EventEffect> effects{
      {QStringLiteral("draw"), 11, true},   {QStringLiteral("fanny"), 4, true},  {QStringLiteral("update"), 1, true},
      {QStringLiteral("awards"), 12, true}, {QStringLiteral("ended"), 9, false}, {QStringLiteral("summary"), 13, false},
  };
  return effects;
}

std::vector<MenuEntry> eventEffectEntries(const AppLocalizations& l) {
  // Labels are matched to eventEffects() by position, so both lists need the same order and
  // length. An effect added there needs its label at the same index here, because the loop runs
  // over the effects and not over this array.
  const Text* labels[] = {&tx::effectDraw,   &tx::effectFanny, &tx::effectUpdate,
                          &tx::effectAwards, &tx::effectEnded, &tx::effectSummary};
  std::vector<MenuEntry> out;
  for (size_t i = 0; i < eventEffects().size(); ++i) {
    MenuEntry e;
    e.value = eventEffects()[i].value;
    e.label = l(*labels[i]);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kx::menus
